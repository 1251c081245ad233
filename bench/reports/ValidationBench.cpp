// What the write command does to a two-loop panel of 500 devices before it writes: the mapping
// transfer from the loop-mapping copy, the short-address assignment, and the validation (zone or
// device notification, 199-bit correlation masks).
#include "ConfigurationBenchPanel.h"

#include "diagnostics/mapping/MappingInfo.h"
#include "diagnostics/mapping/ShortAddresses.h"
#include "foundation/Common.h"
#include "foundation/PanelCodings.h"
#include "panels/SerialKeys.h"
#include "panels/TovraPanel.h"
#include "reports/validation/ValidateProject.h"

#include <benchmark/benchmark.h>

namespace {

using namespace qorv;

// The bench panel with a serial number per device and the zone-or-device notification, and its
// loop-mapping copy: the same devices as the panel reported them.
struct TBeforeWrite
{
    TBeforeWrite()
    {
        EditionCode = 4;
        Panel = static_cast<TTovraPanel *>(Bench.Panel.get());
        int number = 0;
        for (int loop = 1; loop <= 2; ++loop)
            for (int i = 0; i < Panel->Devices().DeviceCount(loop); ++i)
                Panel->Devices().DeviceAt(loop, i)->SetSerial_Number(FormatDeviceSerial(MakeSerialKey(1, quint32(++number))));
        Panel->Panel().SetEvent_Notification(TEventNotification::enZoneDevice);
        Panel->Save();
        Copy.LoadFromFile(Bench.DocumentFile);
        Copy.CreateProperties();
    }
    ~TBeforeWrite() { Copy.Devices().ClearAllDevices(); }

    TBenchPanel Bench = MakeBenchPanel();
    TTovraPanel *Panel = nullptr;
    TTovraPanel Copy;
};

// Steps: 1 transfer, 2 short addresses, 4 validation; 7 all three, as the write command runs them.
void BM_BeforeWrite(benchmark::State &state)
{
    TBeforeWrite data;
    const int steps = int(state.range(0));
    for (auto _ : state) {
        if (steps & 1)
            TransferMappingInfo(data.Copy, *data.Panel);
        if (steps & 2)
            AssignShortAddresses(*data.Panel);
        if (steps & 4)
            benchmark::DoNotOptimize(ValidateProject(data.Panel, &data.Copy));
    }
    state.counters["devices"] = data.Bench.Devices;
}
BENCHMARK(BM_BeforeWrite)->Arg(1)->Arg(2)->Arg(4)->Arg(7)->Unit(benchmark::kMillisecond);

} // namespace
