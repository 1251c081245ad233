/*
 * Brings up Xvfb, connects to it and, if asked, runs openbox on it. The steps depend on each
 * other: the server's output gives the display number, which both the connection and the manager's
 * DISPLAY need. A failed step sets Error and returns, leaving the later members null, so X() may
 * be used only once the connection has been made.
 */
#include "VirtualDesktop.h"

#include <QStandardPaths>
#include <QThread>

namespace qorv::felt {

TVirtualDesktop::TVirtualDesktop(const QString &Folder, int Cpu, bool WindowManager)
{
    const QString server = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString manager = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    // A missing openbox matters only when a window manager was asked for.
    if (server.isEmpty() || (WindowManager && manager.isEmpty())) {
        Error = "Xvfb or openbox is not installed";
        return;
    }
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    environment.insert(QStringLiteral("HOME"), Folder);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Folder);
    // The server picks a free display and writes its number on its standard output.
    FServer = std::make_unique<TPinnedProcess>(
        server, QStringList{"-displayfd", "1", "-screen", "0", "1600x1200x24", "-nolisten", "tcp", "-noreset"}, environment, Cpu);
    FServer->Start();
    QByteArray said;
    // Waits about 10 seconds at most, in 100 ms turns, and ends early if the server exits.
    for (int i = 0; i < 100 && FServer->Started() && !said.contains('\n'); ++i)
        said += FServer->Output(100);
    const QByteArray number = said.left(said.indexOf('\n')).trimmed();
    // Without the newline the number may be cut short, so it is refused; "99\n" becomes display
    // ":99".
    if (number.isEmpty() || number.toInt() < 0 || !said.contains('\n')) {
        Error = "Xvfb did not start: " + said;
        return;
    }
    FDisplay = ':' + number;
    FX = std::make_unique<TXConnection>(FDisplay);
    if (!FX->Ok()) {
        Error = "cannot connect to the display " + FDisplay;
        return;
    }
    if (!WindowManager)
        return;
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(FDisplay));
    FManager = std::make_unique<TPinnedProcess>(manager, QStringList{"--sm-disable"}, environment, Cpu);
    FManager->Start();
    if (!WaitForWindowManager())
        Error = "openbox did not start";
}

TVirtualDesktop::~TVirtualDesktop()
{
    // Clients go before the server: the manager ends and the connection closes while the display
    // still exists.
    FManager.reset();
    FX.reset();
    FServer.reset();
}

bool TVirtualDesktop::WaitForWindowManager()
{
    // A window manager that runs names its check window on the root window.
    for (int i = 0; i < 200 && FManager->Started(); ++i) {
        // Tests that the property is there, not its value; 200 tries 50 ms apart give about 10
        // seconds.
        if (FX->Value(FX->Root(), "_NET_SUPPORTING_WM_CHECK"))
            return true;
        QThread::msleep(50);
    }
    return false;
}

} // namespace qorv::felt
