#pragma once
// TCommunication: the one conventional-panel communication object. It owns the link on the main
// port, the session and the write and read chains, and runs every conventional job on the panel set
// with SetPanel. The main window creates it after a successful logon and connects to its signals;
// the communication log window passes the panel and the operation and starts the job with Connect.
//
// Direct cable (UseComport Yes in QORV.INI): the link is up after set-up, at 9600 baud on the device
// of the chosen COM port. Modem: 2400 baud, the link comes up when the modem's call is connected.
// Every job is refused, sending nothing, unless MayCommunicate says the logged-on user may
// communicate.
//
// A job owns its panel until it ends: it holds the panel's notice, and a panel that goes (or
// another panel set) ends the running job first, which the log says ("Read from Panel cancelled").
// A read decodes into a copy of the panel (ConvJobPanel.h); the copy of a completed read is taken
// by the owner, the copy of any other read goes with it, and the log says the project's data were
// left as they were.
//
// A modem call is made for one panel: it stays up after its job for the next job of that panel, but
// a job of another panel (or of a panel whose number has changed since) ends the call first and
// dials its own number. A call whose session the panel refused for its passcode is hung up.
#include "comm/ByteLink.h"
#include "comm/Clock.h"
#include "comm/CommunicationLog.h"
#include "comm/ConvJobPanel.h"
#include "comm/ConvLink.h"
#include "comm/ConvModem.h"
#include "comm/ConvSession.h"
#include "comm/ConvTransfer.h"

#include <functional>
#include <memory>

namespace qorv {

class TPropComPort;
class TStatus;

class TCommunication : public IConvCommunication
{
    Q_OBJECT
public:
    static constexpr int DirectBaudRate = TConvModem::DirectBaudRate;
    static constexpr int ModemBaudRate = TConvModem::BaudRate;
    static constexpr int SetupPauseMs = 500;

    // The reply time-out comes from the setting "ConvReplyTimeoutMs" (default 90000). Runs the
    // set-up.
    TCommunication(ISerialLine &port, IClock &clock, TPropComPort &comPort, TStatus &status);
    ~TCommunication() override;
    TCommunication(const TCommunication &) = delete;
    TCommunication &operator=(const TCommunication &) = delete;

    // Configures the main port for the stored choice; the link can be used after a pause of
    // SetupPauseMs (a Connect meanwhile waits for its end).
    void SetupPort();
    // Brings the link up and opens the session, which starts the job after the panel check. When
    // the stored choice names another device or kind of line than the port was set up for, the
    // old link is closed and the port set up afresh first.
    void Connect() override;
    // A panel of either conventional family; any other panel (or none) leaves no panel set.
    void SetPanel(TPanelBase *panel) override;
    TConvFamilyPanel *Panel() const { return FJobPanel.Panel(); }
    void SetOperation(int code) override { FSession.SetOperation(code); }
    int Operation() const { return FSession.Operation(); }
    // Sends Terminate Communication while the link is up; a running job ends with it (cancelled).
    void TerminateSession() override;
    // Ends the job that waits for an answer, then the modem call (escape and on hook) or the wait
    // for the call back (auto-answer off), or on a direct cable shows "Hang Up" and closes the port.
    void HangUp() override;
    // Hangs up, then waits for the panel's call back and answers it with Check Panel Type.
    void HangUpForCallback();
    bool UseComport() const override { return Direct(); }
    // A panel reached by modem only: the jobs use the modem while the stored choice stays as the
    // user set it.
    void SetModemOnly(bool ModemOnly) { FModemOnly = ModemOnly; }
    // Link down and the main port let go of; without direct cable or network a modem call under way
    // is hung up first (escape and on hook), the port closed once the modem is on hook.
    void ClosePort();
    bool HasDialerPhoneNumber() const { return !FJobPanel.DialerPhoneNumber().isEmpty(); }
    void ReportError(int code, const QString &text, bool showAsMessage);
    bool IsLinkUp() const { return FLink.IsUp(); }
    // A request waits for its answer.
    bool IsWaiting() const { return FLink.IsWaiting(); }
    // A job was started and has not ended: a request waits for its answer, or its connection is
    // still being made (the set-up pause, dialling, the wait for the call back).
    bool JobRunning() const;
    // Ends the running job as the user's Hang Up does (Terminate Communication while the link is up,
    // then the hang-up), and says so ("... cancelled"); with no job running, only forgets what the
    // last job kept of its panel.
    void CancelJob();
    // The copy of a completed read, for the owner to take (none after any other end).
    std::unique_ptr<TConvFamilyPanel> TakeReadCopy() { return FJobPanel.TakeReadCopy(); }
    // A modem call, a dial, the wait for the call back or a hang-up is under way.
    bool CallUnderWay() const { return FModem.Busy(); }
    const TConvModem &Modem() const { return FModem; }

    // Whether the logged-on user may communicate; unset refuses every job.
    std::function<bool()> MayCommunicate;

signals:
    // The log's texts, errors and frames are IConvCommunication's signals Display, Error, Packet.

    // A job completed with its result, after JobEnded: a configuration read (its copy waits in
    // TakeReadCopy), a read of a report's data, a write.
    void ReadCompleted();
    void ReportCompleted();
    void WriteCompleted();
    // The panel check decoded the panel's status into the status holder.
    void StatusDecoded(TStatus &status);
    // The panel will call back (the main window calls HangUpForCallback).
    void CallbackRequested();
    // Terminate was acknowledged (the main window hangs up).
    void Terminated();
    // The modem's call ended by itself: every dial failed, or the call (or the wait for the call
    // back) dropped. The job is over and the link down; the next job dials again.
    void CallEnded();
    // A job ended, however (it completed, failed, was cancelled), after its lines were said: the
    // one who shows the log makes sure the user sees them. A completed job's result comes after.
    void JobEnded();

private:
    bool Direct() const;
    // Whether the modem's call (up, being made or waited for) was dialled for the job's panel at
    // the number that panel has now.
    bool CallServesJob() const;
    // Which panel the job's is, the same for every opening of it (empty without one).
    QString JobPanelKey() const;
    // Ends the modem call; CallEnded once the modem is on hook.
    void EndCall();
    bool Allowed() const { return MayCommunicate && MayCommunicate(); }
    // Hangs the modem's call up, then goes on with the job (Connect) if it still runs by then.
    void ConnectOnHook();
    void Dial();
    // The job is over without its result: says how it ended, and a read's copy goes.
    void EndJob(const QString &how);
    // The job is over with its result (its log said so).
    void JobCompleted();
    void JobDone();

    TPropComPort &FComPort;
    bool FModemOnly = false;
    TStatus &FStatus;
    TConvModem FModem;
    TConvLink FLink;
    TConvJobPanel FJobPanel;
    TConvSession FSession;
    TConvTransfer FTransfer;
    std::unique_ptr<ITimer> FSetupTimer;
    std::function<void()> FAfterSetup;
    bool FJob = false;
    // The panel (JobPanelKey) the modem's call was dialled for, and the number.
    QString FCallPanel;
    QString FCallNumber;
    // The panel said it will call back: the job runs on through the hang-up and the wait, until the
    // call is answered.
    bool FCallbackAwaited = false;
};

// The reply time-out of the setting "ConvReplyTimeoutMs"; the default for a missing or bad value.
int ConvReplyTimeoutMs();

} // namespace qorv
