// Training in the main window, over a stand-in main window and front: the hidden menu, New Macro,
// recording clicks on the front, playing on the front with fake sound and voice, Show-Me Help, and
// the end to end run of a recorded macro.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include "ModalDriver.h"
#include "QStringPrinter.h"
#include "SavedMacro.h"
#include "TestFiles.h"
#include "TrainingFakes.h"
#include "foundation/BuiltinFiles.h"
#include "foundation/TovraFiles.h"
#include "ui/ScriptedPrompter.h"
#include "ui/training/Training.h"
#include "ui/training/windows/FormNarrator.h"
#include "ui/training/windows/FormPointer.h"
#include "ui/training/windows/FormRecordMacro.h"
#include "ui/training/windows/FormShowMeHelp.h"
#include "ui/training/windows/FrontHandlers.h"
#include "ui/training/windows/TrainingController.h"

using namespace qorv;
using namespace qorv::test;

// Drives TTrainingController the way a user would, through menu handlers, clicks on a small front
// and the recorder's own buttons, and checks what reaches the host, the sound player, the voice
// and the macro file. The fixture's fakes only log calls, so an expected list proves both the
// order and the absence of further calls. Prompts and dialogs run inside the call that opens them,
// so inputs, answers and hooks must be queued before the click. The last tests leave the
// controller aside and exercise TFrontHandlers alone.
inline namespace training_controller_test {

class Training : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The global file table and the prompter are in place before the controller is built, and
        // TearDown removes them only after the controller has gone.
        TovraFiles = new TTovraFiles(App.path() + '/');
        ResStrings = TovraFiles->Translator();
        SetPrompter(&Prompter);
        ASSERT_TRUE(QDir().mkpath(TrainingDir()));
        WriteBytes(TrainingDir() + "PROJECT.XML", "<Project/>");
        Host.Front.show();
        // The controller works on these same fake objects, which is why the tests can read its
        // calls back from Media, Voice and Sleeper.
        Controller = std::make_unique<TTrainingController>(Host, TTrainingServices{Media, Voice, Sleeper});
        // Two buttons and two LEDs are connected for recording. The Loose button that sits
        // directly on the sheet is left unconnected.
        Controller->ConnectFrontButton(Host.Front.Reset);
        Controller->ConnectFrontButton(Host.Front.Silence);
        Controller->ConnectFrontLed(Host.Front.Alarm);
        Controller->ConnectFrontLed(Host.Front.Trouble);
    }
    void TearDown() override
    {
        // The controller goes first, while the file table, the prompter and the host still exist.
        // The prompter pointer is then cleared because Prompter dies with the fixture.
        Controller.reset();
        FreeTovraFiles();
        SetPrompter(nullptr);
    }
    QString TrainingDir() const { return App.path() + "/Training/"; }
    QString SoundDir() const { return App.path() + "/Sound/"; }
    // Queues the name first, since the menu handler asks for it before returning. A failed ASSERT
    // here leaves only this helper, not the calling test, so a test that goes on to use the
    // recorder would then meet a null pointer.
    void NewMacro(const QString &Name)
    {
        Prompter.Inputs << Name;
        Controller->mnuNewMacroClick();
        ASSERT_TRUE(Controller->Recorder());
    }
    void ClickRecorder(const char *Name)
    {
        auto *button = Controller->Recorder()->findChild<QAbstractButton *>(Name);
        ASSERT_TRUE(button) << Name;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Members are destroyed in reverse order, so Controller stays last: it refers to the objects
    // declared above it.
    QTemporaryDir App;
    TScriptedPrompter Prompter;
    TFakeMedia Media;
    TFakeVoice Voice;
    TFakeSleeper Sleeper;
    TFakeHost Host;
    std::unique_ptr<TTrainingController> Controller;
};

} // namespace

TEST_F(Training, NewMacroEndsWithoutAFileWhenTheNameIsCancelledEmptyOrRefused)
{
    // Nothing is queued for this first click, while the next two get one input each. Only the
    // third leads to a further prompt, the refusal that quotes the name, which makes four texts
    // for three clicks.
    Controller->mnuNewMacroClick();
    Prompter.Inputs << "";
    Controller->mnuNewMacroClick();
    Prompter.Inputs << "../Demo";
    Controller->mnuNewMacroClick();
    EXPECT_EQ(Prompter.Texts(), QStringList({"Please enter macro name", "Please enter macro name",
                                             "Please enter macro name", "Invalid macro name: ../Demo"}));
    EXPECT_EQ(Prompter.Prompts.first().Caption, "New Macro");
    // An empty log shows that the project is not touched until a name has been accepted.
    EXPECT_TRUE(Host.Calls.isEmpty());
    EXPECT_FALSE(Controller->MacroRecording);
    EXPECT_EQ(QDir(TrainingDir()).entryList({"*.MAC"}), QStringList());
}

TEST_F(Training, NewMacroOverAnExistingFileAsksAndNoKeepsIt)
{
    // The old file holds a Delay command, so its bytes differ from the default macro and the test
    // can tell a kept file from an erased one.
    const QByteArray old = XmlDeclaration() + "\r\n<Training><Command Name=\"Delay\"><Param Name=\"D\" value=\"5\"/></Command></Training>";
    WriteBytes(TrainingDir() + "Demo.MAC", old);
    Prompter.Inputs << "Demo";
    Prompter.Answers << TPromptAnswer::No;
    Controller->mnuNewMacroClick();
    EXPECT_EQ(Prompter.Texts().last(), "Are you sure to erase existing file?");
    EXPECT_EQ(ReadBytes(TrainingDir() + "Demo.MAC"), old);
    EXPECT_FALSE(Controller->Recorder());

    // Only the answer is queued here; NewMacro adds the name itself.
    Prompter.Answers << TPromptAnswer::Yes;
    NewMacro("Demo");
    EXPECT_EQ(ReadBytes(TrainingDir() + "Demo.MAC"), DefaultTrainingXml());
}

TEST_F(Training, NewMacroEntersTheTrainingModeOnTheTrainingProject)
{
    NewMacro("Demo");
    // The order matters as well as the content. CloseProjectView clears the fake tree and
    // BuildProjectTree adds the root, so closing after building would leave the tree empty.
    EXPECT_EQ(Host.Calls, QStringList({"SetProjectName " + TrainingDir(), "SetProjectFolder " + TrainingDir(),
                                       "CloseProjectView", "OpenProjectFile " + TrainingDir() + "PROJECT.XML",
                                       "BuildProjectTree Training", "ShowProject", "ActivateFirstChildNode",
                                       "HideInspectorAndModem", "ShowNarratorImage"}));
    EXPECT_TRUE(Controller->MacroRecording);
    ASSERT_TRUE(Controller->Narrator());
    EXPECT_FALSE(Controller->Narrator()->Memo()->isReadOnly());
    EXPECT_EQ(Controller->Narrator()->x(), Controller->Recorder()->x() + 20);
    // The recorder sits at the right edge of the page control, 600 pixels from the window's left,
    // and the narrator 20 pixels further, at 620.
    EXPECT_EQ(Controller->Recorder()->x(), Host.Front.mapToGlobal(QPoint(0, 0)).x() + Host.Front.Pages->width());
}

TEST_F(Training, ClicksOnTheFrontAreRecordedAndDoNothingElse)
{
    // This click comes before recording starts and must leave no trace: the saved list below holds
    // a single Reset press.
    QTest::mouseClick(Host.Front.Reset, Qt::LeftButton);
    NewMacro("Demo");
    const QString file = TrainingDir() + "Demo.MAC";
    QTest::mouseClick(Host.Front.Reset, Qt::LeftButton);
    // An LED click records the opposite of the current state: Alarm blinks, so False is stored,
    // and Trouble is steady, so True is stored.
    Host.Front.Alarm->SetBlink(true);
    QTest::mouseClick(Host.Front.Alarm, Qt::LeftButton);
    Host.Front.Trouble->SetBlink(false);
    QTest::mouseClick(Host.Front.Trouble, Qt::LeftButton);
    Prompter.Inputs << "Fire Zone 3";
    Controller->RecordDisplayLine(1, "lblKelmALine1");
    EXPECT_EQ(Prompter.Texts().last(), "Please enter a message");
    EXPECT_EQ(SavedMacroCommands(file), QStringList({"PressButton|fcBtnKelmAReset|Caption=Reset",
                                        "Blink|LEDKelmAAlarm|LEDKelmAAlarm=False",
                                        "Blink|LEDKelmATrouble|LEDKelmATrouble=True",
                                        "DisplayLine1|lblKelmALine1|Message=Fire Zone 3"}));
    // The recorded False was not applied to the LED itself. Recording writes the command and
    // leaves the front as it was.
    EXPECT_TRUE(Host.Front.Alarm->Blink());
    // Four commands occupy rows 0 to 3, and the newest one is selected.
    EXPECT_EQ(Controller->Recorder()->SelectedRow(), 3);
    EXPECT_TRUE(Media.Calls.isEmpty());
}

TEST_F(Training, PlayingMovesThePointerPressesBlinksWritesAndSpeaks)
{
    NewMacro("Demo");
    TTraining &macro = *Controller->Training();
    // The control names here differ in letter case from the object names on the front, so playing
    // depends on a lookup that ignores case.
    macro.InsertCommand(0, "PressButton", "FCBTNKELMASILENCE");
    macro.AddParam(0, "Caption", "Silence");
    macro.InsertCommand(1, "Blink", "ledkelmatrouble");
    macro.AddParam(1, "ledkelmatrouble", "True");
    // Loose is a direct child of the sheet, where the search does not find it, and no control is
    // called "nothing". Both commands must be passed over without ending the play, as the later
    // commands prove.
    macro.InsertCommand(2, "PressButton", "fcBtnKelmALoose");
    macro.AddParam(2, "Caption", "Loose");
    macro.InsertCommand(3, "Blink", "nothing");
    macro.AddParam(3, "nothing", "True");
    macro.InsertCommand(4, "DisplayLine2", "lblKelmALine2");
    macro.AddParam(4, "Message", "Zone 3");
    // The named file does not exist, so the player must not be called for it: Media.Calls below
    // holds the button's click sound alone.
    macro.InsertCommand(5, "PlaySoundFile", "");
    macro.AddParam(5, "File Name", SoundDir() + "Missing.wav");
    macro.AddParam(5, "Wait", "True");
    macro.InsertCommand(6, "Narrate", "");
    macro.AddParam(6, "Message", "Now silence");
    macro.AddParam(6, "Sync", "True");
    // Play is given a file name, so the inserted commands are written out first.
    macro.Save();
    Controller->TrainingSpeed = 10;
    QPoint pointerEnd;
    // The pointer window no longer exists once Play returns, so its position is copied at each
    // step. The last copy taken while it existed is the one checked.
    QObject::connect(&macro, &TTraining::Stepped, [&] {
        if (Controller->Pointer())
            pointerEnd = Controller->Pointer()->pos();
    });
    macro.Play(macro.FileName(), 0);

    // The pointer aims at the middle of the button's top edge. Silence is 80 wide, which gives
    // offset (40, 0); on the sheet that is x = 10 + 20 + 120 + 40 = 190 and y = 10 + 200 + 20 =
    // 230. Up to 10 pixels of difference are accepted on each axis.
    const QPoint target = Host.Front.Silence->mapToGlobal(QPoint(Host.Front.Silence->width() / 2, 0));
    EXPECT_LT(std::abs(pointerEnd.x() - target.x()), 11) << pointerEnd.x() << " " << target.x();
    EXPECT_LT(std::abs(pointerEnd.y() - target.y()), 11) << pointerEnd.y() << " " << target.y();
    EXPECT_EQ(Media.Calls, QStringList({"Play " + SoundDir() + "Clicker.wav 1"}));
    // The 500 ms pause belongs to the single button press. The fake sleeper records it without
    // waiting.
    EXPECT_EQ(Sleeper.Sleeps, QList<int>({500}));
    EXPECT_TRUE(Host.Front.Trouble->Blink());
    EXPECT_EQ(Host.Front.Line2->text(), "Zone 3");
    // "spoken" is logged from the fake's nested event loop, so its presence shows that the
    // synchronous narration was waited for.
    EXPECT_EQ(Voice.Calls, QStringList({"Speak Now silence 1", "spoken"}));
    EXPECT_EQ(Controller->Narrator()->Memo()->toPlainText(), "Now silence");
    EXPECT_FALSE(Controller->Pointer());
    // Reset was not pressed in this play, so equal colours show that the press left no lasting
    // colour on Silence.
    EXPECT_EQ(Host.Front.Silence->palette().color(QPalette::Button), Host.Front.Reset->palette().color(QPalette::Button));
}

TEST_F(Training, StopMacroEndsThePlayAndStopsTheSound)
{
    NewMacro("Demo");
    TTraining &macro = *Controller->Training();
    for (int i = 0; i < 3; ++i) {
        macro.InsertCommand(i, "Delay", "");
        macro.AddParam(i, "Delay (ms)", QString::number(i + 1));
    }
    macro.Save();
    Sleeper.Sleeps.clear();
    // A zero timer fires only when events are processed. That happens inside Play after the first
    // command, so of the delays 1, 2 and 3 only 1 is reached. A play that never processed events
    // would record all three.
    QTimer::singleShot(0, [this] { Controller->mnuStopMacroClick(); });
    macro.Play(macro.FileName(), 0);
    EXPECT_EQ(Sleeper.Sleeps, QList<int>({1}));
    EXPECT_EQ(Media.Calls, QStringList({"Stop"}));
}

TEST_F(Training, TrainingCommandsAreRefusedWhileAMacroPlays)
{
    NewMacro("Demo");
    TTraining &macro = *Controller->Training();
    macro.InsertCommand(0, "Delay", "");
    macro.AddParam(0, "Delay (ms)", "1");
    macro.Save();
    const QByteArray saved = ReadBytes(macro.FileName());
    // The name and a Yes are queued so that a New Macro that was not refused would run through and
    // erase Demo. The byte comparison would then fail.
    Prompter.Inputs << "Demo";
    Prompter.Answers << TPromptAnswer::Yes;
    // Started is emitted from within Play, so the menu handler runs while the macro is playing.
    QObject::connect(&macro, &TTraining::Started, [this] { Controller->mnuNewMacroClick(); });
    macro.Play(macro.FileName(), 0);
    EXPECT_EQ(Prompter.Texts().last(), "A training macro is already playing");
    EXPECT_EQ(ReadBytes(TrainingDir() + "Demo.MAC"), saved);
    EXPECT_EQ(Controller->Training(), &macro);
}

TEST_F(Training, TheAlarmLedDingsWhileItBlinks)
{
    Controller->ConnectAlarmLed(Host.Front.Alarm);
    Host.Front.Alarm->SetValue(true);
    Host.Front.Alarm->SetBlink(true);
    // The sound comes from the blinking itself, so the test lets events run for up to 5 seconds
    // until the first call arrives. The trailing 0 in that call means the player is not asked to
    // wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Media.Calls.isEmpty(); }, 5000));
    EXPECT_EQ(Media.Calls.first(), "Play " + SoundDir() + "Ding.wav 0");
}

TEST_F(Training, ShowMeHelpPlaysTheChosenMacroAndClosesTheProjectAfter)
{
    WriteBytes(TrainingDir() + "Intro.MAC", XmlDeclaration() + "\r\n<Training><Command Name=\"Narrate\">"
                                                               "<Param Name=\"Message\" value=\"Welcome\"/>"
                                                               "<Param Name=\"Sync\" value=\"False\"/></Command></Training>");
    // Must be set up before the menu call, which blocks in the modal window until a link is
    // chosen.
    OnModalOf<TFormShowMeHelp>([&](TFormShowMeHelp *w) {
        emit w->Browser()->anchorClicked(QUrl::fromLocalFile(TrainingDir() + "Intro.MAC"));
    });
    Controller->mnuShowMeHelpClick();
    EXPECT_EQ(Voice.Calls.first(), "Speak Welcome 0");
    // Closing the project is the last host call, so it follows the play, and neither the narrator
    // nor the recording mode remains.
    EXPECT_EQ(Host.Calls.last(), "CloseProjectView");
    EXPECT_TRUE(Host.Calls.contains("SetProjectFolder " + TrainingDir()));
    EXPECT_FALSE(Controller->Narrator());
    EXPECT_FALSE(Controller->MacroRecording);
}

TEST_F(Training, TrainingSpeedTakesTheTrackBarAfterOk)
{
    // The hook stands in for the speed window: it receives the current speed, 3 at the start, and
    // hands back a new one through the reference.
    Controller->AskSpeed = [](int &Speed) {
        EXPECT_EQ(Speed, 3);
        Speed = 8;
        return true;
    };
    Controller->mnuTrainingSpeedClick();
    EXPECT_EQ(Controller->TrainingSpeed, 8);
    // Changes the value but reports cancel. The speed stays 8, so the controller takes the value
    // over only when the hook returns true.
    Controller->AskSpeed = [](int &Speed) {
        Speed = 1;
        return false;
    };
    Controller->mnuTrainingSpeedClick();
    EXPECT_EQ(Controller->TrainingSpeed, 8);
}

TEST_F(Training, ExistingMacroOpensTheChosenFileInTheRecorder)
{
    WriteBytes(TrainingDir() + "Old.MAC", XmlDeclaration() + "\r\n<Training><Command Name=\"Delay\">"
                                                             "<Param Name=\"Delay (ms)\" value=\"40\"/></Command></Training>");
    Controller->PickFile = [this](const QString &, const QString &Mask, const QString &Folder, const QString &, QString &Path) {
        EXPECT_EQ(Mask, "*.MAC");
        EXPECT_EQ(Folder, TrainingDir());
        Path = TrainingDir() + "Old.MAC";
        return true;
    };
    Controller->mnuExistingMacroClick();
    ASSERT_TRUE(Controller->Recorder());
    EXPECT_EQ(Controller->Recorder()->CommandList()->count(), 1);
    EXPECT_EQ(Controller->Recorder()->SelectedRow(), 0);
    EXPECT_TRUE(Controller->MacroRecording);
}

TEST_F(Training, EndToEndARecordedMacroPlaysAndExitClosesTheProject)
{
    NewMacro("Demo");
    // An ASSERT, because topLevelItem(0) would return null on an empty tree and the next line
    // dereferences it.
    ASSERT_EQ(Host.Tree.topLevelItemCount(), 1);
    EXPECT_EQ(Host.Tree.topLevelItem(0)->text(0), "Training");
    TFormRecordMacro *recorder = Controller->Recorder();
    EXPECT_TRUE(recorder->isVisible());

    QTest::mouseClick(Host.Front.Reset, Qt::LeftButton);
    // The hook is replaced before each Add click because the click calls it at once. Each new
    // command goes below the selected row, giving press, Delay, Narrate at rows 0, 1 and 2.
    recorder->ChooseCommand = [](QString &Choice) {
        Choice = "Delay";
        return true;
    };
    ClickRecorder("btnAddCommand");
    recorder->ChooseCommand = [](QString &Choice) {
        Choice = "Narrate";
        return true;
    };
    ClickRecorder("btnAddCommand");
    // The typed text lands in the Narrate command because adding it left that row selected.
    QTest::keyClicks(Controller->Narrator()->Memo(), "Reset clears the alarm");
    // Play starts at the selected row. Without this step it would begin at the Narrate row and
    // skip the press and the delay.
    ClickRecorder("sbBegin");

    Controller->TrainingSpeed = 10;
    Media.Calls.clear();
    ClickRecorder("sbPlay");
    EXPECT_EQ(Media.Calls, QStringList({"Play " + SoundDir() + "Clicker.wav 1"}));
    // 500 ms come from the button press and 1000 ms from the value a newly added Delay starts
    // with.
    EXPECT_EQ(Sleeper.Sleeps, QList<int>({500, 1000}));
    EXPECT_EQ(Voice.Calls, QStringList({"Speak Reset clears the alarm 1", "spoken"}));

    ClickRecorder("btnExit");
    EXPECT_EQ(Host.Calls.last(), "CloseProjectView");
    EXPECT_EQ(Host.Tree.topLevelItemCount(), 0);
    EXPECT_FALSE(Controller->MacroRecording);
    // The recorder window is still allowed to exist right after Exit, so events are processed
    // until the controller no longer has one.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Controller->Recorder(); }, 5000));
    EXPECT_EQ(SavedMacroCommands(TrainingDir() + "Demo.MAC"),
              QStringList({"PressButton|fcBtnKelmAReset|Caption=Reset", "Delay||Delay (ms)=1000",
                           "Narrate||Message=Reset clears the alarm|Sync=True"}));
}

// ---- The two further front handlers ----

TEST(FrontHandlers, TheClockWritesTimeAndDateByModelAndItsTimerIsOff)
{
    // The timer is set to one second but not started, so the test calls its handler directly.
    TFrontHandlers handlers;
    EXPECT_FALSE(handlers.TimerClock.isActive());
    EXPECT_EQ(handlers.TimerClock.interval(), 1000);
    QLabel label;
    std::optional<TPanelType> model = TPanelType::LornA;
    handlers.DateLabel = [&] { return &label; };
    handlers.CurrentModel = [&] { return model; };
    handlers.TimerClockTimer();
    EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d {3}\\d\\d/\\d\\d/\\d{4}$").match(label.text()).hasMatch())
        << label.text().toStdString();
    model = TPanelType::RuvoA;
    handlers.TimerClockTimer();
    // This model puts 15 characters between the 8 of the time and the 10 of the date, 33 in all,
    // where LornA has 3 spaces and 21 in all.
    EXPECT_EQ(label.text().size(), 8 + 15 + 10);
    // For KelmA the handler writes nothing, so text left from the previous model would otherwise
    // still be in the label.
    label.clear();
    model = TPanelType::KelmA;
    handlers.TimerClockTimer();
    EXPECT_EQ(label.text(), "");
}

TEST(FrontHandlers, TheDevicesMapButtonOpensTheDeviceMap)
{
    TFrontHandlers handlers;
    int maps = 0;
    QObject::connect(&handlers, &TFrontHandlers::DeviceMapRequested, &handlers, [&] { ++maps; });
    QPushButton button("Map");
    // The handlers open no map themselves; a click is passed on as the DeviceMapRequested signal,
    // exactly once.
    handlers.ConnectDevicesMapButton(&button);
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(maps, 1);
}
