// The first-family difference report of two full panel documents (ten zones, every list changed) and
// the project report of 50 regions x 5 sites x 4 panels, each from its files to a PDF file.
#include "DiffReportPdf.h"

#include "documents/DefaultConvPanels.h"
#include "reports/conventional/ConvDiffReport.h"
#include "reports/conventional/ProjectReport.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

using namespace qorv;

// A short write counts as a failure too, and the exception ends the run before a report is timed
// on half a document.
void WriteFile(const QString &Path, const QByteArray &Bytes)
{
    QFile file(Path);
    if (!file.open(QIODevice::WriteOnly) || file.write(Bytes) != Bytes.size())
        throw std::runtime_error("cannot write a benchmark document");
}

void BM_KelmDifferenceReportToPdf(benchmark::State &State)
{
    QTemporaryDir folder;
    const QByteArray panel = DefaultKelmCPanelXml().replace("KelmDact", "KelmDACT");
    // The tool's copy differs in every zone name and every event code.
    QByteArray tool = panel;
    // Each event code gets a 9 in front, so "110" becomes "9110" and an empty code becomes "9";
    // "IDC Zone 1" becomes "Zone 1" and "NAC Zone 1" becomes "Circuit 1".
    tool.replace("IDC Zone ", "Zone ").replace("NAC Zone ", "Circuit ").replace("CID=\"", "CID=\"9");
    WriteFile(folder.filePath("P1.XML"), panel);
    WriteFile(folder.filePath("P1.ORG"), tool);
    TConvDiffOptions options;
    options.ProjectName = QStringLiteral("Harbour");
    options.PanelName = QStringLiteral("P1");
    // Both documents stay unchanged between passes; a pass builds the report from the two files
    // and writes the PDF again under the same name.
    for (auto _ : State) {
        const TReportDoc doc = BuildConvDiffReport(TConvFamily::Kelm, folder.filePath("P1.XML"), folder.filePath("P1.ORG"), options);
        WriteDiffReportPdf(doc, folder.filePath("P1.QRP"));
    }
}
BENCHMARK(BM_KelmDifferenceReportToPdf)->Unit(benchmark::kMillisecond);

// The project text is put together and written once; reading it back is part of the timed work,
// since BuildProjectReport gets only the file name.
void BM_ProjectReportToPdf(benchmark::State &State)
{
    QTemporaryDir folder;
    QByteArray xml = "<?xml version=\"1.0\"?>\n<Project Name=\"Harbour\" Version=\"01_00_00\" StartDate=\"45000.5\" "
                     "Comment=\"" + QByteArray(130, 'c') + "\">";
    // 50 regions of 5 sites with 4 panels make 1000 panel elements.
    for (int region = 1; region <= 50; ++region) {
        xml += "<Region Name=\"Region " + QByteArray::number(region) + "\" StartDate=\"45000\" City=\"Brest\">";
        for (int site = 1; site <= 5; ++site) {
            xml += "<Site Name=\"Site " + QByteArray::number(site) + "\" Comment=\"" + QByteArray(100, 's') + "\">";
            // The name joins the three numbers: region 3, site 2, panel 4 gives 300 + 20 + 4,
            // "P324". Site and panel stay below 10, so no two panels share a name; more than nine
            // of either would break that.
            for (int panel = 1; panel <= 4; ++panel)
                xml += "<Panel Name=\"P" + QByteArray::number(region * 100 + site * 10 + panel)
                       + "\" PanelType=\"KelmC\" Status=\"New\"/>";
            xml += "</Site>";
        }
        xml += "</Region>";
    }
    xml += "</Project>";
    WriteFile(folder.filePath("Project.XML"), xml);
    for (auto _ : State)
        WriteDiffReportPdf(BuildProjectReport(folder.filePath("Project.XML")), folder.filePath("Project.pdf"));
}
BENCHMARK(BM_ProjectReportToPdf)->Unit(benchmark::kMillisecond);

} // namespace
