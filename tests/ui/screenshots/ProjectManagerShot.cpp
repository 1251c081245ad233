// The project manager as the first run opens it: the main window's first administrator, no project
// yet, the user controls shown (management mode).
#include <memory>

#include "ShotSetup.h"
#include "ShotRegistry.h"
#include "foundation/TovraFiles.h"
#include "projects/windows/FormProject.h"
#include "ui/startup/AppContext.h"
#include "ui/windows/FormQORV.h"

namespace qorv {
namespace {

std::unique_ptr<QWidget> FirstRunProjectManager()
{
    TFormQORV *window = MainWindowOfFirstAdministrator(4).release();
    TAppContext &context = window->Context();
    auto manager = std::make_unique<TFormProject>(*context.Users(), *context.Project(), TovraFiles->ProjectsDir());
    manager->SetMode(3);
    manager->ShowUserControls(true);
    // The main window, whose stores the manager works on, goes with the picture.
    QObject::connect(manager.get(), &QObject::destroyed, [window] { delete window; });
    return manager;
}

const TShotRegistration ProjectManagerShotRegistration({{"ProjectManagerFirstRun", FirstRunProjectManager}});

} // namespace
} // namespace qorv
