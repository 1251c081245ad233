// The addressable difference report of two panels of 500 devices on two loops, 50 of them changed:
// from the panel objects and their documents to a PDF file (aim: under 1 s).
#include "DiffReportPdf.h"

#include "documents/DefaultTovraPanel.h"
#include "foundation/Common.h"
#include "foundation/TovraFiles.h"
#include "panels/DefaultDevices.h"
#include "panels/PropDevice.h"
#include "panels/TovraModels.h"
#include "properties/Conversions.h"
#include "reports/difference/TovraDiffReport.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace qorv;

// Gives a panel with its full set of devices. The order counts: the document is loaded first, then
// the properties are created, and the loop number is set to two before devices are put on loop 2.
std::unique_ptr<TTovraPanel> OpenPanel(const QString &Path)
{
    std::unique_ptr<TTovraPanel> panel = CreateTovraPanel(TPanelType::RuvoB);
    if (!panel->LoadFromFile(Path))
        throw std::runtime_error("cannot load the panel document");
    panel->CreateProperties();
    panel->Panel().SetNumber_of_Loops(TNumLoop::nl2);
    panel->Panel().SetDatabase_Version(QStringLiteral("14"));
    // 250 devices on each loop, detectors and modules by turns.
    for (int loop = 1; loop <= 2; ++loop)
        for (int address = 1; address <= 250; ++address)
            panel->Devices().CreateDevice({loop, address, 1, true,
                                           Ord(address % 2 ? TDeviceModel::Wexo_M01 : TDeviceModel::Wexo_M10)});
    return panel;
}

void BM_TovraDifferenceReportToPdf(benchmark::State &State)
{
    QTemporaryDir folder;
    TTovraFiles tables(QStringLiteral(QORV_DATA_DIR "/devicedb"));
    // The global points to the shipped tables while the database loads and is then turned to the
    // temporary project folder, where the panel documents are written.
    TovraFiles = &tables;
    TDefaultDevices database;
    database.SetFamily(4);
    database.LoadDatabase();
    DefaultDevices = &database;
    TTovraFiles files(folder.path());
    TProjectFolder project;
    project.SetFolder(folder.path() + QLatin1Char('/'));
    files.SetProject(&project);
    TovraFiles = &files;

    QFile xml(files.PanelXmlPath(QStringLiteral("P1")));
    if (!xml.open(QIODevice::WriteOnly)
        || xml.write(ITovraPanel::BuildDefaultTovraPanelXml(QStringLiteral("P1"), QStringLiteral("RuvoB"))) < 0)
        throw std::runtime_error("cannot write the panel document");
    // Closing flushes the buffered bytes; the copy below would otherwise miss what is still in
    // memory.
    xml.close();
    // Both panels start from the same bytes and get the same devices, so the messages set below
    // are the only intended difference.
    QFile::copy(files.PanelXmlPath(QStringLiteral("P1")), files.PanelActualPath(QStringLiteral("P1")));
    std::unique_ptr<TTovraPanel> expected = OpenPanel(files.PanelXmlPath(QStringLiteral("P1")));
    std::unique_ptr<TTovraPanel> actual = OpenPanel(files.PanelActualPath(QStringLiteral("P1")));
    // Takes every fifth address of loop 1, from 5 to 250. Odd and even addresses alternate, so 25
    // detectors and 25 modules change.
    for (int address = 1; address <= 50; ++address)
        actual->Devices().DeviceByAddress(1, address * 5)->SetMessage_Line_1(QStringLiteral("Changed %1").arg(address));
    // The report works from the documents as well as the objects, so both are saved before the
    // first pass.
    expected->Save();
    actual->Save();

    TDiffReportOptions options;
    options.ProjectName = QStringLiteral("Bench");
    options.PanelName = QStringLiteral("P1");
    const QString pdf = folder.filePath(QStringLiteral("diff.pdf"));
    for (auto _ : State)
        WriteDiffReportPdf(BuildTovraDiffReport(*actual, *expected, options), pdf);

    // The panels go first, while the database and file objects they were made with still exist.
    // The globals are then cleared, as they point to locals of this function and would dangle
    // after it returns.
    actual.reset();
    expected.reset();
    DefaultDevices = nullptr;
    TovraFiles = nullptr;
}
BENCHMARK(BM_TovraDifferenceReportToPdf)->Unit(benchmark::kMillisecond);

} // namespace
