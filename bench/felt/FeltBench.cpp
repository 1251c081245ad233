// The felt-time benchmark: the built program as a user meets it, under a virtual X server (Xvfb)
// with a window manager (openbox), driven by keys sent through the server's test extension and
// timed by the server's damage events, from the key (or the start) to the last paint of any of the
// program's windows, once 300 ms have passed with no paint and the program idle. Each action is
// set against its floor, taken the same way: an empty Qt window of the same kind and size shown and
// painted by a program that does nothing else (qorv_felt_floor); selecting a panel, whose pages
// take the main window's place, against a window of the main window's kind and size shown. Beside
// it stands the action's goal, a multiple of the floor or, for an edit and its undo, one frame, and
// the felt time over the time the goal allows. The program and the floor run
// pinned to one processor, the server, the window manager and this driver to another; the
// program's processor time for each action is read from /proc.
//
// The project: one addressable panel of 500 devices, in a private data folder made afresh for each
// run of the program; the settings and caches are kept across runs, as a user's are.
// QORV_FELT_REPEATS sets the runs (7 by default; the medians are reported), QORV_FELT_CPUS the two
// processors ("program,server"; by default the last two this process may use). Beside the program's
// processor time stands the time its threads waited for a processor: what a busy machine added.
// It reports; it does not judge the times. It fails only when it cannot drive the program.
#include "BenchDataFolder.h"
#include "SyntheticInput.h"
#include "VirtualDesktop.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <sched.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

namespace qorv::felt {
namespace {

using namespace std::chrono_literals;

constexpr auto Quiet = 300ms;
// How long one step may take before the driver gives up: far beyond any step's time, so that a
// loaded machine is never taken for a failure.
constexpr auto StepDeadline = 120s;
constexpr int SkipExit = 77;

// One timed step: the felt time, the program's processor time (and the time it waited for a
// processor, which a busy machine adds), and the window it left active.
struct TSample
{
    double FeltMs = 0;
    double CpuMs = 0;
    double WaitedMs = 0;
    TWindowShape Window;
};

// Runs one process's steps: each step's input, then the wait for its last paint.
class TDriver
{
public:
    TDriver(TXConnection &X, TDamageWatch &Watch, TSyntheticInput &Input) : FX(X), FWatch(Watch), FInput(Input) {}

    TSyntheticInput &Input() { return FInput; }
    // Starts Process and waits for its windows to be painted.
    std::optional<TSample> Start(TPinnedProcess &Process)
    {
        FProcess = &Process;
        return Timed([this] {
            const TClock::time_point at = FProcess->Start();
            FWatch.Watch(FProcess->Pid());
            return at;
        });
    }
    // Does Act (which returns the time of its input) and waits for the paints it brings.
    std::optional<TSample> Timed(const std::function<TClock::time_point()> &Act)
    {
        const double cpu = FProcess->CpuMs();
        const double waited = FProcess->WaitedMs();
        const TClock::time_point since = Act();
        const std::optional<TPaint> paint =
            FWatch.LastPaint(since, Quiet, [this] { return FProcess->CpuMs(); }, TClock::now() + StepDeadline);
        if (!paint) {
            Trace("nothing painted");
            return std::nullopt;
        }
        TSample sample;
        sample.FeltMs = std::chrono::duration<double, std::milli>(paint->At - since).count();
        sample.CpuMs = FProcess->CpuMs() - cpu;
        sample.WaitedMs = FProcess->WaitedMs() - waited;
        // The window the user is left in: the one the window manager made active (a window that
        // lost the focus may paint after the one that took it).
        const std::optional<uint32_t> active = FX.Value(FX.Root(), "_NET_ACTIVE_WINDOW");
        sample.Window = FX.Shape(active && *active ? *active : paint->Window);
        // The step's span on the monotonic clock, as `perf record -k monotonic` stamps its samples,
        // so that a profile of the run can be cut to one step (`perf report --time FROM,TO`).
        const auto seconds = [](TClock::time_point At) {
            return QByteArray::number(std::chrono::duration<double>(At.time_since_epoch()).count(), 'f', 6);
        };
        Trace(QByteArray::number(sample.FeltMs, 'f', 1) + " ms, CPU " + QByteArray::number(sample.CpuMs, 'f', 1)
              + " ms, last in \"" + sample.Window.Title + "\" " + sample.Window.Spec() + ", from " + seconds(since)
              + " to " + seconds(paint->At));
        return sample;
    }
    std::optional<TSample> Key(uint32_t Keysym, const std::vector<uint32_t> &Held = {})
    {
        return Timed([&] { return FInput.Key(Keysym, Held); });
    }
    // The shape of the active window once its title is Title: the window manager, on a busy
    // processor, may activate a window after its program has gone quiet. Empty when it never is.
    std::optional<TWindowShape> Active(const QByteArray &Title)
    {
        const TClock::time_point deadline = TClock::now() + StepDeadline;
        for (;;) {
            const std::optional<uint32_t> active = FX.Value(FX.Root(), "_NET_ACTIVE_WINDOW");
            const TWindowShape shape = FX.Shape(active.value_or(0));
            if (shape.Title == Title)
                return shape;
            if (TClock::now() >= deadline)
                return std::nullopt;
            FWatch.Pump(TClock::now() + 50ms);
        }
    }

private:
    // QORV_FELT_TRACE=1 writes each step on the error stream.
    static void Trace(const QByteArray &Line)
    {
        static const bool on = qEnvironmentVariableIntValue("QORV_FELT_TRACE") > 0;
        if (on)
            std::fprintf(stderr, "qorv_felt_bench: %s\n", Line.constData());
    }

    TXConnection &FX;
    TDamageWatch &FWatch;
    TSyntheticInput &FInput;
    TPinnedProcess *FProcess = nullptr;
};

// The actions, in the order of the table.
enum TAction { Start, Logon, OpenProject, SelectPanel, ReportPreview, LoopDevices, Edit, Undo, ActionCount };
const char *const ActionNames[ActionCount] = {
    "start to the logon window",      "logon to the main window", "Open Project (Alt+O)",
    "select the 500-device panel",    "configuration report preview", "loop device window (500 devices)",
    "inspector edit, Enter",          "its undo, Ctrl+Z",
};

// What each action is aimed at: a multiple of its floor, or a time of its own (a frame at 60 Hz).
// Logon has no time of its own: it is finished when no page is built after its first paint.
struct TGoal
{
    double FloorTimes = 0;
    double WithinMs = 0;
    const char *Text = "";
    // The felt time the goal allows, 0 when it is not a time.
    double Allowed(double FloorMs) const { return WithinMs > 0 ? WithinMs : FloorTimes * FloorMs; }
};
constexpr double FrameMs = 1000.0 / 60;
const TGoal Goals[ActionCount] = {
    {1.3, 0, "1.3 x floor"}, {0, 0, "no late page"}, {1.5, 0, "1.5 x floor"}, {1.5, 0, "1.5 x floor"},
    {2, 0, "2 x floor"},     {2, 0, "2 x floor"},    {0, FrameMs, "a frame"},  {0, FrameMs, "a frame"},
};

// What one run of the program measured, and the windows the floors copy.
struct TProgramRun
{
    std::map<TAction, TSample> Samples;
    TWindowShape Manager;
    QByteArray Error;
};

void CopyFolder(const QString &From, const QString &To)
{
    QDirIterator files(From, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString target = To + u'/' + QDir(From).relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(file, target);
    }
}

class TBench
{
public:
    TBench(TVirtualDesktop &Desktop, TDamageWatch &Watch, TSyntheticInput &Input, const QString &Data, int ProgramCpu)
        : FDriver(Desktop.X(), Watch, Input), FData(Data), FCpu(ProgramCpu)
    {
        for (const char *folder : {"home", "config", "cache", "share"})
            QDir().mkpath(FKept.filePath(QLatin1String(folder)));
        QDir().mkpath(FRuntime.path());
        QFile::setPermissions(FRuntime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        FEnvironment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
        FEnvironment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(Desktop.Display()));
        FEnvironment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        FEnvironment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        FEnvironment.insert(QStringLiteral("HOME"), FKept.filePath(QStringLiteral("home")));
        FEnvironment.insert(QStringLiteral("XDG_CONFIG_HOME"), FKept.filePath(QStringLiteral("config")));
        FEnvironment.insert(QStringLiteral("XDG_CACHE_HOME"), FKept.filePath(QStringLiteral("cache")));
        FEnvironment.insert(QStringLiteral("XDG_DATA_HOME"), FKept.filePath(QStringLiteral("share")));
        FEnvironment.insert(QStringLiteral("XDG_RUNTIME_DIR"), FRuntime.path());
    }

    // One run of the program through every action, on a fresh copy of the data folder.
    TProgramRun RunProgram()
    {
        TProgramRun run;
        QTemporaryDir data;
        CopyFolder(FData, data.path());
        QProcessEnvironment environment = FEnvironment;
        environment.insert(QStringLiteral("QORV_DATA_FOLDER"), data.path());
        TPinnedProcess program(QStringLiteral(QORV_PROGRAM), {}, environment, FCpu);
        TSyntheticInput &input = FDriver.Input();
        // Each step names the window it must end in, so that a key that went astray is told; after
        // a step that failed, none is done.
        using TAct = std::function<std::optional<TSample>()>;
        const auto step = [&](const char *What, const char *Title, const TAct &Act) -> std::optional<TSample> {
            if (!run.Error.isEmpty())
                return std::nullopt;
            std::optional<TSample> sample = Act();
            if (!sample) {
                run.Error = QByteArray(What) + ": nothing was painted";
                return std::nullopt;
            }
            if (Title && sample->Window.Title != Title) {
                const std::optional<TWindowShape> active = FDriver.Active(Title);
                if (!active) {
                    run.Error = QByteArray(What) + ": ended in window \"" + sample->Window.Title + "\", not \"" + Title + '"';
                    return std::nullopt;
                }
                sample->Window = *active;
            }
            return sample;
        };
        const auto timed = [&](TAction Action, const char *Title, const TAct &Act) {
            if (const std::optional<TSample> sample = step(ActionNames[Action], Title, Act))
                run.Samples[Action] = *sample;
        };
        const auto key = [this](uint32_t Keysym, std::initializer_list<uint32_t> Held = {}) {
            const std::vector<uint32_t> held(Held);
            return [this, Keysym, held] { return FDriver.Key(Keysym, held); };
        };
        const char *const main = "Quorvane Configuration Utility";
        timed(Start, "Quorvane Logon", [&] { return FDriver.Start(program); });
        // The last user may be remembered: each field is reached by its label's key.
        step("typing the name and password", "Quorvane Logon", [&] {
            return FDriver.Timed([&] {
                const TClock::time_point at = input.Key('u', {keys::Alt});
                input.Type(QStringLiteral("admin"));
                input.Key('p', {keys::Alt});
                input.Type(QStringLiteral("admin"));
                return at;
            });
        });
        timed(Logon, main, key(keys::Return));
        if (const std::optional<TSample> manager = step("Project > Open", "Open Project", key('o', {keys::Control})))
            run.Manager = manager->Window;
        // The manager has the only project's row current.
        timed(OpenProject, main, key('o', {keys::Alt}));
        // The tree has the focus, on the project's node; the panel's node is next.
        timed(SelectPanel, main, key(keys::Down));
        step("Reports menu", nullptr, key('r', {keys::Alt}));
        step("Reports > Panel menu", nullptr, key('p'));
        timed(ReportPreview, "Panel Configuration Report", key('c'));
        step("closing the preview", main, key(keys::Escape));
        // The panel's node opened, its last child (Devices) opened, and its first child
        // (Configuration), whose Return opens the loop device window.
        for (const uint32_t walk : {keys::Right, keys::End, keys::Right, keys::Down})
            step("walking the tree to Devices > Configuration", main, key(walk));
        timed(LoopDevices, "Configuration", key(keys::Return));
        step("closing the loop device window", main, key(keys::Escape));
        // The panel's Contact node, then the inspector's second row (Address Line 1) edited.
        for (const uint32_t walk : {keys::Home, keys::Down, keys::Down, keys::Tab, keys::Down})
            step("walking to the contact's first address line", main, key(walk));
        step("typing the address", main, [&] {
            return FDriver.Timed([&] {
                const TClock::time_point at = input.Key('h');
                input.Type(QStringLiteral("arbour road 1"));
                return at;
            });
        });
        timed(Edit, main, key(keys::Return));
        timed(Undo, main, key('z', {keys::Control}));
        if (!input.Error.isEmpty() && run.Error.isEmpty())
            run.Error = input.Error;
        return run;
    }

    // The floor of each action, from the windows the program showed.
    std::map<TAction, double> RunFloors(const TProgramRun &Program)
    {
        const TWindowShape logon = Program.Samples.at(Start).Window;
        const QByteArray main = Program.Samples.at(Logon).Window.Spec();
        const std::map<TAction, QList<QByteArray>> arguments = {
            {Start, {logon.Spec()}},
            {Logon, {logon.Spec(), "--on-key", "replace:" + main}},
            {OpenProject, {main, "--over", Program.Manager.Spec(), "--on-key", "close"}},
            // The panel's pages take the main window's place: a window of its kind and size shown.
            {SelectPanel, {main, "--on-key", "show:" + main}},
            {ReportPreview, {main, "--on-key", "show:" + Program.Samples.at(ReportPreview).Window.Spec()}},
            {LoopDevices, {main, "--on-key", "show:" + Program.Samples.at(LoopDevices).Window.Spec()}},
            {Edit, {main, "--on-key", "repaint"}},
            {Undo, {main, "--on-key", "repaint"}},
        };
        std::map<TAction, double> floors;
        for (const auto &[action, words] : arguments) {
            QStringList list;
            for (const QByteArray &word : words)
                list << QString::fromLatin1(word);
            TPinnedProcess floor(QStringLiteral(QORV_FLOOR), list, FEnvironment, FCpu);
            const std::optional<TSample> shown = FDriver.Start(floor);
            const std::optional<TSample> keyed = action == Start ? shown : shown ? FDriver.Key(keys::Return) : std::nullopt;
            if (!keyed) {
                FError = "the floor of \"" + QByteArray(ActionNames[action]) + "\" was not painted";
                return {};
            }
            floors[action] = keyed->FeltMs;
        }
        return floors;
    }

    QByteArray FError;

private:
    TDriver FDriver;
    QString FData;
    int FCpu;
    QTemporaryDir FKept;
    QTemporaryDir FRuntime{QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/qorv-felt-XXXXXX")
                                                                      : QDir::tempPath() + QStringLiteral("/qorv-felt-XXXXXX")};
    QProcessEnvironment FEnvironment;
};

double Median(std::vector<double> Values)
{
    std::sort(Values.begin(), Values.end());
    return Values.empty() ? 0 : Values[Values.size() / 2];
}

// The program's and the server's processors.
std::pair<int, int> ChooseCpus()
{
    const QStringList given = qEnvironmentVariable("QORV_FELT_CPUS").split(u',');
    if (given.size() == 2)
        return {given[0].toInt(), given[1].toInt()};
    cpu_set_t set;
    CPU_ZERO(&set);
    ::sched_getaffinity(0, sizeof(set), &set);
    std::vector<int> allowed;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &set))
            allowed.push_back(cpu);
    if (allowed.empty())
        return {0, 0};
    return {allowed.back(), allowed.size() > 1 ? allowed[allowed.size() - 2] : allowed.back()};
}

int Run()
{
    const int repeats = std::max(1, qEnvironmentVariableIntValue("QORV_FELT_REPEATS") > 0
                                        ? qEnvironmentVariableIntValue("QORV_FELT_REPEATS") : 7);
    const auto [programCpu, serverCpu] = ChooseCpus();
    PinSelf(serverCpu);
    const TBenchDataFolder data(QStringLiteral("LARGE"), 1);
    if (!data.Ready()) {
        std::fprintf(stderr, "qorv_felt_bench: the project could not be made\n");
        return 1;
    }
    QTemporaryDir desktopFolder;
    TVirtualDesktop desktop(desktopFolder.path(), serverCpu, true);
    if (!desktop.Error.isEmpty()) {
        std::printf("qorv_felt_bench: skipped: %s\n", desktop.Error.constData());
        return SkipExit;
    }
    TDamageWatch watch(desktop.X());
    TSyntheticInput input(desktop.X());
    for (const QByteArray &error : {watch.Error, input.Error})
        if (!error.isEmpty()) {
            std::printf("qorv_felt_bench: skipped: %s\n", error.constData());
            return SkipExit;
        }
    TBench bench(desktop, watch, input, data.Data(), programCpu);
    std::map<TAction, std::vector<double>> felt, floor, cpu, waited;
    // The first run fills the caches (fonts, the page cache) that a user's program finds filled.
    for (int run = 0; run <= repeats; ++run) {
        const TProgramRun program = bench.RunProgram();
        if (!program.Error.isEmpty()) {
            std::fprintf(stderr, "qorv_felt_bench: run %d: %s\n", run, program.Error.constData());
            return 1;
        }
        const std::map<TAction, double> floors = bench.RunFloors(program);
        if (floors.empty()) {
            std::fprintf(stderr, "qorv_felt_bench: run %d: %s\n", run, bench.FError.constData());
            return 1;
        }
        if (run == 0)
            continue;
        for (const auto &[action, sample] : program.Samples) {
            felt[action].push_back(sample.FeltMs);
            cpu[action].push_back(sample.CpuMs);
            waited[action].push_back(sample.WaitedMs);
            floor[action].push_back(floors.at(action));
        }
    }
    std::printf("Felt time of qorv under Xvfb + openbox, medians of %d runs (ms): from the key (or the start) to the last\n"
                "paint of the program's windows (X damage), 300 ms of quiet after it; program on CPU %d, server on CPU %d.\n\n",
                repeats, programCpu, serverCpu);
    // "of goal": the felt time over the time its goal allows (at most 1 where it is met).
    std::printf("%-34s %9s %9s %7s %14s %8s %12s %14s\n", "action", "felt", "floor", "ratio", "goal", "of goal",
                "program CPU", "waited for CPU");
    for (int a = 0; a < ActionCount; ++a) {
        const auto action = TAction(a);
        const double f = Median(felt[action]), fl = Median(floor[action]);
        const double allowed = Goals[a].Allowed(fl);
        const QByteArray ofGoal = allowed > 0 ? QByteArray::number(f / allowed, 'f', 2) : QByteArray("-");
        std::printf("%-34s %9.1f %9.1f %7.2f %14s %8s %12.1f %14.1f\n", ActionNames[a], f, fl, fl > 0 ? f / fl : 0.0,
                    Goals[a].Text, ofGoal.constData(), Median(cpu[action]), Median(waited[action]));
    }
    std::fflush(stdout);
    return 0;
}

} // namespace
} // namespace qorv::felt

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return qorv::felt::Run();
}
