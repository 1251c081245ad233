// A question about the addressable session, in the assembled program against the panel simulator
// over TCP on 127.0.0.1, clicked as the user clicks: until the user has answered "Do you want to
// disconnect from communication?", the page, the inspector and the status bar show what is
// current; and however a project is closed during a write, the user sees how the write ended.
#include <gtest/gtest.h>

#include <QStatusBar>
#include <QTreeView>

#include "AddressableSession.h"
#include "LinkFixture.h"
#include "MainWindowUser.h"
#include "properties/inspector/FormObjectInspector.h"
#include "reports/render/ReportPreviewDialog.h"

namespace qorv {
namespace {

using namespace test;

const QString AskedToDisconnect = QStringLiteral("Do you want to disconnect from communication?");

class AddressableQuestions : public TAddressableSession
{
protected:
    void SetUp() override
    {
        TAddressableSession::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        // An addressable PANEL2 to go to; PANEL1 current again and connected.
        AddPanel(QStringLiteral("mnuAddTovraSmall"));
        ASSERT_TRUE(PanelNode(QStringLiteral("PANEL2")).isValid());
        ASSERT_TRUE(ClickTreeNode(*View().Tree(), PanelNode(QStringLiteral("PANEL1"))));
        ASSERT_EQ(View().Panels().CurrentPanel()->GetPanelName(), QStringLiteral("PANEL1"));
        ASSERT_NO_FATAL_FAILURE(ChooseTcpIpToTheSimulator());
        ASSERT_TRUE(ConnectFromTheMenu()) << StatusLog().toStdString();
    }
    void TearDown() override
    {
        Harness.Prompter.OnPrompt = nullptr;
        TAddressableSession::TearDown();
    }
};

TEST_F(AddressableQuestions, WhileTheDisconnectQuestionIsOpenWhatIsCurrentStaysShown)
{
    ASSERT_TRUE(ClickTreeNode(*View().Tree(), PanelNode(QStringLiteral("PANEL1"))));
    RunPostedEvents();
    TPropBase *shown = Window().Inspector()->CurrentObject();
    ASSERT_TRUE(shown);
    TPropBase *shownWhileOpen = nullptr;
    bool inspectorWhileOpen = false;
    QString statusWhileOpen;
    Harness.Prompter.OnPrompt = [&](const TScriptedPrompter::TPrompt &Prompt) {
        if (Prompt.Text != AskedToDisconnect)
            return;
        shownWhileOpen = Window().Inspector()->CurrentObject();
        inspectorWhileOpen = Window().Inspector()->isVisible();
        statusWhileOpen = Window().statusBar()->currentMessage();
        Harness.Prompter.Answers = {TPromptAnswer::No};
    };
    ASSERT_TRUE(ClickTreeNode(*View().Tree(), PanelNode(QStringLiteral("PANEL2"))));
    RunPostedEvents();
    EXPECT_EQ(ShownTexts(), QStringList{AskedToDisconnect});
    EXPECT_EQ(shownWhileOpen, shown);
    EXPECT_TRUE(inspectorWhileOpen);
    EXPECT_FALSE(statusWhileOpen.contains(QStringLiteral("PANEL2"))) << statusWhileOpen.toStdString();
    // After No everything is as it was.
    EXPECT_EQ(Window().Inspector()->CurrentObject(), shown);
    EXPECT_EQ(SelectedCaption(), QStringLiteral("PANEL1"));
    EXPECT_EQ(Manager().State(), TTovraSessionManager::ssConnected);
    EXPECT_FALSE(Window().statusBar()->currentMessage().contains(QStringLiteral("PANEL2")));
}

// Project > Close during a write, Yes to disconnect: the project closes and the Communication
// Status window stays with how the write ended.
TEST_F(AddressableQuestions, CloseDuringAWriteLeavesHowItEndedInView)
{
    ASSERT_TRUE(Sim.Control(QStringLiteral("fault silence always cmd 131")));
    Harness.Prompter.Answers = {TPromptAnswer::Yes, TPromptAnswer::Yes};
    OnModalOf<ReportPreviewDialog>([](ReportPreviewDialog *Report) { Report->reject(); });
    Choose(QStringLiteral("TovraWriteToPanel"));
    ASSERT_TRUE(WaitUntil([&] { return Manager().WriteRunning() && RequestCount(131) >= 1; })) << StatusLog().toStdString();
    Harness.Prompter.Prompts.clear();
    Harness.Prompter.Answers = {TPromptAnswer::Yes};
    Choose(QStringLiteral("mnuClose"));
    ASSERT_TRUE(Sim.Control(QStringLiteral("clear")));
    ASSERT_TRUE(WaitUntil([&] { return !Commands().ProjectShown(); }, 30000)) << ShownTexts().join('|').toStdString();
    RunPostedEvents();
    EXPECT_EQ(ShownTexts().value(0), AskedToDisconnect);
    EXPECT_TRUE(StatusLog().contains(QStringLiteral("Write to Panel cancelled"))) << StatusLog().toStdString();
    EXPECT_FALSE(StatusLog().contains(QStringLiteral("Write to panel failed!"))) << StatusLog().toStdString();
    EXPECT_TRUE(GetCommStatusForm().isVisible());
}

} // namespace
} // namespace qorv
