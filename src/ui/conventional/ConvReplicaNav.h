#pragma once
// The conventional replicas as navigators: which tree node each part of a replica selects (by model
// KelmA .. BromC), which handler of the family a replica control runs, which remote-module pictures
// the Peripherals tab shows, and the items of the Dialer tab's event lists.
#include "ui/tree/NodeViewPlan.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace qorv {

class TPanelBase;
class TPropBase;
class TPropRemoteModule;

// The replicas in page order: 0 KelmA, 1 KelmB, 2 KelmC, 3 BromA, 4 BromB, 5 BromC.
constexpr int ConvModelCount = 6;
QString ConvModelName(int Model);
// "KelmA" .. "BromC" to 0 .. 5; -1 for any other name.
int ConvModelIndex(const QString &Name);
// The model digit of the tree's node codes: 3 (KelmA) to 8 (BromC).
inline int ConvModelDigit(int Model) { return Model + 3; }
inline bool IsKelmModel(int Model) { return Model >= 0 && Model <= 2; }
int ConvZoneCount(int Model);
int ConvNACCount(int Model);

enum class TConvPart {
    Panel, Contact, Zone, Circuit, Dialer, Configuration, BasicConfiguration, AdvancedConfiguration,
    Accounts, Account, SystemEvents, IDCEvents, NACEvents, RestoreEvents, Peripherals,
};

// The tree node code of a part (Number: the zone, NAC or account, from 1); none where the model has
// no such part (BromC has no contact node, the Brom models no Restore list, numbers beyond the model).
std::optional<int> ConvNodeCode(int Model, TConvPart Part, int Number = 0);

// The handler family of the replicas; each model has its own member of each (ConvHandlerName).
enum class TConvHandler {
    None,            // the control is not a navigator
    Ignore,          // the click selects nothing (and goes no further)
    PageChange,
    DialerPageChange,
    IDCZoneMouseDown,
    NACMouseDown,
    AccountMouseDown,
    DialerMouseDown,
    DialerAdvanceConfigurationMouseDown,
    PanelClick,
    ContactClick,
    EventsClick,
};

struct TConvControlAction
{
    TConvHandler Handler = TConvHandler::None;
    std::optional<int> Code; // the node selected
    // The account images: the click with Ctrl held adds the node to the selection.
    bool CtrlAdds = false;
    // The event lists: which list.
    TViewObject List = TViewObject::None;
    // A background that the replica's dragging also watches: its click is passed on.
    bool PassOn = false;
};

// The replica controls of Model that navigate or swallow a click, with what a click does; the page
// controls (their tab changes) and the LCD labels (the main window's own) are not among them.
QList<QPair<QString, TConvControlAction>> ConvControlTable(int Model);
// What a click on the control of that object name does on the replica of Model.
TConvControlAction ConvControlAction(int Model, const QString &Control);
// The member of the family on the replica of Model ("pcKelmBChange", "pnlBromCNACMouseDown").
QString ConvHandlerName(int Model, TConvHandler Handler, TViewObject List = TViewObject::None);

// The object names the replica's controls carry.
QString ConvZoneWindowName(int Model, int Number);
QString ConvNACWindowName(int Model, int Number);
// The label panel inside a zone or NAC window.
QString ConvLabelPanelName(const QString &Window);
QString ConvEventListName(int Model, TViewObject List);

// ---- Remote modules ----

struct TRemoteModulePicture
{
    QString Picture; // the picture panel of the Peripherals tab
    QString Module;  // the remote-module setting that shows it
    QString Caption; // the module's place on the tab ("Drimo (zone 1 - 5)")
};
// The pictures of a replica, group 1 (side A) first.
QList<TRemoteModulePicture> RemoteModulePictures(int Model);
// The label beside a picture that tells the module's state while its picture is hidden.
QString RemoteModuleStateName(const QString &Picture);

struct TRemoteModuleState
{
    QString Picture;
    bool Present = false; // the picture shows exactly when its module is Present (Unknown hides it too)
    QString Text;         // the setting's value with blanks for "_" ("Not Present", "Unknown")
};
QList<TRemoteModuleState> RemoteModuleStates(int Model, TPropRemoteModule &Modules);

// ---- Event lists ----

// The fixed items of a second-family list (SystemEvents, IDCEvents or NACEvents).
QStringList BromEventListItems(TViewObject List);
// The item texts of a Dialer tab's event list over Objects (ViewObjects of that list): the second
// family's fixed items; on the first family each event's Event text, on the System list with every
// "_" made a blank, translated.
QStringList ConvEventListTexts(TPanelBase &Panel, TViewObject List, const std::vector<TPropBase *> &Objects);
// The objects of that list in force: the Kelm dialer model's own or twin events, the Restore events
// with the first dialer model only; the Brom panel's own.
std::vector<TPropBase *> ConvEventListObjects(TPanelBase &Panel, TViewObject List);

} // namespace qorv
