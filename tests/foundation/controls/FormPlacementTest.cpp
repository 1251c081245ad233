/*
 * Checks that a window's state, bounds and control settings survive a trip through an INI section
 * named after its class, and that missing or senseless entries leave the window as it was built.
 * Round trips shape one form, save it, look at the keys written and restore them into a second
 * form that started out different. Other tests write the section by hand and only restore. Flags
 * choose the kinds of control that take part; 0 leaves just the state and the bounds. The fixture
 * gives each test a temporary folder of its own, so no file is shared between them.
 */
#include "foundation/controls/FormPlacement.h"

#include "PlacementForms.h"
#include "foundation/Common.h"
#include "foundation/IniFile.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace qorv;
using qorv::test::TFormPlacementTest;

inline namespace form_placement_test {

// Must equal the class name of the form under test, since saving and restoring take the section
// name from the form.
const QString Section = QStringLiteral("TFormPlacementTest");

class FormPlacementTest : public testing::Test
{
protected:
    QString IniName() const { return dir.filePath(QStringLiteral("FORMS.INI")); }

    // Replaces the whole file, so a test can call it again for its next case. The file is closed
    // on return, which puts the text on disk before a restore reads it. ASSERT_TRUE leaves only
    // this function: after a failure the calling test still goes on.
    void WriteIni(const QByteArray &text) const
    {
        QFile file(IniName());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    static void ShowForm(TFormPlacementTest &form)
    {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    QTemporaryDir dir;
};

QList<int> Widths(const QTreeWidget *list)
{
    return {list->columnWidth(0), list->columnWidth(1), list->columnWidth(2)};
}

} // namespace

TEST(ColWidthTexts, EveryWidthIsFollowedByAComma)
{
    EXPECT_EQ(ColWidthsToText({50, 100, 70}), "50,100,70,");
    EXPECT_EQ(ColWidthsToText({}), "");

    struct Case
    {
        const char *Text;
        QList<int> Widths;
    };
    // The widths the columns have before reading; they stand wherever the text gives nothing
    // usable. For "50,,70," the 50 replaces the 10, the empty entry stops the reading, and 20 and
    // 30 stay although a 70 follows.
    const QList<int> built{10, 20, 30};
    const Case cases[] = {
        {"50,100,70,", {50, 100, 70}},
        {"50,,70,", {50, 20, 30}},        // an empty entry ends the reading
        {",50,", {10, 20, 30}},
        {"50,100", {50, 20, 30}},         // the last width needs its comma
        {"50,100,70,80,90,", {50, 100, 70}}, // extra widths are ignored
        {"abc,80,", {10, 80, 30}},        // an entry that is no number leaves its column
        {"-5,80,", {10, 80, 30}},
        {"", {10, 20, 30}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TextToColWidths(c.Text, built), c.Widths) << c.Text;
}

TEST_F(FormPlacementTest, ANormalWindowRoundTripsItsBoundsAndControls)
{
    TFormPlacementTest form;
    form.resize(560, 520);
    form.move(60, 40);
    ShowForm(form);
    form.cboKind->setCurrentIndex(2);
    form.pgcPages->setCurrentIndex(1);
    form.cboOnPage->setCurrentIndex(1);
    form.lvwDevices->setColumnWidth(0, 50);
    form.lvwDevices->setColumnWidth(1, 100);
    form.lvwDevices->setColumnWidth(2, 70);
    form.sgrZones->setColumnWidth(1, 90);
    form.splMain->setSizes({100, 250});
    // The splitter fits the requested sizes to the room it has, so the later checks use what it
    // made of them, not 100 and 250.
    const QList<int> splitSizes = form.splMain->sizes();
    const QRect bounds(form.pos(), form.size());
    SaveFormPlacement(&form, pfAll, IniName());

    const IniFile ini(IniName());
    const QStringList keys = ini.ReadSection(Section);
    ASSERT_GE(keys.size(), 5);
    EXPECT_EQ(keys.mid(0, 5), QStringList({"State", "Top", "Left", "Height", "Width"}));
    // State is 0 for a normal window, 1 for a minimised and 2 for a maximised one. The default of
    // -1 is none of these, so a missing key fails the check.
    EXPECT_EQ(ini.ReadInteger(Section, "State", -1), 0);
    EXPECT_EQ(ini.ReadString(Section, "lvwDevices.ColWidths", ""), "50,100,70,");
    // Only the middle column was changed; the other two are written with the 64 they were built
    // with.
    EXPECT_EQ(ini.ReadString(Section, "sgrZones.ColWidths", ""), "64,90,64,");
    EXPECT_FALSE(ini.ValueExists(Section, "sgrFixed.ColWidths")) << "its columns cannot be sized";
    EXPECT_EQ(ini.ReadInteger(Section, "cboKind.ItemIndex", -9), 2);
    EXPECT_EQ(ini.ReadInteger(Section, "cboOnPage.ItemIndex", -9), 1);
    EXPECT_EQ(ini.ReadInteger(Section, "pgcPages.ActivePage", -9), 1);
    // The split is kept as the geometry of the panes under their own names, so the left pane's
    // width is the splitter's first size.
    EXPECT_EQ(ini.ReadInteger(Section, "pnlLeft.Width", -9), splitSizes[0]);
    EXPECT_TRUE(ini.ValueExists(Section, "pnlRight.Top"));

    TFormPlacementTest restored;
    restored.resize(500, 500);
    // No widths were saved for this grid, so a restore that touched it would lose the 33.
    restored.sgrFixed->setColumnWidth(0, 33);
    // Restoring comes before showing, and the checks follow after it: laying out the shown window
    // must not undo the restored values.
    RestoreFormPlacement(&restored, pfAll, IniName());
    ShowForm(restored);
    EXPECT_EQ(restored.size(), bounds.size());
    EXPECT_EQ(restored.cboKind->currentIndex(), 2);
    EXPECT_EQ(restored.cboOnPage->currentIndex(), 1);
    EXPECT_EQ(restored.pgcPages->currentIndex(), 1);
    EXPECT_EQ(Widths(restored.lvwDevices), QList<int>({50, 100, 70}));
    EXPECT_EQ(restored.sgrZones->columnWidth(1), 90);
    EXPECT_EQ(restored.sgrFixed->columnWidth(0), 33);
    EXPECT_EQ(restored.splMain->sizes(), splitSizes);
}

TEST_F(FormPlacementTest, AMaximisedWindowSavesOnlyItsStateAndControls)
{
    TFormPlacementTest form;
    form.setWindowState(Qt::WindowMaximized);
    // The file does not exist yet, so there are no earlier normal bounds to carry over and none
    // are written. Of the controls only the combo boxes are named by the flag.
    SaveFormPlacement(&form, pfComboBoxes, IniName());
    const IniFile ini(IniName());
    EXPECT_EQ(ini.ReadSection(Section), QStringList({"State", "cboKind.ItemIndex", "cboOnPage.ItemIndex"}));
    EXPECT_EQ(ini.ReadInteger(Section, "State", -1), 2);

    TFormPlacementTest restored;
    restored.resize(533, 522);
    RestoreFormPlacement(&restored, pfAll, IniName());
    EXPECT_TRUE(restored.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(restored.size(), QSize(533, 522)) << "the normal bounds stay as built";
}

// What a save cannot tell keeps the value kept before: the position where the window system does
// not tell it (Wayland), and the normal bounds when only the state is known (maximised, tiled), which
// a maximised window then comes back from.
TEST_F(FormPlacementTest, WhatTheWindowSystemDoesNotTellKeepsTheValueKept)
{
    WriteIni("[TFormPlacementTest]\r\nState=0\r\nTop=40\r\nLeft=60\r\nHeight=520\r\nWidth=560\r\n");
    TFormPlacementTest form;
    form.resize(600, 500);
    // The false says that the position is not known. Top 40 and Left 60 therefore stay from the
    // file, while Height goes from 520 to 500 and Width from 560 to 600.
    SaveFormPlacement(&form, 0, IniName(), false);
    // Opens the file anew on each call, so it sees the latest save.
    const auto value = [this](const char *Key) { return IniFile(IniName()).ReadInteger(Section, Key, -1); };
    EXPECT_EQ(IniFile(IniName()).ReadSection(Section), QStringList({"State", "Top", "Left", "Height", "Width"}));
    EXPECT_EQ(value("Top"), 40);
    EXPECT_EQ(value("Left"), 60);
    EXPECT_EQ(value("Height"), 500);
    EXPECT_EQ(value("Width"), 600);

    form.setWindowState(Qt::WindowMaximized);
    SaveFormPlacement(&form, 0, IniName());
    EXPECT_EQ(value("State"), 2);
    EXPECT_EQ(value("Top"), 40);
    // This 500 was put there by the save before; the maximised save changed nothing but State.
    EXPECT_EQ(value("Height"), 500);

    TFormPlacementTest restored;
    // A size unlike the kept one, to show that the kept bounds are applied even though the window
    // ends up maximised.
    restored.resize(333, 322);
    RestoreFormPlacement(&restored, 0, IniName());
    EXPECT_TRUE(restored.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(restored.size(), QSize(600, 500)) << "the kept bounds are the ones it is maximised from";

    // Without a section, no bounds are made up.
    QFile::remove(IniName());
    SaveFormPlacement(&form, 0, IniName());
    EXPECT_EQ(IniFile(IniName()).ReadSection(Section), QStringList({"State"}));
    form.setWindowState(Qt::WindowNoState);
    QFile::remove(IniName());
    SaveFormPlacement(&form, 0, IniName(), false);
    // With the position unknown and no earlier value to keep, Top and Left are left out rather
    // than written as a guess.
    EXPECT_EQ(IniFile(IniName()).ReadSection(Section), QStringList({"State", "Height", "Width"}));
}

TEST_F(FormPlacementTest, AMinimisedWindowComesBackNormal)
{
    TFormPlacementTest form;
    form.setWindowState(Qt::WindowMinimized);
    SaveFormPlacement(&form, 0, IniName());
    const IniFile ini(IniName());
    // The bounds are left out, as for a maximised window, because the section held none before.
    EXPECT_EQ(ini.ReadSection(Section), QStringList({"State"}));
    EXPECT_EQ(ini.ReadInteger(Section, "State", -1), 1);

    TFormPlacementTest restored;
    // Starting out maximised shows that a State of 1 makes the window normal, and does not merely
    // fail to minimise it.
    restored.setWindowState(Qt::WindowMaximized);
    restored.resize(533, 522);
    RestoreFormPlacement(&restored, pfAll, IniName());
    EXPECT_EQ(restored.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized), Qt::WindowNoState);
    EXPECT_EQ(restored.size(), QSize(533, 522));
}

TEST_F(FormPlacementTest, AMissingSectionLeavesTheFormAsBuilt)
{
    // Holds a section for another window only, with values that would show at once if they were
    // applied to this one.
    WriteIni("[TFormOther]\nState=2\ncboKind.ItemIndex=1\n");
    TFormPlacementTest form;
    form.resize(510, 490);
    form.move(30, 20);
    form.lvwDevices->setColumnWidth(0, 44);
    RestoreFormPlacement(&form, pfAll, IniName());
    EXPECT_EQ(form.windowState(), Qt::WindowNoState);
    EXPECT_EQ(form.size(), QSize(510, 490));
    // The position lies on the screen already, so making sure that the window is visible must not
    // move it either.
    EXPECT_EQ(form.pos(), QPoint(30, 20));
    EXPECT_EQ(form.cboKind->currentIndex(), 0);
    EXPECT_EQ(form.lvwDevices->columnWidth(0), 44);

    // Saving replaces only this window's section.
    SaveFormPlacement(&form, pfAll, IniName());
    const IniFile ini(IniName());
    // The other window's entry is still there after this window has written its own section to the
    // same file.
    EXPECT_EQ(ini.ReadInteger("TFormOther", "cboKind.ItemIndex", -1), 1);
}

TEST_F(FormPlacementTest, AnEmptyWidthEntryEndsTheReading)
{
    WriteIni("[TFormPlacementTest]\nlvwDevices.ColWidths=50,,70,\n");
    TFormPlacementTest form;
    form.lvwDevices->setColumnWidth(0, 41);
    form.lvwDevices->setColumnWidth(1, 42);
    form.lvwDevices->setColumnWidth(2, 43);
    RestoreFormPlacement(&form, pfAll, IniName());
    // Column 0 takes the 50, then the empty entry ends the reading: 42 stays, and 43 is not
    // replaced by the 70 behind the gap.
    EXPECT_EQ(Widths(form.lvwDevices), QList<int>({50, 42, 43}));
}

TEST_F(FormPlacementTest, ValuesThatMakeNoSenseAreIgnored)
{
    // Each entry is bad in its own way: a negative height, a width that is no number, an item and
    // a page beyond the last one, and column lists without a single number.
    WriteIni("[TFormPlacementTest]\nState=0\nTop=10\nLeft=10\nHeight=-5\nWidth=abc\n"
             "cboKind.ItemIndex=99\npgcPages.ActivePage=7\nlvwDevices.ColWidths=x,y,z,\nsgrZones.ColWidths=,\n");
    TFormPlacementTest form;
    form.resize(510, 490);
    // Page and item are set to something other than 0 first, so that a fall back to the first
    // entry would be noticed.
    form.pgcPages->setCurrentIndex(2);
    form.cboKind->setCurrentIndex(1);
    form.lvwDevices->setColumnWidth(0, 44);
    RestoreFormPlacement(&form, pfAll, IniName());
    EXPECT_EQ(form.size(), QSize(510, 490));
    EXPECT_EQ(form.pgcPages->currentIndex(), 2);
    EXPECT_EQ(form.cboKind->currentIndex(), 1);
    EXPECT_EQ(form.lvwDevices->columnWidth(0), 44);

    // Flags leave out what they do not name.
    WriteIni("[TFormPlacementTest]\ncboKind.ItemIndex=2\npgcPages.ActivePage=1\n");
    RestoreFormPlacement(&form, pfComboBoxes, IniName());
    EXPECT_EQ(form.cboKind->currentIndex(), 2);
    // The file asks for page 1, but the flag names only the combo boxes, so the page set above
    // stays.
    EXPECT_EQ(form.pgcPages->currentIndex(), 2);
}

TEST_F(FormPlacementTest, APositionOffEveryScreenIsBroughtBack)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Far to the left and above the screen, but with a usable size: the size is taken as asked and
    // only the position is changed.
    WriteIni("[TFormPlacementTest]\nState=0\nTop=-5000\nLeft=-7000\nHeight=500\nWidth=600\n");
    TFormPlacementTest form;
    RestoreFormPlacement(&form, 0, IniName());
    EXPECT_EQ(form.size(), QSize(600, 500));
    EXPECT_TRUE(screen.contains(QRect(form.pos(), form.size()))) << form.x() << "," << form.y();

    // A window larger than the screen is shrunk to it.
    const QRect huge = KeepOnScreen(QRect(screen.right() + 100, 0, screen.width() * 2, 100));
    // At twice the screen's width the window is cut to that width, which leaves the left edge as
    // its only place. The height of 100 fits and is kept.
    EXPECT_EQ(huge, QRect(screen.left(), screen.top(), screen.width(), 100));
    // One that fits stays where it is.
    const QRect inside(screen.left() + 10, screen.top() + 10, 100, 100);
    EXPECT_EQ(KeepOnScreen(inside), inside);
}

TEST_F(FormPlacementTest, ARestoredWindowIsAlwaysOnAScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Sections that apply no bounds, for a window that stands off every screen.
    for (const char *text : {"[TFormPlacementTest]\nHeight=44\n", "[TFormPlacementTest]\nState=7\nLeft=10\n",
                             "[TFormOther]\nState=0\n", ""}) {
        WriteIni(text);
        TFormPlacementTest form;
        form.resize(300, 200);
        // Far to the right of the screen. The window has to be moved back even though the file
        // gives it no place to go to.
        form.move(98752, 0);
        RestoreFormPlacement(&form, pfAll, IniName());
        EXPECT_TRUE(screen.contains(QRect(form.pos(), form.size()))) << text << form.x() << "," << form.y();
        // Height=44 stands there without the other bounds, so it is not applied on its own and the
        // window keeps its size.
        EXPECT_EQ(form.size(), QSize(300, 200)) << text;
    }
}

// The window takes at least its minimum size, whatever the section asks: the position is kept on
// screen with the size the window really takes, not with the one asked for.
TEST_F(FormPlacementTest, AWindowLargerThanAskedStaysWholeOnScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The minimum of 320 by 240 overrides both sizes in the first text, only the height in the
    // second and only the width in the third. In the third, placing the window by the width of 1
    // asked for would leave 319 of its 320 pixels beyond the right edge.
    for (const char *values : {"Top=32767\nLeft=32767\nHeight=1\nWidth=1\n", "Top=32767\nLeft=0\nHeight=1\nWidth=400\n",
                               "Top=0\nLeft=32767\nHeight=300\nWidth=1\n"}) {
        WriteIni(QByteArray("[TFormPlacementTest]\nState=0\n") + values);
        TFormPlacementTest form;
        form.setMinimumSize(320, 240);
        RestoreFormPlacement(&form, 0, IniName());
        EXPECT_TRUE(screen.contains(form.frameGeometry())) << values << form.x() << "," << form.y();
    }
}

// Maximised at the last close, the window is maximised again; the bounds the user restores it to
// fit the screen it opens on, as do the bounds of a window whose section gives none.
TEST_F(FormPlacementTest, TheBoundsTheUserRestoresFitTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Too large both ways, so the window cannot fit unless it is made smaller; moving it is not
    // enough.
    const QSize larger = screen.size() + QSize(300, 120);
    // A window without a layout, so that nothing but the screen limits its size.
    for (const char *text : {"[QWidget]\nState=2\n", "[QWidget]\nState=0\n", ""}) {
        WriteIni(text);
        QWidget form;
        form.resize(larger);
        RestoreFormPlacement(&form, 0, IniName());
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // Only the first text asks for a maximised window; the other two open normal.
        EXPECT_EQ(form.isMaximized(), QByteArray(text).contains("State=2")) << text;
        // The window system may answer this later, so the check below waits until the window is
        // normal and its frame lies on the screen, instead of looking once.
        form.showNormal();
        // The frame, which comes with the window shown, counts too.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !form.isMaximized() && screen.contains(form.frameGeometry()); }))
            << text << form.frameGeometry().width() << "x" << form.frameGeometry().height() << " on "
            << screen.width() << "x" << screen.height();
    }
}

// A setting, not data: it lives in the user's settings folder, whatever the application folder is.
TEST_F(FormPlacementTest, TheFileLivesInTheUsersSettingsFolder)
{
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    // An empty variable and one that is not set read the same through qgetenv, so this flag
    // decides whether to set it again or to remove it at the end.
    const bool hadConfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    // Has to come before the file name is asked for; otherwise the test would write to the real
    // settings of whoever runs it.
    qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
    const QString iniName = dir.filePath(QStringLiteral("Orvel/FORMS.INI"));
    EXPECT_EQ(FormsIniFileName(), iniName);
    TFormPlacementTest form;
    form.cboKind->setCurrentIndex(1);
    // Without a file name the save goes to the settings file. Its Orvel folder is not in the fresh
    // temporary folder, so it has to be made on the way.
    SaveFormPlacement(&form, pfAll);
    TFormPlacementTest restored;
    RestoreFormPlacement(&restored, pfAll);
    // The environment is shared by the whole process, so it is put back for the tests that follow.
    // The checks up to here are EXPECTs, which do not leave the test early and skip this.
    if (hadConfig)
        qputenv("XDG_CONFIG_HOME", savedConfig);
    else
        qunsetenv("XDG_CONFIG_HOME");
    EXPECT_TRUE(QFile::exists(iniName));
    EXPECT_EQ(restored.cboKind->currentIndex(), 1);
}

TEST(FormPlacementHelpers, PagesSplittersAndSectionNames)
{
    TFormPlacementTest form;
    EXPECT_EQ(FormSectionName(&form), "TFormPlacementTest");
    EXPECT_TRUE(HasSplitterChild(form.splMain));
    EXPECT_FALSE(HasSplitterChild(&form));
    QTabWidget empty;
    // A tab widget without pages has a current index of -1 in Qt; the helper gives 0 instead.
    EXPECT_EQ(ActivePageIndex(&empty), 0);
    // A page that does not exist is ignored, so the form stays on page 0.
    SetActivePageIndex(form.pgcPages, 5);
    EXPECT_EQ(form.pgcPages->currentIndex(), 0);
    SetActivePageIndex(form.pgcPages, 2);
    EXPECT_EQ(ActivePageIndex(form.pgcPages), 2);
}

TEST_F(FormPlacementTest, ValuesBeyondAnyScreenAreIgnored)
{
    // Numbers at the limits of int, where adding a position and a size would overflow. In the
    // first case the size of 100 by 100 is usable and taken, and only the position is corrected.
    // The others give no usable window size, so 300 by 200 stays.
    const struct { const char *values; QSize size; } cases[] = {
        {"State=0\nTop=0\nLeft=2147483647\nHeight=100\nWidth=100\n", {100, 100}},
        {"State=0\nTop=-2147483648\nLeft=-2147483648\nHeight=2147483647\nWidth=2147483647\n", {300, 200}},
        {"pnlLeft.Left=-2147483648\npnlLeft.Top=-2147483648\npnlLeft.Width=0\npnlLeft.Height=0\n", {300, 200}},
        {"pnlLeft.Left=2147483647\npnlLeft.Width=2147483647\npnlLeft.Height=2147483647\n", {300, 200}},
        {"lvwDevices.ColWidths=2147483647,200000,\n", {300, 200}},
    };
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const auto &[values, size] : cases) {
        WriteIni(QByteArray("[TFormPlacementTest]\n") + values);
        TFormPlacementTest form;
        form.resize(300, 200);
        // Read before the restore, since the width the list is built with is what a refused column
        // width must leave.
        const int column = form.lvwDevices->columnWidth(0);
        RestoreFormPlacement(&form, pfAll, IniName());
        EXPECT_TRUE(screen.contains(QRect(form.pos(), form.size()))) << values;
        EXPECT_EQ(form.size(), size) << values;
        EXPECT_EQ(form.lvwDevices->columnWidth(0), column) << values;
        // A coarse bound, far above any real pane: it catches a huge number from the file that
        // reached the splitter, without depending on the exact layout.
        for (const int pane : form.splMain->sizes())
            EXPECT_LE(pane, 100000) << values;
    }
}

#include "moc_PlacementForms.cpp"
