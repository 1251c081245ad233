// The panel-wide images packed from and unpacked into a panel's objects, each of which should stay
// under 1 ms; the copy file's atomic write (it syncs to disk) is timed on its own.
#include "TovraImagePanel.h"
#include "comm/images/DialerImages.h"
#include "comm/images/ImageCopy.h"
#include "comm/images/PanelImage.h"

#include <benchmark/benchmark.h>

namespace {

using namespace qorv;

test::TTovraImagePanel &SharedPanel()
{
    static test::TTovraImagePanel panel;
    return panel;
}

TDialerObjectsStandIn &SharedObjects()
{
    static TDialerObjectsStandIn objects;
    objects.IPAccountAt(1).SetAccount_ID(QStringLiteral("1234"));
    return objects;
}

void BM_PackPanelImage(benchmark::State &state)
{
    TTovraPanel &panel = SharedPanel().Panel();
    for (auto _ : state)
        benchmark::DoNotOptimize(PackPanelImage(panel));
}
BENCHMARK(BM_PackPanelImage)->Unit(benchmark::kMicrosecond);

void BM_UnpackPanelImage(benchmark::State &state)
{
    TTovraPanel &panel = SharedPanel().Panel();
    const QByteArray image = PackPanelImage(panel);
    for (auto _ : state)
        UnpackPanelImage(panel, image);
}
BENCHMARK(BM_UnpackPanelImage)->Unit(benchmark::kMicrosecond);

void BM_PackDialerImages(benchmark::State &state)
{
    TDialerObjectsStandIn &objects = SharedObjects();
    for (auto _ : state) {
        benchmark::DoNotOptimize(PackDialerImage(objects));
        benchmark::DoNotOptimize(PackOffPremiseImage(objects));
        benchmark::DoNotOptimize(PackIPDialerImage(objects, 1));
    }
}
BENCHMARK(BM_PackDialerImages)->Unit(benchmark::kMicrosecond);

void BM_UnpackDialerImages(benchmark::State &state)
{
    TDialerObjectsStandIn &objects = SharedObjects();
    const QByteArray dact = PackDialerImage(objects);
    const QByteArray op = PackOffPremiseImage(objects);
    const QByteArray oh = PackIPDialerImage(objects, 1);
    for (auto _ : state) {
        UnpackDialerImage(objects, dact);
        UnpackOffPremiseImage(objects, op);
        UnpackIPDialerImage(objects, 1, oh);
    }
}
BENCHMARK(BM_UnpackDialerImages)->Unit(benchmark::kMicrosecond);

void BM_WriteImageCopy(benchmark::State &state)
{
    SharedPanel();
    const QByteArray image(PanelImageSize, '\x5A');
    for (auto _ : state)
        WriteImageCopy(TImageCopyFolder::Downloaded, QStringLiteral("Panel.bin"), image);
}
BENCHMARK(BM_WriteImageCopy)->Unit(benchmark::kMicrosecond);

} // namespace
