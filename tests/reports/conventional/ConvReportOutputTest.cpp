// The conventional reports and the project report written out and read back: PDF, RTF and Excel, the
// prepared difference report, and pictures of a difference report page for a person to look at.
#include "../difference/ReportFiles.h"
#include "ConvDocs.h"
#include "ConvReportFixture.h"
#include "ScopedSettings.h"
#include "ReportReadBack.h"

#include "foundation/ResStrings.h"
#include "foundation/TovraFiles.h"
#include "reportengine/ReportService.h"
#include "reportengine/render/ReportOutput.h"
#include "reportengine/render/ReportPreviewDialog.h"
#include "reports/Reports.h"
#include "reports/conventional/ConvDiffReport.h"
#include "reports/conventional/ConvHistoryReport.h"
#include "reports/conventional/ConvPanelReport.h"
#include "reports/conventional/PanelStatusReport.h"
#include "reports/conventional/ProjectReport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopedValueRollback>

#include <memory>
#include <optional>

namespace qorv::test {

inline namespace conv_report_output_test {

// Points the process-wide TovraFiles at a project in the temporary folder, so a report asked for
// by panel name alone finds its documents there. WriteDiffDocuments prepares those documents, and
// Through sends a request of any kind through BuildReport.
class ConvReportOutputTest : public ConvReportFixture
{
protected:
    // The paths object gets its project before it becomes the process-wide one, so no report can
    // meet it half set up.
    void SetUp() override
    {
        TResStrings::TSources english;
        english.LocaleId = [] { return 1033u; };
        Files = std::make_unique<TTovraFiles>(Dir.path(), english);
        Project.SetFolder(Dir.path() + QLatin1Char('/'));
        Files->SetProject(&Project);
        FilesScope.emplace(TovraFiles, Files.get());
        RegisterReports();
    }
    // Puts the earlier TovraFiles pointer back while the object it replaced it with still exists.
    void TearDown() override { FilesScope.reset(); }

    // The difference documents of panel P1: its read data with a changed banner against the project's.
    void WriteDiffDocuments(TConvFamily Family)
    {
        // Both sides start from the same defaults, so they differ only in what is set below: the
        // banner on both sides and the name of zone 2 on the read side. The other sections have
        // nothing to report.
        ConvDoc panel = Family == TConvFamily::Kelm ? ConvDoc::KelmC() : ConvDoc::Brom();
        ConvDoc tool = Family == TConvFamily::Kelm ? ConvDoc::KelmC() : ConvDoc::Brom();
        panel.Set("", "LCDMessage1", "Read Banner").Set("IDCZones/IDCZone#2", "IDCName", "Pump Room");
        tool.Set("", "LCDMessage1", "Project Banner");
        panel.Save(Files->PanelXmlPath("P1"));
        tool.Save(Files->PanelOriginalPath("P1"));
    }
    // Fills one request for every kind. The difference reports get an empty DataFile and go by
    // PanelName; the others are given a file.
    TReportDoc Through(const char *Kind, const QString &DataFile, const QString &PanelName = {})
    {
        TReportRequest request;
        request.Kind = QLatin1String(Kind);
        request.DataFile = DataFile;
        request.PanelName = PanelName;
        request.ProjectName = QStringLiteral("Harbour");
        request.NACCount = 2;
        request.IDCCount = 3;
        request.OnStart = [this] { ++Started; };
        return BuildReport(request);
    }

    // Members are destroyed in reverse order: FilesScope goes before Files, and Files before the
    // Project whose address it holds.
    TProjectFolder Project;
    std::unique_ptr<TTovraFiles> Files;
    std::optional<QScopedValueRollback<TTovraFiles *>> FilesScope;
    int Started = 0;
};

} // namespace

TEST_F(ConvReportOutputTest, ThePreparedDifferenceReportHoldsThePreviewsPages)
{
    for (const auto &[kind, family] : {std::pair{ConvDiffReportKind, TConvFamily::Kelm}, std::pair{BromDiffReportKind, TConvFamily::Brom}}) {
        // Each pass overwrites the documents of P1, so after the loop the prepared report on disk
        // is the second family's, and the pictures below show that one.
        WriteDiffDocuments(family);
        Started = 0;
        // Built once: the waiting notice closes as the last section is reached, before anything shows.
        TReportDoc doc = Through(kind, QString(), "P1");
        EXPECT_EQ(Started, 1) << kind;
        // One printing time for both outputs.
        doc.SetClock([] { return QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)); });
        // Despite its extension the file holds PDF, which is why the PDF readers below can open
        // it.
        const QString qrp = Files->PanelDiffReportPath("P1");
        EXPECT_TRUE(qrp.endsWith("P1.QRP"));
        SaveReportPdf(doc, qrp);
        int pages = 0;
        // Fills pages as well; the preview's label and the saved file must both agree with that
        // count.
        const QByteArray shown = ReportPdfBytes(doc, &pages);

        // Declared before the dialog, so the settings store outlives the dialog that uses it.
        test::TScopedSettings settings;
        ReportPreviewDialog dialog(doc, {}, settings.Store());
        dialog.show();
        EXPECT_EQ(dialog.PageLabelText(), QStringLiteral("Page 1 of %1").arg(pages));
        dialog.hide();
        EXPECT_EQ(PdfPageCount(qrp), pages);
        const QString again = Dir.filePath("shown.pdf");
        // PdfText is given a path, so the bytes from memory go to a file first. The whole texts
        // can be equal only because the clock above is fixed.
        WriteBytes(again, shown);
        const QString text = PdfText(qrp);
        EXPECT_EQ(text, PdfText(again));
        // Columns come out of the PDF with varying gaps, hence the loose spacing. The panel's read
        // value stands before the project's.
        EXPECT_TRUE(text.contains(QRegularExpression("Display Line 1\\s+Read Banner\\s+Project Banner"))) << kind;
        EXPECT_TRUE(text.contains(QRegularExpression("Description\\s+Pump Room\\s+IDC"))) << kind;
    }

    // Pictures of the first page for a person to look at.
    const QString pictures = QCoreApplication::applicationDirPath() + "/report-pages-conventional";
    // The folder lies beside the test program, not in the temporary folder, so the pictures
    // outlast the test; those of an earlier run are cleared first.
    QDir(pictures).removeRecursively();
    const QStringList written = PdfToPngs(Files->PanelDiffReportPath("P1"), pictures, "difference", 1);
    ASSERT_EQ(written.size(), 1);
    EXPECT_GT(QFileInfo(written.first()).size(), 1000);
}

TEST_F(ConvReportOutputTest, EveryReportTypeWritesItsTitleAndRows)
{
    WriteDiffDocuments(TConvFamily::Kelm);
    // This file serves twice: as the read side of the difference report and as the data of the
    // panel report, which is why both expect "Read Banner".
    const QString kelmPath = Files->PanelXmlPath("P1");
    ConvDoc brom = ConvDoc::Brom();
    brom.Set("", "PanelName", "Brom Panel");
    brom.Save(Dir.filePath("B1.XML"));
    const QString project = Write("Project.XML", "<?xml version=\"1.0\"?>\n<Project Name=\"Harbour\" Version=\"01_00_00\" "
                                                 "StartDate=\"N/A\" City=\"Brest\"><Region Name=\"North\"><Site Name=\"Dock\">"
                                                 "<Panel Name=\"P1\" PanelType=\"KelmC\"/></Site></Region></Project>");
    // Success and Delivery hold different accounts, so swapped columns would show: the row must
    // end with "Account 2 Account 1", Delivery first.
    const QString history = Write("P1.HST", "<EventHistories><EventHistory Date=\"01/02/2024\" Time=\"10:15\" "
                                            "State=\"Active\" Code=\"Fire_Alarm\" ID=\"3\" Success=\"Account_1\" "
                                            "Delivery=\"Account_2\"/></EventHistories>");
    const QString status = Write("P1.STA", "<Status><StatusPanel Version=\"3.1\"/><StatusSystem Drill=\"YES\"/>"
                                           "<StatusNACs><StatusNAC Number=\"1\" NACName=\"Bells\" Shorted=\"NO\"/>"
                                           "</StatusNACs><StatusIDCs/></Status>");
    // The difference report also expects "There are no differences", which comes from the sections
    // where the two documents of P1 are equal.
    const struct
    {
        const char *Kind;
        QString DataFile;
        QString PanelName;
        QStringList Keys; // the title and rows, each as pdftotext lays it out
    } reports[] = {
        {ProjectReportKind, project, {}, {"Project Report", "Project: Harbour", "City: Brest", "P1 KelmC"}},
        {ConvHistoryReportKind, history, {}, {"Conventional Panel History Report", "Panel Name: P1.HST",
                                              "01/02/2024 10:15 Fire Alarm Active 3 Account 2 Account 1"}},
        {PanelStatusReportKind, status, {}, {"Conventional Panel Status Report", "Panel Firmware Version: 3.1",
                                             "Drill YES", "1 Bells NO"}},
        {ConvDiffReportKind, {}, "P1", {"Conventional Panel Difference Report", "Display Line 1 Read Banner Project Banner",
                                        "There are no differences"}},
        {ConvPanelReportKind, kelmPath, {}, {"Panel Configuration Report", "Banner Line 1 Read Banner", "Peripherals"}},
        {BromPanelReportKind, Dir.filePath("B1.XML"), {}, {"Panel Configuration Report", "Panel : Brom Panel", "NAC Zones"}},
    };
    // Joins runs of spaces and tabs but leaves line breaks alone, so a key of several words must
    // stand on one line of the PDF.
    const auto squeezed = [](QString Text) { return Text.replace(QRegularExpression("[ \\t]+"), " "); };
    for (const auto &report : reports) {
        // A folder for each kind keeps one report's files from replacing another's.
        const QString folder = Dir.filePath(QLatin1String(report.Kind));
        ASSERT_TRUE(QDir().mkpath(folder));
        const TReportTexts texts = WriteReportFiles(Through(report.Kind, report.DataFile, report.PanelName), folder);
        const QString pdf = squeezed(texts.Pdf), rtf = squeezed(texts.Rtf), excel = squeezed(texts.ExcelCells);
        for (const QString &key : report.Keys) {
            // For "P1 KelmC" the PDF must hold the whole phrase, while RTF and Excel need only
            // hold "P1" and "KelmC" somewhere.
            EXPECT_TRUE(pdf.contains(key)) << report.Kind << ": " << key.toStdString();
            // RTF and Excel keep cells apart: each word of the key is there.
            for (const QString &word : key.split(' '))
                EXPECT_TRUE(rtf.contains(word) && excel.contains(word)) << report.Kind << ": " << word.toStdString();
        }
    }
}

} // namespace qorv::test
