// The project store on a large project (50 regions of 10 sites of 10 panels): loading and saving
// the project document, and adding an entry to a full activity log.
#include "foundation/BuiltinFiles.h"
#include "documents/XmlBinding.h"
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

// A full log (1001 entries) as Activity.XML.
QString WriteFullLog(const QTemporaryDir &Temp)
{
    const QString fileName = Temp.filePath("Activity.XML");
    const IActivities::IXMLActivities root =
        LoadDocumentFromText<IActivities::IXMLActivities>(DefaultActivitiesXml(), IActivities::RootName, fileName);
    for (int i = 0; i <= TActivityLog::MaxEntries; ++i) {
        const IActivities::IXMLActivity entry = root.Add();
        entry.SetDate(QStringLiteral("03/01/2024"));
        entry.SetTime(QStringLiteral("9:30:00 AM"));
        entry.SetUserName(QStringLiteral("admin"));
        entry.SetAction(QStringLiteral("Project Accessed: P%1").arg(i));
    }
    root.OwnerDocument()->SaveToFile();
    return fileName;
}

// An entry as the log adds it: under the file's lock, into what the file holds now.
void BM_AddActivityToFullLog(benchmark::State &state)
{
    QTemporaryDir temp;
    TActivityLog log;
    log.Open(WriteFullLog(temp));
    for (auto _ : state)
        benchmark::DoNotOptimize(log.Add(QStringLiteral("admin"), QStringLiteral("Project Accessed: P")));
}
BENCHMARK(BM_AddActivityToFullLog)->Unit(benchmark::kMillisecond);

// The same entry written as the log once wrote it, for comparison: into the copy held in memory,
// which is then written over the file whole, with no lock and no reading.
void BM_AddActivityToFullLogFromACopy(benchmark::State &state)
{
    QTemporaryDir temp;
    const IActivities::IXMLActivities root = IActivities::LoadActivities(WriteFullLog(temp));
    for (auto _ : state) {
        root.Delete(root.Count() - 1);
        const IActivities::IXMLActivity entry = root.Insert(0);
        entry.SetDate(QStringLiteral("03/01/2024"));
        entry.SetTime(QStringLiteral("9:30:00 AM"));
        entry.SetUserName(QStringLiteral("admin"));
        entry.SetAction(QStringLiteral("Project Accessed: P"));
        root.OwnerDocument()->SaveToFile();
    }
}
BENCHMARK(BM_AddActivityToFullLogFromACopy)->Unit(benchmark::kMillisecond);

} // namespace
