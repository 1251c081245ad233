#include "properties/PropBase.h"

#include "foundation/Exception.h"
#include "properties/EditObserver.h"

#include <QScopeGuard>
#include <QScopedValueRollback>

namespace qorv {

TPropEditObserver &PropEditObserver()
{
    static TPropEditObserver observer;
    return observer;
}

TPanelStepHooks &PanelStepHooks()
{
    static TPanelStepHooks hooks;
    return hooks;
}

void NamePanelStep(const QString &Name)
{
    if (const auto &name = PanelStepHooks().Name)
        name(Name);
}

void TypingPanelStep()
{
    if (const auto &typing = PanelStepHooks().Typing)
        typing();
}

void EndTypedPanelStep(bool Taken)
{
    if (const auto &end = PanelStepHooks().EndTyping)
        end(Taken);
}

void HoldPanelStep(bool On)
{
    if (const auto &hold = PanelStepHooks().Hold)
        hold(On);
}

namespace {

// The marks of Source onto Target, records of the same class. When the rest is the same as well
// (objects of one class set up alike), Target shares Source's records.
void CopyMarks(QList<TPropMetadata> &target, const QList<TPropMetadata> &source)
{
    bool sameLimits = true;
    for (qsizetype i = 0; sameLimits && i < target.size(); ++i)
        sameLimits = std::as_const(target)[i].SameLimits(source[i]);
    if (sameLimits) {
        target = source;
        return;
    }
    for (qsizetype i = 0; i < target.size(); ++i)
        target[i].Marks = source[i].Marks;
}

} // namespace

TPropBase::TPropBase(const TPropClass &cls)
    : FClass(&cls), FVisible(cls.Names()), FMetadata(cls.DefaultMetadata())
{
    // Nothing is hidden and there is no order yet: every property is visible.
}

TPropBase::~TPropBase() = default;

const TPropClass &TPropBase::Class()
{
    static const TPropClass table(QStringLiteral("TPropBase"), nullptr, {});
    return table;
}

void TPropBase::DoChange(const QString &name)
{
    if (OnChange)
        OnChange(this, name, GetPropText(name));
}

bool TPropBase::DoGetValue(const QString &name, QString &valueText)
{
    if (!OnGetValue)
        return false;
    valueText.clear();
    OnGetValue(this, name, valueText);
    return true;
}

bool TPropBase::Changed(const QString &name)
{
    FLastChangedName = name;
    if (FLoading)
        return true;
    const QScopedValueRollback inChange(FInChange, true);
    if (const TPropEditObserver &observer = PropEditObserver())
        observer(*this, name);
    try {
        DoChange(name);
        return FValidateOnChange ? Validate(name) : true;
    } catch (...) {
        // The owner's failure must not undo or block the store; the field keeps the new value.
        return true;
    }
}

void TPropBase::Refresh(const QString &name)
{
    // While a change is being reported, the read-back returns the value just stored.
    if (FInChange)
        return;
    try {
        QString text;
        if (!DoGetValue(name, text))
            return;
        const QScopedValueRollback loading(FLoading, true);
        SetPropText(name, text);
    } catch (...) {
        // An owner that fails or a text that does not convert leaves the field as it was.
    }
}

bool TPropBase::Validate(const QString &name)
{
    if (FLoading || !OnValidate)
        return true;
    // Detached during its own call, so a handler that sets properties is not re-entered.
    TValidateEvent handler = std::exchange(OnValidate, nullptr);
    const auto reattach = qScopeGuard([&] { OnValidate = std::move(handler); });
    return handler(this, name);
}

void TPropBase::AssignFrom(TPropBase &source)
{
    if (source.FClass == FClass) {
        // The same steps as below, by position: device prototypes are copied this way by the
        // hundred.
        try {
            const std::vector<TPropInfo> &properties = FClass->Properties();
            for (const TPropInfo &info : properties) {
                try {
                    // What SetPropText refuses does not copy; a property without setter is read all
                    // the same (the getter may ask the owner).
                    if (info.Copy)
                        info.Copy(*this, source);
                    else
                        info.Get(source);
                } catch (...) {
                }
            }
            CopyMarks(FMetadata, source.FMetadata);
            RebuildPropertyList();
        } catch (...) {
        }
        return;
    }
    try {
        QStringList names;
        ListPublishedProperties(names);
        for (const QString &name : names) {
            try {
                SetPropText(name, source.GetPropText(name));
            } catch (...) {
                // One property that does not copy does not stop the others.
            }
        }
        for (const QString &name : names)
            if (const TPropMetadata *marks = source.FindMetadata(name))
                MetadataAt(*FClass->Find(name)).Marks = marks->Marks;
        RebuildPropertyList();
    } catch (...) {
    }
}

void TPropBase::AssignWhileMade(TPropBase &source)
{
    const QScopedValueRollback loading(FLoading, true);
    AssignFrom(source);
}

bool TPropBase::NeedsUniqueCheck(const QString &)
{
    return false;
}

bool TPropBase::IsValueInUse(const QString &, const QString &)
{
    return false;
}

const TPropInfo &TPropBase::RequireProperty(const QString &name) const
{
    const TPropInfo *info = FClass->Find(name);
    if (!info)
        throw Exception(QStringLiteral("%1 has no property \"%2\"").arg(FClass->ClassName(), name));
    return *info;
}

QString TPropBase::GetPropText(const QString &name)
{
    return RequireProperty(name).Get(*this);
}

void TPropBase::SetPropText(const QString &name, const QString &text)
{
    const TPropInfo &info = RequireProperty(name);
    if (!info.Set)
        throw Exception(QStringLiteral("Property \"%1\" of %2 is read-only").arg(info.Name, FClass->ClassName()));
    info.Set(*this, text);
}

void TPropBase::ListPublishedProperties(QStringList &list) const
{
    for (const TPropInfo &info : FClass->Properties())
        list.append(info.Name);
}

} // namespace qorv
