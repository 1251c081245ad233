#include "comm/images/DialerImages.h"

#include "comm/images/ImageBytes.h"
#include "comm/images/ImageCopy.h"
#include "foundation/Exception.h"
#include "panels/PropDevice.h"
#include "panels/TovraPanel.h"
#include "properties/PropTovraAccount.h"

namespace qorv {

namespace {

constexpr int AccountBlockSize = 36;
constexpr int AddressOffset = 24;
constexpr int AddressSize = 40;
constexpr quint16 DTMLBase = 0x0210;
constexpr quint16 DTMTBase = 0x03CD;

// Callers count from 1 but the message counts from 0: number 9 is reported as 8, and 0 as -1. The
// account lookups raise it too.
[[noreturn]] void ListIndexError(int Receiver)
{
    throw Exception(QStringLiteral("List index out of bounds (%1)").arg(Receiver - 1));
}

template <class T>
T &Receiver(const std::array<std::unique_ptr<T>, 8> &List, int Index)
{
    // The range test must come before the size_t cast, which would turn index 0 into a huge
    // position.
    if (Index < 1 || Index > 8)
        ListIndexError(Index);
    return *List[size_t(Index - 1)];
}

// The level codes step by 0x100 from their base; any other code is the panel's default level.
template <class E>
E LevelOfCode(quint16 Code, quint16 Base, E Default)
{
    // With base 0x0210, code 0x0410 gives step 2, while 0x0411 leaves a remainder of 1 and falls
    // back to Default. The subtraction is done in int, so a code below the base goes negative
    // instead of wrapping, and the next test rejects it.
    const int step = (Code - Base) / 0x100;
    if (Code < Base || (Code - Base) % 0x100 != 0 || step >= EnumInfoOf<E>().Count())
        return Default;
    return E(step);
}

// The text before the first "." as a number (0 when it is none, or when there is no dot), taken
// off the text with its dot; a text without a dot stays whole for the parts after it.
int TakeOctet(QString &Text)
{
    const qsizetype dot = Text.indexOf(QLatin1Char('.'));
    const QString part = dot < 0 ? QString() : Text.left(dot);
    if (dot >= 0)
        Text.remove(0, dot + 1);
    return DecimalNumber(part).value_or(0);
}

void PackAccount(QByteArray &r, int Offset, TPropAccount &Account)
{
    // Only the low two bytes are stored, so of a longer hexadecimal ID the last four digits
    // remain: "12345" becomes 0x2345.
    PutBigEndian(r, Offset, 2, HexNumber(Account.Account_ID()).value_or(0xFFFF));
    r.replace(Offset + 2, 10, PackPhoneNumber(Account.Primary_Phone()));
    r.replace(Offset + 12, 10, PackPhoneNumber(Account.Secondary_Phone()));
    PutBigEndian(r, Offset + 22, 4, quint32(Ord(Account.Event_Format())));
    PutBigEndian(r, Offset + 26, 4, quint32(Ord(Account.Send_Restoral())));
    r[Offset + 30] = char(Account.Retry_Time());
    r[Offset + 31] = char(Account.Retry_Count());
    // The caller's buffer starts zero-filled, so an account of another class leaves these four
    // bytes 0.
    if (auto *tovra = dynamic_cast<TPropTovraAccount *>(&Account))
        PutBigEndian(r, Offset + 32, 4, quint32(Ord(tovra->Account_Reporting())));
}

void UnpackAccount(const QByteArray &r, int Offset, TPropAccount &Account)
{
    // Zero-padded to four digits, so 0x00A5 becomes "00A5". The 0xFFFF that PackAccount writes for
    // an unreadable ID comes back as the text "FFFF".
    Account.SetAccount_ID(QStringLiteral("%1").arg(GetBigEndian(r, Offset, 2), 4, 16, QLatin1Char('0')).toUpper());
    Account.SetPrimary_Phone(UnpackPhoneNumber(r.mid(Offset + 2, 10)));
    Account.SetSecondary_Phone(UnpackPhoneNumber(r.mid(Offset + 12, 10)));
    Account.SetEvent_Format(EnumFromOrdinal<TEventFormat>(GetBigEndian(r, Offset + 22, 4), "Event_Format"));
    Account.SetSend_Restoral(EnumFromOrdinal<TNoYes>(GetBigEndian(r, Offset + 26, 4), "Send_Restoral"));
    Account.SetRetry_Count(quint8(r.at(Offset + 31)));
    Account.SetRetry_Time(quint8(r.at(Offset + 30)));
    if (auto *tovra = dynamic_cast<TPropTovraAccount *>(&Account))
        tovra->SetAccount_Reporting(
            EnumFromOrdinal<TAccountNotification>(GetBigEndian(r, Offset + 32, 4), "Account_Reporting"));
}

} // namespace

// ---- Stand-in ----

TDialerObjectsStandIn::TDialerObjectsStandIn()
{
    // Every slot is filled here because the accessors dereference without a null test. The
    // accounts are TPropTovraAccount behind a base pointer, so the casts in PackAccount and
    // UnpackAccount succeed and Account_Reporting survives a round trip.
    for (auto &account : FAccounts)
        account = std::make_unique<TPropTovraAccount>();
    for (auto &dialer : FIPDialers)
        dialer = std::make_unique<TPropTovraIPDialer>();
    for (auto &account : FIPAccounts)
        account = std::make_unique<TPropTovraIPAccount>();
}

TPropAccount &TDialerObjectsStandIn::AccountAt(int Index)
{
    if (Index < 1 || Index > 2)
        ListIndexError(Index);
    return *FAccounts[size_t(Index - 1)];
}

TPropTovraIPDialer &TDialerObjectsStandIn::IPDialerAt(int Index)
{
    return Receiver(FIPDialers, Index);
}

TPropTovraIPAccount &TDialerObjectsStandIn::IPAccountAt(int Index)
{
    return Receiver(FIPAccounts, Index);
}

TPropTovraDialer &TTovraPanelDialerObjects::TelcoDialer()
{
    return FPanel.TelcoDialer();
}

TPropAccount &TTovraPanelDialerObjects::AccountAt(int Index)
{
    if (Index < 1 || Index > 2)
        ListIndexError(Index);
    return FPanel.AccountAt(Index);
}

TPropTovraQORVDialer &TTovraPanelDialerObjects::Modem()
{
    return FPanel.Modem();
}

TPropTovraOffPremiseDefaults &TTovraPanelDialerObjects::OffPremiseDefaults()
{
    return FPanel.OffPremiseDefaults();
}

TPropTovraIPDialer &TTovraPanelDialerObjects::IPDialerAt(int Index)
{
    if (Index < 1 || Index > 8)
        ListIndexError(Index);
    return FPanel.IPDialerAt(Index);
}

TPropTovraIPAccount &TTovraPanelDialerObjects::IPAccountAt(int Index)
{
    if (Index < 1 || Index > 8)
        ListIndexError(Index);
    return FPanel.IPAccountAt(Index);
}

// ---- Dialer image ----

QByteArray PackDialerImage(ITovraDialerObjects &Panel)
{
    TPropTovraDialer &d = Panel.TelcoDialer();
    // Called only for its exception; the parsed bytes are dropped. An empty pool passes.
    ParseBytePool(d.Byte_Pool());
    QByteArray r(DialerImageSize, '\0');
    PutBigEndian(r, 0, 4, quint32(Ord(d.Dialer_Mode())));
    // The blocks start at 4 and 40, and the second ends at byte 75, right before Line_1_Dialing.
    for (int k = 1; k <= 2; ++k)
        PackAccount(r, 4 + AccountBlockSize * (k - 1), Panel.AccountAt(k));
    PutBigEndian(r, 76, 4, quint32(Ord(d.Line_1_Dialing())));
    r[80] = char(d.Line_1_Cut_Duration());
    PutBigEndian(r, 81, 4, quint32(Ord(d.Line_2_Dialing())));
    r[85] = char(d.Line_2_Cut_Duration());
    r[86] = char(d.Dial_Tone_TimeOut());
    r[87] = char(d.Calling_Party_Disconnect());
    PutBigEndian(r, 88, 2, TimeTextToBcd(d.Transmission_Test_Time()));
    r[90] = char(d.Transmission_Test_Frequency());
    r[91] = char(d.Rings_To_Answer());
    PutBigEndian(r, 92, 4, quint32(Ord(d.Ring_Type())));
    TPropTovraQORVDialer &modem = Panel.Modem();
    r[96] = char(Ord(modem.CallBack_Enable()));
    r.replace(97, 10, PackPhoneNumber(modem.CallBack_Number()));
    // Ordinal 2 is stored as 0x0410, which LevelOfCode turns back into 2. Bytes 111 to 134, after
    // the two level codes, keep their initial zero.
    PutBigEndian(r, 107, 2, DTMLBase + 0x100 * Ord(d.DTML_Level()));
    PutBigEndian(r, 109, 2, DTMTBase + 0x100 * Ord(d.DTMT_Level()));
    return r;
}

void UnpackDialerImage(ITovraDialerObjects &Panel, const QByteArray &Record)
{
    // Padded or cut to exactly the record size, which keeps the fixed offsets below in range for a
    // record of any length.
    const QByteArray r = Record.leftJustified(DialerImageSize, '\0', true);
    TPropTovraDialer &d = Panel.TelcoDialer();
    d.SetDialer_Mode(EnumFromOrdinal<TTovraDialerMode>(GetBigEndian(r, 0, 4), "Dialer_Mode"));
    for (int k = 1; k <= 2; ++k)
        UnpackAccount(r, 4 + AccountBlockSize * (k - 1), Panel.AccountAt(k));
    d.SetLine_1_Dialing(EnumFromOrdinal<TDialType>(GetBigEndian(r, 76, 4), "Line_1_Dialing"));
    d.SetLine_1_Cut_Duration(quint8(r.at(80)));
    d.SetLine_2_Dialing(EnumFromOrdinal<TDialType>(GetBigEndian(r, 81, 4), "Line_2_Dialing"));
    d.SetLine_2_Cut_Duration(quint8(r.at(85)));
    d.SetDial_Tone_TimeOut(quint8(r.at(86)));
    d.SetCalling_Party_Disconnect(quint8(r.at(87)));
    d.SetTransmission_Test_Time(BcdToTimeText(quint16(GetBigEndian(r, 88, 2))));
    d.SetTransmission_Test_Frequency(quint8(r.at(90)));
    d.SetRings_To_Answer(quint8(r.at(91)));
    d.SetRing_Type(EnumFromOrdinal<TRingType>(GetBigEndian(r, 92, 4), "Ring_Type"));
    TPropTovraQORVDialer &modem = Panel.Modem();
    modem.SetCallBack_Enable(EnumFromOrdinal<TNoYes>(quint8(r.at(96)), "CallBack_Enable"));
    modem.SetCallBack_Number(UnpackPhoneNumber(r.mid(97, 10)));
    const TDTMLLevel dtml = LevelOfCode(quint16(GetBigEndian(r, 107, 2)), DTMLBase, TDTMLLevel::ml7);
    const TDTMTLevel dtmt = LevelOfCode(quint16(GetBigEndian(r, 109, 2)), DTMTBase, TDTMTLevel::mt3);
    d.SetDTML_Level(dtml);
    d.SetDTMT_Level(dtmt);
    // The record has no field for this, so it is derived: No only when both levels are the
    // defaults. A record too short to hold the level codes also gives No, because a code of 0 lies
    // below both bases and falls back to the defaults.
    d.SetAdvance_Configuration(dtmt == TDTMTLevel::mt3 && dtml == TDTMLLevel::ml7 ? TNoYes::No : TNoYes::Yes);
}

void EncodeDialerImage(ITovraDialerObjects &Panel, QIODevice &Stream)
{
    // Packing finishes before PutEncodedImage is entered, so a conversion error leaves the stream
    // untouched.
    PutEncodedImage(Stream, PackDialerImage(Panel), QStringLiteral("DACT.bin"));
}

void DecodeDialerImage(ITovraDialerObjects &Panel, QIODevice &Stream)
{
    Stream.seek(0);
    UnpackDialerImage(Panel, TakeReceivedImage(Stream, DialerImageSize, QStringLiteral("DACT.bin")));
    // Set last, from what is left in the stream after the record; if unpacking throws, the dialer
    // keeps its old pool.
    Panel.TelcoDialer().SetByte_Pool(StreamToHex(Stream));
}

// ---- Off-premise image ----

QByteArray PackOffPremiseImage(ITovraDialerObjects &Panel)
{
    TPropTovraOffPremiseDefaults &op = Panel.OffPremiseDefaults();
    ParseBytePool(op.Byte_Pool());
    QByteArray r(OffPremiseImageSize, '\0');
    r[0] = char(op.Swinger_Shut_Down());
    return r;
}

void UnpackOffPremiseImage(ITovraDialerObjects &Panel, const QByteArray &Record)
{
    TPropTovraOffPremiseDefaults &op = Panel.OffPremiseDefaults();
    // Only byte 0 is used, so the empty record is the one short case that needs handling; it
    // counts as 0.
    op.SetSwinger_Shut_Down(Record.isEmpty() ? 0 : quint8(Record.at(0)));
    // The image carries no pool, so the old one is cleared rather than left beside newly received
    // values.
    op.SetByte_Pool(QString());
}

void EncodeOffPremiseImage(ITovraDialerObjects &Panel, QIODevice &Stream)
{
    PutEncodedImage(Stream, PackOffPremiseImage(Panel), QStringLiteral("OP.bin"));
}

void DecodeOffPremiseImage(ITovraDialerObjects &Panel, QIODevice &Stream)
{
    UnpackOffPremiseImage(Panel, TakeReceivedImage(Stream, OffPremiseImageSize, QStringLiteral("Op.bin")));
}

// ---- IP-dialer images ----

QByteArray PackIPDialerImage(ITovraDialerObjects &Panel, int Receiver)
{
    TPropTovraIPDialer &dialer = Panel.IPDialerAt(Receiver);
    TPropTovraIPAccount &account = Panel.IPAccountAt(Receiver);
    // There is no 0xFFFF fallback as in PackAccount: an unreadable ID throws. It is converted
    // ahead of the pool, so its error comes first when both are bad. The field's four bytes hold
    // all eight digits HexNumber accepts.
    const quint32 accountId = HexNumberOrFail(account.Account_ID());
    ParseBytePool(dialer.Byte_Pool());
    QByteArray r(IPDialerImageSize, '\0');
    PutBigEndian(r, 0, 4, quint32(Ord(dialer.Receiver_Type())));
    PutBigEndian(r, 4, 4, quint32(dialer.Hello_Time()));
    PutBigEndian(r, 8, 4, quint32(dialer.Time_Out()));
    PutBigEndian(r, 12, 4, quint32(dialer.Receiver_Number()));
    PutBigEndian(r, 16, 4, quint32(dialer.Line_Number()));
    PutBigEndian(r, 20, 4, accountId);
    // The zero byte that ends the address stays inside its field.
    const QString address =
        QStringLiteral("%1.%2.%3.%4").arg(account.IP1()).arg(account.IP2()).arg(account.IP3()).arg(account.IP4());
    PutText(r, AddressOffset, AddressSize - 1, address);
    PutBigEndian(r, 64, 4, quint32(account.TCP_IP_Port()));
    PutBigEndian(r, 68, 4, quint32(Ord(account.Account_Restoration())));
    PutBigEndian(r, 72, 4, quint32(Ord(account.Account_Reporting())));
    return r;
}

void UnpackIPDialerImage(ITovraDialerObjects &Panel, int Receiver, const QByteArray &Record)
{
    const QByteArray r = Record.leftJustified(IPDialerImageSize, '\0', true);
    TPropTovraIPDialer &dialer = Panel.IPDialerAt(Receiver);
    TPropTovraIPAccount &account = Panel.IPAccountAt(Receiver);
    // Reads the four bytes as signed, reversing the packer's quint32 casts: 0xFFFFFFFF comes back
    // as -1.
    auto number = [&r](int Offset) { return qint32(GetBigEndian(r, Offset, 4)); };
    dialer.SetReceiver_Type(EnumFromOrdinal<TReceiverType>(GetBigEndian(r, 0, 4), "Receiver_Type"));
    dialer.SetHello_Time(number(4));
    dialer.SetTime_Out(number(8));
    dialer.SetReceiver_Number(number(12));
    dialer.SetLine_Number(number(16));
    // Four is a minimum width: 0x12 becomes "0012", while 0x12345 stays "12345".
    account.SetAccount_ID(QStringLiteral("%1").arg(GetBigEndian(r, 20, 4), 4, 16, QLatin1Char('0')).toUpper());
    QString address = TextToZero(r.mid(AddressOffset, AddressSize));
    account.SetIP1(TakeOctet(address));
    account.SetIP2(TakeOctet(address));
    account.SetIP3(TakeOctet(address));
    // Takes all the text that is left, so "1.2.3.4.5" leaves "4.5", which is no number and gives
    // 0.
    account.SetIP4(DecimalNumber(address).value_or(0));
    account.SetTCP_IP_Port(number(64));
    account.SetAccount_Restoration(EnumFromOrdinal<TNoYes>(GetBigEndian(r, 68, 4), "Account_Restoration"));
    account.SetAccount_Reporting(EnumFromOrdinal<TAccountNotification>(GetBigEndian(r, 72, 4), "Account_Reporting"));
    dialer.SetByte_Pool(QString());
}

void EncodeIPDialerImage(ITovraDialerObjects &Panel, QIODevice &Stream, int Receiver)
{
    PutEncodedImage(Stream, PackIPDialerImage(Panel, Receiver), QStringLiteral("OH%1.bin").arg(Receiver));
}

void DecodeIPDialerImage(ITovraDialerObjects &Panel, QIODevice &Stream, int Receiver)
{
    const QString copy = QStringLiteral("OH%1.bin").arg(Receiver);
    // The received image is taken as an argument, before UnpackIPDialerImage runs its range check,
    // so the copy exists even when Receiver is rejected.
    UnpackIPDialerImage(Panel, Receiver, TakeReceivedImage(Stream, IPDialerImageSize, copy));
}

} // namespace qorv
