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

const TPropInfo *TPropClass::Find(QStringView name) const
{
    for (const TPropInfo &info : FProperties)
        if (name.size() == info.Name.size() && name.compare(info.Name, Qt::CaseInsensitive) == 0)
            return &info;
    return nullptr;
}

} // namespace qorv
