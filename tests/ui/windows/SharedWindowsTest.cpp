// The shared windows on screen (offscreen): memo, number dialog, progress, waiting, About, help.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTextBrowser>

#include "ModalDriver.h"
#include "foundation/Common.h"
#include "foundation/Version.h"
#include "properties/helppane/FormWebHelp.h"
#include "properties/inspector/FormMemo.h"
#include "ui/AboutText.h"
#include "ui/ScriptedPrompter.h"
#include "ui/SeamRegistry.h"
#include "ui/windows/AboutBox.h"
#include "ui/windows/FormNumeric.h"
#include "ui/windows/FormProgress.h"
#include "ui/windows/FormWaiting.h"
#include "ui/windows/HelpViewer.h"
#include "ui/windows/ProgramIdentity.h"

using namespace qorv;
using qorv::test::OnModalOf;

// Drives each window with real key and mouse events, then checks what it shows and what the caller
// gets back. Dialogs that block their caller are handled by a callback registered with OnModalOf
// before the opening call; the callback has to close the dialog so that the call can return.
// Progress windows are examined from inside the work passed to ShowProgress, since FormProgress is
// null once that call returns. Several tests touch application-wide state, such as the prompter,
// the icon, the help folder and the help hook, and put it back or clear it before they end.
inline namespace shared_windows_test {

// Routes prompts into Prompter for the length of a test, so an error message becomes an entry in
// Prompter.Prompts that the test can check.
class SharedWindows : public ::testing::Test
{
protected:
    void SetUp() override { SetPrompter(&Prompter); }
    // Prompter is a member of the fixture, so the global pointer has to be cleared before the
    // fixture is destroyed.
    void TearDown() override { SetPrompter(nullptr); }
    TScriptedPrompter Prompter;
};

// Finds the button by object name, so it serves only dialogs that have a child called fcBtnOK;
// findChild gives null for any other.
void ClickOk(QDialog *dialog)
{
    QTest::mouseClick(dialog->findChild<QPushButton *>("fcBtnOK"), Qt::LeftButton);
}

} // namespace

// ---- Memo ----

TEST_F(SharedWindows, MemoTypingStopsAt650Characters)
{
    TFormMemo memo;
    memo.show();
    // Fifty keys more than the limit are typed, so the last ones have to be refused.
    QTest::keyClicks(memo.Memo(), QString(700, u'x'));
    EXPECT_EQ(memo.Memo()->toPlainText().size(), 650);
}

// The stored text separates lines with the literal characters &#13;&#10;, which the editor shows
// as line breaks. Accepting writes a separator after every line including the last, so "a", "b"
// comes back with one more at its end than it had.
TEST_F(SharedWindows, MemoKeepsItsSeparatorsAndCancelLeavesTheValue)
{
    QString value = "a&#13;&#10;b";
    OnModalOf<TFormMemo>([](TFormMemo *memo) {
        EXPECT_EQ(memo->Memo()->toPlainText(), "a\nb");
        ClickOk(memo);
    });
    EXPECT_TRUE(TFormMemo::EditValue(nullptr, "Notes", value));
    EXPECT_EQ(value, "a&#13;&#10;b&#13;&#10;");

    // The second round starts from the value the first one stored; text is really typed before the
    // reject, so an unchanged value shows that the edit was dropped.
    OnModalOf<TFormMemo>([](TFormMemo *memo) {
        QTest::keyClicks(memo->Memo(), "changed");
        memo->reject();
    });
    EXPECT_FALSE(TFormMemo::EditValue(nullptr, "Notes", value));
    EXPECT_EQ(value, "a&#13;&#10;b&#13;&#10;");
}

// ---- Number dialog ----

inline namespace shared_windows_test {

// Sends key events instead of setting the text, so the field's own limits on input apply. The
// field is cleared first, and empty keys therefore leave it empty.
void Retype(TFormNumeric *dialog, const QString &keys)
{
    dialog->Edit()->clear();
    QTest::keyClicks(dialog->Edit(), keys);
}

} // namespace

// With bounds 1 to 127, OK on 200 puts 127 in the field and OK on 0 puts 1, both times without
// closing. Letters are dropped while typing, so "a4x2b" leaves 42, and a fourth digit is refused,
// so "1234" leaves 123. An empty field raises an error prompt and stays open; 64 with Return is
// accepted.
TEST_F(SharedWindows, NumberDialogClampsAndStaysOpenThenAccepts)
{
    int value = 5;
    QStringList seen;
    OnModalOf<TFormNumeric>([&](TFormNumeric *dialog) {
        EXPECT_EQ(dialog->Edit()->text(), "5");
        EXPECT_EQ(dialog->findChild<QLabel *>("lblTitle")->text(), "Address :");
        Retype(dialog, "200");
        QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
        seen << dialog->Edit()->text() << (dialog->isVisible() ? "open" : "closed");
        Retype(dialog, "0");
        QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
        seen << dialog->Edit()->text() << (dialog->isVisible() ? "open" : "closed");
        Retype(dialog, "a4x2b");
        seen << dialog->Edit()->text();
        QTest::keyClick(dialog->Edit(), Qt::Key_Backspace);
        seen << dialog->Edit()->text();
        Retype(dialog, "1234");
        seen << dialog->Edit()->text();
        Retype(dialog, "");
        QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
        seen << (dialog->isVisible() ? "open" : "closed");
        Retype(dialog, "64");
        QTest::keyClick(dialog->Edit(), Qt::Key_Return);
    });
    EXPECT_TRUE(AskNumber(100, 100, "Address :", 1, 127, value));
    EXPECT_EQ(seen, QStringList({"127", "open", "1", "open", "42", "4", "123", "open"}));
    EXPECT_EQ(value, 64);
    ASSERT_EQ(Prompter.Prompts.size(), 1);
    EXPECT_EQ(Prompter.Prompts[0].Kind, TPromptKind::Error);
    EXPECT_EQ(Prompter.Prompts[0].Text, "\"\" is not a valid integer value");
}

TEST_F(SharedWindows, NumberDialogCancelLeavesTheValue)
{
    int value = 9;
    OnModalOf<TFormNumeric>([](TFormNumeric *dialog) {
        // 12 lies within the bounds, so only the cancelling can explain why the value stays 9.
        Retype(dialog, "12");
        QTest::mouseClick(dialog->CancelButton(), Qt::LeftButton);
    });
    EXPECT_FALSE(AskNumber(0, 0, "Address :", 1, 127, value));
    EXPECT_EQ(value, 9);
}

// ---- Progress window ----

TEST_F(SharedWindows, ProgressWithoutWorkClosesOnItsFirstTick)
{
    ShowProgress("Initializing data please wait...", false, nullptr);
    EXPECT_TRUE(FormProgress.isNull());
    SetProgressText("nobody listens"); // no window: nothing happens
    SetProgressMax(10);
    SetProgressPosition(5);
}

// The work waits for the window to be on screen, and for nothing else.
TEST_F(SharedWindows, ProgressWorkRunsOnceTheWindowHasPainted)
{
    struct TPaints : QObject
    {
        int Count = 0;
        bool eventFilter(QObject *Watched, QEvent *Event) override
        {
            // Adds 1 for a paint event sent to the progress window and 0 for any other event;
            // returning false lets every event go on to its receiver.
            Count += Event->type() == QEvent::Paint && qobject_cast<TFormProgress *>(Watched);
            return false;
        }
    } paints;
    qApp->installEventFilter(&paints);
    // Stays -1 if the work never runs, which the final check would then report as well.
    int paintedBefore = -1;
    ShowProgress("Uploading", true, [&] { paintedBefore = paints.Count; });
    qApp->removeEventFilter(&paints);
    EXPECT_GE(paintedBefore, 1);
}

// The heights show that the bar adds 20 pixels, 46 against 26. All readings are copied into locals
// during the work because the window no longer exists when they are compared.
TEST_F(SharedWindows, ProgressSizesFollowTheBarAndTheText)
{
    int withBar = 0, withoutBar = 0, width = 0, labelWidth = 0, max = 0, position = 0;
    ShowProgress("Uploading", true, [&] {
        withBar = FormProgress->height();
        // Forty wide letters push the label's width plus the margin of 100 past the starting 300,
        // so the width check sees the window grow.
        SetProgressText(QString(40, u'W'));
        width = FormProgress->width();
        labelWidth = FormProgress->Label()->sizeHint().width();
        SetProgressMax(40);
        SetProgressPosition(12);
        max = FormProgress->Bar()->maximum();
        position = FormProgress->Bar()->value();
    });
    ShowProgress("Initializing data please wait...", false, [&] { withoutBar = FormProgress->height(); });
    EXPECT_EQ(withBar, 46);
    EXPECT_EQ(withoutBar, 26);
    EXPECT_GT(labelWidth + 100, 300); // wider than the window starts
    EXPECT_EQ(width, labelWidth + 100);
    EXPECT_EQ(max, 40);
    EXPECT_EQ(position, 12);
}

// An exception from the work has to pass through ShowProgress, which must still remove its window,
// its modality and any override cursor; otherwise the application would stay blocked or keep a
// busy cursor.
TEST_F(SharedWindows, ProgressWorkThatThrowsReachesTheCallerAndLeavesNoWindow)
{
    bool caught = false;
    try {
        ShowProgress("Converting", true, [] { throw std::runtime_error("conversion failed"); });
    } catch (const std::runtime_error &e) {
        caught = std::string(e.what()) == "conversion failed";
    }
    EXPECT_TRUE(caught);
    EXPECT_TRUE(FormProgress.isNull());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// ---- Waiting window ----

TEST_F(SharedWindows, WaitingWindowTitleAndGlobalReference)
{
    FormWaiting = new TFormWaiting;
    EXPECT_EQ(FormWaiting->Title(), "Preparing Report . . .");
    FormWaiting->SetTitle("Loading panel data. . .");
    EXPECT_EQ(FormWaiting->Title(), "Loading panel data. . .");
    FormWaiting->show();
    // A second guarded pointer is needed because closing clears FormWaiting at once, while the
    // object itself lives on until its deferred deletion.
    QPointer<TFormWaiting> window = FormWaiting.data();
    window->close();
    EXPECT_TRUE(FormWaiting.isNull());
    // No event loop runs here, so the deferred deletion has to be delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull()); // closing frees it
}

// ---- About box ----

TEST_F(SharedWindows, AboutBoxShowsShortVersionAndProgramName)
{
    TAboutBox box(nullptr, "3.51.2.0", "/opt/utility/QORV.exe");
    EXPECT_EQ(box.windowTitle(), "About");
    EXPECT_EQ(box.VersionLabel(), "Version: 3.51.02");
    EXPECT_EQ(box.ProgramNameLabel(), "Program Name: QORV");
    EXPECT_EQ(box.findChild<QLabel *>("ProductName")->text(), "Quorvane Configuration Utility");
    TAboutBox ours(nullptr, QString(), "/usr/bin/qorv");
    EXPECT_EQ(ours.ProgramNameLabel(), "Program Name: qorv");
    // One version everywhere: the About box's form of the program's version is the one the build
    // gives the package and --version.
    EXPECT_EQ(ours.VersionLabel(), "Version: " + ProgramShortVersion());
    EXPECT_EQ(ShortVersion(ProgramVersion()), ProgramShortVersion());
}

// Every window carries the program's icon and its desktop entry; About shows the same icon, drawn at
// the size asked for.
TEST_F(SharedWindows, TheProgramsIconAndDesktopEntryAreOnEveryWindowAndInAbout)
{
    const QIcon icon = ProgramIcon();
    ASSERT_FALSE(icon.isNull());
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QImage image = icon.pixmap(QSize(size, size)).toImage();
        EXPECT_EQ(image.size(), QSize(size, size)) << size;
        // Samples one point at the same relative place in each size, for example (10, 6) at 16
        // pixels and (40, 24) at 64.
        EXPECT_EQ(QColor(image.pixel(size * 5 / 8, size * 3 / 8)).name(), "#1f2933") << size; // the display
    }
    // ApplyProgramIdentity changes settings of the whole application, so the old ones are kept
    // here and restored at the end for the tests that follow.
    const QString desktopFileName = QGuiApplication::desktopFileName();
    const QIcon windowIcon = QApplication::windowIcon();
    ApplyProgramIdentity(*qApp);
    EXPECT_EQ(QGuiApplication::desktopFileName(), "org.orvel.qorv");
    // Created after the identity is applied and given no icon of its own, so it shows the
    // application's.
    QWidget window;
    EXPECT_EQ(window.windowIcon().pixmap(48).toImage(), icon.pixmap(48).toImage());

    TAboutBox box;
    const QPixmap shown = box.findChild<QLabel *>("ProgramIcon")->pixmap();
    EXPECT_EQ(shown.toImage(), icon.pixmap(QSize(32, 32)).toImage());
    QGuiApplication::setDesktopFileName(desktopFileName);
    QApplication::setWindowIcon(windowIcon);
}

// ---- Full help ----

TEST_F(SharedWindows, HelpContextOpensItsFileAndAMissingTopicSaysSo)
{
    QTemporaryDir dir;
    // Points the help lookup at the temporary folder until the test ends, where only the topic of
    // context 1 exists; context 2 therefore has no file to show.
    const QScopedValueRollback builtin(BuiltinFolder, dir.path() + "/");
    const QString topic = dir.filePath("help/Tovra_QORV/Help_topics/Zone_Editor.htm");
    QDir().mkpath(QFileInfo(topic).absolutePath());
    QFile file(topic);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<p>Zones</p>");
    file.close();

    OpenHelpContext(1);
    EXPECT_EQ(HelpViewer()->Browser()->source(), QUrl::fromLocalFile(topic));
    OpenHelpContext(2);
    const QStringList shown = HelpViewer()->Browser()->toPlainText().trimmed().split(u'\n');
    EXPECT_EQ(shown.first(), "Topic not available");
    // It offers the way on: the contents, and back to the page before.
    EXPECT_TRUE(shown.last().contains("Contents")) << shown.join('|').toStdString();
    EXPECT_EQ(HelpViewer()->ContentsButton()->text(), "&Contents");
    ASSERT_TRUE(HelpViewer()->BackButton()->isEnabled());
    QTest::mouseClick(HelpViewer()->BackButton(), Qt::LeftButton);
    EXPECT_EQ(HelpViewer()->Browser()->source(), QUrl::fromLocalFile(topic));
    EXPECT_TRUE(HelpViewer()->Browser()->toPlainText().contains("Zones"));
    // Escape closes the help.
    ASSERT_TRUE(HelpViewer()->isVisible());
    QTest::keyClick(HelpViewer()->Browser(), Qt::Key_Escape);
    // The viewer may be gone or merely hidden after Escape, so the pointer is tested first.
    EXPECT_FALSE(HelpViewer() && HelpViewer()->isVisible());

    // A pane's full-help link reaches the viewer; one that leaves the help opens nothing.
    TSeamRegistry seams;
    InstallHelpViewer(seams);
    TFormWebHelp pane;
    // The link names folder x, yet the page under Tovra_QORV opens: what counts is the part from
    // Help_topics on.
    pane.FollowLink(QUrl::fromLocalFile(dir.filePath("help/x/Help_topics/Zone_Editor.htm")));
    EXPECT_EQ(HelpViewer()->Browser()->source(), QUrl::fromLocalFile(topic));
    // Empties the page first, so that anything opened by the next link, which climbs out of
    // Help_topics, would show up as text.
    HelpViewer()->Browser()->clear();
    pane.FollowLink(QUrl("file:///x/Help_topics/../../x"));
    EXPECT_TRUE(HelpViewer()->Browser()->toPlainText().isEmpty());
    // The hook is static and would outlast this test, as would the viewer, so both are cleared
    // here.
    TFormWebHelp::OpenFullHelp = nullptr;
    delete HelpViewer();
}
