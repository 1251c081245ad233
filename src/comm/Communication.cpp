#include "Communication.h"

#include "comm/ComportChoice.h"
#include "comm/JobEnd.h"
#include "comm/ListenerFaults.h"
#include "foundation/Common.h"
#include "comm/TovraDirectLinks.h"
#include "foundation/RegIniObj.h"
#include "foundation/TovraFiles.h"
#include "panels/ConvFamilyPanel.h"
#include "properties/PropComPort.h"
#include "properties/PropStatus.h"

namespace qorv {

int ConvReplyTimeoutMs()
{
    bool ok = false;
    const int ms = ReadSettingText(QStringLiteral("ConvReplyTimeoutMs"), QString()).toInt(&ok);
    return ok && ms > 0 ? ms : TConvLink::DefaultReplyTimeoutMs;
}

TCommunication::TCommunication(ISerialLine &port, IClock &clock, TPropComPort &comPort, TStatus &status)
    : FComPort(comPort),
      FStatus(status),
      FModem(port, clock),
      FLink(FModem, clock, ConvReplyTimeoutMs()),
      FJobPanel(status),
      FSession(FLink, FJobPanel),
      FTransfer(FLink, FJobPanel),
      FSetupTimer(clock.CreateTimer())
{
    FSession.SetTransfer(&FTransfer);
    FSession.MayCommunicate = [this] { return Allowed(); };
    // Each part is heard for as long as it lives (it is the connection's context): they are members.
    ListenTo(&FLink, &TConvLink::FramePassed, &FLink,
             [this](const QByteArray &frame, bool received) { emit Packet(frame, received); });
    // A request that failed for good: the panel's checks go back on.
    ListenTo(&FLink, &TConvLink::Failed, &FLink, [this] { FJobPanel.SetValidateOnChange(true); });
    ListenTo(&FSession, &TConvSession::ErrorReported, &FSession,
             [this](int code, bool asMessage, const QString &text) { ReportError(code, text, asMessage); });
    ListenTo(&FSession, &TConvSession::Displayed, &FSession, [this](const QString &text) { emit Display(text); });
    ListenTo(&FSession, &TConvSession::StatusReceived, &FSession,
             [this](const TConvStatusReply &) { emit StatusDecoded(FStatus); });
    const auto done = [this](void (TCommunication::*completed)()) {
        return [this, completed] {
            JobCompleted();
            emit (this->*completed)();
        };
    };
    ListenTo(&FSession, &TConvSession::ReportCompleted, &FSession, done(&TCommunication::ReportCompleted));
    ListenTo(&FSession, &TConvSession::ReadCompleted, &FSession, done(&TCommunication::ReadCompleted));
    ListenTo(&FSession, &TConvSession::WriteCompleted, &FSession, [this, finished = done(&TCommunication::WriteCompleted)] {
        FJobPanel.WriteCompleted();
        finished();
    });
    ListenTo(&FSession, &TConvSession::CallbackRequested, &FSession, [this] {
        FCallbackAwaited = true;
        emit CallbackRequested();
    });
    // The change is told only by its line in the log.
    ListenTo(&FSession, &TConvSession::AccessCodeChanged, &FSession, [this] { JobCompleted(); });
    // An answer that neither led to the next request (or the call back) nor ended the job with its
    // result or an error has stopped the job there: a refused or unknown answer to the session's
    // start, the panel check or a block. The job ends as a failure, and says so.
    ListenTo(&FSession, &TConvSession::Answered, &FSession, [this] {
        if (FJob && !JobRunning())
            EndJob(QStringLiteral("failed"));
    });
    ListenTo(&FSession, &TConvSession::Terminated, &FSession, [this] {
        // Every Terminate ends its job first (or goes with none). A job that runs when the answer
        // comes was started since and waits for its line (the port's pause, a dial): the late
        // answer neither ends it nor hangs up under it.
        if (FJob)
            return;
        JobDone();
        FLink.SetUp(Direct());
        emit Terminated();
    });
    ListenTo(&FModem, &TConvModem::Displayed, &FModem, [this](const QString &text) { emit Display(text); });
    ListenTo(&FModem, &TConvModem::Connected, &FModem, [this](int) {
        FLink.SetUp(true);
        FSession.Connect();
    });
    ListenTo(&FModem, &TConvModem::Failed, &FModem, [this] {
        FLink.SetUp(false);
        FJobPanel.SetValidateOnChange(true);
        // A transmission failure ends the running job too ("... failed").
        ReportError(TConvLink::ErrorTransmissionFailed, QStringLiteral("Dialing %1 failed").arg(FModem.Number()), false);
        if (FJob)
            EndJob(QStringLiteral("failed"));
        emit CallEnded();
    });
    // A call that is gone is known as gone: the next job dials again, and a job that waited on the
    // call ends now instead of at its reply time-out.
    ListenTo(&FModem, &TConvModem::CallDropped, &FModem, [this](const QString &reason) {
        const bool ending = JobRunning();
        FLink.ClearPending();
        FLink.SetUp(false);
        FJobPanel.SetValidateOnChange(true);
        emit Display(QStringLiteral("Call dropped: %1").arg(reason));
        if (ending)
            EndJob(QStringLiteral("failed"));
        emit CallEnded();
    });
    // The panel's call back: Check Panel Type without a new session.
    ListenTo(&FModem, &TConvModem::Answered, &FModem, [this] {
        FCallbackAwaited = false;
        FLink.SetUp(true);
        FSession.CheckPanelType();
    });
    // The timer's end is an event of its own: what the next step cannot do (a port setting that
    // cannot be read) is said in the log, not thrown into the event loop.
    FSetupTimer->OnExpired = [this] {
        if (const auto next = std::exchange(FAfterSetup, nullptr)) {
            try {
                next();
            } catch (const std::exception &e) {
                ReportError(TConvLink::ErrorTransmissionFailed, QString::fromUtf8(e.what()), false);
            }
        }
    };
    // The job's panel goes: the job ends while the panel is whole.
    ListenTo(&FJobPanel, &TConvJobPanel::Releasing, &FJobPanel, [this] { CancelJob(); });
    SetupPort();
}

TCommunication::~TCommunication() = default;

bool TCommunication::JobRunning() const
{
    if (!FJob)
        return false;
    if (FCallbackAwaited)
        return true;
    switch (FModem.State()) {
    // The job waits for the call of before (of another panel or port) to be hung up, then dials its
    // own: it runs, and whatever would let its panel go asks first.
    case TConvModem::TState::HangingUp:
    case TConvModem::TState::Dialling:
    case TConvModem::TState::RetryWait:
    case TConvModem::TState::Armed:
    case TConvModem::TState::Answering:
    case TConvModem::TState::AnsweredWait: return true;
    default: return FLink.IsWaiting() || FAfterSetup != nullptr;
    }
}

void TCommunication::CancelJob()
{
    FTransfer.Reset();
    if (!JobRunning())
        return;
    // The panel hears that the session ends, as on the user's Hang Up, before its line goes.
    TerminateSession();
    HangUp();
}

void TCommunication::TerminateSession()
{
    if (JobRunning())
        EndJob(QStringLiteral("cancelled"));
    FSession.TerminateSession();
}

void TCommunication::JobDone()
{
    FJob = false;
    FCallbackAwaited = false;
    FTransfer.Reset();
    FTransfer.ForgetWrites();
}

void TCommunication::JobCompleted()
{
    JobDone();
    // The log says that the job completed: it is brought back, should the user have closed it while
    // the job ran, before what the result leads to, which may wait (a question, a window that shows
    // the panel).
    emit JobEnded();
}

void TCommunication::EndJob(const QString &how)
{
    const bool wrote = FTransfer.WroteSome();
    JobDone();
    // Nothing of an ended job goes on: not once the port's pause is over, not on an answer the
    // panel sends it late (which would else drive the session on, or be taken by the next job).
    FAfterSetup = nullptr;
    FLink.ClearPending();
    FJobPanel.DropReadCopy();
    emit Display(ConvJobName(Operation()) + u' ' + how);
    if (ConvJobReads(Operation()))
        emit Display(QStringLiteral("QORV data unchanged"));
    if (wrote)
        for (const char *line : PartlyWrittenLines)
            emit Display(Tx(line));
    emit JobEnded();
}

bool TCommunication::Direct() const { return !FModemOnly && FComPort.UseComPort() == TNoYes::Yes; }

void TCommunication::SetupPort()
{
    const bool direct = Direct();
    FModem.Configure(ConvPortDevice(FComPort), direct);
    FLink.SetUp(direct);
    FSetupTimer->Start(SetupPauseMs);
}

void TCommunication::Connect()
{
    if (!Panel() || !Allowed())
        return;
    if (!FJob) {
        // What an earlier read left is not this job's.
        FJobPanel.DropReadCopy();
        FJob = true;
    }
    if (FSetupTimer->IsActive()) {
        // A port being set up for another kind of line (a direct cable, before a modem-only job)
        // is not this job's link: nothing of this job, not even its Terminate, goes over it.
        if (!FModem.ConfiguredFor(ConvPortDevice(FComPort), Direct()))
            FLink.SetUp(false);
        FAfterSetup = [this] { Connect(); };
        return;
    }
    // The port is the one the settings name now: another device, or the other kind of line (a
    // first-family panel is reached by modem only), lets go of the old link before the job starts.
    if (!FModem.ConfiguredFor(ConvPortDevice(FComPort), Direct())) {
        if (FModem.Busy()) {
            // A call on the old port is ended first: a modem left online would swallow the next dial.
            FLink.ClearPending();
            FLink.SetUp(false);
            ConnectOnHook();
            return;
        }
        FLink.Close();
        SetupPort();
        FAfterSetup = [this] { Connect(); };
        return;
    }
    if (FModem.Busy() && !CallServesJob()) {
        // The call reaches another panel than this job's: nothing of this job goes over it.
        FLink.ClearPending();
        FLink.SetUp(false);
        ConnectOnHook();
        return;
    }
    if (FLink.IsUp() || Direct()) {
        // A direct cable is up whenever its port is: the port let go of (ClosePort, when the
        // addressable link took over) is opened again by the first request, and the panel's
        // answers must then be heard.
        if (Direct())
            FLink.SetUp(true);
        // On the panel's answered call back the session is open already.
        if (FModem.AnswerMode())
            FSession.StartJob();
        else
            FSession.Connect();
    } else if (FModem.CallUp()) {
        FLink.SetUp(true);
        FSession.StartJob();
    } else if (FModem.Busy()) {
        // A dial, the wait for the call back or a hang-up is under way: the modem is put on hook
        // before it dials again.
        ConnectOnHook();
    } else {
        SetupPort();
        FAfterSetup = [this] { Dial(); };
    }
}

void TCommunication::ConnectOnHook()
{
    // The job goes on once the modem is on hook, unless it ended meanwhile (the log's Hang Up ends
    // it at once and lets the line go later): an ended job never comes back, least of all on the
    // panel shown by then, with the line it had chosen.
    FModem.HangUp([this] {
        if (FJob)
            Connect();
    });
}

void TCommunication::Dial()
{
    FCallPanel = JobPanelKey();
    FCallNumber = FJobPanel.DialerPhoneNumber();
    FModem.Dial(FCallNumber);
}

QString TCommunication::JobPanelKey() const
{
    TConvFamilyPanel *panel = Panel();
    if (!panel)
        return {};
    // The panel's document in the open project: the same panel when it is opened again, another
    // one in another project under the same name.
    const QString name = panel->GetPanelName();
    const QString file = TovraFiles ? TovraFiles->PanelXmlPath(name) : QString();
    return file.isEmpty() ? name : file;
}

bool TCommunication::CallServesJob() const
{
    return !FCallPanel.isEmpty() && FCallPanel == JobPanelKey() && FCallNumber == FJobPanel.DialerPhoneNumber();
}

void TCommunication::EndCall()
{
    FLink.ClearPending();
    FLink.SetUp(false);
    FModem.HangUp([this] { emit CallEnded(); });
}

void TCommunication::SetPanel(TPanelBase *panel)
{
    auto *conv = dynamic_cast<TConvFamilyPanel *>(panel);
    // The rest of a job never runs on another panel.
    if (conv != Panel())
        CancelJob();
    FJobPanel.SetPanel(conv);
}

void TCommunication::HangUp()
{
    // The line that is there is hung up, whatever the settings say by now. A job hung up on is over:
    // no answer is awaited any more, not even one its panel never sent.
    const bool direct = FModem.DirectCable();
    const bool ending = JobRunning();
    FLink.ClearPending();
    if (direct) {
        emit Display(QString());
        emit Display(QStringLiteral("Hang Up"));
        FModem.Close(); // opened again by the next job
    } else {
        FModem.HangUp(); // shows the same lines
    }
    FLink.SetUp(direct);
    if (ending)
        EndJob(QStringLiteral("cancelled"));
}

void TCommunication::HangUpForCallback()
{
    FModem.HangUpForCallback();
    FLink.SetUp(false);
}

void TCommunication::ClosePort()
{
    try {
        // A modem call is ended, not just let go of: a modem left online would swallow what the
        // next user of the port sends.
        if (FModem.Busy() && !Direct() && FComPort.UseNetwork() != TNoYes::Yes) {
            FLink.ClearPending();
            FLink.SetUp(false);
            FModem.HangUp();
        } else {
            FLink.Close();
        }
    } catch (...) {
        // Closing is best effort: the addressable link takes the port next.
    }
}

void TCommunication::ReportError(int code, const QString &text, bool showAsMessage)
{
    emit Error(code, showAsMessage, text);
    if (FJob && ConvErrorEndsJob(code))
        EndJob(QStringLiteral("failed"));
    // Refused for its passcode, the call would hold the phone line for nothing until Hang Up.
    if (code == TConvSession::ErrorPasscodeIncorrect && FModem.Busy())
        EndCall();
}

} // namespace qorv

#include "moc_Communication.cpp"
