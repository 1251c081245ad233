/*
 * Converts between a panel's settings objects and its fixed-size record, in both directions.
 * Packing starts from a zeroed record and fills the fields by offset; unpacking first reads the
 * fields that can be refused, then sets the panel in an order that matters for the silence timers,
 * the language and the marketplace. Apart from the written-only fields, the two functions mirror
 * each other, so a change to one offset needs the same change in the other. Encoding and decoding
 * wrap them with the stream and the disk copy. EditionCode and UseLutreSensors come from outside
 * the panel, and unpacking also writes the latter.
 */
#include "comm/images/PanelImage.h"

#include "comm/images/ImageBytes.h"
#include "comm/images/ImageCopy.h"
#include "foundation/Common.h"
#include "foundation/PanelCodings.h"
#include "panels/TovraPanel.h"

#include <algorithm>
#include <optional>

namespace qorv {

namespace {

constexpr int BannerLine = 20;

// Byte 97: the panel's language codes (2 is not used).
quint8 LanguageCode(TLanguage Language)
{
    switch (Language) {
    case TLanguage::FR_CA: return 1;
    case TLanguage::PT_BR: return 3;
    case TLanguage::ES_CO: return 4;
    default: return 0;
    }
}

TLanguage LanguageOfCode(quint8 Code)
{
    switch (Code) {
    case 1: return TLanguage::FR_CA;
    case 3: return TLanguage::PT_BR;
    case 4: return TLanguage::ES_CO;
    default: return TLanguage::EN_US;
    }
}

quint32 EditionValue(quint8 Edition)
{
    switch (Edition) {
    case 3: return 3;
    case 4: return 2;
    case 5: return 1;
    default: return 0;
    }
}

// One flag as a byte to be ORed with others: Bit(true, 5) is 0x20, and a false flag adds nothing.
quint8 Bit(bool On, int Bit)
{
    return On ? quint8(1u << Bit) : 0;
}

TClassType ClassIf(bool A)
{
    return A ? TClassType::A : TClassType::B;
}

// A password's first four characters as hexadecimal digits (others count 0).
quint16 PasswordWord(const QString &Text)
{
    // The swap sets the digit order that PasswordText prints back without a swap of its own.
    return Swap16(HexTextToWord(Text));
}

QString PasswordText(quint16 Value)
{
    // Width 4 and the zero fill keep the leading zeros: 0x0012 prints as "0012" and 0x00AB as
    // "00AB".
    return QStringLiteral("%1").arg(Value, 4, 16, QLatin1Char('0')).toUpper();
}

// The annunciator takes decimal digits only; anything else falls back to its factory code. The
// leading zeros stay, so that the password goes back to the panel as it came (0012, not 1200).
QString AnnunciatorPasswordText(quint16 Value)
{
    const QString text = PasswordText(Value);
    // A nibble of A to F makes the text non-decimal: 0x1234 stays "1234", while 0x12A4 becomes
    // "6915".
    return DecimalNumber(text) ? text : QStringLiteral("6915");
}

// A document may hold a read annunciator password without its leading zeros ("12" for the panel's
// 0012): a number of fewer than four digits goes back as that number.
quint16 AnnunciatorPasswordWord(const QString &Text)
{
    // An empty text also passes the digit test, so it is padded to "0000"; a text with another
    // character goes on unpadded.
    const bool digits = std::all_of(Text.cbegin(), Text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    return PasswordWord(digits && Text.size() < 4 ? Text.rightJustified(4, QLatin1Char('0')) : Text);
}

// A month nibble of the daylight-saving rule (January is 1). 0, the nibble of a panel whose rule was
// never set, and 13 to 15 name no month: the document's month stays.
std::optional<TMonth> MonthOfNibble(int Nibble)
{
    if (Nibble < 1 || Nibble > 12)
        return std::nullopt;
    // The reverse of the + 1 in PackPanelImage: nibble 3 gives ordinal 2.
    return TMonth(Nibble - 1);
}

} // namespace

QByteArray PackPanelImage(TTovraPanel &Panel)
{
    TPropTovraPanel &p = Panel.Panel();
    // This call and the next can throw on a text that does not parse, and both come before the
    // record is built.
    const int version = DatabaseVersionOf(p);
    ParseBytePool(p.Byte_Pool());
    QByteArray r(PanelImageSize, '\0');

    const QString banner = Panel.Banner().Line_1().left(BannerLine).leftJustified(BannerLine, QLatin1Char(' '))
                           + Panel.Banner().Line_2().left(BannerLine).leftJustified(BannerLine, QLatin1Char(' '));
    PutText(r, 0, 2 * BannerLine, banner);
    // Bit 7 is inverted: it is set when Zone_Resound is not Yes. Bits 4 and 3 can tell just FR_CA
    // and Canada; the full language and marketplace go in bytes 97 and 98, which unpacking
    // consults when these bits are clear.
    r[41] = char(Bit(!IsYes(p.Zone_Resound()), 7) | Bit(p.Reset_Inhibit() == TTovraResetInhibit::ri1_Minute, 6)
                 | Bit(IsYes(p.Daylight_Saving_Time()), 5) | Bit(p.Language() == TLanguage::FR_CA, 4)
                 | Bit(p.Marketplace() == TCountry::Canada, 3));
    PutBigEndian(r, 42, 4, EditionValue(EditionCode));
    r[46] = char(Ord(p.AC_Fail_Delay()));
    const auto silence = p.Auto_Signal_Silence();
    // Ordinals other than siOff are stored 4 higher, so ordinal 1 goes out as 5; unpacking takes
    // the 4 off again.
    r[47] = char(version <= 13 || silence == TTovraAutoSignalSilence::siOff ? 0 : Ord(silence) + 4);
    PutBigEndian(r, 48, 2, TimeTextToBcd(p.Day_Start()));
    PutBigEndian(r, 50, 2, TimeTextToBcd(p.Night_Start()));
    PutBigEndian(r, 52, 4, p.Marketplace() == TCountry::US ? 1 : 0);
    PutBigEndian(r, 56, 4, quint32(Ord(p.Event_Notification())));

    quint8 classes = Bit(p.Annunciator_Class() == TClassType::A, 3);
    // Zone 1 lands in bit 7 and zone 4 in bit 4; the limit of 8 keeps the shift count from going
    // negative.
    for (int n = 1; n <= Panel.NACZoneCount() && n <= 8; ++n)
        classes |= Bit(Panel.TovraNACZoneAt(n).NAC_Class() == TClassType::A, 8 - n);
    r[60] = char(classes);
    TPropTovraLoop &loop1 = Panel.LoopAt(1);
    r[61] = char(Bit(loop1.Loop_Class() == TClassType::A, 7) | Bit(true, 6) | Bit(IsYes(loop1.Mapping()), 5));
    TPropTovraLoop &loop2 = Panel.LoopAt(2);
    // Class and Mapping of loop 2 go out even for a one-loop panel; bit 6 tells the reader whether
    // to use them.
    const bool twoLoops = p.Number_of_Loops() == TNumLoop::nl2;
    r[62] = char(Bit(loop2.Loop_Class() == TClassType::A, 7) | Bit(twoLoops, 6) | Bit(IsYes(loop2.Mapping()), 5)
                 | Bit(twoLoops && version >= 14 && loop2.Fast_Group_Range() == TLoopFastGroupRange::gr101To125, 3));
    PutBigEndian(r, 63, 2, PasswordWord(p.Level_1_Password()));
    PutBigEndian(r, 65, 2, PasswordWord(p.Level_2_Password()));
    PutBigEndian(r, 67, 2, AnnunciatorPasswordWord(p.Annunciator_Password()));

    const int octets[12] = {p.IP1(),         p.IP2(),         p.IP3(),         p.IP4(),
                            p.SubNetMask1(), p.SubNetMask2(), p.SubNetMask3(), p.SubNetMask4(),
                            p.Gateway1(),    p.Gateway2(),    p.Gateway3(),    p.Gateway4()};
    // The cast keeps the low 8 bits of an octet. The array order fixes the offsets, with
    // SubNetMask1 at index 4 in byte 80 and Gateway1 at index 8 in byte 84; the setters in
    // UnpackPanelImage follow the same order.
    for (int i = 0; i < 12; ++i)
        r[76 + i] = char(octets[i]);
    r[88] = char(Ord(p.Panel_Lock_Remote_Read()));
    r[89] = char(p.DST_ADjustment());
    // The start goes in the high nibble and the end in the low one. Months count from 1, so March
    // to November is 0x3B; the weeks and weekdays in the next two bytes go out as plain ordinals,
    // where 0 is a real value.
    r[90] = char(((Ord(p.DST_Start_Month()) + 1) << 4) | (Ord(p.DST_End_Month()) + 1));
    r[91] = char((Ord(p.DST_Start_Week()) << 4) | Ord(p.DST_End_Week()));
    r[92] = char((Ord(p.DST_Start_Weekday()) << 4) | Ord(p.DST_End_Weekday()));
    r[93] = char(p.DST_Start_Hour());
    r[94] = char(p.DST_End_Hour());
    r[95] = char(Bit(IsYes(p.Aux_Reset()), 7) | Bit(IsYes(p.User_Key_1_Enabled()), 6)
                 | Bit(IsYes(p.User_Key_2_Enabled()), 5));
    r[96] = char(Ord(p.Voltage()));
    r[97] = char(LanguageCode(p.Language()));
    r[98] = char(Ord(p.Marketplace()));
    r[99] = char(p.Marketplace() == TCountry::International && UseLutreSensors ? 1 : 0);
    r[100] = char(version <= 13 ? 0 : Ord(p.In_Suite_Auto_Signal_Silence_Timer()));
    PutBigEndian(r, 101, 2, quint32(Panel.TCPIP().TCP_IP_Port()));
    return r;
}

void UnpackPanelImage(TTovraPanel &Panel, const QByteArray &Record)
{
    // Cuts or zero-pads to exactly PanelImageSize, so the fixed offsets below stay inside the
    // record whatever length the caller passes.
    const QByteArray r = Record.leftJustified(PanelImageSize, '\0', true);
    // Without quint8, a byte of 0x80 or more would turn negative where char is signed: an octet of
    // 192 would read as -64.
    auto byte = [&r](int i) { return quint8(r.at(i)); };
    TPropTovraPanel &p = Panel.Panel();

    // Everything that can refuse the record is read before anything is set, so that a refused
    // record leaves the panel as it was.
    const int version = DatabaseVersionOf(p);
    const auto acFailDelay = EnumFromOrdinal<TTovraACFailDelay>(byte(46), "AC_Fail_Delay");
    std::optional<TTovraAutoSignalSilence> silence;
    std::optional<TTovraInSuiteAutoSignalSilenceTimer> inSuiteSilence;
    // At 13 and below, bytes 47 and 100 are ignored and both timers end up off. From 14 on, a byte
    // 47 of 9 is checked as ordinal 5, while 1 to 3 give a negative ordinal that refuses the
    // record.
    if (version >= 14) {
        if (byte(47) != 0)
            silence = EnumFromOrdinal<TTovraAutoSignalSilence>(byte(47) - 4, "Auto_Signal_Silence");
        if (byte(100) != 0)
            inSuiteSilence =
                EnumFromOrdinal<TTovraInSuiteAutoSignalSilenceTimer>(byte(100), "In_Suite_Auto_Signal_Silence_Timer");
    }
    const auto notification = EnumFromOrdinal<TEventNotification>(GetBigEndian(r, 56, 4), "Event_Notification");
    const auto remoteReadLock = EnumFromOrdinal<TNoYes>(byte(88), "Panel_Lock_Remote_Read");
    // Months go through MonthOfNibble and not EnumFromOrdinal, because a rule that was never set
    // must not refuse the whole record.
    const std::optional<TMonth> startMonth = MonthOfNibble(byte(90) >> 4);
    const std::optional<TMonth> endMonth = MonthOfNibble(byte(90) & 0x0F);
    const auto startWeek = EnumFromOrdinal<TDSTWeek>(byte(91) >> 4, "DST_Start_Week");
    const auto endWeek = EnumFromOrdinal<TDSTWeek>(byte(91) & 0x0F, "DST_End_Week");
    const auto startWeekday = EnumFromOrdinal<TWeekDay>(byte(92) >> 4, "DST_Start_Weekday");
    const auto endWeekday = EnumFromOrdinal<TWeekDay>(byte(92) & 0x0F, "DST_End_Weekday");
    const auto voltage = EnumFromOrdinal<TTovraVoltage>(byte(96), "Voltage");

    const QString banner = TextToZero(r);
    Panel.Banner().SetLine_1(StripTrailing(QStringLiteral(" "), banner.mid(0, BannerLine)));
    Panel.Banner().SetLine_2(StripTrailing(QStringLiteral(" "), banner.mid(BannerLine, BannerLine)));

    const quint8 options = byte(41);
    p.SetZone_Resound(YesIf(!(options & 0x80)));
    p.SetReset_Inhibit(options & 0x40 ? TTovraResetInhibit::ri1_Minute : TTovraResetInhibit::riOff);
    p.SetDaylight_Saving_Time(YesIf(options & 0x20));
    // Provisional, like the marketplace below: a clear bit may stand for a value this byte cannot
    // express, which bytes 97 and 98 settle at the end.
    p.SetLanguage(options & 0x10 ? TLanguage::FR_CA : TLanguage::EN_US);
    p.SetMarketplace(options & 0x08 ? TCountry::Canada : TCountry::US);

    p.SetAC_Fail_Delay(acFailDelay);
    // Both timers pass through off, which also takes the in-suite silence from the groups.
    p.SetAuto_Signal_Silence(TTovraAutoSignalSilence::siOff);
    p.SetIn_Suite_Auto_Signal_Silence_Timer(TTovraInSuiteAutoSignalSilenceTimer::isssOff);
    if (silence)
        p.SetAuto_Signal_Silence(*silence);
    if (inSuiteSilence)
        p.SetIn_Suite_Auto_Signal_Silence_Timer(*inSuiteSilence);

    p.SetDay_Start(BcdToTimeText(quint16(GetBigEndian(r, 48, 2))));
    p.SetNight_Start(BcdToTimeText(quint16(GetBigEndian(r, 50, 2))));
    p.SetEvent_Notification(notification);

    for (int n = 1; n <= Panel.NACZoneCount() && n <= 8; ++n)
        Panel.TovraNACZoneAt(n).SetNAC_Class(ClassIf(byte(60) & (1u << (8 - n))));
    p.SetAnnunciator_Class(ClassIf(byte(60) & 0x08));

    TPropTovraLoop &loop1 = Panel.LoopAt(1);
    loop1.SetLoop_Class(ClassIf(byte(61) & 0x80));
    loop1.SetMapping(YesIf(byte(61) & 0x20));
    // With bit 6 clear, the other bits of byte 62 are not used, though packing may have set them.
    if (byte(62) & 0x40) {
        p.SetNumber_of_Loops(TNumLoop::nl2);
        TPropTovraLoop &loop2 = Panel.LoopAt(2);
        loop2.SetLoop_Class(ClassIf(byte(62) & 0x80));
        loop2.SetMapping(YesIf(byte(62) & 0x20));
        loop2.SetFast_Group_Range(byte(62) & 0x08 ? TLoopFastGroupRange::gr101To125 : TLoopFastGroupRange::gr1To25);
    } else {
        p.SetNumber_of_Loops(TNumLoop::nl1);
    }

    // The level passwords keep digits A to F as read, while the annunciator's text can be replaced
    // by its factory code.
    p.SetLevel_1_Password(PasswordText(quint16(GetBigEndian(r, 63, 2))));
    p.SetLevel_2_Password(PasswordText(quint16(GetBigEndian(r, 65, 2))));
    p.SetAnnunciator_Password(AnnunciatorPasswordText(quint16(GetBigEndian(r, 67, 2))));

    p.SetIP1(byte(76));
    p.SetIP2(byte(77));
    p.SetIP3(byte(78));
    p.SetIP4(byte(79));
    p.SetSubNetMask1(byte(80));
    p.SetSubNetMask2(byte(81));
    p.SetSubNetMask3(byte(82));
    p.SetSubNetMask4(byte(83));
    p.SetGateway1(byte(84));
    p.SetGateway2(byte(85));
    p.SetGateway3(byte(86));
    p.SetGateway4(byte(87));

    p.SetPanel_Lock_Remote_Read(remoteReadLock);
    p.SetDST_ADjustment(byte(89));
    // The start and end months are kept or replaced independently of each other.
    if (startMonth)
        p.SetDST_Start_Month(*startMonth);
    if (endMonth)
        p.SetDST_End_Month(*endMonth);
    p.SetDST_Start_Week(startWeek);
    p.SetDST_End_Week(endWeek);
    p.SetDST_Start_Weekday(startWeekday);
    p.SetDST_End_Weekday(endWeekday);
    p.SetDST_Start_Hour(byte(93));
    p.SetDST_End_Hour(byte(94));

    p.SetAux_Reset(YesIf(byte(95) & 0x80));
    p.SetUser_Key_1_Enabled(YesIf(byte(95) & 0x40));
    p.SetUser_Key_2_Enabled(YesIf(byte(95) & 0x20));
    p.SetVoltage(voltage);

    // Must run after the option bits: FR_CA set by bit 4 stays, whatever byte 97 holds. With that
    // bit clear, code 3 gives PT_BR and an unknown code such as 2 stays EN_US.
    if (p.Language() == TLanguage::EN_US)
        p.SetLanguage(LanguageOfCode(byte(97)));
    // Canada from bit 3 stays in the same way. Otherwise 0 to 2 are taken as ordinals, and a
    // larger byte falls back to US instead of refusing the record.
    if (p.Marketplace() == TCountry::US)
        p.SetMarketplace(byte(98) <= 2 ? TCountry(byte(98)) : TCountry::US);
    // Changes state outside this panel, which PackPanelImage reads for byte 99 when the
    // marketplace is International. A refused record throws earlier and leaves it alone.
    UseLutreSensors = byte(99) == 1;
    // The record's pool area is not read back; the panel's pool text is emptied.
    p.SetByte_Pool(QString());
}

void EncodePanelImage(TTovraPanel &Panel, QIODevice &Stream)
{
    // The connection settings keep the address the user reaches the panel by: the panel's own
    // address on its network is often not that one (a router, a forwarded port, a simulator).
    PutEncodedImage(Stream, PackPanelImage(Panel), QStringLiteral("Panel.bin"));
}

void TakeWrittenPassword(TTovraPanel &Panel)
{
    TPropTovraPanel &p = Panel.Panel();
    // Takes the panel's current text, not the record's, so the level 2 password must still be the
    // one that was sent.
    p.SetPassword(p.Level_2_Password());
}

void DecodePanelImage(TTovraPanel &Panel, QIODevice &Stream)
{
    // The image is read from the start, wherever the caller left the stream. The copy is made
    // before unpacking, so it stays on disk even when the record is then refused.
    Stream.seek(0);
    UnpackPanelImage(Panel, TakeReceivedImage(Stream, PanelImageSize, QStringLiteral("Panel.bin")));
}

} // namespace qorv
