#include "properties/PropClass.h"

namespace qorv {

TPropClass::TPropClass(QString className, const TPropClass *parent,
                       std::initializer_list<TPropInfo> own)
    : FClassName(std::move(className)), FParent(parent)
{
    if (parent)
        FProperties = parent->Properties();
    FProperties.insert(FProperties.end(), own.begin(), own.end());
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

const TPropInfo *TPropClass::Find(QStringView name) const
{
    for (const TPropInfo &info : FProperties)
        if (SamePropName(name, info.Name))
            return &info;
    return nullptr;
}

} // namespace qorv
