/*
 * Provides the fixtures that other shots build on. A panel is made by writing a default document
 * to disk and loading it again, and a main window by letting scripted logon windows answer for the
 * user. The catalogue helper serves both the main window here and callers that assign its result
 * to TovraFiles themselves.
 */
#include "ShotSetup.h"

#include <QFile>
#include <QTemporaryDir>

#include <vector>

#include "common/ScriptedLogonWindows.h"
#include "documents/DefaultTovraPanel.h"
#include "foundation/ResStrings.h"
#include "foundation/TovraFiles.h"
#include "panels/TovraModels.h"
#include "properties/Conversions.h"
#include "ui/windows/FormQORV.h"

namespace qorv {

std::unique_ptr<TTovraFiles> EnglishTovraFiles(const QString &Folder)
{
    TResStrings::TSources english;
    english.LocaleId = [] { return 1033u; };
    return std::make_unique<TTovraFiles>(Folder, english);
}

std::unique_ptr<TTovraPanel> NewTovraPanel(const QString &Path, const QString &Name, TPanelType Model)
{
    // When the file cannot be opened nothing is written, and the load below works with whatever is
    // at Path.
    QFile file(Path);
    if (file.open(QIODevice::WriteOnly))
        file.write(ITovraPanel::BuildDefaultTovraPanelXml(Name, PanelTypeToStr(Model)));
    // Closing flushes the buffered bytes, which must be on disk before LoadFromFile reads the same
    // path.
    file.close();
    std::unique_ptr<TTovraPanel> panel = CreateTovraPanel(Model);
    panel->LoadFromFile(Path);
    // Comes after the load, so the properties are made on a panel that already has its document.
    panel->CreateProperties();
    return panel;
}

std::unique_ptr<TFormQORV> MainWindowOfFirstAdministrator(quint8 Edition)
{
    // Each window's folders and catalogue outlive it: pictures are taken after it is made.
    static std::vector<std::unique_ptr<QTemporaryDir>> folders;
    static std::vector<std::unique_ptr<TTovraFiles>> catalogues;
    folders.push_back(std::make_unique<QTemporaryDir>());
    const QString folder = folders.back()->path() + QStringLiteral("/");
    qputenv("XDG_CONFIG_HOME", (folder + QStringLiteral("config")).toLocal8Bit());
    catalogues.push_back(EnglishTovraFiles(folder));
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
