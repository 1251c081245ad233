#include "Communication.h"

#include "comm/TovraDirectLinks.h"
#include "foundation/RegIniObj.h"
#include "properties/PropComPort.h"
#include "properties/PropStatus.h"

namespace qorv {

void TConvModemStandIn::Dial(ISerialLine &, const QString &)
{
    if (const auto failed = OnFailed)
        failed(QStringLiteral("Modem dialling is not available"));
}

int ConvReplyTimeoutMs()
{
    bool ok = false;
    const int ms = ReadSettingText(QStringLiteral("ConvReplyTimeoutMs"), QString()).toInt(&ok);
    return ok && ms > 0 ? ms : TConvLink::DefaultReplyTimeoutMs;
}

TCommunication::TCommunication(ISerialLine &port, IClock &clock, TPropComPort &comPort, TStatus &status,
                               IConvDialerCodec *codec, IConvModem *modem)
    : FPort(port),
      FComPort(comPort),
      FStatus(status),
      FModem(modem ? *modem : FModemStandIn),
      FLink(port, clock, ConvReplyTimeoutMs()),
      FJobPanel(status),
      FSession(FLink, FJobPanel),
      FTransfer(FLink, FJobPanel, codec ? *codec : FCodecStandIn),
      FSetupTimer(clock.CreateTimer())
{
    FSession.SetTransfer(&FTransfer);
    FSession.MayCommunicate = [this] { return Allowed(); };
    FLink.OnPacket = [this](const QByteArray &frame, bool received) {
        if (OnPacket)
            OnPacket(frame, received);
    };
    // A request that failed for good: the panel's checks go back on.
    FLink.OnFailed = [this] { FJobPanel.SetValidateOnChange(true); };
    FSession.OnError = [this](int code, bool asMessage, const QString &text) { ReportError(code, text, asMessage); };
    FSession.OnDisplay = [this](const QString &text) { Display(text); };
    FSession.OnStatus = [this](const TConvStatusReply &) {
        if (OnStatus)
            OnStatus(FStatus);
    };
    const auto forward = [](const std::function<void()> &callback) {
        return [&callback] {
            if (callback)
                callback();
        };
    };
    FSession.OnReportComplete = forward(OnReportComplete);
    FSession.OnReadComplete = forward(OnReadComplete);
    FSession.OnWriteComplete = forward(OnWriteComplete);
    FSession.OnCallbackRequested = forward(OnCallbackRequested);
    FSession.OnTerminated = [this] {
        FLink.SetUp(Direct());
        if (OnTerminated)
            OnTerminated();
    };
    FModem.OnConnected = [this](int rate) {
        Display(QStringLiteral("Connected at %1").arg(rate));
        FLink.SetUp(true);
        FSession.Connect();
    };
    FModem.OnFailed = [this](const QString &text) {
        FLink.SetUp(false);
        Display(text);
    };
    FSetupTimer->OnExpired = [this] {
        if (const auto next = std::exchange(FAfterSetup, nullptr))
            next();
    };
    SetupPort();
}

TCommunication::~TCommunication()
{
    FModem.OnConnected = nullptr;
    FModem.OnFailed = nullptr;
}

bool TCommunication::Direct() const { return FComPort.UseComPort() == TNoYes::Yes; }

void TCommunication::SetupPort()
{
    const bool direct = Direct();
    FPort.Close();
    FPort.SetDevice(ComPortDevice(int(FComPort.ComPort())));
    FPort.SetBaudRate(direct ? DirectBaudRate : ModemBaudRate);
    FLink.SetUp(direct);
    FSetupTimer->Start(SetupPauseMs);
}

void TCommunication::Connect()
{
    if (!Panel() || !Allowed())
        return;
    if (FSetupTimer->IsActive()) {
        FAfterSetup = [this] { Connect(); };
        return;
    }
    if (FLink.IsUp() || Direct()) {
        FSession.Connect();
    } else if (FModem.CallConnected()) {
        FLink.SetUp(true);
        FSession.StartJob();
    } else {
        SetupPort();
        FAfterSetup = [this] { Dial(); };
    }
}

void TCommunication::Dial()
{
    const QString number = FJobPanel.DialerPhoneNumber();
    Display(QStringLiteral("Dialing %1 . . .").arg(number));
    FModem.Dial(FPort, number);
}

void TCommunication::HangUp()
{
    Display(QString());
    Display(QStringLiteral("Hang Up"));
    const bool direct = Direct();
    if (!direct)
        FModem.HangUp();
    FLink.SetUp(direct);
}

void TCommunication::ClosePort()
{
    try {
        FLink.Close();
        if (!Direct() && FComPort.UseNetwork() != TNoYes::Yes)
            FModem.HangUp();
    } catch (...) {
        // Closing is best effort: the addressable link takes the port next.
    }
}

void TCommunication::ReportError(int code, const QString &text, bool showAsMessage)
{
    if (OnError)
        OnError(code, showAsMessage, text);
}

void TCommunication::Display(const QString &text)
{
    if (OnDisplay)
        OnDisplay(text);
}

} // namespace qorv
