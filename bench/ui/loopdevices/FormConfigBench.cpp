// Opening the loop device window on a two-loop panel with 500 devices: the grids, the model lists
// and the inspector with the first device. Runs offscreen.
#include "TovraDevicePanel.h"

#include "projects/ProjectUser.h"
#include "ui/loopdevices/windows/FormConfig.h"

#include <QApplication>
#include <QTableView>
#include <benchmark/benchmark.h>

namespace {

using namespace qorv;

void OpenWindow(benchmark::State &state)
{
    test::TTovraDevicePanel panel(QStringLiteral("16"), 4, TPanelType::RuvoB);
    for (int loop = 1; loop <= 2; ++loop)
        for (int address = 1; address <= 250; ++address)
            panel.Create(loop, address, address <= 125 ? TDeviceModel::Wexo_M01 : TDeviceModel::Wexo_M09);
    const TProjectUserStandIn editor(TAuthority::Editor);
    for (auto _ : state) {
        TFormConfig window(panel.Panel(), &editor);
        window.resize(1280, 800);
        window.show();
        window.SelectCell(0, false);
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.Grid(1)->model()->rowCount());
    }
}
BENCHMARK(OpenWindow)->Unit(benchmark::kMillisecond);

} // namespace
