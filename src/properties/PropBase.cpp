#include "properties/PropBase.h"

#include "foundation/Exception.h"

#include <QScopeGuard>
#include <QScopedValueRollback>

namespace qorv {

TPropBase::TPropBase(const TPropClass &cls) : FClass(&cls), FMetadata(cls.Properties().size())
{
    RebuildPropertyList();
}

TPropBase::~TPropBase() = default;

const TPropClass &TPropBase::Class()
{
    static const TPropClass table(QStringLiteral("TPropBase"), nullptr, {});
    return table;
}

void TPropBase::DoChange(const QString &Name)
{
    if (OnChange)
        OnChange(this, Name, GetPropText(Name));
}

bool TPropBase::DoGetValue(const QString &Name, QString &ValueText)
{
    if (!OnGetValue)
        return false;
    ValueText.clear();
    OnGetValue(this, Name, ValueText);
    return true;
}

bool TPropBase::Changed(const QString &Name)
{
    FLastChangedName = Name;
    if (FLoading)
        return true;
    const QScopedValueRollback inChange(FInChange, true);
    try {
        DoChange(Name);
        return FValidateOnChange ? Validate(Name) : true;
    } catch (...) {
        // The owner's failure must not undo or block the store; the field keeps the new value.
        return true;
    }
}

void TPropBase::Refresh(const QString &Name)
{
    // While a change is being reported, the read-back returns the value just stored.
    if (FInChange)
        return;
    try {
        QString text;
        if (!DoGetValue(Name, text))
            return;
        const QScopedValueRollback loading(FLoading, true);
        SetPropText(Name, text);
    } catch (...) {
        // An owner that fails or a text that does not convert leaves the field as it was.
    }
}

bool TPropBase::Validate(const QString &Name)
{
    if (FLoading || !OnValidate)
        return true;
    // Detached during its own call, so a handler that sets properties is not re-entered.
    TValidateEvent handler = std::exchange(OnValidate, nullptr);
    const auto reattach = qScopeGuard([&] { OnValidate = std::move(handler); });
    return handler(this, Name);
}

void TPropBase::AssignFrom(TPropBase &Source)
{
    try {
        QStringList names;
        ListPublishedProperties(names);
        for (const QString &name : names) {
            try {
                SetPropText(name, Source.GetPropText(name));
            } catch (...) {
                // One property that does not copy does not stop the others.
            }
        }
        for (const QString &name : names)
            if (const TPropMetadata *marks = Source.FindMetadata(name))
                FindMetadata(name)->Marks = marks->Marks;
        RebuildPropertyList();
    } catch (...) {
    }
}

bool TPropBase::NeedsUniqueCheck(const QString &)
{
    return false;
}

bool TPropBase::IsValueInUse(const QString &, const QString &)
{
    return false;
}

const TPropInfo &TPropBase::RequireProperty(const QString &Name) const
{
    const TPropInfo *info = FClass->Find(Name);
    if (!info)
        throw Exception(QStringLiteral("%1 has no property \"%2\"").arg(FClass->ClassName(), Name));
    return *info;
}

QString TPropBase::GetPropText(const QString &Name)
{
    return RequireProperty(Name).Get(*this);
}

void TPropBase::SetPropText(const QString &Name, const QString &Text)
{
    const TPropInfo &info = RequireProperty(Name);
    if (!info.Set)
        throw Exception(QStringLiteral("Property \"%1\" of %2 is read-only").arg(info.Name, FClass->ClassName()));
    info.Set(*this, Text);
}

void TPropBase::ListPublishedProperties(QStringList &List) const
{
    for (const TPropInfo &info : FClass->Properties())
        List.append(info.Name);
}

} // namespace qorv
