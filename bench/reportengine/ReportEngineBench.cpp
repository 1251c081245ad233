// The report engine's two heavy paths: a long table paginated and painted to PDF, and the panel
// dataset of a two-loop panel with 500 devices read through TovraPanel.xtr (aim: under 100 ms).
#include "documents/DefaultTovraPanel.h"
#include "documents/XmlDocument.h"
#include "reportengine/DataSetReader.h"
#include "reportengine/render/ReportOutput.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

using namespace qorv;

// The report is filled once, before the timed loop, so the time is that of ReportPdfBytes alone
// and not of building 2000 rows of eight cells.
void BM_PaginateTableToPdf(benchmark::State &State)
{
    TReportDoc report;
    report.Page.JobTitle = report.Frame.Title = QStringLiteral("Table");
    std::vector<TReportCell> captions;
    for (int c = 0; c < 8; ++c)
        captions.push_back(TReportCell{QStringLiteral("Column %1").arg(c + 1), 0, TCellAlign::caLeft, true});
    // The caption row is handed over when context 1 opens; the list rows follow, and CloseContext
    // below must name the same number.
    report.OpenContext(1, QStringLiteral("Rows"), {TReportRow{{captions}}});
    report.BeginList();
    for (int row = 0; row < 2000; ++row) {
        std::vector<TReportCell> cells;
        for (int c = 0; c < 8; ++c)
            cells.push_back(TReportCell{QStringLiteral("R%1 C%2 value").arg(row).arg(c)});
        report.AddListRow(TReportRow{{cells}});
    }
    report.CloseContext(1);
    // ReportPdfBytes gets the address of this variable, and the counter shows what the last pass
    // left in it.
    int pages = 0;
    for (auto _ : State)
        benchmark::DoNotOptimize(ReportPdfBytes(report, &pages));
    State.counters["pages"] = pages;
}
BENCHMARK(BM_PaginateTableToPdf)->Unit(benchmark::kMillisecond);

// A new two-loop panel document with 125 detectors and 125 modules on each loop, every device with
// its attributes set and eight notification rows.
QByteArray PanelWith500Devices()
{
    // Starts from the built-in default document, so the loops walked below are those it already
    // holds; the devices are added to them.
    XmlDocumentPtr document = XmlDocument::LoadFromText(ITovraPanel::BuildDefaultTovraPanelXml(QStringLiteral("Main"), QStringLiteral("RuvoB")));
    XmlElement loops = document->DocumentElement().FindChild(QStringLiteral("Devices")).FindChild(QStringLiteral("Loops"));
    const QStringList attributes = QStringLiteral("ParentAddress ChildAddress StartAddress ShortAddress Model SerialNumber "
                                                  "TroubleCorrelation PreAlarmCorrelation FollowOption Latched Zone SecZone "
                                                  "DeviceType Sensitivity MessageLine2 BaseType CorrelationIN1 CorrelationOUT")
                                       .split(QLatin1Char(' '));
    // Runs on across lists and loops without a restart: the first loop's detectors get 1 to 125,
    // its modules 126 to 250, and the second loop goes on from 251.
    int address = 0;
    for (XmlElement loop : loops.ChildElements()) {
        for (const char *list : {"Detectors", "Modules"}) {
            // A list already in the default document is reused; a second one of the same name
            // would split the loop's devices over two elements.
            XmlElement devices = loop.FindChild(QLatin1String(list));
            if (devices.IsNull())
                devices = loop.AppendElement(QLatin1String(list));
            for (int i = 0; i < 125; ++i) {
                // Dropping the last letter gives the element name: "Detectors" holds "Detector",
                // "Modules" holds "Module".
                XmlElement device = devices.AppendElement(QLatin1String(list).chopped(1));
                device.AddAttribute(QStringLiteral("Address"), QString::number(++address));
                for (const QString &name : attributes)
                    device.AddAttribute(name, QStringLiteral("0"));
                device.AddAttribute(QStringLiteral("MessageLine1"), QStringLiteral("Device %1").arg(address));
                XmlElement events = device.AppendElement(QStringLiteral("Events"));
                for (int e = 0; e < 8; ++e) {
                    XmlElement event = events.AppendElement(QStringLiteral("Event"));
                    for (const char *name : {"Name", "LCD", "Printer", "CID", "IPAccount", "Account", "Zone"})
                        event.AddAttribute(QLatin1String(name), QStringLiteral("1"));
                }
            }
        }
    }
    return document->SaveToText();
}

// The document text is made once; parsing it, reading it into the data set and counting the rows
// are all inside the timed loop.
void BM_TovraPanelDataSet500Devices(benchmark::State &State)
{
    const QByteArray text = PanelWith500Devices();
    int devices = 0;
    for (auto _ : State) {
        const TDataSet panel = ReadTovraPanelDataSet(XmlDocument::LoadFromText(text));
        // Reset in each pass, so the counter gives the devices of one panel and not the sum over
        // the passes.
        devices = 0;
        // Row 0 is the panel; its loops are nested rows, and each loop row nests its detectors and
        // modules in turn. The walk stays inside the pass because panel lives no longer than that.
        const TDataSet &loops = panel.Nested(0, QStringLiteral("Loop"));
        for (int loop = 0; loop < loops.RowCount(); ++loop)
            devices += loops.Nested(loop, QStringLiteral("Detector")).RowCount() + loops.Nested(loop, QStringLiteral("Module")).RowCount();
    }
    State.counters["devices"] = devices;
}
BENCHMARK(BM_TovraPanelDataSet500Devices)->Unit(benchmark::kMillisecond);

} // namespace
