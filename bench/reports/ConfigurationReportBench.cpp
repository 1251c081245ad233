// The configuration report of a two-loop panel of 500 devices with correlations, zones and user
// keys: from the panel document to a PDF file (aim: under 1 s).
#include "ConfigurationBenchPanel.h"

#include "reportengine/render/ReportOutput.h"
#include "reports/configuration/ConfigurationReport.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace qorv;

void BM_ConfigurationReport500Devices(benchmark::State &State)
{
    const TBenchPanel bench = MakeBenchPanel();
    if (bench.Devices != 500) {
        State.SkipWithError("the panel did not get 500 devices");
        return;
    }
    QTemporaryDir folder;
    for (auto _ : State) {
        const TReportDoc report = BuildConfigurationReport(bench.Panel.get(), bench.DocumentFile, QStringLiteral("Bench"));
        SaveReportPdf(report, folder.filePath(QStringLiteral("configuration.pdf")));
    }
    int pages = 0;
    ReportPdfBytes(BuildConfigurationReport(bench.Panel.get(), bench.DocumentFile, QStringLiteral("Bench")), &pages);
    State.counters["pages"] = pages;
}
BENCHMARK(BM_ConfigurationReport500Devices)->Unit(benchmark::kMillisecond);

// The same report as the preview asks for it: the model only, its correlations file written.
void BM_ConfigurationReportModel500Devices(benchmark::State &State)
{
    const TBenchPanel bench = MakeBenchPanel();
    if (bench.Devices != 500) {
        State.SkipWithError("the panel did not get 500 devices");
        return;
    }
    for (auto _ : State)
        benchmark::DoNotOptimize(BuildConfigurationReport(bench.Panel.get(), bench.DocumentFile, QStringLiteral("Bench")));
}
BENCHMARK(BM_ConfigurationReportModel500Devices)->Unit(benchmark::kMillisecond);

} // namespace
