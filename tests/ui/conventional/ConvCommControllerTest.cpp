// The conventional Communication menu over a fake link and a fake main window, on real panels of
// both families in a temporary project folder.
#include "ConvCommFakes.h"
#include "PanelFixture.h"
#include "QStringPrinter.h"

#include "panels/BromPanel.h"
#include "projects/PanelFiles.h"
#include "comm/ConvJobPanel.h"
#include "ui/tree/PanelSet.h"
#include "ui/MainMessageBus.h"
#include "ui/ScriptedPrompter.h"
#include "ui/conventional/ConvCommController.h"

#include <QDir>

namespace qorv {
namespace {

using namespace test;

QByteArray FileBytes(const QString &Path)
{
    QFile file(Path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ConvCommControllerTest : public PanelFixture
{
protected:
    void SetUp() override
    {
        PanelFixture::SetUp();
        SetPrompter(&Prompter);
        Kelm = Open<TPanelKelmB>(Name, DefaultKelmBPanelXml());
        Kelm->SetPanelName(Name);
        Host.Panel = Kelm.get();
    }
    void TearDown() override
    {
        SetPrompter(nullptr);
        PanelFixture::TearDown();
    }
    // Whether the wiring rules of the panel's zones run.
    static bool RulesOn(TConvFamilyPanel &Panel)
    {
        if (auto *kelm = dynamic_cast<TConvPanel *>(&Panel))
            return kelm->IDCZoneAt(1).ValidateOnChange();
        return dynamic_cast<TBromPanel &>(Panel).IDCZoneAt(1).ValidateOnChange();
    }

    const QString Name = QStringLiteral("PANEL1");
    QStringList Log;
    TScriptedPrompter Prompter;
    TFakeConvLink Link{Log};
    TFakeConvHost Host{Log};
    MainMessageBus Bus;
    TConvCommController Controller{Link, Host, Bus};
    std::unique_ptr<TPanelKelmB> Kelm;
};

TEST_F(ConvCommControllerTest, KelmReadWithoutPhoneNumberAsksForItEvenOnTheComPort)
{
    Link.PhoneNumber = false;
    Link.ComPort = true;
    Controller.mnuReadPanelDialerClick();
    EXPECT_EQ(Prompter.Texts(), QStringList{"Please enter phone number"});
    EXPECT_TRUE(Link.ModemOnly);
    EXPECT_TRUE(Link.ComPort) << "the user's choice stays";
    EXPECT_FALSE(Log.contains("connect"));
    EXPECT_FALSE(Host.Light);
    // The rules were not left off by the read that never started.
    EXPECT_TRUE(RulesOn(*Kelm));
}

TEST_F(ConvCommControllerTest, BromPanelOnTheComPortNeedsNoPhoneNumber)
{
    auto brom = Open<TPanelBromB>(QStringLiteral("PANEL2"), DefaultBromBPanelXml(QStringLiteral("BromB")));
    Host.Panel = brom.get();
    Link.PhoneNumber = false;
    Link.ComPort = true;
    Link.ModemOnly = true; // left by a job of a first-family panel
    EXPECT_TRUE(Controller.StartConvJob(convop::Status));
    EXPECT_TRUE(Link.ComPort);
    EXPECT_FALSE(Link.ModemOnly);
    EXPECT_EQ(Link.Panel, brom.get());
    EXPECT_EQ(Log, (QStringList{"operation 129", "hide inspector", "show log", "connect"}));
    EXPECT_TRUE(Prompter.Prompts.isEmpty());
}

TEST_F(ConvCommControllerTest, NoPanelStartsNothing)
{
    Host.Panel = nullptr;
    EXPECT_FALSE(Controller.StartConvJob(convop::Read));
    EXPECT_TRUE(Log.isEmpty());
    EXPECT_TRUE(Prompter.Prompts.isEmpty());
}

TEST_F(ConvCommControllerTest, CommandsPassTheirOperationsCompletionsAndLight)
{
    struct TCase
    {
        const char *Name;
        std::function<void(TConvCommController &)> Click;
        int Operation;
        // What the link's completions lead to: the messages posted, and for a write its end.
        QStringList Completed;
        bool Light;
    };
    const std::vector<TCase> cases = {
        {"write", [](auto &c) { c.mnuWritePanelDialerClick(); }, 2, {"save and close panels"}, true},
        {"status", [](auto &c) { c.mnuReadPanelStatusClick(); }, 129, {"ConvReadDone", "ConvPanelStatusDone"}, true},
        {"analog", [](auto &c) { c.mnuReadAddrAnalogSystemStatusClick(); }, 147,
         {"ConvReadDone", "ConvAnalogStatusDone"}, false},
        {"history", [](auto &c) { c.mnuReadPanelHistoryClick(); }, 130, {"ConvReadDone", "ConvHistoryDone"}, true},
        {"sensitivity", [](auto &c) { c.mnuSensitivityDirtyClick(2); }, 146,
         {"ConvReadDone", "ConvSensitivityDone"}, false},
        {"device status", [](auto &c) { c.mnuDeviceStatusClick(9); }, 145,
         {"ConvReadDone", "ConvDeviceStatusDone"}, false},
        {"walk test", [](auto &c) { c.mnuReadWalkTestClick(); }, 144, {"ConvReadDone", "ConvWalkTestDone"}, false},
        {"access code", [](auto &c) { c.mnuChangeAccessCodeClick(); }, 4, {"ConvReadDone"}, true},
    };
    // The messages' own handlers are not the subject here: each says only that it came.
    for (const MainMsg msg : {MainMsg::ConvReadDone, MainMsg::ConvHistoryDone, MainMsg::ConvPanelStatusDone,
                              MainMsg::ConvAnalogStatusDone, MainMsg::ConvDeviceStatusDone,
                              MainMsg::ConvSensitivityDone, MainMsg::ConvWalkTestDone})
        Bus.SetHandler(msg, [this, msg] { Log << MainMsgName(msg); });
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        Log.clear();
        Host.Light = false;
        c.Click(Controller);
        EXPECT_TRUE(Log.contains(QStringLiteral("operation %1").arg(c.Operation)));
        EXPECT_TRUE(Log.contains("connect"));
        EXPECT_EQ(Host.Light, c.Light);
        // Each completion leads where the command said, once.
        for (int time = 0; time < 2; ++time) {
            Log.clear();
            emit Link.ReadCompleted();
            emit Link.ReportCompleted();
            emit Link.WriteCompleted();
            Drain();
            Log.removeAll("reload project view");
            Log.removeAll("show log");
            EXPECT_EQ(Log, time == 0 ? c.Completed : QStringList()) << time;
        }
    }
    EXPECT_EQ(Link.SensitivitySelector, 2);
    EXPECT_EQ(Link.DeviceStatusSelector, 9);
}

TEST_F(ConvCommControllerTest, ReportReadsPostTheirMessagesAndTheTwoShownOnesPrint)
{
    Controller.mnuReadPanelStatusClick();
    Log.clear();
    // A status read ends in 1045; the LEDs of its 1043 are the connection's (the status callback's).
    emit Link.ReportCompleted();
    Drain();
    EXPECT_EQ(Log, (QStringList{"hide log", "hide inspector", "ReportStatus", "reshow main window", "show log"}));

    Controller.mnuReadPanelHistoryClick();
    Log.clear();
    emit Link.ReportCompleted();
    Drain();
    EXPECT_EQ(Log.count("ReportHistory"), 1);

    // The hidden reads end in their log line, with nothing printed.
    const std::pair<std::function<void()>, QString> hidden[] = {
        {[&] { Controller.mnuReadAddrAnalogSystemStatusClick(); }, "log: Read Analog System Status completed"},
        {[&] { Controller.mnuDeviceStatusClick(3); }, "log: Read Device Status completed"},
        {[&] { Controller.mnuSensitivityDirtyClick(0); }, "log: Read Device Sensitivity completed"},
        {[&] { Controller.mnuReadWalkTestClick(); }, "log: Read Walk Test completed"},
    };
    for (const auto &[start, line] : hidden) {
        start();
        Log.clear();
        emit Link.ReportCompleted();
        Drain();
        EXPECT_EQ(Log, (QStringList{line, "show log"}));
    }
}

// A completed read: the link hands over the copy its blocks went into.
class ConvReadDoneTest : public ConvCommControllerTest
{
protected:
    void SetUp() override
    {
        ConvCommControllerTest::SetUp();
        ASSERT_TRUE(Kelm->Save());
        Saved = FileBytes(XmlPath(Name));
        Controller.mnuReadPanelDialerClick();
        // What the user typed meanwhile, not saved yet.
        Kelm->Contact().SetPropText("Contact_Name", "Harbour Office");
        QString error;
        std::unique_ptr<TConvFamilyPanel> copy = CopyOfConvPanel(*Kelm, error);
        ASSERT_TRUE(copy) << error.toStdString();
        Read = dynamic_cast<TPanelKelmB *>(copy.get());
        ASSERT_TRUE(Read);
        // What the read decodes into the copy.
        Read->PanelSettings().SetPropText("Version", "7");
        Read->PanelSettings().SetPropText("Revision_Level", "3");
        Read->PanelSettings().SetPropText("Dialer_Version", "12");
        Read->RemoteModule().SetPropText("Brask_A", "Present");
        Read->IDCZoneAt(1).SetPropText("Zone_Type", "Monitor_nonLatching");
        Link.Panel = Kelm.get();
        Link.ReadCopy = std::move(copy);
        Log.clear();
    }

    TPanelKelmB *Read = nullptr;
    QByteArray Saved; // the panel's file as the user last saved it
};

TEST_F(ConvReadDoneTest, AnsweredNoKeepsTheUsersDocumentAndTheHardwareFacts)
{
    Prompter.Answers = {TPromptAnswer::No};
    emit Link.ReadCompleted();
    Drain();

    EXPECT_EQ(Prompter.Texts().last(), QStringLiteral("Overwrite QORV data with panel data?"));
    // The backup is the user's document as it stood, whole, and the document is that again; No
    // writes nothing: the file stays as the user last saved it.
    const QByteArray original = FileBytes(Files->PanelOriginalPath(Name));
    EXPECT_TRUE(original.contains("Harbour Office"));
    EXPECT_EQ(FileBytes(XmlPath(Name)), Saved);
    EXPECT_EQ(Kelm->Contact().GetPropText("Contact_Name"), "Harbour Office");
    EXPECT_EQ(Kelm->PanelSettings().GetPropText("Version"), "7");
    EXPECT_EQ(Kelm->PanelSettings().GetPropText("Revision_Level"), "3");
    EXPECT_EQ(Kelm->PanelSettings().GetPropText("Dialer_Version"), "12");
    EXPECT_EQ(Kelm->RemoteModule().GetPropText("Brask_A"), "Present");
    EXPECT_NE(Kelm->IDCZoneAt(1).GetPropText("Zone_Type"), "Monitor_nonLatching");
    EXPECT_TRUE(RulesOn(*Kelm));
    EXPECT_EQ(Log, (QStringList{"hide log", "hide inspector", "ReportDifference", "refresh replica",
                                "reshow main window", "show log"}));
    // The next save writes the hardware facts.
    ASSERT_TRUE(Kelm->Save());
    auto again = Open<TPanelKelmB>(QStringLiteral("AGAIN"), FileBytes(XmlPath(Name)));
    EXPECT_EQ(again->PanelSettings().GetPropText("Version"), "7");
}

TEST_F(ConvReadDoneTest, AnsweredYesKeepsThePanelData)
{
    Prompter.Answers = {TPromptAnswer::Yes};
    emit Link.ReadCompleted();
    Drain();
    EXPECT_EQ(Kelm->IDCZoneAt(1).GetPropText("Zone_Type"), "Monitor_nonLatching");
    EXPECT_NE(FileBytes(XmlPath(Name)), FileBytes(Files->PanelOriginalPath(Name)));
    EXPECT_TRUE(FileBytes(Files->PanelOriginalPath(Name)).contains("Harbour Office"));
    EXPECT_TRUE(RulesOn(*Kelm));
}

TEST_F(ConvReadDoneTest, WithoutACopyOrItsPanelNothingChanges)
{
    const QByteArray document = FileBytes(XmlPath(Name));
    for (const bool panelGone : {false, true}) {
        SCOPED_TRACE(panelGone);
        if (panelGone) {
            // A completion leads to its end once: the next read waits for its own.
            Controller.mnuReadPanelDialerClick();
            Log.clear();
            Link.Panel = nullptr;
        } else {
            Link.ReadCopy.reset();
        }
        emit Link.ReadCompleted();
        Drain();
        EXPECT_TRUE(Prompter.Prompts.isEmpty());
        // The log says how the read went, should the user have closed it meanwhile.
        EXPECT_EQ(Log, QStringList{"show log"});
        Log.clear();
        EXPECT_EQ(FileBytes(XmlPath(Name)), document);
        EXPECT_FALSE(QFile::exists(Files->PanelOriginalPath(Name)));
    }
}

// The read completed, but its result cannot be put where the difference report reads it (a folder
// stands in the place of the panel's document): the log says so after the read's success, and is
// on show, as the message is.
TEST_F(ConvReadDoneTest, AResultThatCannotBeWrittenIsSaidInTheLog)
{
    ASSERT_TRUE(QFile::remove(XmlPath(Name)));
    ASSERT_TRUE(QDir().mkpath(XmlPath(Name)));
    emit Link.ReadCompleted();
    Drain();
    ASSERT_EQ(Prompter.Prompts.size(), 1);
    EXPECT_EQ(Prompter.Prompts[0].Kind, TPromptKind::Error);
    const QString reason = Prompter.Prompts[0].Text;
    EXPECT_TRUE(reason.contains(XmlPath(Name))) << reason.toStdString();
    EXPECT_EQ(Log, (QStringList{"hide log", "hide inspector", "log: " + reason, "show log"}));
    EXPECT_EQ(Kelm->Contact().GetPropText("Contact_Name"), "Harbour Office");
    EXPECT_TRUE(RulesOn(*Kelm));
}

TEST_F(ConvCommControllerTest, AReadLeavesTheUsersPanelAndItsBackupAlone)
{
    ASSERT_TRUE(Kelm->Save());
    const QByteArray document = FileBytes(XmlPath(Name));
    Controller.mnuReadPanelDialerClick();
    EXPECT_TRUE(RulesOn(*Kelm));
    EXPECT_FALSE(QFile::exists(Files->PanelOriginalPath(Name)));
    EXPECT_EQ(FileBytes(XmlPath(Name)), document);
}

TEST_F(ConvCommControllerTest, EndingTheJobFirstAsksTheUser)
{
    struct TCase
    {
        const char *Name;
        bool Running;
        QList<TPromptAnswer> Answers;
        bool LetGo;
        bool Cancelled;
    };
    const TCase cases[] = {
        {"no job", false, {}, true, false},
        {"kept", true, {TPromptAnswer::No}, false, false},
        {"ended", true, {TPromptAnswer::Yes}, true, true},
    };
    Link.Panel = Kelm.get();
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        Log.clear();
        Prompter.Prompts.clear();
        Link.Running = c.Running;
        Prompter.Answers = c.Answers;
        EXPECT_EQ(Controller.EndJobFirst(), c.LetGo);
        EXPECT_EQ(Log.contains("cancel job"), c.Cancelled);
        EXPECT_EQ(Prompter.Texts(),
                  c.Running ? QStringList{"Communication with panel PANEL1 is running. Do you want to end it?"} : QStringList());
    }
}

TEST_F(ConvCommControllerTest, HangUpsAndCallBack)
{
    Controller.mnuHangUpClick();
    EXPECT_EQ(Log, (QStringList{"light off", "end session", "hide log"}));
    Log.clear();
    // Ending a call or the wait for a call back is seen in the log window.
    Link.Call = true;
    Controller.mnuHangUpClick();
    EXPECT_EQ(Log, (QStringList{"light off", "end session", "show log"}));
    Log.clear();
    // A call that ended by itself: the light goes off.
    emit Link.CallEnded();
    EXPECT_EQ(Log, QStringList{"light off"});
    Log.clear();
    emit Link.CallbackRequested();
    emit Link.Terminated();
    EXPECT_TRUE(Log.isEmpty());
    Drain();
    EXPECT_EQ(Log, (QStringList{"hang up for callback", "hang up", "light off"}));
}

// Every end of a job the link tells of turns the panel's wiring rules on again; an error that lets
// the job go on leaves them as they are, and the end of a job brings its log on show.
TEST_F(ConvCommControllerTest, TheLinksEventsTurnTheRulesOnAndShowTheLog)
{
    const std::pair<const char *, std::function<void()>> ends[] = {
        {"error ending the job", [&] { emit Link.ErrorReported(1); }},
        {"log closed", [&] { emit Link.LogClosed(); }},
        {"call ended", [&] { emit Link.CallEnded(); }},
    };
    for (const auto &[name, end] : ends) {
        SCOPED_TRACE(name);
        Kelm->SetValidateOnChange(false);
        end();
        EXPECT_TRUE(RulesOn(*Kelm));
    }
    Kelm->SetValidateOnChange(false);
    emit Link.ErrorReported(3);
    EXPECT_FALSE(RulesOn(*Kelm));
    Log.clear();
    emit Link.JobEnded();
    EXPECT_EQ(Log, QStringList{"show log"});
}

TEST_F(ConvCommControllerTest, WriteDoneReloadsOnceTheLinkHasReturned)
{
    for (const bool saveFails : {false, true}) {
        SCOPED_TRACE(saveFails ? "the project cannot be saved" : "saved");
        Host.SaveFails = saveFails;
        Controller.mnuWritePanelDialerClick();
        Link.Panel = Kelm.get();
        Log.clear();
        emit Link.WriteCompleted();
        EXPECT_TRUE(Log.isEmpty());
        Drain();
        // The log comes back, should the user have closed it while the write ran, and says that the
        // project could not be saved after it: not the write's success alone.
        QStringList expected{"save and close panels", "reload project view"};
        if (saveFails)
            expected << "log: Write to Panel completed, but the project could not be saved";
        EXPECT_EQ(Log, expected << "show log");
        EXPECT_EQ(Link.Panel, nullptr);
    }
}

TEST_F(ConvCommControllerTest, SettingOpensTheComPortDialog)
{
    Controller.mnuComPortClick();
    EXPECT_EQ(Log, QStringList{"com port settings"});
}

// The log window never keeps a panel that is gone.
TEST_F(ConvCommControllerTest, FreeingTheCurrentPanelUnbindsTheLogWindow)
{
    struct THost : IPanelSetHost
    {
        QList<TPanelBase *> Bound;
        void BindCommunicationLog(TPanelBase *Panel) override { Bound << Panel; }
    } host;
    ASSERT_TRUE(WritePanelFiles(Dir.path() + "/", TPanelType::KelmB, QStringLiteral("K")));
    TCollectingPrompter told;
    TPanelSet panels(host, told);
    ASSERT_TRUE(panels.LoadConvPanel(1, QStringLiteral("K")));
    ASSERT_EQ(host.Bound, QList<TPanelBase *>{panels.CurrentPanel()});
    panels.FreeAllPanels();
    EXPECT_EQ(host.Bound.last(), nullptr);
}

} // namespace
} // namespace qorv
