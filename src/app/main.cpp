// Program entry: the command line first (usage, version and the commands that need no window run
// before any window system is touched); else one instance only, the application object, the main
// window (whose creation runs the start-up and the logon), the program's assembly, then the message
// loop.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QMessageBox>
#include <QTimer>

#include <iostream>
#include <memory>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "foundation/Common.h"
#include "foundation/FreedMemory.h"
#include "foundation/ProgramFolders.h"
#include "foundation/TovraFiles.h"
#include "foundation/controls/ButtonShortcutRule.h"
#include "foundation/controls/DefaultButtonRule.h"
#include "foundation/controls/WindowGeometry.h"
#include "properties/inspector/Notice.h"
#include "ui/program/ProgramAssembly.h"
#include "ui/startup/DataFolderStart.h"
#include "ui/startup/FontConfigRead.h"
#include "ui/startup/ProgramNames.h"
#include "ui/startup/SingleInstance.h"
#include "ui/windows/FirstWindowProbe.h"
#include "ui/windows/FormQORV.h"
#include "ui/windows/MainWindowCommands.h"
#include "ui/windows/MainWindowLifeCycle.h"
#include "ui/windows/GuardedApplication.h"
#include "foundation/controls/MessageBoxPrompter.h"
#include "ui/Prompter.h"
#include "ui/windows/ProgramIdentity.h"

namespace {

// A start that ends on an error says why in a window (a program started from a desktop launcher has
// nowhere else to say it), and on the error stream for a terminal.
void ShowStartFailure(const QString &Text)
{
    std::cerr << "qorv: " << Text.toStdString() << std::endl;
    QMessageBox::critical(nullptr, QStringLiteral("Quorvane Configuration Utility"), Text);
}

// The data folder of this run. What an earlier version kept where it no longer belongs moves once,
// and the user is told where it is now and what stayed behind.
qorv::TPreparedFolders PrepareDataFolder(const QString &ExeFolder)
{
    qorv::TPreparedFolders folders = qorv::PrepareFolders(ExeFolder, QCoreApplication::arguments());
    if (!folders.Notice.isEmpty())
        QMessageBox::information(nullptr, QStringLiteral("Quorvane Configuration Utility"), folders.Notice);
    return folders;
}

// The names the data folder is found under, the same for the window and the commands.
void NameApplication()
{
    // No display name: the window system would add it to every window's title, which then no
    // longer fits the window's title bar. Each window's title is its own caption.
    QCoreApplication::setApplicationName(QLatin1String(qorv::ApplicationName));
    QCoreApplication::setOrganizationName(QLatin1String(qorv::OrganizationName));
}

// A command never shows a window: it draws its reports offscreen, with or without a display.
int RunCommandLine(int argc, char **argv, const qorv::TCommandLine &Line)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app;
    if (Line.Action == qorv::TCliAction::Report)
        app = std::make_unique<QApplication>(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);
    NameApplication();
    return qorv::RunCommand(Line, QCoreApplication::arguments().value(0));
}

// Archive: a file given on the command line, offered for import once the user has logged on.
int RunWindow(int argc, char **argv, const QString &Archive);

} // namespace

int main(int argc, char **argv)
{
    qorv::KeepFreedMemory();
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const qorv::TCommandLine line = qorv::ParseCommandLine(arguments);
    switch (line.Action) {
    case qorv::TCliAction::Help:
        std::cout << qorv::UsageText(arguments.value(0)).toLocal8Bit().constData() << std::flush;
        return qorv::ExitClean;
    case qorv::TCliAction::Version:
        std::cout << qorv::ProgramVersionLine(arguments.value(0)).toLocal8Bit().constData() << std::flush;
        return qorv::ExitClean;
    case qorv::TCliAction::Refused:
        std::cerr << "qorv: " << line.Error.toLocal8Bit().constData() << "\n\n"
                  << qorv::UsageText(arguments.value(0)).toLocal8Bit().constData() << std::flush;
        return qorv::ExitError;
    case qorv::TCliAction::Window:
        // Said plainly, before Qt would end the process on a missing platform plugin.
        if (!qorv::GraphicalSessionGiven()) {
            std::cerr << "qorv: " << qorv::NoGraphicalSessionText(arguments.value(0)).toLocal8Bit().constData()
                      << std::endl;
            return 1;
        }
        return RunWindow(argc, argv, line.Target.isEmpty() ? QString() : QFileInfo(line.Target).absoluteFilePath());
    default:
        return RunCommandLine(argc, argv, line);
    }
}

namespace {

int RunWindow(int argc, char **argv, const QString &Archive)
{
    // First of all, so that the second core has read the fonts' configuration by the first text.
    qorv::TFontConfigRead fontConfig;
    qorv::TGuardedApplication app(argc, argv);
    NameApplication();
    qorv::ApplyProgramIdentity(app);
    qorv::InstallFirstWindowProbe(app);
    qorv::InstallDefaultButtonRule(app);
    qorv::InstallButtonShortcutRule(app);
    qorv::InstallTitleWidthRule(app);

    QLockFile instanceLock(qorv::InstanceLockPath());
    if (!instanceLock.tryLock(0)) {
        QMessageBox::critical(nullptr, QStringLiteral("Configuration Utility: Error"),
                              QStringLiteral("Application is already running - you cannot start another instance!"));
        return 1;
    }

    qorv::TMessageBoxPrompter prompter;
    qorv::SetPrompter(&prompter);
    // The inspector's editors tell their messages through the same boxes.
    qorv::NoticeHooks().Prompter = &prompter;
    int result = 1;
    try {
        // The catalogue and its translator come first: a language file that is there but cannot be
        // read ends the start before the main window exists (its message shows all the same).
        const QString exeFolder = QCoreApplication::applicationDirPath();
        qorv::BuiltinFolder = qorv::ChooseBuiltinFolder(exeFolder);
        qorv::TPreparedFolders folders = PrepareDataFolder(exeFolder);
        qorv::CreateTovraFiles(folders.DataFolder);
        qorv::TFormQORVOptions options;
        options.BroughtProjects = std::move(folders.BroughtProjects);
        options.BeforeFirstText = [&fontConfig] { fontConfig.Wait(); };
        qorv::TFormQORV mainWindow(std::move(options));
        switch (mainWindow.StartResult()) {
        case qorv::TStartupResult::LoggedOn: {
            const qorv::TProgramAssembly assembly(mainWindow);
            // Exit ends the program: the main window's accepted close quits the loop, whatever other
            // windows were opened (hidden ones included), and nothing else does.
            QApplication::setQuitOnLastWindowClosed(false);
            QObject::connect(&mainWindow.LifeCycle(), &qorv::TMainWindowLifeCycle::Ended, &app, &QCoreApplication::quit,
                             Qt::QueuedConnection);
            mainWindow.show();
            if (!Archive.isEmpty())
                QTimer::singleShot(0, &mainWindow, [&mainWindow, Archive] {
                    if (qorv::TMainWindowCommands *commands = mainWindow.Commands())
                        commands->OfferImport(Archive);
                });
            result = app.exec();
            break;
        }
        case qorv::TStartupResult::LogonRefused: // ends without a message
            result = 0;
            break;
        case qorv::TStartupResult::Failed: // the error was shown
            result = 1;
            break;
        }
    } catch (const std::exception &e) {
        ShowStartFailure(QString::fromUtf8(e.what()));
        result = 1;
    } catch (...) {
        ShowStartFailure(QStringLiteral("Unknown error"));
        result = 1;
    }
    qorv::NoticeHooks().Prompter = nullptr;
    qorv::SetPrompter(nullptr);
    qorv::FreeTovraFiles();
    return result;
}

} // namespace
