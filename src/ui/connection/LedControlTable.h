#pragma once
// The LED controls of every panel model's front replica (data/ui/LedControls.txt): which control
// shows an LED function, a zone LED, a circuit LED or a Disable button of a model. A lookup that
// the table does not cover finds no control; the replica then shows nothing for it.
#include "ui/connection/LedLogic.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace qorv {

// One control to set: a panel LED (lit in a colour or switched off), a zone or circuit LED (its lit
// colour only) or a Disable button (red while disabled).
struct TLedAssignment
{
    enum TKind { PanelLed, ColourOnly, DisableButton };
    TKind Kind = PanelLed;
    QString Control;
    bool On = true; // a Disable button: disabled
    TLedColour Colour = TLedColour::Silver;
    bool operator==(const TLedAssignment &) const = default;
};

class TLedControlTable
{
public:
    // The table of the program.
    static const TLedControlTable &Builtin();
    // Rows as the data file holds them: a key and one column per replica.
    explicit TLedControlTable(const QList<QStringList> &Rows);

    // The replica column of a TPanelType ordinal ("Kelm", "Brom", "Tarn", "Orvel", "Pask", "Hobe")
    // and the name its conventional controls carry ("KelmA" .. "BromC"; the addressable front's
    // name); empty outside the models.
    static QString ReplicaOf(int Model);
    static QString ReplicaModelName(int Model);

    // The control of Key ("Alarm" .. "Drill", "ZoneAlarm", "Circuit", ...) on Model's replica for
    // zone or circuit Number; empty when there is none.
    QString Control(const QString &Key, int Model, int Number = 0) const;
    QString Control(TLedFunction Function, int Model) const { return Control(LedFunctionName(Function), Model); }
    // The panel LEDs of a replica (Replica as ReplicaOf gives, Name the conventional model's name),
    // in the table's order.
    QStringList PanelLeds(const QString &Replica, const QString &Name) const;

    // What the frame sets on Model's replica; entries without a control are left out.
    std::vector<TLedAssignment> Assignments(const TLedFrame &Frame, int Model) const;

private:
    struct TRow
    {
        QString Key;
        QStringList Controls; // by replica column
    };
    QString Pattern(const QString &Key, const QString &Replica) const;

    std::vector<TRow> FRows;
};

} // namespace qorv
