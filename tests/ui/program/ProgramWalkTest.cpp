// Short walks through the assembled program (see ProgramWalk.h): a few fixed seeds, each a couple of
// dozen steps with every group of actions, every invariant checked after every step. QORV_WALK_SEED,
// QORV_WALK_STEPS and QORV_WALK_KNOWN replay a walk that scripts/walk.sh reported.
#include <gtest/gtest.h>

#include <QItemSelectionModel>
#include <QSignalBlocker>
#include <QTest>
#include <QTreeView>

#include "ProgramWalk.h"

#include <QDialog>
#include <QWindow>
#include <QActionGroup>
#include <QMenu>

#include "comm/Communication.h"
#include "comm/JobHold.h"
#include "comm/windows/CommStatusForm.h"
#include "panels/ConvFamilyPanel.h"
#include "panels/TovraPanel.h"
#include "ui/connection/TovraSession.h"

namespace qorv {
namespace {

using namespace test;

class ProgramWalk : public TProgramWalk, public ::testing::WithParamInterface<quint32>
{
};

TEST_P(ProgramWalk, KeepsEveryInvariant)
{
    Walk(TWalkPlan::FromEnvironment(GetParam(), 24), TWalkFlags::FromEnvironment());
}

INSTANTIATE_TEST_SUITE_P(Seeds, ProgramWalk, ::testing::Values(1u, 2u, 3u, 4u));

using ProgramWalkCheck = TProgramWalk;

// The walk's check of the tree sees a highlight that is not the node shown: PANEL1 highlighted
// (as a refused click once left it) while PANEL2's page is shown.
TEST_F(ProgramWalkCheck, TheTreeCheckReportsAHighlightThatIsNotShown)
{
    ClickNode(PanelNode(QStringLiteral("PANEL2")));
    ASSERT_EQ(CurrentName(), QStringLiteral("PANEL2"));
    EXPECT_EQ(TreeMismatch(), QString());
    View().Tree()->selectionModel()->select(PanelNode(QStringLiteral("PANEL1")), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(TreeMismatch(), QStringLiteral("the tree highlights \"PANEL1\" with \"PANEL2\" current"));
    // Current and highlighted alike, but not what is shown.
    View().Tree()->selectionModel()->blockSignals(true);
    View().Tree()->selectionModel()->setCurrentIndex(PanelNode(QStringLiteral("PANEL1")), QItemSelectionModel::ClearAndSelect);
    View().Tree()->selectionModel()->blockSignals(false);
    EXPECT_EQ(TreeMismatch(), QStringLiteral("the tree highlights \"PANEL1\" while the page of PANEL2 is shown"));
    // Put back, so that the program is left as a user would leave it.
    View().SelectNode(PanelNode(QStringLiteral("PANEL2")));
    EXPECT_EQ(TreeMismatch(), QString());
}

// ---- Walks that once failed, replayed step by step ----

using ProgramWalkCase = TProgramWalk;

// Each replays a walk that failed on a fault since mended, with that fault's group of actions on.

// The second job on a port with no device behind it says nothing at all.
TEST_F(ProgramWalkCase, ASecondJobOnAPortWithNoDeviceSaysSo)
{
    ReplayKnown(&TWalkFlags::ConvLineCut,
                {QStringLiteral("click PANEL2"), QStringLiteral("conventional line cut"),
                 QStringLiteral("Communication > Read from Panel"), QStringLiteral("wait for the jobs to end"),
                 QStringLiteral("Communication > Read Panel Status")});
}

// A click on PANEL1 while a read holds PANEL2, its question left open while the panel answers: the
// read waited for the answer, and the tree then showed the panel whose page was shown.
TEST_F(ProgramWalkCase, AQuestionLeftOpenDuringAConventionalReadHoldsIt)
{
    ReplayKnown(&TWalkFlags::ConvHolders,
                {QStringLiteral("click PANEL2"), QStringLiteral("Communication > Read from Panel"),
                 QStringLiteral("wait for a request"), QStringLiteral("click the other panel, the question left open over the job"),
                 QStringLiteral("wait for a request")});
}

// The same during an addressable read of PANEL1: the session's reply waits for the answer.
TEST_F(ProgramWalkCase, AQuestionLeftOpenDuringAnAddressableReadHoldsIt)
{
    ReplayKnown(&TWalkFlags::TovraDuringJob,
                {QStringLiteral("Communication > Connect"), QStringLiteral("wait for the jobs to end"),
                 QStringLiteral("Communication > Read From Panel"),
                 QStringLiteral("click the other panel, the question left open over the job"),
                 QStringLiteral("wait for the jobs to end")});
}

// A read of PANEL1 (the second family), a node of its own clicked, a click on PANEL3 answered No, then
// a click on PANEL2 with the question left open. A reply the link had taken in just before the
// question went on behind it; decoded into the read's copy, a NAC zone's change there asked the main
// window to show the highlighted panel, PANEL2, which freed the copy under the decoder. The walk's
// first steps from its seed, as the long walk met them.
TEST_F(ProgramWalkCase, AReplyTakenInBeforeAQuestionWaitsForTheAnswerAndTheReadsCopyStays)
{
    Walk(TWalkPlan{112, 6}, TWalkFlags::All());
}

// The same change in the read's copy, met directly: while the tree highlights PANEL2 (the user being
// asked about leaving PANEL1), a NAC zone of the copy changes. Nothing is shown or loaded for it.
TEST_F(ProgramWalkCase, ANacZoneChangeInTheReadsCopyShowsAndLoadsNothing)
{
    ASSERT_EQ(CurrentName(), QStringLiteral("PANEL1"));
    TTovraPanel *copy = View().Panels().ReadPanel();
    ASSERT_NE(copy, nullptr);
    // As a read makes them before it fills the copy.
    copy->EnsureProperties();
    const auto highlight = [this](const QString &Name) {
        const QSignalBlocker quiet(View().Tree()->selectionModel());
        View().Tree()->selectionModel()->setCurrentIndex(PanelNode(Name), QItemSelectionModel::ClearAndSelect);
    };
    highlight(QStringLiteral("PANEL2"));
    const qsizetype prompts = Harness.Prompter.Prompts.size();
    TPropTovraNACZone &zone = copy->TovraNACZoneAt(1);
    zone.SetNAC_Class(zone.NAC_Class() == TClassType::A ? TClassType::B : TClassType::A);
    EXPECT_EQ(View().Panels().ReadPanel(), copy);
    EXPECT_EQ(CurrentName(), QStringLiteral("PANEL1"));
    EXPECT_EQ(Harness.Prompter.Prompts.size(), prompts);
    highlight(QStringLiteral("PANEL1"));
}

// A node of the read's own panel that opens an editor (Zones) clicked during an addressable read:
// the panel's node was selected again while the click was still being handled, and the click then
// highlighted its own node with the panel's node current.
TEST_F(ProgramWalkCase, AnEditorNodeClickedDuringAReadLeavesThePanelsNodeHighlighted)
{
    Walk(TWalkPlan{102, 4}, TWalkFlags::All());
}

// A question that is not one of the job's own, asked on a tree click while a connection is being
// made to a silent panel (PANEL1's save made to fail first): the connection went on behind it. The
// panel answers the connection's first request and leaves the next unanswered, and the click waits
// for that request, so that however fast the build, the connection is still being made at the click.
TEST_F(ProgramWalkCase, AnyQuestionLeftOpenWhileAConnectionIsMadeHoldsIt)
{
    ASSERT_TRUE(Sim.Control(QStringLiteral("fault silence after 1")));
    Replay({QStringLiteral("Communication > Connect"),
            QStringLiteral("folder in place of PANEL1.XML"), QStringLiteral("conventional line cut"),
            QStringLiteral("click the other panel, the question left open over the job")},
           TWalkFlags::All(), [this] { return Manager().HasContinuation(); });
}

// Close during a conventional read: the next reply was decoded into the freed panel.
TEST_F(ProgramWalkCase, CloseDuringAConventionalReadReachesNothingFreed)
{
    ReplayKnown(&TWalkFlags::ConvHolders,
                {QStringLiteral("click PANEL2"), QStringLiteral("Communication > Read from Panel"),
                 QStringLiteral("wait for a request"), QStringLiteral("Project > Close"), QStringLiteral("wait for a request")});
}

// Close during a conventional history upload: the upload ended without a word.
TEST_F(ProgramWalkCase, CloseDuringAConventionalHistorySaysHowItEnded)
{
    ReplayKnown(&TWalkFlags::ConvHolders,
                {QStringLiteral("click PANEL2"), QStringLiteral("Communication > Read Panel History"),
                 QStringLiteral("wait for a request"), QStringLiteral("Project > Close")});
}

// A conventional job whose start the panel refuses, at the session or at the panel check, ends and
// says it failed; the job's command is offered again.
TEST_F(ProgramWalkCase, AConventionalJobWhoseStartIsRefusedSaysItFailed)
{
    const struct
    {
        const char *Item;
        const char *Job;
    } jobs[] = {{"mnuReadPanelDialer", "Read from Panel"},
                {"mnuWritePanelDialer", "Write to Panel"},
                {"mnuReadPanelStatus", "Read Panel Status"},
                {"mnuReadPanelHistory", "Read Panel History"}};
    const struct
    {
        const char *Name;
        const char *Command;
    } starts[] = {{"the session", "134"}, {"the panel check", "129"}};
    ClickNode(PanelNode(QStringLiteral("PANEL2")));
    ASSERT_EQ(CurrentName(), QStringLiteral("PANEL2"));
    const QByteArray document = ReadBytes(StartedTovraFiles().PanelXmlPath(QStringLiteral("PANEL2")));
    for (const auto &job : jobs) {
        for (const auto &start : starts) {
            SCOPED_TRACE(std::string(job.Job) + ", " + start.Name);
            ASSERT_TRUE(ConvSim().Control(QStringLiteral("fault nack 2 cmd ") + QLatin1String(start.Command)));
            Choose(QLatin1String(job.Item));
            ASSERT_TRUE(WaitUntil([&] { return !ConvJobRunning(); }, 10000));
            const QStringList log = ConvLog();
            EXPECT_TRUE(log.contains(QLatin1String(job.Job) + QStringLiteral(" failed"))) << log.join(u'|').toStdString();
            // The commands follow the program's state as the event loop comes round.
            EXPECT_TRUE(WaitUntil([&] { return Offered(QLatin1String(job.Item)); }, 5000));
            ASSERT_TRUE(ConvSim().Control(QStringLiteral("clear")));
        }
    }
    EXPECT_EQ(ReadBytes(StartedTovraFiles().PanelXmlPath(QStringLiteral("PANEL2"))), document);
}

// After the addressable session has had the port, a conventional job on the direct cable is answered
// instead of waiting out its time-out.
TEST_F(ProgramWalkCase, AConventionalJobAfterAnAddressableSessionIsAnswered)
{
    Harness.Prompter.OnPrompt = [this](const TScriptedPrompter::TPrompt &) { Harness.Prompter.Answers = {TPromptAnswer::Yes}; };
    const auto readStatus = [this] {
        ClickNode(PanelNode(QStringLiteral("PANEL2")));
        EXPECT_EQ(CurrentName(), QStringLiteral("PANEL2"));
        EXPECT_TRUE(WaitUntil([&] { return Offered(QStringLiteral("mnuReadPanelStatus")); }, 5000));
        Choose(QStringLiteral("mnuReadPanelStatus"));
        EXPECT_TRUE(WaitUntil([&] { return !ConvJobRunning(); }, 10000));
        return ConvLog();
    };
    QStringList log = readStatus();
    ASSERT_TRUE(log.contains(QStringLiteral("Status Requested"))) << log.join(u'|').toStdString();
    ClickNode(PanelNode(QStringLiteral("PANEL1")));
    ASSERT_EQ(CurrentName(), QStringLiteral("PANEL1"));
    ASSERT_TRUE(ConnectFromTheMenu());
    Choose(QStringLiteral("TovraDisconnect"));
    ASSERT_TRUE(WaitUntil([&] { return Manager().State() == TTovraSessionManager::ssIdle; }, 10000));
    log = readStatus();
    EXPECT_TRUE(log.contains(QStringLiteral("Status Requested"))) << log.join(u'|').toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("Transmission Failed"))) << log.join(u'|').toStdString();
}

// The walk's check of how the windows stand reports each way it can be broken: two windows each
// other's transient parent, a window over a hidden one, a chain that ends elsewhere than at the main
// window, a window that stays on top.
TEST_F(ProgramWalkCase, TheStackingCheckReportsEveryWayOfStandingWrongly)
{
    const struct
    {
        const char *Name;
        std::function<void(QDialog &First, QDialog &Second)> Break;
        const char *Reported;
    } cases[] = {
        {"a loop",
         [](QDialog &First, QDialog &Second) {
             First.windowHandle()->setTransientParent(Second.windowHandle());
             Second.windowHandle()->setTransientParent(First.windowHandle());
         },
         "its transient parents loop"},
        {"over a hidden window",
         [](QDialog &First, QDialog &Second) {
             First.hide();
             Second.windowHandle()->setTransientParent(First.windowHandle());
         },
         "stands over the hidden window"},
        {"a chain that ends short",
         [](QDialog &, QDialog &Second) { Second.windowHandle()->setTransientParent(nullptr); }, "not at the main window"},
        {"on top", [](QDialog &, QDialog &Second) { Second.windowHandle()->setFlag(Qt::WindowStaysOnTopHint); },
         "stays on top"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        KeepFailuresQuiet();
        QDialog first(&Window());
        QDialog second(&Window());
        first.setWindowTitle(QStringLiteral("First"));
        second.setWindowTitle(QStringLiteral("Second"));
        first.show();
        second.show();
        ASSERT_TRUE(CheckInvariants()) << LastFailure().toStdString();
        c.Break(first, second);
        EXPECT_FALSE(CheckInvariants());
        EXPECT_TRUE(LastFailure().contains(QLatin1String(c.Reported))) << LastFailure().toStdString();
        // Whole again before the windows go.
        for (QDialog *dialog : {&first, &second}) {
            dialog->windowHandle()->setFlag(Qt::WindowStaysOnTopHint, false);
            dialog->windowHandle()->setTransientParent(Window().windowHandle());
        }
    }
}

// A read whose log the user closed, then failed by a silent panel: the failure was in the hidden
// log only.
TEST_F(ProgramWalkCase, AFailureAfterTheLogWasClosedIsOnShow)
{
    ReplayKnown(&TWalkFlags::ConvEarlyEnd,
                {QStringLiteral("click PANEL2"), QStringLiteral("conventional panel silent once"),
                 QStringLiteral("Communication > Read from Panel"), QStringLiteral("close the communication log"),
                 QStringLiteral("wait for the jobs to end")});
}

// A history upload of the addressable panel, edits between jobs: every job a state, every edit kept.
TEST_F(ProgramWalkCase, AnUploadIsAJobAndEditsStay)
{
    ReplayKnown(&TWalkFlags::TovraDuringJob,
                {QStringLiteral("edit the panel"), QStringLiteral("Reports > Panel History"),
                 QStringLiteral("wait for a request"), QStringLiteral("wait for the jobs to end"),
                 QStringLiteral("click PANEL2"), QStringLiteral("edit the panel"),
                 QStringLiteral("Communication > Write to Panel"), QStringLiteral("edit the panel"),
                 QStringLiteral("wait for the jobs to end"), QStringLiteral("click PANEL1"), QStringLiteral("click PANEL2")});
}

// The first family over the modem: a read of PANEL3 ended by a click on its region, a job of the
// cable's panel after it (the call on the modem's port ended first), a node of the job's own panel
// clicked while it runs, and the main window closed during a job.
TEST_F(ProgramWalkCase, TheModemsPanelLeftDuringAJobHearsTheEnd)
{
    AnswerYes = true;
    Replay({QStringLiteral("click PANEL3"), QStringLiteral("Communication > Read from Panel of PANEL3"),
            QStringLiteral("wait for a request"), QStringLiteral("click a node of the job's own panel"),
            QStringLiteral("click the region"), QStringLiteral("click PANEL2"),
            QStringLiteral("Communication > Read Panel Status"), QStringLiteral("click a node of the job's own panel"),
            QStringLiteral("wait for the jobs to end"), QStringLiteral("click PANEL3"),
            QStringLiteral("Communication > Change Passcode of PANEL3"), QStringLiteral("wait for the jobs to end"),
            QStringLiteral("Communication > Read Panel Status of PANEL3"), QStringLiteral("close the main window")},
           TWalkFlags::All());
}

// A job started after one ended by leaving its panel: the panel's late answer to the ended job waited
// on the port and was taken for the answer to the new job's first request, which failed at once while
// the session ran on behind it (a Hang Up then hid the log that said so).
TEST_F(ProgramWalkCase, TheNextJobTakesNoLateAnswerOfTheOneEndedBefore)
{
    AnswerYes = true;
    Replay({QStringLiteral("click PANEL2"), QStringLiteral("Communication > Write to Panel"), QStringLiteral("wait for a request"),
            QStringLiteral("click PANEL1"), QStringLiteral("click PANEL2"), QStringLiteral("Communication > Read Panel Status"),
            QStringLiteral("wait for the jobs to end")},
           TWalkFlags::All());
    const QStringList log = ConvLog();
    EXPECT_TRUE(log.contains(QStringLiteral("Status Requested"))) << log.join(u'|').toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("Read Panel Status failed"))) << log.join(u'|').toStdString();
}

// Hang Up during a history upload that a question had held, then a read: the panel's late answer to
// the Terminate of the job hung up ended the read before it sent anything, without a word.
TEST_F(ProgramWalkCase, TheAnswerToAHungUpJobsTerminateEndsNoLaterJob)
{
    Replay({QStringLiteral("click PANEL2"), QStringLiteral("Communication > Read Panel History"),
            QStringLiteral("click the other panel, the question left open over the job"),
            QStringLiteral("Communication > Hang Up"), QStringLiteral("Communication > Read from Panel"),
            QStringLiteral("wait for the jobs to end")},
           TWalkFlags::All());
}

// A job that ends after the user closed its log, on the cable (PANEL2) and over the modem (PANEL3):
// a write, a completed read, each also where the panel's document cannot be written, and a failed
// job. Its end was said only in the hidden log. A write whose project could not be saved after it
// does not end on its success alone.
struct TEndAfterTheLog
{
    const char *Name;
    const char *Panel;
    const char *Job;
    const char *Before; // a step before the job, or none
    const char *LastLine; // how the log ends
};

class ProgramWalkEndAfterTheLog : public TProgramWalk, public ::testing::WithParamInterface<TEndAfterTheLog>
{
};

TEST_P(ProgramWalkEndAfterTheLog, EndIsOnShow)
{
    const TEndAfterTheLog &end = GetParam();
    const QString panel = QLatin1String(end.Panel);
    const QString of = panel == QLatin1String("PANEL2") ? QString() : QStringLiteral(" of ") + panel;
    QStringList steps{QStringLiteral("click ") + panel};
    if (end.Before)
        steps << QLatin1String(end.Before);
    steps << QLatin1String(end.Job) + of << QStringLiteral("close the communication log")
          << QStringLiteral("wait for the jobs to end");
    AnswerYes = true;
    // The log once the job has ended and what its end led to has run, before the program is left.
    bool shown = false;
    QString last;
    qsizetype step = 0;
    BreakBeforeChecks = [&] {
        if (++step < steps.size())
            return;
        EXPECT_TRUE(WaitUntil([] { return !JobHold().HasWaiting(); }));
        shown = Window().ConvComm().LogWindow().isVisible();
        const QStringList log = ConvLog();
        last = log.isEmpty() ? QString() : log.last();
    };
    Replay(steps, TWalkFlags::All());
    BreakBeforeChecks = nullptr;
    EXPECT_TRUE(shown);
    EXPECT_TRUE(last.contains(QLatin1String(end.LastLine))) << last.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, ProgramWalkEndAfterTheLog,
    ::testing::Values(
        TEndAfterTheLog{"WriteOnCable", "PANEL2", "Communication > Write to Panel", nullptr, "DIALER Download Successful"},
        TEndAfterTheLog{"WriteByModem", "PANEL3", "Communication > Write to Panel", nullptr, "DIALER Download Successful"},
        TEndAfterTheLog{"ReadOnCable", "PANEL2", "Communication > Read from Panel", nullptr, "DIALER Read Successful"},
        TEndAfterTheLog{"ReadByModem", "PANEL3", "Communication > Read from Panel", nullptr, "DIALER Read Successful"},
        TEndAfterTheLog{"WriteOnCableUnsaved", "PANEL2", "Communication > Write to Panel", "folder in place of PANEL2.XML",
                        "Write to Panel completed, but the project could not be saved"},
        TEndAfterTheLog{"WriteByModemUnsaved", "PANEL3", "Communication > Write to Panel", "folder in place of PANEL3.XML",
                        "Write to Panel completed, but the project could not be saved"},
        TEndAfterTheLog{"ReadOnCableUnwritable", "PANEL2", "Communication > Read from Panel",
                        "folder in place of PANEL2.XML", "PANEL2.XML\": Filename refers to a directory"},
        TEndAfterTheLog{"FailedReadOnCable", "PANEL2", "Communication > Read from Panel",
                        "conventional panel refuses once", "QORV data unchanged"},
        TEndAfterTheLog{"FailedWriteByModem", "PANEL3", "Communication > Write to Panel", "modem panel refuses once",
                        "Write to Panel failed"}),
    [](const ::testing::TestParamInfo<TEndAfterTheLog> &Info) { return std::string(Info.param.Name); });

// The log closed while a passcode is changed over the modem: the change was said only in the hidden log.
TEST_F(ProgramWalkCase, APasscodeChangedAfterTheLogWasClosedIsOnShow)
{
    Replay({QStringLiteral("click PANEL3"), QStringLiteral("Communication > Change Passcode of PANEL3"),
            QStringLiteral("close the communication log"), QStringLiteral("wait for the jobs to end")},
           TWalkFlags::All());
}

// Seed 3: a write ended just as the user clicked the addressable panel. The end of the write (save
// and free the open panels, rebuild the tree) ran while the panel's waiting notice painted, and the
// load went on with a node of the old tree: the tree was left with no node current, or the program
// wrote through a freed item. Here the write's end comes as the notice shows, to an intact panel and
// to one whose document is a folder.
class TAtTheWaitingNotice : public QObject
{
public:
    std::function<void()> Run;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Event->type() == QEvent::Show && Watched->inherits("qorv::TFormWaiting") && Run)
            std::exchange(Run, nullptr)();
        return false;
    }
};

TEST_F(ProgramWalkCase, AWritesEndThatComesWhileAPanelLoadsWaitsForTheLoad)
{
    for (const bool broken : {false, true}) {
        SCOPED_TRACE(broken ? "PANEL1.XML a folder" : "PANEL1 intact");
        ClickNode(PanelNode(QStringLiteral("PANEL2")));
        ASSERT_EQ(CurrentName(), QStringLiteral("PANEL2"));
        const QString document = StartedTovraFiles().PanelXmlPath(QStringLiteral("PANEL1"));
        if (broken) {
            ASSERT_TRUE(QFile::remove(document));
            ASSERT_TRUE(QDir().mkpath(document));
        }
        TAtTheWaitingNotice notice;
        notice.Run = [this] { Window().ConvComm().Commands().OnConvWriteDone(); };
        qApp->installEventFilter(&notice);
        ClickNode(PanelNode(QStringLiteral("PANEL1")));
        qApp->removeEventFilter(&notice);
        ASSERT_FALSE(notice.Run) << "no waiting notice was shown";
        // The write's end has come after the load, and the node it reselected is shown.
        ASSERT_TRUE(WaitUntil([&] { return !JobHold().HasWaiting(); }));
        EXPECT_EQ(TreeMismatch(), QString());
        EXPECT_EQ(CurrentName(), broken ? QString() : QStringLiteral("PANEL1"));
        EXPECT_EQ(View().Tree()->currentIndex(), PanelNode(QStringLiteral("PANEL1")));
    }
}

// A Close answered Yes while a read runs waits for the disconnection, and the project goes once the
// link is down: here while a node of the job's own panel is clicked. The panel went with the Close.
TEST_F(ProgramWalkCase, AConfirmedCloseThatComesDuringAClickOnTheJobsOwnNodeClosesTheProject)
{
    // The read stays running; the panel leaves the disconnection unanswered, so that the Close is
    // still waiting at the last two steps, until the link gives up (three tries of its time-out).
    ASSERT_TRUE(Sim.Control(QStringLiteral("fault silence always cmd 132 after 2")));
    ASSERT_TRUE(Sim.Control(QStringLiteral("fault silence always cmd 133")));
    // Yes to connecting, No to leaving PANEL1 for PANEL2, Yes to disconnecting for the Close.
    Answers = {true, false, true};
    int step = 0;
    BreakBeforeChecks = [this, &step] {
        if (++step == 9) {
            ASSERT_TRUE(WaitUntil([this] { return !Window().Context().Project()->IsOpen(); }, 20000));
        }
    };
    Replay({QStringLiteral("Communication > Read From Panel"), QStringLiteral("folder in place of PANEL2.XML"),
            QStringLiteral("wait for a request"), QStringLiteral("wait for a request"), QStringLiteral("wait for a request"),
            QStringLiteral("click PANEL2"), QStringLiteral("Project > Close"), QStringLiteral("click the project"),
            QStringLiteral("click a node of the job's own panel")},
           TWalkFlags::All());
    BreakBeforeChecks = nullptr;
}

// ---- Each invariant can fail: a deliberate break of the program, and the walk reports it ----

class ProgramWalkBreak : public TProgramWalk
{
protected:
    // What the walk reports of Steps with Break applied before every step's checks.
    QStringList ReportedWith(std::function<void()> Break, const QStringList &Steps)
    {
        RecordFailures = true;
        AnswerYes = true;
        BreakBeforeChecks = std::move(Break);
        Replay(Steps, TWalkFlags::All());
        BreakBeforeChecks = nullptr;
        return Reported;
    }
};

TEST_F(ProgramWalkBreak, AJobsEndInAHiddenLogIsReported)
{
    const QStringList reported = ReportedWith([this] { Window().ConvComm().LogWindow().hide(); },
                                              {QStringLiteral("click PANEL2"), QStringLiteral("conventional panel refuses once"),
                                               QStringLiteral("Communication > Read Panel Status"),
                                               QStringLiteral("wait for the jobs to end")});
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported[0].contains(QLatin1String("without a word"))) << reported[0].toStdString();
}

TEST_F(ProgramWalkBreak, AJobOfferedWhileAnUploadRunsIsReported)
{
    // A history long enough to be met while it pages.
    ASSERT_TRUE(Sim.Control(QStringLiteral("events 130 600")));
    const QStringList reported = ReportedWith(
        [this] {
            if (Manager().RunningJobName().isEmpty())
                return;
            // The command and every menu it is in, as a program that forgot the job would leave them
            // (its group of commands too, which withholds it while the state does).
            std::function<void(QAction *)> enable = [&](QAction *Action) {
                if (QActionGroup *group = Action->actionGroup())
                    group->setEnabled(true);
                Action->setEnabled(true);
                for (QObject *holder : Action->associatedObjects())
                    if (auto *menu = qobject_cast<QMenu *>(holder); menu && menu->menuAction() != Action)
                        enable(menu->menuAction());
            };
            enable(FindMenuItem(Window(), QStringLiteral("TovraWriteToPanel")));
        },
        {QStringLiteral("Reports > Panel History"), QStringLiteral("wait for a request"),
         QStringLiteral("wait for a request"), QStringLiteral("wait for a request")});
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported[0].contains(QLatin1String("TovraWriteToPanel is offered while"))) << reported[0].toStdString();
}

TEST_F(ProgramWalkBreak, CancelWithNothingRunningIsReported)
{
    const QStringList reported = ReportedWith(
        [this] {
            if (Manager().State() == TTovraSessionManager::ssIdle && !Manager().HasContinuation()) {
                GetCommStatusForm().show();
                GetCommStatusForm().MultiButton()->setText(QStringLiteral("Cancel"));
            }
        },
        {QStringLiteral("Reports > Panel History"), QStringLiteral("wait for the jobs to end")});
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported[0].contains(QLatin1String("offers Cancel with nothing running"))) << reported[0].toStdString();
}

TEST_F(ProgramWalkBreak, ALostEditIsReported)
{
    const QStringList reported = ReportedWith(
        [this] {
            if (auto *conv = dynamic_cast<TConvFamilyPanel *>(View().Panels().CurrentPanel()))
                conv->Dialer().SetPropText(QStringLiteral("Phone_Number"), QStringLiteral("5550000"));
        },
        {QStringLiteral("click PANEL2"), QStringLiteral("edit the panel")});
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported[0].contains(QLatin1String("is lost"))) << reported[0].toStdString();
}

TEST_F(ProgramWalkBreak, AClickOnTheJobsOwnNodeThatLetsThePanelGoIsReported)
{
    // A read that stays running: the panel falls silent after two blocks.
    ASSERT_TRUE(ConvSim().Control(QStringLiteral("fault silence always cmd 132 after 2")));
    int step = 0;
    const QStringList reported = ReportedWith(
        [this, &step] {
            // As a program that took the job's own node for another panel's would: it asks, and lets go.
            if (++step == 3)
                ClickNode(PanelNode(QStringLiteral("PANEL1")));
        },
        {QStringLiteral("click PANEL2"), QStringLiteral("Communication > Read from Panel"),
         QStringLiteral("click a node of the job's own panel")});
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported[0].contains(QLatin1String("a click on a node of PANEL2, whose job runs, asked"))) << reported[0].toStdString();
}

TEST_F(ProgramWalkBreak, AClickOnTheJobsOwnNodeThatLeavesItsPanelIsReported)
{
    ASSERT_TRUE(ConvSim().Control(QStringLiteral("fault silence always cmd 132 after 2")));
    int step = 0;
    const QStringList reported = ReportedWith(
        [this, &step] {
            // As a program that took the click for one on another panel, and forgot to ask, would:
            // the other panel is shown and the job's panel goes.
            if (++step == 3) {
                IJobPanelGuard *ask = View().JobGuard();
                View().SetJobGuard(nullptr);
                ClickNode(PanelNode(QStringLiteral("PANEL1")));
                View().SetJobGuard(ask);
            }
        },
        {QStringLiteral("click PANEL2"), QStringLiteral("Communication > Read from Panel"),
         QStringLiteral("click a node of the job's own panel")});
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported[0].contains(QLatin1String("a click on a node of PANEL2, whose job runs, let the panel go"))) << reported[0].toStdString();
}

TEST_F(ProgramWalkBreak, AJobLeftWithoutTerminateIsReported)
{
    // The panel never hears Terminate, as if the program had not sent it.
    ASSERT_TRUE(ConvSim().Control(QStringLiteral("fault silence always cmd 132 after 2")));
    ASSERT_TRUE(ConvSim().Control(QStringLiteral("fault drop always cmd 133")));
    int step = 0;
    const QStringList reported = ReportedWith(
        [this, &step] {
            // The site is clicked once the read talks to the panel: before its link is up there is
            // nothing to terminate, however fast the program got there.
            if (++step == 2) {
                ASSERT_TRUE(QTest::qWaitFor([this] { return Window().Context().Communication()->IsLinkUp(); }, 10000));
            }
        },
        {QStringLiteral("click PANEL2"), QStringLiteral("Communication > Read from Panel"), QStringLiteral("click the site")});
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported[0].contains(QLatin1String("sent no Terminate Communication"))) << reported[0].toStdString();
}

TEST_F(ProgramWalkBreak, AWindowLeftOnShowAfterTheMainWindowClosedIsReported)
{
    ASSERT_TRUE(ConvSim().Control(QStringLiteral("fault silence always cmd 132 after 2")));
    const QStringList reported = ReportedWith(
        [this] {
            if (!Window().isVisible())
                Window().ConvComm().LogWindow().show();
        },
        {QStringLiteral("click PANEL2"), QStringLiteral("Communication > Read from Panel"), QStringLiteral("close the main window")});
    Window().ConvComm().LogWindow().hide();
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported[0].contains(QLatin1String("a window stays on show after the main window was closed"))) << reported[0].toStdString();
}

TEST_F(ProgramWalkBreak, WhatAPanelSaidOfItselfInTheDocumentIsReported)
{
    // As a read that failed part-way once did: the remote modules the panel reported, saved.
    const QStringList reported = ReportedWith(
        [this] {
            if (auto *conv = dynamic_cast<TConvFamilyPanel *>(View().Panels().CurrentPanel())) {
                const QString present = conv->RemoteModule().GetPropText(QStringLiteral("Brask_A"));
                conv->RemoteModule().SetPropText(QStringLiteral("Brask_A"), present == QLatin1String("Present")
                                                                                ? QStringLiteral("Not_Present")
                                                                                : QStringLiteral("Present"));
                conv->Save();
            }
        },
        {QStringLiteral("click PANEL2")});
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported[0].contains(QLatin1String("PANEL2.XML changed"))) << reported[0].toStdString();
}

} // namespace
} // namespace qorv
