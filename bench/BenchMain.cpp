// The main of the benchmarks: the Qt application the measured code needs, then Google Benchmark.
// The GUI build is for windows, fonts and PDF output; it needs no screen, so it runs offscreen
// unless told otherwise.
#ifdef QORV_BENCH_GUI
#include <QApplication>

#include "foundation/controls/ButtonShortcutRule.h"
#include "foundation/controls/DefaultButtonRule.h"
#include "foundation/controls/WindowGeometry.h"
using TBenchApplication = QApplication;
#else
#include <QCoreApplication>
using TBenchApplication = QCoreApplication;
#endif

#include <benchmark/benchmark.h>

#include "foundation/FreedMemory.h"

int main(int argc, char **argv)
{
    // The heap as the program's main sets it: what is measured is what the program does.
    qorv::KeepFreedMemory();
#ifdef QORV_BENCH_GUI
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    TBenchApplication app(argc, argv);
#ifdef QORV_BENCH_GUI
    // The windows answer Return and their buttons' keys, and open as wide as their titles, as in
    // the program.
    qorv::InstallDefaultButtonRule(app);
    qorv::InstallButtonShortcutRule(app);
    qorv::InstallTitleWidthRule(app);
#endif
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
