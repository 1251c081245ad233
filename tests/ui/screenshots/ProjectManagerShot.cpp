// The project manager as the first run opens it: the main window's first administrator, no project
// yet, the user controls shown (management mode).
#include <QTemporaryDir>

#include <memory>
#include <vector>

#include "ShotRegistry.h"
#include "common/ScriptedLogonWindows.h"
#include "foundation/ResStrings.h"
#include "foundation/TovraFiles.h"
#include "projects/windows/FormProject.h"
#include "ui/startup/AppContext.h"
#include "ui/windows/FormQORV.h"

namespace qorv {
namespace {

std::unique_ptr<QWidget> FirstRunProjectManager()
{
    static QTemporaryDir folder;
    static std::unique_ptr<TTovraFiles> files;
    const QString app = folder.path() + QStringLiteral("/");
    qputenv("XDG_CONFIG_HOME", (app + QStringLiteral("config")).toLocal8Bit());
    TResStrings::TSources english;
    english.LocaleId = [] { return 1033u; };
    files = std::make_unique<TTovraFiles>(app, english);
    TovraFiles = files.get();
    TFormQORVOptions options;
    options.Edition = 4;
    options.LogonWindows = [](TUsers &Users, TRegIniObj &, quint8) -> std::unique_ptr<ILogonWindows> {
        auto windows = std::make_unique<test::TScriptedLogonWindows>(Users);
        windows->NewUser = TNewUserValues{QStringLiteral("admin"), QStringLiteral("admin"), {}, {}, {}, {}};
        return windows;
    };
    auto *window = new TFormQORV(options);
    TAppContext &context = window->Context();
    auto manager = std::make_unique<TFormProject>(*context.Users(), *context.Project(), files->ProjectsDir());
    manager->SetMode(3);
    manager->ShowUserControls(true);
    // The main window, whose stores the manager works on, goes with the picture.
    QObject::connect(manager.get(), &QObject::destroyed, [window] { delete window; });
    return manager;
}

const TShotRegistration Registration({{"ProjectManagerFirstRun", FirstRunProjectManager}});

} // namespace
} // namespace qorv
