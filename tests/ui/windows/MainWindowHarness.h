#pragma once
// The real main window in the test process: a given edition, temporary application and config
// folders, the scripted prompter, and a driver for the modal windows it opens.
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "ModalDriver.h"
#include "foundation/ResStrings.h"
#include "foundation/TovraFiles.h"
#include "ui/ScriptedPrompter.h"
#include "ui/windows/FormQORV.h"

namespace qorv::test {

class TMainWindowHarness
{
public:
    explicit TMainWindowHarness(quint8 Edition = 4)
        : FOldConfig(qgetenv("XDG_CONFIG_HOME"))
    {
        // Settings go to the temporary config folder, files to the temporary application folder.
        qputenv("XDG_CONFIG_HOME", FConfig.path().toLocal8Bit());
        TovraFiles = new TTovraFiles(FApp.path() + u'/');
        ResStrings = TovraFiles->Translator();
        SetPrompter(&Prompter);
        FWindow = std::make_unique<TFormQORV>(Edition);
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
    QString AppFolder() const { return FApp.path() + u'/'; }

    // Fills and confirms the next modal window once it is open (call before the call that opens it).
    static void FillModalLater(const std::function<void(QWidget *Modal)> &Fill) { OnModal(Fill); }

    TScriptedPrompter Prompter;
    bool Active = false;

private:
    QByteArray FOldConfig;
    QTemporaryDir FApp;
    QTemporaryDir FConfig;
    std::unique_ptr<TFormQORV> FWindow;
};

} // namespace qorv::test
