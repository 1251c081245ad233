/*
 * Builds a large panel in a temporary folder, both as live objects and as a saved document.
 * TEnvironment owns the folder and the device database and points the globals TovraFiles and
 * DefaultDevices at its members; the result carries it along so that these outlive the panel.
 * Since the globals hold one environment at a time, two such panels must not be alive together.
 */
#include "ConfigurationBenchPanel.h"

#include "documents/DefaultTovraPanel.h"
#include "foundation/TovraFiles.h"
#include "panels/DefaultDevices.h"
#include "panels/TovraPanel.h"

#include <QFile>
#include <QTemporaryDir>

namespace qorv {

namespace {

struct TEnvironment
{
    TEnvironment() : Files(Dir.path())
    {
        Project.SetFolder(Dir.path() + QLatin1Char('/'));
        Files.SetProject(&Project);
        // The tables come from the data folder; everything written goes to the project folder.
        TTovraFiles tables(QStringLiteral(QORV_DATA_DIR "/devicedb"));
        // The local tables serve only while the database loads; the global must move on to Files
        // before the constructor returns and tables ends.
        TovraFiles = &tables;
        Database.SetFamily(4);
        Database.LoadDatabase();
        TovraFiles = &Files;
        DefaultDevices = &Database;
    }
    ~TEnvironment()
    {
        DefaultDevices = nullptr;
        TovraFiles = nullptr;
    }
    // The order of the members matters: Files is built from the path of Dir and points to Project,
    // so both come before it and are destroyed after it.
    QTemporaryDir Dir;
    TProjectFolder Project;
    TTovraFiles Files;
    TDefaultDevices Database;
};

} // namespace

TBenchPanel MakeBenchPanel()
{
    auto environment = std::make_shared<TEnvironment>();
    TBenchPanel bench;
    bench.Environment = environment;
    bench.DocumentFile = environment->Files.PanelXmlPath(QStringLiteral("P1"));
    QFile file(bench.DocumentFile);
    // On failure the result has no Panel and a count of 0, which callers can test.
    if (!file.open(QIODevice::WriteOnly))
        return bench;
    file.write(ITovraPanel::BuildDefaultTovraPanelXml(QStringLiteral("P1"), QStringLiteral("RuvoB")));
    file.close();
    auto panel = std::make_shared<TTovraPanel>();
    panel->LoadFromFile(bench.DocumentFile);
    panel->CreateProperties();
    panel->Panel().SetNumber_of_Loops(TNumLoop::nl2);
    for (int loop = 1; loop <= 2; ++loop) {
        for (int address = 1; address <= 250; ++address) {
            const bool detector = address % 2;
            TPropDevice *device = panel->Devices().CreateDevice(
                {loop, address, 1, true, Ord(detector ? TDeviceModel::Wexo_M01 : TDeviceModel::Wexo_M09)});
            if (!device)
                continue;
            ++bench.Devices;
            const XmlElement element = panel->Devices().ElementOf(*device);
            // One hex digit followed by zeros, so a single bit is set: address 6 gives 1 << 2 = 4
            // and six zeros, "4000000"; address 41 gives "20".
            const QString group = QString::number(1 << (address % 4), 16) + QString(address % 40, QLatin1Char('0'));
            element.SetText(detector ? "CorrelationIN1" : "CorrelationOUT", group);
            // A decimal number with one bit set: address 18 gives 1 << 2, "4".
            element.SetText("Zone", QString::number(1 << (address % 16)));
        }
    }
    const auto zones = panel->Document().Zones();
    for (int z = 0; z < zones.Count(); ++z)
        zones.Nodes(z).SetText("CorrelationIN1", QString::number(1 << (z % 4), 16) + QString(z, QLatin1Char('0')));
    const auto keys = panel->Document().UserKeys();
    for (int k = 0; k < keys.Count(); ++k) {
        keys.Nodes(k).SetText("CorrelationGroups", QStringLiteral("F0F0F0F0F0"));
        keys.Nodes(k).SetText("CorrelationDevices", QStringLiteral("0F0F0F0F0F"));
    }
    // The texts above were set on the document's elements; saving brings them into DocumentFile,
    // which the reports read besides the objects.
    panel->Save();
    bench.Panel = panel;
    return bench;
}

} // namespace qorv
