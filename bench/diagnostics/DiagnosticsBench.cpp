// The work of every status poll (one answer against a full loop-status history, the save
// included) and a full analog history built sample by sample.
#include "diagnostics/AnalogStatus.h"
#include "diagnostics/DiagnosticsRegistry.h"
#include "diagnostics/PanelStatus.h"
#include "foundation/BuiltinFiles.h"
#include "foundation/Common.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace qorv;

void BM_StatusAnswerOnFullHistory(benchmark::State &state)
{
    QTemporaryDir dir;
    AppFolder = dir.path() + QLatin1Char('/');
    WriteBuiltinFile(QStringLiteral("LoopStatus_Lookup.XML"), AppFolder, 0);
    ReplaceDiagnosticsRegistry();
    TPanelStatus &status = TPanelStatus::Create();
    status.SetFileName(dir.filePath(QStringLiteral("Bench.DLS")));
    const auto document = status.Document();
    for (int i = 0; i < 2000; ++i)
        TPanelStatus::SetItemBytes({quint8(i), quint8(i >> 8), 1, 2, 3, 4, 5, 6}, document.Add());
    QByteArray answer(65, '\0');
    quint8 flip = 0;
    for (auto _ : state) {
        answer[32] = char(++flip); // a change on every poll: the history stays full at 2001 items
        benchmark::DoNotOptimize(status.AddFromStream(answer));
    }
    ReplaceDiagnosticsRegistry();
}
BENCHMARK(BM_StatusAnswerOnFullHistory)->Unit(benchmark::kMillisecond);

void BM_AnalogHistoryOneByOne(benchmark::State &state)
{
    QTemporaryDir dir;
    const QByteArray sample("\x04\xB0\x05\x14\x00\x96\x00\x00\x00\x01", 10);
    for (auto _ : state) {
        ReplaceDiagnosticsRegistry();
        TAnalogStatus &analog = TAnalogStatus::Instance();
        analog.SetFileName(dir.filePath(QStringLiteral("Bench.DAS")));
        for (int i = 0; i < 14401; ++i)
            analog.AddFromStream(sample);
        benchmark::DoNotOptimize(analog.Document().Count());
    }
    ReplaceDiagnosticsRegistry();
}
BENCHMARK(BM_AnalogHistoryOneByOne)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
