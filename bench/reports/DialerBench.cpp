// The dialer-event paths over a two-loop panel of 500 devices with eight events each: the CSV export
// to a file, and the dialer report built and painted to PDF.
#include "reportengine/render/ReportOutput.h"
#include "reports/dialer/DialerReport.h"
#include "reports/dialer/dmExport.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace qorv;

// The eight events of one device, with codes 40 apart: 110, 150 and so on up to 390. The loop
// count must match the number of names.
QByteArray Events()
{
    static const char *const names[] = {"Active", "Alarm Verify", "Disable", "Maintenance Alert",
                                        "Pre Alarm", "Test", "Trouble", "Active3"};
    QByteArray out = "<Events>";
    for (int i = 0; i < 8; ++i)
        out += QByteArray("<Event Name=\"") + names[i] + "\" CID=\"" + QByteArray::number(110 + 40 * i)
               + "\" IPAccount=\"255\" Account=\"Account_1_2\"/>";
    return out + "</Events>";
}

// Writes the document as text without any panel objects. Two loops with two lists of 125 devices
// give 500 devices, and with eight events each 4000 event elements.
QByteArray PanelWith500Devices()
{
    QByteArray xml = "<TovraPanel PanelName=\"Main\" NumberOfLoop=\"2\" DatabaseVersion=\"14\">"
                     "<Dialer><Accounts><Account Number=\"1\" Format=\"CID\" AccountCode=\"1234\"/>"
                     "<Account Number=\"2\" Format=\"CID\" AccountCode=\"5678\"/></Accounts></Dialer><IPSettings>";
    // The IP accounts are numbered 1000 to 1007.
    for (int i = 0; i < 8; ++i)
        xml += "<IPSetting><IPAccount Number=\"" + QByteArray::number(1000 + i) + "\"/></IPSetting>";
    xml += "</IPSettings><Devices><Loops>";
    for (int loop = 1; loop <= 2; ++loop) {
        xml += "<Loop Num=\"" + QByteArray::number(loop) + "\">";
        // The kind names the device element, and with an "s" added the list around it.
        for (const char *kind : {"Detector", "Module"}) {
            xml += QByteArray("<") + kind + "s>";
            // Addresses start again at 1 in each list, so a detector and a module of one loop
            // share an address and only the element name tells them apart.
            for (int address = 1; address <= 125; ++address)
                xml += QByteArray("<") + kind + " Address=\"" + QByteArray::number(address)
                       + "\" DeviceType=\"0\" MessageLine1=\"Room " + QByteArray::number(address)
                       + "\" MessageLine2=\"Floor\">" + Events() + "</" + kind + ">";
            xml += QByteArray("</") + kind + "s>";
        }
        xml += "</Loop>";
    }
    return xml + "</Loops></Devices></TovraPanel>";
}

struct TFiles
{
    QTemporaryDir Dir;
    // Its initialiser uses Dir, so Dir must stay declared above it. Both are ready before the
    // constructor body opens the file.
    QString Document = Dir.filePath("Main.XML");
    TFiles()
    {
        QFile file(Document);
        if (file.open(QIODevice::WriteOnly))
            file.write(PanelWith500Devices());
    }
};

void BM_ExportDialerEventsCsv(benchmark::State &State)
{
    TFiles files;
    TdmExport exporter;
    exporter.SetDocumentPath(files.Document);
    // The exporter asks this function for device types; it answers 0 for every device, the same as
    // the DeviceType written in the document.
    exporter.SetDeviceTypeOf([](int, int) { return 0; });
    // Each pass exports to the same file name, so the folder does not fill up with the number of
    // passes.
    for (auto _ : State)
        exporter.ExportDialerEvents(files.Dir.filePath("Main.CSV"), QStringLiteral("1"));
}
BENCHMARK(BM_ExportDialerEventsCsv)->Unit(benchmark::kMillisecond);

void BM_DialerReportToPdf(benchmark::State &State)
{
    TFiles files;
    int pages = 0;
    for (auto _ : State) {
        // Preparing the data from the document is timed together with building and painting.
        // TFiles writes only Main.XML, so the folder has no InternatlPoints.XML when the first
        // pass starts.
        const TReportDoc doc = BuildDialerReport(
            PrepareDialerReportData(files.Document, files.Dir.filePath("InternatlPoints.XML")), QStringLiteral("Bench"));
        benchmark::DoNotOptimize(ReportPdfBytes(doc, &pages));
    }
    State.counters["pages"] = pages;
}
BENCHMARK(BM_DialerReportToPdf)->Unit(benchmark::kMillisecond);

} // namespace
