#pragma once
// Small property classes and an owner that keeps their values, for the tests of the core.
#include "properties/PropBase.h"
#include "properties/PropertyType.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace qorv::test {

// One property of every kind, an owner name that differs from the published one, a setter with a
// side effect and a property without setter.
#define QORV_PROPERTIES_TPropKinds(P, C, R)                            \
    P(QString, Title)                                                  \
    P(int, Count)                                                      \
    P(qint64, Mask)                                                    \
    P(quint16, Port)                                                   \
    P(bool, Enabled)                                                   \
    P(WideString, Correlation)                                         \
    P(TTovraZoneType, Zone_Type)                                       \
    P(TTovraVoltage, Voltage)                                          \
    P(TTovraResetInhibit, Reset_Inhibit, "Reset_inhibit")              \
    C(TNoYes, Daylight_Saving_Time)                                    \
    R(TNoYes, DST)

class TPropKinds : public TPropBase
{
    QORV_PUBLISHED(TPropKinds, TPropBase)
public:
    explicit TPropKinds(const TPropClass &cls = Class()) : TPropBase(cls)
    {
        FCount = 7;
        FZone_Type = TTovraZoneType::szMonitor;
    }
};

// A subclass: its own properties follow the inherited ones.
#define QORV_PROPERTIES_TPropKindsChild(P, C, R) \
    P(QString, Comment)                          \
    P(TClassType, Loop_Class)

class TPropKindsChild : public TPropKinds
{
    QORV_PUBLISHED(TPropKindsChild, TPropKinds)
public:
    // Hides a row in the constructor, as property sets do: the list must still know every property
    // of this class.
    explicit TPropKindsChild(const TPropClass &cls = Class()) : TPropKinds(cls) { HideProperty("Mask"); }
};

// Keeps values by name the way a panel does: exact, case-sensitive names; a name it does not know
// is left alone.
class TFakeOwner
{
public:
    QMap<QString, QString> Values;
    QStringList Changes; // "Name=Value" in the order reported
    int Reads = 0;
    bool FailChanges = false;
    bool FailReads = false;

    void Bind(TPropBase &object)
    {
        object.OnChange = [this](TPropBase *, const QString &name, const QString &text) {
            Changes.append(name + QLatin1Char('=') + text);
            if (FailChanges)
                throw std::runtime_error("owner refuses");
            Values[name] = text;
            return true;
        };
        object.OnGetValue = [this](TPropBase *, const QString &name, QString &text) {
            ++Reads;
            if (FailReads)
                throw std::runtime_error("owner cannot read");
            if (Values.contains(name))
                text = Values.value(name);
        };
    }
};

} // namespace qorv::test
