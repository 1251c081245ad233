// The start of qorv to its logon window shown, against the start of an empty Qt Widgets window: both
// child processes under offscreen, each ending when its first window shows, alternated in one run.
// Reported: the medians of both and their ratio (the start-up aims at 1.3 at most), and, where strace is
// installed, the calls on file names and file status each warm start makes and their ratio (1.1 at most).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

#include "projects/Users.h"

namespace {

class TChild
{
public:
    // The runtime folder (where the instance lock lives) is a memory file system on a desktop, as
    // /run/user/<uid> is; one on disk would add a disk flush per start that no user waits for.
    TChild(const QString &Program, const QString &Folder, const QString &Runtime)
        : FProgram(Program), FFolder(Folder)
    {
        FEnv = QProcessEnvironment::systemEnvironment();
        FEnv.insert("QT_QPA_PLATFORM", "offscreen");
        FEnv.insert("QORV_FIRST_WINDOW_EXIT", "1");
        FEnv.insert("XDG_CONFIG_HOME", Folder + "/config");
        FEnv.insert("XDG_DATA_HOME", Folder + "/data");
        FEnv.insert("XDG_RUNTIME_DIR", Runtime);
        FEnv.insert("LC_ALL", "C");
        QFile::setPermissions(Runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Milliseconds from the start to the end; negative when the child failed.
    double Run() const
    {
        QProcess process;
        process.setProcessEnvironment(FEnv);
        process.setWorkingDirectory(FFolder);
        QElapsedTimer timer;
        timer.start();
        process.start(FProgram, {});
        if (!process.waitForFinished(60000) || !process.readAllStandardOutput().contains("FirstWindow"))
            return -1;
        return double(timer.nsecsElapsed()) / 1e6;
    }
    // The calls on file names and file status the start makes, counted by strace; negative when
    // strace is not there or the child failed.
    double FileCalls() const
    {
        const QString counts = FFolder + QStringLiteral("/file-calls.txt");
        QProcess process;
        process.setProcessEnvironment(FEnv);
        process.setWorkingDirectory(FFolder);
        process.start(QStringLiteral("strace"), {"-f", "-c", "-e", "trace=%stat,%file", "-o", counts, FProgram});
        if (!process.waitForFinished(60000) || process.exitCode() != 0
            || !process.readAllStandardOutput().contains("FirstWindow"))
            return -1;
        QFile file(counts);
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        // The last line: "100.00 <seconds> <usecs/call> <calls> <errors> total".
        const QList<QByteArray> total = file.readAll().trimmed().split('\n').last().simplified().split(' ');
        bool ok = false;
        const int calls = total.size() >= 5 && total.last() == "total" ? total.at(3).toInt(&ok) : 0;
        return ok ? calls : -1;
    }

private:
    QString FProgram;
    QString FFolder;
    QProcessEnvironment FEnv;
};

double Median(std::vector<double> Values)
{
    std::sort(Values.begin(), Values.end());
    return Values.empty() ? 0 : Values[Values.size() / 2];
}

void StartToLogonWindow(benchmark::State &State)
{
    QTemporaryDir folder;
    const QString program = folder.filePath("qorv");
    if (!QFile::copy(QStringLiteral(QORV_PROGRAM), program)) {
        State.SkipWithError("cannot copy the program");
        return;
    }
    {
        // One user, so that the logon window is the first window.
        const QString data = folder.filePath("data/Orvel/Quorvane Configuration Utility");
        QDir().mkpath(data);
        qorv::TUsers users;
        users.LoadFromFile(data + "/Users.XML");
        users.AddUser(qorv::TAuthority::Administrator);
    }
    const QString memory = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    QTemporaryDir runtime(memory + QStringLiteral("/qorv-runtime-XXXXXX"));
    const TChild qorv(program, folder.path(), runtime.path());
    QTemporaryDir emptyFolder;
    const TChild empty(QStringLiteral(QORV_EMPTY_WINDOW), emptyFolder.path(), runtime.path());
    // The first start makes the user's folders and log; the ones measured find them in place.
    if (qorv.Run() < 0 || empty.Run() < 0) {
        State.SkipWithError("a child did not show its window");
        return;
    }
    std::vector<double> qorvTimes, emptyTimes;
    for (auto _ : State) {
        const double emptyMs = empty.Run();
        const double qorvMs = qorv.Run();
        if (emptyMs < 0 || qorvMs < 0) {
            State.SkipWithError("a child did not show its window");
            return;
        }
        emptyTimes.push_back(emptyMs);
        qorvTimes.push_back(qorvMs);
        State.SetIterationTime(qorvMs / 1000);
    }
    State.counters["qorv_median_ms"] = Median(qorvTimes);
    State.counters["empty_median_ms"] = Median(emptyTimes);
    State.counters["ratio"] = Median(qorvTimes) / Median(emptyTimes);
    // The warm start's file-metadata calls against the empty window's (the start aims at 1.1 at most).
    const double qorvCalls = qorv.FileCalls();
    const double emptyCalls = empty.FileCalls();
    if (qorvCalls > 0 && emptyCalls > 0) {
        State.counters["qorv_file_calls"] = qorvCalls;
        State.counters["empty_file_calls"] = emptyCalls;
        State.counters["file_calls_ratio"] = qorvCalls / emptyCalls;
    }
}
// Forty-one pairs: on a shared machine fifteen left the medians to a few slow starts.
BENCHMARK(StartToLogonWindow)->Iterations(41)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
