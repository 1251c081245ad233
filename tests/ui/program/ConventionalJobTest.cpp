// A job of the conventional link owns its panel until it ends, in the assembled program against the
// conventional panel simulator on a pseudo-terminal: whatever would let the panel go while a read
// runs (another node, Close, Open, the project manager, closing the window, the panel freed by any
// other path) asks to end the job first, ends it and says so, and nothing reaches the freed panel
// (the sanitizer build watches). A read that ends early, however it ends, leaves the user's
// document, its file and its backup as they were; a completed one changes them only on Yes.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QRegularExpression>

#include "ConventionalProgram.h"
#include "MainWindowUser.h"
#include "TestFiles.h"
#include "projects/PropProject.h"
#include "reportengine/render/ReportPreviewDialog.h"
#include "ui/commands/ProjectCommands.h"
#include "ui/windows/CommandGate.h"
#include "ui/windows/MainWindowCommands.h"

namespace qorv {
namespace {

using namespace test;

// The panel's memory reads are the simulator's command 0x84.
constexpr int SimReadCommand = 0x84;

class ConventionalJob : public TConventionalProgram
{
protected:
    ConventionalJob() : TConventionalProgram(SimPort) {}

    void SetUp() override
    {
        TConventionalProgram::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NO_FATAL_FAILURE(Answer(Sim));
        ASSERT_NO_FATAL_FAILURE(PlugInto(Sim));
        // The user's document, which the simulator's panel does not hold; and the backup of an
        // earlier read.
        Brom().PanelSettings().SetReset_Inhibit(TResetInhibit::ss1Minute);
        // The panel reports remote modules and versions the document does not hold.
        ASSERT_TRUE(Sim.Control(QStringLiteral("set remote 255 255")));
        ASSERT_TRUE(Sim.Control(QStringLiteral("set firmware 7 7 7")));
        ASSERT_TRUE(Sim.Control(QStringLiteral("set dialer 7 7 7")));
        // The files of PANEL1 of "Harbour", wherever the user goes.
        Xml = StartedTovraFiles().PanelXmlPath(QStringLiteral("PANEL1"));
        Org = StartedTovraFiles().PanelOriginalPath(QStringLiteral("PANEL1"));
        ASSERT_TRUE(Brom().Save());
        ASSERT_TRUE(Brom().SaveAs(Org));
        Document = ReadBytes(Xml);
        Backup = ReadBytes(Org);
        RemoteBefore = Brom().RemoteModule().GetPropText(QStringLiteral("Brask_A"));
        VersionBefore = Brom().PanelSettings().Version();
        DialerVersionBefore = Brom().PanelSettings().Dialer_Version();
    }
    void TearDown() override
    {
        Sim.Control(QStringLiteral("clear"));
        TConventionalProgram::TearDown();
    }

    TBromPanel &Brom() { return dynamic_cast<TBromPanel &>(*CurrentPanel()); }
    // Read from Panel, cut by Fault after a few blocks came in.
    void StartReadCutBy(const QString &Fault)
    {
        ASSERT_TRUE(Sim.Control(QStringLiteral("fault %1 cmd %2 after 4").arg(Fault).arg(SimReadCommand)));
        Choose(QStringLiteral("mnuReadPanelDialer"));
        ASSERT_TRUE(WaitUntil([&] { return Sim.Requests().filter(QStringLiteral("cmd 132")).size() >= 5; }))
            << LogLines().join('\n').toStdString();
    }
    // A read whose fifth block the panel never answers: it runs until it is ended.
    void StartHangingRead()
    {
        ASSERT_NO_FATAL_FAILURE(StartReadCutBy(QStringLiteral("silence always")));
        ASSERT_TRUE(Link().JobRunning());
        ASSERT_EQ(Window().ProgramState(), TProgramState::Job);
    }
    // The Reset Inhibit of a document of the panel.
    TResetInhibit ResetInhibitIn(const QString &File)
    {
        TPanelBromB panel;
        EXPECT_TRUE(panel.LoadFromFile(File)) << File.toStdString();
        panel.CreateProperties();
        return panel.PanelSettings().Reset_Inhibit();
    }
    // The user's document, its file and its backup are as they were (a save of the user's own
    // document, on leaving, only stamps it anew).
    void ExpectDocumentAsItWas(bool Saved = false)
    {
        if (!Saved) {
            EXPECT_TRUE(ReadBytes(Xml) == Document);
        }
        EXPECT_EQ(ResetInhibitIn(Xml), TResetInhibit::ss1Minute);
        EXPECT_TRUE(ReadBytes(Org) == Backup);
        // What the panel said of itself before the read failed is in neither the file nor the
        // document: not its remote modules, not its versions.
        EXPECT_EQ(LearntIn(ReadBytes(Xml)), LearntIn(Document));
        if (CurrentPanel() && CurrentPanel()->GetPanelName() == QLatin1String("PANEL1")) {
            EXPECT_EQ(Brom().RemoteModule().GetPropText(QStringLiteral("Brask_A")), RemoteBefore);
            EXPECT_EQ(Brom().PanelSettings().Version(), VersionBefore);
            EXPECT_EQ(Brom().PanelSettings().Dialer_Version(), DialerVersionBefore);
        }
        if (CurrentPanel() && CurrentPanel()->GetPanelName() == QLatin1String("PANEL1")) {
            EXPECT_EQ(Brom().PanelSettings().Reset_Inhibit(), TResetInhibit::ss1Minute);
        }
    }
    bool Logged(const QString &Line) { return LogLines().contains(Line); }
    // The attributes of a panel file that only a panel can tell: its remote modules and versions.
    static QStringList LearntIn(const QByteArray &File)
    {
        QStringList found;
        static const QRegularExpression learnt(
            QStringLiteral(R"(\b(Brask_[AB]|Drimo\d_[AB]|Holvo\d_[AB]|Version|Dialer_Version|Revision_Level)="[^"]*")"));
        for (auto it = learnt.globalMatch(QString::fromLatin1(File)); it.hasNext();)
            found << it.next().captured(0);
        return found;
    }

    QString Xml;
    QString Org;
    QByteArray Document;
    QByteArray Backup;
    QString RemoteBefore;
    QString VersionBefore;
    QString DialerVersionBefore;
};

// ---- A read that ends early ----

struct TEarlyEnd
{
    const char *Name;
    QString Fault;
    // What the user does once the read runs (nothing: the fault ends it; waits: the reply
    // time-out of a silent panel ends it).
    enum { Nothing, WaitOut, HangUpCommand, LogWindowHangUp } Act;
    const char *How;
};

void PrintTo(const TEarlyEnd &End, std::ostream *Out) { *Out << End.Name; }

class EarlyEnd : public ConventionalJob, public ::testing::WithParamInterface<TEarlyEnd>
{
};

TEST_P(EarlyEnd, LeavesTheDocumentAndItsBackupAsTheyWere)
{
    const TEarlyEnd &end = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartReadCutBy(end.Fault));
    if (end.Act == TEarlyEnd::WaitOut)
        Clock.Advance(TestReplyTimeoutMs);
    else if (end.Act == TEarlyEnd::HangUpCommand)
        Choose(QStringLiteral("mnuHangUp"));
    else if (end.Act == TEarlyEnd::LogWindowHangUp)
        QTest::mouseClick(LogWindow().HangUpButton(), Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return Logged(QStringLiteral("Read from Panel ") + end.How); }, 30000))
        << LogLines().join('\n').toStdString();
    EXPECT_TRUE(Logged(QStringLiteral("QORV data unchanged")));
    ASSERT_TRUE(WaitUntil([&] { return !Link().JobRunning(); }));
    EXPECT_NE(Window().ProgramState(), TProgramState::Job);
    // No question about data that never came whole.
    EXPECT_FALSE(ShownTexts().contains(QStringLiteral("Overwrite QORV data with panel data?")));
    ExpectDocumentAsItWas();
    // Leaving the panel now saves only what the user has.
    ASSERT_TRUE(PanelNode(QStringLiteral("PANEL2")).isValid());
    View().SelectNode(PanelNode(QStringLiteral("PANEL2")));
    ExpectDocumentAsItWas(true);
    ASSERT_NO_FATAL_FAILURE(Select(QStringLiteral("PANEL1")));
    ExpectDocumentAsItWas(true);
}

INSTANTIATE_TEST_SUITE_P(
    EveryWay, EarlyEnd,
    ::testing::Values(TEarlyEnd{"TransmissionFailed", QStringLiteral("badcrc always"), TEarlyEnd::Nothing, "failed"},
                      TEarlyEnd{"RefusedBlock", QStringLiteral("nack 1 always"), TEarlyEnd::Nothing, "failed"},
                      TEarlyEnd{"HangUp", QStringLiteral("silence always"), TEarlyEnd::HangUpCommand, "cancelled"},
                      TEarlyEnd{"LogWindowHangUp", QStringLiteral("silence always"), TEarlyEnd::LogWindowHangUp,
                                "cancelled"},
                      TEarlyEnd{"PanelSilent", QStringLiteral("silence always"), TEarlyEnd::WaitOut, "failed"}),
    [](const ::testing::TestParamInfo<TEarlyEnd> &Info) { return std::string(Info.param.Name); });

// Defect: the panel check stored the panel's versions in the user's document, and only a read that
// got as far as its first block gave them back: a read refused at the check, or a write refused
// part-way, left them there for the next save.
TEST_F(ConventionalJob, AJobThatEndsEarlyLeavesTheVersionsAsTheyWere)
{
    // The panel answers as another model: the check refuses the read.
    ASSERT_TRUE(Sim.Control(QStringLiteral("set model 3")));
    // The refusal is said in a box of its own.
    bool said = false;
    OnModalOf<QMessageBox>(
            [&](QMessageBox *Box) {
                said = true;
                Box->accept();
            },
            QDeadlineTimer(30000));
    Choose(QStringLiteral("mnuReadPanelDialer"));
    ASSERT_TRUE(WaitUntil([&] { return !Link().JobRunning() && Sim.Requests().filter(QStringLiteral("cmd 129")).size() >= 1; }, 30000))
        << LogLines().join('\n').toStdString();
    EXPECT_TRUE(said || !ShownTexts().isEmpty());
    ExpectDocumentAsItWas();
    // A write the panel refuses.
    ASSERT_TRUE(Sim.Control(QStringLiteral("set model 6")));
    ASSERT_TRUE(Sim.Control(QStringLiteral("fault nack 1 always cmd 131")));
    ASSERT_TRUE(WaitUntil([&] { return Offered(QStringLiteral("mnuWritePanelDialer")); }, 20000));
    OnModalOf<QMessageBox>([](QMessageBox *Box) { Box->accept(); }, QDeadlineTimer(30000));
    Choose(QStringLiteral("mnuWritePanelDialer"));
    ASSERT_TRUE(WaitUntil([&] { return Logged(QStringLiteral("Write to Panel failed")) && !Link().JobRunning(); }, 30000))
        << LogLines().join('\n').toStdString();
    ExpectDocumentAsItWas();
    // Leaving the panel saves only what the user has.
    View().SelectNode(PanelNode(QStringLiteral("PANEL2")));
    ExpectDocumentAsItWas(true);
}

// A job that opened its session and failed after: what the session learnt (the access code the
// panel took) is not the user's document's either, nor a new stamp on it when the panel is left.
TEST_F(ConventionalJob, AJobThatFailsAfterItsSessionOpenedLeavesTheFileAsItWas)
{
    Brom().PanelSettings().SetOld_Passcode(QStringLiteral("4321"));
    ASSERT_TRUE(Brom().Save());
    Document = ReadBytes(Xml);
    ASSERT_NO_FATAL_FAILURE(StartReadCutBy(QStringLiteral("nack 1 always")));
    ASSERT_TRUE(WaitUntil([&] { return Logged(QStringLiteral("Read from Panel failed")) && !Link().JobRunning(); }, 30000))
        << LogLines().join('\n').toStdString();
    EXPECT_EQ(Brom().PanelSettings().Old_Passcode(), QStringLiteral("4321"));
    View().SelectNode(PanelNode(QStringLiteral("PANEL2")));
    EXPECT_TRUE(ReadBytes(Xml) == Document);
}

// ---- Whatever lets the panel go while a read runs ----

enum class TLetGo { OtherPanel, ProjectNode, Close, Open, Manage, Exit };

std::string LetGoName(const ::testing::TestParamInfo<TLetGo> &Info)
{
    static const char *const names[] = {"OtherPanel", "ProjectNode", "Close", "Open", "Manage", "Exit"};
    return names[int(Info.param)];
}

class LettingGoOfTheJobsPanel : public ConventionalJob, public ::testing::WithParamInterface<TLetGo>
{
protected:
    void SetUp() override
    {
        ConventionalJob::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        // A second project to go to.
        TProjectManager maker(*Window().Context().Users(), *Window().Context().Project(), ProjectsDir());
        maker.Dialogs.AskProjectName = [] { return std::optional<QString>(QStringLiteral("Quay")); };
        ASSERT_TRUE(maker.NewProject());
        ASSERT_NO_FATAL_FAILURE(OpenThroughTheManager(QStringLiteral("Harbour")));
        ASSERT_NO_FATAL_FAILURE(Select(QStringLiteral("PANEL1")));
        Document = ReadBytes(Xml);
    }
    TProjectCommands &Commands() { return Window().Commands()->Commands(); }
    // The way out, as the user takes it; Answer to the question about the job.
    void LetGo(TLetGo Way, TPromptAnswer Answer)
    {
        Harness.Prompter.Answers = {Answer};
        switch (Way) {
        case TLetGo::OtherPanel: View().SelectNode(PanelNode(QStringLiteral("PANEL2"))); break;
        case TLetGo::ProjectNode: View().SelectNode(Root()); break;
        case TLetGo::Close: Commands().mnuCloseClick(); break;
        case TLetGo::Open:
            if (Answer == TPromptAnswer::Yes)
                OpenThroughTheManager(QStringLiteral("Quay"));
            else
                Commands().mnuOpenProjectClick();
            break;
        case TLetGo::Manage:
            if (Answer == TPromptAnswer::Yes)
                NewProjectThroughTheManager(Window(), QStringLiteral("Pier"));
            else
                Commands().mnuManageProjectClick();
            break;
        case TLetGo::Exit: Window().close(); break;
        }
    }
};

TEST_P(LettingGoOfTheJobsPanel, AsksToEndTheJobAndNoKeepsItOnItsPanel)
{
    ASSERT_NO_FATAL_FAILURE(StartHangingRead());
    const QModelIndex shown = View().SelectedNode();
    LetGo(GetParam(), TPromptAnswer::No);
    EXPECT_TRUE(ShownTexts().contains(QStringLiteral("Communication with panel PANEL1 is running. Do you want to end it?")))
        << ShownTexts().join('|').toStdString();
    EXPECT_TRUE(Link().JobRunning());
    ASSERT_TRUE(CurrentPanel());
    EXPECT_EQ(CurrentPanel()->GetPanelName(), QStringLiteral("PANEL1"));
    EXPECT_EQ(View().SelectedNode(), shown);
    EXPECT_EQ(Root().data().toString(), QStringLiteral("Harbour"));
    EXPECT_TRUE(Window().isVisible());
    ExpectDocumentAsItWas();
}

TEST_P(LettingGoOfTheJobsPanel, YesEndsTheJobBeforeThePanelGoes)
{
    ASSERT_NO_FATAL_FAILURE(StartHangingRead());
    ASSERT_TRUE(Sim.Requests().filter(QStringLiteral("cmd 133")).isEmpty());
    LetGo(GetParam(), TPromptAnswer::Yes);
    EXPECT_TRUE(Logged(QStringLiteral("Read from Panel cancelled"))) << LogLines().join('\n').toStdString();
    EXPECT_TRUE(Logged(QStringLiteral("QORV data unchanged")));
    EXPECT_FALSE(Link().JobRunning());
    // The panel heard the session end (Terminate Communication), as on Hang Up.
    EXPECT_TRUE(WaitUntil([&] { return !Sim.Requests().filter(QStringLiteral("cmd 133")).isEmpty(); }))
        << Sim.Requests().join('|').toStdString() << "\n" << LogLines().join('|').toStdString();
    // What the panel would still send reaches nothing.
    ASSERT_TRUE(Sim.Control(QStringLiteral("clear")));
    QCoreApplication::processEvents();
    // The user's document was saved as the panel went, whole.
    EXPECT_EQ(ResetInhibitIn(Xml), TResetInhibit::ss1Minute);
    EXPECT_TRUE(ReadBytes(Org) == Backup);
}

INSTANTIATE_TEST_SUITE_P(EveryWay, LettingGoOfTheJobsPanel,
                         ::testing::Values(TLetGo::OtherPanel, TLetGo::ProjectNode, TLetGo::Close, TLetGo::Open,
                                           TLetGo::Manage, TLetGo::Exit),
                         LetGoName);

TEST_F(ConventionalJob, APanelFreedByAnyOtherPathEndsItsJobFirst)
{
    ASSERT_NO_FATAL_FAILURE(StartHangingRead());
    View().Panels().FreeAllPanels();
    EXPECT_TRUE(Logged(QStringLiteral("Read from Panel cancelled"))) << LogLines().join('\n').toStdString();
    EXPECT_FALSE(Link().JobRunning());
    EXPECT_EQ(Link().Panel(), nullptr);
    ASSERT_TRUE(Sim.Control(QStringLiteral("clear")));
    QCoreApplication::processEvents();
    EXPECT_TRUE(ReadBytes(Xml) == Document);
}

TEST_F(ConventionalJob, AnotherNodeOfTheJobsOwnPanelAsksNothing)
{
    ASSERT_NO_FATAL_FAILURE(StartHangingRead());
    const QModelIndex panel = PanelNode(QStringLiteral("PANEL1"));
    ASSERT_GT(Tree().rowCount(panel), 0);
    View().SelectNode(Tree().index(0, 0, panel));
    EXPECT_TRUE(ShownTexts().isEmpty()) << ShownTexts().join('|').toStdString();
    EXPECT_TRUE(Link().JobRunning());
}

// ---- A read that completes ----

TEST_F(ConventionalJob, ACompletedReadChangesTheDocumentOnlyOnYes)
{
    for (const TPromptAnswer answer : {TPromptAnswer::No, TPromptAnswer::Yes}) {
        SCOPED_TRACE(answer == TPromptAnswer::Yes ? "Yes" : "No");
        Harness.Prompter.Answers = {answer};
        // The difference report comes before the question.
        bool reported = false;
        OnModalOf<ReportPreviewDialog>([&](ReportPreviewDialog *Report) {
            reported = true;
            Report->reject();
        });
        Choose(QStringLiteral("mnuReadPanelDialer"));
        ASSERT_TRUE(WaitUntil([&] { return ShownTexts().contains(QStringLiteral("Overwrite QORV data with panel data?")); },
                              30000))
            << LogLines().join('\n').toStdString();
        ASSERT_TRUE(WaitUntil([&] { return !Link().JobRunning() && Window().ConvComm().LogWindow().isVisible(); }));
        EXPECT_TRUE(reported);
        // The backup is the user's document as it stood, whole.
        EXPECT_EQ(ResetInhibitIn(Org), TResetInhibit::ss1Minute);
        if (answer == TPromptAnswer::No) {
            EXPECT_TRUE(ReadBytes(Xml) == ReadBytes(Org));
            EXPECT_EQ(Brom().PanelSettings().Reset_Inhibit(), TResetInhibit::ss1Minute);
        } else {
            EXPECT_NE(Brom().PanelSettings().Reset_Inhibit(), TResetInhibit::ss1Minute);
        }
        Harness.Prompter.Prompts.clear();
    }
}

// ---- The job's own panel while it runs ----

// Defect: a rename during a read went through; the read's copy, named as before, was then written
// over the renamed panel.
TEST_F(ConventionalJob, ARenameOfTheJobsPanelWaitsForTheJob)
{
    ASSERT_NO_FATAL_FAILURE(StartHangingRead());
    ASSERT_TRUE(ClickTreeNode(*View().Tree(), PanelNode(QStringLiteral("PANEL1"))));
    ASSERT_TRUE(TypeOverPanelName(*Window().Inspector(), QStringLiteral("PANEL9")));
    EXPECT_TRUE(WaitUntil([&] { return ShownTexts().contains(QStringLiteral("Cannot rename panel while a job runs on it")); }))
        << ShownTexts().join('|').toStdString();
    EXPECT_TRUE(PanelNode(QStringLiteral("PANEL1")).isValid());
    EXPECT_FALSE(PanelNode(QStringLiteral("PANEL9")).isValid());
    EXPECT_FALSE(QFile::exists(StartedTovraFiles().PanelXmlPath(QStringLiteral("PANEL9"))));
    EXPECT_TRUE(Link().JobRunning());
    ASSERT_TRUE(CurrentPanel());
    EXPECT_EQ(CurrentPanel()->GetPanelName(), QStringLiteral("PANEL1"));
}

// Defect: each block of a write was encoded from the live document, so an edit made while the
// write ran reached the panel in the blocks that followed it: the panel held a mix.
TEST_F(ConventionalJob, AnEditDuringAWriteStaysOutOfThatWrite)
{
    // A number the dialer blocks carry.
    const QString phone = QStringLiteral("CallBack_Number");
    Brom().Dialer().SetPropText(phone, QStringLiteral("5550001"));
    ASSERT_TRUE(Brom().Save());
    Choose(QStringLiteral("mnuWritePanelDialer"));
    // The panel block is on its way; the dialer blocks follow.
    ASSERT_TRUE(WaitUntil([&] { return !Sim.Requests().filter(QStringLiteral("cmd 131")).isEmpty(); }, 20000))
        << LogLines().join('\n').toStdString();
    ASSERT_TRUE(Link().JobRunning());
    Brom().Dialer().SetPropText(phone, QStringLiteral("5559999"));
    ASSERT_TRUE(WaitUntil([&] { return !Link().JobRunning(); }, 30000)) << LogLines().join('\n').toStdString();
    ASSERT_TRUE(WaitUntil([&] { return Logged(QStringLiteral("DIALER Download Successful")); }))
        << LogLines().join('\n').toStdString();
    // The user's edit is kept in the document.
    ASSERT_TRUE(WaitUntil([&] { return CurrentPanel() && Brom().Dialer().GetPropText(phone) == QLatin1String("5559999"); }));

    // The panel holds what the write started with: read back, and taken (once the write's end has
    // shown the panel again).
    ASSERT_TRUE(WaitUntil([&] { return Offered(QStringLiteral("mnuReadPanelDialer")); }, 20000));
    Harness.Prompter.Answers = {TPromptAnswer::Yes};
    OnModalOf<ReportPreviewDialog>([](ReportPreviewDialog *Report) { Report->reject(); });
    Choose(QStringLiteral("mnuReadPanelDialer"));
    ASSERT_TRUE(WaitUntil([&] { return ShownTexts().contains(QStringLiteral("Overwrite QORV data with panel data?")); },
                          30000))
        << LogLines().join('\n').toStdString();
    ASSERT_TRUE(WaitUntil([&] { return !Link().JobRunning(); }));
    EXPECT_EQ(Brom().Dialer().GetPropText(phone), QStringLiteral("5550001"));
}

// ---- Every end is told where the user sees it ----

// Defects: a read stalled by a silent panel and ended by Communication > Hang Up hid the log with
// its "cancelled"; a log closed while a job ran kept the job's failure to itself.
TEST_F(ConventionalJob, TheEndOfAJobIsInALogOnShow)
{
    // Hang Up from the main menu.
    ASSERT_NO_FATAL_FAILURE(StartHangingRead());
    Choose(QStringLiteral("mnuHangUp"));
    ASSERT_TRUE(WaitUntil([&] { return Logged(QStringLiteral("Read from Panel cancelled")); }, 20000))
        << LogLines().join('\n').toStdString();
    EXPECT_TRUE(WaitUntil([&] { return !Link().JobRunning(); }));
    EXPECT_TRUE(LogWindow().isVisible());
    // The line is let go of a moment after the terminate request.
    ASSERT_TRUE(WaitUntil([&] { return Logged(QStringLiteral("Hang Up")); }, 20000)) << LogLines().join('\n').toStdString();

    // The log closed by Escape while a read runs; the silent panel then fails it.
    ASSERT_TRUE(Sim.Control(QStringLiteral("clear")));
    ASSERT_TRUE(WaitUntil([&] { return Offered(QStringLiteral("mnuReadPanelDialer")); }, 10000));
    const qsizetype before = Sim.Requests().filter(QStringLiteral("cmd 132")).size();
    ASSERT_TRUE(Sim.Control(QStringLiteral("fault silence always cmd %1 after 4").arg(SimReadCommand)));
    Choose(QStringLiteral("mnuReadPanelDialer"));
    ASSERT_TRUE(WaitUntil([&] { return Sim.Requests().filter(QStringLiteral("cmd 132")).size() >= before + 5; }))
        << LogLines().join('\n').toStdString();
    ASSERT_TRUE(Link().JobRunning());
    ASSERT_TRUE(LogWindow().isVisible());
    QTest::keyClick(&LogWindow(), Qt::Key_Escape);
    ASSERT_FALSE(LogWindow().isVisible());
    Clock.Advance(TestReplyTimeoutMs);
    ASSERT_TRUE(WaitUntil([&] { return Logged(QStringLiteral("Read from Panel failed")); }, 30000))
        << LogLines().join('\n').toStdString();
    EXPECT_TRUE(WaitUntil([&] { return LogWindow().isVisible(); }));
}

// ---- The state of a running job ----

TEST_F(ConventionalJob, WhileAJobRunsEachCommandIsEnabledExactlyWhereTheTableAllows)
{
    ASSERT_NO_FATAL_FAILURE(StartHangingRead());
    TCommandGate &gate = *Window().CommandGate();
    const TCommandStateTable &table = TCommandStateTable::Builtin();
    ASSERT_TRUE(WaitUntil([&] { return gate.State() == TProgramState::Job; }));
    std::map<QString, bool> byRules;
    gate.WithoutMask([&] {
        for (const QString &name : table.Commands())
            if (QAction *action = FindMenuItem(Window(), name))
                byRules[name] = action->isEnabled();
    });
    const TFolderSnapshot files(ProjectsDir());
    for (const QString &name : table.Commands()) {
        QAction *action = FindMenuItem(Window(), name);
        if (!action)
            continue;
        EXPECT_EQ(action->isEnabled(), byRules[name] && table.Allows(name, TProgramState::Job)) << name.toStdString();
        if (!table.Allows(name, TProgramState::Job))
            action->trigger();
    }
    // Nothing withheld ran: the job goes on, on its panel, and no file changed.
    EXPECT_TRUE(ShownTexts().isEmpty()) << ShownTexts().join('|').toStdString();
    EXPECT_TRUE(files.Changed().isEmpty()) << files.Changed().join(' ').toStdString();
    EXPECT_TRUE(Link().JobRunning());
    // Hang Up is offered, and ends it.
    ASSERT_TRUE(FindMenuItem(Window(), QStringLiteral("mnuHangUp"))->isEnabled());
}

} // namespace
} // namespace qorv
