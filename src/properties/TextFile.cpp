/*
 * Stores text as one byte per character, through an atomic file write.
 */
#include "properties/TextFile.h"
#include "foundation/AtomicFile.h"

#include <algorithm>

namespace qorv {

bool WriteTextFile(const QString &fileName, const QString &text)
{
    // Checked before writing because toLatin1 does not report a character it cannot hold.
    if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0xFF; }))
        return false;
    return WriteFileAtomically(fileName, text.toLatin1());
}

} // namespace qorv
