// The main window's messages: posted, run one at a time in posting order, guarded.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "comm/JobHold.h"
#include "comm/TovraBaseCommunication.h"
#include "ui/MainMessageBus.h"
#include "ui/ScriptedPrompter.h"

using namespace qorv;

inline namespace main_message_bus_test {

// gtest builds a new fixture for each test, so a test starts with empty text slots, no handlers
// and no session.
class MainMessageBusTest : public ::testing::Test
{
protected:
    // Deferred texts go out through the prompter set when they run, so the scripted one has to be
    // in place before a test drains the event loop.
    void SetUp() override { SetPrompter(&Prompter); }
    // Runs before the fixture's members are destroyed, so the program is not left with a pointer
    // to a dead Prompter.
    void TearDown() override { SetPrompter(nullptr); }
    // Stands in for one turn of the event loop. A test whose handler posts again, or whose
    // messages were held back, calls it twice and so does not rely on one turn reaching them.
    static void RunPosted() { QCoreApplication::processEvents(); }

    TScriptedPrompter Prompter;
    MainMessageBus Bus;
};

} // namespace

TEST_F(MainMessageBusTest, DeferredTextShowsTheSlotsLatestText)
{
    // A slot holds one text and each call posts one message that reads the slot when it runs. Two
    // calls therefore show two prompts, both with "second".
    Bus.Teller().TellLater("first");
    Bus.Teller().TellLater("second");
    EXPECT_TRUE(Prompter.Prompts.isEmpty()); // nothing before the loop runs
    RunPosted();
    EXPECT_EQ(Prompter.Texts(), QStringList({"second", "second"}));
    EXPECT_EQ(Prompter.Prompts[0].Kind, TPromptKind::Information);
}

TEST_F(MainMessageBusTest, SecondSlotIsIndependent)
{
    // Three messages run in posting order, Info, default, Info, and the Info slot was overwritten
    // before the first ran: "info 2", "stored", "info 2".
    Bus.Teller(TTextSlot::Info).TellLater("info");
    Bus.Teller().TellLater("stored");
    Bus.Teller(TTextSlot::Info).TellLater("info 2");
    RunPosted();
    EXPECT_EQ(Prompter.Texts(), QStringList({"info 2", "stored", "info 2"}));
    // Showing a text does not empty its slot.
    EXPECT_EQ(Bus.FirstSlot(), "stored");
}

// The window's tellers ask at once and tell later; the program's prompter tells later too, through
// the prompter set by then.
TEST_F(MainMessageBusTest, TellersAskAtOnceAndTellLater)
{
    Prompter.Answers = {TPromptAnswer::Yes};
    EXPECT_TRUE(Bus.Teller(TTextSlot::Info).YesNo("Caption", "Sure?"));
    Bus.Teller(TTextSlot::Info).TellLater("told");
    UserPrompter().TellLater("also told");
    // The question was asked inside YesNo; both told texts still wait for the loop.
    EXPECT_EQ(Prompter.Texts(), QStringList{"Sure?"});
    RunPosted();
    EXPECT_EQ(Prompter.Texts(), (QStringList{"Sure?", "told", "also told"}));
    EXPECT_EQ(Prompter.Prompts[2].Kind, TPromptKind::Information);
    EXPECT_TRUE(Prompter.Later.isEmpty());
}

TEST_F(MainMessageBusTest, HandlersRunInPostingOrderAfterThePosterReturns)
{
    // The first handler posts while the refresh is already queued, so its message lands behind it:
    // 1055, 1052, then 1042.
    QStringList ran;
    Bus.SetHandler(MainMsg::ConvReadDone, [&] { ran << "1042"; });
    Bus.SetHandler(MainMsg::TovraWriteComplete, [&] {
        ran << "1055";
        Bus.Post(MainMsg::ConvReadDone); // posted from a handler: runs after what waits already
    });
    QObject::connect(&Bus, &MainMessageBus::InspectorRefreshDue, [&] { ran << "1052"; });
    Bus.Post(MainMsg::TovraWriteComplete);
    Bus.RefreshInspectorLater();
    EXPECT_TRUE(ran.isEmpty());
    RunPosted();
    RunPosted();
    EXPECT_EQ(ran, QStringList({"1055", "1052", "1042"}));
}

TEST_F(MainMessageBusTest, UnhandledMessagesAndMissingSessionShowNothing)
{
    // None of these has a handler, and the bus has no session, so the hang-up does not even emit
    // LinkHungUp.
    for (MainMsg msg : {MainMsg::ConvAnalogStatusDone, MainMsg::ConvDeviceStatusDone, MainMsg::ConvSensitivityDone,
                        MainMsg::ConvWalkTestDone, MainMsg::TovraCallbackWait, MainMsg::TovraReply,
                        MainMsg::TovraHangUp})
        Bus.Post(msg);
    bool light = false;
    QObject::connect(&Bus, &MainMessageBus::LinkHungUp, [&] { light = true; });
    RunPosted();
    EXPECT_TRUE(Prompter.Prompts.isEmpty());
    EXPECT_FALSE(light);
}

TEST_F(MainMessageBusTest, ThrowingHandlerShowsItsMessageAndTheNextRuns)
{
    // Qt does not support exceptions passing through its event loop, so the bus has to catch them
    // itself. The text queued behind shows that the rest of the queue still runs.
    Bus.SetHandler(MainMsg::ConvStatusDone, [] { throw std::runtime_error("status broken"); });
    Bus.Post(MainMsg::ConvStatusDone);
    Bus.Teller(TTextSlot::Info).TellLater("after");
    RunPosted();
    // An assertion, since the lines below index both prompts.
    ASSERT_EQ(Prompter.Prompts.size(), 2);
    EXPECT_EQ(Prompter.Prompts[0].Kind, TPromptKind::Error);
    EXPECT_EQ(Prompter.Prompts[0].Text, "status broken");
    EXPECT_EQ(Prompter.Prompts[1].Text, "after");
}

TEST_F(MainMessageBusTest, NamesCoverTheTable)
{
    // Pins the numeric values as well as the names; a number without a message, such as 1053,
    // gives an empty name.
    EXPECT_EQ(int(MainMsg::ConvAutoAnswer), 1025);
    EXPECT_EQ(int(MainMsg::ShowStoredMessage), 1050);
    EXPECT_EQ(int(MainMsg::TovraReadForDifference), 1060);
    EXPECT_EQ(MainMsgName(MainMsg::TovraReply), "TovraReply");
    EXPECT_EQ(MainMsgName(MainMsg(1053)), "");
}

inline namespace main_message_bus_test {

// A link that only counts what the bus asks of it.
class TCountingLink : public TTovraBaseCommunication
{
public:
    TCountingLink() : TTovraBaseCommunication(nullptr) {}
    void EnterCallbackWait() override { ++CallbackWaits; }
    void HangUp() override { ++HangUps; }
    int CallbackWaits = 0;
    int HangUps = 0;
};

// Link stays null until the test sets it, which gives the case of a session without a link.
class TOneLinkSession : public IMainSession
{
public:
    TTovraBaseCommunication *CurrentLink() override { return Link; }
    TTovraBaseCommunication *Link = nullptr;
};

} // namespace

TEST_F(MainMessageBusTest, LinkMessagesReachTheSessionsCurrentLink)
{
    TCountingLink link;
    TOneLinkSession session;
    Bus.ConnectLink(&link);
    int lights = 0;
    QObject::connect(&Bus, &MainMessageBus::LinkHungUp, [&] { ++lights; });

    emit link.HangUpRequested(); // no session manager: nothing
    RunPosted();
    EXPECT_EQ(lights, 0);
    Bus.Session = &session;
    emit link.HangUpRequested(); // a session manager without a link: only the modem light
    RunPosted();
    // The signal came from link itself, yet the call goes to what CurrentLink() returns, which is
    // still null here.
    EXPECT_EQ(link.HangUps, 0);
    EXPECT_EQ(lights, 1);

    session.Link = &link;
    emit link.HangUpRequested();
    emit link.CallbackWaitRequested();
    RunPosted();
    EXPECT_EQ(link.HangUps, 1);
    // The hang-up adds one light; the call-back wait adds none.
    EXPECT_EQ(lights, 2);
    EXPECT_EQ(link.CallbackWaits, 1);
    EXPECT_TRUE(Prompter.Prompts.isEmpty());
}

// A job's end posted while a question holds the job waits for the answer, then comes in its order.
TEST_F(MainMessageBusTest, MessagesWaitWhileAQuestionHoldsTheJob)
{
    QStringList ran;
    Bus.SetHandler(MainMsg::TovraReadComplete, [&] { ran << QStringLiteral("read"); });
    Bus.SetHandler(MainMsg::TovraWriteComplete, [&] { ran << QStringLiteral("write"); });
    {
        // The hold lasts to the closing brace. The read message posted under it is kept, not
        // dropped, and still runs ahead of the write message posted after the release.
        const TJobHold::TScope hold;
        Bus.Post(MainMsg::TovraReadComplete);
        RunPosted();
        EXPECT_TRUE(ran.isEmpty());
    }
    Bus.Post(MainMsg::TovraWriteComplete);
    RunPosted();
    RunPosted();
    EXPECT_EQ(ran, QStringList({QStringLiteral("read"), QStringLiteral("write")}));
}
