#pragma once
// What the Communication and Reports menus reach around themselves: the conventional link with its
// log window, the main window, and the addressable report uploads. The window glue implements them
// over the real objects; tests use fakes.
#include "comm/TovraSessionServices.h"

#include <QObject>

#include <functional>
#include <memory>

namespace qorv {

class IReportCommands;
class TPanelBase;

// The conventional communication object and its log window "Communication", as the main window
// drives them. What happens on the link is said by its signals.
class IConvCommLink : public QObject
{
    Q_OBJECT
public:
    ~IConvCommLink() override = default;

    // The panel of the next job (none: no panel); the log window keeps it too.
    virtual void SetPanel(TPanelBase *Panel) = 0;
    virtual bool HasDialerPhoneNumber() const = 0;
    // The line the next job takes: direct cable (true) or modem. It is the user's stored COM-port
    // choice unless the job must use the modem.
    virtual bool UseComPort() const = 0;
    // The next jobs use the modem whatever the stored choice, which stays as the user set it.
    virtual void SetModemOnly(bool ModemOnly) = 0;
    virtual void SetPendingOperation(int Code) = 0;
    virtual void ShowLog() = 0;
    virtual void HideLog() = 0;
    // A line of the log window's own.
    virtual void LogLine(const QString &Text) = 0;
    // Clears the log and starts the session, which runs the pending operation.
    virtual void ClearLogAndConnect() = 0;
    virtual void TerminateSession() = 0;
    // Terminate Communication, then the hang-up once the panel has had time to take it: the log
    // window's Hang Up.
    virtual void EndSession() = 0;
    // A modem call, a dial or the wait for the panel's call back is under way.
    virtual bool CallUnderWay() const = 0;
    virtual void HangUp() = 0;
    virtual void HangUpForCallback() = 0;
    // Kept for the device-status and sensitivity reads; no conventional request reads them.
    virtual void SetSensitivitySelector(int Selector) = 0;
    virtual void SetDeviceStatusSelector(int Selector) = 0;
    // ---- The job and its panel ----
    // A job was started and has not ended.
    virtual bool JobRunning() const = 0;
    // Ends the running job; the log says so.
    virtual void CancelJob() = 0;
    // The panel the job runs on, held on its notice (none once it went).
    virtual TPanelBase *JobPanel() const = 0;
    // The copy a completed read decoded into (none after any other end, or once its panel went).
    virtual std::unique_ptr<TPanelBase> TakeReadCopy() = 0;

signals:
    // The panel will call back (message 1025).
    void CallbackRequested();
    // Terminate was acknowledged (message 1026).
    void Terminated();
    // An error was reported (code as the link gives it).
    void ErrorReported(int Code);
    // The log window was closed by the user, or its Hang Up was pressed.
    void LogClosed();
    // The modem's call ended by itself (every dial failed, the call dropped): the job is over.
    void CallEnded();
    // A job ended, however (completed, failed, cancelled), and the log said how; a completed job's
    // result comes after.
    void JobEnded();
    // A job completed with its result, after JobEnded: a configuration read (its copy waits in
    // TakeReadCopy), a read of a report's data, a write.
    void ReadCompleted();
    void ReportCompleted();
    void WriteCompleted();
};

// The main window's side of the two menus.
class IConvCommHost
{
public:
    virtual ~IConvCommHost() = default;
    virtual TPanelBase *CurrentPanel() = 0;
    // None until the report commands are plugged in: the reports then print nothing.
    virtual IReportCommands *ReportCommands() = 0;
    virtual void HideInspector() = 0;
    virtual void ModemLight(bool On) = 0;
    // Saves the current panel and its copies; with Close also frees them, once every one was
    // saved. False: one could not be saved (the user was told why), and none was freed.
    virtual bool SaveOpenPanels(bool Close) = 0;
    virtual void SaveProject() = 0;
    // After a write: rebuilds the project tree, selects the panel node again and shows its page.
    virtual void ReloadProjectView() = 0;
    // The replica of a conventional panel shows its document again.
    virtual void RefreshReplica(TPanelBase &Panel) = 0;
    // The main window maximised and brought to the front.
    virtual void ReshowMainWindow() = 0;
    virtual void HideFloatingWindows() = 0;
    virtual void RestoreFloatingWindows() = 0;
    virtual void HideCommStatusWindow() = 0;
    virtual void BusyCursor(bool On) = 0;
    // The dialog "COM Port Setting", modal.
    virtual void ShowComPortSettings() = 0;
    // The project's entry of the current panel has the Status "Read".
    virtual bool CurrentPanelWasRead() = 0;
};

// The addressable panel's report uploads through the session manager.
class IPanelReportUploads
{
public:
    virtual ~IPanelReportUploads() = default;
    // The report's data object takes the current panel and opens its file (".HST", ".WAT", ".SEN",
    // ".ADS").
    virtual void OpenReportData(TReportUpload Report) = 0;
    // Uploads the report's data; Done runs when the upload has finished.
    virtual void Upload(TReportUpload Report, int Selector, std::function<void()> Done) = 0;
    // Empties the read copy and starts the configuration read whose end prints the difference
    // report.
    virtual void ReadForDifference() = 0;
};

} // namespace qorv
