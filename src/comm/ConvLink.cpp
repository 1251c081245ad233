/*
 * Drives one request through the pipe until a good reply, a failure or ClearPending ends the wait.
 * SendRequest keeps the framed payload in FWire; SendWire opens the pipe when needed, writes and
 * starts the reply timer. Arriving bytes go through FCollector to FrameReceived, which hands on
 * the payload, sends FWire again or calls Fail. The owner must call SetUp(true) before it expects
 * replies, since FrameReceived drops frames while FUp is false.
 */
#include "ConvLink.h"

#include "comm/ListenerFaults.h"

namespace qorv {

TConvLink::TConvLink(IByteLink &line, IClock &clock, int replyTimeoutMs)
    : FLine(line), FReplyTimer(clock.CreateTimer()), FReplyTimeoutMs(replyTimeoutMs)
{
    FReplyTimer->OnExpired = [this] { Fail(); };
    ListenTo(&FLine, &IByteLink::BytesArrived, this, [this](const QByteArray &bytes) { BytesArrived(bytes); });
    ListenTo(&FLine, &IByteLink::Closed, this, [this] {
        // Half a frame left from the closed pipe must not join the first bytes of the next
        // opening.
        FCollector.Reset();
        if (IsWaiting())
            Fail();
    });
}

TConvLink::~TConvLink() = default;

bool TConvLink::IsWaiting() const { return FReplyTimer->IsActive(); }

void TConvLink::SendRequest(quint8 pendingCode, const QByteArray &payload, const QString &progressText)
{
    Display(QString());
    Display(progressText);
    FPending = pendingCode;
    FWire = ConvFrame(payload);
    SendWire();
}

void TConvLink::ClearPending()
{
    FPending = 0;
    FReplyTimer->Stop();
}

void TConvLink::Close()
{
    FUp = false;
    // The wait ends before the pipe closes, so a Closed raised by the close finds IsWaiting false
    // and reports no failure.
    ClearPending();
    FCollector.Reset();
    FLine.Close();
}

void TConvLink::SendWire()
{
    QString reason;
    if (!FLine.IsOpen() && !FLine.Open(reason)) {
        Fail(reason); // the line's reason names its device and what the system said
        return;
    }
    if (!FLine.Write(FWire)) {
        Fail();
        return;
    }
    FReplyTimer->Start(FReplyTimeoutMs);
    TellListeners(this, &TConvLink::FramePassed, FWire, false);
}

void TConvLink::BytesArrived(const QByteArray &bytes)
{
    for (const QByteArray &frame : FCollector.Feed(bytes))
        FrameReceived(frame);
}

void TConvLink::FrameReceived(const QByteArray &frame)
{
    if (!FUp)
        return;
    // A handler's fault ends the job with its reason; it must not reach the event loop.
    try {
        TellListeners(this, &TConvLink::FramePassed, frame, true);
        FReceived = frame;
        TConvFrameCheck check = ValidateFrame(frame);
        if (check.verdict == TConvFrameCheck::Good) {
            FTries = 1;
            // Stopped before the reply is handed on: the listener may send its next request inside
            // the call, and a later stop would end that request's time-out.
            FReplyTimer->Stop();
            if (FPending != 0)
                TellListeners(this, &TConvLink::ReplyReceived, FPending, check.payload);
            return;
        }
        if (const int code = ConvFrameErrorCode(check.verdict); code != 0)
            TellListeners(this, &TConvLink::ErrorReported, code, false, ConvFrameErrorText(check.verdict));
        if (FPending == 0)
            return; // nothing asked: nothing to send again, no job to end
        // FTries counts sends: two bad frames take it from 1 to 3, and a third one ends the
        // request.
        if (FTries < MaxTries) {
            Display(QStringLiteral("Retransmitting . . ."));
            ++FTries;
            SendWire();
        } else {
            Fail();
        }
    } catch (const std::exception &e) {
        FailQuietly(QString::fromUtf8(e.what()));
    } catch (...) {
        FailQuietly(QString());
    }
}

void TConvLink::FailQuietly(const QString &text)
{
    try {
        Fail(text);
    } catch (...) {
        FReplyTimer->Stop();
    }
}

void TConvLink::Fail(const QString &text)
{
    // The state is reset before the listeners run, so one that starts a new request from here
    // begins with a full set of tries.
    FReplyTimer->Stop();
    FPending = 0;
    FTries = 1;
    TellListeners(this, &TConvLink::ErrorReported, ErrorTransmissionFailed, false,
                  text.isEmpty() ? QStringLiteral("Transmission Failed") : text);
    TellListeners(this, &TConvLink::Failed);
}

void TConvLink::Display(const QString &text)
{
    TellListeners(this, &TConvLink::Displayed, text);
}

} // namespace qorv

#include "moc_ConvLink.cpp"
