#pragma once
// The files of one panel entry in a project version folder: writing a new panel's documents and
// deleting all of a panel's files. Folder texts end with "/".
#include "properties/PropertyType.h"

#include <QString>

namespace qorv {

// Writes the new panel's documents from the built-in texts into Folder under PanelName, replacing
// files of the same name: ".XML" for the conventional models; ".ACT", ".AMP", ".DIA", ".XML" and
// ".EXT" for the addressable ones. TarnD, TarnE, GavyA and GavyB then get "Continuous_Silenceable"
// on the first four NAC zones of their ".XML". False, with nothing written, for an empty folder or a
// name that may not be part of a path; false when a file cannot be written.
bool WritePanelFiles(const QString &Folder, TPanelType Type, const QString &PanelName);

// Deletes every file of Folder named exactly PanelName + "." + one extension (no further "."), the
// panel document and all its companions; sub-folders are left alone, a link is removed, never
// followed, and a file that cannot be deleted is skipped. Nothing happens for an empty folder or a
// name that may not be part of a path.
void DeletePanelFiles(const QString &Folder, const QString &PanelName);

} // namespace qorv
