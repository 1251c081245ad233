// Laying out the wiring trees of a two-loop panel of 2 x 250 mapped devices: ten branches of 25
// devices under the panel on each loop, the last device of each branch an EOL anchor.
#include "TovraDevicePanel.h"

#include "diagnostics/mapping/LoopMap.h"

#include <benchmark/benchmark.h>

namespace {

using namespace qorv;

void BM_TreeMapsOfTwoFullLoops(benchmark::State &state)
{
    test::TTovraDevicePanel panel(QStringLiteral("16"), 4, TPanelType::RuvoB);
    for (int loop = 1; loop <= 2; ++loop)
        for (int address = 1; address <= 250; ++address) {
            const bool module = address > 125;
            TPropDevice &device = panel.Create(loop, address, module ? TDeviceModel::Wexo_M09 : TDeviceModel::Wexo_M01);
            const int shortAddress = module ? address + 3 : address; // modules from 129
            const int step = (address - 1) % 25;
            const int previous = address - 1 > 125 ? address - 1 + 3 : address - 1;
            device.SetShort_Address(shortAddress);
            device.SetNext_Address(step == 0 ? 0 : previous);
            device.SetLevel(step + 1);
            device.SetEOL_Anchor(step == 24);
            device.SetBalanced(step == 24);
            device.SetChild_Address(0);
        }
    for (auto _ : state) {
        for (int loop = 1; loop <= 2; ++loop) {
            TEnabledMap map;
            map.SetLoop(loop);
            map.SetPanel(&panel.Panel());
            map.BuildLayout();
            benchmark::DoNotOptimize(map.Connectors().size());
        }
    }
}
BENCHMARK(BM_TreeMapsOfTwoFullLoops)->Unit(benchmark::kMillisecond);

} // namespace
