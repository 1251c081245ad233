// The validation report: its page header, one line per finding in the order the validator made
// them, written out as PDF, Excel and RTF and read back.
#include "ReportReadBack.h"
#include "QStringPrinter.h"

#include "documents/IProjectValidation.h"
#include "documents/XmlDocument.h"
#include "foundation/BuiltinFiles.h"
#include "foundation/Exception.h"
#include "reportengine/render/ReportOutput.h"
#include "reports/Reports.h"
#include "reports/validation/ValidationReport.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include <map>

namespace qorv::test {

namespace {

// Feeds a results document made on the spot to the validation report and checks the outcome at two
// depths: the items of the built TReportDoc, and the text read back from the files saved from it.
// Results writes the document into a temporary folder and returns its path, Request adds the
// header values to that path, and Rows flattens a built report into strings that compare directly
// with Findings. The same findings serve both tests, so their order in that list is the order
// expected in memory and in each file.
class ValidationReportTest : public ::testing::Test
{
protected:
    // Deleted with its contents when the fixture goes, so a path from Results is good within one
    // test.
    QTemporaryDir Dir;

    // A results document holding Descriptions, each with code 7.
    QString Results(const QStringList &Descriptions)
    {
        // The name is fixed, so a second call in one test reuses the file. The first test depends
        // on the default document replacing the earlier findings, and builds its first report
        // before that happens.
        const QString path = Dir.filePath("P1.VAL");
        WriteDocumentFile(path, DefaultProjectValidationXml());
        const auto root = IProjectValidation::LoadProjectValidation(path);
        for (const QString &text : Descriptions) {
            const auto record = root.Add();
            IProjectValidation::SetErrorTypeValue(record, 7);
            record.SetDescription(text);
        }
        // The added records exist only in the loaded document until this save. The report is given
        // nothing but the path, so it could not see them otherwise.
        root.OwnerDocument()->SaveToFile();
        return path;
    }

    TReportRequest Request(const QString &DataFile)
    {
        TReportRequest request;
        request.Kind = QLatin1String(ValidationReportKind);
        request.DataFile = DataFile;
        request.ProjectName = QStringLiteral("Harbour");
        request.PanelName = QStringLiteral("P1");
        request.PanelVersion = QStringLiteral("4.20");
        return request;
    }

    // The texts of the rows and captions, one line each, cells joined by "|".
    static QStringList Rows(const TReportDoc &Doc)
    {
        QStringList rows;
        for (const TReportItem &item : Doc.Items()) {
            // Flattens the lines of a row as well as its cells: two lines of two cells come out as
            // one string "a|b|c|d".
            const auto texts = [](const TReportRow &Row) {
                QStringList cells;
                for (const auto &line : Row.Lines)
                    for (const TReportCell &cell : line)
                        cells << cell.Text;
                return cells.join('|');
            };
            // Three kinds of item leave a trace here; items of another kind are dropped, so the
            // comparisons say nothing about them.
            if (item.Kind == TItemKind::ikRow)
                rows << texts(item.Row);
            else if (item.Kind == TItemKind::ikOpenContext) {
                for (const TReportRow &row : item.Captions)
                    rows << "caption:" + texts(row);
            } else if (item.Kind == TItemKind::ikRule)
                rows << "rule";
        }
        return rows;
    }
};

// The texts are deliberately comparable as whole strings and are not in alphabetical order: a
// report that sorted them would put the Alarm Zone line first and fail.
const QStringList Findings = {
    "Device at address 12 on loop 1 does not activate any signaling output. (See correlations)",
    "NAC 1 is not activated by any alarm device. (See correlations)",
    "Alarm Zone 2 has devices, but does not activate any signaling output. (See correlations)",
};

TEST_F(ValidationReportTest, HeaderAndOneLinePerRecordInDocumentOrder)
{
    // BuildReport picks the builder by the request's kind, so registration has to come before it.
    RegisterReports();
    ASSERT_TRUE(HasReportBuilder("ProjectValidation"));
    const TReportDoc doc = BuildReport(Request(Results(Findings)));
    EXPECT_EQ(doc.Frame.Title, "Project Validation Report");
    EXPECT_FALSE(doc.Page.Landscape);
    EXPECT_EQ(doc.Frame.Date, TFramePlace::fpHeader);
    EXPECT_EQ(doc.Frame.PageNumber, TFramePlace::fpHeader);
    EXPECT_EQ(doc.Frame.Lines, (std::vector<std::pair<QString, QString>>{
                                   {"Project:", "Harbour"}, {"Panel Name:", "P1"}, {"Panel Version:", "4.20"}}));
    EXPECT_EQ(Rows(doc), QStringList({"caption:Description", "rule"}) + Findings);
    for (const TReportItem &item : doc.Items()) {
        if (item.Kind == TItemKind::ikOpenContext) {
            EXPECT_EQ(item.Captions[0].Lines[0][0].Fill, TCellFill::cfGrey);
        }
    }

    // With no records the captions and the rule remain and no row follows them.
    EXPECT_EQ(Rows(BuildReport(Request(Results({})))), QStringList({"caption:Description", "rule"}));
    // A path where no file exists has to raise an exception, not give an empty report.
    EXPECT_THROW(BuildReport(Request(Dir.filePath("none.VAL"))), Exception);
}

TEST_F(ValidationReportTest, PdfExcelAndRtfHoldTheFindingsInOrder)
{
    // Calls the builder directly, so this test needs no RegisterReports.
    const TReportDoc doc = BuildValidationReport(Request(Results(Findings)));
    const QString base = Dir.filePath("validation");
    SaveReportPdf(doc, base + ".pdf");
    SaveReportRtf(doc, base + ".rtf");
    SaveReportXlsx(doc, base + ".xlsx");
    QFile rtfFile(base + ".rtf");
    ASSERT_TRUE(rtfFile.open(QIODevice::ReadOnly));
    // The cells in sheet order: by row number, then column.
    std::map<std::pair<int, QString>, QString> ordered;
    const XlsxSheet sheet = ReadXlsx(base + ".xlsx");
    for (auto cell = sheet.Cells.begin(); cell != sheet.Cells.end(); ++cell) {
        // Splits a cell reference at its first digit: "B12" gives column "B" and row 12. The row
        // is kept as a number because as text "A10" would sort before "A2".
        const QString column = cell.key().section(QRegularExpression("\\d"), 0, 0);
        ordered[{cell.key().mid(column.size()).toInt(), column}] = cell.value().Text;
    }
    QStringList cells;
    for (const auto &[at, text] : ordered)
        cells.append(text);
    const struct
    {
        const char *Format;
        // simplified() turns line breaks and runs of spaces into single spaces, so a finding
        // wrapped over two lines is still found as one string.
        QString Text;
    } outputs[] = {{"pdf", PdfText(base + ".pdf").simplified()},
                   {"rtf", RtfPlainText(rtfFile.readAll()).simplified()},
                   {"xlsx", cells.join('\n').simplified()}};
    for (const auto &output : outputs) {
        SCOPED_TRACE(output.Format);
        for (const char *key : {"Project Validation Report", "Project:", "Harbour", "Panel Name:", "Panel Version:",
                                "4.20", "Description"})
            EXPECT_TRUE(output.Text.contains(QLatin1String(key))) << key;
        qsizetype at = 0;
        for (const QString &finding : Findings) {
            // The search starts where the previous finding was found. One that is missing gives -1
            // and one that comes too early is not seen, so both fail the next check.
            const qsizetype found = output.Text.indexOf(finding, at);
            EXPECT_GE(found, at) << finding.toStdString();
            // Keeps the position from falling to -1 after a miss, which indexOf would read as
            // counting from the end of the text.
            at = std::max(at, found);
        }
    }
    EXPECT_TRUE(outputs[0].Text.contains("Page:"));
    EXPECT_TRUE(outputs[0].Text.contains("Date:"));
}

} // namespace

} // namespace qorv::test
