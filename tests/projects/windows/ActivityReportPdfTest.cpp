// The Activity Report written as a PDF: its text, read back with pdftotext, holds the title, the
// headings, the rows and the page footer.
#include <gtest/gtest.h>

#include "foundation/BuiltinFiles.h"
#include "TestFiles.h"
#include "projects/ActivityLog.h"
#include "projects/windows/ActivityReportPdf.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace qorv::test {
namespace {

// Checks the written PDF from the outside, by turning it back into text with pdftotext. The
// fixture opens Log on a temporary file and a test adds its entries there. Written() then points a
// fresh report at that same file, writes PdfFile and hands back its text, so entries must be added
// before it is called. SetUp skips each test of the fixture when the tool is not installed.
QString PdfText(const QString &fileName)
{
    QProcess process;
    process.start("pdftotext", {"-layout", fileName, "-"});
    // False when the tool cannot start as well as after 30 seconds. The text returned then holds
    // none of the expected words, so the checks for them fail and print it.
    if (!process.waitForFinished(30000))
        return "<pdftotext failed>";
    return QString::fromUtf8(process.readAllStandardOutput());
}

class ActivityReportPdfTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip in SetUp leaves it at once, and the test body does not run.
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
        ASSERT_TRUE(Temp.isValid());
        ASSERT_TRUE(Log.Open(LogFile));
    }
    QString Written()
    {
        TActivityReport report;
        EXPECT_TRUE(report.SetDataFile(LogFile));
        EXPECT_TRUE(WriteActivityReportPdf(report, PdfFile, QDateTime(QDate(2024, 3, 1), QTime(9, 30))));
        return PdfText(PdfFile);
    }

    // Temp must stay above the two paths, whose initializers call it.
    QTemporaryDir Temp;
    QString LogFile = Temp.filePath("Activity.XML");
    QString PdfFile = Temp.filePath("Activity.pdf");
    TActivityLog Log;
};

TEST_F(ActivityReportPdfTest, AnEmptyLogPrintsTitleAndHeadings)
{
    const QString text = Written();
    for (const char *expected : {"Activity Report", "Date:", "Time", "User Name", "Activity", "Page: 1"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("Page: 2"));
}

TEST_F(ActivityReportPdfTest, ALongLogRunsOverPagesWithAFooterOnEach)
{
    // 120 rows are more than one page takes. The numbers are not padded, so "P0" can match the
    // first entry alone, and P119 is the last.
    for (int i = 0; i < 120; ++i)
        ASSERT_TRUE(Log.Add("admin", QStringLiteral("Project Accessed: P%1").arg(i)));
    const QString text = Written();
    EXPECT_TRUE(text.contains("Project Accessed: P0"));
    EXPECT_TRUE(text.contains("Project Accessed: P119"));
    EXPECT_TRUE(text.contains("Page: 1"));
    EXPECT_TRUE(text.contains("Page: 2"));
    EXPECT_EQ(text.count("Activity Report"), 1); // the title band is on the first page only
}

TEST_F(ActivityReportPdfTest, AnUnwritableTargetFails)
{
    // A folder that already bears the PDF's name keeps a file from being opened there for writing.
    ASSERT_TRUE(QDir().mkdir(PdfFile));
    TActivityReport report;
    QString error;
    EXPECT_FALSE(WriteActivityReportPdf(report, PdfFile, QDateTime::currentDateTime(), &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
} // namespace qorv::test
