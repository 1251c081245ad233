#pragma once
// The texts of the About box, as pure conversions.
#include <QString>

namespace qorv {

// The short version of a file version text: its first three "."-separated fields (a missing field
// counts 0, each limited to 99) as two digits each, then trailing ".00" fields and a leading "0"
// dropped: "3.50.0.0" gives "3.5", "3.51.2.0" gives "3.51.02". A field that is not a number raises
// the conversion error.
QString ShortVersion(const QString &FileVersion);

// "Version: " + ShortVersion.
QString VersionText(const QString &FileVersion);

// "Program Name: " + the file name of the executable without its folder and its first ".exe".
QString ProgramNameText(const QString &ExecutablePath);

} // namespace qorv
