// The diagnostics window's heavy fills: a full analog history (14401 stored samples) into the three
// charts, and a fault-list rebuild over 500 devices with its device-history save.
#include "FakeDiagnosticsSession.h"
#include "TovraDevicePanel.h"
#include "diagnostics/AnalogStatus.h"
#include "diagnostics/DiagnosticsRegistry.h"
#include "diagnostics/windows/FormDiagnostics.h"
#include "foundation/BuiltinFiles.h"
#include "foundation/IPrompter.h"
#include "panels/PropDevice.h"

#include <QApplication>
#include <QDir>
#include <benchmark/benchmark.h>

namespace {

using namespace qorv;
using namespace qorv::test;

// A panel with the lookup tables beside it and a fresh registry.
struct TBenchPanel
{
    // The members are constructed before this body runs, so the image's panel already exists when
    // the host is pointed at it.
    TBenchPanel()
    {
        QDir().mkpath(AppFolder);
        for (const char *table : {"LoopStatus_Lookup.XML", "MappingErrors_Lookup.XML", "MessageCounters_Lookup.XML",
                                  "DeviceStateBits_Lookup.XML", "InternalSensorTroubleBits_Lookup.XML",
                                  "InternalModuleTroubleBits_Lookup.XML"})
            WriteBuiltinFile(QString::fromLatin1(table), AppFolder, 0);
        ReplaceDiagnosticsRegistry();
        Host.Panel = &Image.Panel();
    }
    // Leaves a fresh registry to the next benchmark. The body runs before the members are
    // destroyed, so the panel still exists at that moment; a window declared after this object is
    // gone by then.
    ~TBenchPanel() { ReplaceDiagnosticsRegistry(); }

    TTovraDevicePanel Image;
    TFakeDiagnosticsSession Session;
    TDiagnosticsHostStandIn Host;
    TCollectingPrompter Told;
};

void BM_AnalogFirstFill(benchmark::State &state)
{
    TBenchPanel bench;
    TFormDiagnostics window(bench.Host, bench.Session, bench.Told, nullptr);
    window.SetPanel(&bench.Image.Panel());
    const auto document = TAnalogStatus::Instance().Document();
    const auto fill = [&document] {
        // The values cycle so that the charts get varying lines: AC runs from 11000 to 11499, BV
        // from 2600 to 2699 and CC from 0 to 59. Sample 501, for example, has 11001, 2601 and 21.
        // The time is the same for all samples.
        for (int i = 0; i < TAnalogStatus::MaxOldItems + 1; ++i) {
            const auto item = document.Add();
            item.SetDateTime(QStringLiteral("45000.5"));
            item.SetAC(QString::number(11000 + i % 500));
            item.SetBV(QString::number(2600 + i % 100));
            item.SetCC(QString::number(i % 60));
        }
    };
    for (auto _ : state) {
        // Clearing and refilling are kept out of the time. The clear has to come first, as it
        // would also remove samples just added, and it makes each iteration a first fill instead
        // of a repeat.
        state.PauseTiming();
        window.ClearAnalogClick(); // empties the document too: fill it back
        fill();
        state.ResumeTiming();
        window.ShowAnalogHistory();
    }
}
BENCHMARK(BM_AnalogFirstFill)->Unit(benchmark::kMillisecond);

void BM_FaultListRebuild(benchmark::State &state)
{
    TBenchPanel bench;
    int devices = 0;
    for (int loop = 1; loop <= 2 && devices < 500; ++loop) {
        for (int address = 1; address <= 250 && devices < 500; ++address) {
            // Odd counts become detectors at (address + 1) / 2, even ones modules at 125 + address
            // / 2. So 1 and 249 give detectors 1 and 125, while 2 and 250 give modules 126 and
            // 250: the two ranges never meet within a loop.
            const bool detector = address % 2 != 0;
            TPropDevice &device = bench.Image.Create(loop, detector ? (address + 1) / 2 : 125 + address / 2,
                                                     detector ? TDeviceModel::Wexo2_M82 : TDeviceModel::Wexo_M05);
            // Numbers from 1000000000 to 1000000499, so no two devices share one.
            device.SetSerial_Number(QString::number(1000000000 + devices));
            // Every seventh device, counting from 0, has bit 9 set: 72 of the 500. The others have
            // no state bit set.
            device.SetState_Bits(devices % 7 == 0 ? (1u << 9) : 0);
            ++devices;
        }
    }
    // Declared after the bench, so it is destroyed before the host, session and prompter it was
    // given.
    TFormDiagnostics window(bench.Host, bench.Session, bench.Told, nullptr);
    window.SetPanel(&bench.Image.Panel());
    // The loop changes no device state itself, so each rebuild starts from the same device states.
    for (auto _ : state)
        window.ShowDeviceStatus();
    state.counters["devices"] = devices;
}
BENCHMARK(BM_FaultListRebuild)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
