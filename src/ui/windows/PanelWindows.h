#pragma once
// The windows that work on the current addressable panel: the relation editors, the loop device
// window, the loop map, the diagnostics window and the export of dialer events. They are built by
// the program's assembly (ui/program/ProgramAssembly.h), which implements this interface; the main
// window's launcher (PanelWindowLauncher.h) and its addressable pages (MainWindowTovraPages.h)
// check the panel and call it.
class QString;

namespace qorv {

class TTovraPanel;

enum class TRelationEditor { Zones, Correlations, UserKeys };

// How a message names the editor ("The zone editor is not available yet").
inline const char *RelationEditorName(TRelationEditor Editor)
{
    switch (Editor) {
    case TRelationEditor::Zones: return "The zone editor";
    case TRelationEditor::Correlations: return "The correlation editor";
    case TRelationEditor::UserKeys: return "The user-key editor";
    }
    return "The editor";
}

class IPanelWindows
{
public:
    virtual ~IPanelWindows() = default;
    virtual void OpenRelationEditor(TRelationEditor Editor, TTovraPanel &Panel) = 0;
    virtual void OpenLoopDeviceWindow(TTovraPanel &Panel) = 0;
    // The loop device window stands open (a node of the loop devices then opens no second one).
    virtual bool LoopDeviceWindowOpen() const = 0;
    // Expected: the current panel; Actual: its mapping copy (none before the panel was loaded).
    virtual void OpenLoopMap(TTovraPanel &Expected, TTovraPanel *Actual) = 0;
    virtual void OpenDiagnostics(TTovraPanel &DiagnosticsCopy) = 0;
    // The two panels of the next addressable difference report, for its preview.
    virtual void SetDifferencePanels(TTovraPanel *Actual, TTovraPanel *Expected) = 0;
    // The dialer-event export dialog ("Export Dialer Events (CSV file)") over the panel's document,
    // proposing FileName.
    virtual void OpenDialerEventsExport(TTovraPanel &Panel, const QString &DocumentFile, const QString &FileName) = 0;
};

} // namespace qorv
