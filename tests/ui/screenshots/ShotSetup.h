#pragma once
// The set-up the pictures share: an English catalogue, an addressable panel from a new document,
// and the main window as the first run leaves it.
#include <QString>

#include <memory>

#include "properties/PropertyType.h"

namespace qorv {

class TFormQORV;
class TTovraFiles;
class TTovraPanel;

// A catalogue over Folder with the English texts, whatever the machine's language.
std::unique_ptr<TTovraFiles> EnglishTovraFiles(const QString &Folder);

// The panel Name of Model loaded from a new document written at Path, its properties made.
std::unique_ptr<TTovraPanel> NewTovraPanel(const QString &Path, const QString &Name, TPanelType Model);

// The main window of an edition after the scripted first administrator ("admin", password "admin")
// was made and logged on, in a fresh application folder and config folder of its own that last as
// long as the program; TovraFiles is then that folder's English catalogue. The window does not open
// the project manager when it first shows.
std::unique_ptr<TFormQORV> MainWindowOfFirstAdministrator(quint8 Edition);

} // namespace qorv
