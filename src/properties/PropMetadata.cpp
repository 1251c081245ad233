// The metadata half of TPropBase: order, marks, captions, editor kinds, limits, error texts, help.
#include "properties/PropBase.h"

#include "foundation/Common.h"
#include "foundation/Exception.h"
#include "properties/HelpUrl.h"

#include <algorithm>

namespace qorv {

namespace {

bool SameName(QStringView a, QStringView b)
{
    return SamePropName(a, b);
}

bool Contains(const QStringList &list, const QString &name)
{
    return std::ranges::any_of(list, [&](const QString &s) { return SameName(s, name); });
}

void AddOnce(QStringList &list, const QString &name)
{
    if (!Contains(list, name))
        list.append(name);
}

void Remove(QStringList &list, const QString &name)
{
    list.removeIf([&](const QString &s) { return SameName(s, name); });
}

template <class T>
const T *Lookup(const QList<std::pair<QString, T>> &list, const QString &name)
{
    for (const auto &[key, value] : list)
        if (SameName(key, name))
            return &value;
    return nullptr;
}

template <class T>
T LookupOr(const QList<std::pair<QString, T>> &list, const QString &name, T fallback)
{
    const T *value = Lookup(list, name);
    return value ? *value : fallback;
}

template <class T>
void Register(QList<std::pair<QString, T>> &list, const QString &name, T value)
{
    // Searched without detaching the shared list.
    for (qsizetype i = 0; i < list.size(); ++i)
        if (SameName(std::as_const(list)[i].first, name)) {
            list[i].second = std::move(value);
            return;
        }
    list.emplace_back(name, std::move(value));
}

QString EnumCaptionKey(const QString &name, const QString &value)
{
    return name + QLatin1Char('-') + value;
}

QString ExcludedValueKey(const QString &name, const QString &value)
{
    return name + QLatin1Char('|') + value;
}

QString UnderscoresAsBlanks(QString text)
{
    return text.replace(QLatin1Char('_'), QLatin1Char(' '));
}

} // namespace

// ---- Registration ----

void TPropBase::AddPropertyOrder(const QString &Name)
{
    FOrder.append(Name);
}

void TPropBase::RebuildPropertyList()
{
    FVisible.clear();
    if (!FOrder.isEmpty()) {
        for (const QString &name : std::as_const(FOrder))
            if (!IsHidden(name))
                FVisible.append(name);
        return;
    }
    for (const TPropInfo &info : FClass->Properties())
        if (!IsHidden(info.Name))
            FVisible.append(info.Name);
}

void TPropBase::SetPropCaption(const QString &Name, const QString &Caption)
{
    Register(FCaptions, Name, Caption);
}

void TPropBase::SetEnumCaption(const QString &Name, const QString &Value, const QString &Caption)
{
    Register(FEnumCaptions, EnumCaptionKey(Name, Value), Caption);
}

void TPropBase::SetEditorKind(const QString &Name, quint8 Kind)
{
    Register(FEditorKinds, Name, Kind);
}

void TPropBase::SetReadOnly(const QString &Name)
{
    AddOnce(FReadOnly, Name);
}

void TPropBase::SetWritable(const QString &Name)
{
    Remove(FReadOnly, Name);
}

void TPropBase::SetAllReadOnly()
{
    for (const QString &name : std::as_const(FVisible))
        AddOnce(FReadOnly, name);
}

void TPropBase::SetAllWritable()
{
    for (const QString &name : std::as_const(FVisible))
        Remove(FReadOnly, name);
}

void TPropBase::SetAlwaysReadOnly(const QString &Name)
{
    AddOnce(FAlwaysReadOnly, Name);
}

void TPropBase::ExcludeEnumValue(const QString &Name, const QString &Value)
{
    AddOnce(FExcludedValues, ExcludedValueKey(Name, Value));
}

void TPropBase::IncludeEnumValue(const QString &Name, const QString &Value)
{
    Remove(FExcludedValues, ExcludedValueKey(Name, Value));
}

void TPropBase::ExcludeAllEnumValues(const QString &Name)
{
    const TPropInfo *info = FClass->Find(Name);
    if (!info || !info->Enum)
        return;
    for (int i = 0; i < info->Enum->Count(); ++i)
        ExcludeEnumValue(Name, info->Enum->Name(i));
}

void TPropBase::SetEnumSorted(const QString &Name, bool On)
{
    if (On)
        AddOnce(FSortedEnums, Name);
    else
        Remove(FSortedEnums, Name);
}

void TPropBase::HideProperty(const QString &Name)
{
    AddOnce(FHidden, Name);
    RebuildPropertyList();
    FirePropertyListChanged();
}

void TPropBase::SetPropertyVisible(const QString &Name, bool Visible)
{
    if (!Visible) {
        HideProperty(Name);
        return;
    }
    if (!IsHidden(Name))
        return;
    Remove(FHidden, Name);
    RebuildPropertyList();
    FirePropertyListChanged();
}

void TPropBase::HideAllProperties()
{
    for (const QString &name : std::as_const(FVisible))
        AddOnce(FHidden, name);
    RebuildPropertyList();
}

void TPropBase::FirePropertyListChanged()
{
    if (OnPropertyListChanged)
        OnPropertyListChanged(this);
}

void TPropBase::SetMaxLength(const QString &Name, int N)
{
    Register(FMaxLengths, Name, N);
}

void TPropBase::SetMinLength(const QString &Name, int N)
{
    Register(FMinLengths, Name, N);
}

void TPropBase::SetMinValue(const QString &Name, int N)
{
    Register(FMinValues, Name, N);
}

void TPropBase::SetMaxValue(const QString &Name, int N)
{
    Register(FMaxValues, Name, N);
}

void TPropBase::SetErrorText(const QString &Name, int Code, const QString &Text)
{
    // Replaced only under the exact same spelling; lookups take the first entry in any case.
    for (TErrorEntry &entry : FErrorTexts)
        if (entry.Code == Code && entry.Name == Name) {
            entry.Text = Text;
            return;
        }
    FErrorTexts.push_back({Name, Code, Text});
}

void TPropBase::SetSecret(const QString &Name)
{
    AddOnce(FSecrets, Name);
}

// ---- Queries ----

QString TPropBase::GetPropertyName(int I) const
{
    if (I < 0 || I >= FVisible.size())
        throw Exception(QStringLiteral("List index out of bounds (%1)").arg(I));
    return FVisible.at(I);
}

bool TPropBase::IsHidden(const QString &Name) const
{
    return Contains(FHidden, Name);
}

bool TPropBase::IsReadOnly(const QString &Name) const
{
    return Contains(FAlwaysReadOnly, Name) || Contains(FReadOnly, Name);
}

bool TPropBase::IsAlwaysReadOnly(const QString &Name) const
{
    return Contains(FAlwaysReadOnly, Name);
}

bool TPropBase::IsEnumValueExcluded(const QString &Name, const QString &Value) const
{
    return Contains(FExcludedValues, ExcludedValueKey(Name, Value));
}

bool TPropBase::IsEnumSorted(const QString &Name) const
{
    return Contains(FSortedEnums, Name);
}

bool TPropBase::IsSecret(const QString &Name) const
{
    return Contains(FSecrets, Name);
}

quint8 TPropBase::GetEditorKind(const QString &Name) const
{
    return LookupOr<quint8>(FEditorKinds, Name, 0);
}

int TPropBase::GetMaxLength(const QString &Name, int Default) const
{
    return LookupOr(FMaxLengths, Name, Default);
}

int TPropBase::GetMinLength(const QString &Name) const
{
    return LookupOr(FMinLengths, Name, NoMinLength);
}

int TPropBase::GetMinValue(const QString &Name) const
{
    return LookupOr(FMinValues, Name, 0);
}

int TPropBase::GetMaxValue(const QString &Name) const
{
    return LookupOr(FMaxValues, Name, 0);
}

bool TPropBase::HasLengthLimit(const QString &Name) const
{
    return Lookup(FMinLengths, Name) || Lookup(FMaxLengths, Name);
}

bool TPropBase::HasValueRange(const QString &Name) const
{
    return Lookup(FMinValues, Name) || Lookup(FMaxValues, Name);
}

QString TPropBase::GetErrorText(const QString &Name, int Code)
{
    for (const TErrorEntry &entry : FErrorTexts)
        if (entry.Code == Code && SameName(entry.Name, Name))
            return entry.Text;
    return QString();
}

QString TPropBase::GetPropCaption(const QString &Name)
{
    if (const QString *caption = Lookup(FCaptions, Name))
        return *caption;
    const QString caption = UnderscoresAsBlanks(Name);
    if (caption != Name)
        SetPropCaption(Name, caption);
    return caption;
}

QString TPropBase::GetEnumCaption(const QString &Name, const QString &Value)
{
    const QString *registered = Lookup(FEnumCaptions, EnumCaptionKey(Name, Value));
    QString text = registered ? *registered : Value;
    // The edition 5 range sells this model under another name.
    if (EditionCode == 5 && text == QLatin1String("M87"))
        text = QStringLiteral("P87");
    const QString caption = UnderscoresAsBlanks(text);
    // Registered under the text itself, so that EnumValueFromCaption maps the caption back.
    if (caption != text)
        SetEnumCaption(Name, text, caption);
    return caption;
}

QString TPropBase::EnumValueFromCaption(const QString &Name, const QString &Caption) const
{
    const QString prefix = EnumCaptionKey(Name, QString());
    for (const auto &[key, caption] : FEnumCaptions)
        if (caption == Caption && key.startsWith(prefix, Qt::CaseInsensitive))
            return key.mid(prefix.size());
    return Caption;
}

QString TPropBase::GetHelpUrl(const QString &Name)
{
    QString topic = Name;
    topic.replace(QLatin1Char(' '), QLatin1Char('_'));
    return EmbeddedHelpUrl(FHelpFolder + FHelpTopicPrefix + topic);
}

} // namespace qorv
