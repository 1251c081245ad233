// The configuration reports of a project of 20 addressable panels of 500 devices each, as PDF: by
// `qorv report` run as a process (start, logon, loading and writing included), against the window's
// way to the same reports in process (the project tree's panel loader, the panel's report command
// and the window's report bridge writing the prepared report).
#include <benchmark/benchmark.h>

#include "ConfigurationBenchPanel.h"
#include "foundation/BuiltinFiles.h"
#include "foundation/Common.h"
#include "foundation/ProgramFolders.h"
#include "foundation/RegIniObj.h"
#include "foundation/StringCipher.h"
#include "foundation/TovraFiles.h"
#include "panels/DefaultDevices.h"
#include "panels/PanelServices.h"
#include "panels/TovraPanel.h"
#include "projects/PanelFiles.h"
#include "projects/ProjectUser.h"
#include "projects/PropProject.h"
#include "projects/Users.h"
#include "reports/Reports.h"
#include "reports/paneldata/PanelReportData.h"
#include "reports/windows/PanelReportBridge.h"
#include "ui/tree/PanelSet.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace qorv {
namespace {

constexpr int PanelCount = 20;

QString PanelName(int Number)
{
    return QStringLiteral("PANEL%1").arg(Number, 2, 10, QLatin1Char('0'));
}

// The data folder with the administrator "admin" and the project "Big" of 20 panels.
struct TBigProject
{
    QTemporaryDir Dir;
    QString Data;
    QString Folder;
    bool Ready = false;

    TBigProject()
    {
        Data = Dir.path() + u'/';
        Folder = Data + QStringLiteral("Projects/Big/01_00_00/");
        QByteArray panelXml;
        {
            const TBenchPanel bench = MakeBenchPanel();
            QFile file(bench.DocumentFile);
            if (!file.open(QIODevice::ReadOnly))
                return;
            panelXml = file.readAll();
        }
        QDir().mkpath(Folder);
        InitStringCipher();
        TUsers users;
        users.LoadFromFile(Data + QStringLiteral("Users.XML"));
        users.Reload();
        users.AddUser(TAuthority::Administrator, {{QStringLiteral("User_Name"), QStringLiteral("admin")},
                                                  {QStringLiteral("Password"), QStringLiteral("admin")},
                                                  {QStringLiteral("Change_Password"), QStringLiteral("No")}});
        users.AddProject(0, QStringLiteral("Big"));
        WriteTextFileIfMissing(Folder + QStringLiteral("Project.XML"),
                               DefaultProjectXml(QStringLiteral("Big"), QStringLiteral("01_00_00")));
        const TProjectUserStandIn maker(TAuthority::Administrator);
        TPropProject project;
        project.SetUser(&maker);
        if (!project.OpenProjectFile(Folder + QStringLiteral("Project.XML")))
            return;
        project.SetFolder(Folder);
        for (int n = 1; n <= PanelCount; ++n) {
            const QString name = PanelName(n);
            if (!(n == 1 ? project.InsertPanelInNewRegion(0, name, TPanelType::RuvoB)
                         : project.InsertPanel(0, 0, TPanelType::RuvoB, name, n - 1))
                || !WritePanelFiles(Folder, TPanelType::RuvoB, name))
                return;
            QFile file(Folder + name + QStringLiteral(".XML"));
            if (!file.open(QIODevice::WriteOnly) || file.write(panelXml) != panelXml.size())
                return;
        }
        Ready = true;
    }
};

TBigProject &BigProject()
{
    static TBigProject project;
    return project;
}

void BM_CommandLineConfigurationReports(benchmark::State &State)
{
    TBigProject &big = BigProject();
    if (!big.Ready) {
        State.SkipWithError("the project could not be made");
        return;
    }
    for (auto _ : State) {
        QTemporaryDir out;
        QProcess process;
        process.start(QStringLiteral(QORV_PROGRAM),
                      {"report", "Big", "--kind", "configuration", "--format", "pdf", "--output", out.path(), "--user",
                       "admin", "--password-stdin", "--data-folder", big.Data});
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
    TBigProject &big = BigProject();
    if (!big.Ready) {
        State.SkipWithError("the project could not be made");
        return;
    }
    EditionCode = 4;
    BuiltinFolder = ChooseBuiltinFolder(QString());
    TTovraFiles files(big.Data);
    TovraFiles = &files;
    TPropProject project;
    project.OpenProjectFile(big.Folder + QStringLiteral("Project.XML"));
    project.SetFolder(big.Folder);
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
    TPanelSet panels(host);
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
