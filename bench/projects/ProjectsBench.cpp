// The project store on a large project (50 regions of 10 sites of 10 panels): loading and saving
// the project document, and adding an entry to a full activity log.
#include "foundation/BuiltinFiles.h"
#include "projects/PropProject.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace qorv;

struct TLargeProject
{
    QTemporaryDir Temp;
    QString FileName = Temp.filePath("Project.XML");
    TProjectUserStandIn User{TAuthority::Administrator};

    TLargeProject()
    {
        WriteTextFileIfMissing(FileName, DefaultProjectXml("Large", "01_00_00"));
        TPropProject project;
        project.SetUser(&User);
        project.OpenProjectFile(FileName);
        const IProject::IXMLProject root = project.Document();
        for (int r = 0; r < 50; ++r) {
            const IProject::IXMLRegion region = root.Add();
            region.SetName(QStringLiteral("Region %1").arg(r));
            region.SetCity(QStringLiteral("City"));
            for (int s = 0; s < 10; ++s) {
                const IProject::IXMLSite site = region.Add();
                site.SetName(QStringLiteral("Site %1").arg(s));
                for (int p = 0; p < 10; ++p) {
                    const IProject::IXMLPanel panel = site.Add();
                    panel.SetName(QStringLiteral("PANEL%1").arg(r * 100 + s * 10 + p));
                    panel.SetPanelType(QStringLiteral("RuvoB"));
                    panel.SetStatus(QStringLiteral("Draft"));
                }
            }
        }
        project.Save();
    }
};

void BM_LoadProject(benchmark::State &state)
{
    TLargeProject large;
    TPropProject project;
    for (auto _ : state)
        benchmark::DoNotOptimize(project.OpenProjectFile(large.FileName));
}
BENCHMARK(BM_LoadProject)->Unit(benchmark::kMillisecond);

void BM_SaveProject(benchmark::State &state)
{
    TLargeProject large;
    TPropProject project;
    project.SetUser(&large.User);
    project.OpenProjectFile(large.FileName);
    for (auto _ : state)
        benchmark::DoNotOptimize(project.Save());
}
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond);

void BM_AddActivityToFullLog(benchmark::State &state)
{
    QTemporaryDir temp;
    const QString fileName = temp.filePath("Activity.XML");
    TActivityLog log;
    log.Open(fileName);
    for (int i = 0; i <= TActivityLog::MaxEntries; ++i)
    {
        const IActivities::IXMLActivity entry = log.Root().Add();
        entry.SetDate(QStringLiteral("03/01/2024"));
        entry.SetTime(QStringLiteral("9:30:00 AM"));
        entry.SetUserName(QStringLiteral("admin"));
        entry.SetAction(QStringLiteral("Project Accessed: P%1").arg(i));
    }
    log.Save();
    for (auto _ : state)
        benchmark::DoNotOptimize(log.Add(QStringLiteral("admin"), QStringLiteral("Project Accessed: P")));
}
BENCHMARK(BM_AddActivityToFullLog)->Unit(benchmark::kMillisecond);

} // namespace
