/*
 * Turns a panel's data set into the CSV lines of its dialer events, limited to those that report
 * to one IP account. Rows clears the earlier result and reads the loop count, then walks the
 * devices loop by loop, the system events, the zones and the correlation groups. Events that pass
 * become rows through CsvRow, and system events take a detour through SystemEventRow, which may
 * hold or drop them using the loop count read at the start. DialerCsvBytes joins header and rows
 * into the file's content.
 */
#include "reports/dialer/DialerCsv.h"

#include "foundation/Common.h"
#include "panels/NotificationPresets.h"
#include "panels/TovraTables.h"
#include "reports/dialer/DialerCodes.h"
#include "reports/dialer/DialerStates.h"

#include <algorithm>

namespace qorv {

namespace {


const QString Blank = QStringLiteral(" ");

QString ZeroPadded(const QString &Text, int Width)
{
    return PadLeft(Text, Width, QLatin1Char('0'));
}

int Whole(const QString &Text)
{
    return Text.trimmed().toInt();
}

QString CsvRow(const QString &Code, const QString &Label, const QString &State, const QString &Group,
               const QString &Zone)
{
    // Nine values in the order of the header's nine columns. Label is the one that gets quoted;
    // the others are joined as they are, so they must not contain commas.
    return QStringList{Code, CsvLabel(Label), Blank, State, Group, QStringLiteral("Group"), Zone, Blank,
                       QStringLiteral("en-US")}
        .join(QLatin1Char(','));
}

} // namespace

QString DialerCsvHeader()
{
    return QStringLiteral("Contact ID Event Code,Label,Description,Vendral State,Group/Partition ID,"
                          "Group/Partition Label,Zone/User ID,Zone/User Label,Language Code");
}

QString CsvLabel(const QString &Label)
{
    static const QString special = QStringLiteral(",\"\r\n");
    if (std::none_of(Label.cbegin(), Label.cend(), [](QChar c) { return special.contains(c); }))
        return Label;
    // Inner quotes are doubled before the outer ones go on: A "B" becomes "A ""B""".
    return QLatin1Char('"') + QString(Label).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
}

QString SectionLabel(const QString &Word, const QString &Name, const QString &EventName)
{
    // A name that already starts with the word is not prefixed again: with the word Zone and the
    // event Active, Zone 5 gives Zone 5 Active and Lobby gives Zone Lobby Active.
    const QString start = Name.startsWith(Word) ? Name : Word + Blank + Name;
    return start + Blank + EventName;
}

TDialerCsvRows::TDialerCsvRows(const TDataSet &Panel, const QString &Account, DeviceTypeOf DeviceType)
    : FPanel(Panel), FAccount(Account.isEmpty() ? QChar() : Account.at(0)), FDeviceType(std::move(DeviceType))
{
}

bool TDialerCsvRows::Passes(const TDataSet &Events, int Row) const
{
    bool ok = false;
    // Text that is no number, or one above 255, counts as 0 so that the cast to eight bits cannot
    // wrap: 257 would otherwise pass as 1. A null FAccount, from an empty account, lets no event
    // through.
    const uint bits = Events.Value(Row, QStringLiteral("IPAccount")).trimmed().toUInt(&ok);
    return !FAccount.isNull() && IPAccountBitsToStr(ok && bits <= 255 ? quint8(bits) : 0).contains(FAccount);
}

QStringList TDialerCsvRows::Rows()
{
    FRows.clear();
    FHeld1005.reset();
    FHeld2005.reset();
    if (FPanel.RowCount() == 0)
        return FRows;
    FLoopCount = Whole(FPanel.Value(0, QStringLiteral("NumberOfLoop")));
    const TDataSet &loops = FPanel.Nested(0, QStringLiteral("Loop"));
    for (int loop = 0; loop < std::min(FLoopCount, loops.RowCount()); ++loop) {
        const QString num = loops.Value(loop, QStringLiteral("Num"));
        DeviceRows(loops.Nested(loop, QStringLiteral("Detector")), num, QStringLiteral("Detector"));
        DeviceRows(loops.Nested(loop, QStringLiteral("Module")), num, QStringLiteral("Module"));
    }
    SectionRows(FPanel.Nested(0, QStringLiteral("SystemEvent")), TSection::seSystemEvents, -1);
    SectionRows(FPanel.Nested(0, QStringLiteral("Zone")), TSection::seZones, -1);
    SectionRows(FPanel.Nested(0, QStringLiteral("Correlation")), TSection::seCorrelations, MaxCorrelations);
    return FRows;
}

void TDialerCsvRows::DeviceRows(const TDataSet &Devices, const QString &Loop, const QString &Kind)
{
    // Lives across devices: an Active event whose code maps to no state keeps the state set last.
    QString state;
    for (int d = 0; d < Devices.RowCount(); ++d) {
        const QString address = Devices.Value(d, QStringLiteral("Address"));
        // Address 7 with message lines MAIN and HALL gives Detector 007 MAINHALL, then a blank and
        // the event name.
        const QString label = Kind + Blank + ZeroPadded(address, 3) + Blank + Devices.Value(d, QStringLiteral("MessageLine1"))
                              + Devices.Value(d, QStringLiteral("MessageLine2")) + Blank;
        bool marked = false; // the device's Active event reports as a trouble (code 373)
        const TDataSet &events = Devices.Nested(d, EventRecords);
        for (int e = 0; e < events.RowCount(); ++e) {
            if (!Passes(events, e))
                continue;
            const QString eventName = events.Value(e, QStringLiteral("Name"));
            const QString name = eventName.trimmed();
            if (name == QLatin1String("Active")) {
                TNotificationPreset preset;
                // The state comes from the device type's default code, while the row's code column
                // uses the event's own CID.
                DefaultNotificationByDeviceType(FDeviceType(Whole(Loop), Whole(address)), preset);
                if (const auto mapped = StateOfActiveCode(preset.CID, true))
                    state = *mapped;
                marked = marked || Whole(preset.CID) == 373;
            } else if (name == QLatin1String("Active3")) {
                state = StateOfActive3(FDeviceType(Whole(Loop), Whole(address)));
            } else {
                state = StateOfEventName(name);
            }
            // A Trouble event after such an Active one is left out, because the Active event
            // already stands for the trouble; one listed earlier still prints.
            if (marked && name == QLatin1String("Trouble"))
                continue;
            FRows << CsvRow(DeviceContactId(events.Value(e, QStringLiteral("CID")), Loop, address), label + eventName,
                            state, ZeroPadded(Loop, 2), ZeroPadded(address, 3));
        }
    }
}

void TDialerCsvRows::SectionRows(const TDataSet &Records, TSection Section, int Limit)
{
    // Indexed by the value of TSection, so both lists have to follow its order.
    static const char *const words[] = {"System Event", "Zone", "Correlation"};
    static const char *const names[] = {"Name", "ZoneName", "Description"};
    const QString word = QLatin1String(words[int(Section)]);
    const QString nameField = QLatin1String(names[int(Section)]);
    QString state;
    std::optional<QString> previousCode;
    const int count = Limit < 0 ? Records.RowCount() : std::min(Limit, Records.RowCount());
    for (int r = 0; r < count; ++r) {
        const QString zone = Section == TSection::seZones ? ZeroPadded(Records.Value(r, QStringLiteral("Number")), 3)
                                                          : QStringLiteral("000");
        const TDataSet &events = Records.Nested(r, EventRecords);
        for (int e = 0; e < events.RowCount(); ++e) {
            const QString eventName = events.Value(e, QStringLiteral("Name"));
            const QString name = eventName.trimmed();
            const QString cid = events.Value(e, QStringLiteral("CID"));
            if (name == QLatin1String("Active")) {
                if (const auto mapped = StateOfActiveCode(cid, false))
                    state = *mapped;
            } else {
                state = StateOfEventName(name);
            }
            const QString code = Section == TSection::seZones ? ZoneContactId(cid, zone) : SystemContactId(cid);
            const bool repeated = previousCode == code;
            // Remembered before the account check, so an event can be dropped as a repeat of one
            // that was not written. Just neighbours are compared, across record borders too: codes
            // A, A, B, A leave three candidates.
            previousCode = code;
            if (repeated || !Passes(events, e))
                continue;
            const QString row = CsvRow(code, SectionLabel(word, Records.Value(r, nameField), eventName), state,
                                       QStringLiteral("00"), zone);
            if (Section == TSection::seSystemEvents)
                SystemEventRow(Whole(Records.Value(r, QStringLiteral("ID"))), row);
            else
                FRows << row;
        }
    }
}

// The first loop's "Unconfigured Alarm" (1005) and the second loop's (2005) are held back and written
// just before the first "Common Alarm" (3023) row, unless they report with its Contact ID; the second
// loop's events are left out on a one-loop panel.
void TDialerCsvRows::SystemEventRow(int ID, const QString &Row)
{
    if (ID == 1005) {
        FHeld1005 = Row;
        return;
    }
    if (ID >= 2000 && ID <= 2999) {
        if (FLoopCount == 1)
            return;
        if (ID == 2005) {
            FHeld2005 = Row;
            return;
        }
    }
    if (ID == 3023) {
        for (std::optional<QString> *held : {&FHeld1005, &FHeld2005}) {
            // The first four characters are the leading 1 and the three-digit CID, so a held row
            // with code 111000000 is dropped before a 3023 row that starts with 1110 and written
            // before one that starts with 1140.
            if (*held && held->value().left(4) != Row.left(4))
                FRows << **held;
            held->reset();
        }
    }
    FRows << Row;
}

QByteArray DialerCsvBytes(const QString &Header, const QStringList &Rows)
{
    // The content is Latin-1, and every line, the last one too, ends with CR LF; with no rows the
    // header remains.
    QByteArray bytes = Header.toLatin1() + "\r\n";
    for (const QString &row : Rows)
        bytes += row.toLatin1() + "\r\n";
    return bytes;
}

} // namespace qorv
