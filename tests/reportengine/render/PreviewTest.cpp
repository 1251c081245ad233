// The preview dialog offscreen, its navigator's rules, and the report service's preview and
// prepare-and-save.
#include "SampleReport.h"
#include "ReportReadBack.h"
#include "ScopedSettings.h"
#include "reportengine/render/ReportOutput.h"
#include "reportengine/render/ReportPreviewDialog.h"

#include "foundation/Exception.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <gtest/gtest.h>

using namespace qorv;
using namespace qorv::test;

namespace {

// Goes from the page navigator on its own, through the dialog that uses it, to the functions that
// prepare, preview and save a report. The two page fixture has "First" on one page and "Second" on
// the other, and the tests look for these words to tell which page they have. Each dialog gets a
// scoped settings store, and a replaced file chooser answers in place of a file dialog. What one
// dialog remembers for the next passes through that store.
TReportDoc TwoPages()
{
    TReportDoc report = FixedClockReport(QStringLiteral("Two Pages"));
    report.AddRow(ValueRow({QStringLiteral("First")}));
    report.AddPageBreak();
    report.AddRow(ValueRow({QStringLiteral("Second")}));
    return report;
}

} // namespace

TEST(PreviewNavigatorTest, StepsLabelAndZoom)
{
    TPreviewNavigator navigator(3);
    EXPECT_EQ(navigator.PageLabel(), QStringLiteral("Page 1 of 3"));
    EXPECT_FALSE(navigator.CanGoBack());
    navigator.Next();
    navigator.Next();
    // One step more than there are pages to go to: on the last page Next stays put.
    navigator.Next();
    EXPECT_EQ(navigator.PageLabel(), QStringLiteral("Page 3 of 3"));
    EXPECT_FALSE(navigator.CanGoOn());
    navigator.Previous();
    // Page counts from 0 while the label counts from 1, so index 1 is "Page 2 of 3".
    EXPECT_EQ(navigator.Page(), 1);
    navigator.First();
    EXPECT_EQ(navigator.Page(), 0);
    navigator.Last();
    EXPECT_EQ(navigator.Page(), 2);
    // Without pages the label starts at 0 too, not at 1.
    EXPECT_EQ(TPreviewNavigator(0).PageLabel(), QStringLiteral("Page 0 of 0"));
    // More steps than the range has, so this also checks that zooming stops at its limit.
    for (int i = 0; i < 10; ++i)
        navigator.ZoomIn();
    EXPECT_EQ(navigator.Zoom(), 200);
    EXPECT_FALSE(navigator.CanZoomIn());
    for (int i = 0; i < 10; ++i)
        navigator.ZoomOut();
    EXPECT_EQ(navigator.Zoom(), 50);
}

TEST(PreviewTest, TheZoomFitsAPageToAWidth)
{
    // The zoom is the available width as a percentage of the page width, held between 50 and 200.
    // 900 of 1056 is 85.2, giving 85; 300 of 1056 is about 28 and is raised to 50.
    const struct {
        int Available, PageWidth, Zoom;
    } cases[] = {
        {900, 1056, 85},  // a landscape page in a narrower window
        {1200, 816, 147}, // a portrait page in a wider one
        {300, 1056, 50},  // never below the smallest step
        {5000, 816, 200}, // nor above the largest
        {900, 0, 100},    // a page without a width keeps the zoom
    };
    for (const auto &c : cases) {
        // A new navigator for each case, so the page without a width shows the starting zoom of
        // 100 and not that of the case before.
        TPreviewNavigator navigator;
        navigator.FitToWidth(c.Available, c.PageWidth);
        EXPECT_EQ(navigator.Zoom(), c.Zoom) << c.Available << " " << c.PageWidth;
    }
    // From a fitted zoom the steps go on to the next step either way.
    TPreviewNavigator navigator;
    // The fit gives 85, which lies between the steps 75 and 100.
    navigator.FitToWidth(900, 1056);
    navigator.ZoomIn();
    EXPECT_EQ(navigator.Zoom(), 100);
    // Fitted again, because zooming in has moved it to 100 and the step down must start from 85 as
    // well.
    navigator.FitToWidth(900, 1056);
    navigator.ZoomOut();
    EXPECT_EQ(navigator.Zoom(), 75);
}

TEST(PreviewTest, ShowsPagesExportsAndStartsOnce)
{
    QTemporaryDir folder;
    test::TScopedSettings settings;
    int started = 0;
    // The callback counts how often the preview reports its start. It must run on the first show,
    // not on construction.
    ReportPreviewDialog dialog(TwoPages(), [&started] { ++started; }, settings.Store());
    EXPECT_TRUE(dialog.isModal());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Two Pages"));
    EXPECT_EQ(started, 0);
    // The page is painted once, when shown at the zoom that fits the window.
    const auto pagePainted = [&dialog] {
        const QList<QLabel *> labels = dialog.findChildren<QLabel *>();
        return std::any_of(labels.begin(), labels.end(), [](QLabel *Label) { return !Label->pixmap().isNull(); });
    };
    EXPECT_EQ(dialog.PageLabelText(), QStringLiteral("Page 1 of 2"));
    EXPECT_FALSE(pagePainted());
    dialog.show();
    EXPECT_TRUE(pagePainted());
    EXPECT_EQ(started, 1);
    EXPECT_EQ(dialog.PageLabelText(), QStringLiteral("Page 1 of 2"));
    dialog.GoNext();
    EXPECT_EQ(dialog.PageLabelText(), QStringLiteral("Page 2 of 2"));
    dialog.ZoomIn();
    dialog.hide();
    // Showing the dialog a second time must not run the callback again.
    dialog.show();
    EXPECT_EQ(started, 1);

    const QString pdf = folder.filePath(QStringLiteral("export.pdf"));
    const QString rtf = folder.filePath(QStringLiteral("export.rtf"));
    const QString xlsx = folder.filePath(QStringLiteral("export.xlsx"));
    QString next;
    // The chooser reads next at the time of the call, so one chooser serves all the exports and
    // the path is set before each.
    dialog.SetFileChooser([&next](const QString &, const QString &, const QString &) { return next; });
    next = pdf;
    dialog.ExportPdf();
    next = rtf;
    dialog.ExportRtf();
    next = xlsx;
    dialog.ExportExcel();
    // The export holds both pages, although the dialog stands on the second and has been zoomed.
    EXPECT_EQ(PdfPageCount(pdf), 2);
    EXPECT_TRUE(PdfText(pdf).contains(QStringLiteral("Second")));
    EXPECT_TRUE(QFile::exists(rtf));
    EXPECT_EQ(ReadXlsx(xlsx).Cells.value(QStringLiteral("A1")).Text, QStringLiteral("Two Pages"));
    next.clear(); // cancelled: nothing written, nothing shown
    dialog.ExportPdf();
    dialog.hide();
}

TEST(PreviewTest, PreparingShowsNothingAndLeavesThePageAsItWas)
{
    test::TScopedSettings settings;
    // Shows a new dialog, copies its page picture and lets the dialog go before returning. The
    // image is a copy of its own, so it stays valid afterwards.
    const auto shownPage = [&settings] {
        ReportPreviewDialog dialog(TwoPages(), {}, settings.Store());
        dialog.show();
        QImage page;
        for (QLabel *label : dialog.findChildren<QLabel *>())
            if (!label->pixmap().isNull())
                page = label->pixmap().toImage();
        dialog.hide();
        return page;
    };
    const QImage before = shownPage();
    // Taken after the first dialog is gone, so that any window left over from preparing stands
    // out.
    const QWidgetList windows = QApplication::topLevelWidgets();
    PrepareReportPreview();
    EXPECT_EQ(QApplication::topLevelWidgets(), windows);
    const QImage after = shownPage();
    // Two null images would compare equal, so the first must hold a page.
    ASSERT_FALSE(before.isNull());
    EXPECT_EQ(after, before);
}

TEST(PreviewTest, TheKeysWorkThePreviewAndThePageReadsAsText)
{
    QTemporaryDir folder;
    test::TScopedSettings settings;
    ReportPreviewDialog dialog(TwoPages(), [] {}, settings.Store());
    dialog.show();
    dialog.activateWindow();
    // Key presses go to the focus widget, and there is none until the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // Sends the key to whatever has the focus at that moment, so focus order and shortcuts take
    // part as they do for a user. A failed ASSERT in here leaves only the lambda, not the test.
    const auto press = [](QKeyCombination Key) {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        QTest::keyClick(focus, Key.key(), Key.keyboardModifiers());
    };
    // Every command is a stop of Tab with a name, and each is a key of its own.
    QStringList reached;
    // Thirty presses go well beyond the ten commands listed below. Going round more than once does
    // no harm, since the list is only asked whether it contains a name.
    for (int i = 0; i < 30; ++i) {
        press(Qt::Key_Tab);
        QWidget *focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        if (auto *button = qobject_cast<QToolButton *>(focus))
            reached << button->accessibleName();
    }
    // Each command is reached while it can be used (on the first page there is no going back).
    QStringList commands;
    for (QToolButton *button : dialog.findChildren<QToolButton *>()) {
        if (button->accessibleName().isEmpty() || !button->isVisible())
            continue;
        commands << button->accessibleName();
        EXPECT_EQ(button->focusPolicy(), Qt::StrongFocus) << button->accessibleName().toStdString();
        // Works both ways: an enabled button must be reached by Tab and a disabled one must be
        // passed over.
        EXPECT_EQ(reached.contains(button->accessibleName()), button->isEnabled()) << button->accessibleName().toStdString();
    }
    // The loop above skips buttons without a name, so a command that lost its name would go
    // unnoticed without this list.
    for (const char *command : {"Print", "Export PDF", "Export RTF", "Export Excel", "Zoom Out", "Zoom In",
                                "First Page", "Previous Page", "Next Page", "Last Page"})
        EXPECT_TRUE(commands.contains(QLatin1String(command))) << command;
    QStringList keys;
    for (QAction *action : dialog.findChildren<QAction *>())
        keys << action->shortcut().toString();
    // Compared with the platform's own print shortcut instead of a fixed key text.
    EXPECT_TRUE(keys.contains(QKeySequence(QKeySequence::Print).toString()));

    // Page Down and Up page; the label and the page's text follow.
    const auto page = [&dialog] {
        auto *area = dialog.findChild<QScrollArea *>();
        return area ? std::pair(area->accessibleName(), area->accessibleDescription()) : std::pair(QString(), QString());
    };
    EXPECT_EQ(page().first, "Page 1 of 2");
    EXPECT_TRUE(page().second.contains("First"));
    press(Qt::Key_PageDown);
    EXPECT_EQ(dialog.PageLabelText(), QStringLiteral("Page 2 of 2"));
    EXPECT_EQ(page().first, "Page 2 of 2");
    EXPECT_TRUE(page().second.contains("Second"));
    press(Qt::Key_PageUp);
    EXPECT_EQ(dialog.PageLabelText(), QStringLiteral("Page 1 of 2"));
    press(Qt::CTRL | Qt::Key_End);
    EXPECT_EQ(dialog.PageLabelText(), QStringLiteral("Page 2 of 2"));
    press(Qt::CTRL | Qt::Key_Home);
    EXPECT_EQ(dialog.PageLabelText(), QStringLiteral("Page 1 of 2"));
    const QString xlsx = folder.filePath(QStringLiteral("keys.xlsx"));
    // Set before the shortcut is pressed, so the export takes this path instead of asking.
    dialog.SetFileChooser([&xlsx](const QString &, const QString &, const QString &) { return xlsx; });
    press(Qt::CTRL | Qt::Key_E);
    EXPECT_TRUE(QFile::exists(xlsx));
    // Escape closes it.
    press(Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(PreviewTest, AnExportStartsInTheFolderOfTheLastOne)
{
    QTemporaryDir folder;
    TScopedSettings settings;
    QStringList suggested;
    // Each call makes a new dialog, so the folder can only be remembered through the shared
    // settings. The dialog is never shown, hence no start callback.
    const auto exportTo = [&](const QString &Path) {
        ReportPreviewDialog dialog(TwoPages(), nullptr, settings.Store());
        dialog.SetSuggestedName(QStringLiteral("PANEL1"));
        dialog.SetFileChooser([&](const QString &, const QString &, const QString &Suggested) {
            suggested << Suggested;
            return Path;
        });
        dialog.ExportPdf();
    };
    exportTo(folder.filePath(QStringLiteral("Mine.pdf")));
    exportTo(QString()); // cancelled
    exportTo(QString());
    // The first suggestion is a bare file name, as no folder is known yet. The second joins the
    // folder of Mine.pdf with the suggested name, not with the name chosen before. The third shows
    // that cancelling keeps the folder.
    EXPECT_EQ(suggested, (QStringList{"PANEL1.pdf", folder.filePath("PANEL1.pdf"), folder.filePath("PANEL1.pdf")}));
}

TEST(PreviewTest, ThePreviewPagesLikeThePdf)
{
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("sample.pdf"));
    SaveReportPdf(SampleReport(), pdf);
    test::TScopedSettings settings;
    // Never shown: the page count is already known once the dialog is constructed.
    const ReportPreviewDialog dialog(SampleReport(), nullptr, settings.Store());
    EXPECT_GT(dialog.Navigator().PageCount(), 1);
    EXPECT_EQ(dialog.Navigator().PageCount(), PdfPageCount(pdf));
}

TEST(ReportServiceOutputTest, PrepareAndSaveWritesThePagesAsPdf)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Main.QRP"));
    TReportRequest request;
    request.Kind = QStringLiteral("Test Difference");
    try {
        // No builder is registered for this kind yet, so the call must throw.
        PrepareAndSaveReport(request, path);
        ADD_FAILURE() << "no failure";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Reports are not available yet."));
    }
    // A refused report must not leave a file behind.
    EXPECT_FALSE(QFile::exists(path));
    test::TScopedSettings settings;
    EXPECT_THROW(PreviewReport(request, settings.Store()), Exception);

    // Once a builder is registered, the same request and path succeed.
    RegisterReportBuilder(request.Kind, [](const TReportRequest &) { return TwoPages(); });
    PrepareAndSaveReport(request, path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The path ends in .QRP, yet the content must be a PDF, which is recognised by its first five
    // bytes.
    EXPECT_TRUE(file.read(5) == "%PDF-");
    EXPECT_EQ(PdfPageCount(path), 2);
    // The registration outlives the request, so it is taken back for the tests that run later in
    // the same process.
    RegisterReportBuilder(request.Kind, nullptr);
}
