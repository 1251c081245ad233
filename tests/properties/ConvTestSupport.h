#pragma once
// Helpers for the tests of the conventional property sets: the rows an inspector shows, and owners
// that keep values by name the way a panel does (exact names, index passed along).
#include "properties/PropConvSupport.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace qorv::test {

// The captions of the visible rows, in display order.
inline QStringList RowCaptions(TPropBase &Object)
{
    QStringList rows;
    for (int i = 0; i < Object.GetPropertyCount(); ++i)
        rows.append(Object.GetPropCaption(Object.GetPropertyName(i)));
    return rows;
}

inline QStringList RowNames(const TPropBase &Object)
{
    QStringList rows;
    for (int i = 0; i < Object.GetPropertyCount(); ++i)
        rows.append(Object.GetPropertyName(i));
    return rows;
}

// An owner of indexed objects: answers from Values by exact name, records "index:name=value".
class TIndexOwner
{
public:
    QMap<QString, QString> Values;
    QStringList Changes;
    QStringList Asked; // "index:name"
    QString FailFor;   // a name the owner fails on

    TPropIndexed::TIndexChangeEvent ChangeHandler()
    {
        return [this](int index, const QString &name, const QString &text) {
            Changes.append(QStringLiteral("%1:%2=%3").arg(index).arg(name, text));
            Values[name] = text;
            return true;
        };
    }
    TPropIndexed::TIndexGetValueEvent GetValueHandler()
    {
        return [this](int index, const QString &name, QString &text) {
            Asked.append(QStringLiteral("%1:%2").arg(index).arg(name));
            if (name == FailFor)
                throw std::runtime_error("not in the document");
            text = Values.value(name);
        };
    }
    void Bind(TPropIndexed &object)
    {
        object.OnIndexChange = ChangeHandler();
        object.OnIndexGetValue = GetValueHandler();
    }
};

// An owner bound through the base pair (Sender, Name, ValueText).
class TNameOwner
{
public:
    QMap<QString, QString> Values;
    QStringList Changes; // "name=value"
    QStringList Asked;
    QString FailFor;

    TPropBase::TChangeEvent ChangeHandler()
    {
        return [this](TPropBase *, const QString &name, const QString &text) {
            Changes.append(name + QLatin1Char('=') + text);
            Values[name] = text;
            return true;
        };
    }
    TPropBase::TGetValueEvent GetValueHandler()
    {
        return [this](TPropBase *, const QString &name, QString &text) {
            Asked.append(name);
            if (name == FailFor)
                throw std::runtime_error("not in the document");
            text = Values.value(name);
        };
    }
    void Bind(TPropBase &object)
    {
        object.OnChange = ChangeHandler();
        object.OnGetValue = GetValueHandler();
    }
};

} // namespace qorv::test
