#pragma once
// The session and jobs that run on the conventional link: Initiate Session with the old passcode
// then the current one, the panel check (model, dialer, program jumper), and the jobs status,
// event history and access code, each a chain of one request and its reply at a time. The write
// and read jobs run on a TConvTransfer given with SetTransfer.
#include "comm/ConvLink.h"
#include "comm/ConvReplies.h"
#include "comm/ConvTransfer.h"

#include <QObject>
#include <QString>

#include <functional>

namespace qorv {

// Whether an error of the conventional link ends the job: a bad frame (3, 4) is only retransmitted.
bool ConvErrorEndsJob(int code);
// The job of an operation code as the log names it ("Read from Panel").
QString ConvJobName(int operation);
// The jobs that read the panel's configuration into the document.
bool ConvJobReads(int operation);

// What the session reads of and stores into its conventional panel.
class IConvSessionPanel
{
public:
    virtual ~IConvSessionPanel() = default;
    virtual QString ModelName() const = 0;   // "KelmB", "BromC", ...
    virtual bool SecondFamily() const = 0;
    virtual QString FamilyName() const = 0;  // "Tarn", "Brom", "Dunt"; empty for the first family
    // The second-family dialer: a first-family panel whose Dialer_Model is BromDACT, or any
    // second-family panel.
    virtual bool SecondFamilyDialer() const = 0;
    virtual QString Passcode() const = 0;
    virtual QString OldPasscode() const = 0;
    virtual void SetOldPasscode(const QString &passcode) = 0;
    // The session opened with Passcode: the panel's old passcode is that now. A job panel keeps
    // it with the versions, for a job that completes, and opens the next sessions with it.
    virtual void NoteSessionPasscode(const QString &passcode) { SetOldPasscode(passcode); }
    // Loads the panel's ".STA" and stores the decoded status into it (and the versions for the job's
    // copy: the panel settings take them only from a job that completed).
    virtual void StoreStatus(const TConvStatusReply &status) = 0;
    // A status request completed: the panel settings take the versions stored last (and the
    // passcode the session opened with).
    virtual void KeepPanelVersions() {}
    // Writes the ".STA" stored last.
    virtual void SaveStatus() = 0;
    // Inserts the records into the panel's ".HST" at the running record number and saves it;
    // false when the file could not be written.
    virtual bool StoreHistory(const QList<TConvHistoryRecord> &records, int firstRecordNumber) = 0;
    virtual void Save() = 0;
};

class TConvSession : public QObject
{
    Q_OBJECT
public:
    enum Operation : int {
        opWriteAll = 2, opReadAll = 3, opAccessCode = 4, opStatus = 129, opHistory = 130,
        opWritePanel = 131, opReadPanel = 132, opWalkTest = 144, opWriteDialer = 5, opReadDialer = 65,
        // The session knows no request for these three: it opens, checks the panel and stops.
        opDeviceStatus = 145, opSensitivity = 146, opAnalogStatus = 147,
    };
    // The panel refused the session for its passcode, old and current.
    static constexpr int ErrorPasscodeIncorrect = 6;

    // Takes the link's replies; its own errors and lines pass on the link's too.
    TConvSession(TConvLink &link, IConvSessionPanel &panel);

    // Whether the logged-on user may communicate; a refused job sends nothing.
    std::function<bool()> MayCommunicate;

    // The write and read jobs (codes 2, 3, 5, 65, 131, 132); their errors, texts and ends come out
    // of this session's signals.
    void SetTransfer(TConvTransfer *transfer);

    void SetOperation(int code);
    int Operation() const { return FOperation; }
    // Opens the session (Initiate Session with the old passcode); the panel check then starts the job.
    void Connect();
    // Sends Terminate Communication while the link is up.
    void TerminateSession();
    // Sends the job's first request (the panel check does this; a call already up starts at once).
    void StartJob();
    // Sends Check Panel Type without a new session: an answered call back starts here.
    void CheckPanelType();

signals:
    void ErrorReported(int code, bool showAsMessage, const QString &text);
    // A line for the log.
    void Displayed(const QString &text);
    // The panel check decoded the panel's status.
    void StatusReceived(const TConvStatusReply &status);
    void ReportCompleted();
    void ReadCompleted();
    void WriteCompleted();
    // The panel will call back: the owner hangs up and waits for the call.
    void CallbackRequested();
    // Terminate was acknowledged: the owner hangs up.
    void Terminated();
    // The passcode job ended with its result ("Access Code Changed").
    void AccessCodeChanged();
    // An answer of the panel has been handled: the job goes on (a request is pending, the call back
    // awaited), ended (completed, or an error said so), or stopped there; the owner tells which.
    void Answered();

private:
    void Reply(quint8 pending, const QByteArray &payload);
    void SessionReply(const QByteArray &payload);
    void PanelCheck(const QByteArray &payload);
    // The checks of the panel's answer; a failed one has been reported (and the session ended).
    bool PanelAccepted(const TConvStatusReply &status);
    void StatusReply(const QByteArray &payload);
    void HistoryReply(const QByteArray &payload);
    void AccessCodeReply(const QByteArray &payload);
    void TerminateReply(const QByteArray &payload);
    void SendSession();
    void Error(int code, const QString &text);
    void Display(const QString &text);

    TConvLink &FLink;
    IConvSessionPanel &FPanel;
    TConvTransfer *FTransfer = nullptr;
    int FOperation = 0;
    bool FUseOldPasscode = true;
    int FHistoryRecord = 1;
};

} // namespace qorv
