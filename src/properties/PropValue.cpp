/*
 * Turns decimal text into an integer within the caller's limits, or throws EConvertError.
 */
#include "properties/PropValue.h"

namespace qorv::prop_detail {

qint64 ParseInteger(const QString &text, qint64 lowest, qint64 highest)
{
    bool ok = false;
    // Parsing at 64 bits lets narrower types be checked afterwards: 70000 parses, then fails
    // against a quint16's 65535.
    const qint64 value = text.toLongLong(&ok, 10);
    if (!ok || value < lowest || value > highest)
        throw EConvertError(QStringLiteral("\"%1\" is not a valid integer value").arg(text));
    return value;
}

} // namespace qorv::prop_detail
