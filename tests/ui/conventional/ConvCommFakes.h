/*
 * Lets the conventional communication code run without a modem, a panel or a window. Each fake
 * holds a reference to a string list owned by the test and appends a short phrase for an action,
 * so the list must be built before the fakes and outlive them. Answers to queries come from public
 * fields that the test sets, and they leave no entry. No fake completes a job by itself: the test
 * emits the link's signals or calls the stored upload callback, then uses Drain to run what was
 * posted.
 */
#pragma once
// Recording fakes of the conventional link, the main window, the report uploads and the report
// commands, all writing into one call log so that tests see the order of what happened.
#include "panels/PanelBase.h"
#include "ui/commands/IReportCommands.h"
#include "ui/conventional/ConvCommServices.h"

#include <QCoreApplication>
#include <QStringList>

namespace qorv::test {

// Runs what was posted, and what that posted in turn.
inline void Drain()
{
    // A fixed number of passes, not a wait for an empty queue; a longer chain of posts may need
    // more.
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}

class TFakeConvLink : public IConvCommLink
{
public:
    explicit TFakeConvLink(QStringList &Log) : FLog(Log) {}

    void SetPanel(TPanelBase *P) override { Panel = P; }
    bool HasDialerPhoneNumber() const override { return PhoneNumber; }
    // ModemOnly overrides the stored choice without changing it: with both true the answer is
    // false, and ComPort is still true afterwards.
    bool UseComPort() const override { return ComPort && !ModemOnly; }
    void SetModemOnly(bool On) override { ModemOnly = On; }
    // The code is logged as a plain number, so operation 129 reads "operation 129".
    void SetPendingOperation(int Code) override { FLog << QStringLiteral("operation %1").arg(Code); }
    void ShowLog() override { FLog << "show log"; }
    void HideLog() override { FLog << "hide log"; }
    void LogLine(const QString &Text) override { FLog << "log: " + Text; }
    void ClearLogAndConnect() override { FLog << "connect"; }
    void TerminateSession() override { FLog << "terminate"; }
    void EndSession() override { FLog << "end session"; }
    bool CallUnderWay() const override { return Call; }
    void HangUp() override { FLog << "hang up"; }
    void HangUpForCallback() override { FLog << "hang up for callback"; }
    void SetSensitivitySelector(int Selector) override { SensitivitySelector = Selector; }
    void SetDeviceStatusSelector(int Selector) override { DeviceStatusSelector = Selector; }
    bool JobRunning() const override { return Running; }
    void CancelJob() override { FLog << "cancel job"; }
    TPanelBase *JobPanel() const override { return Panel; }
    // Hands over ownership and leaves ReadCopy null, so a second call returns null until the test
    // puts in another copy.
    std::unique_ptr<TPanelBase> TakeReadCopy() override { return std::move(ReadCopy); }

    // Not owned. SetPanel and the test both write it, and JobPanel returns it.
    TPanelBase *Panel = nullptr;
    bool PhoneNumber = true;
    bool ComPort = false; // the stored choice
    bool ModemOnly = false;
    bool Call = false; // a modem call or the wait for a call back
    // Minus one means not set yet, since 0 is a selector that tests pass.
    int SensitivitySelector = -1;
    int DeviceStatusSelector = -1;
    bool Running = false;
    std::unique_ptr<TPanelBase> ReadCopy;

private:
    QStringList &FLog;
};

class TRecordingReportCommands : public IReportCommands
{
public:
    explicit TRecordingReportCommands(QStringList &Log) : FLog(Log) {}
    void ReportHistory() override { FLog << "ReportHistory"; }
    void ReportConfiguration() override { FLog << "ReportConfiguration"; }
    void ReportReleasing() override { FLog << "ReportReleasing"; }
    void ReportDialer() override { FLog << "ReportDialer"; }
    void ReportStatus() override { FLog << "ReportStatus"; }
    void ReportDifference() override { FLog << "ReportDifference"; }
    void ReportWalkTest() override { FLog << "ReportWalkTest"; }
    void ReportSensitivity() override { FLog << "ReportSensitivity"; }
    void ReportDeviceStatus() override { FLog << "ReportDeviceStatus"; }
    void ReportProject() override { FLog << "ReportProject"; }
    void ReportUsers() override { FLog << "ReportUsers"; }
    void ReportActivity() override { FLog << "ReportActivity"; }

private:
    QStringList &FLog;
};

class TFakeConvHost : public IConvCommHost
{
public:
    // Reports gets the same list, so report commands appear in sequence with the host's own
    // entries.
    explicit TFakeConvHost(QStringList &Log) : Reports(Log), FLog(Log) {}

    TPanelBase *CurrentPanel() override { return Panel; }
    IReportCommands *ReportCommands() override { return &Reports; }
    void HideInspector() override { FLog << "hide inspector"; }
    void ModemLight(bool On) override
    {
        // The field keeps just the last state, for tests that don't care when the light changed.
        Light = On;
        FLog << (On ? "light on" : "light off");
    }
    bool SaveOpenPanels(bool Close) override
    {
        FLog << (Close ? "save and close panels" : "save panels");
        // The panel is really saved to its file before SaveFails is looked at, so with SaveFails
        // set the document is written and the answer is still false. With no panel there is
        // nothing to save, which counts as success. Close changes the log entry alone.
        return (!Panel || Panel->Save()) && !SaveFails;
    }
    void SaveProject() override { FLog << "save project"; }
    void ReloadProjectView() override { FLog << "reload project view"; }
    void RefreshReplica(TPanelBase &) override { FLog << "refresh replica"; }
    void ReshowMainWindow() override { FLog << "reshow main window"; }
    void HideFloatingWindows() override { FLog << "hide floating"; }
    void RestoreFloatingWindows() override { FLog << "restore floating"; }
    void HideCommStatusWindow() override { FLog << "hide comm status"; }
    void BusyCursor(bool On) override { FLog << (On ? "busy" : "not busy"); }
    void ShowComPortSettings() override { FLog << "com port settings"; }
    bool CurrentPanelWasRead() override
    {
        // Takes precedence over WasRead, to let a test see how a caller copes with a query that
        // throws.
        if (FailReadQuery)
            throw std::runtime_error("no project entry");
        return WasRead;
    }

    TPanelBase *Panel = nullptr;
    TRecordingReportCommands Reports;
    bool Light = false;
    // The open panels cannot be saved (a folder stands where a document goes).
    bool SaveFails = false;
    bool WasRead = false;
    bool FailReadQuery = false;

private:
    QStringList &FLog;
};

class TFakeUploads : public IPanelReportUploads
{
public:
    explicit TFakeUploads(QStringList &Log) : FLog(Log) {}
    // The report is logged as its enumerator's integer value, so reordering TReportUpload changes
    // the expected texts.
    void OpenReportData(TReportUpload Report) override { FLog << QStringLiteral("open data %1").arg(int(Report)); }
    void Upload(TReportUpload Report, int Selector, std::function<void()> Done) override
    {
        FLog << QStringLiteral("upload %1 selector %2").arg(int(Report)).arg(Selector);
        // Kept, not called, so the test decides when the upload ends. The parameter hides the
        // member of the same name, hence this->. Another upload replaces the earlier callback.
        this->Done = std::move(Done);
    }
    void ReadForDifference() override { FLog << "read for difference"; }

    // Empty until the first Upload; calling it before then throws std::bad_function_call.
    std::function<void()> Done;

private:
    QStringList &FLog;
};

} // namespace qorv::test
