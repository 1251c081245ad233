/*
 * Translates a panel's settings to and from the fixed-layout byte block of its family, and unpacks
 * the two remote module bytes. A block holds option bytes, then a group of bytes for each zone
 * slot, then one byte for each NAC slot. The encoders fill slots the panel lacks with zeros, and
 * the decoders skip them, so the offsets do not depend on the panel's size. Encoder and decoder of
 * a family must change together, as the bit masks and offsets are written out in both.
 */
#include "ConvPanelBlock.h"

#include "comm/ConvProtocol.h"
#include "panels/BromPanel.h"
#include "panels/ConvPanel.h"

#include <array>
#include <utility>

namespace qorv {

namespace {

// These counts fix the layouts: 1 + 15 x 2 + 4 = 35 bytes for the first family and 3 + 10 x 4 + 4
// = 47 for the second. The decoders' NAC offsets 31 and 43 follow from them.
constexpr int KelmZoneSlots = 15;
constexpr int BromZoneSlots = 10;
constexpr int NACSlots = 4;
// A panel with this many zones also routes its zones to NACs 3 and 4.
constexpr int FullZoneCount = 10;

// First-family zone type codes; any other code leaves the type as it is.
constexpr std::array<std::pair<TZoneType, quint8>, 8> KelmZoneCodes{{
    {TZoneType::Alarm_unverified, 0x01},
    {TZoneType::Alarm_verified, 0x02},
    {TZoneType::WaterFlow_Retard, 0x04},
    {TZoneType::WaterFlow_No_Retard, 0x08},
    {TZoneType::WaterFlow_Retard_Supervisory, 0x10},
    {TZoneType::WaterFlow_Supervisory, 0x20},
    {TZoneType::Supervisory_Latching, 0x40},
    {TZoneType::Monitor_nonLatching, 0x80},
}};

// Disable_Lockout codes of option byte C (bits 0xE0 shifted down); any other code reads as loNone.
constexpr std::array<std::pair<TDisableLockOut, quint8>, 4> LockoutCodes{{
    {TDisableLockOut::loNone, 0},
    {TDisableLockOut::loIDC_NAC, 3},
    {TDisableLockOut::loRemote_Disconnect, 4},
    {TDisableLockOut::loAll, 7},
}};

quint8 Bit(bool set, quint8 bit) { return set ? bit : 0; }

// A key missing from the table gives 0, the same as a key whose code is 0.
template <class Table, class Key>
int CodeOf(const Table &table, Key key)
{
    for (const auto &[value, code] : table)
        if (value == key)
            return code;
    return 0;
}

// The circuit bits both families share: NACs 1 and 2, NACs 3 and 4 on a panel of ten zones, class A.
template <class Zone>
quint8 CircuitBits(Zone &zone, bool fullPanel)
{
    // With NACs 1 and 3 set and class A, a ten-zone panel gives 0x01 | 0x04 | 0x10 = 0x15. A
    // smaller panel gives 0x11, since its NAC 3 is left out.
    quint8 byte = Bit(IsYes(zone.NAC_Zone_1()), 0x01) | Bit(IsYes(zone.NAC_Zone_2()), 0x02);
    if (fullPanel)
        byte |= Bit(IsYes(zone.NAC_Zone_3()), 0x04) | Bit(IsYes(zone.NAC_Zone_4()), 0x08);
    return byte | Bit(zone.IDC_Class() == TClassType::A, 0x10);
}

// A clear bit is stored as well, as no or as class B, so the old values do not survive. Without
// withNAC34 the settings for NACs 3 and 4 stay untouched.
template <class Zone>
void ReadCircuitBits(Zone &zone, quint8 byte, bool withNAC34)
{
    zone.SetNAC_Zone_1(YesIf(byte & 0x01));
    zone.SetNAC_Zone_2(YesIf(byte & 0x02));
    if (withNAC34) {
        zone.SetNAC_Zone_3(YesIf(byte & 0x04));
        zone.SetNAC_Zone_4(YesIf(byte & 0x08));
    }
    zone.SetIDC_Class((byte & 0x10) ? TClassType::A : TClassType::B);
}

// Guards the casts from received numbers to enums. Codes stored as ordinal + 1 turn 0 into -1,
// which is refused here, so an unset code leaves the setting as it was.
template <class E>
bool InRange(int ordinal)
{
    return ordinal >= 0 && ordinal < EnumInfoOf<E>().Count();
}

} // namespace

QByteArray EncodeKelmPanelBlock(TConvPanel &panel)
{
    QByteArray block;
    block.reserve(conv::FirstFamilyBlockSize);
    TPropPanel &settings = panel.PanelSettings();
    // Silence after 20 minutes together with the one-minute reset inhibit gives 0x05.
    block.append(char(Bit(settings.Auto_Signal_Silence() == TAutoSignalSilence::as20Minutes, 0x01)
                      | Bit(IsYes(settings.Aux_Power_Reset()), 0x02)
                      | Bit(settings.Reset_Inhibit() == TResetInhibit::ss1Minute, 0x04)));
    const int zones = panel.IDCZoneCount();
    for (int z = 1; z <= KelmZoneSlots; ++z) {
        // An absent zone still takes its two bytes; without them the following zones and the NACs
        // would move to wrong offsets.
        if (z > zones) {
            block.append(2, '\0');
            continue;
        }
        TPropIDCZone &zone = panel.IDCZoneAt(z);
        block.append(char(CodeOf(KelmZoneCodes, zone.Zone_Type())));
        block.append(char(CircuitBits(zone, zones == FullZoneCount)));
    }
    const int nacs = panel.NACZoneCount();
    for (int n = 1; n <= NACSlots; ++n) {
        if (n > nacs) {
            block.append('\0');
            continue;
        }
        TPropNACZone &nac = panel.NACZoneAt(n);
        const TOutputType type = nac.Output_Type();
        // The output type sets one bit at most, and a type outside these three sets none, which
        // the decoder reads as no change.
        block.append(char(Bit(type == TOutputType::Continuous, 0x01) | Bit(type == TOutputType::Temporal, 0x02)
                          | Bit(type == TOutputType::Corvane_with_Horn_Silence, 0x04)
                          | Bit(nac.NAC_Class() == TClassType::A, 0x10) | Bit(IsYes(nac.Silenceable()), 0x20)));
    }
    return block;
}

bool DecodeKelmPanelBlock(TConvPanel &panel, QByteArrayView block)
{
    // The length is checked before anything is stored, so a short block leaves the panel
    // unchanged. Extra bytes at the end are ignored.
    if (block.size() < conv::FirstFamilyBlockSize)
        return false;
    // The cast matters where char is signed: 0x80 would otherwise be negative, match no zone code
    // and shift wrongly.
    const auto at = [&](int offset) { return quint8(block[offset]); };
    TPropPanel &settings = panel.PanelSettings();
    settings.SetAuto_Signal_Silence((at(0) & 0x01) ? TAutoSignalSilence::as20Minutes : TAutoSignalSilence::asOff);
    settings.SetAux_Power_Reset(YesIf(at(0) & 0x02));
    settings.SetReset_Inhibit((at(0) & 0x04) ? TResetInhibit::ss1Minute : TResetInhibit::ssOff);
    const int zones = panel.IDCZoneCount();
    for (int z = 1; z <= std::min(zones, KelmZoneSlots); ++z) {
        TPropIDCZone &zone = panel.IDCZoneAt(z);
        // Zone 3 has its type at offset 5 and its circuit bits at offset 6.
        const quint8 code = at(1 + 2 * (z - 1));
        // The whole byte must equal a code. 0x03 is not read as two types; it matches nothing and
        // the type stays.
        for (const auto &[type, typeCode] : KelmZoneCodes)
            if (typeCode == code)
                zone.SetZone_Type(type);
        ReadCircuitBits(zone, at(2 + 2 * (z - 1)), zones == FullZoneCount);
    }
    for (int n = 1; n <= std::min(panel.NACZoneCount(), NACSlots); ++n) {
        TPropNACZone &nac = panel.NACZoneAt(n);
        // NACs 1 to 4 are at offsets 31 to 34, right after the fifteen zone slots.
        const quint8 byte = at(31 + n - 1);
        // A later set bit wins; none leaves the type as it is.
        if (byte & 0x01)
            nac.SetOutput_Type(TOutputType::Continuous);
        if (byte & 0x02)
            nac.SetOutput_Type(TOutputType::Temporal);
        if (byte & 0x04)
            nac.SetOutput_Type(TOutputType::Corvane_with_Horn_Silence);
        nac.SetNAC_Class((byte & 0x10) ? TClassType::A : TClassType::B);
        nac.SetSilenceable(YesIf(byte & 0x20));
    }
    return true;
}

QByteArray EncodeBromPanelBlock(TBromPanel &panel)
{
    QByteArray block;
    block.reserve(conv::SecondFamilyBlockSize);
    TPropBromPanel &settings = panel.PanelSettings();
    // The operating mode is stored as ordinal + 1 in bits 0x30. A delay of 2, mode ordinal 1 and
    // the passcode enabled give 0x02 | 0x20 | 0x40 = 0x62. Values wider than their field are cut
    // by the mask, not reported.
    block.append(char((settings.AC_Fail_Delay() & 0x0F) | (((int(settings.Panel_Operating_Mode()) + 1) << 4) & 0x30)
                      | Bit(IsYes(settings.Enable_Passcode()), 0x40)));
    block.append(char((settings.Auto_NAC_Silence() & 0x1F) | Bit(settings.Reset_Inhibit() == TResetInhibit::ss1Minute, 0x20)
                      | Bit(settings.Holvo_Mode() == THolvoCommonMode::Common_Alarm, 0x40)));
    // The water flow delay is stored as its plain ordinal, without the + 1 of the mode. Ordinal 3
    // with loRemote_Disconnect gives 0x03 | (4 << 5) = 0x83.
    block.append(char((int(settings.WaterFlow_Delay()) & 0x1F)
                      | (CodeOf(LockoutCodes, settings.Disable_Lockout()) << 5)));
    const int zones = panel.IDCZoneCount();
    for (int z = 1; z <= BromZoneSlots; ++z) {
        if (z > zones) {
            block.append(4, '\0');
            continue;
        }
        TPropBromIDCZone &zone = panel.IDCZoneAt(z);
        // Type in the low half, relay in the high half: type ordinal 2 with relay 5 gives 0x53.
        block.append(char(((int(zone.Zone_Type()) + 1) & 0x0F) | ((zone.Matrix_Holvo_Relay() & 0x0F) << 4)));
        block.append(char(CircuitBits(zone, zones == FullZoneCount) | Bit(IsYes(zone.Non_Latching()), 0x20)
                          | Bit(IsYes(zone.Service_Detector_Enable()), 0x40)));
        // Two coders share a byte, the first of each pair in the high half: 3 and 10 give 0x3A.
        block.append(char(((zone.Coder1() & 0x0F) << 4) | (zone.Coder2() & 0x0F)));
        block.append(char(((zone.Coder3() & 0x0F) << 4) | (zone.Coder4() & 0x0F)));
    }
    const int nacs = panel.NACZoneCount();
    for (int n = 1; n <= NACSlots; ++n) {
        if (n > nacs) {
            block.append('\0');
            continue;
        }
        TPropBromNACZone &nac = panel.NACZoneAt(n);
        // The output type is stored as ordinal + 1 but the class as its plain ordinal. Output
        // ordinal 1, class ordinal 2 and silenceable give 0x02 | 0x20 | 0x80 = 0xA2.
        block.append(char(((int(nac.Output_Type()) + 1) & 0x0F) | ((int(nac.NAC_Class()) << 4) & 0x30)
                          | Bit(IsYes(nac.Silenceable()), 0x80)));
    }
    return block;
}

bool DecodeBromPanelBlock(TBromPanel &panel, QByteArrayView block)
{
    if (block.size() < conv::SecondFamilyBlockSize)
        return false;
    const auto at = [&](int offset) { return quint8(block[offset]); };
    TPropBromPanel &settings = panel.PanelSettings();
    settings.SetAC_Fail_Delay(at(0) & 0x0F);
    // For 0x62 this gives (0x20 >> 4) - 1 = 1, the ordinal that was encoded.
    if (const int mode = ((at(0) & 0x30) >> 4) - 1; InRange<TPanelOperatingMode>(mode))
        settings.SetPanel_Operating_Mode(TPanelOperatingMode(mode));
    settings.SetEnable_Passcode(YesIf(at(0) & 0x40));
    settings.SetAuto_NAC_Silence(at(1) & 0x1F);
    settings.SetReset_Inhibit((at(1) & 0x20) ? TResetInhibit::ss1Minute : TResetInhibit::ssOff);
    settings.SetHolvo_Mode((at(1) & 0x40) ? THolvoCommonMode::Common_Alarm : THolvoCommonMode::Matrix);
    if (const int delay = at(2) & 0x1F; InRange<TppWaterFlowDelay>(delay))
        settings.SetWaterFlow_Delay(TppWaterFlowDelay(delay));
    // Unlike the mode and the delay, an unknown lockout code does not keep the old setting but
    // replaces it with loNone.
    TDisableLockOut lockout = TDisableLockOut::loNone;
    for (const auto &[value, code] : LockoutCodes)
        if (code == at(2) >> 5)
            lockout = value;
    settings.SetDisable_Lockout(lockout);
    for (int z = 1; z <= std::min(panel.IDCZoneCount(), BromZoneSlots); ++z) {
        TPropBromIDCZone &zone = panel.IDCZoneAt(z);
        // Zone 1 starts at offset 3 and zone 10 at 39, so the last zone byte is at 42 and the NACs
        // begin at 43.
        const int base = 3 + 4 * (z - 1);
        if (const int type = (at(base) & 0x0F) - 1; InRange<TBromZoneType>(type))
            zone.SetZone_Type(TBromZoneType(type));
        zone.SetMatrix_Holvo_Relay(at(base) >> 4);
        ReadCircuitBits(zone, at(base + 1), true);
        zone.SetNon_Latching(YesIf(at(base + 1) & 0x20));
        zone.SetService_Detector_Enable(YesIf(at(base + 1) & 0x40));
        zone.SetCoder1(at(base + 2) >> 4);
        zone.SetCoder2(at(base + 2) & 0x0F);
        zone.SetCoder3(at(base + 3) >> 4);
        zone.SetCoder4(at(base + 3) & 0x0F);
    }
    for (int n = 1; n <= std::min(panel.NACZoneCount(), NACSlots); ++n) {
        TPropBromNACZone &nac = panel.NACZoneAt(n);
        const quint8 byte = at(43 + n - 1);
        if (const int type = (byte & 0x0F) - 1; InRange<TBromOutputType>(type))
            nac.SetOutput_Type(TBromOutputType(type));
        // Class 0 is a real value here, so a zero field sets the first class, while a zero output
        // type keeps the old one.
        if (const int cls = (byte & 0x30) >> 4; InRange<TBromClassType>(cls))
            nac.SetNAC_Class(TBromClassType(cls));
        nac.SetSilenceable(YesIf(byte & 0x80));
    }
    return true;
}

// The modules are set by property name, so the names in the tables must match the properties of
// TPropRemoteModule exactly.
void DecodeRemoteModules(TPropRemoteModule &modules, quint8 r1, quint8 r2, bool secondFamily)
{
    // Names of bits 0x01 to 0x80; nullptr where a bit means nothing.
    using TBits = std::array<const char *, 8>;
    static constexpr TBits R1{"Brask_A", "Brask_B", "Drimo1_A", "Drimo2_A", nullptr, "Drimo1_B", "Drimo2_B", nullptr};
    // The first family has no meaning for bits 0x04 and 0x40, so its Holvo3 properties are left as
    // they are, not set to "Not_Present".
    static constexpr TBits R2First{"Holvo1_A", "Holvo2_A", nullptr, "Holvo4_A",
                                   "Holvo1_B", "Holvo2_B", nullptr, "Holvo4_B"};
    static constexpr TBits R2Second{"Holvo1_A", "Holvo2_A", "Holvo3_A", "Holvo4_A",
                                    "Holvo1_B", "Holvo2_B", "Holvo3_B", "Holvo4_B"};
    // An r1 of 0x21 has bits 0 and 5 set: Brask_A and Drimo1_B become "Present" and the other
    // named modules "Not_Present".
    const auto store = [&](const TBits &names, quint8 byte) {
        for (int bit = 0; bit < 8; ++bit)
            if (names[bit])
                modules.SetPropText(QLatin1String(names[bit]),
                                    (byte >> bit) & 1 ? QStringLiteral("Present") : QStringLiteral("Not_Present"));
    };
    store(R1, r1);
    store(secondFamily ? R2Second : R2First, r2);
}

} // namespace qorv
