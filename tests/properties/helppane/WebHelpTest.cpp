// The help pane's links and hover counting.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QMoveEvent>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QUrl>

#include "properties/helppane/FormWebHelp.h"
#include "properties/helppane/WebHelpRules.h"

using namespace qorv;

// Checks the help pane at two levels: the hover counter and the link classifier as plain calls,
// then a real pane that reads pages from a temporary directory. The fixture writes two pages and
// shows topic.htm before a test body runs, so the pane tests start from a known source. Most of
// them send links through FollowLink or topics through ShowTopic, then compare the browser's
// source, the recorded full help topics or the number of page reads. The full help hook is a
// static member, so it is set before each pane test and cleared after it.
TEST(HoverCounter, DockedSixteenthFloatingHundredFirstThenEverySixteenth)
{
    THoverCounter counter;
    // Gives the 1-based position of the call that came due. The loop stops at 1000, so a counter
    // that never comes due yields 0 and fails the comparison instead of hanging the test.
    const auto countUntilDue = [&] {
        for (int n = 1; n <= 1000; ++n)
            if (counter.Count())
                return n;
        return 0;
    };
    EXPECT_EQ(countUntilDue(), 16);
    EXPECT_EQ(countUntilDue(), 16);
    // The last call before this was a due one, so 101 is a full wait. The long wait applies once:
    // the next two are 16 again although the counter is still undocked.
    counter.SetDocked(false);
    EXPECT_EQ(countUntilDue(), 101);
    EXPECT_EQ(countUntilDue(), 16);
    EXPECT_EQ(countUntilDue(), 16);
}

TEST(HelpLinks, Table)
{
    // The same 921 link is a Shortcut with the flag set and Ignore with number 0 without it. A
    // file merely named Shortcut_topics.htm under Help_topics is still full help, and lower-case
    // help_topics only navigates, so letter case counts.
    const struct
    {
        const char *url;
        bool shortcut;
        THelpLink::TKind kind;
        const char *topic;
        int number;
    } cases[] = {
        {"file:///app/help/x/Shortcut_topics/921.htm", true, THelpLink::Shortcut, "", 921},
        {"file:///app/help/x/Shortcut_topics/abc.htm", true, THelpLink::Shortcut, "", 0},
        {"file:///app/help/x/Shortcut_topics/77", true, THelpLink::Shortcut, "", 77},
        {"file:///app/help/x/Shortcut_topics/921.htm", false, THelpLink::Ignore, "", 0},
        {"file:///app/help/x/Help_topics/x.htm", true, THelpLink::FullHelp, "Help_topics/x.htm", 0},
        {"../Help_topics/Shortcut_topics.htm", false, THelpLink::FullHelp, "Help_topics/Shortcut_topics.htm", 0},
        {"file:///app/help/x/help_topics/x.htm", true, THelpLink::Navigate, "", 0},
        {"other.htm", true, THelpLink::Navigate, "", 0},
    };
    for (const auto &c : cases) {
        const THelpLink link = ClassifyHelpLink(c.url, c.shortcut);
        EXPECT_EQ(link.Kind, c.kind) << c.url;
        EXPECT_EQ(link.Topic, c.topic) << c.url;
        EXPECT_EQ(link.Number, c.number) << c.url;
    }
}

inline namespace web_help_test {

class WebHelpPane : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        Write("topic.htm", "<a href='other.htm'>other</a>");
        Write("other.htm", "other page");
        Pane.ShowTopic(Dir.filePath("topic.htm"));
        TFormWebHelp::OpenFullHelp = [this](const QString &topic) { FullHelp << topic; };
    }
    // The hook captures the fixture, which is destroyed after each test; left in place it would
    // point at a dead object.
    void TearDown() override { TFormWebHelp::OpenFullHelp = nullptr; }
    void Write(const QString &name, const QByteArray &text)
    {
        QFile file(Dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QUrl Source() const { return Pane.Browser()->source(); }

    QTemporaryDir Dir;
    TFormWebHelp Pane;
    QStringList FullHelp;
};

} // namespace

TEST_F(WebHelpPane, ShortcutLinksCallTheCallbackOrNothing)
{
    const QUrl before = Source();
    Pane.FollowLink(QUrl("Shortcut_topics/921.htm")); // no callback: only cancelled
    EXPECT_EQ(Source(), before);
    QList<int> numbers;
    QObject::connect(&Pane, &TFormWebHelp::ShortcutFollowed, &Pane, [&](int n) { numbers << n; });
    Pane.FollowLink(QUrl("file:///x/Shortcut_topics/921.htm"));
    // A page name that is no number still reaches the signal, as 0.
    Pane.FollowLink(QUrl("file:///x/Shortcut_topics/abc.htm"));
    EXPECT_EQ(numbers, QList<int>({921, 0}));
    EXPECT_EQ(Source(), before);
}

TEST_F(WebHelpPane, HelpTopicLinksOpenTheFullHelpAndThePaneStays)
{
    const QUrl before = Source();
    Pane.FollowLink(QUrl("file:///x/Help_topics/x.htm"));
    EXPECT_EQ(FullHelp, QStringList({"Help_topics/x.htm"}));
    EXPECT_EQ(Source(), before);
    EXPECT_EQ(Pane.Topic(), Dir.filePath("topic.htm"));
}

TEST_F(WebHelpPane, OtherLinksNavigateThePane)
{
    Pane.FollowLink(QUrl("other.htm"));
    EXPECT_EQ(Source(), QUrl::fromLocalFile(Dir.filePath("other.htm")));
    EXPECT_TRUE(Pane.Browser()->toPlainText().contains("other page"));
    EXPECT_TRUE(FullHelp.isEmpty());
}

TEST_F(WebHelpPane, TheSameTopicIsReadAgainOnlyWhenAnotherPageWasShown)
{
    int reads = 0;
    // Returns the path unchanged, so the real page loads while each read is counted.
    Pane.ResolvePage = [&reads](const QString &Url) {
        ++reads;
        return Url;
    };
    const QString topic = Dir.filePath("topic.htm");
    Pane.ShowTopic(topic);
    EXPECT_EQ(reads, 0);
    Pane.FollowLink(QUrl("other.htm"));
    Pane.ShowTopic(topic);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(Source(), QUrl::fromLocalFile(topic));
    // Emptying the browser makes the unchanged topic count as not shown, so the next ShowTopic
    // reads it and the count goes from 1 to 2.
    Pane.Browser()->clear();
    Pane.ShowTopic(topic);
    EXPECT_EQ(reads, 2);
    EXPECT_TRUE(Pane.Browser()->toPlainText().contains("other"));
    // Reads even though the topic is on display: 2 becomes 3.
    Pane.ReloadTopic();
    EXPECT_EQ(reads, 3);
}

TEST_F(WebHelpPane, MissingTopicShowsTopicNotAvailable)
{
    Pane.ShowTopic(Dir.filePath("missing.htm"));
    EXPECT_EQ(Pane.Browser()->toPlainText().trimmed(), "Topic not available");
}

TEST_F(WebHelpPane, PaneMovesCountOnlyWhileAHostListens)
{
    Pane.show();
    int hovers = 0;
    for (int i = 0; i < 20; ++i)
        Pane.move(10 + i, 10); // no host yet: not counted
    Pane.OnHover = [&](TFormWebHelp *, bool &docked) {
        ++hovers;
        EXPECT_TRUE(docked);
    };
    for (int i = 0; i < 16; ++i) {
        // Sent straight to the pane, so the count does not depend on the window system; 16 events
        // match the docked step and give one call.
        QMoveEvent move(QPoint(40 + i, 10), QPoint(39 + i, 10));
        QCoreApplication::sendEvent(&Pane, &move);
    }
    EXPECT_EQ(hovers, 1);
}
