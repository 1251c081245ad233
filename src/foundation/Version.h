#pragma once
// The program's version, as the build gives it.
#include <QString>

namespace qorv {
QString ProgramVersion(); // "major.minor.patch.tweak"
}
