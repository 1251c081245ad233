#include "comm/TovraBaseCommunication.h"

#include "comm/JobHold.h"
#include "comm/ListenerFaults.h"
#include "comm/TovraComTrace.h"
#include "foundation/Common.h"

#include <QMetaMethod>
#include <QMetaObject>
#include <QtDebug>

#include <exception>

namespace qorv {

namespace {

// Calls a copy of the callback: a continuation may replace itself (SetOnResponse) while it runs.
template <class F, class... Args>
void Raise(const F &callback, Args &&...args)
{
    if (const F copy = callback)
        copy(std::forward<Args>(args)...);
}

// Texts of several lines are translated line by line.
QString TwoLines(const char *first, const char *second, const char *separator)
{
    return TranslateText(QString::fromLatin1(first)) + QLatin1String(separator)
           + TranslateText(QString::fromLatin1(second));
}

quint8 ByteOr(const QByteArray &bytes, qsizetype i, quint8 missing)
{
    return i < bytes.size() ? quint8(bytes[i]) : missing;
}

} // namespace

TTovraBaseCommunication::TTovraBaseCommunication(IByteLink *port, IClock &clock, QObject *parent)
    : QObject(parent), FPort(port), FClock(clock), FReplyTimer(clock.CreateTimer())
{
    FReplyTimer->OnExpired = [this] {
        try {
            ReplyTimerExpired();
        } catch (const std::exception &e) {
            // The timer's event is the edge of the event loop: nothing may cross it.
            qWarning("Reply time-out: %s", e.what());
        }
    };
}

TTovraBaseCommunication::~TTovraBaseCommunication()
{
    JobHold().Forget(this);
    FReplyTimer->OnExpired = nullptr;
    if (FAttached)
        DetachPort();
}

bool TTovraBaseCommunication::ReplyTimerActive() const { return FReplyTimer->IsActive(); }

// ---- Reporting ----

void TTovraBaseCommunication::DisplayInfo(const QString &text, bool alert)
{
    TellListeners(this, &TTovraBaseCommunication::PacketDisplayed, text, alert);
}

void TTovraBaseCommunication::ShowStatusText(const QString &text)
{
    TellListeners(this, &TTovraBaseCommunication::StatusTextShown, text);
}

void TTovraBaseCommunication::ReportLinkError(int code, const QString &text)
{
    TellListeners(this, &TTovraBaseCommunication::LinkErrorReported, code, text);
}

void TTovraBaseCommunication::RaiseResult(quint8 code)
{
    if (code == 0) {
        ShowStatusText(TwoLines("Communication Time Out", "Check your connection.", "\r"));
        // Terminate Communications is not repeated: the session is ending anyway.
        if (FCurrentCommand != cmdTerminateCommunications)
            RetransmitOrFail();
    }
    TellListeners(this, &TTovraBaseCommunication::ResultRaised, code);
}

void TTovraBaseCommunication::RaiseConnected() { TellListeners(this, &TTovraBaseCommunication::LinkConnected); }

void TTovraBaseCommunication::RaiseSessionInitiated() { TellListeners(this, &TTovraBaseCommunication::SessionInitiated); }

void TTovraBaseCommunication::DumpPacket(const QByteArray &wire, bool received, bool framed)
{
    if (!FTrace)
        return;
    try {
        const bool display = FTrace->DisplayPacketOn();
        const bool debug = FTrace->DebugOn();
        if (!display && !debug)
            return;
        const auto output = [&](const QString &text) {
            if (display)
                TellListeners(this, &TTovraBaseCommunication::PacketDisplayed, text, false);
            if (debug)
                FTrace->WriteTraceLine(text, 0);
        };
        output(received ? QStringLiteral("Received:") : CommandName(FCurrentCommand));
        for (const QString &line : PacketDumpLines(wire, framed, received, FLastPacket))
            output(line);
        if (received)
            output(QString());
    } catch (...) {
        // A dump that cannot be written must not stop the communication.
    }
}

// ---- Sending ----

quint8 TTovraBaseCommunication::AdvanceSequence()
{
    FSequence = NextSequence(FSequence);
    return FSequence;
}

void TTovraBaseCommunication::SendRequest(const QByteArray &body)
{
    FPacket = MakePacket(AdvanceSequence(), body);
    FCurrentCommand = quint8(body[0]);
    BuildFrame();
    SendFrame();
}

void TTovraBaseCommunication::BuildFrame()
{
    FLastPacket = FPacket;
    FOutgoingFrame = FramePacket(FPacket);
}

void TTovraBaseCommunication::SendFrame()
{
    const QByteArray frame = FOutgoingFrame;
    FReplyTimer->Start(FReplyTimeoutMs);
    // A write that fails shows as a reply time-out.
    if (FPort)
        FPort->Write(frame);
    DumpPacket(frame, false, FramedWire());
}

void TTovraBaseCommunication::Retransmit()
{
    FPacket = FLastPacket;
    if (FPacket.size() > 2)
        FPacket[2] = char(AdvanceSequence());
    BuildFrame();
}

void TTovraBaseCommunication::RetransmitOrFail()
{
    if (FTryCount <= 2 && FConnected) {
        ShowStatusText(Tx("Retransmitting . . ."));
        ++FTryCount;
        Retransmit();
        SendFrame();
        return;
    }
    if (FConfigurationWrite) {
        ReportLinkError(999, Tx("Write to panel failed!"));
        FConfigurationWrite = false;
    }
    TellListeners(this, &TTovraBaseCommunication::ResultRaised, quint8(7));
    FTryCount = 1;
}

void TTovraBaseCommunication::ReplyTimerExpired()
{
    FReplyTimer->Stop();
    RaiseResult(0);
}

// ---- Requests ----

void TTovraBaseCommunication::RequestStatus()
{
    ShowStatusText(QStringLiteral(" "));
    ShowStatusText(Tx("Status Request"));
    SendRequest(request::StatusRequest());
}

void TTovraBaseCommunication::RequestEventHistory(quint16 start)
{
    ShowStatusText(QStringLiteral(" "));
    ShowStatusText(Tx("Event History"));
    SendRequest(request::EventHistory(start));
}

void TTovraBaseCommunication::SendConfiguration(quint8 type, const QByteArray &image, quint8 number, quint16 index)
{
    FConfigurationWrite = true;
    SendRequest(request::SendConfiguration(type, image, number, index));
}

void TTovraBaseCommunication::RequestConfiguration(quint8 type, quint8 number, quint16 index)
{
    SendRequest(request::RequestConfiguration(type, number, index));
}

void TTovraBaseCommunication::EndSession()
{
    FPendingCommand = cmdTerminateCommunications;
    FTryCount = 1;
    // A write ended by the end of its session (the user's Cancel) has said how it ended: a
    // Terminate that gets no answer is no failed write.
    FConfigurationWrite = false;
    if (FConnected)
        SendRequest(request::EndSession());
}

void TTovraBaseCommunication::ReissuePendingCommand()
{
    if (FPendingCommand == cmdTerminateCommunications)
        SendRequest(request::EndSession());
}

void TTovraBaseCommunication::InitiateSession()
{
    SendRequest(request::InitiateSession(FPanel ? FPanel->Password() : QString()));
}

void TTovraBaseCommunication::RequestWalkTest(quint16 start) { SendRequest(request::WalkTest(start)); }

void TTovraBaseCommunication::RequestDeviceStatus(quint8 selector, quint8 loop, quint16 index)
{
    SendRequest(request::DeviceStatus(selector, loop, index));
}

void TTovraBaseCommunication::RequestDeviceSensitivity(quint8 selector, quint8 loop, quint16 index)
{
    SendRequest(request::DeviceSensitivity(selector, loop, index));
}

void TTovraBaseCommunication::RequestAnalogStatus() { SendRequest(request::AnalogStatus()); }

void TTovraBaseCommunication::RequestActualDevice(quint8 loop, quint16 index)
{
    SendRequest(request::ActualDevice(loop, index));
}

void TTovraBaseCommunication::RequestLoopProgress(quint8 loop) { SendRequest(request::LoopProgress(loop)); }
void TTovraBaseCommunication::RequestMappingErrors(quint8 loop) { SendRequest(request::MappingErrors(loop)); }

void TTovraBaseCommunication::RequestMessageCounters(quint8 loop, quint8 firstDevice)
{
    SendRequest(request::MessageCounters(loop, firstDevice));
}

void TTovraBaseCommunication::RequestValidDeviceList(quint8 loop) { SendRequest(request::ValidDeviceList(loop)); }

void TTovraBaseCommunication::RequestInternalPointRange(quint8 category)
{
    SendRequest(request::InternalPointRange(category));
}

// ---- Receiving ----

void TTovraBaseCommunication::DataAvailable(const QByteArray &bytes)
{
    FReceiver.Deliver(
        bytes, [this](const QByteArray &frame) { HandleFrame(frame); },
        [this] {
            if (FConnected)
                ReportLinkError(4, Tx("Packet Size Error"));
        });
}

void TTovraBaseCommunication::HandleFrame(const QByteArray &frame)
{
    if (!FConnected)
        return;
    try {
        DumpPacket(frame, true, FramedWire());
        FIncomingFrame = frame;
        if (!ValidateFrame())
            return;
        FTryCount = 1;
        AcceptPacket();
    } catch (...) {
        // A reply that cannot be handled is dropped; the reply timer decides what follows.
    }
}

bool TTovraBaseCommunication::ValidateFrame()
{
    const TUnframedPacket unframed = UnframePacket(FIncomingFrame);
    FPacket = unframed.Packet;
    if (!unframed.CrcMatches()) {
        ReportLinkError(3, Tx("Packet CRC Error"));
        return false;
    }
    if (!PacketSizeMatches(FPacket)) {
        ReportLinkError(4, Tx("Packet Size Error"));
        return false;
    }
    return CheckRefusal();
}

bool TTovraBaseCommunication::CheckRefusal()
{
    if (!IsRefusal(FPacket))
        return true;
    const quint8 code = quint8(FPacket[4]);
    if (code == tovra::RefusalPasswordLevel)
        ReportLinkError(5004, TwoLines("The write operation requires a",
                                       "user to log on with a level 2 password at the panel", "\r\n"));
    else
        ReportLinkError(5000 + code, Tx("NACK A"));
    // A wrong password is for the session reply handler to answer.
    return FCurrentCommand == cmdInitiateSession && code == tovra::RefusalWrongPassword;
}

void TTovraBaseCommunication::AcceptPacket()
{
    if (FPacket.size() < tovra::HeaderSize || quint8(FPacket[2]) != FSequence)
        return; // a late reply to an earlier request
    FReplyData = FPacket.mid(tovra::HeaderSize);
    FReplySequence = FSequence;
    // One message per reply: a copy of the reply arriving before the message is handled must not
    // reach the continuation of the next request.
    if (!FReplyPending) {
        FReplyPending = true;
        Post(&TTovraBaseCommunication::ReplyReady);
    }
}

void TTovraBaseCommunication::Post(void (TTovraBaseCommunication::*signal)())
{
    QMetaObject::invokeMethod(this, [this, signal] { Emit(signal); }, Qt::QueuedConnection);
}

void TTovraBaseCommunication::Emit(void (TTovraBaseCommunication::*signal)())
{
    // A reply taken in before a question about the job was asked is no different from the bytes
    // that come after it: it waits for the answer, in the order it came.
    JobHold().RunOrDefer(this, [this, signal] { emit(this->*signal)(); });
}

void TTovraBaseCommunication::DispatchPanelReply()
{
    if (!FReplyPending)
        return;
    FReplyPending = false;
    // A request sent since the reply arrived waits for its own reply.
    if (FReplySequence != FSequence)
        return;
    FReplyTimer->Stop();
    switch (FCurrentCommand) {
    case cmdStatusRequest:
        StatusReplyReceived();
        break;
    case cmdTerminateCommunications:
        TerminateReplyReceived();
        break;
    case cmdInitiateSession:
        SessionReplyReceived();
        break;
    case cmdEventHistoryReport:
    case cmdConfigurationDownload:
    case cmdConfigurationUpload:
        HandToResponse();
        break;
    default:
        if ((FCurrentCommand >= cmdWalkTestReport && FCurrentCommand <= cmdLoopProgressReport)
            || (FCurrentCommand >= cmdMappingErrorsReport && FCurrentCommand <= cmdGetPanelDbVersion))
            HandToResponse();
        break; // no handler: the reply is dropped
    }
}

void TTovraBaseCommunication::HandToResponse()
{
    const QByteArray data = FReplyData;
    Raise(FOnResponse, data);
}

void TTovraBaseCommunication::StatusReplyReceived()
{
    ShowStatusText(Tx("Status Requested"));
    HandToResponse();
}

void TTovraBaseCommunication::TerminateReplyReceived()
{
    if (FReplyData.isEmpty())
        return;
    const quint8 answer = quint8(FReplyData[0]);
    if (answer == 0) {
        FConnected = false;
        Post(&TTovraBaseCommunication::HangUpRequested);
        HandToResponse();
    } else if (answer == tovra::RefusalByte) {
        ReportLinkError(5000 + ByteOr(FReplyData, 1, 0), Tx("NACK B"));
    }
}

void TTovraBaseCommunication::SessionReplyReceived()
{
    if (FReplyData.isEmpty())
        return;
    const quint8 answer = quint8(FReplyData[0]);
    const quint8 detail = ByteOr(FReplyData, 1, 0);
    if (answer == 0) {
        if (!FSecondChance && FPanel)
            FPanel->SetOld_Password(FPanel->Password());
        if (detail == 1) {
            ShowStatusText(Tx("Session initiated"));
            TellListeners(this, &TTovraBaseCommunication::SessionInitiated);
        } else if (detail == 2) {
            ShowStatusText(Tx("Waiting for callback"));
            FTryCount = 1;
            Post(&TTovraBaseCommunication::CallbackWaitRequested);
        }
    } else if (answer == tovra::RefusalByte) {
        if (detail == tovra::RefusalWrongPassword && FSecondChance) {
            FSecondChance = false;
            InitiateSession();
        } else if (detail == tovra::RefusalWrongPassword) {
            RaiseResult(6);
        } else {
            ReportLinkError(5000 + detail, Tx("NACK B"));
        }
    }
}

// ---- Port ----

void TTovraBaseCommunication::AttachPort()
{
    if (!FPort)
        return;
    if (std::exchange(FAttached, true))
        return;
    FPortBytes = ListenTo(FPort, &IByteLink::BytesArrived, this, [this](const QByteArray &bytes) {
        try {
            DataAvailable(bytes);
        } catch (const std::exception &e) {
            // The port's event is the edge of the event loop: nothing may cross it.
            qWarning("Received bytes: %s", e.what());
        }
    });
    FPortClosed = ListenTo(FPort, &IByteLink::Closed, this, [this] { PeerClosed(); });
}

void TTovraBaseCommunication::DetachPort()
{
    if (!FPort)
        return;
    FAttached = false;
    disconnect(FPortBytes);
    disconnect(FPortClosed);
}

bool TTovraBaseCommunication::OpenPort(QString &errorText)
{
    if (!FPort) {
        errorText = QStringLiteral("No port");
        return false;
    }
    AttachPort();
    return FPort->IsOpen() || FPort->Open(errorText);
}

void TTovraBaseCommunication::PeerClosed()
{
    // The panel is gone: no reply can come, so the next expiry ends the request without retries.
    FConnected = false;
    FReceiver.Clear();
}

void TTovraBaseCommunication::Connect() { FReceiver.Clear(); }

void TTovraBaseCommunication::Disconnect()
{
    try {
        ClosePort();
    } catch (...) {
    }
    TellListeners(this, &TTovraBaseCommunication::LinkDisconnected);
    FConfigurationWrite = false;
}

void TTovraBaseCommunication::ClosePort()
{
    FConnected = false;
    FOnResponse = nullptr;
    // A closed link waits for no reply: no late expiry reports the link as failed.
    FReplyTimer->Stop();
    // The link's own kind decides: the panel may be gone by the time the line is closed.
    const bool modem = ConnectionType() == TConnectionType::ctModem;
    // The modem link waits for the line to drop itself; the main window hangs up.
    if (modem)
        Post(&TTovraBaseCommunication::HangUpRequested);
    DetachPort();
    if (FPort && !modem)
        FPort->Close();
}

bool TTovraBaseCommunication::RequestsReachHost() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&TTovraBaseCommunication::HangUpRequested))
           && isSignalConnected(QMetaMethod::fromSignal(&TTovraBaseCommunication::CallbackWaitRequested));
}

} // namespace qorv

#include "moc_TovraBaseCommunication.cpp"
