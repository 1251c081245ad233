// The configuration and releasing reports written out: PDF pages read back with poppler, Excel
// cells and RTF text holding the same key lines.
#include "ReportReadBack.h"

#include "documents/XmlDocument.h"
#include "reportengine/DataSetReader.h"
#include "reportengine/render/ReportOutput.h"
#include "reports/configuration/ConfigurationReport.h"
#include "reports/configuration/ReleasingReport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace qorv::test {

namespace {

// A one-loop panel document with Detectors detectors, passwords set.
TDataSet PanelWithDetectors(int Detectors)
{
    QByteArray devices;
    // arg() replaces both places of %1, so detector 7 also carries the message "Device 7", by
    // which the tests find its row in the output.
    for (int a = 1; a <= Detectors; ++a)
        devices += QStringLiteral("<Detector Address=\"%1\" Model=\"Wexo_M01\" MessageLine1=\"Device %1\"/>").arg(a).toLatin1();
    // The three passwords share the prefix "SECRET", so a single search of the output text catches
    // any of them.
    const QByteArray xml = "<TovraPanel PanelName=\"Main\" Model=\"RuvoA\" NumberOfLoop=\"1\" Password=\"SECRETPW\" "
                           "Level1Password=\"SECRETL1\" AnnunciatorPassword=\"SECRETAN\"><Devices><Loops><Loop Num=\"1\">"
                           "<Detectors>"
                         + devices + "</Detectors></Loop></Loops></Devices></TovraPanel>";
    return ReadTovraPanelDataSet(XmlDocument::LoadFromText(xml));
}

TEST(ConfigurationReportOutput, PagesTitlesAndContinuedDetectors)
{
    QTemporaryDir folder;
    const QString pdf = folder.filePath("config.pdf");
    // A null first argument and an empty second data set are enough here: the report is built from
    // the panel's data alone.
    const TReportDoc doc = BuildConfigurationReport(nullptr, PanelWithDetectors(120), TDataSet(), "Project X");
    SaveReportPdf(doc, pdf);
    // 792 x 612 points is 11 x 8.5 inches at 72 points to the inch, a letter page in landscape.
    EXPECT_TRUE(PdfPageSize(pdf).startsWith("792 x 612 pts")) << PdfPageSize(pdf).toStdString();
    const QString text = PdfText(pdf);
    EXPECT_FALSE(text.contains("SECRET"));
    // The text has a form feed after each page, so splitting leaves an empty last piece. It has to
    // go, or the title checks below would fail on a page that doesn't exist.
    QStringList pages = text.split(QLatin1Char('\f'));
    if (pages.last().trimmed().isEmpty())
        pages.removeLast();
    // The picture check at the end asks for four pages and relies on this minimum.
    ASSERT_GE(pages.size(), 4);
    int detectorPages = 0;
    for (const QString &page : pages) {
        for (const char *title : {"Tovra Panel Configuration Report", "Page:", "Project :", "Panel :", "Date :"})
            EXPECT_TRUE(page.contains(QLatin1String(title))) << title;
        const bool holdsDetectors = page.contains(QRegularExpression("Device \\d+"));
        const bool continued = page.contains(QRegularExpression("Detectors\\s+\\(continued\\)"));
        // The count goes up only on pages with detectors, since && stops early on the others. The
        // first such page sees 0 and must have no continuation title, the second sees 1 and must
        // have one. Pages without detectors fall to the else branch and must not have one either.
        if (holdsDetectors && detectorPages++ > 0)
            EXPECT_TRUE(continued) << page.left(400).toStdString();
        else
            EXPECT_FALSE(continued) << page.left(400).toStdString();
    }
    // Three pages mean the continued title was really tested, at least twice; with a single
    // detector page the loop would pass without checking it.
    EXPECT_GE(detectorPages, 3);

    // A report right after this one starts without continuation headers.
    const QString next = folder.filePath("next.pdf");
    SaveReportPdf(BuildConfigurationReport(nullptr, PanelWithDetectors(2), TDataSet(), "Project X"), next);
    EXPECT_FALSE(PdfText(next).contains("(continued)"));

    // Pictures of the first pages beside the test program, for a person to look at.
    const QString pictures = QCoreApplication::applicationDirPath() + "/report-pages";
    // Pictures of an earlier run are removed first, so what is found in the folder afterwards
    // comes from this one.
    QDir(pictures).removeRecursively();
    const QStringList written = PdfToPngs(pdf, pictures, "configuration", 4);
    ASSERT_EQ(written.size(), 4);
    for (const QString &png : written)
        EXPECT_GT(QFileInfo(png).size(), 1000) << png.toStdString();
}

TEST(ConfigurationReportOutput, PdfExcelAndRtfHoldTheSameKeyLines)
{
    QTemporaryDir folder;
    // The one module sits at its block's start address, offset 0, which gives the "Abort" caption
    // among the keys below.
    const QByteArray rel = "<TovraPanel PanelName=\"Main\"><Devices><Loops><Loop Num=\"1\"><Modules>"
                           "<Module Address=\"10\" StartAddress=\"10\" Model=\"Wexo_M43\" DeviceType=\"Monitor\" "
                           "CorrelationIN1=\"1\" CorrelationOUT=\"0\"/></Modules></Loop></Loops></Devices>"
                           "<Correlations><Correlation Number=\"1\" ActivationCount=\"1\" Delay=\"0\"/></Correlations>"
                           "</TovraPanel>";
    // Each document is built once and written in all three formats, so a key missing from one of
    // them points to that writer and not to the report's content.
    const struct
    {
        const char *Name;
        TReportDoc Doc;
        QStringList Keys;
    } reports[] = {
        {"config", BuildConfigurationReport(nullptr, PanelWithDetectors(2), TDataSet(), "Project X"),
         {"Panel Data", "Telco Dialer", "Accounts", "Detectors", "Device 2", "Annunciators", "NAC"}},
        {"rel", BuildReleasingReport(ReadTovraPanelDataSet(XmlDocument::LoadFromText(rel)), "Project X"),
         {"Loop:", "Address Range:", "Abort", "Corr. Group"}},
    };
    for (const auto &report : reports) {
        // The files share a base name inside the temporary folder, which deletes them when the
        // test ends.
        const QString base = folder.filePath(QLatin1String(report.Name));
        SaveReportPdf(report.Doc, base + ".pdf");
        SaveReportRtf(report.Doc, base + ".rtf");
        SaveReportXlsx(report.Doc, base + ".xlsx");
        const QString pdf = PdfText(base + ".pdf");
        QFile rtfFile(base + ".rtf");
        // Stops the test if the file can't be opened; reading on would give empty text and a
        // misleading failure for each key.
        ASSERT_TRUE(rtfFile.open(QIODevice::ReadOnly));
        const QString rtf = RtfPlainText(rtfFile.readAll());
        QStringList cells;
        for (const XlsxCell &cell : ReadXlsx(base + ".xlsx").Cells)
            cells.append(cell.Text);
        // The line break between cells keeps a key from matching across two neighbouring cells; it
        // must lie within one.
        const QString xlsx = cells.join('\n');
        for (const QString &key : report.Keys) {
            // The message names report, format and key, as the same line runs for many
            // combinations.
            EXPECT_TRUE(pdf.contains(key)) << report.Name << " pdf " << key.toStdString();
            EXPECT_TRUE(rtf.contains(key)) << report.Name << " rtf " << key.toStdString();
            EXPECT_TRUE(xlsx.contains(key)) << report.Name << " xlsx " << key.toStdString();
        }
    }
}

} // namespace

} // namespace qorv::test
