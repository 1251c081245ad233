#pragma once
// Opens the windows that work on the current addressable panel (the relation editors, the loop
// device window, the loop map, the diagnostics window) from the node views' buttons, the fronts and
// Tools > "&Status / Diagnostic": it checks that there is such a panel and prepares what the window
// needs, then asks the program's windows (IPanelWindows) to open it. Until they are set, a request
// says that the window is not available. The panel's loop-status history follows the current
// addressable panel, since the map and the diagnostics keep the status answers there.
//
// Before the workspace frees a panel (PanelReleasing), every window that shows the open panels'
// objects (PanelWindowHold.h: these, the inspector's editors, the report filters) closes, and the
// user is told which once the freeing is over.
#include <QObject>

#include "ui/windows/PanelWindows.h"
#include "ui/windows/ProjectViewRequests.h"

namespace qorv {

class TCommandActions;
class TInspectorRenames;
class TMainWindowProject;
class TSeamRegistry;
class TTovraPanel;

// The loop-status history (made on first use) takes Panel's ".DLS": the status answers of the
// panel's session are kept there.
void PointLoopStatusAt(TTovraPanel &Panel);

class TPanelWindowLauncher : public QObject, private INodeWindows
{
    Q_OBJECT
public:
    // Opens the windows of View's node views, and connects the Status / Diagnostic command and the
    // tree's current node to this.
    TPanelWindowLauncher(TMainWindowProject &View, TInspectorRenames &Renames, TCommandActions &Actions,
                         TSeamRegistry &Seams, QObject *Parent);
    ~TPanelWindowLauncher() override;

    void SetWindows(IPanelWindows *Windows) { FWindows = Windows; }
    IPanelWindows *Windows() const { return FWindows; }

    void ShowZoneEditor() { OpenRelationEditor(TRelationEditor::Zones); }
    void ShowCorrelationEditor() { OpenRelationEditor(TRelationEditor::Correlations); }
    void ShowUserKeyEditor() { OpenRelationEditor(TRelationEditor::UserKeys); }
    void ShowDeviceConfigurationForm();
    void ShowLoopMap();
    void mnuStatusDiagnosticClick();

private:
    // INodeWindows
    void OpenRelationEditor(TRelationEditor Editor) override;
    void OpenLoopDeviceWindow() override { ShowDeviceConfigurationForm(); }
    bool LoopDeviceWindowOpen() const override { return FWindows && FWindows->LoopDeviceWindowOpen(); }
    void OpenDeviceMap() override { ShowLoopMap(); }

    void fcTVProjectChange();
    // The windows that show the open panels close, saying so.
    static void LetWindowsGo();
    // The windows, or "not available" naming What.
    IPanelWindows &WindowsFor(const char *What) const;

    TMainWindowProject &FView;
    TInspectorRenames &FRenames;
    IPanelWindows *FWindows = nullptr;
};

} // namespace qorv
