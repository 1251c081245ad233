// The training windows on screen (offscreen): recorder, narrator, Show-Me Help, speed, and the search
// of the panel front.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QRadioButton>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

#include "ModalDriver.h"
#include "RecordingStage.h"
#include "TestFiles.h"
#include "TrainingFakes.h"
#include "foundation/BuiltinFiles.h"
#include "ui/ScriptedPrompter.h"
#include "ui/training/ControlFinder.h"
#include "ui/training/RecorderModel.h"
#include "ui/training/Training.h"
#include "ui/training/windows/FormNarrator.h"
#include "ui/training/windows/FormRecordMacro.h"
#include "ui/training/windows/FormShowMeHelp.h"
#include "ui/training/windows/FormTrainingSpeed.h"

using namespace qorv;
using namespace qorv::test;

// Tests the training windows one at a time, without the controller: recorder, narrator, Show-Me
// Help and speed, then the name search that playing relies on. The recorder tests share a macro
// bound to a file and a stage that logs what a play does. They click the window's buttons and read
// the file back through a second TTraining, so an edit counts only once it has been saved. Modal
// windows are driven by callbacks registered before exec.
inline namespace training_windows_test {

// Each test opens the recorder with Open and deletes it at its end, while the macro and the
// prompter it works with are still alive.
class RecorderWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetPrompter(&Prompter);
        Path = Dir.filePath("R.MAC");
        Macro.New(Path);
    }
    void TearDown() override { SetPrompter(nullptr); }

    // The recorder over the macro with these Delay values, shown.
    TFormRecordMacro &Open(const QStringList &Delays)
    {
        // AddDelay creates the command with its default value, and parameter 0 is then
        // overwritten. Adding at index i, the current end, keeps the rows in the order of the
        // list.
        for (int i = 0; i < Delays.size(); ++i) {
            TRecorderModel(Macro).AddDelay(i);
            Macro.SetParamValue(i, 0, Delays[i]);
        }
        Recorder = new TFormRecordMacro(Macro);
        // Choice_ is read when the button is clicked, so a test can change it between clicks. An
        // empty Choice_ makes the hook return false, which counts as cancel.
        Recorder->ChooseCommand = [this](QString &Choice) {
            Choice = Choice_;
            return !Choice_.isEmpty();
        };
        Recorder->FillCommandList();
        Recorder->show();
        return *Recorder;
    }
    void ClickRow(int Row)
    {
        QListWidget *list = Recorder->CommandList();
        // The list's rows are drawn on its viewport, so the click goes there, at the middle of the
        // row's rectangle.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(Row)).center());
    }
    void Click(const char *Name)
    {
        auto *button = Recorder->findChild<QAbstractButton *>(Name);
        ASSERT_TRUE(button) << Name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Reads parameter 0 of each command through a fresh TTraining, so values held only in Macro's
    // memory do not show up.
    QStringList SavedValues() const
    {
        TTraining file;
        file.Open(Path);
        QStringList values;
        for (int i = 0; i < file.CommandCount(); ++i)
            values << file.ParamValue(i, 0);
        return values;
    }
    QStringList Rows() const
    {
        QStringList rows;
        for (int i = 0; i < Recorder->CommandList()->count(); ++i)
            rows << Recorder->CommandList()->item(i)->text();
        return rows;
    }

    TScriptedPrompter Prompter;
    QTemporaryDir Dir;
    QString Path;
    TRecordingStage Stage;
    // Declared after Stage, whose address it takes, so that it is also destroyed before it.
    TTraining Macro{&Stage};
    QString Choice_ = "Delay";
    // A QPointer becomes null if the window is destroyed by other means, which keeps the closing
    // delete harmless.
    QPointer<TFormRecordMacro> Recorder;
};

} // namespace

TEST_F(RecorderWindow, AddingADelayAfterRowTwoMakesRowThreeSelected)
{
    Open({"1", "2", "3", "4"});
    ClickRow(2);
    // Marks the old row 3. After the insert below row 2 the new Delay has index 3 with its default
    // 1000, and 77 has moved to index 4.
    Macro.SetParamValue(3, 0, "77");
    Click("btnAddCommand");
    EXPECT_EQ(Recorder->SelectedRow(), 3);
    EXPECT_EQ(Rows(), QStringList({"Delay", "Delay", "Delay", "Delay", "Delay"}));
    EXPECT_EQ(SavedValues(), QStringList({"1", "2", "3", "1000", "77"}));
    EXPECT_EQ(Recorder->IntParamEdit()->text(), "1000");
    EXPECT_TRUE(Recorder->IntParamEdit()->isVisible());
    delete Recorder;
}

TEST_F(RecorderWindow, AnEmptyMacroGetsTheCommandAtZeroAndCancelAddsNothing)
{
    Open({});
    Choice_.clear();
    Click("btnAddCommand");
    EXPECT_EQ(Macro.CommandCount(), 0);
    Choice_ = "Narrate";
    Click("btnAddCommand");
    EXPECT_EQ(Rows(), QStringList({"Narrate"}));
    EXPECT_EQ(Recorder->SelectedRow(), 0);
    // A Narrate message is not edited in the recorder's own box; it is typed in the narrator
    // window.
    EXPECT_FALSE(Recorder->ParamEdit()->isEnabled());
    delete Recorder;
}

TEST_F(RecorderWindow, TheDelayBoxTakesDigitsOnlyAndStoresZeroWhenCleared)
{
    Open({"5"});
    QLineEdit *box = Recorder->IntParamEdit();
    box->setFocus();
    box->selectAll();
    // The letter is dropped and the digits join to 12. The file follows the typing with no
    // separate save step.
    QTest::keyClicks(box, "1a2");
    EXPECT_EQ(box->text(), "12");
    EXPECT_EQ(SavedValues(), QStringList({"12"}));
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(SavedValues(), QStringList({"0"}));
    delete Recorder;
}

TEST_F(RecorderWindow, DraggingRowZeroOntoRowTwoReordersTheFileAtOnce)
{
    Open({"0", "1", "2", "3"});
    ClickRow(0);
    // What the list does on a drop on row 2 (a drag cannot be run offscreen).
    Recorder->DropOnRow(2);
    // Value 0 leaves index 0 and ends at index 2, so the others move up: 1, 2, 0, 3.
    EXPECT_EQ(SavedValues(), QStringList({"1", "2", "0", "3"}));
    // The selection ends on row 3, the row below the dropped command, and the edit box shows that
    // row's value.
    EXPECT_EQ(Recorder->SelectedRow(), 3);
    EXPECT_EQ(Recorder->IntParamEdit()->text(), "3");
    delete Recorder;
}

TEST_F(RecorderWindow, PlayFromRowOneSelectsTheRowsAsReached)
{
    Open({"0", "1", "2", "3"});
    ClickRow(1);
    QList<int> reached;
    // Connected after the click on row 1, so that this change is not counted. Row 1 is already
    // current when the play starts and gives no signal, hence 2 and 3 only, although the stage
    // runs all three delays.
    QObject::connect(Recorder->CommandList(), &QListWidget::currentRowChanged, [&](int row) { reached << row; });
    Click("sbPlay");
    EXPECT_EQ(reached, QList<int>({2, 3}));
    EXPECT_EQ(Stage.Events, QStringList({"Delay 1", "Delay 2", "Delay 3"}));
    // A play from elsewhere (Show Me Help) leaves the rows alone.
    reached.clear();
    // Started on the macro directly instead of through the recorder's button, the play runs from
    // row 0 yet moves no selection.
    Macro.Play(Path, 0);
    EXPECT_TRUE(reached.isEmpty());
    Click("sbBegin");
    EXPECT_EQ(Recorder->SelectedRow(), 0);
    // sbLast stays at row 0 rather than jumping to the final row; sbEnd does that. Likewise sbNext
    // stays on row 3, so the ends do not wrap round.
    Click("sbLast");
    EXPECT_EQ(Recorder->SelectedRow(), 0);
    Click("sbEnd");
    EXPECT_EQ(Recorder->SelectedRow(), 3);
    Click("sbNext");
    EXPECT_EQ(Recorder->SelectedRow(), 3);
    delete Recorder;
}

TEST_F(RecorderWindow, DeleteRemovesTheRowAndExitStopsAndClosesTheMacro)
{
    Open({"0", "1", "2"});
    ClickRow(2);
    Click("btnDeleteCommand");
    EXPECT_EQ(SavedValues(), QStringList({"0", "1"}));
    // The last row was deleted, so the selection falls back to the new last row.
    EXPECT_EQ(Recorder->SelectedRow(), 1);
    QStringList events;
    QObject::connect(&Macro, &TTraining::Stopped, [&] { events << "Stop"; });
    QObject::connect(&Macro, &TTraining::Closed, [&] { events << "Close"; });
    Click("btnExit");
    // Stopped comes before Closed, so a listener sees the play ended before the macro goes away.
    EXPECT_EQ(events, QStringList({"Stop", "Close"}));
    delete Recorder;
}

TEST_F(RecorderWindow, ParametersShowByCommandAndEditsAreSaved)
{
    Open({});
    TRecorderModel model(Macro);
    model.RecordLed(0, "LEDKelmAAlarm", false);
    model.AddPlaySound(1, "/snd/a.wav", true);
    model.RecordDisplayLine(2, 1, "lblKelmALine1", "Fire");
    Recorder->FillCommandList();
    QCoreApplication::processEvents();
    // The second radio button in the group is the steady one. The click aims 8 pixels from the
    // left edge, on the indicator, because a wide radio button may not react to a click beyond its
    // label.
    auto *steady = Recorder->findChild<QGroupBox *>("rgBlink")->findChildren<QRadioButton *>().at(1);
    QTest::mouseClick(steady, Qt::LeftButton, {}, QPoint(8, steady->height() / 2));
    EXPECT_EQ(Macro.ParamValue(0, 0), "False");
    ClickRow(1);
    EXPECT_EQ(Recorder->ParamEdit()->text(), "/snd/a.wav");
    EXPECT_TRUE(Recorder->findChild<QToolButton *>("sbFileName")->isVisible());
    Recorder->PickFile = [](const QString &Title, const QString &Mask, const QString &, const QString &File, QString &Path) {
        EXPECT_EQ(Title, "Sound File");
        EXPECT_EQ(Mask, "*.*");
        // The picker is given the current path as its starting file, and the path it returns
        // replaces both the saved value and the text in the box.
        EXPECT_EQ(File, "/snd/a.wav");
        Path = "/snd/b.wav";
        return true;
    };
    QTest::mouseClick(Recorder->findChild<QToolButton *>("sbFileName"), Qt::LeftButton);
    EXPECT_EQ(SavedValues().at(1), "/snd/b.wav");
    EXPECT_EQ(Recorder->ParamEdit()->text(), "/snd/b.wav");
    ClickRow(2);
    EXPECT_TRUE(Recorder->ParamEdit()->isEnabled());
    Recorder->ParamEdit()->selectAll();
    QTest::keyClicks(Recorder->ParamEdit(), "Trouble");
    EXPECT_EQ(SavedValues().at(2), "Trouble");
    delete Recorder;
}

// ---- Narrator ----

TEST_F(RecorderWindow, TypingInTheNarratorSetsTheSelectedNarrateMessageOnly)
{
    Open({"1000"});
    TRecorderModel(Macro).AddNarrate(1);
    Recorder->FillCommandList();
    TFakeVoice voice;
    TFormNarrator narrator(voice);
    narrator.SetTraining(&Macro);
    narrator.SetRecorder(Recorder);
    narrator.SetEditable(true);
    // The two windows need each other: the narrator asks the recorder which command is selected,
    // and the recorder tells the narrator which text to show.
    Recorder->SetNarrator(&narrator);
    narrator.show();

    ClickRow(1);
    QTest::keyClicks(narrator.Memo(), "Hi");
    EXPECT_EQ(SavedValues(), QStringList({"1000", "Hi"}));
    ClickRow(0);
    EXPECT_EQ(narrator.Memo()->toPlainText(), "");
    // With the Delay row selected the typed letter belongs to no command: the file is unchanged,
    // and the letter is gone when the Narrate row is shown again.
    QTest::keyClicks(narrator.Memo(), "x");
    EXPECT_EQ(SavedValues(), QStringList({"1000", "Hi"}));
    ClickRow(1);
    EXPECT_EQ(narrator.Memo()->toPlainText(), "Hi");
    delete Recorder;
}

TEST(Narrator, SynchronousNarrationReturnsAfterTheVoiceHasFinished)
{
    TFakeVoice voice;
    TFormNarrator narrator(voice);
    narrator.Narrate("Press Reset", true);
    EXPECT_EQ(voice.Calls, QStringList({"Speak Press Reset 1", "spoken"}));
    EXPECT_EQ(narrator.Memo()->toPlainText(), "Press Reset");
    // SetEditable was not called for this narrator, so its memo is read-only.
    EXPECT_TRUE(narrator.Memo()->isReadOnly());
    voice.Calls.clear();
    narrator.Narrate("Later", false);
    // No "spoken" follows: the fake's timer is tied to a local event loop that is destroyed when
    // an asynchronous call returns.
    EXPECT_EQ(voice.Calls, QStringList({"Speak Later 0"}));
}

// ---- Show-Me Help ----

inline namespace training_windows_test {

class ShowMeHelp : public ::testing::Test
{
protected:
    void SetUp() override { SetPrompter(&Prompter); }
    void TearDown() override { SetPrompter(nullptr); }
    QString Folder() const { return Dir.path() + '/'; }
    TScriptedPrompter Prompter;
    QTemporaryDir Dir;
};

} // namespace

TEST_F(ShowMeHelp, NoMacroAndNoPageSaysSoAndCloses)
{
    TFormShowMeHelp window(Folder());
    // No callback drives the window here. It must end by itself after the message, or exec would
    // not return.
    EXPECT_EQ(window.exec(), QDialog::Rejected);
    EXPECT_EQ(Prompter.Texts(), QStringList({"No Macro File found!"}));
    EXPECT_EQ(window.ChosenPath(), "");
}

TEST_F(ShowMeHelp, TheLinksNameTheMacrosAndAChosenOneIsHandedBack)
{
    // The names cover a plain one, one with an extra dot and one with a lower-case extension,
    // which must not be listed.
    for (const char *name : {"Intro.MAC", "Alarm.Test.MAC", "x.mac"})
        WriteBytes(Folder() + name, DefaultTrainingXml());
    TFormShowMeHelp window(Folder());
    QString shown;
    OnModalOf<TFormShowMeHelp>([&](TFormShowMeHelp *w) {
        shown = w->Browser()->toPlainText();
        // A link that is not a macro must leave the window open, so that the next link can still
        // be chosen.
        emit w->Browser()->anchorClicked(QUrl("https://example.invalid/other.htm"));
        emit w->Browser()->anchorClicked(QUrl::fromLocalFile(Folder() + "Intro.MAC"));
    });
    EXPECT_EQ(window.exec(), QDialog::Accepted);
    EXPECT_EQ(window.ChosenPath(), Folder() + "Intro.MAC");
    EXPECT_TRUE(shown.contains("Intro")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("Alarm")) << shown.toStdString();
    // Looks for a single letter in the whole page, so page text containing an "x" anywhere would
    // fail this check too.
    EXPECT_FALSE(shown.contains("x")) << shown.toStdString();
}

// ---- Speed ----

TEST(TrainingSpeed, TheTrackBarRunsFromOneToTenAndCloseConfirms)
{
    TFormTrainingSpeed window;
    EXPECT_EQ(window.windowTitle(), "Speed");
    window.SetSpeed(3);
    // The slider's range does the limiting: 12 becomes 10, and 0 becomes 1.
    window.TrackBar()->setValue(12);
    EXPECT_EQ(window.Speed(), 10);
    window.TrackBar()->setValue(0);
    EXPECT_EQ(window.Speed(), 1);
    EXPECT_TRUE(window.findChild<QPushButton *>("btnCancel")->isDefault());
    window.show();
    // btnClose accepts the window, although btnCancel is the default button.
    QTest::mouseClick(window.findChild<QPushButton *>("btnClose"), Qt::LeftButton);
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

// ---- Finding a front control ----

TEST(ControlFinder, SearchesPanelsDepthFirstWithoutLetterCaseButNotTheSheetItself)
{
    TStandInFront front;
    auto *accented = new QWidget(front.findChild<QWidget *>("pnlKelmAKeys"));
    accented->setObjectName(QString::fromUtf8("Zon\u00e9"));
    const QList<QObject *> sheets{front.Pages->widget(0)};
    EXPECT_EQ(FindFrontControl(sheets, "fcbtnkelmareset"), front.Reset);
    EXPECT_EQ(FindFrontControl(sheets, "ledkelmaalarm"), front.Alarm);
    EXPECT_EQ(FindFrontControl(sheets, "PNLKELMAKEYS"), front.findChild<QWidget *>("pnlKelmAKeys"));
    EXPECT_EQ(FindFrontControl(sheets, QString::fromUtf8("ZON\u00e9")), accented);
    // Letter case is ignored for A to Z only: ZON matches Zon, but the capital accented letter
    // does not match the small one.
    EXPECT_EQ(FindFrontControl(sheets, QString::fromUtf8("ZON\u00c9")), nullptr);
    // Loose and the background panel are direct children of the sheet and are not matched, while
    // the controls inside the background panel are.
    EXPECT_EQ(FindFrontControl(sheets, "fcBtnKelmALoose"), nullptr);
    EXPECT_EQ(FindFrontControl(sheets, "pnlKelmABackground"), nullptr);
    EXPECT_EQ(FindFrontControl(sheets, "nothing"), nullptr);
    EXPECT_EQ(FindFrontControl(sheets, ""), nullptr);
}
