#pragma once
// The main window of an edition as the first run leaves it: the scripted first administrator
// ("admin", password "admin") made and logged on, in a fresh application folder and config folder
// of its own that last as long as the program. TovraFiles is then that folder's English catalogue.
#include <QtGlobal>

#include <memory>

namespace qorv {

class TFormQORV;

// The window does not open the project manager when it first shows.
std::unique_ptr<TFormQORV> MainWindowOfFirstAdministrator(quint8 Edition);

} // namespace qorv
