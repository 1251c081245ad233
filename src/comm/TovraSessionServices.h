#pragma once
// What the session manager reaches above itself: the main window's connection commands, the
// prompter, the Communication Status window, the loop-status history, the report objects and the busy
// wait. Each is a small interface that the layer above implements; tests use fakes. The manager is
// given all of them when it is made (TTovraSessionServices), so none can be left out.
#include "foundation/IPrompter.h"

#include <QString>

#include <functional>

namespace qorv {

class TTovraBaseCommunication;

// The main window's side of the addressable session.
class ITovraSessionHost
{
public:
    virtual ~ITovraSessionHost() = default;
    // A logged-on Visitor gets no communication; an unknown user neither.
    virtual bool MayCommunicate() = 0;
    // The hint to set the panel's serial option, once the user agreed to connect over the cable.
    virtual void ShowConnectHint() = 0;
    // Connects through the main window and runs Step once connected.
    virtual void ConnectThen(std::function<void()> Step) = 0;
    // Disconnects through the main window and runs Step once disconnected.
    virtual void DisconnectThen(std::function<void()> Step) = 0;
    // The connect button's click: drops the connection.
    virtual void ToggleConnection() = 0;
    // Puts the main window's controls back to not connected (a connecting session becomes idle).
    virtual void ResetToDisconnected() = 0;
    virtual void EnableCommControls(bool Enable) = 0;
    virtual void EnableConnectionChoice(bool Enable) = 0;
    // Hangs up and closes the conventional link when it is up.
    virtual void ReleaseConventionalLink() = 0;
};

// The Communication Status window as the session drives it.
class ITovraStatusWindow
{
public:
    virtual ~ITovraStatusWindow() = default;
    // Shows the window; showing resets it for a new job.
    virtual void ShowForJob() = 0;
    virtual void HideWindow() = 0;
    virtual void CloseWindow() = 0;
    // Routes (Detach false) or stops routing the link's errors and status texts into the log.
    virtual void AttachLink(TTovraBaseCommunication *Link, bool Detach) = 0;
    // The closing line (coloured by the job's errors and retries) and the Close button.
    virtual void Finish(const QString &Text) = 0;
    // True once Finish has turned the button into Close.
    virtual bool Finished() const = 0;
    virtual void ResetProgress() = 0;
    virtual void StepProgress() = 0;
    virtual void SetProgressPosition(int Position) = 0;
    virtual void AddLine(const QString &Text) = 0;
    // The window on show again as it stands (its lines kept), so that the end of a job is seen
    // even where the user had closed it while the job ran.
    virtual void Reveal() {}
};

// The loop-status history of the diagnostics layer.
class ITovraLoopStatus
{
public:
    virtual ~ITovraLoopStatus() = default;
    // Mapping or new-device discovery runs on the panel.
    virtual bool InProgress() = 0;
    // The newest loop-status item says the panel has a second loop (bit 3 of B8).
    virtual bool SecondLoop() = 0;
};

enum class TReportUpload { History, WalkTest, DeviceStatus, Sensitivity };

// The report objects the uploads fill (through the dispatcher) and save.
class ITovraReportObjects
{
public:
    virtual ~ITovraReportObjects() = default;
    virtual void ClearReport(TReportUpload Report) = 0;
    virtual void SaveReport(TReportUpload Report) = 0;
};

// Waits until the link has no continuation installed, then runs Then(true); Then(false) when the
// user cancelled the wait. The Busy window implements it; TTovraBusyWait is the rule beneath it.
class ITovraBusyWaiter
{
public:
    virtual ~ITovraBusyWaiter() = default;
    virtual void Wait(TTovraBaseCommunication &Link, std::function<void(bool Completed)> Then) = 0;
};

// Everything above the session manager that it talks to; each outlives the manager.
struct TTovraSessionServices
{
    ITovraSessionHost &Host;
    // What the session tells and asks the user.
    IPrompter &Prompter;
    ITovraStatusWindow &StatusWindow;
    ITovraLoopStatus &LoopStatus;
    ITovraReportObjects &Reports;
    ITovraBusyWaiter &BusyWaiter;
};

} // namespace qorv
