#include "properties/TextFile.h"
#include "foundation/AtomicFile.h"

#include <algorithm>

namespace qorv {

bool WriteTextFile(const QString &FileName, const QString &Text)
{
    if (std::any_of(Text.begin(), Text.end(), [](QChar c) { return c.unicode() > 0xFF; }))
        return false;
    return WriteFileAtomically(FileName, Text.toLatin1());
}

} // namespace qorv
