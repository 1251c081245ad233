#pragma once
// The conventional link over a byte pipe: sends one request at a time as a frame, cuts the
// received stream into frames, checks them, sends the last frame again (unchanged) when a received
// frame is bad, and hands each good reply to whoever runs the job, with the request it answers.
//
// A request is sent at most three times and only a bad received frame causes a retransmission.
// A reply that never comes ends the request after the reply time-out with "Transmission Failed";
// so does a pipe closed by the far end or a write that fails. A pipe that cannot be opened ends it
// with the pipe's reason instead, and a fault of the reply's handler with the fault's text. The job
// logic on top decides what a reply means; this class
// knows only frames.
#include "comm/ByteLink.h"
#include "comm/Clock.h"
#include "comm/ConvProtocol.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

namespace qorv {

class TConvLink : public QObject
{
    Q_OBJECT
public:
    // The time-out of the setting "ConvReplyTimeoutMs": longer than the minute a panel-block write
    // may take.
    static constexpr int DefaultReplyTimeoutMs = 90000;
    static constexpr int MaxTries = 3;
    static constexpr int ErrorTransmissionFailed = 2;

    TConvLink(IByteLink &line, IClock &clock, int replyTimeoutMs = DefaultReplyTimeoutMs);
    ~TConvLink() override;

    // The panel can be talked to. Frames received while the link is down are neither shown nor
    // handled; a bad frame is retransmitted only while it is up.
    bool IsUp() const { return FUp; }
    void SetUp(bool up) { FUp = up; }

    // Shows a blank line and the progress text, remembers the pending request code, frames the
    // payload (length byte first, without CRC) and sends it. The pipe opens on first use.
    void SendRequest(quint8 pendingCode, const QByteArray &payload, const QString &progressText);
    // Nothing pending any more: a reply that still arrives is checked and shown, then ignored.
    void ClearPending();
    void ResetTries() { FTries = 1; }
    // Closes the pipe and stops waiting; the link goes down.
    void Close();

    quint8 PendingCode() const { return FPending; }
    bool IsWaiting() const;
    int Tries() const { return FTries; }
    const QByteArray &WireBuffer() const { return FWire; }
    const QByteArray &ReceiveBuffer() const { return FReceived; }

signals:
    // Every frame sent (received = false) and received (true) while the link is up.
    void FramePassed(const QByteArray &frame, bool received);
    // A line for the log.
    void Displayed(const QString &text);
    void ErrorReported(int code, bool showAsMessage, const QString &text);
    // A good reply to the pending request: its payload without CRC. What its listener raises ends
    // the request with the fault's text.
    void ReplyReceived(quint8 pendingCode, const QByteArray &payload);
    // The request failed for good (error 2 already reported); the job has ended.
    void Failed();

private:
    void BytesArrived(const QByteArray &bytes);
    void FrameReceived(const QByteArray &frame);
    void SendWire();
    // Error 2 with Text, by default "Transmission Failed"; the job ends.
    void Fail(const QString &text = QString());
    // Fail from a handler's fault: whatever the failure's own handlers throw stays here.
    void FailQuietly(const QString &text);
    void Display(const QString &text);

    IByteLink &FLine;
    std::unique_ptr<ITimer> FReplyTimer;
    int FReplyTimeoutMs;
    TConvFrameCollector FCollector;
    QByteArray FWire;
    QByteArray FReceived;
    quint8 FPending = 0;
    int FTries = 1;
    bool FUp = false;
};

} // namespace qorv
