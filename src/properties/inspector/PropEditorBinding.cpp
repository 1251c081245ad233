/*
 * Reads and writes one named property across a list of objects, with exceptions from getters and
 * setters kept inside. Old values are matched to objects by index, so both lists must stay the
 * same length and order.
 */
#include "properties/inspector/PropEditorBinding.h"

#include "properties/PropBase.h"

namespace qorv {

void TPropEditorBinding::Bind(const QList<TPropBase *> &List, const QString &Name)
{
    if (List.isEmpty())
        return;
    FObjects = List;
    FName = Name;
    RememberValues();
}

void TPropEditorBinding::RememberValues()
{
    FOldValues.clear();
    for (TPropBase *object : std::as_const(FObjects)) {
        QString value;
        try {
            value = object->GetPropText(FName);
        } catch (...) {
            // An object that cannot be read is restored to an empty text.
        }
        // Appended after a failed read too: a skipped entry would shift the values of the objects
        // behind it.
        FOldValues.append(value);
    }
}

void TPropEditorBinding::Unbind()
{
    FObjects.clear();
    FOldValues.clear();
}

QString TPropEditorBinding::Value() const
{
    if (!Object())
        return QString();
    try {
        return Object()->GetPropText(FName);
    } catch (...) {
        return QString();
    }
}

bool TPropEditorBinding::Apply(const QString &Text) const
{
    bool allSet = true;
    for (int i = 0; i < FObjects.size(); ++i) {
        try {
            FObjects.at(i)->SetPropText(FName, Text);
        } catch (...) {
            allSet = false;
            try {
                // This can fail as well. The loop still goes on, so one refusing object doesn't
                // keep the text from the others.
                FObjects.at(i)->SetPropText(FName, FOldValues.value(i));
            } catch (...) {
            }
        }
    }
    return allSet;
}

void TPropEditorBinding::Restore() const
{
    for (int i = 0; i < FObjects.size(); ++i) {
        try {
            FObjects.at(i)->SetPropText(FName, FOldValues.value(i));
        } catch (...) {
        }
    }
}

} // namespace qorv
