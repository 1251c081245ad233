/*
 * Finds the workstation state of a dialer event by its name, its Contact ID code or the device
 * type. The three lookups share one built-in table, which is parsed on the first call and kept for
 * the rest of the run. A bad row therefore raises from whichever lookup comes first, and the next
 * call tries the parse again.
 */
#include "reports/dialer/DialerStates.h"

#include "foundation/BuiltinFiles.h"
#include "foundation/Exception.h"

#include <QHash>

#include <vector>

namespace qorv {

namespace {

struct TRange
{
    // Both ends belong to the range. DeviceOnly matters for "code" rows alone; "active3" rows
    // store false.
    int First, Last;
    QString State;
    bool DeviceOnly;
};

struct TStateTable
{
    QHash<QString, QString> Names;
    std::vector<TRange> Codes;
    std::vector<TRange> Active3;
};

int StateNumber(const QString &Text)
{
    bool ok = false;
    const int value = Text.toInt(&ok);
    if (!ok)
        throw Exception(QStringLiteral("DialerStates.txt: '%1' is not a valid integer value").arg(Text));
    return value;
}

const TStateTable &Table()
{
    static const TStateTable table = [] {
        TStateTable t;
        for (const QStringList &row : BuiltinTableRows(QStringLiteral("reports/DialerStates.txt"))) {
            // The column count is part of the match, so a known row kind with a missing or extra
            // column raises as a bad row.
            if (row.value(0) == QLatin1String("name") && row.size() == 3)
                t.Names.insert(row[1], row[2]);
            else if (row.value(0) == QLatin1String("code") && row.size() == 5)
                t.Codes.push_back({StateNumber(row[1]), StateNumber(row[2]), row[3], row[4] == QLatin1String("Yes")});
            else if (row.value(0) == QLatin1String("active3") && row.size() == 4)
                t.Active3.push_back({StateNumber(row[1]), StateNumber(row[2]), row[3], false});
            else
                throw Exception(QStringLiteral("DialerStates.txt: bad row '%1'").arg(row.join(QLatin1Char('\t'))));
        }
        return t;
    }();
    return table;
}

const QString Trouble = QStringLiteral("Trouble");

} // namespace

QString StateOfEventName(const QString &Name)
{
    return Table().Names.value(Name, Trouble);
}

std::optional<QString> StateOfActiveCode(const QString &CID, bool DeviceRow)
{
    bool ok = false;
    const int code = CID.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    // The first matching range wins, so row order matters where ranges overlap. A device-only
    // range is passed over for other rows and the search goes on.
    for (const TRange &range : Table().Codes)
        if (code >= range.First && code <= range.Last && (DeviceRow || !range.DeviceOnly))
            return range.State;
    return std::nullopt;
}

QString StateOfActive3(int DeviceType)
{
    for (const TRange &range : Table().Active3)
        if (DeviceType >= range.First && DeviceType <= range.Last)
            return range.State;
    return Trouble;
}

} // namespace qorv
