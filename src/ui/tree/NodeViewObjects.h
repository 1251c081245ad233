#pragma once
// The panel objects that a node view shows, the read-only rules applied to zones and NACs while they
// are shown, and the addressable Events list.
#include "ui/tree/NodeViewPlan.h"

#include <QString>

#include <vector>

namespace qorv {

class TPanelBase;
class TPropBase;
class TPropTovraEvent;
class TTovraPanel;

// The objects of Object (one, or the whole list of an events list) of the panel. Empty when the
// view leaves the inspector as it is (a Kelm dialer part with a Dialer_Model other than 0 or 1, a
// restore list without the first dialer model). Throws qorv::Exception for a number beyond a list.
std::vector<TPropBase *> ViewObjects(TPanelBase &Panel, const TNodeViewPlan &Plan);

// The Kelm panel's Dialer_Model; -1 for any other panel.
int KelmDialerModel(TPanelBase &Panel);

// Makes the zone or NAC about to be shown read-only where its pair's wiring says so (class A pairs),
// and the Brom zone's Matrix_Holvo_Relay while the panel's Holvo_Mode is 0. Marks a rule no longer
// asks for are removed again.
void ApplyZoneReadOnlyRules(TPanelBase &Panel, TViewObject Object, int Index);

// Whether an event of that ID belongs in the Events list of a panel with Loops loops and NACZones
// NAC zones, NAC zones 1 and 2 wired class A or not.
bool KeepTovraEvent(int Id, int Loops, int NACZones, bool NAC1ClassA, bool NAC2ClassA);

struct TTovraEventItem
{
    QString Text; // the translated event name
    TPropTovraEvent *Event = nullptr;
};
std::vector<TTovraEventItem> TovraEventsList(TTovraPanel &Panel);

} // namespace qorv
