// The rules of the window "Communication": the 5000-line log, frame dumps with their secrets
// masked, errors shown as messages, and Hang Up on a direct cable and on the modem.
#include "comm/CommunicationLog.h"
#include "comm/ConvProtocol.h"

#include "ConvCommunicationFixture.h"
#include "LinkFixture.h"

#include <gtest/gtest.h>

namespace qorv {
namespace {

using namespace test;

TEST(CommunicationLog, KeepsTheLast5000Lines)
{
    TFakeClock clock;
    TCollectingPrompter prompter;
    TCommunicationLog log(clock, prompter);
    QStringList shown;
    QObject::connect(&log, &TCommunicationLog::LineAdded, [&](const QString &line) { shown.append(line); });
    for (int i = 1; i <= 5001; ++i)
        log.AddLine(QString::number(i));
    ASSERT_EQ(log.Lines().size(), 5000);
    EXPECT_EQ(log.Lines().first(), "2");
    EXPECT_EQ(log.Lines().last(), "5001");
    EXPECT_EQ(shown.size(), 5001);
}

TEST(CommunicationLog, FrameDumps)
{
    struct
    {
        QByteArray Frame;
        bool Received;
        const char *Dump;
    } cases[] = {
        {ConvFrame(convrequest::Status()), false, "[7E][04][81][4D][6D][7E]"},
        // An escaped byte dumps as the pair that travelled.
        {Hex("7E 05 83 7D 5E 11 22 7E"), false, "[7E][05][83][7D][5E][11][22][7E]"},
        // Initiate Session: passcode and CRC masked, one mark a byte on the wire.
        {Hex("7E 08 86 21 43 65 07 AA BB 7E"), false, "[7E][08][86][**][**][**][**][**][**][7E]"},
        {Hex("7E 08 86 7D 5E 43 65 07 AA 7D 5D 7E"), false, "[7E][08][86][**][**][**][**][**][**][**][**][7E]"},
        // The access-code write of either dialer: passcode and CRC masked; other writes are not.
        {Hex("7E 0B 83 01 70 00 21 43 65 07 AA BB 7E"), false, "[7E][0B][83][01][70][00][**][**][**][**][**][**][7E]"},
        {Hex("7E 0B 83 01 95 00 21 43 65 07 AA BB 7E"), false, "[7E][0B][83][01][95][00][**][**][**][**][**][**][7E]"},
        {Hex("7E 0B 83 01 74 00 21 43 65 07 AA BB 7E"), false, "[7E][0B][83][01][74][00][21][43][65][07][AA][BB][7E]"},
        // The panel's answers carry no passcode: every byte shows, whatever the first data byte.
        {Hex("7E 05 86 01 AA BB 7E"), true, "[7E][05][86][01][AA][BB][7E]"},
        {Hex("7E 0B 83 01 70 00 21 43 65 07 AA BB 7E"), true, "[7E][0B][83][01][70][00][21][43][65][07][AA][BB][7E]"},
        // Hostile input dumps as it is.
        {Hex(""), false, ""},
        {Hex("7E"), false, "[7E]"},
        {Hex("7E 7D"), false, "[7E][7D]"},
        {Hex("7E 02 86 7D"), false, "[7E][02][86][**]"},
        {Hex("7E 02 86 7D"), true, "[7E][02][86][7D]"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ConvFrameDump(c.Frame, c.Received), c.Dump) << c.Frame.toHex(' ').toStdString();

    TFakeClock clock;
    TCollectingPrompter prompter;
    TCommunicationLog log(clock, prompter);
    log.Packet(ConvFrame(convrequest::Status()), false);
    log.Packet(ConvFrame(convrequest::InitiateSession("1234567")), false);
    log.Packet(Hex("7E 04 00 AA BB 7E"), true);
    log.Packet(Hex("7E 05 86 01 AA BB 7E"), true);
    EXPECT_EQ(log.Lines(), (QStringList{"Command:", "[7E][04][81][4D][6D][7E]", "Command:",
                                        "[7E][08][86][**][**][**][**][**][**][7E]", "Received:",
                                        "[7E][04][00][AA][BB][7E]", "Received:", "[7E][05][86][01][AA][BB][7E]"}));
}

TEST(CommunicationLog, ErrorsShownAsMessagesAreNotLogged)
{
    TFakeClock clock;
    TCollectingPrompter prompter;
    TCommunicationLog log(clock, prompter);
    log.Error(6, true, "Passcode Incorrect");
    log.Error(3, false, "Packet CRC Error");
    log.Display("Check Panel Type");
    EXPECT_EQ(prompter.Told, QStringList{"Passcode Incorrect"});
    EXPECT_EQ(log.Lines(), (QStringList{"Packet CRC Error", "Check Panel Type"}));
}

class CommunicationLogHangUp : public ConvCommunicationFixture
{
protected:
    TCollectingPrompter Prompter;
    TCommunicationLog Log{Clock, Prompter};
};

TEST_F(CommunicationLogHangUp, DirectCableSendsOnlyTerminateAndStaysUp)
{
    Start(true);
    Log.SetCommunication(Comm.get());
    Log.Shown();
    Log.HangUpClick();
    EXPECT_EQ(Line.Written, QList<QByteArray>{ConvFrame(convrequest::Terminate())});
    Line.Deliver(ConvFrame(Hex("04 00")));
    Clock.Advance(5000);
    EXPECT_EQ(Line.Written.size(), 1);
    EXPECT_TRUE(Comm->IsLinkUp());
    EXPECT_TRUE(Log.Lines().contains("Hang Up"));
}

TEST_F(CommunicationLogHangUp, AJobWhosePanelNeverAnswersEndsWithTheHangUp)
{
    test::TScopedSettings timeout({"ConvReplyTimeoutMs=10000"});
    Start(true);
    Log.SetCommunication(Comm.get());
    Log.Shown();
    Comm->SetOperation(129);
    Connect();
    ASSERT_TRUE(Comm->IsWaiting());
    Log.HangUpClick();
    Clock.Advance(TCommunicationLog::HangUpWaitMs);
    EXPECT_TRUE(Log.Lines().contains("Hang Up"));
    EXPECT_FALSE(Comm->IsWaiting());
    EXPECT_FALSE(Line.IsOpen());
    // Nothing of the job comes back later.
    Clock.Advance(20000);
    EXPECT_FALSE(Log.Lines().contains("Transmission Failed")) << Log.Lines().join('|').toStdString();
}

// A job started before the hang-up of the one before has come is not ended by it.
TEST_F(CommunicationLogHangUp, AJobStartedRightAfterAHangUpRunsOn)
{
    test::TScopedSettings timeout({"ConvReplyTimeoutMs=10000"});
    Start(true);
    Log.SetCommunication(Comm.get());
    Log.SetPanel(Panel.get());
    Log.Shown();
    Log.HangUpClick();
    Comm->SetOperation(129);
    Log.ClearLogAndConnect();
    ASSERT_TRUE(Comm->IsWaiting());
    Clock.Advance(TCommunicationLog::HangUpWaitMs);
    EXPECT_TRUE(Comm->IsWaiting());
    EXPECT_TRUE(Line.IsOpen());
    EXPECT_FALSE(Log.Lines().contains("Hang Up"));
}

TEST_F(CommunicationLogHangUp, ModemHangsUpTwoSecondsAfterTerminate)
{
    Start(false);
    Log.SetCommunication(Comm.get());
    bool lightOff = false;
    QObject listening;
    QObject::connect(&Log, &TCommunicationLog::ModemLightOff, &listening, [&] { lightOff = true; });
    Log.Shown();
    Connect();
    Line.Deliver("\r\nCONNECT 2400\r\n");
    ASSERT_TRUE(Comm->IsLinkUp());
    Line.Written.clear();
    Log.HangUpClick();
    EXPECT_EQ(Line.Written, QList<QByteArray>{ConvFrame(convrequest::Terminate())});
    Clock.Advance(1999);
    EXPECT_FALSE(Log.Lines().contains("Hang Up"));
    Clock.Advance(1);
    EXPECT_TRUE(Log.Lines().contains("Hang Up"));
    EXPECT_TRUE(lightOff);
    Clock.Advance(2000); // the guard times around "+++"
    EXPECT_EQ(Line.Written.mid(1), (QList<QByteArray>{"+++", "ATH0\r"}));
    EXPECT_FALSE(Line.IsOpen());
    EXPECT_FALSE(Comm->IsLinkUp());
}

} // namespace
} // namespace qorv
