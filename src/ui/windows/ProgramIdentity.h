#pragma once
// How the desktop knows the program's windows: the desktop entry they belong to (its file name is
// the Wayland application id and names the entry on X11 too), the class every X11 window carries
// (the application's name, which the entry's StartupWMClass repeats), and the program's icon.
#include <QIcon>

#include "ui/startup/ProgramNames.h"

class QGuiApplication;

namespace qorv {

// The program's icon, drawn from its vector image at whatever size is asked for.
QIcon ProgramIcon();

// Gives the application (every window it shows) the desktop entry and the icon.
void ApplyProgramIdentity(QGuiApplication &App);

} // namespace qorv
