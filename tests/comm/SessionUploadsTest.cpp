// Status polling, the diagnostics and mapping uploads and the report uploads.
#include "SessionFixture.h"

#include "foundation/Common.h"

#include <QRegularExpression>

namespace qorv {
namespace {

using namespace test;

// Each test connects first and clears the logs, so the expected lists begin with the first request
// of the upload itself and hold nothing of the connection's opening.
class SessionUploads : public TSessionFixture
{
protected:
    SessionUploads()
    {
        EditionCode = 4;
        Status = StatusRecord(100, 2);
    }
    ~SessionUploads() override { EditionCode = 0; }

    bool ConnectAndClear()
    {
        const bool ok = Connect();
        Line.Log.clear();
        Serial.Log.clear();
        Dispatcher.Dispatched.clear();
        return ok;
    }
};

TEST_F(SessionUploads, PollTicks)
{
    ASSERT_TRUE(ConnectAndClear());
    // The connected manager polls every 5000 ms of the fake clock. Settle then lets the requests
    // and their answers run to the end before the log is compared.
    Clock.Advance(5000);
    Settle();
    EXPECT_EQ(Line.Log, QStringList({"129"}));

    Line.Log.clear();
    Manager.SetStatusOnlyPolling(false);
    Clock.Advance(5000);
    Settle();
    EXPECT_EQ(Line.Log, QStringList({"129", "152/1", "147"}));
    // The first tick dispatched type 1 for its 129. The second one dispatched 1, 0 and 4 for 129,
    // 152 and 147.
    EXPECT_EQ(Dispatcher.Types(), QList<int>({1, 1, 0, 4}));

    Line.Log.clear();
    // The second loop is asked for with 152/2 once the loop status reports it, and the request
    // goes between 152/1 and 147.
    LoopStatus.Second = true;
    Clock.Advance(5000);
    Settle();
    EXPECT_EQ(Line.Log, QStringList({"129", "152/1", "152/2", "147"}));

    // A tick while a continuation is installed sends nothing.
    Line.Log.clear();
    Line.Answer = [](quint8, const QByteArray &) { return std::nullopt; };
    // The ticks are called directly and not through the clock, so no reply timeout can pass
    // between them and free the link.
    Manager.PollTick();
    Manager.PollTick();
    Settle();
    EXPECT_EQ(Line.Log, QStringList({"129"}));
}

TEST_F(SessionUploads, AnAnswerThatCannotBeReadIsShownOnceWhilePollingGoesOn)
{
    ASSERT_TRUE(ConnectAndClear());
    Shown.clear();
    const auto tick = [this] {
        Clock.Advance(5000);
        Settle();
    };
    Dispatcher.Failure = QStringLiteral("Stream read error");
    for (int poll = 0; poll < 3; ++poll)
        tick();
    // One 129 per tick shows that a failed answer neither stops the polling nor makes the request
    // go out again.
    EXPECT_EQ(Line.Log, QStringList({"129", "129", "129"}));
    // A message once, then the status line.
    EXPECT_EQ(Shown.filter("Stream read error"),
              QStringList({"! Stream read error", "Stream read error", "Stream read error"}));
    EXPECT_TRUE(Manager.PollTimerActive());
    EXPECT_EQ(Manager.State(), TTovraSessionManager::ssConnected);

    // A poll read well ends the run: the next failure is a message again.
    Dispatcher.Failure.clear();
    tick();
    Dispatcher.Failure = QStringLiteral("Stream read error");
    tick();
    // One message comes from the first run of failures and one from this run, so a single good
    // poll in between is enough to start a new run.
    EXPECT_EQ(Shown.filter("! Stream read error").size(), 2);
}

TEST_F(SessionUploads, TwoLoopDiagnostics)
{
    Diagnostics.Loops = 2;
    Read.Database = "16";
    ASSERT_TRUE(ConnectAndClear());
    // Index 0 is in the valid list and index 3 in the actual one. The diagnostics upload asks for
    // the union of both, hence 151/1/0 and 151/1/3. Loop 2 has no list here, so no 151 follows its
    // 156/2.
    DeviceList[1] = DeviceListReply({0}, {3});
    int done = 0;
    Manager.ReadDiagnostics([&] { ++done; });
    Settle();
    QStringList expected = {"132/0/0/0", "154/1", "154/2"};
    // Each loop is read in 16 blocks, with starts 0, 4 and so on up to 60. Two loops make the 32
    // dispatches of type 5 counted below.
    for (int loop = 1; loop <= 2; ++loop)
        for (int start = 0; start <= 60; start += 4)
            expected << QStringLiteral("155/%1/%2").arg(loop).arg(start);
    expected << "156/1" << "151/1/0" << "151/1/3" << "156/2";
    EXPECT_EQ(Line.Log, expected);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Diagnostics.Database, "16");
    EXPECT_EQ(Diagnostics.Cleared, 1);
    EXPECT_EQ(Dispatcher.Types().count(5), 32);
    EXPECT_EQ(Diagnostics.Decoded.filter("actual").size(), 2);
}

// A step that fails names what the user sees in the log, one space between its words, and says why
// in the user's terms.
TEST_F(SessionUploads, AFailedStepOfTheDiagnosticsUploadSaysWhatFailedPlainly)
{
    ASSERT_TRUE(ConnectAndClear());
    Shown.clear();
    Dispatcher.Failure = QStringLiteral("Stream read error");
    int done = 0;
    Manager.ReadDiagnostics([&] { ++done; });
    Settle();
    // The step given by the caller belongs to a finished upload and must not run after a failed
    // one.
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(Shown.contains("Reading Mapping Errors for Loop 1")) << Shown.join('|').toStdString();
    EXPECT_TRUE(Shown.contains("! Reading Mapping Errors for Loop 1 failed:\nthe panel's answer was incomplete"))
        << Shown.join('|').toStdString();
    EXPECT_TRUE(Shown.filter("  ").isEmpty()) << Shown.join('|').toStdString();
}

TEST_F(SessionUploads, MappingUpload)
{
    ASSERT_TRUE(ConnectAndClear());
    // Unlike the diagnostics upload, the mapping upload asks for the actual devices alone: index 0
    // is valid but not actual, so a single 151 goes out, for index 1.
    DeviceList[1] = DeviceListReply({0, 1}, {1});
    int done = 0;
    Manager.UploadMapping([&] { ++done; });
    Settle();
    EXPECT_EQ(Line.Log, QStringList({"129", "132/0/0/0", "156/1", "151/1/1"}));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Mapping.Decoded.filter("actual").size(), 1);
    EXPECT_TRUE(Mapping.Decoded.last().endsWith(" 1")); // marked clean
    EXPECT_TRUE(Shown.contains("Mapping Upload Complete"));
}

// The log counts the devices of a loop's list one by one; an upload in which not one device could
// be taken in is no success and leaves the map as it was.
TEST_F(SessionUploads, AMappingUploadSaysWhereItIsAndFailsWhenNoDeviceCouldBeRead)
{
    ASSERT_TRUE(ConnectAndClear());
    // The good run comes first, because both runs share one connection and the check of ErrorSeen
    // at the end needs a first pass without an earlier error.
    for (const bool fail : {false, true}) {
        SCOPED_TRACE(fail ? "every device fails" : "every device is read");
        Line.Log.clear();
        Shown.clear();
        Mapping.FailActual = fail;
        DeviceList[1] = DeviceListReply({0, 4, 5}, {4, 5});
        int done = 0;
        Manager.UploadMapping([&] { ++done; });
        Settle();
        // The requests are the same in both runs: a device that cannot be taken in does not keep
        // the next one from being asked for.
        EXPECT_EQ(Line.Log, QStringList({"129", "132/0/0/0", "156/1", "151/1/4", "151/1/5"}));
        const QStringList counted = Shown.filter("Getting Actual Device");
        // The 5 in the first text is device index 4 plus one. The second text gives the device's
        // place in the list of two actual devices, not its index.
        EXPECT_EQ(counted, QStringList({"Getting Actual Device Loop 1 Device Index 5",
                                        "Getting Actual Device Loop 1 Device Index 2 of 2"}));
        EXPECT_EQ(Shown.filter(QRegularExpression("loops", QRegularExpression::CaseInsensitiveOption)),
                  QStringList({"No more loops"}));
        EXPECT_EQ(done, fail ? 0 : 1);
        EXPECT_EQ(Shown.contains("Mapping Upload Complete"), !fail);
        EXPECT_EQ(Shown.contains("! Mapping Upload Failed: none of the 2 devices the panel listed could be read."),
                  fail);
        EXPECT_EQ(Manager.ErrorSeen(), fail);
    }
}

TEST_F(SessionUploads, MappingInProgressRefusesAndFreesTheLink)
{
    ASSERT_TRUE(ConnectAndClear());
    LoopStatus.Busy = true;
    int done = 0;
    Manager.UploadMapping([&] { ++done; });
    Settle();
    // The busy state is learned from the answer to 129, and the refusal comes before any mapping
    // data is asked for.
    EXPECT_EQ(Line.Log, QStringList({"129"}));
    EXPECT_TRUE(Shown.contains("! Mapping in progress... Please try again later.\rUse \"Diagnostics -> Loop Status\" "
                               "to monitor mapping progress"));
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(Manager.ErrorSeen());
    Line.Log.clear();
    Clock.Advance(5000);
    Settle();
    // The poll goes out again, which it could not do if the refused upload had left its
    // continuation installed.
    EXPECT_EQ(Line.Log, QStringList({"129"}));
}

TEST_F(SessionUploads, HistoryPages)
{
    ASSERT_TRUE(ConnectAndClear());
    QByteArray page(237, '\0');
    page[1] = 6;
    int pages = 0;
    // Just the history command is answered here. Everything else goes to the fixture's Answer, so
    // that other requests still get a normal reply.
    Line.Answer = [&](quint8 c, const QByteArray &a) -> std::optional<QByteArray> {
        if (c != cmdEventHistoryReport)
            return Answer(c, a);
        return ++pages == 1 ? page : QByteArray(100, '\0');
    };
    int done = 0;
    Manager.ReadEventHistory([&] { ++done; });
    Settle();
    // After the full page of 237 bytes the report goes on at 9, and the page of 100 bytes ends it.
    EXPECT_EQ(Line.Log, QStringList({"130/0", "130/9"}));
    EXPECT_EQ(done, 1);
    // The old report is cleared once and the new one saved once, however many pages there are. The
    // short last page is dispatched like the full one, hence two dispatches of type 7.
    EXPECT_EQ(Reports.Calls, QStringList({"clear 0", "save 0"}));
    EXPECT_EQ(Dispatcher.Types(), QList<int>({7, 7}));
}

TEST_F(SessionUploads, AShortFirstHistoryPageEndsTheReport)
{
    ASSERT_TRUE(ConnectAndClear());
    // The page that ended the report above as the second one must do so as the first one too,
    // without a request for a further page.
    Others[cmdEventHistoryReport] = QByteArray(100, '\0');
    int done = 0;
    Manager.ReadEventHistory([&] { ++done; });
    Settle();
    EXPECT_EQ(Line.Log, QStringList({"130/0"}));
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(Shown.contains("Reading History Report Done"));
}

TEST_F(SessionUploads, AReportThatWaitsLeavesTheRunningOneAlone)
{
    Current.RefreshRate = 60; // no poll in between
    ASSERT_TRUE(ConnectAndClear());
    // The history's first page is lost on its way: the walk test asked for meanwhile waits.
    Line.DropNext = 1;
    int history = 0, walkTest = 0;
    Manager.ReadEventHistory([&] { ++history; });
    Manager.ReadWalkTest([&] { ++walkTest; });
    EXPECT_TRUE(Shown.contains("Waiting for current process to complete"));
    // Ten seconds pass the reply timeout of the lost request. They go by in steps of one second,
    // with the waiting work run after each, so that the repeated request, its answer and the
    // report that waits each get their turn.
    for (int second = 0; second < 10; ++second) {
        Clock.Advance(1000);
        Settle();
    }
    EXPECT_EQ(Line.Log, QStringList({"130/0", "144/0"}));
    EXPECT_EQ(Dispatcher.Types(), QList<int>({7, 8}));
    // "clear 1" comes after "save 0": the walk test must not touch its report while it waits, and
    // starts once the history has been saved.
    EXPECT_EQ(Reports.Calls, QStringList({"clear 0", "save 0", "clear 1", "save 1"}));
    EXPECT_EQ(history, 1);
    EXPECT_EQ(walkTest, 1);
}

TEST_F(SessionUploads, SensitivityMovesToTheNextLoop)
{
    // Over the serial line, where a reply may carry no data.
    Current.Connection = TConnectionType::ctComPort;
    Current.Loops = 2;
    ASSERT_TRUE(ConnectAndClear());
    QByteArray page(235, '\0');
    // Byte 2 is 1, the loop just asked for, and byte 1 is 250. After this page the next request is
    // for loop 2 from index 0, not for more of loop 1.
    page[0] = 0;
    page[1] = char(250);
    page[2] = 1;
    int pages = 0;
    Serial.Answer = [&](quint8 c, const QByteArray &a) -> std::optional<QByteArray> {
        if (c != cmdDeviceSensitivityReport)
            return Answer(c, a);
        return ++pages == 1 ? page : QByteArray();
    };
    int done = 0;
    Manager.ReadDeviceSensitivity(3, [&] { ++done; });
    Settle();
    EXPECT_EQ(Serial.Log, QStringList({"146/3/1/0", "146/3/2/0"}));
    EXPECT_EQ(done, 1);
}

// The next request follows from bytes 1 and 2 of the page: the first page has 3 and 1 there, so
// the report goes on at loop 1, index 3 + 1 = 4, which is 145/0/1/4. The second page is all zeros
// and leads to 145/0/0/1. Neither the 4 bytes of the first page nor the 300 of the second end the
// report, as a short history page would.
TEST_F(SessionUploads, DeviceStatusEndsOnlyOnAnEmptyPage)
{
    Current.Connection = TConnectionType::ctComPort;
    ASSERT_TRUE(ConnectAndClear());
    int pages = 0;
    Serial.Answer = [&](quint8 c, const QByteArray &a) -> std::optional<QByteArray> {
        if (c != cmdDeviceStatusReport)
            return Answer(c, a);
        ++pages;
        if (pages == 1)
            return Hex("00 03 01 AA");
        if (pages == 2)
            return QByteArray(300, '\0');
        return QByteArray();
    };
    int done = 0;
    Manager.ReadDeviceStatus(0, [&] { ++done; });
    Settle();
    EXPECT_EQ(Serial.Log, QStringList({"145/0/0/0", "145/0/1/4", "145/0/0/1"}));
    EXPECT_EQ(done, 1);
}

} // namespace
} // namespace qorv
