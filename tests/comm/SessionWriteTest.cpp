// The configuration write: the order of the images, the internal points table, the firmware checks
// by database version, and the faults that end a write.
#include "SessionFixture.h"

#include "foundation/Common.h"

#include <QFile>
#include <QTemporaryDir>

namespace qorv {
namespace {

using namespace test;

// The fixture sets up a configuration and a panel that differ. The configuration has the addresses
// 1 and 2 on loop 1, the indices 0 and 1, while the panel also lists index 9 as valid, which has
// to be written as a blank record. The reply for category 3 gives the points 1 to 4, hence four
// point records.
class SessionWrite : public TSessionFixture
{
protected:
    SessionWrite()
    {
        EditionCode = 3;
        Manager.SetInternalPointsPath(Dir.filePath("InternatlPoints.XML"));
        Current.Addresses[1] = {1, 2};
        DeviceList[1] = DeviceListReply({0, 1, 9}, {});
        Ranges[3] = Hex("00 00 01 00 04");
    }
    ~SessionWrite() override { EditionCode = 0; }

    // Writes from idle; true when the write-done step ran.
    bool WriteFromIdle()
    {
        int done = 0;
        Manager.WriteConfigurationToPanel([&] { ++done; });
        Settle();
        // Comparing with 1 also catches a done step that runs twice.
        return done == 1;
    }

    QTemporaryDir Dir;
};

TEST_F(SessionWrite, FullWriteFromIdle)
{
    ASSERT_TRUE(WriteFromIdle());
    // The ranges must be known before the point records, and the valid list of a loop before its
    // device records, because each list decides what is written after it.
    QStringList expected = {"134", "129", "131/0/0/0"};
    for (int c = 0; c < 11; ++c)
        expected << QStringLiteral("159/%1").arg(c);
    expected << "131/2/0/1" << "131/2/0/2" << "131/2/0/3" << "131/2/0/4" << "156/1" << "131/2/1/0" << "131/2/1/1"
             << "131/2/1/9" << "131/3/0/0";
    for (int a = 1; a <= 8; ++a)
        expected << QStringLiteral("131/4/%1/0").arg(a);
    expected << "131/1/0/0" << "131/5/0/0" << "131/5/0/0" << "133";
    EXPECT_EQ(Line.Log, expected);
    EXPECT_FALSE(Manager.ErrorSeen());
    // A write started from idle opens the connection itself and has to close it again.
    EXPECT_EQ(Manager.State(), TTovraSessionManager::ssIdle);

    QFile points(Dir.filePath("InternatlPoints.XML"));
    ASSERT_TRUE(points.open(QIODevice::ReadOnly));
    const QString xml = QString::fromLatin1(points.readAll());
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
    EXPECT_EQ(xml.count("<InternalPoint>"), 4);
    for (int n = 1; n <= 4; ++n)
        EXPECT_TRUE(xml.contains(QStringLiteral("<QORV_ID>%1</QORV_ID>\r\n    <PANEL_ID>%2</PANEL_ID>")
                                     .arg(4000 + n)
                                     .arg(n + 1)));
    // The blank record of index 9 is built for address 10.
    const int blank = int(Line.Log.indexOf("131/2/1/9"));
    // The position in Log is used as the position in Written, which holds as long as the line adds
    // one entry to both for each packet.
    EXPECT_TRUE(Line.Written.at(blank).contains("blank 1 10"));
}

TEST_F(SessionWrite, BothUserKeysGoWithNumberAndIndexZero)
{
    ASSERT_TRUE(WriteFromIdle());
    // A packet starts with two length bytes and the sequence byte, then 83, which is command 131,
    // and the type. The sequence byte differs from packet to packet and is left out. The length 0D
    // is 13: eight bytes of head with the sequence, one key byte and four bytes of text.
    QList<QByteArray> keys; // each packet without its sequence byte
    for (const QByteArray &packet : Line.Written)
        if (packet.mid(3, 2) == Hex("83 05"))
            keys << packet.left(2) + packet.mid(3);
    const QByteArray head = Hex("00 0D 83 05 00 00 00");
    EXPECT_EQ(keys, (QList<QByteArray>{head + Hex("01") + "key0", head + Hex("02") + "key1"}));
}

TEST_F(SessionWrite, NoCategoryInUseEmptiesTheTableAndGoesToLoop1)
{
    // With no category in use, 156/1 must follow directly on the last range request 159/10, with
    // no point record in between. The file is still written, so that no points of an earlier write
    // stay in it.
    Ranges.clear();
    ASSERT_TRUE(WriteFromIdle());
    const int valid = int(Line.Log.indexOf("156/1"));
    EXPECT_EQ(Line.Log.at(valid - 1), "159/10");
    QFile points(Dir.filePath("InternatlPoints.XML"));
    ASSERT_TRUE(points.open(QIODevice::ReadOnly));
    EXPECT_FALSE(points.readAll().contains("<InternalPoint>"));
}

TEST_F(SessionWrite, ImagesByDatabaseVersion)
{
    struct Case
    {
        const char *Database;
        int Ranges;
        QStringList Tail;
    };
    // The four bytes join to 14 and 13. Version 14 has 11 ranges and takes both user keys, version
    // 13 has 10 ranges and gets no 131/5 at all. In both the tail has one 131/4 record, where the
    // full write above has eight.
    const QList<Case> cases = {
        {"00 00 00 0E", 11, {"131/3/0/0", "131/4/1/0", "131/1/0/0", "131/5/0/0", "131/5/0/0", "133"}},
        {"00 00 00 0D", 10, {"131/3/0/0", "131/4/1/0", "131/1/0/0", "133"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Database);
        Line.Log.clear();
        Status = StatusRecord(100, 3, Hex(c.Database));
        ASSERT_TRUE(WriteFromIdle());
        EXPECT_EQ(Line.Log.filter(QRegularExpression("^159/")).size(), c.Ranges);
        EXPECT_EQ(Line.Log.mid(Line.Log.size() - c.Tail.size()), c.Tail);
    }
}

TEST_F(SessionWrite, FirmwareRefusalSendsNothingAndDropsTheConnection)
{
    Current.Refusal = QStringLiteral("Panel firmware does not support more than 32 correlation groups.Use only the "
                                     "first 32 correlation groups and try again.");
    int done = 0;
    Manager.WriteConfigurationToPanel([&] { ++done; });
    Settle();
    EXPECT_TRUE(Shown.contains("! " + Current.Refusal));
    // Just the images are checked for, since the session and status requests may go out before the
    // refusal.
    EXPECT_TRUE(Line.Log.filter(QRegularExpression("^131")).isEmpty());
    EXPECT_EQ(Host.Toggles, 1);
    EXPECT_EQ(Manager.State(), TTovraSessionManager::ssIdle);
}

TEST_F(SessionWrite, ADroppedRequestIsRetransmitted)
{
    // The link must exist before a listener can be attached to it, so the test connects first. The
    // dropped request is then the first one of the write and not one of the connection's opening.
    ASSERT_TRUE(Connect());
    QStringList statusTexts;
    QObject listener;
    QObject::connect(Manager.Link(), &TTovraBaseCommunication::StatusTextShown, &listener,
                     [&](const QString &t) { statusTexts << t; });
    int done = 0;
    Line.DropNext = 1;
    Manager.WriteConfigurationToPanel([&] { ++done; });
    Settle();
    EXPECT_EQ(done, 0);
    Clock.Advance(TTovraBaseCommunication::DefaultReplyTimeoutMs);
    Settle();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(statusTexts.count("Retransmitting . . ."), 1);
    EXPECT_EQ(Manager.State(), TTovraSessionManager::ssConnected);
}

TEST_F(SessionWrite, SilenceOrDisconnectFailsTheWrite)
{
    // A silent panel and a closed line must end alike: one error 999, the alert and the idle
    // state. Each pass connects anew, as the one before it ended in idle.
    for (const bool close : {false, true}) {
        SCOPED_TRACE(close);
        ASSERT_TRUE(Connect());
        QList<int> errors;
        QStringList errorTexts;
        // The listener is declared after the lists it fills and so is destroyed first, which ends
        // its connections while the lists still exist.
        QObject listener;
        QObject::connect(Manager.Link(), &TTovraBaseCommunication::LinkErrorReported, &listener,
                         [&](int code, const QString &t) {
                             errors << code;
                             errorTexts << t;
                         });
        Line.Log.clear();
        Line.SilentFrom = 17; // 131/0, 11 ranges, 4 points, then the valid list of loop 1 ...
        Line.CloseOnSilence = close;
        Manager.WriteConfigurationToPanel([] {});
        Settle();
        // Four timeouts are more than the tries of one request need, and the exact list of errors
        // shows that the extra one reports nothing more.
        for (int i = 0; i < 4; ++i) {
            Clock.Advance(TTovraBaseCommunication::DefaultReplyTimeoutMs);
            Settle();
        }
        EXPECT_EQ(errors, QList<int>({999}));
        EXPECT_EQ(errorTexts, QStringList({"Write to panel failed!"}));
        EXPECT_TRUE(Shown.contains("Retry Failed and Communications Were Aborted"));
        EXPECT_EQ(Manager.State(), TTovraSessionManager::ssIdle);
        EXPECT_TRUE(Manager.ErrorSeen());
        // The line must answer again before the next pass, or its Connect would meet the same
        // silence.
        Line.SilentFrom = -1;
        Line.CloseOnSilence = false;
    }
}

TEST_F(SessionWrite, RefusedImageEndsWithResult7)
{
    ASSERT_TRUE(Connect());
    QStringList errors;
    QList<int> results;
    QObject listener;
    QObject::connect(Manager.Link(), &TTovraBaseCommunication::LinkErrorReported, &listener,
                     [&](int code, const QString &t) { errors << QString::number(code) + " " + t; });
    // The manager hears the result first and reports it; the test only records it.
    QObject::connect(Manager.Link(), &TTovraBaseCommunication::ResultRaised, &listener,
                     [&](quint8 code) { results << code; });
    Others.clear();
    // The old function is copied, because the new one calls it for the other commands. A call
    // through Line.Answer would reach the new function itself without end.
    const auto answer = Line.Answer;
    Line.Answer = [&](quint8 c, const QByteArray &a) -> std::optional<QByteArray> {
        if (c == cmdConfigurationDownload)
            return Hex("FF 04");
        return answer(c, a);
    };
    Manager.WriteConfigurationToPanel([] {});
    Settle();
    for (int i = 0; i < 4; ++i) {
        Clock.Advance(TTovraBaseCommunication::DefaultReplyTimeoutMs);
        Settle();
    }
    ASSERT_FALSE(errors.isEmpty());
    // The refusal FF 04 is reported as 5000 + 4. It does not end the write at once: the tries run
    // out first, and then 999 and result 7 follow.
    EXPECT_TRUE(errors.first().startsWith("5004 The write operation requires a"));
    EXPECT_EQ(errors.last(), "999 Write to panel failed!");
    EXPECT_TRUE(results.contains(7));
}

TEST_F(SessionWrite, AFailingStepEndsTheJobWithItsAlert)
{
    Current.ThrowOnIPDialer = QStringLiteral("Account_ID must not be empty");
    int done = 0;
    ASSERT_TRUE(Connect());
    Manager.WriteConfigurationToPanel([&] { ++done; });
    Settle();
    EXPECT_TRUE(Shown.contains("! Account_ID must not be empty"));
    EXPECT_TRUE(Manager.ErrorSeen());
    EXPECT_FALSE(Manager.HasContinuation());
    EXPECT_EQ(Line.Log.last(), "131/3/0/0");
    // A step that throws ends the job but not the connection, unlike a link fault, which leads to
    // idle.
    EXPECT_EQ(Manager.State(), TTovraSessionManager::ssConnected);
    // The link is free: the next poll goes out.
    Line.Log.clear();
    Manager.PollTick();
    Settle();
    EXPECT_EQ(Line.Log, QStringList({"129"}));
}

} // namespace
} // namespace qorv
