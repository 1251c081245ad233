/*
 * Translates a LED frame into assignments to named controls, using a text table whose rows hold a
 * key and then one name pattern per replica. Assignments walks the frame and asks Control for each
 * name; Control finds the pattern by key and replica, then fills in the model name and number. A
 * lookup that finds nothing yields an empty name, and Assignments drops it.
 */
#include "ui/connection/LedControlTable.h"

#include "foundation/BuiltinFiles.h"

#include <iterator>

namespace qorv {

namespace {

// The order is the column order of the table's rows, and ReplicaOf indexes it too, so the array
// and the table must change together.
const char *const Replicas[] = {"Kelm", "Brom", "Tarn", "Orvel", "Pask", "Hobe"};
// Indexed by the LED's position within Frame.Zones, so the order must match the frame's.
const char *const ZoneKeys[] = {"ZoneAlarm", "ZoneTrouble", "ZoneSupervisory"};

int ReplicaColumn(const QString &Replica)
{
    for (int i = 0; i < int(std::size(Replicas)); ++i)
        if (Replica == QLatin1String(Replicas[i]))
            return i;
    return -1;
}

} // namespace

const TLedControlTable &TLedControlTable::Builtin()
{
    static const TLedControlTable table(BuiltinTableRows(QStringLiteral("ui/LedControls.txt")));
    return table;
}

TLedControlTable::TLedControlTable(const QList<QStringList> &Rows)
{
    for (const QStringList &row : Rows)
        if (!row.isEmpty())
            FRows.push_back(TRow{row.first(), row.mid(1)});
}

QString TLedControlTable::ReplicaOf(int Model)
{
    if (Model < 0 || Model > 19)
        return {};
    if (Model <= 2)
        return QStringLiteral("Kelm");
    if (Model <= 11)
        return QStringLiteral("Brom");
    // From 12 on, two models share a replica: 17 gives 2 + 5 / 2 = 4, "Pask". The range check
    // above keeps the index at 5 or less.
    return QLatin1String(Replicas[2 + (Model - 12) / 2]);
}

QString TLedControlTable::ReplicaModelName(int Model)
{
    const QString replica = ReplicaOf(Model);
    if (Model < 0 || Model > 11)
        return replica;
    // Both lettered groups start at a multiple of 3, so the remainder restarts at A: model 4 is
    // "BromB".
    return replica + QChar(u'A' + (Model % 3));
}

QString TLedControlTable::Pattern(const QString &Key, const QString &Replica) const
{
    const int column = ReplicaColumn(Replica);
    if (column < 0)
        return {};
    for (const TRow &row : FRows)
        if (row.Key == Key) {
            // A row too short for the column gives an empty string, the same result as "-".
            const QString pattern = row.Controls.value(column);
            return pattern == QLatin1String("-") ? QString() : pattern;
        }
    return {};
}

QString TLedControlTable::Control(const QString &Key, int Model, int Number) const
{
    QString pattern = Pattern(Key, ReplicaOf(Model));
    if (pattern.isEmpty())
        return {};
    pattern.replace(QLatin1String("%1"), ReplicaModelName(Model));
    pattern.replace(QLatin1String("%2"), QString::number(Number));
    return pattern;
}

QStringList TLedControlTable::PanelLeds(const QString &Replica, const QString &Name) const
{
    QStringList names;
    for (int f = 0; f < LedFunctionCount; ++f) {
        QString pattern = Pattern(LedFunctionName(TLedFunction(f)), Replica);
        // Here the caller's Name fills the placeholder, not a name derived from a model.
        if (!pattern.isEmpty())
            names << pattern.replace(QLatin1String("%1"), Name);
    }
    return names;
}

std::vector<TLedAssignment> TLedControlTable::Assignments(const TLedFrame &Frame, int Model) const
{
    std::vector<TLedAssignment> out;
    const auto add = [&](TLedAssignment::TKind Kind, const QString &Control, bool On, TLedColour Colour) {
        if (!Control.isEmpty())
            out.push_back(TLedAssignment{Kind, Control, On, Colour});
    };
    for (int f = 0; f < LedFunctionCount; ++f)
        if (const std::optional<TLed> &led = Frame.Panel[size_t(f)])
            add(TLedAssignment::PanelLed, Control(TLedFunction(f), Model), led->On, led->Colour);
    for (int n = 1; n <= MaxConvZones; ++n) {
        // Control names count from 1 and the frame's arrays from 0: zone 1 is Frame.Zones[0]. An
        // unset value produces no assignment.
        for (int led = 0; led < 3; ++led)
            if (const auto &colour = Frame.Zones[size_t(n - 1)][size_t(led)])
                add(TLedAssignment::ColourOnly, Control(QLatin1String(ZoneKeys[led]), Model, n), true, *colour);
        if (const auto &disabled = Frame.ZoneDisabled[size_t(n - 1)])
            add(TLedAssignment::DisableButton, Control(QStringLiteral("ZoneDisable"), Model, n), *disabled, TLedColour::Red);
    }
    for (int n = 1; n <= MaxConvCircuits; ++n) {
        if (const auto &colour = Frame.Circuits[size_t(n - 1)])
            add(TLedAssignment::ColourOnly, Control(QStringLiteral("Circuit"), Model, n), true, *colour);
        if (const auto &disabled = Frame.CircuitDisabled[size_t(n - 1)])
            add(TLedAssignment::DisableButton, Control(QStringLiteral("CircuitDisable"), Model, n), *disabled, TLedColour::Red);
    }
    return out;
}

} // namespace qorv
