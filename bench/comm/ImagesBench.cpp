// The panel-wide images packed from and unpacked into a panel's objects, each of which should stay
// under 1 ms; the device records of a two-loop panel of 500 devices at database 16, which should be
// packed, and unpacked, in under 100 ms each (the device database's tables are read from the loaded
// database, never from their files); the copy file's atomic write (it syncs to disk) is timed on
// its own.
#include "TovraDevicePanel.h"
#include "comm/images/ConfiguredDevice.h"
#include "comm/images/DeviceImages.h"
#include "comm/images/DialerImages.h"
#include "comm/images/ImageCopy.h"
#include "comm/images/PanelImage.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace qorv;

// Built on the first call and kept until the program ends, so its construction stays outside the
// timed loops. The panel benchmarks here share this one object, and what an unpack writes into it
// is still there for the next of them.
test::TTovraImagePanel &SharedPanel()
{
    static test::TTovraImagePanel panel;
    return panel;
}

TDialerObjectsStandIn &SharedObjects()
{
    static TDialerObjectsStandIn objects;
    // Runs on every call, not just the first, so each benchmark starts with this account ID
    // whatever an earlier unpack left. Account 1 matches the index 1 passed to the IP dialer pack
    // and unpack calls.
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
    // Packed before the loop so that only unpacking is timed, from an image the packer itself made
    // of this panel.
    const QByteArray image = PackPanelImage(panel);
    for (auto _ : state)
        UnpackPanelImage(panel, image);
}
BENCHMARK(BM_UnpackPanelImage)->Unit(benchmark::kMicrosecond);

void BM_PackDialerImages(benchmark::State &state)
{
    TDialerObjectsStandIn &objects = SharedObjects();
    for (auto _ : state) {
        // One iteration packs three images, so the reported time is their sum, not the time of
        // one.
        benchmark::DoNotOptimize(PackDialerImage(objects));
        benchmark::DoNotOptimize(PackOffPremiseImage(objects));
        benchmark::DoNotOptimize(PackIPDialerImage(objects, 1));
    }
}
BENCHMARK(BM_PackDialerImages)->Unit(benchmark::kMicrosecond);

void BM_UnpackDialerImages(benchmark::State &state)
{
    TDialerObjectsStandIn &objects = SharedObjects();
    // The three images are packed from the same objects they go back into, and ahead of the loop,
    // to keep packing out of the measurement.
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

// 250 devices on each loop, detectors and modules in turn.
test::TTovraDevicePanel &DevicePanel()
{
    // Must match the database version the device benchmarks set on the configured-device record
    // before they pack.
    static test::TTovraDevicePanel panel(QStringLiteral("16"));
    // The initializer of a static runs once, so the devices are created on the first call only; a
    // plain loop here would create them again at the same addresses on each call.
    static const bool built = [] {
        // Odd addresses get Wexo_M01 and even ones Wexo_M11: 125 of each per loop, 500 devices in
        // all.
        for (int loop = 1; loop <= 2; ++loop)
            for (int address = 1; address <= 250; ++address)
                panel.Create(loop, address, address % 2 ? TDeviceModel::Wexo_M01 : TDeviceModel::Wexo_M11);
        return true;
    }();
    (void)built;
    return panel;
}

// Flattens both loops into one list, loop 1 first, so the timed code needs no lookup by loop and
// index. The pointers are to devices of the static panel and are not owned by the list.
std::vector<TPropDevice *> AllDevices()
{
    TTovraDevices &devices = DevicePanel().Panel().Devices();
    std::vector<TPropDevice *> all;
    for (int loop = 1; loop <= 2; ++loop)
        for (int i = 0; i < devices.DeviceCount(loop); ++i)
            all.push_back(devices.DeviceAt(loop, i));
    return all;
}

void BM_PackDeviceImages(benchmark::State &state)
{
    TTovraPanel &panel = DevicePanel().Panel();
    const std::vector<TPropDevice *> devices = AllDevices();
    // The record is a single shared instance, so the version is set here and again in the unpack
    // benchmark; each can then run alone or in any order.
    TConfiguredDevice::Instance().SetDatabaseVersion(16);
    // One iteration is a pass over the whole list: the goal of 100 ms for 500 devices leaves 0.2
    // ms for each.
    for (auto _ : state)
        for (TPropDevice *device : devices)
            benchmark::DoNotOptimize(PackDeviceImage(panel, *device));
    state.counters["devices"] = double(devices.size());
}
BENCHMARK(BM_PackDeviceImages)->Unit(benchmark::kMillisecond);

void BM_UnpackDeviceImages(benchmark::State &state)
{
    TTovraPanel &panel = DevicePanel().Panel();
    const std::vector<TPropDevice *> devices = AllDevices();
    TConfiguredDevice &record = TConfiguredDevice::Instance();
    record.SetDatabaseVersion(16);
    std::vector<QByteArray> images;
    // Keeps the order of the device list, so images[i] is the record of devices[i]; the timed loop
    // relies on that pairing.
    for (TPropDevice *device : devices)
        images.push_back(PackDeviceImage(panel, *device));
    for (auto _ : state)
        for (size_t i = 0; i < devices.size(); ++i) {
            // Reads the stored bytes in place, without copying them. A new buffer per device
            // starts at position 0, so every pass reads the record from its beginning.
            QBuffer stream(&images[i]);
            stream.open(QIODevice::ReadOnly);
            // The one shared record is loaded anew for each device, so it has to be unpacked into
            // its device before the next load.
            record.LoadFromStream(stream);
            UnpackDeviceImage(panel, *devices[i], record);
        }
    state.counters["devices"] = double(devices.size());
}
BENCHMARK(BM_UnpackDeviceImages)->Unit(benchmark::kMillisecond);

void BM_WriteImageCopy(benchmark::State &state)
{
    // The returned panel is not used: the call makes sure it has been constructed before the first
    // write, even when this benchmark is run alone.
    SharedPanel();
    const QByteArray image(PanelImageSize, '\x5A');
    // The name is the same each time, so from the second iteration on the write goes over an
    // existing copy.
    for (auto _ : state)
        WriteImageCopy(TImageCopyFolder::Downloaded, QStringLiteral("Panel.bin"), image);
}
BENCHMARK(BM_WriteImageCopy)->Unit(benchmark::kMicrosecond);

} // namespace
