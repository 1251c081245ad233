#pragma once
// Starts the panel simulator (tests/sim) for a test and stops it at the end. Every wait has a
// deadline; nothing sleeps for a fixed time.
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include "LinkFixture.h"

namespace qorv::test {

class TPanelSim
{
public:
    explicit TPanelSim(const QStringList &arguments = {})
    {
        FProcess.setProgram(QStringLiteral(QORV_PANELSIM));
        FProcess.setArguments(arguments);
        FProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        FProcess.start();
        FStarted = FProcess.waitForStarted(10000) && WaitForLine([](const QString &l) { return l == "ready"; });
        for (const QString &line : FLog) {
            if (line.startsWith("pty "))
                FPtyPath = line.mid(4);
            else if (line.startsWith("tcp "))
                FTcpPort = quint16(line.mid(4).toUInt());
        }
        FLog.clear();
    }

    ~TPanelSim()
    {
        FProcess.closeWriteChannel(); // the simulator ends at the end of its input
        if (!FProcess.waitForFinished(5000)) {
            FProcess.kill();
            FProcess.waitForFinished(5000);
        }
    }

    bool Started() const { return FStarted && !FPtyPath.isEmpty() && FTcpPort != 0; }
    QString PtyPath() const { return FPtyPath; }
    quint16 TcpPort() const { return FTcpPort; }

    // Sends one control line; true when the simulator answers "ok".
    bool Control(const QString &line)
    {
        FProcess.write((line + "\n").toUtf8());
        QString answer;
        WaitForLine([&](const QString &l) {
            if (l == "ok" || l.startsWith("error")) {
                answer = l;
                return true;
            }
            return false;
        });
        FLog.removeAll(answer);
        return answer == "ok";
    }

    // Reads the lines that have arrived (call it while the event loop runs elsewhere).
    void Poll()
    {
        while (FProcess.canReadLine())
            FLog.append(QString::fromUtf8(FProcess.readLine()).trimmed());
    }
    // The request log and other lines, oldest first.
    QStringList Log()
    {
        Poll();
        return FLog;
    }
    QStringList Requests()
    {
        return Log().filter(QRegularExpression("^request "));
    }

private:
    template <class Pred>
    bool WaitForLine(Pred pred)
    {
        const QDeadlineTimer deadline(10000);
        for (;;) {
            while (FProcess.canReadLine()) {
                const QString line = QString::fromUtf8(FProcess.readLine()).trimmed();
                FLog.append(line);
                if (pred(line))
                    return true;
            }
            if (deadline.hasExpired() || !FProcess.waitForReadyRead(int(deadline.remainingTime())))
                return false;
        }
    }

    QProcess FProcess;
    bool FStarted = false;
    QString FPtyPath;
    quint16 FTcpPort = 0;
    QStringList FLog;
};

// A pseudo-terminal at a path of the test's choosing joined to the simulator's by socat: a serial
// port device to give the program. It goes with the object.
class TSocatPty
{
public:
    ~TSocatPty()
    {
        FSocat.terminate();
        FSocat.waitForFinished(5000);
    }

    // True once the pseudo-terminal Link is there.
    bool Start(const TPanelSim &Sim, const QString &Link)
    {
        FSocat.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        FSocat.start(QStringLiteral("socat"), {QStringLiteral("pty,raw,echo=0,link=") + Link,
                                               Sim.PtyPath() + QStringLiteral(",raw,echo=0")});
        return FSocat.waitForStarted(5000) && WaitUntil([&] { return QFile::exists(Link); });
    }

private:
    QProcess FSocat;
};

} // namespace qorv::test
