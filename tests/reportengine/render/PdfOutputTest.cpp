// The PDF writer: page size and orientation, the frame's page numbers and title, continuation
// contexts, and the pictures of the sample report for a person to look at.
#include "SampleReport.h"
#include "ReportReadBack.h"
#include "reportengine/render/ReportLayout.h"
#include "reportengine/render/ReportOutput.h"

#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qorv;
using namespace qorv::test;

namespace {

// Three pages: two forced breaks.
TReportDoc ThreePages(bool Landscape)
{
    TReportDoc report = FixedClockReport(QStringLiteral("Three Page Title"));
    report.Page.Landscape = Landscape;
    // Switched off here so that a title count of one means something; the footer test turns it on
    // again.
    report.Frame.TitleOnEveryPage = false;
    for (int page = 1; page <= 3; ++page) {
        // Breaks go between sheets only; one before the first row would not separate anything.
        if (page > 1)
            report.AddPageBreak();
        report.AddRow(ValueRow({QStringLiteral("Body of sheet %1").arg(page)}, 200));
    }
    return report;
}

int Count(const QString &Text, const QString &What)
{
    return static_cast<int>(Text.count(What));
}

// The file lies in the caller's temporary folder, which is deleted with its QTemporaryDir object,
// so that object must live until the file has been read.
QString PdfFileOf(const TReportDoc &Report, const QTemporaryDir &Folder, const QString &Name)
{
    const QString path = Folder.filePath(Name);
    SaveReportPdf(Report, path);
    return path;
}

} // namespace

TEST(PdfOutputTest, PagesOfLetterWithPageNumbersAndAFirstPageTitle)
{
    QTemporaryDir folder;
    const QString portrait = PdfFileOf(ThreePages(false), folder, QStringLiteral("portrait.pdf"));
    EXPECT_EQ(PdfPageCount(portrait), 3);
    EXPECT_EQ(PdfPageSize(portrait), QStringLiteral("612 x 792 pts (letter)"));
    const QString text = PdfText(portrait);
    // In the extracted text a page number may be followed by a line feed or a space. Both are
    // counted and the sum must be one; the closing character also keeps "Page: 1" from matching a
    // longer number.
    for (int page = 1; page <= 3; ++page)
        EXPECT_EQ(Count(text, QStringLiteral("Page: %1\n").arg(page)) + Count(text, QStringLiteral("Page: %1 ").arg(page)), 1)
            << text.toStdString();
    EXPECT_EQ(Count(text, QStringLiteral("Page: 4")), 0);
    EXPECT_EQ(Count(text, QStringLiteral("Three Page Title")), 1);
    // The report's clock is fixed, so the date can be compared exactly, once for each page.
    EXPECT_EQ(Count(text, QStringLiteral("Date: 03/05/2024 14:07:09")), 3);

    const QString landscape = PdfFileOf(ThreePages(true), folder, QStringLiteral("landscape.pdf"));
    EXPECT_EQ(PdfPageCount(landscape), 3);
    // Only the swapped sides are compared, not the paper name that may follow them.
    EXPECT_TRUE(PdfPageSize(landscape).startsWith(QStringLiteral("792 x 612 pts"))) << PdfPageSize(landscape).toStdString();
}

TEST(PdfOutputTest, FooterPageNumbersAndTitleOnEveryPage)
{
    QTemporaryDir folder;
    TReportDoc report = ThreePages(false);
    report.Frame.TitleOnEveryPage = true;
    report.Frame.PageNumber = TFramePlace::fpFooter;
    const QString text = PdfText(PdfFileOf(report, folder, QStringLiteral("footer.pdf")));
    EXPECT_EQ(Count(text, QStringLiteral("Three Page Title")), 3);
    EXPECT_EQ(Count(text, QStringLiteral("Page: 3")), 1);
    // The footer closes each page: the body comes before its page number.
    EXPECT_LT(text.indexOf(QStringLiteral("Body of sheet 2")), text.indexOf(QStringLiteral("Page: 2")));
}

TEST(PdfOutputTest, AnEmptyReportIsOnePageWithItsFrame)
{
    QTemporaryDir folder;
    const QString pdf = PdfFileOf(FixedClockReport(QStringLiteral("Activity Report")), folder, QStringLiteral("empty.pdf"));
    EXPECT_EQ(PdfPageCount(pdf), 1);
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Activity Report")));
    EXPECT_TRUE(text.contains(QStringLiteral("Page: 1")));
    // These two have neither title nor rows, and the writers must accept that without throwing.
    EXPECT_NO_THROW(SaveReportRtf(FixedClockReport(QString()), folder.filePath(QStringLiteral("empty.rtf"))));
    EXPECT_NO_THROW(SaveReportXlsx(FixedClockReport(QString()), folder.filePath(QStringLiteral("empty.xlsx"))));
}

TEST(PdfOutputTest, ScreenshotsOfTheSampleReport)
{
    QTemporaryDir folder;
    const QString pdf = PdfFileOf(SampleReport(), folder, QStringLiteral("sample.pdf"));
    // Kept in the build folder, so the pictures outlast the test while the PDF itself goes with
    // the temporary folder.
    const QString pictures = QStringLiteral(QORV_BUILD_DIR "/report-pages");
    // Clears the pictures of an earlier run, which could otherwise pass for new ones.
    QDir(pictures).removeRecursively();
    const QStringList written = PdfToPngs(pdf, pictures, QStringLiteral("sample"), 3);
    ASSERT_EQ(written.size(), 3);
    for (const QString &png : written)
        EXPECT_GT(QFileInfo(png).size(), 1000) << png.toStdString();
    const QString text = PdfText(pdf);
    // An accented letter and the euro sign lie outside ASCII, so they show that the PDF's text
    // maps back to the right characters.
    EXPECT_TRUE(text.contains(QStringLiteral("caf\u00e9"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\u20ac 12")));
}
