#pragma once
// TCommunication: the one conventional-panel communication object. It owns the link on the main
// port, the session and the write and read chains, and runs every conventional job on the panel set
// with SetPanel. The main window creates it after a successful logon and binds the callbacks; the
// communication log window passes the panel and the operation and starts the job with Connect.
//
// Direct cable (UseComport Yes in QORV.INI): the link is up after set-up, at 9600 baud on the device
// of the chosen COM port. Modem: 2400 baud, the link comes up when the modem's call is connected.
// Every job is refused, sending nothing, unless MayCommunicate says the logged-on user may
// communicate.
#include "comm/ByteLink.h"
#include "comm/Clock.h"
#include "comm/ConvDialerBlocks.h"
#include "comm/ConvJobPanel.h"
#include "comm/ConvLink.h"
#include "comm/ConvSession.h"
#include "comm/ConvTransfer.h"

#include <functional>
#include <memory>

namespace qorv {

class TPropComPort;
class TStatus;

// The modem under the link in modem mode: dialling and hanging up a call on the main port.
class IConvModem
{
public:
    virtual ~IConvModem() = default;
    virtual bool CallConnected() const = 0;
    // Dials the number on the port; ends with OnConnected or OnFailed.
    virtual void Dial(ISerialLine &port, const QString &number) = 0;
    // Cancels the call (and any further attempt).
    virtual void HangUp() = 0;

    std::function<void(int rate)> OnConnected;
    std::function<void(const QString &text)> OnFailed;
};

// Stand-in until modem dialling exists for the conventional link: every dial fails at once, so
// only the direct cable reaches a panel.
class TConvModemStandIn : public IConvModem
{
public:
    bool CallConnected() const override { return false; }
    void Dial(ISerialLine &, const QString &) override;
    void HangUp() override {}
};

class TCommunication
{
public:
    static constexpr int DirectBaudRate = 9600;
    static constexpr int ModemBaudRate = 2400;
    static constexpr int SetupPauseMs = 500;

    // The reply time-out comes from the setting "ConvReplyTimeoutMs" (default 90000). Without a
    // codec or a modem the stand-ins are used. Runs the set-up.
    TCommunication(ISerialLine &port, IClock &clock, TPropComPort &comPort, TStatus &status,
                   IConvDialerCodec *codec = nullptr, IConvModem *modem = nullptr);
    ~TCommunication();
    TCommunication(const TCommunication &) = delete;
    TCommunication &operator=(const TCommunication &) = delete;

    // Configures the main port for the stored choice; the link can be used after a pause of
    // SetupPauseMs (a Connect meanwhile waits for its end).
    void SetupPort();
    // Brings the link up and opens the session, which starts the job after the panel check.
    void Connect();
    void SetPanel(TConvFamilyPanel *panel) { FJobPanel.SetPanel(panel); }
    TConvFamilyPanel *Panel() const { return FJobPanel.Panel(); }
    void SetOperation(int code) { FSession.SetOperation(code); }
    int Operation() const { return FSession.Operation(); }
    // Sends Terminate Communication while the link is up.
    void TerminateSession() { FSession.TerminateSession(); }
    // Ends a modem call; in direct mode only shows "Hang Up".
    void HangUp();
    // Link down and the main port closed; without direct cable or network the call is cancelled too.
    void ClosePort();
    bool HasDialerPhoneNumber() const { return !FJobPanel.DialerPhoneNumber().isEmpty(); }
    void ReportError(int code, const QString &text, bool showAsMessage);
    bool IsLinkUp() const { return FLink.IsUp(); }

    // Whether the logged-on user may communicate; unset refuses every job.
    std::function<bool()> MayCommunicate;

    std::function<void(const QByteArray &frame, bool received)> OnPacket;
    std::function<void(const QString &text)> OnDisplay;
    std::function<void(int code, bool showAsMessage, const QString &text)> OnError;
    std::function<void()> OnReadComplete;
    std::function<void()> OnReportComplete;
    std::function<void()> OnWriteComplete;
    // The panel check decoded the panel's status into the status holder.
    std::function<void(TStatus &status)> OnStatus;
    // The panel will call back (the main window hangs up and waits for the call).
    std::function<void()> OnCallbackRequested;
    // Terminate was acknowledged (the main window hangs up).
    std::function<void()> OnTerminated;

private:
    bool Direct() const;
    bool Allowed() const { return MayCommunicate && MayCommunicate(); }
    void Dial();
    void Display(const QString &text);

    ISerialLine &FPort;
    TPropComPort &FComPort;
    TStatus &FStatus;
    TConvDialerCodecStandIn FCodecStandIn;
    TConvModemStandIn FModemStandIn;
    IConvModem &FModem;
    TConvLink FLink;
    TConvJobPanel FJobPanel;
    TConvSession FSession;
    TConvTransfer FTransfer;
    std::unique_ptr<ITimer> FSetupTimer;
    std::function<void()> FAfterSetup;
};

// The reply time-out of the setting "ConvReplyTimeoutMs"; the default for a missing or bad value.
int ConvReplyTimeoutMs();

} // namespace qorv
