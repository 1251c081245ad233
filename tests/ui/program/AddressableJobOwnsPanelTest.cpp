// A job of the addressable session owns its panel in the assembled program, against the panel
// simulator over TCP on 127.0.0.1: every way of ending a connection being made ends it, leaving a
// panel while a write or a session runs asks first and says a write it cuts off, a No keeps the user
// where they were, a rename waits for the session, and a disconnection's last step (a read that
// completed, a Close the user confirmed) is not lost to a click.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QItemSelectionModel>
#include <QTest>

#include "AddressableSession.h"
#include "MainWindowUser.h"
#include "TestFiles.h"

namespace qorv {
namespace {

using namespace test;

const QString DisconnectQuestion = QStringLiteral("Do you want to disconnect from communication?");
const QString WaitForDisconnect = QStringLiteral("Trying to disconnect. Please Wait...");

class AddressableJob : public TAddressableSession
{
protected:
    TCommStatusForm &Status() { return GetCommStatusForm(); }

    // A click on a node of the project tree, as the user makes it.
    void ClickNode(const QModelIndex &Node)
    {
        ASSERT_TRUE(Node.isValid());
        ASSERT_TRUE(ClickTreeNode(*View().Tree(), Node));
    }
    // The selected nodes' captions, the current one first.
    QStringList Highlighted()
    {
        QStringList captions{SelectedCaption()};
        for (const QModelIndex &node : View().Tree()->selectionModel()->selectedIndexes())
            if (node != View().SelectedNode())
                captions << node.data().toString();
        return captions;
    }
    // Write To Panel on the open session; the panel takes the panel image but never answers it, so
    // the write stays running.
    void StartAHeldWrite()
    {
        ASSERT_TRUE(Sim.Control(QStringLiteral("fault silence always cmd 131")));
        Harness.Prompter.Answers = {TPromptAnswer::Yes, TPromptAnswer::Yes};
        OnModalOf<ReportPreviewDialog>([](ReportPreviewDialog *Report) { Report->reject(); });
        Choose(QStringLiteral("TovraWriteToPanel"));
        ASSERT_TRUE(WaitUntil([&] { return Manager().WriteRunning() && RequestCount(131) >= 1; }))
            << StatusLog().toStdString();
        Harness.Prompter.Prompts.clear();
        Harness.Prompter.Answers.clear();
    }
};

// ---- Ending a connection still being made ----

// Every way a user has of ending a connection attempt: the status window's button and Escape, the
// window manager's close of that window, Communication > Disconnect and the page's Disconnect button.
enum class TEndConnecting { CancelButton, Escape, WindowManagerClose, DisconnectMenu, DisconnectButton };

std::string EndConnectingName(const ::testing::TestParamInfo<TEndConnecting> &Info)
{
    static const char *const ways[] = {"CancelButton", "Escape", "WindowManagerClose", "DisconnectMenu",
                                       "DisconnectButton"};
    return ways[int(Info.param)];
}

class EndingAConnection : public AddressableJob, public ::testing::WithParamInterface<TEndConnecting>
{
protected:
    void End(TEndConnecting Way)
    {
        switch (Way) {
        case TEndConnecting::CancelButton: QTest::mouseClick(Status().MultiButton(), Qt::LeftButton); break;
        case TEndConnecting::Escape: QTest::keyClick(&Status(), Qt::Key_Escape); break;
        case TEndConnecting::WindowManagerClose: {
            // As the window manager's close button delivers it: to the window, spontaneously.
            ASSERT_TRUE(Status().windowHandle());
            QCloseEvent close;
            QApplication::sendEvent(Status().windowHandle(), &close);
            break;
        }
        case TEndConnecting::DisconnectMenu: Choose(QStringLiteral("TovraDisconnect")); break;
        case TEndConnecting::DisconnectButton: {
            auto *button = Control<QAbstractButton>("btnConnect");
            ASSERT_TRUE(button);
            EXPECT_EQ(button->text(), QStringLiteral("Disconnect"));
            EXPECT_TRUE(button->isEnabled());
            QTest::mouseClick(button, Qt::LeftButton);
            break;
        }
        }
    }
};

TEST_P(EndingAConnection, EndsItAndTheWriteWaitingForIt)
{
    const TEndConnecting way = GetParam();
    // The panel takes the connection but never answers the session's opening.
    ASSERT_TRUE(Sim.Control(QStringLiteral("fault silence always cmd 134")));
    // Yes to the validation's warnings and to connecting.
    Harness.Prompter.Answers = {TPromptAnswer::Yes, TPromptAnswer::Yes, TPromptAnswer::Yes};
    OnModalOf<ReportPreviewDialog>([](ReportPreviewDialog *Report) { Report->reject(); });
    Choose(QStringLiteral("TovraWriteToPanel"));
    ASSERT_TRUE(ShownTexts().contains(QStringLiteral("Not connected to the panel, would you like to connect?")));
    ASSERT_EQ(Manager().State(), TTovraSessionManager::ssConnecting);
    ASSERT_TRUE(WaitUntil([&] { return RequestCount(134) >= 1; }));
    ASSERT_TRUE(Status().isVisible());
    EXPECT_TRUE(Offered(QStringLiteral("TovraDisconnect")));
    EXPECT_FALSE(Offered(QStringLiteral("TovraConnect")));

    ASSERT_NO_FATAL_FAILURE(End(way));
    RunPostedEvents();
    EXPECT_EQ(Manager().State(), TTovraSessionManager::ssIdle);
    EXPECT_FALSE(Manager().Link()->Connected());
    EXPECT_TRUE(StatusLog().contains(QStringLiteral("Connection cancelled"))) << StatusLog().toStdString();
    // Closed by the user, or left showing how the attempt ended, with nothing left to cancel.
    const bool closing = way == TEndConnecting::CancelButton || way == TEndConnecting::Escape
                         || way == TEndConnecting::WindowManagerClose;
    EXPECT_EQ(Status().isVisible(), !closing);
    EXPECT_EQ(Status().MultiButton()->text(), QStringLiteral("Close"));
    // The panel answers again: nothing goes on behind the user's back, and Connect is offered again.
    ASSERT_TRUE(Sim.Control(QStringLiteral("clear")));
    RunPostedEvents();
    EXPECT_EQ(RequestCount(131), 0);
    EXPECT_TRUE(Offered(QStringLiteral("TovraConnect")));
    ASSERT_TRUE(ConnectFromTheMenu()) << StatusLog().toStdString();
    EXPECT_EQ(RequestCount(131), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryWay, EndingAConnection,
                         ::testing::Values(TEndConnecting::CancelButton, TEndConnecting::Escape,
                                           TEndConnecting::WindowManagerClose, TEndConnecting::DisconnectMenu,
                                           TEndConnecting::DisconnectButton),
                         EndConnectingName);

// ---- Leaving the panel while its session talks through it ----

enum class TRoute { ProjectNode, ConventionalPanel, OtherAddressablePanel, OpenProject, ManageProject };
enum class TJob { Write, Connected };

std::string RouteName(const ::testing::TestParamInfo<std::tuple<TRoute, TJob>> &Info)
{
    static const char *const routes[] = {"ProjectNode", "ConventionalPanel", "OtherAddressablePanel", "OpenProject",
                                         "ManageProject"};
    return std::string(routes[int(std::get<0>(Info.param))])
           + (std::get<1>(Info.param) == TJob::Write ? "DuringAWrite" : "WhileConnected");
}

class LeavingTheSession : public AddressableJob, public ::testing::WithParamInterface<std::tuple<TRoute, TJob>>
{
protected:
    void SetUp() override
    {
        AddressableJob::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        // A conventional PANEL2 and an addressable PANEL3 to go to; PANEL1 current again.
        AddPanel(QStringLiteral("mnuAddKelmA"));
        AddPanel(QStringLiteral("mnuAddTovraSmall"));
        ASSERT_TRUE(PanelNode(QStringLiteral("PANEL2")).isValid());
        ASSERT_TRUE(PanelNode(QStringLiteral("PANEL3")).isValid());
        View().SelectNode(PanelNode(QStringLiteral("PANEL1")));
        ASSERT_EQ(View().Panels().CurrentPanel()->GetPanelName(), QStringLiteral("PANEL1"));
        ASSERT_NO_FATAL_FAILURE(ChooseTcpIpToTheSimulator());
        ASSERT_TRUE(ConnectFromTheMenu()) << StatusLog().toStdString();
        if (std::get<1>(GetParam()) == TJob::Write) {
            ASSERT_NO_FATAL_FAILURE(StartAHeldWrite());
        }
    }

    // Goes the route's way, the project manager (when it opens) closed without a choice.
    void Leave()
    {
        OnModalOf<TFormProject>([](TFormProject *Manager) { Manager->reject(); });
        switch (std::get<0>(GetParam())) {
        case TRoute::ProjectNode: ClickNode(Root()); break;
        case TRoute::ConventionalPanel: ClickNode(PanelNode(QStringLiteral("PANEL2"))); break;
        case TRoute::OtherAddressablePanel: ClickNode(PanelNode(QStringLiteral("PANEL3"))); break;
        case TRoute::OpenProject: Choose(QStringLiteral("mnuOpenProject")); break;
        case TRoute::ManageProject: Choose(QStringLiteral("mnuManageProject")); break;
        }
        RunPostedEvents();
    }
};

TEST_P(LeavingTheSession, AsksFirstAndNoKeepsTheUserWhereTheyWere)
{
    const bool writing = std::get<1>(GetParam()) == TJob::Write;
    const QStringList before = Highlighted();
    TPropBase *shown = Window().Inspector()->CurrentObject();

    Harness.Prompter.Answers = {TPromptAnswer::No};
    ASSERT_NO_FATAL_FAILURE(Leave());
    EXPECT_EQ(ShownTexts(), QStringList{DisconnectQuestion});
    EXPECT_EQ(Manager().State(), TTovraSessionManager::ssConnected);
    EXPECT_EQ(Manager().WriteRunning(), writing);
    EXPECT_EQ(View().Panels().CurrentPanel()->GetPanelName(), QStringLiteral("PANEL1"));
    // The node that was selected is selected and shown again: its page and its object.
    EXPECT_EQ(Highlighted(), before);
    EXPECT_TRUE(View().Replicas().Tovra()->isVisible());
    EXPECT_TRUE(Window().Inspector()->CurrentObject());
    EXPECT_EQ(Window().Inspector()->CurrentObject(), shown);

    Harness.Prompter.Prompts.clear();
    Harness.Prompter.Answers = {TPromptAnswer::Yes};
    ASSERT_NO_FATAL_FAILURE(Leave());
    EXPECT_EQ(ShownTexts().value(0), DisconnectQuestion);
    EXPECT_NE(Manager().State(), TTovraSessionManager::ssConnected);
    EXPECT_FALSE(Manager().WriteRunning());
    // A write cut off is said where the user follows it: cancelled, and no error besides.
    EXPECT_EQ(StatusLog().contains(QStringLiteral("Write to Panel cancelled")), writing) << StatusLog().toStdString();
    EXPECT_FALSE(StatusLog().contains(QStringLiteral("Write to panel failed!"))) << StatusLog().toStdString();
    if (writing) {
        EXPECT_TRUE(Status().isVisible());
        EXPECT_TRUE(Manager().ErrorSeen());
    }
    ASSERT_TRUE(Sim.Control(QStringLiteral("clear")));
    EXPECT_TRUE(WaitUntil([&] { return Manager().State() == TTovraSessionManager::ssIdle; }, 30000));
}

INSTANTIATE_TEST_SUITE_P(EveryRoute, LeavingTheSession,
                         ::testing::Combine(::testing::Values(TRoute::ProjectNode, TRoute::ConventionalPanel,
                                                              TRoute::OtherAddressablePanel, TRoute::OpenProject,
                                                              TRoute::ManageProject),
                                            ::testing::Values(TJob::Write, TJob::Connected)),
                         RouteName);

// ---- A job ended by the user says so ----

enum class TEndRead { DisconnectMenu, OtherPanel };

class EndingARead : public AddressableJob, public ::testing::WithParamInterface<TEndRead>
{
};

// Defect: a read ended by Communication > Disconnect or by a click on another panel (Yes to
// disconnect) ended with "Disconnected..." only, and the status window's button still read Cancel
// with nothing left to cancel.
TEST_P(EndingARead, SaysItWasCancelledAndTheWindowOffersClose)
{
    AddPanel(QStringLiteral("mnuAddTovraSmall"));
    ASSERT_TRUE(PanelNode(QStringLiteral("PANEL2")).isValid());
    ClickNode(PanelNode(QStringLiteral("PANEL1")));
    ASSERT_NO_FATAL_FAILURE(ChooseTcpIpToTheSimulator());
    ASSERT_TRUE(ConnectFromTheMenu()) << StatusLog().toStdString();
    ASSERT_TRUE(Sim.Control(QStringLiteral("fault silence always cmd 159")));
    Choose(QStringLiteral("TovraReadFromPanel"));
    ASSERT_TRUE(WaitUntil([&] { return RequestCount(159) >= 1 || Sim.Requests().join(' ').contains(" cmd 159 "); }))
        << StatusLog().toStdString();
    ASSERT_EQ(Manager().RunningJobName(), QStringLiteral("Read from Panel"));
    Harness.Prompter.Answers = {TPromptAnswer::Yes, TPromptAnswer::Yes};
    if (GetParam() == TEndRead::DisconnectMenu)
        Choose(QStringLiteral("TovraDisconnect"));
    else
        ClickNode(PanelNode(QStringLiteral("PANEL2")));
    RunPostedEvents();
    ASSERT_TRUE(Sim.Control(QStringLiteral("clear")));
    ASSERT_TRUE(WaitUntil([&] { return Manager().State() == TTovraSessionManager::ssIdle; }, 30000));
    EXPECT_TRUE(StatusLog().contains(QStringLiteral("Read from Panel cancelled"))) << StatusLog().toStdString();
    EXPECT_TRUE(Status().isVisible());
    EXPECT_EQ(Status().MultiButton()->text(), QStringLiteral("Close"));
}

INSTANTIATE_TEST_SUITE_P(EveryWay, EndingARead, ::testing::Values(TEndRead::DisconnectMenu, TEndRead::OtherPanel),
                         [](const ::testing::TestParamInfo<TEndRead> &Info) {
                             return std::string(Info.param == TEndRead::DisconnectMenu ? "DisconnectMenu" : "OtherPanel");
                         });

// ---- A rename while a read fills the read copy ----

TEST_F(AddressableJob, ARenameWaitsForTheSessionAndTheReadEndsAsARead)
{
    // A panel of database version 13: the read ends by rebuilding the read copy's user keys.
    ASSERT_TRUE(Sim.Control(QStringLiteral("set database 0 0 0 13")));
    ASSERT_TRUE(ConnectFromTheMenu()) << StatusLog().toStdString();
    Manager().Link()->SetReplyTimeoutMs(2000);
    // The read stops at the internal point ranges until the panel answers again.
    ASSERT_TRUE(Sim.Control(QStringLiteral("fault silence always cmd 159")));
    Choose(QStringLiteral("TovraReadFromPanel"));
    ASSERT_TRUE(WaitUntil([&] { return RequestCount(159) >= 1; })) << StatusLog().toStdString();
    ASSERT_TRUE(View().Panels().ReadIncomplete());
    TTovraPanel *read = View().Panels().ReadPanel();

    // The panel's node is clicked mid-read and its name typed over in the inspector.
    ClickNode(PanelNode(QStringLiteral("PANEL1")));
    ASSERT_TRUE(TypeOverPanelName(*Window().Inspector(), QStringLiteral("LOBBY")));
    EXPECT_TRUE(ShownTexts().contains(QStringLiteral("Cannot rename panel while connected")))
        << ShownTexts().join('|').toStdString();
    EXPECT_TRUE(PanelNode(QStringLiteral("PANEL1")).isValid());
    EXPECT_FALSE(PanelNode(QStringLiteral("LOBBY")).isValid());
    EXPECT_EQ(View().Panels().ReadPanel(), read);
    EXPECT_TRUE(View().Panels().ReadIncomplete());

    // The read goes on in the copy it started in and ends as a read: said, and asked about.
    Harness.Prompter.Answers = {TPromptAnswer::No};
    ASSERT_TRUE(Sim.Control(QStringLiteral("clear")));
    EXPECT_TRUE(WaitUntil([&] { return ShownTexts().contains(QStringLiteral("Overwrite QORV data with panel data?")); },
                          30000))
        << StatusLog().toStdString();
    EXPECT_FALSE(View().Panels().ReadIncomplete());
    EXPECT_TRUE(ReadBytes(StartedTovraFiles().PanelActualPath(QStringLiteral("PANEL1"))).contains("PanelName=\"PANEL1\""));
}

// ---- A disconnection's last step ----

TEST_F(AddressableJob, CloseWaitsForTheLastStepOfAReadThatCompleted)
{
    // The link exists (it was connected once); the read connects by itself and disconnects at its
    // end, which the panel leaves unanswered until the link gives up waiting.
    ASSERT_TRUE(ConnectFromTheMenu()) << StatusLog().toStdString();
    Manager().Link()->SetReplyTimeoutMs(3000);
    Choose(QStringLiteral("TovraDisconnect"));
    ASSERT_TRUE(WaitUntil([&] { return Manager().State() == TTovraSessionManager::ssIdle; }));
    ASSERT_TRUE(Sim.Control(QStringLiteral("fault silence always cmd 133")));

    // Yes to connecting, No to overwriting the project's data.
    Harness.Prompter.Answers = {TPromptAnswer::Yes, TPromptAnswer::No};
    Choose(QStringLiteral("TovraReadFromPanel"));
    ASSERT_TRUE(WaitUntil([&] { return Manager().State() == TTovraSessionManager::ssDisconnecting; }, 30000))
        << StatusLog().toStdString();
    Choose(QStringLiteral("mnuClose"));
    EXPECT_TRUE(ShownTexts().contains(WaitForDisconnect)) << ShownTexts().join('|').toStdString();
    EXPECT_TRUE(Project().IsOpen());

    EXPECT_TRUE(WaitUntil([&] { return ShownTexts().contains(QStringLiteral("Overwrite QORV data with panel data?")); },
                          30000))
        << ShownTexts().join('|').toStdString();
    EXPECT_TRUE(Project().IsOpen());
    // Once the read has ended, Close closes.
    ASSERT_TRUE(Sim.Control(QStringLiteral("clear")));
    Choose(QStringLiteral("mnuClose"));
    EXPECT_FALSE(Project().IsOpen());
}

TEST_F(AddressableJob, AClickWhileAConfirmedCloseWaitsDoesNotCancelIt)
{
    AddPanel(QStringLiteral("mnuAddTovraSmall"));
    View().SelectNode(PanelNode(QStringLiteral("PANEL1")));
    ASSERT_NO_FATAL_FAILURE(ChooseTcpIpToTheSimulator());
    ASSERT_NO_FATAL_FAILURE(ConnectWithSilentDisconnect(3000));
    Harness.Prompter.Answers = {TPromptAnswer::Yes};
    Choose(QStringLiteral("mnuClose"));
    ASSERT_EQ(Manager().State(), TTovraSessionManager::ssDisconnecting);
    const QStringList before = Highlighted();

    for (const QString &node : {QStringLiteral("PANEL2"), QStringLiteral("Harbour")}) {
        SCOPED_TRACE(node.toStdString());
        Harness.Prompter.Prompts.clear();
        ClickNode(node == QLatin1String("Harbour") ? Root() : PanelNode(node));
        RunPostedEvents();
        EXPECT_EQ(ShownTexts(), QStringList{WaitForDisconnect});
        EXPECT_EQ(Highlighted(), before);
        EXPECT_EQ(View().Panels().CurrentPanel()->GetPanelName(), QStringLiteral("PANEL1"));
    }
    // The panel never answers; the link gives up waiting and the Close the user confirmed goes on.
    EXPECT_TRUE(WaitUntil([&] { return !Project().IsOpen(); }, 30000));
    EXPECT_FALSE(View().Panels().CurrentPanel());
}

} // namespace
} // namespace qorv
