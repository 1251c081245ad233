// qorv_panelsim: a panel that answers the system's requests, for the communication tests.
//
//   qorv_panelsim [--family addressable|conventional] [--baud <n>] [--modem]
//
// With --modem a scripted AT modem sits between the pseudo-terminal and the panel (ModemFront.h;
// its control lines start with "modem").
//
// Prints "pty <slave path>", "tcp <port>" and "ready", then reads control lines on stdin (see
// AddressablePanel.h; "set baud <n>" sets the pacing, 0 for none; "quit" ends) and answers each with
// "ok" or "error <reason>". Requests taken are logged on stdout. Ends at the end of stdin.
#include "AddressablePanel.h"
#include "ConventionalPanel.h"
#include "ModemFront.h"
#include "SimTransport.h"

#include <QCoreApplication>
#include <memory>
#include <QSocketNotifier>

#include <cstdio>
#include <unistd.h>

namespace {

void Print(const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QString family = QStringLiteral("addressable");
    int baud = 0;
    bool modem = false;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--family") && i + 1 < args.size())
            family = args[++i];
        else if (args[i] == QLatin1String("--baud") && i + 1 < args.size())
            baud = args[++i].toInt();
        else if (args[i] == QLatin1String("--modem"))
            modem = true;
        else {
            Print(QStringLiteral("error unknown argument ") + args[i]);
            return 2;
        }
    }
    std::unique_ptr<SimPanel> panelObject;
    if (family == QLatin1String("addressable"))
        panelObject = std::make_unique<AddressablePanel>();
    else if (family == QLatin1String("conventional"))
        panelObject = std::make_unique<ConventionalPanel>();
    if (!panelObject) {
        Print(QStringLiteral("error unknown family ") + family);
        return 2;
    }
    SimPanel &panel = *panelObject;
    QObject::connect(&panel, &SimPanel::Log, &Print);

    PtyTransport pty;
    TcpTransport tcp;
    QString error;
    if (!pty.Open(error) || !tcp.Listen(error)) {
        Print(QStringLiteral("error ") + error);
        return 1;
    }
    pty.SetBaud(baud);
    tcp.SetBaud(baud);
    // Only a modem run reads the pty as AT lines: a binary frame holding CR or LF is no command.
    std::unique_ptr<ModemFront> modemFront;
    if (modem) {
        modemFront = std::make_unique<ModemFront>(&pty);
        QObject::connect(modemFront.get(), &ModemFront::Log, &Print);
    }
    panel.AddChannel(modem ? static_cast<SimTransport *>(modemFront.get()) : &pty, true);
    panel.AddChannel(&tcp, false);
    Print(QStringLiteral("pty ") + pty.SlavePath());
    Print(QStringLiteral("tcp %1").arg(tcp.Port()));
    Print(QStringLiteral("ready"));

    QByteArray pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[1024];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            input.setEnabled(false);
            app.quit();
            return;
        }
        pending.append(buffer, qsizetype(n));
        qsizetype eol;
        while ((eol = pending.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(pending.left(eol)).trimmed();
            pending.remove(0, eol + 1);
            const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (words.isEmpty())
                continue;
            QString reason;
            if (words[0] == QLatin1String("quit")) {
                Print(QStringLiteral("ok"));
                app.quit();
                return;
            }
            bool done = false;
            if (words.size() == 3 && words[0] == QLatin1String("set") && words[1] == QLatin1String("baud")) {
                pty.SetBaud(words[2].toInt());
                tcp.SetBaud(words[2].toInt());
                done = true;
            } else if (words[0] == QLatin1String("modem") && modem) {
                done = modemFront->Control(words, reason);
                // The panel that calls back answers Initiate Session with the call-back code.
                if (done && words.value(1) == QLatin1String("callback"))
                    done = panel.Control({QStringLiteral("set"), QStringLiteral("callback"),
                                          words[2] == QLatin1String("off") ? words[2] : QStringLiteral("on")},
                                         reason);
            } else {
                done = panel.Control(words, reason);
            }
            Print(done ? QStringLiteral("ok") : QStringLiteral("error ") + reason);
        }
    });
    return app.exec();
}
