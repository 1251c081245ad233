#include "foundation/Version.h"

namespace qorv {
QString ProgramVersion() { return QStringLiteral(QORV_VERSION); }
}
