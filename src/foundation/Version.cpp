/*
 * Turns two preprocessor macros, which must be string literals, into QStrings.
 */
#include "foundation/Version.h"

namespace qorv {
QString ProgramVersion() { return QStringLiteral(QORV_VERSION); }
QString ProgramShortVersion() { return QStringLiteral(QORV_SHORT_VERSION); }
}
