/*
 * Marks the remote-module fields read-only and passes reads and change notices to the module's own
 * pair of handlers.
 */
#include "properties/PropRemoteModule.h"

namespace qorv {

TPropRemoteModule::TPropRemoteModule(const TPropClass &cls) : TPropBase(cls)
{
    // Every field starts as Unknown, the first value.
    for (const TPropInfo &info : Class().Properties())
        SetReadOnly(info.Name);
}

void TPropRemoteModule::DoChange(const QString &Name)
{
    if (OnModuleChange)
        OnModuleChange(this, Name, GetPropText(Name));
}

bool TPropRemoteModule::DoGetValue(const QString &Name, QString &ValueText)
{
    if (!OnModuleGetValue)
        return false;
    // Cleared first, so a handler that sets nothing yields an empty text and not the caller's old
    // one.
    ValueText.clear();
    OnModuleGetValue(this, Name, ValueText);
    return true;
}

} // namespace qorv
