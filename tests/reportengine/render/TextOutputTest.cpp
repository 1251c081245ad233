// The RTF and Excel writers, read back.
#include "SampleReport.h"
#include "ReportReadBack.h"
#include "reportengine/render/CsvWriter.h"
#include "reportengine/render/ReportOutput.h"
#include "reportengine/render/RtfWriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qorv;
using namespace qorv::test;

namespace {

// The tests below depend on this exact content and order. The values cover a letter within
// Latin-1, the euro sign outside it, a text that looks like a formula, and the braces and
// backslash that RTF reserves.
TReportDoc ListReport(bool Landscape)
{
    TReportDoc report = FixedClockReport(QStringLiteral("Caf\u00e9 List"));
    report.Page.Landscape = Landscape;
    report.OpenContext(1, QStringLiteral("Detectors"), {CaptionRow({QStringLiteral("Address"), QStringLiteral("Name")})});
    report.BeginList();
    report.AddListRow(ValueRow({QStringLiteral("001"), QStringLiteral("Caf\u00e9 \u20ac")}));
    report.AddListRow(ValueRow({QStringLiteral("002"), QStringLiteral("=1+1")}));
    // The break falls inside the open context, so the third row lands on a new page while the
    // captions still apply to it.
    report.AddPageBreak();
    report.AddListRow(ValueRow({QStringLiteral("003"), QStringLiteral("{Braces} \\ back")}));
    report.CloseContext(1);
    return report;
}

} // namespace

TEST(RtfOutputTest, PageSetupHeaderRowsBreaksAndEscapes)
{
    const QByteArray rtf = ReportRtfBytes(ListReport(true));
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi")) << rtf.left(40).constData();
    // RTF measures in twips, 1440 to the inch: 11 inches are 15840 and 8.5 inches are 12240, so
    // the long side is the width here.
    EXPECT_TRUE(rtf.contains("\\paperw15840\\paperh12240"));
    EXPECT_TRUE(rtf.contains("\\landscape"));
    EXPECT_TRUE(rtf.contains("\\trhdr"));
    // A row marked as a header is repeated by the reading program on each page, so it must be
    // written once, even with a page break in the list.
    EXPECT_EQ(rtf.count("\\trhdr"), 1);
    EXPECT_TRUE(rtf.contains("\\page"));
    // The accented letter fits one byte, E9, and is written as a hex escape. The euro sign is
    // U+20AC, decimal 8364, and takes the Unicode form with a question mark as fallback.
    EXPECT_TRUE(rtf.contains("Caf\\'e9 \\u8364?"));
    EXPECT_TRUE(rtf.contains("{\\field{\\*\\fldinst PAGE}"));
    EXPECT_TRUE(rtf.contains("\\clcbpat2")); // grey cells
    EXPECT_TRUE(rtf.contains("\\{Braces\\} \\\\ back"));
    const QString text = RtfPlainText(rtf);
    const qsizetype first = text.indexOf(QStringLiteral("001\tCaf\u00e9 \u20ac"));
    const qsizetype second = text.indexOf(QStringLiteral("002\t=1+1"));
    const qsizetype third = text.indexOf(QStringLiteral("003\t{Braces} \\ back"));
    EXPECT_GE(first, 0) << text.toStdString();
    // A missing second or third text gives index -1 and fails these comparisons, so only the first
    // needs its own check against 0.
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
    EXPECT_TRUE(text.contains(QStringLiteral("Date: 03/05/2024 14:07:09")));
    // The Unicode escape takes a signed 16-bit number. U+1F600 is the surrogate pair D83D DE00,
    // and 55357 - 65536 = -10179, 56832 - 65536 = -8704. U+0080 needs this form too, as byte 80 in
    // the Windows code page is the euro sign.
    EXPECT_EQ(RtfText(QString::fromUtf16(u"\u0080\U0001F600")), QByteArray("\\u128?\\u-10179?\\u-8704?"));
}

// Cells are looked up by address, so a change in the number of rows above the list shifts the
// expectations from A4 down.
TEST(ExcelOutputTest, TitleHeaderRowValuesAndPageSetup)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("list.xlsx"));
    SaveReportXlsx(ListReport(true), path);
    const XlsxSheet sheet = ReadXlsx(path);
    EXPECT_EQ(sheet.Cells.value(QStringLiteral("A1")).Text, QStringLiteral("Caf\u00e9 List"));
    // Title, date line, a blank row, the context heading, then the captions.
    EXPECT_EQ(sheet.Cells.value(QStringLiteral("A4")).Text, QStringLiteral("Detectors"));
    // The title's size is its own: the bold heading and captions keep the body's.
    EXPECT_GT(sheet.Cells.value(QStringLiteral("A1")).Points, sheet.Cells.value(QStringLiteral("A4")).Points);
    EXPECT_TRUE(sheet.Cells.value(QStringLiteral("A4")).Bold);
    EXPECT_EQ(sheet.Cells.value(QStringLiteral("A4")).Points, sheet.Cells.value(QStringLiteral("A6")).Points);
    for (const char *cell : {"A5", "B5"}) {
        EXPECT_TRUE(sheet.Cells.value(QLatin1String(cell)).Bold) << cell;
        EXPECT_TRUE(sheet.Cells.value(QLatin1String(cell)).Filled) << cell;
    }
    EXPECT_EQ(sheet.Cells.value(QStringLiteral("A5")).Text, QStringLiteral("Address"));
    EXPECT_EQ(sheet.Cells.value(QStringLiteral("A6")).Text, QStringLiteral("001"));
    EXPECT_EQ(sheet.Cells.value(QStringLiteral("B6")).Text, QStringLiteral("Caf\u00e9 \u20ac"));
    EXPECT_EQ(sheet.Cells.value(QStringLiteral("A7")).Text, QStringLiteral("002"));
    EXPECT_EQ(sheet.Cells.value(QStringLiteral("B7")).Text, QStringLiteral("=1+1"));
    // The text alone can't tell a string from a formula, so the cell's stored kind is checked as
    // well.
    EXPECT_TRUE(sheet.Cells.value(QStringLiteral("B7")).IsString);
    EXPECT_FALSE(sheet.Cells.value(QStringLiteral("B6")).Bold);
    // The third value follows directly in row 8: the page break takes no row of its own and shows
    // up as a row break in the sheet's XML.
    EXPECT_EQ(sheet.Cells.value(QStringLiteral("A8")).Text, QStringLiteral("003"));
    // Paper size 1 is Letter in the spreadsheet format. In the footer, &C centres the text and &P
    // stands for the page number.
    EXPECT_EQ(sheet.PaperSize, QStringLiteral("1"));
    EXPECT_EQ(sheet.Orientation, QStringLiteral("landscape"));
    EXPECT_EQ(sheet.Footer, QStringLiteral("&CPage &P"));
    EXPECT_TRUE(sheet.SheetXml.contains("<rowBreaks")) << sheet.SheetXml.constData();
    EXPECT_EQ(ReadXlsx(path).Cells.size(), sheet.Cells.size());

    // Saving to the same path again must replace the first workbook, or the orientation would
    // still read landscape.
    SaveReportXlsx(ListReport(false), path);
    EXPECT_EQ(ReadXlsx(path).Orientation, QStringLiteral("portrait"));
}

TEST(ExcelOutputTest, AnUnwritableTargetFailsAndLeavesNothing)
{
    QTemporaryDir folder;
    // The subfolder is never created, so the file can't be opened for writing there.
    const QString path = folder.filePath(QStringLiteral("missing/list.xlsx"));
    EXPECT_THROW(SaveReportXlsx(ListReport(false), path), std::exception);
    EXPECT_FALSE(QFile::exists(path));
}

TEST(CsvOutputTest, TheExcelSheetsRowsAndColumns)
{
    QTemporaryDir folder;
    const QString xlsx = folder.filePath(QStringLiteral("list.xlsx"));
    const QString csv = folder.filePath(QStringLiteral("list.csv"));
    SaveReportXlsx(ListReport(true), xlsx);
    SaveReportCsv(ListReport(true), csv);
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    // The closing line break leaves an empty last element. The lookups below use value(), which
    // gives an empty string past the end instead of asserting.
    const QStringList rows = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
    // Every cell of the sheet at the same row and column (this report has no comma in a value).
    const XlsxSheet sheet = ReadXlsx(xlsx);
    ASSERT_FALSE(sheet.Cells.isEmpty());
    for (auto cell = sheet.Cells.cbegin(); cell != sheet.Cells.cend(); ++cell) {
        // Splits a key such as B6 into column 1 and row 5, both from 0. It reads one letter, which
        // holds for columns A to Z.
        const int column = cell.key().at(0).unicode() - 'A';
        const int row = cell.key().mid(1).toInt() - 1;
        // The sheet's text goes through CsvField first, because the CSV holds the escaped form:
        // =1+1 in the sheet is '=1+1 here.
        EXPECT_EQ(rows.value(row).split(u',').value(column), CsvField(cell.value().Text)) << cell.key().toStdString();
    }
    EXPECT_EQ(rows.value(6), QStringLiteral("002,'=1+1"));
}

TEST(CsvOutputTest, FieldsAreQuotedAndFormulasDefused)
{
    // A leading =, +, - or @ gets an apostrophe, and a comma, quote or line break puts the field
    // in quotes with inner quotes doubled. With both, as in =a,b, the apostrophe stands inside the
    // quotes.
    const struct
    {
        const char *Text;
        const char *Field;
    } cases[] = {
        {"plain", "plain"},
        {"", ""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"=SUM(A1)", "'=SUM(A1)"},
        {"+1", "'+1"},
        {"-2", "'-2"},
        {"@x", "'@x"},
        {"=a,b", "\"'=a,b\""},
        {"Caf\u00c3\u00a9", "Caf\u00c3\u00a9"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CsvField(QString::fromUtf8(c.Text)), QString::fromUtf8(c.Field)) << c.Text;
}
