#pragma once
// What selecting a tree node shows, by the node's code: which panel to activate, which replica tab to
// bring to the front, which object the inspector shows and how, the help topic, and the follow-up
// (an editor, the device window). The main window carries a plan out; the plan itself is plain data.
#include <QString>

#include <optional>

namespace qorv {

enum class TViewObject {
    None,
    Project, Region, Site,
    // Conventional panels
    PanelSettings, Contact, Banner, IDCZone, NACZone, Dialer, DialerConfig, Account,
    SystemEvents, IDCEvents, NACEvents, RestoreEvents,
    // Addressable panels
    TovraPanel, TelcoDialer, TelcoAccount, OffPremise, IPDialer, IPAccount, Connection, Modem, ComPort,
    TCPIP, TovraEvents, Printer, Annunciator,
};

enum class TInspectMode {
    Keep,          // the inspector is left as it is
    Show,          // the object alone, and the inspector visible
    InspectAt,     // joins the selection while multi-selecting, else alone; the replica control is marked
    InspectAlone,  // as InspectAt, never added to a selection
    Hide,          // cleared and hidden
    ListSelection, // the selected items of a replica list box
};

enum class TViewAction {
    None,
    CloseProject,        // the project, region and site codes: save and close the open panels first
    OpenZoneEditor,
    OpenCorrelationEditor,
    OpenUserKeyEditor,
    OpenDeviceWindow,
    OpenDeviceMap,
    RefreshPeripherals,
    RefreshEventLists,   // the Kelm dialer page's lists, then the Restore rule
    FillTovraEvents,
};

struct TNodeViewPlan
{
    int Code = -1;
    // The ActivatePanel argument (a TPanelType ordinal); none for the project, region and site codes.
    std::optional<int> PageType;
    bool Addressable = false;
    // The page control ("pcKelmA" .. "pcBromC", "pcTovra"); empty for the project codes.
    QString Page;
    QString Tab;    // the tab sheet brought to the front (objectName), empty: none
    QString SubTab; // the dialer page's tab sheet
    TInspectMode Inspect = TInspectMode::Keep;
    TViewObject Object = TViewObject::None;
    int Index = 0;   // zone, NAC, account, dialer, annunciator number
    QString Control; // the replica control marked, or the list box of a list selection
    QString HelpTopic;
    TViewAction Action = TViewAction::None;
    bool HideAllPages = false;
    // Select the panel node again afterwards; the inspector shows the panel object "PANEL".
    bool ReselectPanelNode = false;
    int ConnectionMethod = -1;    // 951 to 953: the connection-method radio group's new index
    bool TellInspectorPanel = false;
    // Kelm panels: the dialer part follows Dialer_Model (0 own objects, 1 the second-family twins,
    // any other value leaves the inspector as it is).
    bool KelmDialerChoice = false;
    // f434: only with the first dialer model; the inspector is shown in any case.
    bool FirstDialerOnly = false;
};

// The page control of a conventional page type (0-2 Kelm, 6-8 Brom), "pcTovra" for 12-19.
QString PageControlName(int PageType);
// The edition's front tab ("tsTarnPanel" .. "tsHobePanel" for editions 3 to 6); outside those
// editions, the front of the model's line.
QString FrontTabName(int Edition, int Model);

// The action opens a window of its own (an editor, the loop device window, the device map): a node
// reached by the arrow keys waits for Return before it opens it.
bool OpensWindow(TViewAction Action);

// The plan of a node code; Model is the panel's TPanelType ordinal (used by the addressable codes).
// A code of no table gives a plan with Code -1.
TNodeViewPlan PlanNodeView(int Code, int Model, int Edition);

} // namespace qorv
