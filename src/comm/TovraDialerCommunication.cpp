#include "comm/TovraDialerCommunication.h"

#include "comm/TovraDirectLinks.h"
#include "foundation/Common.h"
#include "foundation/RegIniObj.h"

namespace qorv {

namespace {

QString ConnectedAt(int rate) { return Tx("Connected at %d").replace(QLatin1String("%d"), QString::number(rate)); }

} // namespace

TTovraDialerCommunication::TTovraDialerCommunication(ISerialLine *port, IClock &clock, QObject *parent)
    : TTovraBaseCommunication(port, clock, parent), FLine(port), FWait(clock, "Modem")
{
}

TTovraDialerCommunication::~TTovraDialerCommunication() = default;

void TTovraDialerCommunication::Wait(int ms, std::function<void()> then)
{
    FWait.Start(ms, std::move(then));
}

void TTovraDialerCommunication::Write(const QByteArray &bytes)
{
    if (FLine)
        FLine->Write(bytes);
}

bool TTovraDialerCommunication::Carrier() const
{
    // A line without modem signals (a pseudo-terminal) leaves it to the modem's result lines.
    const std::optional<bool> dcd = FLine ? FLine->CarrierDetect() : std::nullopt;
    return dcd.value_or(FCarrierLine);
}

void TTovraDialerCommunication::ConfigurePort()
{
    FCallback = false;
    if (!FLine)
        return;
    FLine->Close();
    FLine->SetDevice(ComPortDevice(ModemComPort));
    FLine->SetBaudRate(BaudRate);
}

// ---- Dialling ----

void TTovraDialerCommunication::Connect()
{
    TTovraBaseCommunication::Connect();
    ConfigurePort();
    SetConnected(false);
    FCarrierLine = false;
    FAttempt = 0;
    FState = TState::Dialling;
    StartAttempt();
}

void TTovraDialerCommunication::StartAttempt()
{
    ++FAttempt;
    FRedialPending = false;
    FLines.Clear();
    QString error;
    if (!OpenPort(error)) {
        ShowStatusText(error);
        CallFailed();
        return;
    }
    FWaitingForOk = true;
    Write(ReadSettingText(QStringLiteral("ModemInitString"), QStringLiteral("ATZ")).toLatin1() + '\r');
    Wait(SilenceMs, [this] { AttemptFailed(); });
}

void TTovraDialerCommunication::DialLine(const TAtResultLine &result)
{
    if (FWaitingForOk && result.Result == TAtResult::Ok) {
        FWaitingForOk = false;
        const QString number = Panel() ? Panel()->Phone_Number() : QString();
        Write("ATDT" + number.toLatin1() + '\r');
        Wait(SilenceMs, [this] { AttemptFailed(); });
    } else if (!FWaitingForOk && result.Result == TAtResult::Connect) {
        CallConnected(result.Rate > 0 ? result.Rate : BaudRate);
    } else if (IsCallFailure(result.Result)) {
        AttemptFailed();
    }
}

void TTovraDialerCommunication::AttemptFailed()
{
    if (FAttempt < MaxAttempts) {
        FRedialPending = true;
        Wait(RetryWaitMs, [this] { StartAttempt(); });
        return;
    }
    CallFailed();
}

void TTovraDialerCommunication::CallConnected(int rate)
{
    FWait.Stop();
    FCarrierLine = true;
    ShowStatusText(ConnectedAt(rate));
    SetConnected(true);
    SetSecondChance(true);
    FState = FCallback ? TState::CallbackConnected : TState::Connected;
    Wait(ConnectWaitMs, [this] {
        if (FCallback)
            ReissuePendingCommand();
        else
            RaiseConnected();
    });
}

void TTovraDialerCommunication::CallFailed()
{
    FWait.Stop();
    DisplayInfo(Tx("Call Cancelled"), false);
    SetConnected(false);
    ClosePortNow();
    FState = TState::Idle;
    // The job that asked for the connection gets its end: the connection error.
    RaiseResult(3);
}

void TTovraDialerCommunication::ClosePortNow()
{
    if (FLine)
        FLine->Close();
    FLines.Clear();
    FCarrierLine = false;
}

// ---- Receiving ----

void TTovraDialerCommunication::DataAvailable(const QByteArray &bytes)
{
    const bool commandMode = FState == TState::Dialling || FState == TState::CallbackWait;
    if (!commandMode)
        TTovraBaseCommunication::DataAvailable(bytes);
    // In data mode the lines are watched only for the modem's "NO CARRIER".
    FLines.Deliver(bytes, [this](const QString &line) { CommandLine(line); });
}

void TTovraDialerCommunication::CommandLine(const QString &line)
{
    const TAtResultLine result = ParseAtResult(line);
    switch (FState) {
    case TState::Dialling:
        DialLine(result);
        break;
    case TState::CallbackWait:
        RingWatcher(result);
        break;
    default:
        // The line dropped: no reply can come, so the next expiry ends the request without retries.
        if (result.Result == TAtResult::NoCarrier) {
            FCarrierLine = false;
            SetConnected(false);
        }
        break;
    }
}

// ---- Hanging up and the call back ----

void TTovraDialerCommunication::EnterCallbackWait()
{
    HangUp();
    FCallback = true;
}

void TTovraDialerCommunication::HangUp()
{
    // A disconnection asks twice (the accepted Terminate, then the closing of the port): the
    // hang-up under way keeps its guard times.
    if (FState == TState::HangingUp)
        return;
    if (!FCallback && FState == TState::Connected) {
        // A dialled call: back to command mode between guard times, then on hook.
        SetConnected(false);
        FState = TState::HangingUp;
        Wait(GuardMs, [this] {
            Write("+++");
            Wait(GuardMs, [this] {
                Write("ATH0\r");
                ClosePortNow();
                FState = TState::Idle;
                PortReleased();
            });
        });
        return;
    }
    FWait.Stop();
    if (FCallback) {
        // An answered call (or the wait for it): on hook and reset while the line is still up.
        if (Carrier()) {
            Write("ATH0\r\n");
            Write("ATZ\r\n");
        }
        if (FLine)
            FLine->SetBaudRate(BaudRate);
        FCallback = false;
    }
    ClosePortNow();
    SetConnected(false);
    FState = TState::Idle;
}

void TTovraDialerCommunication::PortReleased()
{
    if (!FCallback)
        return;
    // Waiting for the panel's call: auto-answer on the second ring.
    ShowStatusText(Tx("Auto Answering . . ."));
    if (FLine)
        FLine->SetBaudRate(BaudRate);
    QString error;
    if (!OpenPort(error)) {
        ShowStatusText(error);
        FCallback = false;
        RaiseResult(3);
        return;
    }
    FState = TState::CallbackWait;
    FAnswering = false;
    FLines.Clear();
    Write("AT&C1\r\n");
    Write("ATS0=2\r\n");
    Write("ATE1\r\n");
}

void TTovraDialerCommunication::RingWatcher(const TAtResultLine &result)
{
    if (result.Result == TAtResult::Ring && !FAnswering) {
        FAnswering = true;
        Write("ATA\r\n");
        ShowStatusText(QStringLiteral(" "));
        ShowStatusText(Tx("Answering call . . ."));
        return;
    }
    if (result.Result == TAtResult::NoCarrier) {
        FAnswering = false; // the caller gave up; answer its next ring
        FCarrierLine = false;
        return;
    }
    if (result.Result != TAtResult::Connect)
        return;
    FCarrierLine = true;
    if (!Carrier())
        return;
    ShowStatusText(ConnectedAt(FLine ? FLine->BaudRate() : BaudRate));
    SetConnected(true);
    FState = TState::CallbackConnected;
    Wait(AnswerWaitMs, [this] { RaiseSessionInitiated(); });
}

} // namespace qorv

#include "moc_TovraDialerCommunication.cpp"
