#pragma once
// The conventional replicas' pages on the main window: every navigating control of the six replicas
// selects its tree node (ConvReplicaNav.h), the tab changes select the tab's node and show its help,
// the event lists show their events in the inspector, the Peripherals tab shows the remote modules
// the panel reported; and the property-change rules (KelmRules.h, BromRules.h, TovraPanelRules.h)
// bound to each panel as it becomes current.
#include <QObject>
#include <QPersistentModelIndex>

#include <unordered_map>

#include "ui/conventional/ConvReplicaNav.h"

class QListWidget;
class QMouseEvent;

namespace qorv {


class TFormObjectInspector;
class TMainWindowProject;
class TPanelBase;
class TPropBase;
class TPanelRuleNotices;
class TReplicaPageControl;

class TMainWindowConvPages : public QObject
{
    Q_OBJECT
public:
    // Owned by View and gone with it; it binds the rules of each panel the workspace loads and of
    // the project items the view shows.
    TMainWindowConvPages(TMainWindowProject &View, TFormObjectInspector *Inspector);

    // ---- The handler family (Model 0 KelmA .. 5 BromC) ----
    void PageChange(int Model, int Index);
    void DialerPageChange(int Model, int Index);
    void ControlClicked(int Model, const TConvControlAction &Action, Qt::KeyboardModifiers Modifiers);
    void EventsClick(int Model, TViewObject List);

    // Fills a Kelm replica's System, IDC, NAC or Restore list from the current panel's dialer model.
    void FillKelmEventList(int Model, TViewObject List);
    void RefreshRemoteModules(int Model);
    // After a read: the replica of Panel's model (KelmA-C, BromA-C) shows the remote modules of its
    // document again, when Panel is the current panel.
    void RefreshReplica(TPanelBase &Panel);

    // ---- Validate callbacks ----
    void BindPanelRules(TPanelBase &Panel);
    bool OnStorageItemChanged(TPropBase &Item, const QString &Name);

    // The tree node whose caption the last Panel_Name change set (the panel rename puts the old name
    // back there when the rename fails).
    QPersistentModelIndex RenamedNode() const { return FRenamedNode; }

signals:
    // A panel's rule changed other values (message 1052): the inspector shows them again once the
    // current edit is over.
    void InspectorRefreshDue();

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    struct TWatched
    {
        int Model;
        TConvControlAction Action;
    };
    void ConnectReplica(int Model);
    TReplicaPageControl *Page(int Model) const;
    TReplicaPageControl *DialerPage(int Model) const;
    QListWidget *EventList(int Model, TViewObject List) const;
    // The replica of the current conventional panel: 0 .. 5, -1 when none is current. With OwnReplica
    // off, also the Brom replica that a TarnA-C or DuntA-C panel is shown on.
    int CurrentModel(bool OwnReplica = true) const;
    void PanelRenamed(const QString &Name);
    void DialerModelChanged();
    void RefillTovraEvents();

    TMainWindowProject &FView;
    TFormObjectInspector *FInspector;
    // What the panels' rules tell; the rules of a panel that outlives the pages tell nobody.
    TPanelRuleNotices *FRuleNotices;
    std::unordered_map<QObject *, TWatched> FWatched;
    QPersistentModelIndex FRenamedNode;
};

} // namespace qorv
