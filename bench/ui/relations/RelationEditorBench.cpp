// Opening the correlation editor on a two-loop panel with 500 devices: the source lists, the relation
// marks from every object's masks, and the member lists of the first correlation.
#include "TovraDevicePanel.h"

#include "panels/TovraPanel.h"
#include "projects/ProjectUser.h"
#include "ui/relations/CorrelationRelationModel.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

using namespace qorv;

void BM_OpenCorrelationEditor(benchmark::State &state)
{
    test::TTovraDevicePanel panel;
    const TDeviceModel models[] = {TDeviceModel::Wexo_M01, TDeviceModel::Wexo2_M84, TDeviceModel::Wexo_M11,
                                   TDeviceModel::Wexo_M09};
    for (int n = 0; n < 500; ++n) {
        TPropDevice &device = panel.Create(n % 2 + 1, n / 2 + 1, models[n % 4]);
        // Spread over the groups, some in several.
        device.SetCorrelation_IN1(QString::number(n % 199 + 1, 16));
        device.SetCorrelation_OUT(QString::number((n * 7) % 255 + 1, 16));
    }
    const TProjectUserStandIn user(TAuthority::Editor);
    for (auto _ : state) {
        TCorrelationRelationModel model(panel.Panel(), &user);
        model.PrepareEditor();
        model.SelectRelation(1);
        benchmark::DoNotOptimize(model.Rows(TRelationList::DestInputs).size());
    }
}
BENCHMARK(BM_OpenCorrelationEditor)->Unit(benchmark::kMillisecond);

} // namespace
