/*
 * Makes a main window over an empty temporary folder, with scripted logon windows supplying the
 * first user's details. Each call adds a folder and a catalogue to static lists, then points the
 * global TovraFiles and XDG_CONFIG_HOME at them, so the latest call decides what the whole process
 * uses.
 */
#include "FirstAdministrator.h"

#include <QTemporaryDir>

#include <vector>

#include "common/ScriptedLogonWindows.h"
#include "foundation/ResStrings.h"
#include "foundation/TovraFiles.h"
#include "ui/windows/FormQORV.h"

namespace qorv {

std::unique_ptr<TFormQORV> MainWindowOfFirstAdministrator(quint8 Edition)
{
    // Each window's folders and catalogue outlive it: pictures are taken after it is made.
    static std::vector<std::unique_ptr<QTemporaryDir>> folders;
    static std::vector<std::unique_ptr<TTovraFiles>> catalogues;
    folders.push_back(std::make_unique<QTemporaryDir>());
    const QString folder = folders.back()->path() + QStringLiteral("/");
    // Set before the window is made, so that settings looked up during its construction already
    // fall in this call's folder.
    qputenv("XDG_CONFIG_HOME", (folder + QStringLiteral("config")).toLocal8Bit());
    TResStrings::TSources english;
    // A fixed id keeps the machine's own language out of the texts.
    english.LocaleId = [] { return 1033u; };
    catalogues.push_back(std::make_unique<TTovraFiles>(folder, english));
    TovraFiles = catalogues.back().get();
    TFormQORVOptions options;
    options.Edition = Edition;
    options.LogonWindows = [](TUsers &Users, TRegIniObj &, quint8) -> std::unique_ptr<ILogonWindows> {
        auto windows = std::make_unique<test::TScriptedLogonWindows>(Users);
        windows->NewUser = TNewUserValues{QStringLiteral("admin"), QStringLiteral("admin"), {}, {}, {}, {}};
        return windows;
    };
    auto window = std::make_unique<TFormQORV>(options);
    window->FirstRun = false; // no project manager over the picture
    return window;
}

} // namespace qorv
