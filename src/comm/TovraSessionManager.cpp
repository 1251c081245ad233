#include "comm/TovraSessionManager.h"

#include "comm/JobEnd.h"
#include "comm/ListenerFaults.h"
#include "comm/TovraComTrace.h"
#include "comm/TovraDirectLinks.h"
#include "comm/TovraSessionText.h"
#include "foundation/Common.h"
#include "foundation/StreamReadError.h"

#include <QMetaObject>
#include <QtDebug>

#include <algorithm>
#include <exception>
#include <utility>

namespace qorv {

using session::Fmt;

TTovraSessionManager::TTovraSessionManager(IDiagnosticDispatcher &Dispatcher, const TTovraSessionServices &Services,
                                           TLinkFactory Factory, IClock &Clock, QObject *Parent)
    : QObject(Parent), FDispatcher(Dispatcher), FHost(Services.Host), FPrompter(Services.Prompter), FStatusWindow(Services.StatusWindow),
      FLoopStatus(Services.LoopStatus), FReports(Services.Reports), FBusyWaiter(Services.BusyWaiter),
      FFactory(std::move(Factory)), FClock(Clock), FTrace(std::make_unique<TTovraComTrace>(AppFolder, Clock)),
      FPollTimer(Clock.CreateTimer())
{
    FPollTimer->OnExpired = [this] {
        if (FPolling)
            FPollTimer->Start(FPollIntervalMs);
        Guarded([this] { PollTick(); }, &TTovraSessionManager::PollFailed);
    };
}

TTovraSessionManager::~TTovraSessionManager()
{
    FPollTimer->OnExpired = nullptr;
    for (auto &[type, link] : FLinks) {
        link->SetOnResponse(nullptr);
        link->disconnect(this);
    }
}

void TTovraSessionManager::DeclineConnect()
{
    if (FConnectDeclinedHolds == 0)
        emit ConnectDeclined();
}

void TTovraSessionManager::HoldConnectDeclined(bool Hold)
{
    FConnectDeclinedHolds = std::max(0, FConnectDeclinedHolds + (Hold ? 1 : -1));
}

bool TTovraSessionManager::PollTimerActive() const { return FPolling && FPollTimer->IsActive(); }

// ---- Plumbing ----

bool TTovraSessionManager::Refused()
{
    // The rights check holds for every job, not only for the menus that start them.
    return !FHost.MayCommunicate();
}

void TTovraSessionManager::CreateLinkForConnectionType()
{
    const TConnectionType type = FCurrent->ConnectionType();
    auto &link = FLinks[type];
    if (!link) {
        link = FFactory(type);
        if (!link)
            throw Exception(QStringLiteral("No link for the panel's connection type"));
        connect(link.get(), &TTovraBaseCommunication::ReplyReady, link.get(),
                &TTovraBaseCommunication::DispatchPanelReply);
        ListenTo(link.get(), &TTovraBaseCommunication::PacketDisplayed, this, [this](const QString &Text, bool Alert) {
            if (FDisplay)
                FDisplay(Text, Alert);
        });
        connect(
            link.get(), &TTovraBaseCommunication::ResultRaised, this,
            [this](quint8 Code) { Guarded([&] { ReportSessionResult(Code); }, &TTovraSessionManager::ResultFailed); },
            Qt::DirectConnection);
        connect(
            link.get(), &TTovraBaseCommunication::LinkConnected, this, [this] { Guarded([this] { OpenSession(); }); },
            Qt::DirectConnection);
        connect(
            link.get(), &TTovraBaseCommunication::SessionInitiated, this,
            [this] { Guarded([this] { SessionInitiated(); }); }, Qt::DirectConnection);
    }
    FLink = link.get();
}

void TTovraSessionManager::Display(const QString &Text)
{
    FStep = Text;
    if (FLink)
        FLink->DisplayInfo(Text, false);
}

void TTovraSessionManager::Alert(const QString &Text)
{
    if (FLink)
        FLink->DisplayInfo(Text, true);
}

void TTovraSessionManager::FailJob(const QString &Text)
{
    Alert(Text);
    // The job ends because of what the panel answered: it failed, whatever the disconnection
    // that follows would say of it.
    SayJobEnded(Tx("failed"));
    Post(&TTovraSessionManager::DisconnectRequested);
}

void TTovraSessionManager::Trace(const QString &Text)
{
    if (FTrace->DebugOn())
        FTrace->WriteTraceLine(Text, 0);
}

void TTovraSessionManager::Expect(TResponse Step, TFailure Failed)
{
    if (!FLink)
        return;
    FLink->SetOnResponse(
        [this, Step, Failed](const QByteArray &Reply) { Guarded([&] { (this->*Step)(Reply); }, Failed); });
}

void TTovraSessionManager::ClearResponse()
{
    if (FLink)
        FLink->SetOnResponse(nullptr);
}

void TTovraSessionManager::Guarded(const std::function<void()> &Step, TFailure Failed)
{
    // Steps run from the link's events, the edge of the event loop: nothing may cross it.
    try {
        Step();
    } catch (const std::exception &e) {
        (this->*Failed)(QString::fromStdString(e.what()));
    } catch (...) {
        (this->*Failed)(QStringLiteral("Unknown error"));
    }
}

void TTovraSessionManager::JobFailed(const QString &Message)
{
    Alert(Message);
    FErrorSeen = true;
    ClearResponse();
    // An upload that failed is over: its step never runs, and no later poll makes it look running.
    FOnDiagnosticsDone = nullptr;
    FOnMappingDone = nullptr;
    FOnReportDone.clear();
    FHost.EnableCommControls(true);
    FinishStatus(QString());
}

void TTovraSessionManager::StepFailed(const QString &Message)
{
    // Said in the user's terms: a record cut short is an answer of the panel that came incomplete.
    const QString reason = Message == QLatin1String(StreamReadError) ? Tx("the panel's answer was incomplete") : Message;
    JobFailed(FStep.isEmpty() ? reason : QStringLiteral("%1 failed:\n%2").arg(FStep, reason));
}

void TTovraSessionManager::ResultFailed(const QString &Message)
{
    // The result itself was said as far as it got; what failed while saying it is shown too.
    Alert(Message);
}

void TTovraSessionManager::PollFailed(const QString &Message)
{
    // The poll comes round again at its pace: a panel whose answers cannot be read says so once,
    // not with one more message at every tick; the status line keeps showing it.
    ClearResponse();
    if (FPollFailureShown) {
        Display(Message);
        return;
    }
    FPollFailureShown = true;
    Alert(Message);
}

void TTovraSessionManager::Post(void (TTovraSessionManager::*Signal)())
{
    QMetaObject::invokeMethod(this, [this, Signal] { emit(this->*Signal)(); }, Qt::QueuedConnection);
}

void TTovraSessionManager::ShowStatus() { FStatusWindow.ShowForJob(); }

void TTovraSessionManager::FinishStatus(const QString &Text)
{
    FStatusWindow.Finish(Text);
    // A job's closing line is seen, wherever the window was.
    if (!Text.isEmpty())
        FStatusWindow.Reveal();
}

void TTovraSessionManager::ShowStatusWindow(bool Show)
{
    if (Show)
        FStatusWindow.ShowForJob();
    else
        FStatusWindow.HideWindow();
}

void TTovraSessionManager::StartPolling()
{
    FPolling = FPollIntervalMs > 0;
    if (FPolling)
        FPollTimer->Start(FPollIntervalMs);
}

void TTovraSessionManager::StopPolling()
{
    FPolling = false;
    FPollTimer->Stop();
}

QString TTovraSessionManager::ConnectionIdentity()
{
    if (!FCurrent)
        return {};
    try {
        ITovraLinkPanel &link = FCurrent->LinkPanel();
        QString place;
        switch (FCurrent->ConnectionType()) {
        case TConnectionType::ctModem: place = QStringLiteral("modem ") + link.Phone_Number(); break;
        case TConnectionType::ctComPort: place = QStringLiteral("serial ") + ComPortDevice(link.Com_Port_Number()); break;
        case TConnectionType::ctTcpIp:
            place = QStringLiteral("tcp %1:%2").arg(NetworkAddressText(link.IP())).arg(link.TCP_IP_Port());
            break;
        }
        return FCurrent->PanelName() + u'\n' + place;
    } catch (const std::exception &) {
        return {};
    }
}

void TTovraSessionManager::RunWhenConnected(TStep Step)
{
    if (FState == ssConnected) {
        if (SessionServesCurrentPanel()) {
            Guarded(Step);
            return;
        }
        // The session reaches another panel, or another place, than the job's: nothing of the job
        // goes over it. The user owns the connection: once it has ended they are asked to connect.
        FHost.DisconnectThen([this, Step] { RunWhenConnected(Step); });
        return;
    }
    FStatusWindow.HideWindow();
    if (!FPrompter.YesNo(MessageCaption(), Tx("Not connected to the panel, would you like to connect?"))) {
        DeclineConnect();
        return;
    }
    if (FCurrent && FCurrent->ConnectionType() == TConnectionType::ctComPort)
        FHost.ShowConnectHint();
    FHost.ConnectThen(Step);
}

void TTovraSessionManager::BusyWait(TStep Step)
{
    if (!HasContinuation()) {
        Step();
        return;
    }
    Display(Tx("Waiting for current process to complete"));
    FBusyWaiter.Wait(*FLink, [this, Step](bool Completed) {
        if (Completed)
            Guarded(Step);
        else
            Display(Tx("User aborted Mapping Upload from Busy Form"));
    });
}

// ---- Connection ----

void TTovraSessionManager::ConnectToPanel(ITovraSessionPanel *Mapping, ITovraSessionPanel *Read, TStep AfterConnect,
                                          TDisplay Display, ITovraSessionPanel *Current,
                                          ITovraSessionPanel *Diagnostics)
{
    if (Refused())
        return;
    FTrace->StartTrace();
    FPollFailureShown = false;
    ShowStatus();
    if (!Mapping || !Read || !Current || !Diagnostics) {
        FState = ssIdle;
        if (Display)
            Display(Tx("No Tovra Panel Selected"), false);
        // The main window showed itself connecting: nothing is, and every command stays usable.
        FHost.ResetToDisconnected();
        return;
    }
    FMapping = Mapping;
    FRead = Read;
    FCurrent = Current;
    FDiagnostics = Diagnostics;
    FAfterConnect = std::move(AfterConnect);
    FDisplay = std::move(Display);
    FHost.ReleaseConventionalLink();
    CreateLinkForConnectionType();
    if (FState != ssIdle) {
        FPrompter.Tell(Tx("Cannot delete panel while connected"));
        return;
    }
    switch (FCurrent->ConnectionType()) {
    case TConnectionType::ctModem: Trace(QStringLiteral("Connect via Modem")); break;
    case TConnectionType::ctComPort: Trace(QStringLiteral("Connect via ComPort")); break;
    case TConnectionType::ctTcpIp: Trace(QStringLiteral("Connect via TCPIP")); break;
    }
    FPollIntervalMs = FCurrent->RefreshRateSeconds() * 1000;
    FConnectedFor = ConnectionIdentity();
    FStatusWindow.AttachLink(FLink, false);
    FLink->SetTrace(FTrace.get());
    FLink->SetPanel(&FCurrent->LinkPanel());
    this->Display(Tx("Trying to connect. Please Wait..."));
    FState = ssConnecting;
    FDisconnectedSaid = false;
    FLink->Connect();
}

void TTovraSessionManager::OpenSession()
{
    Display(Tx("Trying To Initialize a Session") + Tx(" to ") + FCurrent->PanelName() + Tx(" Please Wait..."));
    FLink->InitiateSession();
}

void TTovraSessionManager::SessionInitiated()
{
    Display(Tx("Session Initialized"));
    Expect(&TTovraSessionManager::IdentifyPanel);
    FLink->RequestStatus();
}

bool TTovraSessionManager::CheckPanelType(int Model, int Brand)
{
    const TPanelTypeCheck check = CheckPanelTypeCodes(EditionCode, FCurrent->Model(), Model, Brand);
    if (check.Matches())
        return true;
    FPrompter.Warning(MessageCaption(), check.Warning);
    if (check.WrongBrand)
        FLink->RaiseResult(4);
    if (check.WrongModel)
        FLink->RaiseResult(5);
    return false;
}

void TTovraSessionManager::IdentifyPanel(const QByteArray &Reply)
{
    const QByteArray status = ZeroFilled(Reply, StatusReplySize);
    if (!CheckPanelType(quint8(status[0]), quint8(status[29])))
        return;
    FRead->SetFirmwareVersion(FirmwareVersionText(status));
    FCurrent->SetFirmwareVersion(FRead->FirmwareVersion());
    const int database = DatabaseVersionFromStatus(status);
    FRead->SetDatabaseVersion(QString::number(database));
    bool refused = false;
    if (IsSupportedDatabaseVersion(database)) {
        FCurrent->SetDatabaseVersion(QString::number(database));
        FMapping->SetDatabaseVersion(QString::number(database));
    } else {
        refused = true;
        FPrompter.Error(Tx("Database Version:Error"), Tx("Incompatible Database versions"));
        StopPolling();
        FLink->Disconnect();
        Post(&TTovraSessionManager::DisconnectRequested);
        FHost.ResetToDisconnected();
        FStatusWindow.Finish(QString());
        FStatusWindow.CloseWindow();
    }
    FDispatcher.DispatchDiagnosticStream(1, Reply);
    Display(Tx("Connected") + Tx(" to ") + FCurrent->PanelName());
    FState = ssConnected;
    ClearResponse();
    // The after-connect step is a job of its own: its failure must not stop the session's polling.
    if (!refused && FAfterConnect)
        Guarded(FAfterConnect);
    // A refused database version ends the session: no polling of a link that is gone.
    if (FState == ssConnected && !refused) {
        FHost.EnableConnectionChoice(false);
        StartPolling();
    }
}

void TTovraSessionManager::ReportSessionResult(quint8 Code)
{
    FErrorSeen = true;
    switch (Code) {
    case 0:
        Trace(QStringLiteral("Timeout"));
        // A Terminate Communications that gets no answer still ends the disconnection.
        if (FDisconnecting && FLink && FLink->CurrentCommand() == cmdTerminateCommunications)
            DisconnectDone({});
        break;
    case 1:
        Trace(QStringLiteral("General Error"));
        FailJob(Tx("Communication Error"));
        break;
    case 2:
        Trace(QStringLiteral("Disconnect Error"));
        FailJob(Tx("Error Disconnecting"));
        break;
    case 3:
        Trace(QStringLiteral("Connection Error"));
        Display(Tx("Error Connecting"));
        SayDisconnected();
        FHost.ResetToDisconnected();
        break;
    case 4:
        Trace(QStringLiteral("Wrong Brand"));
        FailJob(Tx("Communication Error Wrong Panel Brand"));
        break;
    case 5:
        Trace(QStringLiteral("Wrong Panel Type"));
        FailJob(Tx("Communication Error Wrong Panel Type"));
        break;
    case 6:
        Trace(QStringLiteral("Wrong Password"));
        FailJob(Tx("Wrong Password"));
        break;
    case 7:
        Trace(QStringLiteral("Retry Failed"));
        Display(Tx("Retry Failed and Communications Were Aborted"));
        StopPolling();
        if (FLink)
            FLink->Disconnect();
        FHost.ResetToDisconnected();
        FState = ssIdle;
        // Nothing runs any more: the status window's button closes it, and the end is seen.
        FinishStatus(QString());
        FStatusWindow.Reveal();
        break;
    default:
        Post(&TTovraSessionManager::DisconnectRequested);
        break;
    }
}

void TTovraSessionManager::DisconnectFromPanel(TStep AfterDisconnect)
{
    if (FState == ssIdle || FState == ssDisconnecting || !FLink)
        return;
    // A job still running is ended by the disconnection: it says so before the session goes.
    SayJobEnded(Tx("cancelled"));
    ClearResponse();
    StopPolling();
    Display(Tx("Trying to disconnect. Please Wait..."));
    FState = ssDisconnecting;
    FAfterDisconnect = std::move(AfterDisconnect);
    Expect(&TTovraSessionManager::DisconnectDone);
    if (FLink->ConnectionType() == TConnectionType::ctModem)
        SayDisconnected();
    // The session stays disconnecting until the panel has answered (or the answer timed out): no
    // new connection or job starts on a link that is still being closed.
    FHost.EnableConnectionChoice(true);
    FHost.EnableCommControls(true);
    FDisconnecting = true;
    // A link that is already down gets no Terminate Communications: the disconnection ends now.
    if (!FLink->Connected()) {
        DisconnectDone({});
        return;
    }
    try {
        FLink->EndSession();
    } catch (...) {
        DisconnectDone({});
    }
}

void TTovraSessionManager::DisconnectDone(const QByteArray &)
{
    FDisconnecting = false;
    if (FLink)
        FLink->Disconnect();
    ClearResponse();
    SayDisconnected();
    // Nothing runs any more: the status window's button closes it.
    if (!FStatusWindow.Finished())
        FinishStatus(QString());
    // Idle before the step runs: the step may connect again or close the project.
    FState = ssIdle;
    const TStep after = std::exchange(FAfterDisconnect, nullptr);
    // The step's failure does not stop the disconnection, but it is said.
    if (after)
        Guarded(after, &TTovraSessionManager::ResultFailed);
}

void TTovraSessionManager::LetGoOfPanels()
{
    SayJobEnded(Tx("cancelled"));
    // The steps were made for the panels that go: none of them runs afterwards.
    FAfterConnect = nullptr;
    FAfterDisconnect = nullptr;
    DropJobSteps();
    if (FLink)
        FLink->SetPanel(nullptr);
    // A connection being made would open its session for a panel that is gone: it ends here.
    if (FState == ssConnecting)
        EndConnecting(QString());
}

void TTovraSessionManager::SayDisconnected()
{
    // The disconnection and the end of the job that made it both say so: the log says it once.
    if (!std::exchange(FDisconnectedSaid, true))
        Display(Tx("Disconnected..."));
}

void TTovraSessionManager::CancelConnect()
{
    if (FState != ssConnecting)
        return;
    // No job has started on a connection that is not up: whichever waited for it is dropped whole.
    FAfterConnect = nullptr;
    DropJobSteps();
    EndConnecting(Tx("Connection cancelled"));
}

void TTovraSessionManager::DropJobSteps()
{
    FOnWriteDone = nullptr;
    FOnReadDone = nullptr;
    FOnDiagnosticsDone = nullptr;
    FOnMappingDone = nullptr;
    FOnStatusPolled = nullptr;
    FOnReportDone.clear();
}

void TTovraSessionManager::EndConnecting(const QString &Text)
{
    StopPolling();
    ClearResponse();
    FState = ssIdle;
    if (FLink)
        FLink->Disconnect();
    if (Text.isEmpty()) {
        SayDisconnected();
    } else {
        Display(Text);
        FDisconnectedSaid = true;
    }
    // Nothing runs any more: the status window's button closes it.
    FinishStatus(QString());
    FHost.ResetToDisconnected();
}

void TTovraSessionManager::EnterCallbackWait()
{
    if (FLink)
        FLink->EnterCallbackWait();
}

void TTovraSessionManager::HangUp()
{
    if (FLink)
        FLink->HangUp();
}

// ---- Job ends ----

void TTovraSessionManager::FinishJob()
{
    // A job on a session that stays open (a write while connected) ends without leaving it.
    if (FState != ssConnected)
        SayDisconnected();
    ClearResponse();
    FinishStatus(QString());
    FHost.EnableCommControls(true);
    const TStep done = std::exchange(FOnWriteDone, nullptr);
    if (done)
        Guarded(done, &TTovraSessionManager::ResultFailed);
}

void TTovraSessionManager::FinishRead()
{
    ClearResponse();
    FHost.EnableCommControls(true);
    if (FOnReadDone) {
        Display(Tx("Configuration Upload Complete"));
        const TStep done = std::move(FOnReadDone);
        FOnReadDone = nullptr;
        done();
    }
}

void TTovraSessionManager::EndWrite()
{
    JobCompleted();
    if (FCurrent)
        FCurrent->WriteCompleted();
    if (FStateAtJobStart == ssIdle)
        FHost.DisconnectThen([this] { FinishJob(); });
    else
        FinishJob();
}

void TTovraSessionManager::EndRead()
{
    JobCompleted();
    // The user keys are rebuilt before anyone is told the read is complete, so the read-done step
    // sees the whole read copy.
    if (FRead->DatabaseVersion().toInt() <= 13)
        FRead->RebuildLegacyUserKeys();
    if (FStateAtJobStart == ssIdle) {
        Post(&TTovraSessionManager::ReadEndRequested);
    } else {
        ClearResponse();
        Display(Tx("Configuration Upload Complete"));
        // Taken: a read that ended is no job running any more.
        if (const TStep done = std::exchange(FOnReadDone, nullptr))
            done();
    }
}

bool TTovraSessionManager::UploadRunning() const
{
    if (FJobCompleted || !HasContinuation())
        return false;
    if (FOnDiagnosticsDone || FOnMappingDone)
        return true;
    return std::any_of(FOnReportDone.begin(), FOnReportDone.end(), [](const auto &Entry) { return bool(Entry.second); });
}

QString TTovraSessionManager::RunningJobName() const
{
    if (FJobCompleted || !HasContinuation())
        return {};
    if (FOnWriteDone)
        return Tx("Write to Panel");
    if (FOnReadDone)
        return Tx("Read from Panel");
    if (FOnMappingDone)
        return Tx("Mapping Upload");
    if (FOnDiagnosticsDone)
        return Tx("Diagnostics Upload");
    for (const auto &[report, step] : FOnReportDone)
        if (step)
            return UploadJobName(report);
    return {};
}

void TTovraSessionManager::SayJobEnded(const QString &How)
{
    const QString job = RunningJobName();
    if (job.isEmpty())
        return;
    Display(job + u' ' + How);
    if (FOnWriteDone)
        for (const char *line : PartlyWrittenLines)
            Display(Tx(line));
    FStatusWindow.Reveal();
    // Said once: what follows only closes the session.
    FJobCompleted = true;
}

bool TTovraSessionManager::AbandonWrite()
{
    if (!WriteRunning())
        return false;
    // The user ended it: cancelled, and no error besides. The window that says so stays.
    FErrorSeen = true;
    SayJobEnded(Tx("cancelled"));
    FOnWriteDone = nullptr;
    ClearResponse();
    FinishStatus(QString());
    return true;
}

void TTovraSessionManager::CancelJob()
{
    SayJobEnded(Tx("cancelled"));
    if (FOnWriteDone) {
        FOnWriteDone = nullptr;
        FHost.DisconnectThen([this] { FinishJob(); });
    } else {
        FOnReadDone = nullptr;
        FHost.DisconnectThen([this] { FinishRead(); });
    }
}

} // namespace qorv

#include "moc_TovraSessionManager.cpp"
