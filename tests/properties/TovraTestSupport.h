#pragma once
// Helpers for the tests of the addressable property sets.
#include "properties/PropBase.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace qorv::test {

inline QStringList VisibleRowsOf(const TPropBase &object)
{
    QStringList rows;
    for (int i = 0; i < object.GetPropertyCount(); ++i)
        rows.append(object.GetPropertyName(i));
    return rows;
}

// An owner that answers from a name table and records every name it is asked for or told about.
struct TRecordingOwner
{
    QMap<QString, QString> Values;
    QStringList Asked;
    QStringList Told;

    void Bind(TPropBase &object)
    {
        object.OnGetValue = [this](TPropBase *, const QString &name, QString &text) {
            Asked.append(name);
            text = Values.value(name);
        };
        // Returns whether the name was handled, as the owners' change handlers do.
        object.OnChange = [this](TPropBase *, const QString &name, const QString &text) {
            Told.append(name);
            Values[name] = text;
            return true;
        };
    }
};

} // namespace qorv::test
