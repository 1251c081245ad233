/*
 * Turns a serial line with a modem on it into a byte pipe that is open only during a call; a
 * direct cable bypasses the call states. FState decides what received bytes are: result lines for
 * Line, frames for the listener, or possibly both. Dial goes round through StartAttempt and
 * AttemptFailed, and HangUp ends in OnHook, by way of Escape when a call may be online.
 * HangUpForCallback passes Arm as the follow-up of a hang-up, and CallAnswered later brings the
 * call to AnsweredCall. The delays share FWait, and the follow-up waits in FAfterHangUp.
 */
#include "comm/ConvModem.h"

#include "comm/ListenerFaults.h"

namespace qorv {

namespace {
QString ModemConnectedAt(int rate) { return QStringLiteral("Connected at %1").arg(rate); }
} // namespace

TConvModem::TConvModem(ISerialLine &line, IClock &clock) : FLine(line), FWait(clock, "Modem")
{
    ListenTo(&FLine, &IByteLink::BytesArrived, this, [this](const QByteArray &bytes) { LinesArrived(bytes); });
    ListenTo(&FLine, &IByteLink::Closed, this, [this] {
        FWait.Stop();
        FCarrierLine = false;
        // The old state is kept because it decides below whether this close finishes a hang-up,
        // drops a call or means nothing.
        const TState was = std::exchange(FState, TState::Idle);
        if (was == TState::HangingUp) {
            // The port went while the call was being hung up: the call is over all the same.
            FAnswerMode = false;
            RaiseClosed();
            // The member is emptied before the call, so a follow-up that hangs up again can store
            // its own without losing it.
            if (const auto done = std::exchange(FAfterHangUp, nullptr))
                done();
            return;
        }
        // The pipe's listeners hear of the close before the owner hears that the call dropped.
        RaiseClosed();
        if (!FDirect && was != TState::Idle)
            Dropped(QStringLiteral("Port closed"));
    });
}

TConvModem::~TConvModem() = default;

void TConvModem::Configure(const QString &device, bool directCable)
{
    FWait.Stop();
    // A hang-up cut short by a new configuration does not run its follow-up.
    FAfterHangUp = nullptr;
    FLine.Close();
    FLine.SetDevice(device);
    FLine.SetBaudRate(directCable ? DirectBaudRate : BaudRate);
    FDirect = directCable;
    FAnswerMode = false;
    FState = TState::Idle;
}

bool TConvModem::OpenPipe(QString &errorText)
{
    if (FDirect)
        return FLine.IsOpen() || FLine.Open(errorText);
    // Opening the pipe never dials. Without a call the caller gets a reason to report instead.
    if (IsOpen())
        return true;
    errorText = QStringLiteral("No call to the panel");
    return false;
}

bool TConvModem::Write(const QByteArray &bytes) { return IsOpen() && FLine.Write(bytes); }

void TConvModem::ClosePipe()
{
    FWait.Stop();
    FLine.Close();
    FCarrierLine = false;
    FState = TState::Idle;
}

bool TConvModem::IsOpen() const
{
    if (FDirect)
        return FLine.IsOpen();
    // AnsweredWait counts as open because the owner sends its first request from Answered, while
    // replies are still being held.
    return FLine.IsOpen()
           && (FState == TState::Connected || FState == TState::AnsweredWait || FState == TState::AnsweredCall);
}

void TConvModem::Display(const QString &text)
{
    TellListeners(this, &TConvModem::Displayed, text);
}

void TConvModem::Wait(int ms, std::function<void()> then)
{
    FWait.Start(ms, std::move(then));
}

void TConvModem::Send(const QByteArray &bytes) { FLine.Write(bytes); }

bool TConvModem::Carrier() const
{
    // A line without modem signals (a pseudo-terminal) leaves it to the modem's result lines.
    return FLine.CarrierDetect().value_or(FCarrierLine);
}

// ---- Dialling ----

void TConvModem::Dial(const QString &number)
{
    FWait.Stop();
    FAnswerMode = false;
    FNumber = number;
    FAttempt = 0;
    FLastResult.clear();
    Display(QStringLiteral("Dialing %1 . . .").arg(number));
    StartAttempt();
}

void TConvModem::StartAttempt()
{
    ++FAttempt;
    FLines.Clear();
    FCarrierLine = false;
    QString error;
    // A port that cannot be opened ends the dial at once, without using the remaining attempts.
    if (!FLine.IsOpen() && !FLine.Open(error)) {
        FState = TState::Idle;
        Display(error);
        TellListeners(this, &TConvModem::Failed);
        return;
    }
    FState = TState::Dialling;
    Send("ATDT" + FNumber.toLatin1() + '\r');
    Wait(SilenceMs, [this] { AttemptFailed(); });
}

void TConvModem::AttemptFailed()
{
    // With a silent modem the three attempts take 3 x 60 s plus two pauses of 5 s, so Failed comes
    // after 190 s. Result lines that arrive during a pause are ignored, as Line has no case for
    // RetryWait.
    if (FAttempt < MaxAttempts) {
        FState = TState::RetryWait;
        Wait(RetryWaitMs, [this] { StartAttempt(); });
        return;
    }
    FWait.Stop();
    FLine.Close();
    FState = TState::Idle;
    // FLastResult survives from one attempt to the next: a busy first attempt followed by two
    // silent ones still shows the busy result. "Call Cancelled" appears only when no attempt
    // brought a failure line.
    Display(FLastResult.isEmpty() ? QStringLiteral("Call Cancelled") : FLastResult);
    TellListeners(this, &TConvModem::Failed);
}

// ---- Receiving ----

void TConvModem::LinesArrived(const QByteArray &bytes)
{
    if (FDirect) {
        RaiseBytesArrived(bytes); // frames of a direct cable are no modem lines
        return;
    }
    switch (FState) {
    case TState::AnsweredWait:
        FHeld += bytes; // read when the waits are over
        return;
    case TState::Connected:
    case TState::AnsweredCall:
        RaiseBytesArrived(bytes);
        break; // and watch for the modem's "NO CARRIER"
    default:
        break;
    }
    // Line judges by the state at this moment, which a listener of the raised bytes may already
    // have changed.
    FLines.Deliver(bytes, [this](const QString &line) { Line(line); });
}

void TConvModem::Line(const QString &line)
{
    const TAtResultLine result = ParseAtResult(line);
    switch (FState) {
    case TState::Dialling:
        if (result.Result == TAtResult::Connect) {
            FWait.Stop();
            FCarrierLine = true;
            FState = TState::Connected;
            // A connect result that names no rate is taken as 2400.
            const int rate = result.Rate > 0 ? result.Rate : BaudRate;
            Display(ModemConnectedAt(rate));
            TellListeners(this, &TConvModem::Connected, rate);
        } else if (IsCallFailure(result.Result)) {
            FLastResult = line.trimmed().toUpper();
            FWait.Stop();
            AttemptFailed();
        }
        break;
    case TState::Armed:
    case TState::Answering: {
        const QString text = line.trimmed().toUpper();
        Display(text);
        // The modem may also pick up by itself after Arm, so a connect counts in Armed too,
        // without a "RING" seen first.
        if (text == QLatin1String("RING")) {
            Send("ATA\r\n");
            Display(QString());
            Display(QStringLiteral("Answering call . . ."));
            FState = TState::Answering;
        }
        if (result.Result == TAtResult::Connect)
            FCarrierLine = true;
        else if (result.Result == TAtResult::NoCarrier)
            FCarrierLine = false;
        // Checked after any line, not just a connect: where the port reports carrier detect, that
        // signal decides and the text does not matter.
        if (Carrier())
            CallAnswered();
        break;
    }
    case TState::Connected:
    case TState::AnsweredCall:
        if (result.Result == TAtResult::NoCarrier) {
            // The far end or the line ended the call: the modem is back in command mode.
            FWait.Stop();
            FLine.Close();
            FCarrierLine = false;
            // Idle is set before anyone is told, so a listener that asks Busy or dials again finds
            // the modem free.
            FState = TState::Idle;
            RaiseClosed();
            Dropped(line.trimmed().toUpper());
        }
        break;
    default:
        break;
    }
}

// ---- Hanging up and the call back ----

void TConvModem::HangUp(std::function<void()> done)
{
    Display(QString());
    Display(QStringLiteral("Hang Up"));
    FAfterHangUp = std::move(done);
    switch (FState) {
    case TState::HangingUp:
        return; // already on its way
    case TState::Dialling:
    case TState::Connected:
        // A dial may have connected unseen: the escape ends it either way.
        Escape("ATH0\r");
        return;
    case TState::AnsweredWait:
    case TState::AnsweredCall:
        Escape("ATH0\r\n", "ATZ\r\n");
        return;
    case TState::Armed:
    case TState::Answering:
        if (FLine.IsOpen() && Carrier())
            Escape("ATH0\r\n", "ATZ\r\n");
        else
            OnHook({"ATH0\r\n", "ATZ\r\n"}); // in command mode: no escape needed
        return;
    case TState::RetryWait: // the modem is on hook between attempts
    case TState::Idle:
        break;
    }
    OnHook({});
}

void TConvModem::Escape(const QByteArray &onHook, const QByteArray &reset)
{
    FState = TState::HangingUp;
    // A modem takes "+++" as an escape only with silence around it. The on-hook commands therefore
    // go out 2000 ms after the hang-up began, and nothing else may be written in between.
    Wait(GuardMs, [this, onHook, reset] {
        Send("+++");
        Wait(GuardMs, [this, onHook, reset] {
            QList<QByteArray> commands{onHook};
            if (!reset.isEmpty())
                commands.append(reset);
            OnHook(commands);
        });
    });
}

void TConvModem::OnHook(const QList<QByteArray> &commands)
{
    FWait.Stop();
    if (FLine.IsOpen())
        for (const QByteArray &command : commands)
            Send(command);
    FLine.SetBaudRate(FDirect ? DirectBaudRate : BaudRate);
    FLine.Close();
    FLines.Clear();
    FCarrierLine = false;
    FAnswerMode = false;
    FState = TState::Idle;
    // Comes last, because the follow-up may open the port again and set a new state, as the one of
    // HangUpForCallback does.
    if (const auto done = std::exchange(FAfterHangUp, nullptr))
        done();
}

void TConvModem::Dropped(const QString &reason)
{
    FAnswerMode = false;
    TellListeners(this, &TConvModem::CallDropped, reason);
}

void TConvModem::HangUpForCallback()
{
    HangUp([this] {
        // Set here and not before the hang-up, since OnHook clears the flag.
        FAnswerMode = true;
        Arm();
    });
}

void TConvModem::Arm()
{
    Display(QStringLiteral("Auto Answering . . ."));
    FLine.SetBaudRate(BaudRate);
    QString error;
    if (!FLine.IsOpen() && !FLine.Open(error)) {
        Dropped(error); // no call can be taken on this port
        return;
    }
    FLines.Clear();
    FCarrierLine = false;
    FState = TState::Armed;
    // The carrier-detect signal is made to follow the real carrier, which Carrier relies on; then
    // auto-answer is set to the second ring and echo is turned on.
    Send("AT&C1\r\n");
    Send("ATS0=2\r\n");
    Send("ATE1\r\n");
}

void TConvModem::CallAnswered()
{
    Display(ModemConnectedAt(FLine.BaudRate()));
    FState = TState::AnsweredWait;
    FHeld.clear();
    FLines.Clear();
    // Counted from the carrier, Answered comes at 3000 ms and the held bytes are passed on at 5000
    // ms.
    Wait(AnswerWaitMs, [this] {
        TellListeners(this, &TConvModem::Answered);
        Wait(SettleWaitMs, [this] {
            // The call is marked up before the held bytes go out, so their reader finds CallUp
            // true, and bytes arriving later are no longer held.
            FState = TState::AnsweredCall;
            const QByteArray held = std::exchange(FHeld, {});
            if (!held.isEmpty())
                RaiseBytesArrived(held);
        });
    });
}

} // namespace qorv

#include "moc_ConvModem.cpp"
