// The session manager's connection and session: opening, the panel checks, results, disconnecting,
// the connect question and the rights check.
#include "SessionFixture.h"

#include "foundation/Common.h"

namespace qorv {
namespace {

using namespace test;

class SessionConnect : public TSessionFixture
{
protected:
    // The fixture's status record carries brand 3, which passes the brand check under edition 3;
    // PanelTypeMismatch has the same brand refused under edition 4.
    SessionConnect() { EditionCode = 3; }
    // EditionCode outlives the fixture, so it goes back to 0 for whatever test runs next in the
    // same process.
    ~SessionConnect() override { EditionCode = 0; }
};

TEST_F(SessionConnect, OpensOverTcpIpAndPolls)
{
    // Called directly because ConnectWith finishes the open of the line at once, and the
    // connecting state could then not be seen.
    Manager.ConnectToPanel(&Mapping, &Read, {}, [this](const QString &t, bool) { Shown << t; }, &Current,
                           &Diagnostics);
    EXPECT_EQ(Manager.State(), TTovraSessionManager::ssConnecting);
    Line.FinishOpen(true);
    Settle();
    EXPECT_EQ(Manager.State(), TTovraSessionManager::ssConnected);
    EXPECT_TRUE(Shown.contains("Trying To Initialize a Session to P1 Please Wait..."));
    EXPECT_EQ(Shown.last(), "Connected to P1");
    EXPECT_EQ(Manager.PollIntervalMs(), 5000);
    EXPECT_TRUE(Manager.PollTimerActive());
    EXPECT_EQ(Line.Log, QStringList({"134", "129"}));
    // Bytes 1 to 3 of the status record are 2, 1 and 7, joined with dots. Both the panel being
    // read into and the current one get the text.
    EXPECT_EQ(Read.Firmware, "2.1.7");
    EXPECT_EQ(Current.Firmware, "2.1.7");
    EXPECT_EQ(Dispatcher.Types(), QList<int>({1}));
    EXPECT_FALSE(Manager.HasContinuation());
}

TEST_F(SessionConnect, DatabaseVersions)
{
    struct Case
    {
        const char *Bytes;
        const char *Version;
        bool Accepted;
    };
    // The four database bytes are one big-endian number: hex 10 is 16, 12 is 18 and 0D is 13. Of
    // these only 18 is refused.
    for (const Case &c : {Case{"00 00 00 10", "16", true}, Case{"00 00 00 12", "18", false},
                          Case{"00 00 00 0D", "13", true}}) {
        SCOPED_TRACE(c.Bytes);
        // Starts from a version no case reports, so a refused connection can be seen to have left
        // Current alone.
        Current.Database = "0";
        Host.Boxes.clear();
        DisconnectPosts = 0;
        Status = StatusRecord(100, 3, Hex(c.Bytes));
        ConnectWith({});
        Settle();
        // The copy being read into takes the version even when it is refused; Current takes it
        // only when it is accepted.
        EXPECT_EQ(Read.Database, c.Version);
        if (c.Accepted) {
            EXPECT_EQ(Current.Database, c.Version);
            EXPECT_EQ(Mapping.Database, c.Version);
            EXPECT_TRUE(Host.Boxes.isEmpty());
            EXPECT_EQ(Manager.State(), TTovraSessionManager::ssConnected);
        } else {
            EXPECT_EQ(Current.Database, "0");
            EXPECT_EQ(Host.Boxes, QStringList({"error: Database Version:Error: Incompatible Database versions"}));
            EXPECT_EQ(DisconnectPosts, 1);
            // The refusal asks for a disconnect through DisconnectRequested; the fixture's handler
            // counts it and carries it out, so the manager is idle once Settle returns.
            EXPECT_EQ(Manager.State(), TTovraSessionManager::ssIdle);
            EXPECT_FALSE(Manager.PollTimerActive());
        }
        // Ends the session of an accepted case, as the next ConnectWith would be refused while
        // connected.
        Manager.DisconnectFromPanel({});
        Settle();
    }
}

TEST_F(SessionConnect, PanelTypeMismatch)
{
    struct Case
    {
        int Edition;
        QByteArray Status;
        const char *Answered;
        QList<int> Results;
    };
    // Model 101 is a wrong type under both editions, giving result 5. Edition 4 does not take
    // brand 3 either, so result 4 comes first. The record of ten zero bytes has no panel name to
    // show, and the box says "Invalid Panel Type" in its place.
    const QList<Case> cases = {
        {3, StatusRecord(101, 3), "TarnE", {5}},
        {4, StatusRecord(101, 3), "TarnE", {4, 5}},
        {4, QByteArray(10, '\0'), "Invalid Panel Type", {4, 5}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Edition);
        EditionCode = quint8(c.Edition);
        Host.Boxes.clear();
        Shown.clear();
        Status = c.Status;
        ConnectWith({});
        Settle();
        // One box only, even where two results are reported: the box names the type, and the brand
        // shows up just among the alerts.
        EXPECT_EQ(Host.Boxes, QStringList({QStringLiteral("warning: Panel Type Mismatch: Expecting \"TarnD\" panel but "
                                                          "connected to \"%1\" panel.")
                                               .arg(c.Answered)}));
        QStringList alerts;
        for (const int r : c.Results)
            alerts << (r == 4 ? "! Communication Error Wrong Panel Brand" : "! Communication Error Wrong Panel Type");
        // ConnectWith puts "! " before alerts, so the filter drops the progress texts and keeps
        // the alerts in the order they came.
        EXPECT_EQ(Shown.filter(QRegularExpression("^! ")), alerts);
        EXPECT_TRUE(Manager.ErrorSeen());
        EXPECT_EQ(Manager.State(), TTovraSessionManager::ssIdle); // the posted disconnects ran
    }
}

// A read refused by the panel's answer (another brand, another type) failed: the user ended nothing.
TEST_F(SessionConnect, AReadEndedByAWrongPanelFailed)
{
    EditionCode = 4;
    Status = StatusRecord(101, 3);
    Manager.ReadConfigurationFromPanel([] {});
    Settle();
    EXPECT_EQ(Manager.State(), TTovraSessionManager::ssIdle);
    EXPECT_TRUE(Shown.contains("Read from Panel failed")) << Shown.join('|').toStdString();
    EXPECT_FALSE(Shown.contains("Read from Panel cancelled")) << Shown.join('|').toStdString();
}

// The refusal is no more than a box: the session already open must stay connected.
TEST_F(SessionConnect, ConnectingWhileNotIdleIsRefused)
{
    ASSERT_TRUE(Connect());
    ConnectWith({});
    EXPECT_EQ(Host.Boxes, QStringList({"info: Cannot delete panel while connected"}));
    EXPECT_EQ(Manager.State(), TTovraSessionManager::ssConnected);
}

TEST_F(SessionConnect, NoPanelSelected)
{
    // ConnectWith passes Read each time, so the null panel needs a direct call. The manager must
    // stop before any request reaches the line.
    Manager.ConnectToPanel(&Mapping, nullptr, {}, [this](const QString &t, bool) { Shown << t; }, &Current,
                           &Diagnostics);
    EXPECT_EQ(Shown, QStringList({"No Tovra Panel Selected"}));
    EXPECT_EQ(Manager.State(), TTovraSessionManager::ssIdle);
    EXPECT_TRUE(Line.Log.isEmpty());
}

TEST_F(SessionConnect, DisconnectEndsTheSessionAndRunsTheStep)
{
    ASSERT_TRUE(Connect());
    int after = 0;
    Manager.DisconnectFromPanel([&] { ++after; });
    // Disconnecting until the panel has answered; idle when the step runs.
    EXPECT_EQ(Manager.State(), TTovraSessionManager::ssDisconnecting);
    int stateInStep = -1;
    // This step is dropped, not queued behind the first: stateInStep keeps its -1 even after
    // everything has settled.
    Manager.DisconnectFromPanel([&] { stateInStep = Manager.State(); });
    Settle();
    EXPECT_EQ(Manager.State(), TTovraSessionManager::ssIdle);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(stateInStep, -1); // a second disconnect while one is pending is not started
    EXPECT_EQ(Line.Log.last(), "133");
    EXPECT_EQ(Shown.last(), "Disconnected...");
    EXPECT_FALSE(Manager.PollTimerActive());
}

TEST_F(SessionConnect, ResultsAndTheirTexts)
{
    struct Case
    {
        quint8 Code;
        QStringList Shown;
        int Posts;
    };
    // Each row is a result code, the texts shown at once and the number of disconnects asked for.
    // Codes 3 and 7 show a text but ask for none, while 9 asks for one and shows nothing.
    const QList<Case> cases = {
        {0, {}, 0},
        {1, {"! Communication Error"}, 1},
        {2, {"! Error Disconnecting"}, 1},
        {3, {"Error Connecting", "Disconnected..."}, 0},
        {6, {"! Wrong Password"}, 1},
        {7, {"Retry Failed and Communications Were Aborted"}, 0},
        {9, {}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Code);
        ASSERT_TRUE(Connect());
        Shown.clear();
        DisconnectPosts = 0;
        Manager.ReportSessionResult(c.Code);
        // Copied before Settle, because the disconnect that a result asks for would add texts of
        // its own, such as "Disconnected...".
        const QStringList shown = Shown;
        Settle();
        EXPECT_EQ(shown, c.Shown);
        EXPECT_EQ(DisconnectPosts, c.Posts);
        // Expected for each code in the table, even 0, which shows nothing and asks for no
        // disconnect.
        EXPECT_TRUE(Manager.ErrorSeen());
        Manager.DisconnectFromPanel({});
        Settle();
    }
}

TEST_F(SessionConnect, AJobOfAnotherPanelOrPlaceEndsTheSessionAndConnectsAgain)
{
    struct Case
    {
        const char *Change;
        std::function<void(TFakeSessionPanel &)> Make;
        QStringList Requests; // after the first session's
    };
    // With the same panel and place the poll is a single 129. After a change, 133 ends the old
    // session, 134 and 129 open the new one, and the last 129 is the poll that was asked for.
    const QList<Case> cases = {
        {"none", [](TFakeSessionPanel &) {}, {"129"}},
        {"another panel", [](TFakeSessionPanel &P) { P.Name = QStringLiteral("P2"); }, {"133", "134", "129", "129"}},
        {"another port", [](TFakeSessionPanel &P) { P.Link.SetTCP_IP_Port(4001); }, {"133", "134", "129", "129"}},
        {"another address", [](TFakeSessionPanel &P) { P.Link.SetIP({127, 0, 0, 2}); }, {"133", "134", "129", "129"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Change);
        // Make changed Current in the case before, so name, port and address are put back before
        // connecting.
        Current.Name = QStringLiteral("P1");
        Current.Link.SetTCP_IP_Port(4000);
        Current.Link.SetIP({127, 0, 0, 1});
        ASSERT_TRUE(Connect());
        Line.Log.clear();
        c.Make(Current);
        int polled = 0;
        Manager.PollPanelStatus([&] { ++polled; });
        Settle();
        EXPECT_EQ(Line.Log, c.Requests);
        // The step is carried over the reconnect and runs once, after the poll and not also after
        // the connecting.
        EXPECT_EQ(polled, 1);
        EXPECT_EQ(Manager.State(), TTovraSessionManager::ssConnected);
        Manager.DisconnectFromPanel({});
        Settle();
    }
}

// Unlike a job the user starts, the timed poll does not reconnect when the panel's port has
// changed: it sends nothing and leaves the session as it is.
TEST_F(SessionConnect, ThePollLeavesASessionThatNoLongerLeadsWhereThePanelDoes)
{
    Current.Link.SetTCP_IP_Port(4000);
    ASSERT_TRUE(Connect());
    Line.Log.clear();
    Clock.Advance(Manager.PollIntervalMs());
    Settle();
    ASSERT_EQ(Line.Log, QStringList{"129"});
    Current.Link.SetTCP_IP_Port(4001);
    // Two intervals, so the silence is not just a timer that was not yet due.
    Clock.Advance(2 * Manager.PollIntervalMs());
    Settle();
    EXPECT_EQ(Line.Log, QStringList{"129"});
    EXPECT_EQ(Manager.State(), TTovraSessionManager::ssConnected);
}

TEST_F(SessionConnect, DecliningTheConnectQuestionRunsNoStep)
{
    Host.AnswerYes = false;
    int declined = 0;
    QObject::connect(&Manager, &TTovraSessionManager::ConnectDeclined, [&] { ++declined; });
    int polled = 0;
    Manager.PollPanelStatus([&] { ++polled; });
    // The signal comes during the call itself, before any posted event has run.
    EXPECT_EQ(declined, 1);
    Settle();
    EXPECT_EQ(polled, 0);
    EXPECT_TRUE(Line.Log.isEmpty());
    // Held (by two holders), a declined connection is said to no one until the last lets go.
    Manager.HoldConnectDeclined(true);
    Manager.HoldConnectDeclined(true);
    Manager.PollPanelStatus([&] { ++polled; });
    Manager.HoldConnectDeclined(false);
    // One of the two holds remains, so neither the poll declined above nor this call is reported
    // and the count stays at 1.
    Manager.DeclineConnect();
    EXPECT_EQ(declined, 1);
    Manager.HoldConnectDeclined(false);
    // Two declines came while held, yet the release and this call together add just one, from 1 to
    // 2: held declines are not made up for later.
    Manager.DeclineConnect();
    EXPECT_EQ(declined, 2);
    EXPECT_EQ(polled, 0);
}

TEST_F(SessionConnect, AVisitorGetsNoCommunication)
{
    ASSERT_TRUE(Connect());
    Line.Log.clear();
    // The right is taken away after connecting, so the empty log comes from the rights check and
    // not from a session that was never there.
    Host.Allowed = false;
    Manager.WriteConfigurationToPanel([] {});
    Manager.ReadConfigurationFromPanel([] {});
    Manager.PollPanelStatus([] {});
    Manager.ReadEventHistory([] {});
    Manager.UploadMapping([] {});
    Manager.ReadDiagnostics([] {});
    Settle();
    EXPECT_TRUE(Line.Log.isEmpty());
}

} // namespace
} // namespace qorv
