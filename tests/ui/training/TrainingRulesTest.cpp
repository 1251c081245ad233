// The rules of training without windows: the recorder's edits, the pointer's way, the Show-Me Help
// page, macro names, the training project's file and the front clock.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QTemporaryDir>

#include "QStringPrinter.h"
#include "SavedMacro.h"
#include "TestFiles.h"
#include "foundation/BuiltinFiles.h"
#include "ui/training/PointerPath.h"
#include "ui/training/RecorderModel.h"
#include "ui/training/ShowMeHelpPage.h"
#include "ui/training/Training.h"
#include "ui/training/TrainingFiles.h"

using namespace qorv;
using qorv::test::ReadBytes;
using qorv::test::WriteBytes;

inline namespace training_rules_test {

// Each test gets a folder and an empty macro of its own, so row numbers start from 0 and nothing
// is left over from another test.
class Recorder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Path = Dir.filePath("R.MAC");
        Macro.New(Path);
    }
    // Reads the file rather than Macro, so a change that stayed in memory would not show up.
    QStringList Saved() const { return test::SavedMacroCommands(Path); }
    QTemporaryDir Dir;
    QString Path;
    TTraining Macro;
    // Built from Macro, which must therefore be declared first, as members are initialised in the
    // order of declaration.
    TRecorderModel Model{Macro};
};

} // namespace

TEST_F(Recorder, NewCommandsGoAfterTheSelectedRowOrFirst)
{
    // The position is the selected row plus one; -1 stands for no selection and gives 0, the front
    // of the list.
    EXPECT_EQ(TRecorderModel::InsertPosition(-1), 0);
    EXPECT_EQ(TRecorderModel::InsertPosition(2), 3);
}

TEST_F(Recorder, AddedAndRecordedCommandsAreSavedAtOnce)
{
    Model.AddDelay(0);
    Model.AddNarrate(1);
    Model.AddPlaySound(2, "/snd/Ding.wav", false);
    Model.RecordButton(3, "fcBtnKelmAReset", "Reset");
    // The saved value is the opposite of the flag passed: true gives "=False" for the alarm LED,
    // and false gives "=True" for the trouble LED.
    Model.RecordLed(4, "LEDKelmAAlarm", true);
    Model.RecordLed(5, "LEDKelmATrouble", false);
    Model.RecordDisplayLine(6, 2, "lblKelmALine2", "Zone 3");
    // Each entry reads command, control name, then parameters, parted by "|". Delay and Narrate
    // have no control, so their second field is empty.
    EXPECT_EQ(Saved(), QStringList({"Delay||Delay (ms)=1000", "Narrate||Message=|Sync=True",
                                    "PlaySoundFile||File Name=/snd/Ding.wav|Wait=False",
                                    "PressButton|fcBtnKelmAReset|Caption=Reset",
                                    "Blink|LEDKelmAAlarm|LEDKelmAAlarm=False", "Blink|LEDKelmATrouble|LEDKelmATrouble=True",
                                    "DisplayLine2|lblKelmALine2|Message=Zone 3"}));
}

TEST_F(Recorder, DropMovesTheCommandBeforeTheRowAfterTheOneUnderTheMouse)
{
    for (int i = 0; i < 4; ++i)
        Model.RecordButton(i, QString("b%1").arg(i), QString::number(i));
    // b0 goes before row 3 and so ends at index 2 once its old place has closed up. The value
    // returned is still 3, one past the row under the mouse.
    EXPECT_EQ(Model.Drop(0, 2), 3);
    EXPECT_EQ(Saved(), QStringList({"PressButton|b1|Caption=1", "PressButton|b2|Caption=2", "PressButton|b0|Caption=0",
                                    "PressButton|b3|Caption=3"}));
    // Dropped on the last row: the selection stays on the last row.
    EXPECT_EQ(Model.Drop(0, 3), 3);
    // The order before this drop was b1, b2, b0, b3, so row 0 was b1. One past row 3 would be 4,
    // which is held to the last row, 3.
    EXPECT_EQ(Saved().last(), "PressButton|b1|Caption=1");
}

TEST_F(Recorder, DeleteSelectsTheRowAboveAndSaves)
{
    // Deleting from an empty macro is harmless and returns -1, the same value as deleting row 0,
    // which has no row above it.
    EXPECT_EQ(Model.Delete(0), -1);
    Model.AddDelay(0);
    Model.AddNarrate(1);
    EXPECT_EQ(Model.Delete(1), 0);
    EXPECT_EQ(Saved(), QStringList({"Delay||Delay (ms)=1000"}));
    EXPECT_EQ(Model.Delete(0), -1);
    EXPECT_TRUE(Saved().isEmpty());
    // An empty entry counts as 0, so a delay is never stored as blank text.
    EXPECT_EQ(TRecorderModel::DelayValue(""), "0");
    EXPECT_EQ(TRecorderModel::DelayValue("25"), "25");
}

// ---- Pointer ----

TEST(PointerPath, TheStepIsTheSpeedInPixels)
{
    for (int speed : {1, 3, 10}) {
        // A tick moves the path on, so each speed starts from a fresh one.
        TPointerPath path = TPointerPath::Between({100, 50}, {300, 50});
        EXPECT_EQ(PointerTick(path, speed), QPoint(100 + speed, 50)) << speed;
    }
}

TEST(PointerPath, StraightBelowMovesVerticallyAndLevelMovesHorizontally)
{
    TPointerPath below = TPointerPath::Between({40, 10}, {40, 35});
    EXPECT_EQ(PointerTick(below, 10), QPoint(40, 20));
    EXPECT_EQ(PointerTick(below, 10), QPoint(40, 30));
    // The next step would pass the target: the pointer stays less than a step short.
    EXPECT_EQ(PointerTick(below, 10), std::nullopt);

    // From 90 the pointer goes to 80 and 70; the next step, 60, would pass 62, so it ends 8 pixels
    // short.
    TPointerPath left = TPointerPath::Between({90, 10}, {62, 10});
    EXPECT_EQ(PointerTick(left, 10), QPoint(80, 10));
    EXPECT_EQ(PointerTick(left, 10), QPoint(70, 10));
    EXPECT_EQ(PointerTick(left, 10), std::nullopt);
}

TEST(PointerPath, ASlantedWayFollowsTheLineRoundedUp)
{
    // Mostly horizontal: x steps, y on the line.
    TPointerPath flat = TPointerPath::Between({0, 0}, {30, 10});
    // On this line y is a third of x: at x = 4 that is 1.33, rounded up to 2.
    EXPECT_EQ(PointerTick(flat, 4), QPoint(4, 2));
    // Mostly vertical: y steps, x on the line.
    TPointerPath steep = TPointerPath::Between({0, 0}, {-10, 30});
    // At y = 4 the line has x = -1.33. Rounding up goes towards the larger number, not away from
    // zero, hence -1 and not -2.
    EXPECT_EQ(PointerTick(steep, 4), QPoint(-1, 4));
    TPointerPath there = TPointerPath::Between({5, 5}, {5, 5});
    EXPECT_EQ(PointerTick(there, 3), std::nullopt);
}

// ---- Show-Me Help page ----

TEST(ShowMeHelpPage, MacroFilesGiveLinksCaptionedUpToTheFirstDot)
{
    // The link keeps the full file name and only the caption is cut. "x.mac" gets no link because
    // of its lower-case ending, and the last name shows the two escapings: percent codes for the
    // angle brackets in the address, entities in the caption.
    const QByteArray page = ShowMeHelpPageText("/t/Training/", {"Alarm.Test.MAC", "Intro.MAC", "x.mac", "a<b>&c.MAC"});
    EXPECT_EQ(page, "<HTML>\r\n<Body>\r\n"
                    "<a HREF=\"file:///t/Training/Alarm.Test.MAC\">Alarm</a><br><br>\r\n"
                    "<a HREF=\"file:///t/Training/Intro.MAC\">Intro</a><br><br>\r\n"
                    "<a HREF=\"file:///t/Training/a%3Cb%3E&amp;c.MAC\">a&lt;b&gt;&amp;c</a><br><br>\r\n"
                    "</Body>\r\n</HTML>\r\n");
}

TEST(ShowMeHelpPage, WrittenOnlyWhenAMacroIsFound)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + '/';
    EXPECT_FALSE(WriteShowMeHelpPage(folder));
    EXPECT_FALSE(QFile::exists(ShowMeHelpPagePath(folder)));

    // A lower-case ending is enough for the page to be written but not for a link, so this page
    // has no links.
    WriteBytes(folder + "x.mac", DefaultTrainingXml());
    EXPECT_TRUE(WriteShowMeHelpPage(folder));
    EXPECT_FALSE(ReadBytes(ShowMeHelpPagePath(folder)).contains("<a "));

    WriteBytes(folder + "Intro.MAC", DefaultTrainingXml());
    EXPECT_TRUE(WriteShowMeHelpPage(folder));
    EXPECT_TRUE(ReadBytes(ShowMeHelpPagePath(folder)).contains(">Intro</a>"));

    // An old page stays when the macros are gone.
    QFile::remove(folder + "x.mac");
    QFile::remove(folder + "Intro.MAC");
    // The result is true although no macro is left, unlike in the empty folder at the start, where
    // there was no page yet.
    EXPECT_TRUE(WriteShowMeHelpPage(folder));
    EXPECT_TRUE(ReadBytes(ShowMeHelpPagePath(folder)).contains(">Intro</a>"));
}

// ---- Names, files, clock ----

TEST(TrainingFiles, MacroNamesMustBeOnePartOfAPath)
{
    for (const char *good : {"Demo", "Alarm Test", "a.b"})
        EXPECT_TRUE(IsAcceptableMacroName(good)) << good;
    // Both kinds of slash are refused, and so is ".." anywhere in the name, though a single dot is
    // allowed. A line break is refused as well.
    for (const char *bad : {"", "a/b", "a\\b", "..", "a..b", "x\ny"})
        EXPECT_FALSE(IsAcceptableMacroName(bad)) << bad;
}

TEST(TrainingFiles, TheTrainingProjectIsFoundInAnyLetterCase)
{
    QTemporaryDir dir;
    EXPECT_EQ(FindFileAnyCase(dir.path(), TrainingProjectFileName()), QString());
    WriteBytes(dir.filePath("PROJECT.XML"), "<Project/>");
    EXPECT_EQ(FindFileAnyCase(dir.path(), TrainingProjectFileName()), dir.filePath("PROJECT.XML"));
    // Where the file system tells letter case apart, both files now exist, and Project.xml is
    // preferred to PROJECT.XML.
    WriteBytes(dir.filePath("Project.xml"), "<Project/>");
    EXPECT_EQ(FindFileAnyCase(dir.path(), TrainingProjectFileName()), dir.filePath("Project.xml"));
}

TEST(TrainingFiles, FrontClockTextAndBlanksByModel)
{
    const QDateTime now(QDate(2026, 3, 4), QTime(5, 6, 7));
    // The second argument is the number of blanks between time and date. The date is written month
    // first, so 4 March gives 03/04.
    EXPECT_EQ(FrontClockText(now, 3), "05:06:07   03/04/2026");
    EXPECT_EQ(FrontClockBlanks(TPanelType::TarnD), 15);
    EXPECT_EQ(FrontClockBlanks(TPanelType::RuvoB), 15);
    EXPECT_EQ(FrontClockBlanks(TPanelType::LornA), 3);
    EXPECT_EQ(FrontClockBlanks(TPanelType::GavyA), std::nullopt);
    EXPECT_EQ(FrontClockBlanks(TPanelType::KelmA), std::nullopt);
}
