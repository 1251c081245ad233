#pragma once
// The program's version, as the build gives it.
#include <QString>

namespace qorv {
QString ProgramVersion(); // "major.minor.patch.tweak": the file version the rules on it read
// The version as the user meets it everywhere (About, --version, the package): "5.00.01".
QString ProgramShortVersion();
}
