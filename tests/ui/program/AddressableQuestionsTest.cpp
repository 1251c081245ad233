// A question about the addressable session, in the assembled program against the panel simulator
// over TCP on 127.0.0.1, clicked as the user clicks: until the user has answered "Do you want to
// disconnect from communication?", the page, the inspector and the status bar show what is
// current; and however a project is closed during a write, the user sees how the write ended.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStatusBar>
#include <QTest>
#include <QTreeView>

#include "AddressableSession.h"
#include "LinkFixture.h"
#include "MainWindowUser.h"
#include "properties/inspector/FormObjectInspector.h"
#include "reportengine/render/ReportPreviewDialog.h"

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

// The main window's close button during a read asks as Project > Close does: No keeps the program and
// its read; Yes ends the session, and the program ends once the link is down.
TEST_F(AddressableQuestions, TheCloseButtonDuringAReadAsksFirst)
{
    ASSERT_TRUE(Sim.Control(QStringLiteral("fault silence always cmd 159")));
    Choose(QStringLiteral("TovraReadFromPanel"));
    ASSERT_TRUE(WaitUntil([&] { return RequestCount(159) >= 1; })) << StatusLog().toStdString();
    Harness.Prompter.Prompts.clear();
    Harness.Prompter.Answers = {TPromptAnswer::No};
    EXPECT_FALSE(Window().close());
    RunPostedEvents();
    EXPECT_EQ(ShownTexts(), QStringList{AskedToDisconnect});
    EXPECT_TRUE(Window().isVisible());
    EXPECT_EQ(Manager().State(), TTovraSessionManager::ssConnected);
    EXPECT_EQ(Manager().RunningJobName(), QStringLiteral("Read from Panel"));

    Harness.Prompter.Answers = {TPromptAnswer::Yes};
    EXPECT_FALSE(Window().close());
    ASSERT_TRUE(Sim.Control(QStringLiteral("clear")));
    EXPECT_TRUE(WaitUntil([&] { return !Window().isVisible(); }, 30000)) << ShownTexts().join('|').toStdString();
    EXPECT_EQ(Manager().State(), TTovraSessionManager::ssIdle);
    EXPECT_TRUE(StatusLog().contains(QStringLiteral("Read from Panel cancelled"))) << StatusLog().toStdString();
}

// A right-click on another panel while connected asks once; after No no menu opens (it would be the
// menu of the node that stayed), after Yes the clicked node is the one the menu is for.
TEST_F(AddressableQuestions, ARightClickOnAnotherPanelAsksOnceAndOpensNoMenuOfAnotherNode)
{
    QTreeView &tree = *View().Tree();
    const auto rightClick = [&](const QString &Name) {
        const QModelIndex node = PanelNode(Name);
        tree.scrollTo(node);
        QTest::mouseClick(tree.viewport(), Qt::RightButton, {}, tree.visualRect(node).center());
        RunPostedEvents();
    };
    const auto closePopup = [] {
        QWidget *popup = QApplication::activePopupWidget();
        if (popup)
            popup->close();
        return popup != nullptr;
    };
    const QString shown = SelectedCaption();
    Harness.Prompter.Prompts.clear();
    Harness.Prompter.Answers = {TPromptAnswer::No, TPromptAnswer::No};
    rightClick(QStringLiteral("PANEL2"));
    EXPECT_EQ(ShownTexts(), QStringList{AskedToDisconnect});
    EXPECT_FALSE(closePopup());
    EXPECT_EQ(SelectedCaption(), shown);

    Harness.Prompter.Prompts.clear();
    Harness.Prompter.Answers = {TPromptAnswer::Yes, TPromptAnswer::Yes};
    rightClick(QStringLiteral("PANEL2"));
    EXPECT_EQ(ShownTexts(), QStringList{AskedToDisconnect});
    EXPECT_EQ(SelectedCaption(), QStringLiteral("PANEL2"));
    closePopup();
    EXPECT_TRUE(WaitUntil([&] { return Manager().State() == TTovraSessionManager::ssIdle; }, 30000));
}

} // namespace
} // namespace qorv
