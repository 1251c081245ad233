#pragma once
// The built program run as a process to its end: its exit code and what it wrote.
#include "projects/IActivities.h"

#include <QProcess>
#include <QString>
#include <QStringList>

namespace qorv::test {

struct TRun
{
    int Exit = -1; // -1: it did not start, did not end in time, or crashed
    QString Out;
    QString Err;
};

// Input: written to its standard input, which is then closed.
inline TRun RunProgram(const QStringList &Args, const QProcessEnvironment &Environment, const QByteArray &Input = {})
{
    QProcess process;
    process.setProcessEnvironment(Environment);
    process.start(QStringLiteral(QORV_PROGRAM), Args);
    TRun run;
    if (!process.waitForStarted(60000))
        return run;
    process.write(Input);
    process.closeWriteChannel();
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.Exit = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.Out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.Err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// A command on the data folder DataFolder as the window's user would run it: Password on standard
// input, the runtime folder Runtime, no data folder from the environment.
inline TRun RunCommandOn(QStringList Args, const QString &DataFolder, const QString &Runtime, const QString &Password)
{
    Args << QStringLiteral("--data-folder") << DataFolder << QStringLiteral("--password-stdin");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QORV_DATA_FOLDER"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), Runtime);
    return RunProgram(Args, env, Password.toUtf8() + '\n');
}

// The actions of the activity log in the file, newest first.
inline QStringList ActivityActions(const QString &FileName)
{
    const IActivities::IXMLActivities log = IActivities::LoadActivities(FileName);
    QStringList actions;
    for (int i = 0; i < log.Count(); ++i)
        actions << log.item(i).Action();
    return actions;
}

} // namespace qorv::test
