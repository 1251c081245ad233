/*
 * Assembles Contact ID event codes from their parts and decodes hexadecimal group masks into
 * flags.
 */
#include "reports/dialer/DialerCodes.h"

#include "foundation/Common.h"

namespace qorv {

QString DeviceContactId(const QString &CID, const QString &Loop, const QString &Address)
{
    // With CID 373, loop 2 and address 15 the result is 137302015.
    return QLatin1Char('1') + CID + PadLeft(Loop, 2, QLatin1Char('0')) + PadLeft(Address, 3, QLatin1Char('0'));
}

QString ZoneContactId(const QString &CID, const QString &Number)
{
    return QLatin1Char('1') + CID + QLatin1String("00") + PadLeft(Number, 3, QLatin1Char('0'));
}

QString SystemContactId(const QString &CID)
{
    return QLatin1Char('1') + CID + QLatin1String("00000");
}

std::vector<bool> UsedCorrelations(const QStringList &Masks, int Count)
{
    std::vector<bool> used(std::size_t(std::max(Count, 0)), false);
    for (const QString &mask : Masks) {
        int bit = 0;
        // Digits are read from the right: mask 12 gives 2, which is group 2, then 1, which is
        // group 5. Masks are merged, so a group counts once any mask names it.
        for (auto it = mask.crbegin(); it != mask.crend() && bit < Count; ++it) {
            bool ok = false;
            const int digit = QString(*it).toInt(&ok, 16);
            // A skipped character does not advance bit, so 1-2 reads like 12.
            if (!ok)
                continue;
            for (int i = 0; i < 4 && bit < Count; ++i, ++bit)
                if (digit & (1 << i))
                    used[std::size_t(bit)] = true;
        }
    }
    return used;
}

} // namespace qorv
