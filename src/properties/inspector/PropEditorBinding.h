#pragma once
// What every in-place editor keeps: the objects it writes to, the property name, the values the
// objects had when it was attached, and how it writes a text into all of them.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace qorv {

class TPropBase;

class TPropEditorBinding
{
public:
    // Binds to a list (nothing happens for an empty one) and remembers the objects' values.
    void Bind(const QList<TPropBase *> &List, const QString &Name);
    void Unbind();

    TPropBase *Object() const { return FObjects.isEmpty() ? nullptr : FObjects.first(); }
    const QList<TPropBase *> &Objects() const { return FObjects; }
    const QString &Name() const { return FName; }
    const QStringList &OldValues() const { return FOldValues; }
    QString FirstOldValue() const { return FOldValues.value(0); }
    // The first object's value as text; empty without one or when it cannot be read.
    QString Value() const;

    // Sets Name of every object to Text; an object whose setter fails gets its old value back.
    // False when any setter failed.
    bool Apply(const QString &Text) const;
    // Every object gets its remembered value back; failures are ignored.
    void Restore() const;
    // Remembers the objects' current values as the old ones (after a value was taken).
    void RememberValues();

private:
    QList<TPropBase *> FObjects;
    QString FName;
    QStringList FOldValues;
};

} // namespace qorv
