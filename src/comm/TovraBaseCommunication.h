#pragma once
// The addressable link: packets to and from one panel over a byte link, with the sequence byte, the
// reply timer and its retransmissions, the checks of a received frame, the refusal codes, the reply
// routing by command, and the signals through which it tells the session manager, the main window and
// the Communication Status window what happened. The reply of a request chain goes to the one
// continuation the chain installs (SetOnResponse): each step replaces it with the next.
//
// This base class speaks the serial frame; the transports (serial, TCP/IP, modem) derive from it
// and override the virtual steps they do otherwise. All work runs on the GUI thread.
//
// The three messages the link posts to the main window are signals emitted from the event loop
// after the current event has finished (never from inside the call that raises them) and while no
// question holds the job:
// ReplyReady (its handler calls DispatchPanelReply), HangUpRequested and CallbackWaitRequested.
#include "comm/ByteLink.h"
#include "comm/Clock.h"
#include "comm/LinkPanel.h"
#include "comm/TovraProtocol.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace qorv {

class TTovraComTrace;

class TTovraBaseCommunication : public QObject
{
    Q_OBJECT

public:
    using TResponseEvent = std::function<void(const QByteArray &replyData)>;

    static constexpr int DefaultReplyTimeoutMs = 8000;

    // port: the byte link (not owned; lent by the session manager). clock: time of the reply timer
    // and tick count of the trace.
    explicit TTovraBaseCommunication(IByteLink *port, IClock &clock = SystemClock(), QObject *parent = nullptr);
    ~TTovraBaseCommunication() override;

    void SetPanel(ITovraLinkPanel *panel) { FPanel = panel; }
    ITovraLinkPanel *Panel() const { return FPanel; }
    // The trace of the link (not owned); none means no trace file and no dumps.
    void SetTrace(TTovraComTrace *trace) { FTrace = trace; }
    void SetReplyTimeoutMs(int ms) { FReplyTimeoutMs = ms; }

    void SetOnResponse(TResponseEvent event) { FOnResponse = std::move(event); }
    // A continuation is installed: a request chain is still running.
    bool HasResponseHandler() const { return bool(FOnResponse); }

    // State
    quint8 SequenceNumber() const { return FSequence; }
    quint8 CurrentCommand() const { return FCurrentCommand; }
    quint8 PendingCommand() const { return FPendingCommand; }
    int TryCount() const { return FTryCount; }
    bool Connected() const { return FConnected; }
    bool ConfigurationWrite() const { return FConfigurationWrite; }
    bool SecondChance() const { return FSecondChance; }
    void SetSecondChance(bool value) { FSecondChance = value; }
    bool ReplyTimerActive() const;
    QByteArray ReplyData() const { return FReplyData; }

    // Reporting
    void DisplayInfo(const QString &text, bool alert);
    void ShowStatusText(const QString &text);
    void ReportLinkError(int code, const QString &text);
    void RaiseResult(quint8 code);

    // Requests
    void RequestStatus();
    void RequestEventHistory(quint16 start);
    void SendConfiguration(quint8 type, const QByteArray &image, quint8 number, quint16 index);
    void RequestConfiguration(quint8 type, quint8 number, quint16 index);
    void EndSession();
    void InitiateSession();
    void RequestWalkTest(quint16 start);
    void RequestDeviceStatus(quint8 selector, quint8 loop, quint16 index);
    void RequestDeviceSensitivity(quint8 selector, quint8 loop, quint16 index);
    void RequestAnalogStatus();
    void RequestActualDevice(quint8 loop, quint16 index);
    void RequestLoopProgress(quint8 loop);
    void RequestMappingErrors(quint8 loop);
    void RequestMessageCounters(quint8 loop, quint8 firstDevice);
    void RequestValidDeviceList(quint8 loop);
    void RequestInternalPointRange(quint8 category);
    // After a modem call back: sends Terminate Communications again when it is pending.
    void ReissuePendingCommand();

    // The handler of ReplyReady: stops the reply timer and routes the reply by the current command.
    // Does nothing when no reply waits, or when a newer request has been sent since it arrived.
    void DispatchPanelReply();

    // Virtual steps; the transports override some of them.
    virtual void Retransmit();
    virtual void Connect();
    virtual void Disconnect();
    virtual TConnectionType ConnectionType() const { return TConnectionType::ctComPort; }
    virtual void BuildFrame();
    virtual bool ValidateFrame();
    virtual void SendFrame();
    virtual void HandleFrame(const QByteArray &frame);
    virtual void DataAvailable(const QByteArray &bytes);
    virtual void EnterCallbackWait() { HangUp(); }
    virtual void HangUp() {}
    virtual void ClosePort();
    virtual void ResumeAfterCallback() {}

    // Something handles the link's hang-up and call-back requests (the main window's messages).
    bool RequestsReachHost() const;

signals:
    void ReplyReady();
    void HangUpRequested();
    void CallbackWaitRequested();

    // Told at once, in the call that raises them; a listener connected by ListenTo (ListenerFaults.h)
    // that fails stops the step that told.
    // The outcome of a request: 0 the reply timed out, 7 the retries are spent, 6 wrong password.
    void ResultRaised(quint8 code);
    void LinkConnected();
    void SessionInitiated();
    // A line for the main window's display (alert: shown as a fault); also the packet dumps.
    void PacketDisplayed(const QString &text, bool alert);
    // Lines for the Communication Status window.
    void StatusTextShown(const QString &text);
    void LinkErrorReported(int code, const QString &text);
    void LinkDisconnected();

protected:
    // For the transports: opens the byte link (handlers attached); false with the reason on failure.
    bool OpenPort(QString &errorText);
    void SetConnected(bool value) { FConnected = value; }
    void RaiseConnected();
    void RaiseSessionInitiated();
    IByteLink *Port() const { return FPort; }
    IClock &Clock() const { return FClock; }
    // Whether the wire carries serial frames (dumped as frames) or bare packets.
    virtual bool FramedWire() const { return true; }
    // The received bytes that ValidateFrame checks.
    const QByteArray &IncomingFrame() const { return FIncomingFrame; }
    // Dumps bytes as written to or read from the port: the command's name or "Received:" as heading.
    void DumpPacket(const QByteArray &wire, bool received, bool framed = true);
    // Packet buffer of the send side (the request being built) and of the receive side (decoded).
    QByteArray &PacketBuffer() { return FPacket; }
    QByteArray &OutgoingFrame() { return FOutgoingFrame; }
    quint8 AdvanceSequence();
    // The refusal check shared by the transports' ValidateFrame: true when the packet may go on.
    bool CheckRefusal();
    // Takes the decoded packet as the reply when its sequence byte matches, and posts ReplyReady.
    void AcceptPacket();

private:
    void SendRequest(const QByteArray &body);
    void RetransmitOrFail();
    void ReplyTimerExpired();
    void PeerClosed();
    void AttachPort();
    void DetachPort();
    void Post(void (TTovraBaseCommunication::*signal)());
    // Emits at once, or once no question holds the job (JobHold.h).
    void Emit(void (TTovraBaseCommunication::*signal)());
    void HandToResponse();
    void StatusReplyReceived();
    void TerminateReplyReceived();
    void SessionReplyReceived();

    IByteLink *FPort;
    bool FAttached = false; // the port's events are heard by this link
    QMetaObject::Connection FPortBytes;
    QMetaObject::Connection FPortClosed;
    IClock &FClock;
    std::unique_ptr<ITimer> FReplyTimer;
    int FReplyTimeoutMs = DefaultReplyTimeoutMs;
    ITovraLinkPanel *FPanel = nullptr;
    TTovraComTrace *FTrace = nullptr;

    TFrameReceiver FReceiver;
    QByteArray FPacket;
    QByteArray FOutgoingFrame;
    QByteArray FIncomingFrame;
    QByteArray FReplyData;
    QByteArray FLastPacket;
    bool FReplyPending = false; // ReplyReady is posted and not yet handled
    quint8 FReplySequence = 0;  // sequence byte of the reply waiting for dispatch
    quint8 FSequence = 0;
    quint8 FCurrentCommand = 0;
    quint8 FPendingCommand = 0;
    int FTryCount = 1;
    bool FConnected = false;
    bool FConfigurationWrite = false;
    bool FSecondChance = false;

    TResponseEvent FOnResponse;
};

} // namespace qorv
