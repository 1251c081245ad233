// Loading the device database and building 500 devices on two loops of 250 from its prototypes,
// alone and from a panel document.
#include "documents/DefaultTovraPanel.h"
#include "foundation/Common.h"
#include "foundation/TovraFiles.h"
#include "panels/DefaultDevices.h"
#include "panels/PropDetector.h"
#include "panels/PropModule.h"
#include "panels/TovraPanel.h"

#include <QCoreApplication>
#include <QScopedValueRollback>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace qorv;

struct TCatalogue
{
    TCatalogue() : Files(QStringLiteral(QORV_DATA_DIR "/devicedb")) { TovraFiles = &Files; }
    ~TCatalogue() { TovraFiles = nullptr; }
    TTovraFiles Files;
};

// A new device at Address, as the panel creates one: a copy of its model's prototype, placed.
std::unique_ptr<TPropDevice> CreateDevice(const TDefaultDevices &database, TDeviceModel model, int loop, int address)
{
    std::unique_ptr<TPropDevice> device = database.CopyPrototype(Ord(model));
    device->SetLoopNumber(loop);
    device->SetDevice_Address(address);
    device->SetStart_Address(address);
    device->SetRowsAddress(address);
    return device;
}

void LoadDatabase(benchmark::State &state)
{
    TCatalogue catalogue;
    for (auto _ : state) {
        TDefaultDevices database;
        database.SetFamily(4);
        database.LoadDatabase();
        benchmark::DoNotOptimize(database.PrototypeCount());
        if (state.range(0) == 0)
            continue;
        std::vector<std::unique_ptr<TPropDevice>> devices;
        devices.reserve(500);
        for (int loop = 1; loop <= 2; ++loop)
            for (int address = 1; address <= 250; ++address)
                devices.push_back(CreateDevice(database, address % 2 ? TDeviceModel::Wexo_M01 : TDeviceModel::Wexo_M09,
                                               loop, address));
        benchmark::DoNotOptimize(devices.data());
    }
}
// 0: the tables and prototypes; 1: and 500 devices on two loops of 250.
BENCHMARK(LoadDatabase)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A panel document with 250 devices on each of its two loops, detectors and modules alternating.
QString WriteTwoLoopDocument(const QTemporaryDir &Dir, TDefaultDevices &Database)
{
    const QString path = Dir.filePath(QStringLiteral("P1.XML"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(ITovraPanel::BuildDefaultTovraPanelXml(QStringLiteral("P1"), QStringLiteral("RuvoB")));
    file.close();
    QScopedValueRollback<TDefaultDevices *> scope(DefaultDevices, &Database);
    TTovraPanel panel;
    panel.LoadPanelFile(path, false);
    for (int loop = 1; loop <= 2; ++loop)
        for (int address = 1; address <= 250; ++address)
            panel.Devices().CreateDevice(
                {loop, address, 1, true, Ord(address % 2 ? TDeviceModel::Wexo_M01 : TDeviceModel::Wexo_M09)});
    panel.Save();
    return path;
}

// The database loaded, then the devices of a loaded 500-device document built.
void BuildDevices(benchmark::State &state)
{
    TCatalogue catalogue;
    QTemporaryDir dir;
    TDefaultDevices prepared;
    prepared.SetFamily(4);
    prepared.LoadDatabase();
    const QString path = WriteTwoLoopDocument(dir, prepared);
    TTovraPanel panel;
    panel.LoadPanelFile(path, false);
    for (auto _ : state) {
        TDefaultDevices database;
        database.SetFamily(4);
        database.LoadDatabase();
        QScopedValueRollback<TDefaultDevices *> scope(DefaultDevices, &database);
        panel.BuildDevices();
        benchmark::DoNotOptimize(panel.Devices().DeviceCount(2));
    }
    if (panel.Devices().DeviceCount(1) + panel.Devices().DeviceCount(2) != 500)
        state.SkipWithError("the document did not give 500 devices");
}
BENCHMARK(BuildDevices)->Unit(benchmark::kMillisecond);

} // namespace
