// A question about a running conventional job, in the assembled program against the conventional
// panel simulator on a pseudo-terminal, clicked as the user clicks: while the question is open the
// job waits (what the panel answers meanwhile is read only after the answer), nothing of the job
// comes over the question, and after No the tree shows the panel whose page is shown. Configure >
// Delete names what it deletes and does what it says.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QTreeView>

#include "ConventionalProgram.h"
#include "LinkFixture.h"
#include "MainWindowUser.h"
#include "TestFiles.h"
#include "comm/JobHold.h"
#include "reportengine/render/ReportPreviewDialog.h"

namespace qorv {
namespace {

using namespace test;

const QString EndJobQuestion = QStringLiteral("Communication with panel PANEL1 is running. Do you want to end it?");
const QString OverwriteQuestionText = QStringLiteral("Overwrite QORV data with panel data?");

class ConventionalQuestions : public TConventionalProgram
{
protected:
    ConventionalQuestions() : TConventionalProgram(SimPort) {}

    void SetUp() override
    {
        TConventionalProgram::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NO_FATAL_FAILURE(Answer(Sim));
        ASSERT_NO_FATAL_FAILURE(PlugInto(Sim));
    }
    void TearDown() override
    {
        Harness.Prompter.OnPrompt = nullptr;
        Sim.Control(QStringLiteral("clear"));
        TConventionalProgram::TearDown();
    }

    // The captions of the highlighted nodes, the current one first.
    QStringList Highlighted()
    {
        QStringList captions{SelectedCaption()};
        for (const QModelIndex &node : View().Tree()->selectionModel()->selectedIndexes())
            if (node != View().SelectedNode())
                captions << node.data().toString();
        return captions;
    }
    // Read from Panel on PANEL1, the panel answering slowly; running once its blocks are asked for.
    void StartSlowRead()
    {
        ASSERT_TRUE(Sim.Control(QStringLiteral("set baud 2400")));
        Choose(QStringLiteral("mnuReadPanelDialer"));
        ASSERT_TRUE(WaitUntil([&] { return Sim.Requests().filter(QStringLiteral("cmd 132")).size() >= 2; }))
            << LogLines().join('\n').toStdString();
        ASSERT_TRUE(Link().JobRunning());
    }
    // The next question about the job is left open until the panel's answer to the block asked
    // has reached the program, then answered; what the job did meanwhile is kept.
    void LeaveTheQuestionOpen(TPromptAnswer Answer)
    {
        Harness.Prompter.OnPrompt = [this, Answer](const TScriptedPrompter::TPrompt &Prompt) {
            if (Prompt.Text != EndJobQuestion)
                return;
            const qsizetype prompts = Harness.Prompter.Prompts.size();
            const QStringList log = LogLines();
            const qsizetype requests = Sim.Requests().size();
            WaitUntil([&] { return JobHold().HasWaiting() || !Link().JobRunning() || Sim.Requests().size() > requests + 1; },
                      20000);
            AnswerHeld = JobHold().HasWaiting();
            RanOnWhileOpen = !Link().JobRunning() || Sim.Requests().size() > requests + 1 || LogLines() != log;
            AskedWhileOpen = Harness.Prompter.Prompts.mid(prompts).size();
            Harness.Prompter.Answers = {Answer};
        };
    }

    bool AnswerHeld = false;
    bool RanOnWhileOpen = true;
    qsizetype AskedWhileOpen = -1;
};

// The read waits for the answer; No keeps it, it then completes and only then asks about its data,
// and the tree shows PANEL1, whose page stayed.
TEST_F(ConventionalQuestions, TheReadWaitsForTheAnswerAndNoLeavesTheTreeOnItsPanel)
{
    ASSERT_NO_FATAL_FAILURE(StartSlowRead());
    const QStringList before = Highlighted();
    ASSERT_EQ(before, QStringList{QStringLiteral("PANEL1")});
    LeaveTheQuestionOpen(TPromptAnswer::No);
    ASSERT_TRUE(ClickTreeNode(*View().Tree(), PanelNode(QStringLiteral("PANEL2"))));
    RunPostedEvents();
    Harness.Prompter.OnPrompt = nullptr;
    EXPECT_TRUE(AnswerHeld);
    EXPECT_FALSE(RanOnWhileOpen) << LogLines().join('\n').toStdString();
    EXPECT_EQ(AskedWhileOpen, 0);
    ASSERT_TRUE(CurrentPanel());
    EXPECT_EQ(CurrentPanel()->GetPanelName(), QStringLiteral("PANEL1"));
    EXPECT_EQ(Highlighted(), before);
    // The held answer is read: the read goes on, completes, shows its report and asks about its
    // data now.
    Harness.Prompter.Answers = {TPromptAnswer::No};
    OnModalOf<ReportPreviewDialog>([](ReportPreviewDialog *Report) { Report->reject(); });
    EXPECT_TRUE(WaitUntil([&] { return ShownTexts().contains(OverwriteQuestionText); }, 120000)) << LogLines().join('\n').toStdString();
    EXPECT_EQ(ShownTexts().indexOf(EndJobQuestion), 0);
}

// Yes ends the read as it was when asked: what the panel answered meanwhile reaches nothing, no
// question about data comes, and PANEL2 is shown and highlighted.
TEST_F(ConventionalQuestions, YesEndsTheReadAsItWasWhenAsked)
{
    ASSERT_NO_FATAL_FAILURE(StartSlowRead());
    LeaveTheQuestionOpen(TPromptAnswer::Yes);
    ASSERT_TRUE(ClickTreeNode(*View().Tree(), PanelNode(QStringLiteral("PANEL2"))));
    RunPostedEvents();
    Harness.Prompter.OnPrompt = nullptr;
    EXPECT_TRUE(AnswerHeld);
    EXPECT_FALSE(RanOnWhileOpen);
    EXPECT_TRUE(WaitUntil([&] { return LogLines().contains(QStringLiteral("Read from Panel cancelled")); }))
        << LogLines().join('\n').toStdString();
    EXPECT_FALSE(Link().JobRunning());
    RunPostedEvents();
    EXPECT_FALSE(ShownTexts().contains(OverwriteQuestionText));
    ASSERT_TRUE(CurrentPanel());
    EXPECT_EQ(CurrentPanel()->GetPanelName(), QStringLiteral("PANEL2"));
    EXPECT_EQ(Highlighted(), QStringList{QStringLiteral("PANEL2")});
}

// Delete names the panel it asks about; after a leave refused over a failed save it acts on the
// panel shown, which goes with its unsaved edit and no second word about the save.
TEST_F(ConventionalQuestions, DeleteNamesThePanelShownAndDeletesIt)
{
    Harness.Prompter.Answers = {TPromptAnswer::No};
    Choose(QStringLiteral("mnuDelete"));
    EXPECT_EQ(ShownTexts(), QStringList{QStringLiteral("Are you sure to delete the panel?\nPANEL1")});
    ASSERT_TRUE(PanelNode(QStringLiteral("PANEL1")).isValid());

    // An edit of PANEL1 that its document, which can no longer be written, does not hold.
    CurrentPanel()->Banner().SetPropText(QStringLiteral("Line_1"), QStringLiteral("Night desk"));
    const QString document = StartedTovraFiles().PanelXmlPath(QStringLiteral("PANEL1"));
    ASSERT_TRUE(QFile::remove(document));
    ASSERT_TRUE(QDir().mkpath(document));
    Harness.Prompter.Prompts.clear();
    Harness.Prompter.Answers = {TPromptAnswer::No};
    ASSERT_TRUE(ClickTreeNode(*View().Tree(), PanelNode(QStringLiteral("PANEL2"))));
    RunPostedEvents();
    ASSERT_EQ(Harness.Prompter.Prompts.size(), 2) << ShownTexts().join('|').toStdString();
    EXPECT_TRUE(ShownTexts().value(0).startsWith(QStringLiteral("Cannot save panel PANEL1")));
    EXPECT_EQ(CurrentPanel()->GetPanelName(), QStringLiteral("PANEL1"));
    EXPECT_EQ(Highlighted(), QStringList{QStringLiteral("PANEL1")});

    Harness.Prompter.Prompts.clear();
    Harness.Prompter.Answers = {TPromptAnswer::Yes};
    Choose(QStringLiteral("mnuDelete"));
    RunPostedEvents();
    EXPECT_EQ(ShownTexts(), QStringList{QStringLiteral("Are you sure to delete the panel?\nPANEL1")});
    EXPECT_FALSE(PanelNode(QStringLiteral("PANEL1")).isValid());
    EXPECT_EQ(Highlighted(), QStringList{Root().data().toString()});
    QDir(document).removeRecursively();
}

} // namespace
} // namespace qorv
