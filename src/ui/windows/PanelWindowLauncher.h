#pragma once
// Opens the windows that work on the current addressable panel (the relation editors, the loop
// device window, the loop map, the diagnostics window) from the node views' buttons, the fronts and
// Tools > "&Status / Diagnostic": it checks that there is such a panel and prepares what the window
// needs, then asks the program's windows (IPanelWindows) to open it. Until they are set, a request
// says that the window is not available. The panel's loop-status history follows the current
// addressable panel, since the map and the diagnostics keep the status answers there.
#include <QObject>

#include "ui/windows/PanelWindows.h"

namespace qorv {

class TCommandActions;
class TInspectorRenames;
class TMainWindowProject;
class TSeamRegistry;
class TTovraPanel;

// The loop-status history (made on first use) takes Panel's ".DLS": the status answers of the
// panel's session are kept there.
void PointLoopStatusAt(TTovraPanel &Panel);

class TPanelWindowLauncher : public QObject
{
    Q_OBJECT
public:
    // Connects the node views' buttons (View's hooks), the Status / Diagnostic command and the
    // tree's current node to this.
    TPanelWindowLauncher(TMainWindowProject &View, TInspectorRenames &Renames, TCommandActions &Actions,
                         TSeamRegistry &Seams, QObject *Parent);

    void SetWindows(IPanelWindows *Windows) { FWindows = Windows; }
    IPanelWindows *Windows() const { return FWindows; }

    void ShowZoneEditor();
    void ShowCorrelationEditor();
    void ShowUserKeyEditor();
    void ShowDeviceConfigurationForm();
    void ShowLoopMap();
    void mnuStatusDiagnosticClick();

private:
    void fcTVProjectChange();
    // The windows, or "not available" naming What.
    IPanelWindows &WindowsFor(const char *What) const;
    void ShowRelationEditor(TRelationEditor Editor, const char *What);

    TMainWindowProject &FView;
    TInspectorRenames &FRenames;
    IPanelWindows *FWindows = nullptr;
};

} // namespace qorv
