/*
 * Turns the properties of a conventional dialer into the bytes of its memory blocks and back, for
 * the layouts K, KB and B. ConvDialerObjectsOf picks the layout and gathers pointers into the
 * panel, a plan lists the blocks with address and size, and for a step ConvDialerRequest builds
 * the request or DecodeConvDialerStep stores the reply. The panel's objects are the shared state,
 * so the panel must outlive the gathered pointers. Encoders, decoders and plan must agree on
 * offsets and sizes. Read steps have to be decoded in plan order, because K and B compare item 2
 * with what item 1 stored.
 */
#include "comm/ConvDialerBlocks.h"

#include "comm/ConvDialerPacking.h"
#include "comm/ConvProtocol.h"
#include "foundation/BuiltinFiles.h"
#include "foundation/Exception.h"
#include "panels/BromPanel.h"
#include "panels/ConvPanel.h"
#include "properties/EnumInfo.h"

#include <QScopeGuard>

#include <array>
#include <utility>

namespace qorv {

namespace {

using L = TConvDialerLayout;

// ---- Objects ----

template <class List>
std::vector<TPropBase *> Objects(int count, List &&at)
{
    // The callback counts from 1 and the vector from 0, so number n lands at index n - 1. It has
    // to return a reference to an object that lives on in the panel: the vector keeps bare
    // addresses and owns nothing.
    std::vector<TPropBase *> out;
    for (int i = 1; i <= count; ++i)
        out.push_back(&at(i));
    return out;
}

// These counts size the lists built in ConvDialerObjectsOf, and the zone counts also fit the block
// sizes in Plan: 5 records of 3 bytes make 15, 6 records of 4 bytes make 24. SystemSlots refuses a
// table whose row count is not SecondFamilySystemEvents.
constexpr int FirstFamilySystemEvents = 21;
constexpr int SecondFamilySystemEvents = 22;
constexpr int FirstFamilyZoneEvents = 5;
constexpr int SecondFamilyZoneEvents = 6;
constexpr int SecondFamilyNACEvents = 2;

// ---- Property access by name ----

QString Get(TPropBase *object, const char *name) { return object->GetPropText(QLatin1String(name)); }
void Set(TPropBase *object, const char *name, const QString &text) { object->SetPropText(QLatin1String(name), text); }
// QString::toInt gives 0 for text that is no number, so an empty or unreadable property is encoded
// as 0.
int GetInt(TPropBase *object, const char *name) { return Get(object, name).toInt(); }
void SetInt(TPropBase *object, const char *name, int value) { Set(object, name, QString::number(value)); }

template <NamedEnum E>
int GetOrd(TPropBase *object, const char *name)
{
    // A negative index becomes 0, the first value, so the encoders can shift and combine the
    // result without a sign spreading over the other bits of the byte.
    return qMax(0, EnumInfoOf<E>().IndexOf(Get(object, name)));
}
// Stores the value of an ordinal; an ordinal the enumeration has not leaves the property as it is.
template <NamedEnum E>
bool SetOrd(TPropBase *object, const char *name, int ordinal)
{
    // The range check comes before Name(ordinal), because the ordinals are nibbles and bits from a
    // reply and may be anything from -1 up. The result tells DecodeSettingsKB when to use its
    // fallback.
    if (ordinal < 0 || ordinal >= EnumInfoOf<E>().Count())
        return false;
    Set(object, name, EnumInfoOf<E>().Name(ordinal));
    return true;
}
bool IsYes(TPropBase *object, const char *name) { return GetOrd<TNoYes>(object, name) == Ord(TNoYes::Yes); }
void SetYes(TPropBase *object, const char *name, bool yes) { SetOrd<TNoYes>(object, name, yes ? 1 : 0); }

// Keeps the low eight bits only: 300 goes out as 44.
char Byte(int value) { return char(quint8(value)); }
// Reading through quint8 prevents sign extension. Where char is signed, the byte 0xF5 would
// otherwise be -11, and shifting it right by 4 would give -1 instead of 15.
int At(QByteArrayView data, int offset) { return quint8(data[offset]); }

// ---- Event records ----

int DigitOf(const QString &text) { return text.isEmpty() ? 0 : ConvHexValue(text[0]); }

// Digit 2 of a 4/2 code; "Z" stands for the zone's or NAC's own number where the rule applies
// (own > 0), and is no digit (0) elsewhere.
int Digit2Of(const QString &text, int own)
{
    // The number has to fit in a nibble, so item 16 would give 0 again.
    if (own > 0 && text.compare(QLatin1String("Z"), Qt::CaseInsensitive) == 0)
        return own & 0x0F;
    return DigitOf(text);
}

QString DigitText(int nibble) { return QString(ConvHexChar(nibble)); }

// The input of one Record call. Event must not be null, as its properties are read at once; only
// the low four bits of Account are used.
struct TRecordSource
{
    TPropBase *Event = nullptr;
    int Account = 0;
    int Own = 0;          // the zone's or NAC's number for the "Z" rule; 0: no rule
    bool Second = false;  // a second-family event (activation and restoral digits)
    bool FourBytes = false;
    int Byte3 = -1;       // KB system slots: byte 3 given by the caller
};

// Packs one event, high nibble first: CID digit 1 and account, CID digits 3 and 2, code digits 2
// and 1. CID "145" with account 2 and code digits 1 = 3, 2 = 6 gives 0x12 0x54 0x63. A four-byte
// record adds the given Byte3, the restoral digits of a second-family event, or else a repeat of
// byte 2.
QByteArray Record(const TRecordSource &s)
{
    const QString cid = Get(s.Event, "CID");
    // Positions past the end of a short CID count as 0, so the record keeps its length.
    auto cidDigit = [&](int i) { return i < cid.size() ? ConvHexValue(cid[i]) : 0; };
    QByteArray out;
    out += Byte(cidDigit(0) << 4 | (s.Account & 0x0F));
    out += Byte(cidDigit(2) << 4 | cidDigit(1));
    const char *d1 = s.Second ? "Act_42_Digit_1" : "_42_Event_Digit_1";
    const char *d2 = s.Second ? "Act_42_Digit_2" : "_42_Event_Digit_2";
    out += Byte(Digit2Of(Get(s.Event, d2), s.Own) << 4 | DigitOf(Get(s.Event, d1)));
    if (!s.FourBytes)
        return out;
    if (s.Byte3 >= 0)
        out += Byte(s.Byte3);
    else if (s.Second)
        out += Byte(Digit2Of(Get(s.Event, "Res_42_Digit_2"), s.Own) << 4 | DigitOf(Get(s.Event, "Res_42_Digit_1")));
    else
        out += out[2];
    return out;
}

// Contact ID of a record: three decimal digits.
QString CidOf(QByteArrayView r) { return DigitText(At(r, 0) >> 4) + DigitText(At(r, 1) & 0x0F) + DigitText(At(r, 1) >> 4); }

// The counterpart of Record for the code digits: digit 1 comes from the low nibble, digit 2 from
// the high one. With second set it also reads byte 3, so r must then be a four-byte record.
void StoreAllDigits(TPropBase *event, QByteArrayView r, bool second)
{
    if (!second) {
        Set(event, "_42_Event_Digit_1", DigitText(At(r, 2) & 0x0F));
        Set(event, "_42_Event_Digit_2", DigitText(At(r, 2) >> 4));
        return;
    }
    Set(event, "Act_42_Digit_1", DigitText(At(r, 2) & 0x0F));
    Set(event, "Act_42_Digit_2", DigitText(At(r, 2) >> 4));
    Set(event, "Res_42_Digit_1", DigitText(At(r, 3) & 0x0F));
    Set(event, "Res_42_Digit_2", DigitText(At(r, 3) >> 4));
}

// The account choice of a record; above 3 none (second family) or nothing (first family).
void StoreAccount(TPropBase *object, const char *name, int value, bool noneAboveThree)
{
    // The account nibble can hold up to 15, more than there are choices, which is why the value is
    // compared before it is used as an ordinal.
    if (value <= Ord(TAccountType::Both))
        SetOrd<TAccountType>(object, name, value);
    else if (noneAboveThree)
        SetOrd<TAccountType>(object, name, Ord(TAccountType::None));
}

// ---- System slots ----

// One system-event slot: the event number (1-based, in the panel's list; 0 none) it carries on each
// family, and whether a KB panel puts the system restore digit in its byte 3.
struct TSlot
{
    int First = 0;
    int Second = 0;
    bool RestoreDigit = false;
};

// Parses the table on the first call and keeps it for the rest of the run. If parsing throws, the
// static stays uninitialised and the next call tries again. Row i describes slot i + 1.
const std::array<TSlot, SecondFamilySystemEvents> &SystemSlots()
{
    static const auto built = [] {
        std::array<TSlot, SecondFamilySystemEvents> table;
        const QList<QStringList> rows = BuiltinTableRows(QStringLiteral("comm/ConvSystemSlots.txt"));
        // Checked before the loop, since the array has a fixed size and a longer table would be
        // written past its end.
        if (rows.size() != SecondFamilySystemEvents)
            throw Exception(QStringLiteral("ConvSystemSlots.txt: %1 slots instead of %2")
                                .arg(rows.size())
                                .arg(SecondFamilySystemEvents));
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const QStringList &row = rows[i];
            bool firstOk = false, secondOk = false;
            // QList::value gives an empty string for a missing column, which toInt reports as not
            // ok. The row can therefore be parsed first and its column count tested afterwards.
            table[size_t(i)] = {row.value(0).toInt(&firstOk), row.value(1).toInt(&secondOk),
                                row.value(2) == QLatin1String("Yes")};
            if (row.size() != 3 || !firstOk || !secondOk
                || (row[2] != QLatin1String("Yes") && row[2] != QLatin1String("No")))
                throw Exception(QStringLiteral("ConvSystemSlots.txt: cannot read \"%1\"").arg(row.join(u'\t')));
        }
        return table;
    }();
    return built;
}

// KB slots whose byte 3 carries the system restore digit in place of the activation digit 1.
bool UsesSystemRestoreDigit(int slot)
{
    return SystemSlots()[size_t(slot - 1)].RestoreDigit;
}

int SystemBase(L layout) { return layout == L::K ? 196 : 233; }

TPropBase *SlotEvent(const std::vector<TPropBase *> &events, int slot, bool second)
{
    // The slot is 1-based and goes into the array unchecked, so callers must stay within 1 to 22.
    // The event number from the table is checked: 0, or a number beyond the list, such as 22 on a
    // first-family list of 21, gives null.
    const TSlot &entry = SystemSlots()[size_t(slot - 1)];
    const int number = second ? entry.Second : entry.First;
    return number >= 1 && number <= int(events.size()) ? events[number - 1] : nullptr;
}

// Builds count records starting at firstSlot. KB counts as first family here, because its
// WriteSystemEvents are first-family events, yet its records have four bytes; byte 3 therefore has
// to be worked out in the loop.
QByteArray EncodeSystemSlots(const TConvDialerObjects &o, int firstSlot, int count)
{
    const bool second = o.Layout == L::B;
    QByteArray out;
    for (int slot = firstSlot; slot < firstSlot + count; ++slot) {
        TPropBase *event = SlotEvent(o.WriteSystemEvents, slot, second);
        if (!event) {
            // An empty slot is still written, as zeros. Leaving it out would move the records
            // after it to the wrong addresses.
            out += QByteArray(ConvEventRecordSize(o.Layout), '\0');
            continue;
        }
        TRecordSource s{event, GetOrd<TAccountType>(event, "Account"), 0, second, o.Layout != L::K};
        if (o.Layout == L::KB) {
            // Byte 3 has digit 2 above a low digit that is either the system restore digit or
            // digit 1. With digit 2 = 4, digit 1 = 1 and restore digit 3, a slot marked "Yes"
            // gives 0x43 and another 0x41.
            const int d2 = DigitOf(Get(event, "_42_Event_Digit_2"));
            const int low = UsesSystemRestoreDigit(slot) && o.RestoreEvent
                                ? DigitOf(Get(o.RestoreEvent, "System_42_Restore_First_Digit"))
                                : DigitOf(Get(event, "_42_Event_Digit_1"));
            s.Byte3 = d2 << 4 | low;
        }
        out += Record(s);
    }
    return out;
}

// Stores the records into ReadSystemEvents, which on KB is a different list from the one written.
// Those are second-family events, so KB takes the activation and restoral digits here although
// EncodeSystemSlots treats it as first family.
void DecodeSystemSlots(const TConvDialerObjects &o, int firstSlot, QByteArrayView data)
{
    const int size = ConvEventRecordSize(o.Layout);
    const bool second = o.Layout != L::K;
    // Only whole records are taken. The last K block has 4 bytes, one record of 3 and a restore
    // digit, so the loop runs once and leaves the extra byte to DecodeConvDialerStep.
    for (int i = 0; (i + 1) * size <= data.size(); ++i) {
        const QByteArrayView r = data.sliced(i * size, size);
        TPropBase *event = SlotEvent(o.ReadSystemEvents, firstSlot + i, second);
        if (!event)
            continue;
        Set(event, "CID", CidOf(r));
        StoreAccount(event, "Account", At(r, 0) & 0x0F, second);
        StoreAllDigits(event, r, second);
    }
}

// ---- Zone and NAC blocks ----

// The event numbers of a zone block's records, in order.
std::vector<int> ZoneRecordEvents(L layout)
{
    // Encoder and decoder both walk this list, so the order here is the order in memory. Its
    // length times the record size must equal the zone step's size in Plan, 15 or 24.
    return layout == L::K ? std::vector<int>{1, 5, 4, 3, 2} : std::vector<int>{1, 6, 5, 4, 3, 2};
}
std::vector<int> NACRecordEvents(L layout) { return layout == L::K ? std::vector<int>{1} : std::vector<int>{2, 1}; }

TPropBase *Item(const std::vector<TPropBase *> &list, int number)
{
    // Numbers start at 1. Raising here keeps a step for a zone or NAC that the panel lacks from
    // indexing outside the list.
    if (number < 1 || number > int(list.size()))
        throw Exception(QStringLiteral("Dialer object %1 does not exist").arg(number));
    return list[number - 1];
}

QByteArray EncodeZone(const TConvDialerObjects &o, int zone)
{
    // The two account choices belong to the zone, while the codes come from events that the zones
    // share. Event 4 carries the trouble account and the others the activation account. On KB the
    // own number is passed as 0, which switches the "Z" rule off.
    TPropBase *z = Item(o.Zones, zone);
    const int act = GetOrd<TAccountType>(z, "Act_Reporting");
    const int trbl = GetOrd<TAccountType>(z, "Trbl_Reporting");
    QByteArray out;
    for (const int e : ZoneRecordEvents(o.Layout))
        out += Record({Item(o.ZoneEvents, e), e == 4 ? trbl : act, o.Layout == L::KB ? 0 : zone,
                       o.Layout != L::K, o.Layout != L::K});
    return out;
}

QByteArray EncodeNAC(const TConvDialerObjects &o, int nac)
{
    // The same trouble account goes into both records of a four-byte layout, so DecodeZoneOrNAC
    // gets it whichever record it reads last.
    const int trbl = GetOrd<TAccountType>(Item(o.NACs, nac), "Trbl_Reporting");
    QByteArray out;
    for (const int e : NACRecordEvents(o.Layout))
        out += Record({Item(o.NACEvents, e), trbl, o.Layout == L::KB ? 0 : nac, o.Layout != L::K, o.Layout != L::K});
    return out;
}

// K and B: the codes are shared by all zones (or NACs). The first item gives the digits it is
// asked for, the second the rest; a digit 2 that differs between them stands for the item's number.
void StoreSharedCodes(const TConvDialerObjects &o, TPropBase *event, QByteArrayView r, int item, bool nac)
{
    // Only K and B come here, so a layout that is not B has three-byte first-family records with a
    // single code. B adds the restoral code of byte 3 as a second entry.
    const bool second = o.Layout == L::B;
    const char *d1 = second ? "Act_42_Digit_1" : "_42_Event_Digit_1";
    const char *d2 = second ? "Act_42_Digit_2" : "_42_Event_Digit_2";
    struct TCode
    {
        const char *Digit1;
        const char *Digit2;
        int Byte;
    };
    std::vector<TCode> codes{{d1, d2, At(r, 2)}};
    if (second)
        codes.push_back({"Res_42_Digit_1", "Res_42_Digit_2", At(r, 3)});
    for (const TCode &c : codes) {
        // Zones take digit 1 from item 1 and NACs take it from item 2, whereas digit 2 needs both.
        // Items from 3 on change nothing.
        if (item == 1) {
            if (!nac)
                Set(event, c.Digit1, DigitText(c.Byte & 0x0F));
            Set(event, c.Digit2, DigitText(c.Byte >> 4));
        } else if (item == 2) {
            if (nac)
                Set(event, c.Digit1, DigitText(c.Byte & 0x0F));
            // The comparison reads back what item 1 stored, so item 1 must be decoded first. If
            // the records of items 1 and 2 hold 1 and 2 as digit 2, the property goes from "1" to
            // "Z"; if both hold 5 it stays "5".
            if (Get(event, c.Digit2) != DigitText(c.Byte >> 4))
                Set(event, c.Digit2, QStringLiteral("Z"));
        }
    }
    if (item == 2)
        Set(event, "CID", CidOf(r));
}

// Splits a block into its records, in the order the encoder wrote them. The account goes to the
// zone or NAC itself and the codes go to the shared events. The data must cover the whole list of
// events, which the size test in DecodeConvDialerStep ensures for planned steps.
void DecodeZoneOrNAC(const TConvDialerObjects &o, int number, QByteArrayView data, bool nac)
{
    const int size = ConvEventRecordSize(o.Layout);
    TPropBase *owner = Item(nac ? o.NACs : o.Zones, number);
    const std::vector<int> events = nac ? NACRecordEvents(o.Layout) : ZoneRecordEvents(o.Layout);
    const bool second = o.Layout != L::K;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const QByteArrayView r = data.sliced(qsizetype(i) * size, size);
        const int e = events[i];
        // For zones this nibble is used from events 1 and 4 only; the remaining records repeat the
        // activation account.
        const int account = At(r, 0) & 0x0F;
        if (nac)
            StoreAccount(owner, "Trbl_Reporting", account, false);
        else if (e == 1)
            StoreAccount(owner, "Act_Reporting", account, true);
        else if (e == 4)
            StoreAccount(owner, "Trbl_Reporting", account, true);
        TPropBase *event = Item(nac ? o.NACEvents : o.ZoneEvents, e);
        if (o.Layout == L::KB) {
            // Every zone and NAC overwrites the codes: the last one read gives them.
            Set(event, "CID", CidOf(r));
            StoreAllDigits(event, r, second);
        } else {
            StoreSharedCodes(o, event, r, number, nac);
        }
    }
}

// ---- Accounts and settings ----

QByteArray EncodeAccount(const TConvDialerObjects &o, int n)
{
    // Item wants a vector, so the two accounts are copied into a temporary one to get the same
    // range check. Only pointers are copied; the account is still the panel's.
    TPropBase *a = Item({o.Accounts.begin(), o.Accounts.end()}, n);
    QByteArray out = PackConvHexDigits(Get(a, "Account_ID"), 6);
    out += PackConvPhone(Get(a, "Primary_Phone"));
    out += PackConvPhone(Get(a, "Secondary_Phone"));
    const bool rf42 = GetOrd<TEventFormat>(a, "Event_Format") == Ord(TEventFormat::rf42);
    // Retry count in the low nibble, event format in bit 0x10: 5 retries with rf42 give 0x15. A
    // count above 15 loses its upper bits.
    out += Byte((GetInt(a, "Retry_Count") & 0x0F) | (rf42 ? 0x10 : 0));
    return out;
}

void DecodeAccount(const TConvDialerObjects &o, int n, QByteArrayView d)
{
    TPropBase *a = Item({o.Accounts.begin(), o.Accounts.end()}, n);
    // Six digits fill the three bytes, but only the first four are kept as the ID.
    Set(a, "Account_ID", UnpackConvHexDigits(d.first(3)).left(4));
    Set(a, "Primary_Phone", UnpackConvPhone(d.sliced(3, ConvPhoneBytes)));
    // The fixed offsets rest on a phone taking 10 bytes: 3 + 10 = 13 and 13 + 10 = 23. A different
    // ConvPhoneBytes would require new offsets here and new sizes in Plan.
    Set(a, "Secondary_Phone", UnpackConvPhone(d.sliced(13, ConvPhoneBytes)));
    SetInt(a, "Retry_Count", At(d, 23) & 0x0F);
    SetOrd<TEventFormat>(a, "Event_Format", (At(d, 23) & 0x10) ? Ord(TEventFormat::rf42) : Ord(TEventFormat::rfCID));
}

int DialFlags(const TConvDialerObjects &o)
{
    // Uses bits 0x01, 0x04 and 0x08 only. EncodeSettings combines the upper four bits with flags
    // of its own, which differ between K and the other layouts.
    int flags = 0;
    if (GetOrd<TDialType>(o.Dialer, "Line_1_Dialing") == Ord(TDialType::Tone))
        flags |= 0x01;
    if (GetOrd<TDialType>(o.Dialer, "Line_2_Dialing") == Ord(TDialType::Tone))
        flags |= 0x04;
    if (IsYes(o.Dialer, "CallBack_Enable"))
        flags |= 0x08;
    return flags;
}

void StoreDialFlags(const TConvDialerObjects &o, int flags)
{
    // A clear bit is stored as Pulse, so the line settings are overwritten whichever way the bit
    // stands.
    SetOrd<TDialType>(o.Dialer, "Line_1_Dialing", (flags & 0x01) ? Ord(TDialType::Tone) : Ord(TDialType::Pulse));
    SetOrd<TDialType>(o.Dialer, "Line_2_Dialing", (flags & 0x04) ? Ord(TDialType::Tone) : Ord(TDialType::Pulse));
    SetYes(o.Dialer, "CallBack_Enable", flags & 0x08);
}

int DstAndMarketplace(const TConvDialerObjects &o)
{
    int out = IsYes(o.PanelSettings, "Daylight_Saving_Time") ? 0x01 : 0;
    if (GetOrd<TCountry>(o.PanelSettings, "Marketplace") == Ord(TCountry::Canada))
        out |= 0x02;
    return out;
}

QByteArray EncodeSettings(const TConvDialerObjects &o)
{
    // The time is split once for both layouts. Hour and minute go to offsets 5 and 6 on K, and to
    // 8 and 9 on KB and B.
    const TConvTestTime time = ConvTestTimeOf(Get(o.Dialer, "Transmission_Test_Time"));
    QByteArray out;
    // The order of these appends fixes the offsets that DecodeSettingsK and DecodeSettingsKB read.
    // The first four bytes are common to the layouts; after them K goes on to 20 bytes and the
    // others to 30. Adding or dropping a byte shifts whatever follows and breaks the size given in
    // Plan.
    out += Byte(GetInt(o.Accounts[0], "Retry_Time"));
    out += Byte(GetInt(o.Accounts[1], "Retry_Time"));
    // Rings in the high nibble, ring type in the low one: 3 rings with ordinal 1 give 0x31.
    out += Byte((GetInt(o.Dialer, "Rings_To_Answer") & 0x0F) << 4 | GetOrd<TRingType>(o.Dialer, "Ring_Type"));
    out += Byte(GetInt(o.Timing, "Calling_Party_Disconnect"));
    if (o.Layout == L::K) {
        // Ordinals 1 and 2 have a bit each, and 0 is sent as neither.
        const int frequency = GetOrd<TTransmissionTestFrequency>(o.Dialer, "Transmission_Test_Frequency");
        out += Byte(DialFlags(o) | (frequency == 1 ? 0x10 : 0) | (frequency == 2 ? 0x20 : 0));
        out += Byte(time.Hour);
        out += Byte(time.Minute);
        // LCD_Only goes out as 0 on K, so it does not come back when the block is read:
        // DecodeSettingsK then stores mode 0. The upper bits of this byte belong to the restoral
        // and AC fail flags.
        int mode = GetOrd<TDialerMode>(o.Dialer, "Dialer_Mode");
        if (mode == Ord(TDialerMode::LCD_Only))
            mode = 0;
        out += Byte(mode | (IsYes(o.Accounts[0], "Send_Restoral") ? 0x10 : 0)
                    | (IsYes(o.Accounts[1], "Send_Restoral") ? 0x20 : 0)
                    | (GetOrd<TACFailDelay>(o.Dialer, "AC_Fail_Delay") == Ord(TACFailDelay::ac15_hours) ? 0x40 : 0));
        out += PackConvPhone(Get(o.Dialer, "CallBack_Number"));
        out += Byte(DstAndMarketplace(o));
        out += Byte(GetInt(o.Dialer, "Swinger_Shutdown"));
        return out;
    }
    out += Byte(GetInt(o.Timing, "Line_1_Cut_Duration"));
    out += Byte(GetInt(o.Timing, "Line_2_Cut_Duration"));
    out += Byte(GetInt(o.Timing, "Dial_Tone_TimeOut"));
    // Here 0x10 and 0x20 are the account restore flags, not the test frequency as on K; the
    // frequency has its own byte at offset 10.
    out += Byte(DialFlags(o) | (IsYes(o.Dialer, "Account_1_Restore") ? 0x10 : 0)
                | (IsYes(o.Dialer, "Account_2_Restore") ? 0x20 : 0) | (IsYes(o.Dialer, "Ground_Fault") ? 0x40 : 0)
                | (IsYes(o.Dialer, "Blind_Call_Dial") ? 0x80 : 0));
    out += Byte(time.Hour);
    out += Byte(time.Minute);
    out += Byte(GetInt(o.Dialer, "Test_Message_Frequency"));
    const int acFail = o.Layout == L::KB ? GetInt(o.Dialer, "Conv_Brom_AC_Fail_Delay")
                                         : GetInt(o.PanelSettings, "AC_Fail_Delay");
    // Both halves are masked to four bits so that neither spills into the other: a delay of 3 with
    // mode 1 gives 0x31, and a delay of 17 is sent as 1.
    out += Byte((acFail & 0x0F) << 4 | (GetOrd<TDialerMode>(o.Dialer, "Dialer_Mode") & 0x0F));
    out += PackConvPhone(Get(o.Dialer, "CallBack_Number"));
    out += Byte(DstAndMarketplace(o));
    out += Byte(GetInt(o.Dialer, "Swinger_Shutdown"));
    out += Byte(GetInt(o.Dialer, "DST_ADjustment"));
    // Packs a start and an end value into one byte, the end in the high nibble. Months get 1 added
    // because their ordinals start at 0: ordinals 2 and 10 become 3 and 11, so the byte is 0xB3.
    auto pair = [&](const char *low, const char *high, auto ord, int add) {
        out += Byte(((ord(high) + add) & 0x0F) << 4 | ((ord(low) + add) & 0x0F));
    };
    pair("DST_Start_Month", "DST_End_Month", [&](const char *n) { return GetOrd<TMonth>(o.Dialer, n); }, 1);
    pair("DST_Start_Week", "DST_End_Week", [&](const char *n) { return GetOrd<TDSTWeek>(o.Dialer, n); }, 0);
    pair("DST_Start_Weekday", "DST_End_Weekday", [&](const char *n) { return GetOrd<TWeekDay>(o.Dialer, n); }, 0);
    out += Byte(GetInt(o.Dialer, "DST_Start_Hour"));
    out += Byte(GetInt(o.Dialer, "DST_End_Hour"));
    return out;
}

// The test-call time of bytes hour and minute; false when it is no time.
bool StoreTestTime(const TConvDialerObjects &o, int hour, int minute)
{
    // The property is set only for a valid time. On false it keeps its value and the caller stops
    // decoding.
    const std::optional<QString> text = ConvTestTimeText(hour, minute);
    if (!text)
        return false;
    Set(o.Dialer, "Transmission_Test_Time", *text);
    return true;
}

// Reads the 20 bytes in the order EncodeSettings wrote them for K. Values go straight into the
// properties, so what was stored before a bad time remains.
TConvDialerDecode DecodeSettingsK(const TConvDialerObjects &o, QByteArrayView d)
{
    SetInt(o.Accounts[0], "Retry_Time", At(d, 0));
    SetInt(o.Accounts[1], "Retry_Time", At(d, 1));
    SetInt(o.Dialer, "Rings_To_Answer", At(d, 2) >> 4);
    SetOrd<TRingType>(o.Dialer, "Ring_Type", At(d, 2) & 0x0F);
    SetInt(o.Timing, "Calling_Party_Disconnect", At(d, 3));
    StoreDialFlags(o, At(d, 4));
    // If both bits are set, 0x20 wins and the frequency is 2.
    const int frequency = (At(d, 4) & 0x20) ? 2 : (At(d, 4) & 0x10) ? 1 : 0;
    SetOrd<TTransmissionTestFrequency>(o.Dialer, "Transmission_Test_Frequency", frequency);
    if (!StoreTestTime(o, At(d, 5), At(d, 6)))
        return TConvDialerDecode::BadTime;
    // The nibble is compared with Modem_Only first; a higher value leaves the mode as it is.
    const int mode = At(d, 7) & 0x0F;
    if (mode <= Ord(TDialerMode::Modem_Only))
        SetOrd<TDialerMode>(o.Dialer, "Dialer_Mode", mode);
    SetYes(o.Accounts[0], "Send_Restoral", At(d, 7) & 0x10);
    SetYes(o.Accounts[1], "Send_Restoral", At(d, 7) & 0x20);
    SetOrd<TACFailDelay>(o.Dialer, "AC_Fail_Delay", (At(d, 7) & 0x40) ? 1 : 0);
    Set(o.Dialer, "CallBack_Number", UnpackConvPhone(d.sliced(8, ConvPhoneBytes)));
    SetYes(o.PanelSettings, "Daylight_Saving_Time", At(d, 18) & 0x01);
    // Bit 0x02 means Canada. Without it, bit 0x04 decides whether US is stored or the marketplace
    // is left alone: 0x05 sets daylight saving and changes no country.
    if (At(d, 18) & 0x02)
        SetOrd<TCountry>(o.PanelSettings, "Marketplace", Ord(TCountry::Canada));
    else if (!(At(d, 18) & 0x04))
        SetOrd<TCountry>(o.PanelSettings, "Marketplace", Ord(TCountry::US));
    SetInt(o.Dialer, "Swinger_Shutdown", At(d, 19));
    return TConvDialerDecode::Ok;
}

// Reads the 30-byte block of KB and B. The offsets are the same for both; b selects the properties
// that only one of them has and the handling of values that cannot be stored.
TConvDialerDecode DecodeSettingsKB(const TConvDialerObjects &o, QByteArrayView d)
{
    const bool b = o.Layout == L::B;
    SetInt(o.Accounts[0], "Retry_Time", At(d, 0));
    SetInt(o.Accounts[1], "Retry_Time", At(d, 1));
    // The ring type is not taken as an ordinal here: 1 is Normal, and the remaining nibble values,
    // 0 included, become Any.
    SetOrd<TRingType>(o.Dialer, "Ring_Type", (At(d, 2) & 0x0F) == 1 ? Ord(TRingType::Normal) : Ord(TRingType::Any));
    SetInt(o.Dialer, "Rings_To_Answer", At(d, 2) >> 4);
    SetInt(o.Timing, "Calling_Party_Disconnect", At(d, 3));
    SetInt(o.Timing, "Line_1_Cut_Duration", At(d, 4));
    SetInt(o.Timing, "Line_2_Cut_Duration", At(d, 5));
    SetInt(o.Timing, "Dial_Tone_TimeOut", At(d, 6));
    const int flags = At(d, 7);
    StoreDialFlags(o, flags);
    SetYes(o.Dialer, "Account_1_Restore", flags & 0x10);
    SetYes(o.Dialer, "Account_2_Restore", flags & 0x20);
    SetYes(o.Dialer, "Ground_Fault", flags & 0x40);
    SetYes(o.Dialer, "Blind_Call_Dial", flags & 0x80);
    // On B the bits 0x10 and 0x20 serve twice, for the dialer's restore flags above and for the
    // accounts' own restoral setting.
    if (b) {
        SetYes(o.Accounts[0], "Send_Restoral", flags & 0x10);
        SetYes(o.Accounts[1], "Send_Restoral", flags & 0x20);
    }
    // A bad time ends the decoding here. The bytes up to offset 7 are already stored, and those
    // from 10 on are not.
    if (!StoreTestTime(o, At(d, 8), At(d, 9)))
        return TConvDialerDecode::BadTime;
    SetInt(o.Dialer, "Test_Message_Frequency", At(d, 10));
    SetOrd<TDialerMode>(o.Dialer, "Dialer_Mode", At(d, 11) & 0x0F);
    if (b)
        SetOrd<TACFailDelay>(o.Dialer, "AC_Fail_Delay", At(d, 11) >> 4); // above 1: left as it is
    else
        SetInt(o.Dialer, "Conv_Brom_AC_Fail_Delay", At(d, 11) >> 4);
    Set(o.Dialer, "CallBack_Number", UnpackConvPhone(d.sliced(12, ConvPhoneBytes)));
    {
        // The second family stores the marketplace without the panel's validation.
        TPropBase::TValidateEvent detached = b ? std::exchange(o.PanelSettings->OnValidate, nullptr) : nullptr;
        // The guard puts the handler back at the end of this block even if storing raises. The
        // block holds only the marketplace, so the settings after it are validated again. The
        // guard must be declared after detached, since locals are destroyed in reverse order and
        // it still moves from that variable.
        const auto reattach = qScopeGuard([&] {
            if (b)
                o.PanelSettings->OnValidate = std::move(detached);
        });
        SetOrd<TCountry>(o.PanelSettings, "Marketplace", (At(d, 22) & 0x06) >> 1); // 3: left as it is
    }
    SetInt(o.Dialer, "Swinger_Shutdown", At(d, 23));
    SetInt(o.Dialer, "DST_ADjustment", At(d, 24));
    // KB falls back to the common rule where a value cannot be stored; B leaves it as it is.
    auto store = [&](auto ord, const char *name, int value, int fallback) {
        if (!ord(name, value) && o.Layout == L::KB)
            ord(name, fallback);
    };
    auto month = [&](const char *n, int v) { return SetOrd<TMonth>(o.Dialer, n, v); };
    auto week = [&](const char *n, int v) { return SetOrd<TDSTWeek>(o.Dialer, n, v); };
    auto weekday = [&](const char *n, int v) { return SetOrd<TWeekDay>(o.Dialer, n, v); };
    // Reverses the 1 added on encoding: 0xB3 gives ordinals 2 and 10. A nibble of 0 gives -1,
    // which SetOrd refuses, so KB then stores March or November and B keeps its value.
    store(month, "DST_Start_Month", (At(d, 25) & 0x0F) - 1, Ord(TMonth::March));
    store(month, "DST_End_Month", (At(d, 25) >> 4) - 1, Ord(TMonth::November));
    store(week, "DST_Start_Week", At(d, 26) & 0x0F, Ord(TDSTWeek::Second));
    store(week, "DST_End_Week", At(d, 26) >> 4, Ord(TDSTWeek::First));
    store(weekday, "DST_Start_Weekday", At(d, 27) & 0x0F, Ord(TWeekDay::Sunday));
    store(weekday, "DST_End_Weekday", At(d, 27) >> 4, Ord(TWeekDay::Sunday));
    SetInt(o.Dialer, "DST_Start_Hour", At(d, 28));
    SetInt(o.Dialer, "DST_End_Hour", At(d, 29));
    return TConvDialerDecode::Ok;
}

// ---- Texts and restore codes ----

const char *LineName(int n) { return n == 1 ? "Line_1" : "Line_2"; }

QByteArray EncodeLCDLine(const TConvDialerObjects &o, int n)
{
    const QString text = Get(o.Banner, LineName(n));
    // An empty banner line is sent as a full line of zero bytes and does not go through
    // PackConvTextLine.
    return text.isEmpty() ? QByteArray(ConvTextLineBytes, '\0') : PackConvTextLine(text);
}

QByteArray EncodeRestoreCodes(const TConvDialerObjects &o)
{
    // NAC digit in the high nibble, IDC digit in the low one: 3 and 2 give 0x32.
    TPropBase *r = o.RestoreEvent;
    return QByteArray(1, Byte(DigitOf(Get(r, "NAC_42_Restore_First_Digit")) << 4
                              | DigitOf(Get(r, "IDC_42_Restore_First_Digit"))));
}

// ---- The plans ----

QString WithNumber(const char *text, int n) { return QString::fromLatin1(text).replace(QLatin1String("%d"), QString::number(n)); }

// Collects the steps with layout and direction fixed once, so that the calls in Plan give only
// what varies. The address is narrowed to 16 bits on the way into a step.
struct TPlanBuilder
{
    L Layout;
    bool Write;
    QList<TConvDialerStep> Steps;

    void Add(TConvDialerBlock block, int n, quint8 pending, int address, int size, const QString &text, int code,
             const QString &error)
    {
        Steps.append({block, n, Write, pending, quint16(address), size, text, code, error});
    }
    int Pick(int k, int kb, int b) const { return Layout == L::K ? k : Layout == L::KB ? kb : b; }
};

// Lists the steps in the order in which they are to be carried out. Addresses and sizes describe
// one memory map per layout, in which neighbouring blocks touch, so a changed record size or count
// moves more than one formula. Numbered steps run upwards from 1, as StoreSharedCodes requires.
QList<TConvDialerStep> Plan(L layout, bool write, int zoneCount, int nacCount)
{
    using B = TConvDialerBlock;
    TPlanBuilder p{layout, write, {}};
    const bool k = layout == L::K;
    const bool kb = layout == L::KB;
    const int rec = ConvEventRecordSize(layout);
    // The accounts lie at 116 and 140 on K and at 153 and 177 otherwise; the second ends where the
    // settings block begins, at 164 or 201.
    for (int n = 1; n <= 2; ++n)
        p.Add(B::Account, n, write ? 6 : 66, (k ? 92 : 129) + 24 * n, 24,
              WithNumber(write ? (kb ? "Write To Brom DIALER account %d" : "Write To DIALER account %d")
                               : "Reading From DIALER account %d", n),
              write ? 11 + n : 51 + n,
              QString::fromLatin1(write ? "Error writing Dialer Account " : "Error reading Dialer Account ")
                  + QString::number(n));
    p.Add(B::Settings, 0, write ? 7 : 67, k ? 164 : 201, k ? 20 : 30,
          QString::fromLatin1(write ? (kb ? "Write To Brom DIALER Settings" : "Write To DIALER Settings")
                                    : "Reading From DIALER Settings"),
          write ? 12 : 52, QString::fromLatin1(write ? "Error writing Dialer settings" : "Error Reading Dialer Settings"));
    const int base = SystemBase(layout);
    if (write) {
        // Writing takes two blocks. K sends slots 1 to 11 as 33 bytes at 196 and 12 to 21 as 30
        // bytes at 229. KB and B send 44 bytes at 233 and the rest at 277, which is 10 slots for
        // KB and 11 for B.
        p.Add(B::SystemEvents1, 0, 8, base, 11 * rec, QStringLiteral("Write To DIALER System Event 1"), 13,
              QStringLiteral("Error writing Dialer System Event 1"));
        p.Add(B::SystemEvents2, 0, 9, base + 11 * rec, p.Pick(10, 10, 11) * rec,
              QStringLiteral("Write To DIALER System Event 2"), 14, QStringLiteral("Error writing Dialer System Event 2"));
    } else {
        // Reading takes three blocks of 10, 10 and the remaining slots. On K they start at 196,
        // 226 and 256, and the last has 4 bytes: slot 21 and the system restore digit at 259. On
        // KB and B they start at 233, 273 and 313, and the last holds slots 21 and 22.
        for (int part = 1; part <= 3; ++part)
            p.Add(part == 1 ? B::SystemEvents1 : part == 2 ? B::SystemEvents2 : B::SystemEvents3, 0, quint8(67 + part),
                  base + 10 * rec * (part - 1), part < 3 ? 10 * rec : (k ? rec + 1 : 2 * rec),
                  WithNumber("Reading From DIALER System Event %d", part), 52 + part,
                  WithNumber("Error Reading System Event %d", part));
    }
    // Zone 1 follows the system events directly, at 260 on K and 321 otherwise. NAC 1 begins at
    // 485 or 561, which leaves room for 15 zones on K and 10 on the other layouts.
    for (int z = 1; z <= zoneCount; ++z)
        p.Add(B::IDCEventZone, z, write ? 16 : 80, k ? 245 + 15 * z : 297 + 24 * z, k ? 15 : 24,
              WithNumber(write ? "Write To DIALER IDC Event Zone %d" : "Reading from DIALER IDC Event ZONE %d", z),
              write ? 20 + z : 60 + z, WithNumber(write ? "Error Writing IDC%d" : "Error reading IDC%d", z));
    for (int n = 1; n <= nacCount; ++n)
        p.Add(B::NACEventZone, n, write ? 48 : 112, k ? 482 + 3 * n : 553 + 8 * n, k ? 3 : 8,
              WithNumber(write ? "Write To DIALER NAC Event Zone %d" : "Reading From DIALER NAC Event ZONE %d", n),
              write ? 40 + n : 80 + n, WithNumber(write ? "Error Writing NAC %d" : "Error Reading Dialer NAC%d", n));
    // Only K has this byte. It comes right after the fourth NAC record, which occupies 494 to 496.
    if (k)
        p.Add(B::RestoreCodes, 0, write ? 148 : 149, 497, 1,
              QString::fromLatin1(write ? "Write To DIALER NAC/IDC Restore Code" : "Reading From DIALER NAC/IDC Restore Code"),
              write ? 94 : 95,
              QString::fromLatin1(write ? "Error Writing to NAC/IDC Restore Code" : "Error Reading restore code "));
    // Zone texts exist on B alone and start at 661, 17 bytes after the second LCD line.
    if (layout == L::B)
        for (int z = 1; z <= zoneCount; ++z)
            p.Add(B::IDCText, z, write ? 151 : 153, 644 + 17 * z, ConvTextLineBytes,
                  WithNumber(write ? "Write IDC %d Text" : "Read IDC %d Text", z), write ? 20 + z : 99 + z,
                  WithNumber(write ? "Error Writing IDC Text %d" : "Error Reading LCD Text%d", z));
    for (int n = 1; n <= 2; ++n)
        p.Add(B::LCDLine, n, write ? 150 : 152, (k ? 589 : 610) + 17 * n, ConvTextLineBytes,
              WithNumber(write ? "Write LCD %d" : "Reading From LCD %d", n), write ? 96 + n : 98 + n,
              WithNumber(write ? "Error Writing LCD%d" : "Error Reading LCD %d", n));
    return p.Steps;
}

// Derives the slot from the address, so the two write blocks and three read blocks need no numbers
// of their own. The K write block at 229 gives (229 - 196) / 3 + 1 = 12; the KB read block at 313
// gives 80 / 4 + 1 = 21.
int FirstSlotOf(const TConvDialerObjects &o, const TConvDialerStep &step)
{
    return (step.Address - SystemBase(o.Layout)) / ConvEventRecordSize(o.Layout) + 1;
}

} // namespace

// K records have no restoral byte. Block sizes, slot numbers and the decoders' steps through the
// data are derived from this value.
int ConvEventRecordSize(TConvDialerLayout layout) { return layout == L::K ? 3 : 4; }

// Sorts out the differences between panels once, so that the encoders and decoders see lists and a
// layout. Raises for a panel that is neither a TBromPanel nor a TConvPanel. RestoreEvent is set
// for K and KB and not for B.
TConvDialerObjects ConvDialerObjectsOf(TPanelBase &panel)
{
    TConvDialerObjects o;
    if (auto *b = dynamic_cast<TBromPanel *>(&panel)) {
        o.Layout = L::B;
        o.PanelSettings = &b->PanelSettings();
        o.Dialer = &b->Dialer();
        o.Timing = &b->DialerConfig();
        o.Accounts = {&b->AccountAt(1), &b->AccountAt(2)};
        o.Zones = Objects(b->IDCZoneCount(), [&](int i) -> TPropBase & { return b->IDCZoneAt(i); });
        o.NACs = Objects(b->NACZoneCount(), [&](int i) -> TPropBase & { return b->NACZoneAt(i); });
        o.WriteSystemEvents = Objects(SecondFamilySystemEvents, [&](int i) -> TPropBase & { return b->SystemEventAt(i); });
        o.ReadSystemEvents = o.WriteSystemEvents;
        o.ZoneEvents = Objects(SecondFamilyZoneEvents, [&](int i) -> TPropBase & { return b->IDCEventAt(i); });
        o.NACEvents = Objects(SecondFamilyNACEvents, [&](int i) -> TPropBase & { return b->NACEventAt(i); });
    } else if (auto *c = dynamic_cast<TConvPanel *>(&panel)) {
        // The layout is fixed when the objects are gathered. After a change of Dialer_Model they
        // must be gathered again, because KB uses another dialer, other accounts and other event
        // lists.
        const bool kb = GetOrd<TDialerModel>(&c->PanelSettings(), "Dialer_Model") == Ord(TDialerModel::BromDACT);
        o.Layout = kb ? L::KB : L::K;
        o.PanelSettings = &c->PanelSettings();
        o.Zones = Objects(c->IDCZoneCount(), [&](int i) -> TPropBase & { return c->IDCZoneAt(i); });
        o.NACs = Objects(c->NACZoneCount(), [&](int i) -> TPropBase & { return c->NACZoneAt(i); });
        o.WriteSystemEvents = Objects(FirstFamilySystemEvents, [&](int i) -> TPropBase & { return c->SystemEventAt(i); });
        o.RestoreEvent = &c->RestoreEventAt(1);
        if (kb) {
            o.Dialer = &c->BromDialer();
            o.Timing = &c->BromDialerConfig();
            o.Accounts = {&c->BromAccountAt(1), &c->BromAccountAt(2)};
            // Only on KB do the lists differ: it writes the panel's 21 first-family events and
            // reads into 22 second-family ones.
            o.ReadSystemEvents =
                Objects(SecondFamilySystemEvents, [&](int i) -> TPropBase & { return c->BromSystemEventAt(i); });
            o.ZoneEvents = Objects(SecondFamilyZoneEvents, [&](int i) -> TPropBase & { return c->BromIDCEventAt(i); });
            o.NACEvents = Objects(SecondFamilyNACEvents, [&](int i) -> TPropBase & { return c->BromNACEventAt(i); });
        } else {
            o.Dialer = &c->Dialer();
            o.Timing = &c->DialerConfig();
            o.Accounts = {&c->AccountAt(1), &c->AccountAt(2)};
            o.ReadSystemEvents = o.WriteSystemEvents;
            o.ZoneEvents = Objects(FirstFamilyZoneEvents, [&](int i) -> TPropBase & { return c->IDCEventAt(i); });
            o.NACEvents = Objects(1, [&](int i) -> TPropBase & { return c->NACEventAt(i); });
        }
    } else {
        throw Exception(QStringLiteral("The panel has no conventional dialer"));
    }
    o.Banner = &panel.Banner();
    return o;
}

QList<TConvDialerStep> ConvDialerWritePlan(TConvDialerLayout layout, int zoneCount, int nacCount)
{
    return Plan(layout, true, zoneCount, nacCount);
}

QList<TConvDialerStep> ConvDialerReadPlan(TConvDialerLayout layout, int zoneCount, int nacCount)
{
    return Plan(layout, false, zoneCount, nacCount);
}

// Gives the data bytes of a write step. The step must come from a plan of the same layout as the
// objects, since its address and size are interpreted with the objects' record size.
QByteArray EncodeConvDialerStep(const TConvDialerObjects &o, const TConvDialerStep &step)
{
    switch (step.Block) {
    case TConvDialerBlock::Account: return EncodeAccount(o, step.Number);
    case TConvDialerBlock::Settings: return EncodeSettings(o);
    case TConvDialerBlock::SystemEvents1:
    case TConvDialerBlock::SystemEvents2:
    case TConvDialerBlock::SystemEvents3:
        // The slot count comes from the size, so the same call serves blocks of 10 or 11 slots.
        return EncodeSystemSlots(o, FirstSlotOf(o, step), step.Size / ConvEventRecordSize(o.Layout));
    case TConvDialerBlock::IDCEventZone: return EncodeZone(o, step.Number);
    case TConvDialerBlock::NACEventZone: return EncodeNAC(o, step.Number);
    case TConvDialerBlock::RestoreCodes: return EncodeRestoreCodes(o);
    case TConvDialerBlock::IDCText: return PackConvTextLine(Get(Item(o.Zones, step.Number), "Description"));
    case TConvDialerBlock::LCDLine: return EncodeLCDLine(o, step.Number);
    }
    return {};
}

QByteArray ConvDialerRequest(const TConvDialerObjects &objects, const TConvDialerStep &step)
{
    // A write takes its length from the encoded bytes, not from step.Size, so an encoder has to
    // produce exactly the planned size. A read sends the size as a single byte.
    if (step.Write)
        return convrequest::Write(conv::BankDialer, step.Address, EncodeConvDialerStep(objects, step));
    return convrequest::Read(conv::BankDialer, step.Address, quint8(step.Size));
}

// Stores a reply in the panel's properties. Short means that nothing was changed; BadTime can come
// only from a settings block and leaves its first values stored.
TConvDialerDecode DecodeConvDialerStep(const TConvDialerObjects &o, const TConvDialerStep &step, QByteArrayView data)
{
    // This one test covers the fixed offsets used by the decoders below, which do not check the
    // length themselves. A longer reply is accepted and its surplus ignored.
    if (data.size() < step.Size)
        return TConvDialerDecode::Short;
    switch (step.Block) {
    case TConvDialerBlock::Account: DecodeAccount(o, step.Number, data); break;
    case TConvDialerBlock::Settings: return o.Layout == L::K ? DecodeSettingsK(o, data) : DecodeSettingsKB(o, data);
    case TConvDialerBlock::SystemEvents1:
    case TConvDialerBlock::SystemEvents2:
    case TConvDialerBlock::SystemEvents3:
        // Cut to the planned size, because DecodeSystemSlots takes as many records as it is given
        // and surplus bytes would run into the following slots.
        DecodeSystemSlots(o, FirstSlotOf(o, step), data.first(step.Size));
        // The fourth byte of the last K block, at address 259, is no part of a slot; its low
        // nibble is the system restore digit.
        if (o.Layout == L::K && step.Block == TConvDialerBlock::SystemEvents3 && o.RestoreEvent)
            Set(o.RestoreEvent, "System_42_Restore_First_Digit", DigitText(At(data, step.Size - 1) & 0x0F));
        break;
    case TConvDialerBlock::IDCEventZone: DecodeZoneOrNAC(o, step.Number, data, false); break;
    case TConvDialerBlock::NACEventZone: DecodeZoneOrNAC(o, step.Number, data, true); break;
    case TConvDialerBlock::RestoreCodes:
        Set(o.RestoreEvent, "NAC_42_Restore_First_Digit", DigitText(At(data, 0) >> 4));
        Set(o.RestoreEvent, "IDC_42_Restore_First_Digit", DigitText(At(data, 0) & 0x0F));
        break;
    case TConvDialerBlock::IDCText:
        Set(Item(o.Zones, step.Number), "Description", UnpackConvText(data.first(ConvTextLineBytes)));
        break;
    case TConvDialerBlock::LCDLine:
        // The last byte of an LCD line is left out of the text, while a zone text is unpacked from
        // the full line.
        Set(o.Banner, LineName(step.Number), UnpackConvText(data.first(ConvTextLineBytes - 1)));
        break;
    }
    return TConvDialerDecode::Ok;
}

} // namespace qorv
