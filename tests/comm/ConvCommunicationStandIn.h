/*
 * Joins a byte link, a session and, without the direct cable, a modem, so that a test can drive a
 * connection through IConvCommunication. The link's up state steers the work: the modem's
 * callbacks raise it before the session starts, and a call-back, a hang-up or a failed dial lowers
 * it. On the cable it is up from construction on. The panel class gives the session fixed answers
 * and counts the status replies it is handed.
 */
#pragma once
// Stand-in for TCommunication, the conventional communication object the main window owns, until
// it exists: the link on a direct cable or on the modem, the session, and the glue between them
// (dial, connect, call back, hang-up), as far as the log window and the modem tests need it.
#include "comm/CommunicationLog.h"
#include "comm/ConvModem.h"
#include "comm/ConvSession.h"

#include <memory>

namespace qorv::test {

class TConvSessionPanelStandIn : public IConvSessionPanel
{
public:
    QString ModelName() const override { return QStringLiteral("KelmB"); }
    bool SecondFamily() const override { return false; }
    QString FamilyName() const override { return {}; }
    bool SecondFamilyDialer() const override { return false; }
    QString Passcode() const override { return QStringLiteral("1234567"); }
    QString OldPasscode() const override { return Old; }
    void SetOldPasscode(const QString &passcode) override { Old = passcode; }
    void StoreStatus(const TConvStatusReply &) override { ++Statuses; }
    void StoreHistory(const QList<TConvHistoryRecord> &, int) override {}
    void Save() override {}

    QString Old = QStringLiteral("1234567");
    int Statuses = 0;
};

class TConvCommunicationStandIn : public IConvCommunication
{
public:
    // Modem stays null on the direct cable, and the later code tests for that. The cast gives both
    // branches of the conditional the common type IByteLink.
    TConvCommunicationStandIn(ISerialLine &line, IClock &clock, IConvSessionPanel &panel, bool useComport)
        : FUseComport(useComport),
          Modem(useComport ? nullptr : std::make_unique<TConvModem>(line, clock)),
          Link(useComport ? static_cast<IByteLink &>(line) : *Modem, clock, 60000),
          Session(Link, panel)
    {
        Link.SetUp(useComport);
        Session.OnCallbackRequested = [this] {
            Link.SetUp(false);
            Modem->HangUpForCallback();
        };
        // On the cable FUseComport is true, so the link stays up for the next job; on the modem it
        // goes down before the hang-up.
        Session.OnTerminated = [this] {
            Link.SetUp(FUseComport);
            HangUp();
        };
        if (!Modem)
            return;
        Modem->OnConnected = [this](int) {
            Link.SetUp(true);
            Session.Connect();
        };
        Modem->OnFailed = [this] { Link.SetUp(false); };
        Modem->OnAnswered = [this] {
            Link.SetUp(true);
            Session.CheckPanelType();
        };
    }

    void SetPanel(TPanelBase *) override {}
    void SetOperation(int code) override { Session.SetOperation(code); }
    void Connect() override
    {
        // A link that is already up, as after an answered call-back, needs no dialing. Otherwise
        // the session starts only when the modem reports OnConnected.
        if (FUseComport || Link.IsUp())
            Session.Connect();
        else
            Modem->Dial(PhoneNumber);
    }
    void TerminateSession() override { Session.TerminateSession(); }
    void HangUp() override
    {
        if (!Modem) {
            Display(QString());
            Display(QStringLiteral("Hang Up"));
            return;
        }
        Modem->HangUp();
        Link.SetUp(false);
    }
    bool UseComport() const override { return FUseComport; }
    void BindLog(std::function<void(const QString &)> onDisplay, std::function<void(int, bool, const QString &)> onError,
                 std::function<void(const QByteArray &, bool)> onPacket) override
    {
        FDisplay = onDisplay;
        Session.OnDisplay = onDisplay;
        Session.OnError = onError;
        Link.OnPacket = onPacket;
        if (Modem)
            Modem->OnDisplay = onDisplay;
    }

    QString PhoneNumber = QStringLiteral("5551234");

private:
    void Display(const QString &text)
    {
        if (FDisplay)
            FDisplay(text);
    }

    bool FUseComport;
    std::function<void(const QString &)> FDisplay;

public:
    // Members are initialized in the order of declaration: Link takes *Modem and Session takes
    // Link, so these three must keep this order.
    std::unique_ptr<TConvModem> Modem;
    TConvLink Link;
    TConvSession Session;
};

} // namespace qorv::test
