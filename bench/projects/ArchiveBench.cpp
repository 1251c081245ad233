// Project archives: exporting and importing a project of 10 versions of 20 addressable panels each.
#include "foundation/BuiltinFiles.h"
#include "foundation/FolderFiles.h"
#include "projects/PanelFiles.h"
#include "projects/ProjectArchive.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace qorv;

// Builds the project on disk and archives it once, so both benchmarks start with the folders and
// the archive in place. Temp is declared first because the two paths are made from it, and its
// destructor removes the whole tree.
struct TArchivedProject
{
    QTemporaryDir Temp;
    QString ProjectsDir = Temp.filePath("Projects/");
    QString Archive = Temp.filePath("Large.Tovra");

    TArchivedProject()
    {
        for (int v = 0; v < 10; ++v) {
            // The version number is padded to two digits: v = 3 gives "Large/01_00_03/".
            const QString folder = ProjectsDir + QStringLiteral("Large/01_00_%1/").arg(v, 2, 10, QLatin1Char('0'));
            QDir().mkpath(folder);
            WriteTextFileIfMissing(folder + "Project.XML", DefaultProjectXml("Large", "01_00_00"));
            for (int p = 0; p < 20; ++p)
                WritePanelFiles(folder, TPanelType::RuvoB, QStringLiteral("PANEL%1").arg(p));
        }
        ExportProjectArchive(ProjectsDir + "Large", Archive, "Large");
    }
};

void BM_ExportProject(benchmark::State &state)
{
    // Built outside the loop, so creating the 200 panels is not timed; every export writes to the
    // same archive path.
    TArchivedProject project;
    for (auto _ : state)
        benchmark::DoNotOptimize(ExportProjectArchive(project.ProjectsDir + "Large", project.Archive, "Large"));
}
BENCHMARK(BM_ExportProject)->Unit(benchmark::kMillisecond);

void BM_ImportProject(benchmark::State &state)
{
    TArchivedProject project;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            ImportProjectArchive(project.Archive, project.ProjectsDir, "Copy", TExistingProject::Refuse, TImportLimits{}, {}, nullptr));
        // The copy is deleted with the clock stopped, so that each import starts without a "Copy"
        // folder, which TExistingProject::Refuse would otherwise meet.
        state.PauseTiming();
        DeleteFolderTree(project.ProjectsDir + "Copy");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImportProject)->Unit(benchmark::kMillisecond);

} // namespace
