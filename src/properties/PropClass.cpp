#include "properties/PropClass.h"

namespace qorv {

TPropClass::TPropClass(QString className, const TPropClass *parent,
                       std::initializer_list<TPropInfo> own)
    : FClassName(std::move(className)), FParent(parent)
{
    if (parent)
        FProperties = parent->Properties();
    FProperties.insert(FProperties.end(), own.begin(), own.end());
    FDefaultMetadata.resize(qsizetype(FProperties.size()));
    FNames.reserve(qsizetype(FProperties.size()));
    FKeys.reserve(FProperties.size());
    bool ascii = true;
    for (const TPropInfo &info : FProperties) {
        FNames.append(info.Name);
        FKeys.push_back(PropNameKey(info.Name));
        ascii = ascii && FKeys.back() != 0;
    }
    if (!ascii || FProperties.empty())
        return;
    std::size_t size = 4;
    while (size < 2 * FProperties.size())
        size *= 2;
    FSlots.assign(size, -1);
    for (std::size_t i = 0; i < FProperties.size(); ++i) {
        // The first of names that match each other is the one found, as in a scan.
        for (std::size_t slot = FKeys[i] & (size - 1);; slot = (slot + 1) & (size - 1)) {
            const int taken = FSlots[slot];
            if (taken < 0) {
                FSlots[slot] = int(i);
                break;
            }
            if (FKeys[std::size_t(taken)] == FKeys[i] && SamePropName(FProperties[std::size_t(taken)].Name, FProperties[i].Name))
                break;
        }
    }
}

bool SamePropName(QStringView a, QStringView b)
{
    // Case folding keeps the length. Names are ASCII and metadata keys share their leading
    // property name, so the characters are compared from the end, ASCII letters folded here; the
    // device database checks thousands of keys on every device it sets up.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = a.size() - 1; i >= 0; --i) {
        const char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x == y)
            continue;
        if (x >= 128 || y >= 128)
            return a.compare(b, Qt::CaseInsensitive) == 0;
        const char16_t lx = x | 0x20, ly = y | 0x20;
        if (lx != ly || lx < u'a' || lx > u'z')
            return false;
    }
    return true;
}

std::size_t PropNameKey(QStringView name)
{
    // FNV-1a over the ASCII letters folded to lower case.
    std::size_t key = 1469598103934665603ull;
    for (const QChar c : name) {
        char16_t u = c.unicode();
        if (u >= 128)
            return 0;
        if (u >= u'A' && u <= u'Z')
            u |= 0x20;
        key = (key ^ u) * 1099511628211ull;
    }
    return key | 1;
}

const TPropInfo *TPropClass::Find(QStringView name) const
{
    const std::size_t key = FSlots.empty() ? 0 : PropNameKey(name);
    if (key == 0) {
        for (const TPropInfo &info : FProperties)
            if (SamePropName(name, info.Name))
                return &info;
        return nullptr;
    }
    const std::size_t mask = FSlots.size() - 1;
    for (std::size_t slot = key & mask;; slot = (slot + 1) & mask) {
        const int at = FSlots[slot];
        if (at < 0)
            return nullptr;
        if (FKeys[std::size_t(at)] == key && SamePropName(name, FProperties[std::size_t(at)].Name))
            return &FProperties[std::size_t(at)];
    }
}

} // namespace qorv
