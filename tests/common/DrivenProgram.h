#pragma once
// The built program as a process with a user at its keyboard (ProgramDriver.cpp, a plugin of the
// tests that Qt loads into it): the test sends commands and waits for what the program shows.
// Each process has its own home, settings, data and runtime folders below a folder of its own.
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

namespace qorv::test {

class TDrivenProgram
{
public:
    TDrivenProgram() = default;
    TDrivenProgram(const TDrivenProgram &) = delete;
    TDrivenProgram &operator=(const TDrivenProgram &) = delete;
    ~TDrivenProgram()
    {
        FProcess.kill();
        FProcess.waitForFinished(10000);
    }

    // Starts Program with Arguments offscreen; Environment is set over the user's own folders.
    bool Start(const QString &Program, const QStringList &Arguments,
               const QProcessEnvironment &Environment = QProcessEnvironment())
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString home = FHome.path();
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
        QDir(home).mkdir(QStringLiteral("runtime"));
        QFile::setPermissions(home + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        env.insert(QStringLiteral("LANG"), QStringLiteral("C"));
        env.remove(QStringLiteral("QORV_DATA_FOLDER"));
        env.remove(QStringLiteral("QORV_FIRST_WINDOW_EXIT"));
        env.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(QORV_TEST_PLUGINS));
        env.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("qorvdriver"));
        for (const QString &name : Environment.keys())
            env.insert(name, Environment.value(name));
        FProcess.setProcessEnvironment(env);
        FProcess.setWorkingDirectory(home);
        FProcess.start(Program, Arguments);
        return FProcess.waitForStarted(60000);
    }

    qint64 ProcessId() const { return FProcess.processId(); }
    QString Home() const { return FHome.path(); }

    void Send(const QStringList &Fields) { FProcess.write(Fields.join(QLatin1Char('\t')).toUtf8() + '\n'); }

    // The next line told (its fields) that Wanted accepts, skipping the others; empty when the
    // program ended first or none came within a minute. Told() keeps every line.
    QStringList WaitFor(const std::function<bool(const QStringList &Fields)> &Wanted)
    {
        const QDeadlineTimer deadline(60000);
        while (true) {
            while (FProcess.canReadLine()) {
                const QString line = QString::fromUtf8(FProcess.readLine()).chopped(1);
                FTold << line;
                const QStringList fields = line.split(QLatin1Char('\t'));
                if (Wanted(fields))
                    return fields;
            }
            if (deadline.hasExpired() || FProcess.state() != QProcess::Running)
                return {};
            FProcess.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
        }
    }
    // The next window of that title.
    QStringList WaitForWindow(const QString &Title)
    {
        return WaitFor([&Title](const QStringList &Fields) {
            return Fields.value(0) == QLatin1String("Window") && Fields.value(2) == Title;
        });
    }
    // The next window of that class.
    QStringList WaitForWindowOf(const QString &Class)
    {
        return WaitFor([&Class](const QStringList &Fields) {
            return Fields.value(0) == QLatin1String("Window") && Fields.value(1) == Class;
        });
    }
    // Logs on through the logon window (which it waits for) and waits for the main window.
    bool LogOn(const QString &User, const QString &Password)
    {
        return !WaitForWindow(QStringLiteral("Quorvane Logon")).isEmpty()
               && Do({QStringLiteral("type"), QStringLiteral("User Name"), User}).value(0) == QLatin1String("Done")
               && Do({QStringLiteral("type"), QStringLiteral("Password"), Password}).value(0) == QLatin1String("Done")
               && Do({QStringLiteral("click"), QStringLiteral("OK")}).value(0) == QLatin1String("Done")
               && !WaitForWindowOf(QStringLiteral("qorv::TFormQORV")).isEmpty();
    }
    // Sends the command and waits for its outcome: "Done" or "Failed" with the command.
    QStringList Do(const QStringList &Fields)
    {
        Send(Fields);
        const QString command = Fields.join(QLatin1Char('\t'));
        return WaitFor([&command](const QStringList &Told) {
            return (Told.value(0) == QLatin1String("Done") || Told.value(0) == QLatin1String("Failed"))
                   && Told.mid(1, Told.size() - (Told.value(0) == QLatin1String("Failed") ? 2 : 1))
                              .join(QLatin1Char('\t'))
                          == command;
        });
    }
    // Every line told so far, and what the program wrote to its error stream.
    QString Told() { return FTold.join(QLatin1Char('\n')) + QLatin1Char('\n') + QString::fromUtf8(FProcess.readAllStandardError()); }

private:
    QTemporaryDir FHome;
    QProcess FProcess;
    QStringList FTold;
};

} // namespace qorv::test
