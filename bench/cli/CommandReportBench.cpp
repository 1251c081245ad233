// The configuration reports of a project of 20 addressable panels of 500 devices each, as PDF: by
// `qorv report` run as a process (start, logon, loading and writing included), against the window's
// way to the same reports in process (the project tree's panel loader, the panel's report command
// and the window's report bridge writing the prepared report).
#include <benchmark/benchmark.h>

#include "BenchDataFolder.h"
#include "foundation/Common.h"
#include "foundation/IPrompter.h"
#include "foundation/ProgramFolders.h"
#include "foundation/RegIniObj.h"
#include "foundation/TovraFiles.h"
#include "panels/DefaultDevices.h"
#include "panels/PanelServices.h"
#include "panels/TovraPanel.h"
#include "projects/PropProject.h"
#include "reports/Reports.h"
#include "reports/paneldata/PanelReportData.h"
#include "reports/windows/PanelReportBridge.h"
#include "ui/tree/PanelSet.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace qorv {
namespace {

constexpr int PanelCount = 20;

// The data folder with the administrator "admin" and the project "Big" of 20 panels.
TBenchDataFolder &BigProject()
{
    static TBenchDataFolder project(QStringLiteral("Big"), PanelCount);
    return project;
}

QString PanelName(int Number) { return TBenchDataFolder::PanelName(Number); }

void BM_CommandLineConfigurationReports(benchmark::State &State)
{
    TBenchDataFolder &big = BigProject();
    if (!big.Ready()) {
        State.SkipWithError("the project could not be made");
        return;
    }
    for (auto _ : State) {
        QTemporaryDir out;
        QProcess process;
        process.start(QStringLiteral(QORV_PROGRAM),
                      {"report", "Big", "--kind", "configuration", "--format", "pdf", "--output", out.path(), "--user",
                       "admin", "--password-stdin", "--data-folder", big.Data()});
        process.write("admin\n");
        process.closeWriteChannel();
        if (!process.waitForFinished(600000) || process.exitCode() != 0) {
            State.SkipWithError(process.readAllStandardError().constData());
            return;
        }
    }
}

// The window's report service writing the prepared report (PDF) of each request.
class TPreparedReports : public IReportService
{
public:
    explicit TPreparedReports(TPanelReportBridge &Bridge) : FBridge(Bridge) {}
    QString Target;
    bool Preview(const TPanelReportRequest &Request) override { return FBridge.PrepareAndSave(Request, Target); }
    bool PrepareAndSave(const TPanelReportRequest &Request, const QString &FileName) override
    {
        return FBridge.PrepareAndSave(Request, FileName);
    }

private:
    TPanelReportBridge &FBridge;
};

void BM_WindowConfigurationReports(benchmark::State &State)
{
    TBenchDataFolder &big = BigProject();
    if (!big.Ready()) {
        State.SkipWithError("the project could not be made");
        return;
    }
    EditionCode = 4;
    BuiltinFolder = ChooseBuiltinFolder(QString());
    TTovraFiles files(big.Data());
    TovraFiles = &files;
    TPropProject project;
    project.OpenProjectFile(big.ProjectFolder() + QStringLiteral("Project.XML"));
    project.SetFolder(big.ProjectFolder());
    files.SetProject(&project);
    TDefaultDevices database;
    database.SetFamily(4);
    database.LoadDatabase();
    DefaultDevices = &database;
    // As the program's assembly plugs the reports.
    RegisterReports();
    RegisterPanelDataParsers();
    TRegIniObj settings;
    TPanelReportBridge bridge(settings);
    TPreparedReports reports(bridge);
    PanelServices().Reports = &reports;
    IPanelSetHost host;
    TCollectingPrompter prompter;
    TPanelSet panels(host, prompter);
    for (auto _ : State) {
        QTemporaryDir out;
        try {
            for (int n = 1; n <= PanelCount; ++n) {
                const QString name = PanelName(n);
                panels.LoadTovraPanel(TPanelType::RuvoB, name);
                reports.Target = out.filePath(name + QStringLiteral(".pdf"));
                if (TPanelBase *panel = panels.CurrentPanel())
                    panel->PrintPanelReport(files.PanelXmlPath(name));
            }
        } catch (const std::exception &e) {
            State.SkipWithError(e.what());
            break;
        }
        if (QDir(out.path()).entryList(QDir::Files).size() != PanelCount) {
            State.SkipWithError("a report was not made");
            break;
        }
    }
    panels.FreeAllPanels();
    PanelServices().Reports = nullptr;
    DefaultDevices = nullptr;
    files.SetProject(nullptr);
    TovraFiles = nullptr;
}

BENCHMARK(BM_CommandLineConfigurationReports)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_WindowConfigurationReports)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace
} // namespace qorv
