#pragma once
// The real main window in the test process: a given edition, temporary application and config
// folders, the scripted prompter, and a driver for the modal windows it opens. The start-up's logon
// is scripted: on an empty user store the first administrator "admin" (password "admin") is made,
// else "admin" logs on; Setup can replace the script, the observer and prepare the folder first.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "ModalDriver.h"
#include "ScriptedLogonWindows.h"
#include "foundation/PrivateFiles.h"
#include "foundation/ProgramFolders.h"
#include "foundation/ResStrings.h"
#include "foundation/TovraFiles.h"
#include "ui/ScriptedPrompter.h"
#include "ui/windows/FormQORV.h"
#include "ui/windows/MainWindowLifeCycle.h"

namespace qorv::test {

struct THarnessSetup
{
    quint8 Edition = 4;
    // Runs on the application folder (ending with "/") before the window is made.
    std::function<void(const QString &AppFolder)> Prepare;
    // None: the scripted administrator.
    TLogonWindowsFactory LogonWindows;
    IStartupObserver *Observer = nullptr;
    // Another application folder than the harness's own (kept across harnesses).
    QString AppFolder;
    // Another config folder (XDG_CONFIG_HOME) than the harness's own (kept across harnesses).
    QString ConfigFolder{};
    // The first activation after "Add Administrator" opens the project manager; tests that do not
    // script it keep the window without.
    bool OpenProjectsOnFirstRun = false;
    // The program's own logon windows, as its main has them (LogonWindows is then not used).
    bool ProgramLogonWindows = false;
    // The timers of the conventional link; none: the system's.
    IClock *ConvClock = nullptr;
    // Runs before the start's first text, as the program's main waits there for its font read.
    std::function<void()> BeforeFirstText{};
};

inline std::unique_ptr<ILogonWindows> ScriptedAdministrator(TUsers &Users, TRegIniObj &, quint8)
{
    auto windows = std::make_unique<TScriptedLogonWindows>(Users);
    windows->NewUser = TNewUserValues{QStringLiteral("admin"), QStringLiteral("admin"), {}, {}, {}, {}};
    windows->Logons = {QPair<QString, QString>(QStringLiteral("admin"), QStringLiteral("admin"))};
    return windows;
}

class TMainWindowHarness
{
public:
    explicit TMainWindowHarness(quint8 Edition = 4) : TMainWindowHarness(THarnessSetup{Edition, {}, {}, nullptr, {}}) {}

    explicit TMainWindowHarness(THarnessSetup Setup)
        : FOldConfig(qgetenv("XDG_CONFIG_HOME")),
          FAppFolder(Setup.AppFolder.isEmpty() ? FApp.path() + u'/' : Setup.AppFolder)
    {
        // Settings go to the temporary config folder, files to the temporary application folder.
        const QString config = Setup.ConfigFolder.isEmpty() ? FConfig.path() : Setup.ConfigFolder;
        qputenv("XDG_CONFIG_HOME", config.toLocal8Bit());
        // As the program's start makes it, before any window reads its settings.
        MakePrivateFolder(UserSettingsFolder());
        // The user's documents folder is a temporary one too: exports proposed there stay in the test.
        QDir(FConfig.path()).mkpath(QStringLiteral("Documents"));
        QFile dirs(config + QStringLiteral("/user-dirs.dirs"));
        if (dirs.open(QIODevice::WriteOnly))
            dirs.write("XDG_DOCUMENTS_DIR=\"" + QFile::encodeName(DocumentsFolder()) + "\"\n");
        TovraFiles = new TTovraFiles(FAppFolder);
        ResStrings = TovraFiles->Translator();
        SetPrompter(&Prompter);
        if (Setup.Prepare)
            Setup.Prepare(FAppFolder);
        TFormQORVOptions options;
        options.Edition = Setup.Edition;
        if (!Setup.ProgramLogonWindows)
            options.LogonWindows = Setup.LogonWindows ? Setup.LogonWindows : TLogonWindowsFactory(ScriptedAdministrator);
        options.Observer = Setup.Observer;
        options.ConvClock = Setup.ConvClock;
        options.BeforeFirstText = Setup.BeforeFirstText;
        FWindow = std::make_unique<TFormQORV>(options);
        if (FWindow->StartResult() != TStartupResult::LoggedOn)
            return;
        if (!Setup.OpenProjectsOnFirstRun)
            QObject::disconnect(&FWindow->LifeCycle(), &TMainWindowLifeCycle::FirstRunActivated, nullptr, nullptr);
        FWindow->show();
        // Focus moves, and so edits end, only in the active window.
        FWindow->activateWindow();
        QApplication::setActiveWindow(FWindow.get());
        Active = QTest::qWaitForWindowActive(FWindow.get(), 5000);
    }

    ~TMainWindowHarness()
    {
        FWindow.reset();
        FreeTovraFiles();
        SetPrompter(nullptr);
        if (FOldConfig.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", FOldConfig);
    }

    TFormQORV &Window() { return *FWindow; }
    QString AppFolder() const { return FAppFolder; }
    QString DocumentsFolder() const { return FConfig.path() + QStringLiteral("/Documents"); }

    // Fills and confirms the next modal window once it is open (call before the call that opens it).
    static void FillModalLater(const std::function<void(QWidget *Modal)> &Fill) { OnModal(Fill); }

    TScriptedPrompter Prompter;
    bool Active = false;

private:
    QByteArray FOldConfig;
    QTemporaryDir FApp;
    QTemporaryDir FConfig;
    QString FAppFolder;
    std::unique_ptr<TFormQORV> FWindow;
};

} // namespace qorv::test
