#pragma once
// The project the main window shows: the one its project view holds, else the one the start-up
// opened (the store the project commands work on).
#include "ui/startup/AppContext.h"
#include "ui/windows/MainWindowProject.h"

namespace qorv {

inline TPropProject *ShownProject(const TMainWindowProject &View, const TAppContext &Context)
{
    TPropProject *shown = View.Workspace().Project();
    return shown ? shown : Context.Project();
}

} // namespace qorv
