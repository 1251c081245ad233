#pragma once
// A child process held to one processor, with a clean environment of the benchmark's choosing, and
// the processor time it has used.
#include "DamageWatch.h"

#include <QProcess>

namespace qorv::felt {

class TPinnedProcess
{
public:
    TPinnedProcess(const QString &Program, const QStringList &Arguments, const QProcessEnvironment &Environment, int Cpu);
    ~TPinnedProcess();
    TPinnedProcess(const TPinnedProcess &) = delete;
    TPinnedProcess &operator=(const TPinnedProcess &) = delete;

    // The time just before the process was made; false Started when it could not start.
    TClock::time_point Start();
    bool Started() const { return FProcess.processId() != 0; }
    uint32_t Pid() const { return uint32_t(FProcess.processId()); }
    // Milliseconds on any processor, all its threads together.
    double CpuMs() const { return SchedulerMs(0); }
    // Milliseconds its threads were ready to run but waited for a processor (a busy machine).
    double WaitedMs() const { return SchedulerMs(1); }
    // What it wrote on its standard output so far, after waiting up to WaitMs for more.
    QByteArray Output(int WaitMs = 0);

private:
    double SchedulerMs(int Field) const;

    QProcess FProcess;
    QString FProgram;
    QStringList FArguments;
};

// The processor the current process (and the children it starts unpinned) runs on from now on.
void PinSelf(int Cpu);

} // namespace qorv::felt
