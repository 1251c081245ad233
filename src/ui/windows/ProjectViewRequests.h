#pragma once
// What the project view (MainWindowProject.h) asks of the main window's other parts: each interface
// is implemented once, by the part that owns the answer, and handed to the view through its setter
// (recorded in the window's seam registry). While one is missing, the view gives the safe answer (no
// session, nothing to leave, no job, no recording) or says that the window is not available.
#include "ui/windows/PanelWindows.h"

class QLabel;
class QString;

namespace qorv {

// The addressable session, as far as the open panels' leaving needs it (TMainWindowConnection).
class ISessionControl
{
public:
    virtual ~ISessionControl() = default;
    virtual bool SessionConnected() const = 0;
    // Its disconnection still waits for the panel's answer.
    virtual bool SessionDisconnecting() const = 0;
    // The disconnect sequence, as Communication > Disconnect runs it.
    virtual void DisconnectSession() = 0;
};

// The project commands' leaving of the open panels, of the project view and, as the window closes,
// of the project (TMainWindowCommands).
class IProjectLeaving
{
public:
    virtual ~IProjectLeaving() = default;
    // Saves and closes the open panels; false: the user stays with them.
    virtual bool LeaveOpenPanels() = 0;
    virtual void LeaveProjectView() = 0;
    // Before the window closes: a job on the panel and a connected session end once the user
    // agrees, and what the user typed is written; false (said) keeps the window and its project
    // open.
    virtual bool SaveBeforeLeaving() = 0;
};

// A job running on a panel (the conventional link's, TMainWindowConvComm).
class IJobPanelGuard
{
public:
    virtual ~IJobPanelGuard() = default;
    // Before a node of PanelName (empty: of no panel) is shown: false keeps the node that was shown
    // (the job's panel would go, and the user keeps it).
    virtual bool LetGoOfJobPanel(const QString &PanelName) = 0;
};

// The training's macro recorder (TMainWindowTraining).
class IMacroRecorder
{
public:
    virtual ~IMacroRecorder() = default;
    virtual bool MacroRecording() const = 0;
    // A click on a display line of a front, recorded as a step of the macro.
    virtual void RecordDisplayLine(QLabel &Label) = 0;
};

// The windows a node view opens on the current addressable panel (TPanelWindowLauncher).
class INodeWindows
{
public:
    virtual ~INodeWindows() = default;
    virtual void OpenRelationEditor(TRelationEditor Editor) = 0;
    virtual void OpenLoopDeviceWindow() = 0;
    virtual bool LoopDeviceWindowOpen() const = 0;
    virtual void OpenDeviceMap() = 0;
};

// Management > Users (the program's assembly).
class IUserManagerWindow
{
public:
    virtual ~IUserManagerWindow() = default;
    virtual void OpenUserManager() = 0;
};

} // namespace qorv
