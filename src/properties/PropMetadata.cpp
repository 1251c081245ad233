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

bool ContainsName(const QStringList &list, QStringView name)
{
    return std::any_of(list.begin(), list.end(), [&](const QString &item) { return SamePropName(item, name); });
}

QString UnderscoresAsBlanks(QString text)
{
    return text.replace(QLatin1Char('_'), QLatin1Char(' '));
}

// Value names match in any letter case, error codes exactly.
bool SameKey(const QString &a, const QString &b)
{
    return SameName(a, b);
}

bool SameKey(int a, int b)
{
    return a == b;
}

// The text of a list of (key, text) pairs whose key matches; null when none does.
template <class Key>
QString *FindEntry(std::vector<std::pair<Key, QString>> &list, const Key &key)
{
    for (auto &[k, text] : list)
        if (SameKey(k, key))
            return &text;
    return nullptr;
}

template <class Key>
void SetEntry(std::vector<std::pair<Key, QString>> &list, const Key &key, const QString &text)
{
    if (QString *old = FindEntry(list, key))
        *old = text;
    else
        list.emplace_back(key, text);
}

} // namespace

// ---- The records ----

const TPropMetadata *TPropBase::FindMetadata(QStringView name) const
{
    const TPropInfo *info = FClass->Find(name);
    return info ? &FMetadata[std::size_t(info - FClass->Properties().data())] : nullptr;
}

TPropMetadata *TPropBase::FindMetadata(QStringView name)
{
    return const_cast<TPropMetadata *>(std::as_const(*this).FindMetadata(name));
}

TPropMetadata &TPropBase::Metadata(const QString &name)
{
    const TPropInfo &info = RequireProperty(name);
    return FMetadata[std::size_t(&info - FClass->Properties().data())];
}

// ---- Registration ----

void TPropBase::AddPropertyOrder(const QString &name)
{
    RequireProperty(name);
    FOrder.append(name);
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
    const std::vector<TPropInfo> &properties = FClass->Properties();
    for (std::size_t i = 0; i < properties.size(); ++i)
        if (!FMetadata[i].Marks.Hidden)
            FVisible.append(properties[i].Name);
}

void TPropBase::SetPropCaption(const QString &name, const QString &caption)
{
    Metadata(name).Marks.Caption = caption;
}

void TPropBase::SetEnumCaption(const QString &name, const QString &value, const QString &caption)
{
    SetEntry(Metadata(name).Marks.EnumCaptions, value, caption);
}

void TPropBase::SetEditorKind(const QString &name, quint8 kind)
{
    Metadata(name).EditorKind = kind;
}

void TPropBase::SetReadOnly(const QString &name)
{
    Metadata(name).Marks.ReadOnly = true;
}

void TPropBase::SetWritable(const QString &name)
{
    Metadata(name).Marks.ReadOnly = false;
}

void TPropBase::SetAllReadOnly()
{
    for (const QString &name : std::as_const(FVisible))
        SetReadOnly(name);
}

void TPropBase::SetAllWritable()
{
    for (const QString &name : std::as_const(FVisible))
        SetWritable(name);
}

void TPropBase::SetAlwaysReadOnly(const QString &name)
{
    Metadata(name).Marks.AlwaysReadOnly = true;
}

void TPropBase::ExcludeEnumValue(const QString &name, const QString &value)
{
    QStringList &excluded = Metadata(name).Marks.ExcludedValues;
    if (!ContainsName(excluded, value))
        excluded.append(value);
}

void TPropBase::IncludeEnumValue(const QString &name, const QString &value)
{
    Metadata(name).Marks.ExcludedValues.removeIf([&](const QString &v) { return SameName(v, value); });
}

void TPropBase::ExcludeAllEnumValues(const QString &name)
{
    const TEnumInfo *values = RequireProperty(name).Enum;
    if (!values)
        return;
    for (int i = 0; i < values->Count(); ++i)
        ExcludeEnumValue(name, values->Name(i));
}

void TPropBase::SetEnumSorted(const QString &name, bool on)
{
    Metadata(name).Marks.EnumSorted = on;
}

void TPropBase::HideProperty(const QString &name)
{
    Metadata(name).Marks.Hidden = true;
    RebuildPropertyList();
    FirePropertyListChanged();
}

void TPropBase::SetPropertyVisible(const QString &name, bool visible)
{
    if (!visible) {
        HideProperty(name);
        return;
    }
    bool &hidden = Metadata(name).Marks.Hidden;
    if (!hidden)
        return;
    hidden = false;
    RebuildPropertyList();
    FirePropertyListChanged();
}

void TPropBase::HideAllProperties()
{
    for (const QString &name : std::as_const(FVisible))
        Metadata(name).Marks.Hidden = true;
    RebuildPropertyList();
}

void TPropBase::FirePropertyListChanged()
{
    if (OnPropertyListChanged)
        OnPropertyListChanged(this);
}

void TPropBase::SetMaxLength(const QString &name, int limit)
{
    Metadata(name).MaxLength = limit;
}

void TPropBase::SetMinLength(const QString &name, int limit)
{
    Metadata(name).MinLength = limit;
}

void TPropBase::SetMinValue(const QString &name, int limit)
{
    Metadata(name).MinValue = limit;
}

void TPropBase::SetMaxValue(const QString &name, int limit)
{
    Metadata(name).MaxValue = limit;
}

void TPropBase::SetErrorText(const QString &name, int code, const QString &text)
{
    SetEntry(Metadata(name).ErrorTexts, code, text);
}

void TPropBase::SetSecret(const QString &name)
{
    Metadata(name).Marks.Secret = true;
}

// ---- Queries ----

QString TPropBase::GetPropertyName(int index) const
{
    if (index < 0 || index >= FVisible.size())
        throw Exception(QStringLiteral("List index out of bounds (%1)").arg(index));
    return FVisible.at(index);
}

bool TPropBase::IsHidden(const QString &name) const
{
    const TPropMetadata *record = FindMetadata(name);
    return record && record->Marks.Hidden;
}

bool TPropBase::IsReadOnly(const QString &name) const
{
    const TPropMetadata *record = FindMetadata(name);
    return record && (record->Marks.AlwaysReadOnly || record->Marks.ReadOnly);
}

bool TPropBase::IsAlwaysReadOnly(const QString &name) const
{
    const TPropMetadata *record = FindMetadata(name);
    return record && record->Marks.AlwaysReadOnly;
}

bool TPropBase::IsEnumValueExcluded(const QString &name, const QString &value) const
{
    const TPropMetadata *record = FindMetadata(name);
    return record && ContainsName(record->Marks.ExcludedValues, value);
}

bool TPropBase::IsEnumSorted(const QString &name) const
{
    const TPropMetadata *record = FindMetadata(name);
    return record && record->Marks.EnumSorted;
}

bool TPropBase::IsSecret(const QString &name) const
{
    const TPropMetadata *record = FindMetadata(name);
    return record && record->Marks.Secret;
}

quint8 TPropBase::GetEditorKind(const QString &name) const
{
    const TPropMetadata *record = FindMetadata(name);
    return record ? record->EditorKind : 0;
}

int TPropBase::GetMaxLength(const QString &name, int fallback) const
{
    const TPropMetadata *record = FindMetadata(name);
    return record ? record->MaxLength.value_or(fallback) : fallback;
}

int TPropBase::GetMinLength(const QString &name) const
{
    const TPropMetadata *record = FindMetadata(name);
    return record ? record->MinLength.value_or(NoMinLength) : NoMinLength;
}

int TPropBase::GetMinValue(const QString &name) const
{
    const TPropMetadata *record = FindMetadata(name);
    return record ? record->MinValue.value_or(0) : 0;
}

int TPropBase::GetMaxValue(const QString &name) const
{
    const TPropMetadata *record = FindMetadata(name);
    return record ? record->MaxValue.value_or(0) : 0;
}

bool TPropBase::HasLengthLimit(const QString &name) const
{
    const TPropMetadata *record = FindMetadata(name);
    return record && (record->MinLength || record->MaxLength);
}

bool TPropBase::HasValueRange(const QString &name) const
{
    const TPropMetadata *record = FindMetadata(name);
    return record && (record->MinValue || record->MaxValue);
}

QString TPropBase::GetErrorText(const QString &name, int code)
{
    TPropMetadata *record = FindMetadata(name);
    const QString *text = record ? FindEntry(record->ErrorTexts, code) : nullptr;
    return text ? *text : QString();
}

QString TPropBase::GetPropCaption(const QString &name)
{
    TPropMetadata *record = FindMetadata(name);
    if (record && record->Marks.Caption)
        return *record->Marks.Caption;
    const QString caption = UnderscoresAsBlanks(name);
    if (record && caption != name)
        record->Marks.Caption = caption;
    return caption;
}

QString TPropBase::GetEnumCaption(const QString &name, const QString &value)
{
    TPropMetadata *record = FindMetadata(name);
    const QString *registered = record ? FindEntry(record->Marks.EnumCaptions, value) : nullptr;
    QString text = registered ? *registered : value;
    // The edition 5 range sells this model under another name.
    if (EditionCode == 5 && text == QLatin1String("M87"))
        text = QStringLiteral("P87");
    const QString caption = UnderscoresAsBlanks(text);
    // Registered under the text itself, so that EnumValueFromCaption maps the caption back.
    if (record && caption != text)
        SetEntry(record->Marks.EnumCaptions, text, caption);
    return caption;
}

QString TPropBase::EnumValueFromCaption(const QString &name, const QString &caption) const
{
    if (const TPropMetadata *record = FindMetadata(name))
        for (const auto &[value, registered] : record->Marks.EnumCaptions)
            if (registered == caption)
                return value;
    return caption;
}

QString TPropBase::GetHelpUrl(const QString &name)
{
    QString topic = name;
    topic.replace(QLatin1Char(' '), QLatin1Char('_'));
    return EmbeddedHelpUrl(FHelpFolder + FHelpTopicPrefix + topic);
}

} // namespace qorv
