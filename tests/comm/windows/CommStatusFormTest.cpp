// The "Communication Status" and "Please Wait" windows: their lines, counts, closing styles and
// buttons, driven by the session manager over an in-memory panel.
#include "comm/windows/BusyForm.h"
#include "comm/windows/CommStatusForm.h"

#include "../SessionFixture.h"
#include "QStringPrinter.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace qorv {
namespace {

using namespace test;

// One entry for each line of the log. An empty log gives a list with one empty string, not an
// empty list.
QStringList Lines(const TCommStatusForm &form)
{
    return form.EventLog()->toPlainText().split(QLatin1Char('\n'));
}

// Reads the colour of the first piece of text in the last line, so that line must not be empty.
QColor LastLineColour(const TCommStatusForm &form)
{
    const QTextBlock block = form.EventLog()->document()->lastBlock();
    return block.begin().fragment().charFormat().foreground().color();
}

TEST(CommStatusLog, LinesCountsAndClosingStyles)
{
    TCommStatusLog log;
    EXPECT_EQ(log.InfoLine(" "), TStatusLine{" "});
    EXPECT_EQ(log.InfoLine("Status Request"), TStatusLine{"(INFO) Status Request"});
    // The closing line depends on what was logged before it. With no retry and no error it is
    // blue; after a retry it is olive and gets the suffix; after an error it is red without the
    // suffix, even though two retries are still counted. Closing does not reset the counts, which
    // is why the later calls build on the earlier ones.
    EXPECT_EQ(log.FinishLine("Done"), (TStatusLine{"Done", TStatusLineStyle::Blue}));
    log.InfoLine("Retransmitting . . .");
    log.InfoLine("Retransmitting . . .");
    EXPECT_EQ(log.RetryCount(), 2);
    EXPECT_EQ(log.FinishLine("Done"), (TStatusLine{"Done with Retries!", TStatusLineStyle::Olive}));
    EXPECT_EQ(log.ErrorLine(3, "Packet CRC Error"), (TStatusLine{"(ERROR) 3 : Packet CRC Error", TStatusLineStyle::Red}));
    EXPECT_EQ(log.FinishLine("Done"), (TStatusLine{"Done", TStatusLineStyle::Red}));
    EXPECT_EQ(log.FinishLine(QString()), TStatusLine{});
    EXPECT_TRUE(TCommStatusLog::CancelOnlyCloses(0));
    EXPECT_TRUE(TCommStatusLog::CancelOnlyCloses(3));
    EXPECT_FALSE(TCommStatusLog::CancelOnlyCloses(1));
}

// Puts a real status window in place of the one the session fixture reports to, so the tests can
// read on screen what the manager and the link do.
class CommStatusWindow : public TSessionFixture
{
protected:
    CommStatusWindow()
    {
        EditionCode = 3;
        Form.SetManager(&Manager);
        // Stands in for the user: it notes each question and agrees. Tests that need a refusal
        // replace it.
        Form.AskYesNo = [this](const QString &q) {
            Questions << q;
            return true;
        };
        StatusWindow.PassTo = &Form;
    }
    ~CommStatusWindow() override { EditionCode = 0; }

    TCommStatusForm Form;
    QStringList Questions;
};

TEST_F(CommStatusWindow, ShowsTheLinkTextsAndFinishes)
{
    EXPECT_EQ(Form.windowTitle(), "Communication Status");
    EXPECT_EQ(Form.MultiButton()->text(), "Cancel");
    ASSERT_TRUE(Connect());
    Form.ShowForJob();
    Manager.PollTick();
    Settle();
    EXPECT_EQ(Lines(Form).mid(0, 3), QStringList({" ", "(INFO) Status Request", "(INFO) Status Requested"}));
    // Nothing was repeated and nothing failed, so the closing line is blue. Finishing also turns
    // the Cancel button into Close.
    Form.Finish("Configuration Download Complete");
    EXPECT_EQ(Lines(Form).last(), "Configuration Download Complete");
    EXPECT_EQ(LastLineColour(Form), QColor(Qt::blue));
    EXPECT_EQ(Form.MultiButton()->text(), "Close");
}

TEST_F(CommStatusWindow, HearsTheAttachedLinkOnceUntilDetached)
{
    ASSERT_TRUE(Connect());
    Form.ShowForJob();
    TTovraBaseCommunication *link = Manager.Link();
    // The link is already attached at this point. A second attachment must not add a second
    // listener, or each text below would show twice and the error count would be 2.
    Form.AttachLink(link, false); // attached again for the next job
    link->ShowStatusText("Status Request");
    link->ReportLinkError(3, "Packet CRC Error");
    EXPECT_EQ(Lines(Form).filter("Status Request").size(), 1);
    EXPECT_EQ(Lines(Form).filter("Packet CRC Error").size(), 1);
    EXPECT_EQ(Form.ErrorCountLabel()->text(), "1");
    // Detaching stops further lines but keeps the count, so the label still shows 1 after the
    // second error.
    Form.AttachLink(nullptr, true);
    link->ShowStatusText("Session initiated");
    link->ReportLinkError(4, "NACK B");
    EXPECT_TRUE(Lines(Form).filter("Session initiated").isEmpty());
    EXPECT_EQ(Form.ErrorCountLabel()->text(), "1");
}

TEST_F(CommStatusWindow, RetriesAndErrorsColourTheClosingLine)
{
    Form.ShowForJob();
    Form.ShowInfoLine("Retransmitting . . .");
    Form.ShowInfoLine("Retransmitting . . .");
    EXPECT_EQ(Form.RetryCountLabel()->text(), "2");
    Form.Finish("History Report Upload Complete");
    EXPECT_EQ(Lines(Form).last(), "History Report Upload Complete with Retries!");
    EXPECT_EQ(LastLineColour(Form), QColor(128, 128, 0));

    // Starting another job sets the counts back to 0. Without that, the two retries of the first
    // job would carry over into this one.
    Form.ShowForJob();
    EXPECT_EQ(Form.RetryCountLabel()->text(), "0");
    Form.ShowInfoLine("Retransmitting . . .");
    Form.ShowErrorLine(3, "Packet CRC Error");
    Form.Finish("History Report Upload Complete");
    EXPECT_EQ(Lines(Form).last(), "History Report Upload Complete");
    EXPECT_EQ(LastLineColour(Form), QColor(Qt::red));
    EXPECT_EQ(Form.ErrorCountLabel()->text(), "1");
}

TEST_F(CommStatusWindow, HistoryUploadClosesByHowItWent)
{
    struct Case
    {
        const char *Name;
        bool Drop;
        QColor Colour;
        const char *Last;
    };
    const QList<Case> cases = {
        {"dropped page", true, QColor(128, 128, 0), "History Report Upload Complete with Retries!"},
        {"bad CRC", false, QColor(Qt::red), "History Report Upload Complete"},
    };
    // The faults below are set on the serial line, so the session has to run over the COM port.
    Current.Connection = TConnectionType::ctComPort;
    ASSERT_TRUE(Connect());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // The stuffed CRC byte must not be the one that is flipped: a reply whose CRC needs no stuffing.
        Others[cmdEventHistoryReport] = QByteArray(100, '\0');
        // Each case causes a single fault. A dropped reply is only repeated and counts as a retry,
        // while a damaged one is also reported as an error, hence the different closing colours.
        if (c.Drop)
            Serial.DropNext = 1;
        else
            Serial.CorruptNext = 1;
        int done = 0;
        Manager.ReadEventHistory([&] { ++done; });
        Settle();
        // The first Settle runs the exchange as far as it gets. Moving the test clock on by the
        // reply timeout lets a missing reply expire without real waiting, and the second Settle
        // runs the repeat.
        Clock.Advance(TTovraBaseCommunication::DefaultReplyTimeoutMs);
        Settle();
        // The step after the upload runs exactly once in both cases: one fault neither ends the
        // upload nor completes it twice.
        EXPECT_EQ(done, 1);
        EXPECT_EQ(Lines(Form).last(), c.Last);
        EXPECT_EQ(LastLineColour(Form), c.Colour);
    }
}

TEST_F(CommStatusWindow, CancelWhileConnectingEndsTheConnectionWithoutAQuestion)
{
    bool connectedStepRan = false;
    Manager.ConnectToPanel(&Mapping, &Read, [&] { connectedStepRan = true; }, {}, &Current, &Diagnostics);
    // There is deliberately no Settle before this check, since it could let the connection
    // complete and the click would then meet another state.
    ASSERT_EQ(Manager.State(), TTovraSessionManager::ssConnecting);
    Form.show();
    Form.MultiButton()->click();
    EXPECT_TRUE(Questions.isEmpty());
    EXPECT_FALSE(Form.isVisible());
    EXPECT_EQ(Manager.State(), TTovraSessionManager::ssIdle);
    // Gives anything still pending a chance to run, to show that the connected step was dropped
    // and not merely delayed.
    Settle();
    EXPECT_FALSE(connectedStepRan);
}

TEST_F(CommStatusWindow, EscapeAsksBeforeItDisconnects)
{
    ASSERT_TRUE(Connect());
    Form.ShowForJob();
    Form.AskYesNo = [this](const QString &q) {
        Questions << q;
        return false;
    };
    // The key goes to the log and not to the window itself, so Escape has to work while the log
    // has the focus. The answer is no, so both the window and the connection stay.
    QTest::keyClick(Form.EventLog(), Qt::Key_Escape);
    EXPECT_EQ(Questions, QStringList({"Are you sure that you want to disconnect?"}));
    EXPECT_TRUE(Form.isVisible());
    EXPECT_EQ(Manager.State(), TTovraSessionManager::ssConnected);
}

// The user ended the write: it was cancelled, and no error says it failed.
TEST_F(CommStatusWindow, CancelDuringAnImageIsNoError)
{
    ASSERT_TRUE(Connect());
    Line.Log.clear();
    // SilentFrom is a position in Line.Log from which the panel stops answering. The log was just
    // cleared, so 0 covers everything sent from here on.
    Line.SilentFrom = 0; // the panel image gets no answer
    Manager.WriteConfigurationToPanel([] {});
    Settle();
    // Makes sure the image is really under way, so that the click interrupts a running command.
    ASSERT_EQ(Manager.Link()->CurrentCommand(), cmdConfigurationDownload);
    Form.MultiButton()->click();
    EXPECT_EQ(Questions, QStringList({"Are you sure that you want to disconnect?"}));
    EXPECT_TRUE(Lines(Form).filter("(ERROR)").isEmpty()) << Lines(Form).join('|').toStdString();
}

TEST_F(CommStatusWindow, BusyWindowWaitsForTheLink)
{
    ASSERT_TRUE(Connect());
    // The fixture keeps only a pointer to this local window, so no wait may start after the test
    // body ends.
    TBusyForm busy([this](const QString &line) { Form.AddCommStatusLine(line); }, Clock);
    BusyWaiter.PassTo = &busy;
    Form.ShowForJob();
    // A poll that gets no answer keeps the link busy.
    Line.SilentFrom = int(Line.Log.size());
    Manager.PollTick();
    ASSERT_TRUE(Manager.HasContinuation());
    int done = 0;
    Manager.ReadEventHistory([&] { ++done; });
    EXPECT_TRUE(busy.isVisible());
    // The window ticks once a second and logs a line each time. The count below matches whole
    // lines, so it does not take in the later line about the completed wait.
    Clock.Advance(1000);
    Clock.Advance(1000);
    EXPECT_EQ(Lines(Form).count("Busy timer"), 2);
    // The outstanding poll ends: the window closes at the next second.
    Line.SilentFrom = -1;
    // Removing the response handler ends the continuation that the history request waits for. The
    // window notices this only at its next tick, hence the further second.
    Manager.Link()->SetOnResponse(nullptr);
    Clock.Advance(1000);
    EXPECT_FALSE(busy.isVisible());
    EXPECT_TRUE(Lines(Form).contains("Busy timer wait complete"));
    Settle();
    EXPECT_EQ(done, 1);
}

TEST_F(CommStatusWindow, BusyWindowCancelSendsNothing)
{
    ASSERT_TRUE(Connect());
    TBusyForm busy([this](const QString &line) { Form.AddCommStatusLine(line); }, Clock);
    BusyWaiter.PassTo = &busy;
    Line.SilentFrom = int(Line.Log.size());
    Manager.PollTick();
    // Taken after the poll went out, so any later growth of the log would come from the history
    // request that the user cancelled.
    const int sent = int(Line.Log.size());
    Manager.ReadEventHistory([] {});
    ASSERT_TRUE(busy.isVisible());
    busy.CancelButton()->click();
    EXPECT_FALSE(busy.isVisible());
    // Three more seconds would be enough for a wait that was still running to tick and send its
    // request.
    Clock.Advance(3000);
    Settle();
    EXPECT_EQ(int(Line.Log.size()), sent);
}

} // namespace
} // namespace qorv
