#include "PinnedProcess.h"

#include <QDir>
#include <QFile>

#include <sched.h>

namespace qorv::felt {

namespace {

void PinTo(int Cpu)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(Cpu, &set);
    ::sched_setaffinity(0, sizeof(set), &set);
}

} // namespace

void PinSelf(int Cpu) { PinTo(Cpu); }

TPinnedProcess::TPinnedProcess(const QString &Program, const QStringList &Arguments, const QProcessEnvironment &Environment, int Cpu)
    : FProgram(Program), FArguments(Arguments)
{
    FProcess.setProcessEnvironment(Environment);
    // Only what a process writes on its standard output is read (the display number of the server).
    FProcess.setStandardErrorFile(QProcess::nullDevice());
    FProcess.setChildProcessModifier([Cpu] { PinTo(Cpu); });
}

TPinnedProcess::~TPinnedProcess()
{
    if (FProcess.state() != QProcess::NotRunning) {
        FProcess.terminate();
        if (!FProcess.waitForFinished(5000)) {
            FProcess.kill();
            FProcess.waitForFinished(5000);
        }
    }
}

TClock::time_point TPinnedProcess::Start()
{
    const TClock::time_point at = TClock::now();
    FProcess.start(FProgram, FArguments);
    FProcess.waitForStarted(10000);
    return at;
}

double TPinnedProcess::SchedulerMs(int Field) const
{
    // The scheduler's own counts, in nanoseconds, of each thread: on a processor, then waiting for
    // one (the tick counts of /proc/PID/stat are 10 ms coarse).
    const QString tasks = QStringLiteral("/proc/%1/task").arg(FProcess.processId());
    double ns = 0;
    for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile file(tasks + u'/' + task + QStringLiteral("/schedstat"));
        if (file.open(QIODevice::ReadOnly))
            ns += file.readAll().split(' ').value(Field).toDouble();
    }
    return ns / 1e6;
}

QByteArray TPinnedProcess::Output(int WaitMs)
{
    FProcess.waitForReadyRead(WaitMs);
    return FProcess.readAll();
}

} // namespace qorv::felt
