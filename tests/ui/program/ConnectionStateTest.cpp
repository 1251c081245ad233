// The addressable connection of the assembled program against the panel simulator over TCP on
// 127.0.0.1, as a user drives it from the menus: which communication commands are offered in each
// state, Project > Close while connected, the Communication Status window once the user closes it or
// the link gives up, "Disconnected..." said once, the trace file of the Debug setting, and a status
// poll whose answer cannot be read.
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "MainWindowUser.h"
#include "PanelSimProgram.h"
#include "diagnostics/windows/FormDiagnostics.h"
#include "properties/helppane/FormWebHelp.h"
#include "ui/connection/ConnectionController.h"
#include "ui/windows/MainWindowConnection.h"
#include "foundation/controls/MessageBoxPrompter.h"
#include "ui/Prompter.h"

namespace qorv {
namespace {

using namespace test;

// Which Communication commands the user can choose.
struct TOffered
{
    bool Connect, Disconnect, Read, Write;
    bool operator==(const TOffered &) const = default;
};

constexpr TOffered NotConnected{true, false, true, true};
constexpr TOffered Connected{false, true, true, true};

class ConnectionState : public TPanelSimProgram
{
protected:
    void SetUp() override
    {
        TPanelSimProgram::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NO_FATAL_FAILURE(ChooseTcpIpToTheSimulator());
    }

    TOffered Commands()
    {
        return {Offered(QStringLiteral("TovraConnect")), Offered(QStringLiteral("TovraDisconnect")),
                Offered(QStringLiteral("TovraReadFromPanel")), Offered(QStringLiteral("TovraWriteToPanel"))};
    }
    // The page's controls a user reaches: Connect, the connection-method choice, Read and Write.
    bool PageControlsEnabled()
    {
        bool enabled = true;
        for (const char *name : {"btnConnect", "rgTovraConnectionMethod", "btnReadFromPanel", "btnWriteToPanel"})
            enabled = enabled && Control(name)->isEnabled();
        return enabled;
    }
    // Write To Panel from the menu, the validation's warnings answered Yes; true once it is written.
    bool WriteFromTheMenu()
    {
        Harness.Prompter.Answers = {TPromptAnswer::Yes, TPromptAnswer::Yes};
        OnModalOf<ReportPreviewDialog>([](ReportPreviewDialog *Report) { Report->reject(); });
        Choose(QStringLiteral("TovraWriteToPanel"));
        return WaitUntil([&] { return StatusLog().contains(QStringLiteral("Write to panel complete")); }, 30000);
    }
};

TEST_F(ConnectionState, EachCommandIsOfferedWhenItCanWork)
{
    EXPECT_EQ(Commands(), NotConnected);
    EXPECT_TRUE(PageControlsEnabled());

    ASSERT_TRUE(ConnectFromTheMenu()) << StatusLog().toStdString();
    EXPECT_EQ(Commands(), Connected);

    Choose(QStringLiteral("TovraDisconnect"));
    ASSERT_TRUE(WaitUntil([&] { return RequestCount(133) == 1 && !Manager().Link()->Connected(); }));
    EXPECT_EQ(Commands(), NotConnected);
    EXPECT_TRUE(PageControlsEnabled());
}

TEST_F(ConnectionState, AConnectionThatCannotStartLeavesEveryCommandUsable)
{
    // As when the panel's mapping copy (".AMP") could not be opened.
    View().Panels().FreeMappingPanel();
    Choose(QStringLiteral("TovraConnect"));
    EXPECT_TRUE(StatusLog().contains(QStringLiteral("No Tovra Panel Selected"))) << StatusLog().toStdString();
    EXPECT_EQ(Manager().State(), TTovraSessionManager::ssIdle);
    EXPECT_EQ(Commands(), NotConnected);
    EXPECT_TRUE(PageControlsEnabled());
    EXPECT_EQ(Control<QAbstractButton>("btnConnect")->text(), QStringLiteral("Connect"));
}

TEST_F(ConnectionState, WithNoProjectOpenNoCommunicationIsOffered)
{
    Choose(QStringLiteral("mnuClose"));
    ASSERT_EQ(View().Panels().CurrentPanel(), nullptr);
    EXPECT_EQ(Commands(), (TOffered{false, false, false, false}));
}

TEST_F(ConnectionState, ProjectCloseWhileConnectedAsksAndDisconnectsFirst)
{
    ASSERT_TRUE(ConnectFromTheMenu()) << StatusLog().toStdString();

    Harness.Prompter.Answers = {TPromptAnswer::No};
    Choose(QStringLiteral("mnuClose"));
    EXPECT_EQ(ShownTexts(), QStringList{QStringLiteral("Do you want to disconnect from communication?")});
    EXPECT_EQ(Manager().State(), TTovraSessionManager::ssConnected);
    EXPECT_NE(View().Panels().CurrentPanel(), nullptr);

    Harness.Prompter.Answers = {TPromptAnswer::Yes};
    Choose(QStringLiteral("mnuClose"));
    ASSERT_TRUE(WaitUntil([&] { return View().Panels().CurrentPanel() == nullptr; }));
    EXPECT_EQ(RequestCount(133), 1);
    EXPECT_FALSE(Manager().Link()->Connected());
    EXPECT_EQ(Manager().State(), TTovraSessionManager::ssIdle);
    EXPECT_FALSE(Offered(QStringLiteral("TovraConnect")));
    EXPECT_FALSE(Offered(QStringLiteral("mnuSave")));
}

TEST_F(ConnectionState, TheStatusWindowStaysClosedOnceTheUserClosesIt)
{
    TCommStatusForm &status = GetCommStatusForm();
    // It belongs to the main window: a question or report opened later comes in front of it.
    EXPECT_EQ(status.parentWidget(), &Window());
    EXPECT_FALSE(status.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    const std::vector<std::pair<const char *, std::function<void()>>> closings = {
        {"its Close button", [&] { QTest::mouseClick(status.MultiButton(), Qt::LeftButton); }},
        {"the window manager", [&] { status.close(); }},
    };
    for (const auto &[how, close] : closings) {
        // After a write the window is shown again with its closing line.
        ASSERT_TRUE(WriteFromTheMenu()) << how << ' ' << ShownTexts().join('|').toStdString();
        ASSERT_TRUE(WaitUntil([&] { return status.isVisible() && status.Finished(); })) << how;
        close();
        RunPostedEvents();
        EXPECT_FALSE(status.isVisible()) << how;
    }
}

TEST_F(ConnectionState, AWriteOnAnOpenSessionLeavesItOpenAndItsMethodFixed)
{
    QWidget *methods = Control("rgTovraConnectionMethod");
    EXPECT_TRUE(methods->isEnabled());
    ASSERT_TRUE(ConnectFromTheMenu()) << StatusLog().toStdString();
    RunPostedEvents();
    EXPECT_FALSE(methods->isEnabled());

    ASSERT_TRUE(WriteFromTheMenu()) << StatusLog().toStdString();
    ASSERT_TRUE(WaitUntil([&] { return Control("btnReadFromPanel")->isEnabled(); }));
    RunPostedEvents();
    EXPECT_EQ(Manager().State(), TTovraSessionManager::ssConnected);
    EXPECT_EQ(Control<QAbstractButton>("btnConnect")->text(), QStringLiteral("Disconnect"));
    EXPECT_FALSE(StatusLog().contains(QStringLiteral("Disconnected..."))) << StatusLog().toStdString();
    EXPECT_FALSE(methods->isEnabled());

    Choose(QStringLiteral("TovraDisconnect"));
    ASSERT_TRUE(WaitUntil([&] { return RequestCount(133) == 1 && !Manager().Link()->Connected(); }));
    EXPECT_TRUE(methods->isEnabled());
}

TEST_F(ConnectionState, TheStatusWindowOfAFailedConnectionClosesAloneWhicheverWay)
{
    TCommStatusForm &status = GetCommStatusForm();
    TFormObjectInspector &inspector = *Window().Inspector();
    struct TFailure
    {
        const char *Why, *Set, *Reset;
    };
    const TFailure failures[] = {
        {"wrong password", "set password 9999", "set password 1234"},
        {"panel of another brand", "set brand 3", "set brand 2"},
    };
    const std::vector<std::pair<const char *, std::function<void()>>> closings = {
        {"Escape", [&] { QTest::keyClick(&status, Qt::Key_Escape); }},
        {"Close", [&] { QTest::mouseClick(status.MultiButton(), Qt::LeftButton); }},
    };
    for (const TFailure &failure : failures)
        for (const auto &[how, close] : closings) {
            SCOPED_TRACE(std::string(failure.Why) + ", " + how);
            ASSERT_TRUE(inspector.isVisible());
            const bool helpShown = inspector.HelpPane() && inspector.HelpPane()->isVisible();
            ASSERT_TRUE(Sim.Control(QLatin1String(failure.Set)));
            Choose(QStringLiteral("TovraConnect"));
            ASSERT_TRUE(WaitUntil([&] {
                return status.Finished() && Manager().State() == TTovraSessionManager::ssIdle;
            })) << StatusLog().toStdString();
            RunPostedEvents();
            ASSERT_TRUE(status.isVisible());
            close();
            RunPostedEvents();
            EXPECT_FALSE(status.isVisible());
            EXPECT_TRUE(inspector.isVisible());
            EXPECT_EQ(inspector.HelpPane() && inspector.HelpPane()->isVisible(), helpShown);
            ASSERT_TRUE(Sim.Control(QLatin1String(failure.Reset)));
            Harness.Prompter.Prompts.clear();
        }
}

TEST_F(ConnectionState, AWriteThatConnectedByItselfSaysDisconnectedOnce)
{
    // Yes to the validation's warnings and to connecting.
    Harness.Prompter.Answers = {TPromptAnswer::Yes, TPromptAnswer::Yes, TPromptAnswer::Yes};
    OnModalOf<ReportPreviewDialog>([](ReportPreviewDialog *Report) { Report->reject(); });
    Choose(QStringLiteral("TovraWriteToPanel"));
    ASSERT_TRUE(WaitUntil([&] {
        return StatusLog().contains(QStringLiteral("Write to panel complete")) && !Manager().Link()->Connected()
               && Manager().State() == TTovraSessionManager::ssIdle;
    }, 30000)) << StatusLog().toStdString();
    RunPostedEvents();
    EXPECT_EQ(StatusLog().split(u'\n').count(QStringLiteral("Disconnected...")), 1) << StatusLog().toStdString();
}

TEST_F(ConnectionState, AfterRetriesFailTheStatusWindowOnlyCloses)
{
    TCommStatusForm &status = GetCommStatusForm();
    ASSERT_TRUE(ConnectFromTheMenu()) << StatusLog().toStdString();
    // The panel stops answering the write: the link retries, then gives up.
    Manager().Link()->SetReplyTimeoutMs(500);
    ASSERT_TRUE(Sim.Control(QStringLiteral("fault silence always cmd 131")));
    Harness.Prompter.Answers = {TPromptAnswer::Yes, TPromptAnswer::Yes};
    OnModalOf<ReportPreviewDialog>([](ReportPreviewDialog *Report) { Report->reject(); });
    Choose(QStringLiteral("TovraWriteToPanel"));
    ASSERT_TRUE(WaitUntil([&] {
        return StatusLog().contains(QStringLiteral("Retry Failed and Communications Were Aborted"));
    }, 30000)) << StatusLog().toStdString();
    RunPostedEvents();
    EXPECT_EQ(Manager().State(), TTovraSessionManager::ssIdle);
    ASSERT_TRUE(status.isVisible());
    // What the window shows when nothing runs: its button closes it, without a question.
    EXPECT_EQ(status.MultiButton()->text(), QStringLiteral("Close"));
    Harness.Prompter.Prompts.clear();
    QTest::mouseClick(status.MultiButton(), Qt::LeftButton);
    RunPostedEvents();
    EXPECT_FALSE(status.isVisible());
    EXPECT_TRUE(ShownTexts().isEmpty()) << ShownTexts().join('|').toStdString();
    EXPECT_TRUE(Offered(QStringLiteral("TovraConnect")));
}

TEST_F(ConnectionState, ReadCompleteAndTheOverwriteQuestionComeOneAfterTheOther)
{
    ASSERT_TRUE(ConnectFromTheMenu()) << StatusLog().toStdString();
    // The panel holds a configuration to read.
    ASSERT_TRUE(WriteFromTheMenu()) << StatusLog().toStdString();
    ASSERT_TRUE(WaitUntil([&] { return Control("btnReadFromPanel")->isEnabled(); }));
    RunPostedEvents();

    // The program's own message boxes, each answered as it comes to the front: OK, and No.
    TMessageBoxPrompter boxes;
    SetPrompter(&boxes);
    QStringList texts;
    int mostOpen = 0;
    std::function<void()> answerNext = [&] {
        OnModalOf<QMessageBox>(
            [&](QMessageBox *Box) {
                int open = 0;
                for (QWidget *window : QApplication::topLevelWidgets())
                    open += qobject_cast<QMessageBox *>(window) && window->isVisible() ? 1 : 0;
                mostOpen = std::max(mostOpen, open);
                texts << Box->text();
                QAbstractButton *answer = Box->button(QMessageBox::No) ? Box->button(QMessageBox::No)
                                                                       : Box->button(QMessageBox::Ok);
                QTest::mouseClick(answer, Qt::LeftButton);
                if (texts.size() < 2)
                    answerNext();
            },
            QDeadlineTimer(30000));
    };
    answerNext();
    Choose(QStringLiteral("TovraReadFromPanel"));
    const bool answered = WaitUntil([&] { return texts.size() == 2; }, 30000);
    SetPrompter(&Harness.Prompter);
    ASSERT_TRUE(answered) << texts.join('|').toStdString() << StatusLog().toStdString();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Read from panel complete"),
                                  QStringLiteral("Overwrite QORV data with panel data?")}));
    EXPECT_EQ(mostOpen, 1);
}

TEST_F(ConnectionState, TheTraceFileOfTheDebugSettingHoldsNoSecret)
{
    AddProgramSettings({QStringLiteral("Debug=1"), QStringLiteral("DisplayPacket=1")});
    ASSERT_TRUE(ConnectFromTheMenu()) << StatusLog().toStdString();
    // The packet dumps of DisplayPacket reach the Communication Status log.
    EXPECT_TRUE(StatusLog().contains(QStringLiteral("Received:")));
    Choose(QStringLiteral("TovraDisconnect"));
    ASSERT_TRUE(WaitUntil([&] { return RequestCount(133) == 1 && !Manager().Link()->Connected(); }));

    QFile file(Harness.AppFolder() + QStringLiteral("TovraComTrace.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString trace = QString::fromLatin1(file.readAll());
    for (const char *line : {"Connect via TCPIP", "Status Request", "Received:", "Terminate Communications"})
        EXPECT_TRUE(trace.contains(QLatin1String(line))) << line;
    // Initiate Session carries the password "1234" packed as 21 43 00 00: its bytes are masked.
    const QRegularExpression initiate(
        QStringLiteral("Initiate Session\r\n-?\\d{10}  \\[00\\]\\[08\\]\\[[0-9A-F]{2}\\]\\[86\\](\\[\\*\\*\\]){4}\r\n"));
    EXPECT_TRUE(initiate.match(trace).hasMatch()) << trace.toStdString();
    EXPECT_FALSE(trace.contains(QStringLiteral("[86][21][43]")));
}

TEST_F(ConnectionState, AStatusAnswerThatCannotBeReadIsReportedOnce)
{
    ASSERT_TRUE(ConnectFromTheMenu()) << StatusLog().toStdString();
    // From now on the panel answers the status request with one byte of its 65.
    ASSERT_TRUE(Sim.Control(QStringLiteral("answer 129 00")));
    bool opened = false;
    OnModalOf<TFormDiagnostics>([&](TFormDiagnostics *Diagnostics) {
        opened = true;
        // The polls come faster than the panel's refresh rate would have them.
        Manager().SetPollIntervalMs(50);
        const int before = RequestCount(129);
        EXPECT_TRUE(WaitUntil([&] { return RequestCount(129) >= before + 4; }, 20000));
        Diagnostics->reject();
    });
    Choose(QStringLiteral("mnuStatusDiagnostic"));
    ASSERT_TRUE(opened);
    EXPECT_EQ(ShownTexts().count(QStringLiteral("Stream read error")), 1) << ShownTexts().join('|').toStdString();
    EXPECT_EQ(Manager().State(), TTovraSessionManager::ssConnected);
    EXPECT_TRUE(Manager().PollTimerActive());
}

// Device Faults > Refresh against a panel that answers the mapping errors request short: the error
// names the step that failed, not only what the reader met.
TEST_F(ConnectionState, ARefreshThatFailsSaysWhichStepFailed)
{
    ASSERT_TRUE(ConnectFromTheMenu()) << StatusLog().toStdString();
    ASSERT_TRUE(Sim.Control(QStringLiteral("answer 154 00")));
    bool opened = false;
    OnModalOf<TFormDiagnostics>([&](TFormDiagnostics *Diagnostics) {
        opened = true;
        QTabBar *tabs = Diagnostics->pcDiagnostics()->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(int(TDiagnosticsPage::DeviceFaults)).center());
        QPushButton *refresh = Diagnostics->btnRefresh(0);
        EXPECT_TRUE(WaitUntil([&] { return refresh->isVisible() && refresh->isEnabled(); }));
        QTest::mouseClick(refresh, Qt::LeftButton);
        EXPECT_TRUE(WaitUntil([&] {
            return ShownTexts().join('|').contains(QStringLiteral("the panel's answer was incomplete"));
        }, 20000)) << ShownTexts().join('|').toStdString();
        Diagnostics->reject();
    });
    Choose(QStringLiteral("mnuStatusDiagnostic"));
    ASSERT_TRUE(opened);
    QString said;
    for (const QString &text : ShownTexts())
        if (text.contains(QStringLiteral("the panel's answer was incomplete")))
            said = text;
    EXPECT_TRUE(said.startsWith(QStringLiteral("Reading Mapping Errors"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("Loop 1 failed:\nthe panel's answer was incomplete"))) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("  "))) << said.toStdString();
}

// A read from the panel that fails gives back the inspector it hid, without a click on a node.
TEST_F(ConnectionState, AFailedReadShowsTheInspectorAgain)
{
    TFormObjectInspector &inspector = *Window().Inspector();
    ASSERT_TRUE(inspector.isVisible());
    ASSERT_TRUE(ConnectFromTheMenu()) << StatusLog().toStdString();
    // The panel answers the request for its internal points with one byte.
    ASSERT_TRUE(Sim.Control(QStringLiteral("answer 159 00")));
    Choose(QStringLiteral("TovraReadFromPanel"));
    ASSERT_TRUE(WaitUntil([&] { return !Window().Connection().Controller().Reading(); }, 20000))
        << StatusLog().toStdString();
    RunPostedEvents();
    EXPECT_TRUE(inspector.isVisible()) << StatusLog().toStdString() << "|" << ShownTexts().join('|').toStdString();
}

// The Communication menu's hidden read (ConfigUpload1) hides the inspector as every read does: when
// it fails, the inspector comes back without a click on a node. The item is never shown, so its
// action is triggered as its menu would.
TEST_F(ConnectionState, AFailedReadOfTheHiddenItemShowsTheInspectorAgain)
{
    TFormObjectInspector &inspector = *Window().Inspector();
    ASSERT_TRUE(inspector.isVisible());
    ASSERT_TRUE(ConnectFromTheMenu()) << StatusLog().toStdString();
    ASSERT_TRUE(Sim.Control(QStringLiteral("answer 159 00")));
    QAction *read = FindMenuItem(Window(), QStringLiteral("ConfigUpload1"));
    ASSERT_TRUE(read);
    read->trigger();
    EXPECT_FALSE(inspector.isVisible());
    ASSERT_TRUE(WaitUntil([&] { return !Window().Connection().Controller().Reading(); }, 20000))
        << StatusLog().toStdString();
    RunPostedEvents();
    EXPECT_TRUE(inspector.isVisible()) << StatusLog().toStdString() << "|" << ShownTexts().join('|').toStdString();
}

// The tree's Communication nodes choose the connection as the radio buttons do: the panel's
// connection changes with the click, not only the check mark.
TEST_F(ConnectionState, TheTreesCommunicationNodesChooseTheConnection)
{
    for (const TConnectionType type : {TConnectionType::ctModem, TConnectionType::ctComPort, TConnectionType::ctTcpIp}) {
        SCOPED_TRACE(int(type));
        const QModelIndex node = FindByCode(PanelNode(QStringLiteral("PANEL1")), 951 + int(type));
        ASSERT_TRUE(node.isValid());
        ASSERT_TRUE(ClickTreeNode(*View().Tree(), node));
        RunPostedEvents();
        EXPECT_EQ(SelectedCaption(), node.data().toString());
        EXPECT_EQ(Panel().Connection_Type(), type);
        auto *methods = Control<QGroupBox>("rgTovraConnectionMethod")->findChild<QButtonGroup *>();
        ASSERT_TRUE(methods);
        EXPECT_EQ(methods->checkedId(), int(type));
    }
}

} // namespace
} // namespace qorv
