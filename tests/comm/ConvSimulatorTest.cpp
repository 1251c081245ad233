// The conventional session against the simulator's conventional panel over a pseudo-terminal at
// 9600 baud: a job that works, and each fault to its error, never a hang or a success. The link's
// time is a fake clock; the bytes travel for real.
#include "comm/ConvSession.h"
#include "comm/links/QtLines.h"

#include "FakeClock.h"
#include "LinkFixture.h"
#include "PanelSim.h"

#include <gtest/gtest.h>

namespace qorv {
namespace {

using namespace test;

// The least the session needs to run against the simulator. It counts statuses and records instead
// of keeping them. Both passcodes equal the password given to the simulator in SetUp, so the first
// attempt is accepted.
class TSimConvPanel : public IConvSessionPanel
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
    void SaveStatus() override {}
    bool StoreHistory(const QList<TConvHistoryRecord> &records, int) override
    {
        Records += int(records.size());
        return true;
    }
    void Save() override {}

    QString Old = QStringLiteral("1234567");
    int Statuses = 0;
    int Records = 0;
};

class ConvSimulatorTest : public ::testing::Test
{
protected:
    // The simulator has to be running before its terminal path can be given to the port, and its
    // password has to be set before a session opens. A failed ASSERT here makes gtest skip the
    // test body.
    void SetUp() override
    {
        ASSERT_TRUE(Sim.Started());
        ASSERT_TRUE(Sim.Control(QStringLiteral("set password 1234567")));
        Port.SetDevice(Sim.PtyPath());
        Port.SetBaudRate(9600);
        Link.SetUp(true);
        QObject::connect(&Session, &TConvSession::ErrorReported, [this](int code, bool, const QString &) { Errors.append(code); });
        QObject::connect(&Session, &TConvSession::ReportCompleted, [this] { ++Reports; });
        Session.SetOperation(TConvSession::opStatus);
    }

    // The waits accept more than the asked count, so the tests compare the exact list or number
    // afterwards.
    bool WaitForErrors(qsizetype count) { return WaitUntil([&] { return Errors.size() >= count; }); }
    bool WaitForRequests(qsizetype count) { return WaitUntil([&] { return Sim.Requests().size() >= count; }); }

    TPanelSim Sim{{QStringLiteral("--family"), QStringLiteral("conventional"), QStringLiteral("--baud"),
                   QStringLiteral("9600")}};
    TFakeClock Clock;
    TSerialLine Port;
    // The 5000 ms answer timeout runs on the fake clock. It passes only when a test advances that
    // clock, however long the real bytes take.
    TConvLink Link{Port, Clock, 5000};
    TSimConvPanel Panel;
    TConvSession Session{Link, Panel};
    QList<int> Errors;
    int Reports = 0;
};

TEST_F(ConvSimulatorTest, StatusJobRuns)
{
    Session.Connect();
    ASSERT_TRUE(WaitUntil([&] { return Reports == 1; }));
    EXPECT_TRUE(Errors.isEmpty());
    EXPECT_EQ(Panel.Statuses, 2);
    // Passcode, panel check and status job make three requests; the last two bring the two
    // statuses.
    EXPECT_EQ(Sim.Requests().size(), 3);
}

TEST_F(ConvSimulatorTest, HistoryPagesAndRetransmissionRequest)
{
    ASSERT_TRUE(Sim.Control(QStringLiteral("history 030F000E05970C31")));
    ASSERT_TRUE(Sim.Control(QStringLiteral("history 030F000E05970C31")));
    ASSERT_TRUE(Sim.Control(QStringLiteral("history 030F000E05970C31")));
    // Command 130 is 82 hex, the history page request. The panel's demand to send it again must
    // stay invisible: no error, and three records, neither lost nor counted twice.
    ASSERT_TRUE(Sim.Control(QStringLiteral("fault retransmit cmd 130")));
    Session.SetOperation(TConvSession::opHistory);
    Session.Connect();
    ASSERT_TRUE(WaitUntil([&] { return Reports == 1; }));
    EXPECT_EQ(Panel.Records, 3);
    EXPECT_TRUE(Errors.isEmpty());
}

TEST_F(ConvSimulatorTest, BadCrcAlways)
{
    ASSERT_TRUE(Sim.Control(QStringLiteral("fault badcrc always")));
    Session.Connect();
    ASSERT_TRUE(WaitForErrors(4));
    // Three bad answers are reported one by one with code 3, then the request is given up with
    // code 2. The clock stands still, so the retries are driven by the bad answers and not by the
    // timeout.
    EXPECT_EQ(Errors, (QList<int>{3, 3, 3, 2}));
    EXPECT_EQ(Reports, 0);
}

TEST_F(ConvSimulatorTest, WrongLengthAlways)
{
    ASSERT_TRUE(Sim.Control(QStringLiteral("fault badlength always")));
    Session.Connect();
    ASSERT_TRUE(WaitForErrors(4));
    // The same pattern as with a bad CRC, but a wrong length has its own code 4 before the final
    // 2.
    EXPECT_EQ(Errors, (QList<int>{4, 4, 4, 2}));
}

TEST_F(ConvSimulatorTest, SilenceEndsAfterTheTimeoutAndHangUpStillTerminates)
{
    ASSERT_TRUE(Sim.Control(QStringLiteral("fault silence")));
    Session.Connect();
    // Waits until the request has really reached the panel, so that the silence afterwards is the
    // panel's and not a frame still on its way.
    ASSERT_TRUE(WaitForRequests(1));
    EXPECT_TRUE(Errors.isEmpty());
    Clock.Advance(5000);
    EXPECT_EQ(Errors, QList<int>{2});
    Session.TerminateSession();
    // Command 133 is 85 hex, the terminate request. It has to go out once even though the session
    // before it had failed.
    ASSERT_TRUE(WaitUntil([&] {
        return Sim.Requests().filter(QStringLiteral("cmd 133")).size() == 1;
    }));
}

TEST_F(ConvSimulatorTest, ClosedPtyFailsAtOnce)
{
    ASSERT_TRUE(Sim.Control(QStringLiteral("fault disconnect")));
    Session.Connect();
    // The clock is not advanced, so this error comes from the broken line itself and not from the
    // answer timeout.
    ASSERT_TRUE(WaitForErrors(1));
    EXPECT_EQ(Errors, QList<int>{2});
    EXPECT_EQ(Reports, 0);
}

} // namespace
} // namespace qorv
