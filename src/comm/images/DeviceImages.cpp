/*
 * Converts a loop device to and from the panel's configured-item record, and decodes a second,
 * fixed-size record that also carries live state, dates and retry counters. Encoding fills the
 * shared TConfiguredDevice with model codes and common fields first, lays detector or module
 * settings on top, then copies the bytes out with GetStream. Decoding goes the other way into the
 * TPropDevice and depends on order: type and model, then directions, then correlations. For the
 * configured record the caller sets the database version beforehand, since it decides the record
 * size and which fields are read. The Encode and Decode entry points wrap the Pack and Unpack
 * functions with stream positioning and named image copies.
 */
#include "comm/images/DeviceImages.h"

#include "comm/images/ConfiguredDevice.h"
#include "comm/images/ImageBytes.h"
#include "comm/images/ImageCopy.h"
#include "comm/images/RecordRows.h"
#include "foundation/BitArrayHelper.h"
#include "foundation/Common.h"
#include "foundation/PanelCodings.h"
#include "foundation/UsFormat.h"
#include "panels/DefaultDevices.h"
#include "panels/PropDetector.h"
#include "panels/PropModule.h"
#include "panels/SerialKeys.h"
#include "panels/TovraPanel.h"

#include <QBuffer>

namespace qorv {

namespace {

// The notification row (1-based) that block k of a device record holds. The rows are in document
// order (Active, Alarm Verify, Disable, Maintenance Alert, Pre Alarm, Test, Trouble, Active3) and the
// panel's blocks are Active, Trouble, Disable, Pre Alarm, Alarm Verify, Maintenance Alert, Test and
// Active3 (ActivationTypeOfEvent): each block carries the row of its own name.
constexpr int RowOfBlock[8] = {1, 7, 3, 5, 2, 4, 6, 8};
// Written for a verification that is on. The decoders accept any nonzero byte as on, so a record
// holding another nonzero value still reads as Yes.
constexpr quint8 VerificationOn = 49;
// All 32 bits set means that no device type is known: the blank image writes it, and the
// actual-device decoder tests for it before it uses the type.
constexpr quint32 NoDeviceType = 0xFFFFFFFF;
// Compared with the ordinal of Device.Model(), not with a model number substituted from the device
// tables.
constexpr int Wexo_M02 = 2;

// The address is padded to three digits: prefix Device, card 1, address 7 give Device_1_007.bin. A
// longer address is not cut.
QString CopyName(const char *Prefix, int Card, int Address)
{
    return QStringLiteral("%1_%2_%3.bin").arg(QLatin1String(Prefix)).arg(Card).arg(Address, 3, 10, QLatin1Char('0'));
}

// Relay and sounder bases are the ones with a follow setting. The encoder uses this test for byte
// 25 from database 14, the decoder for the follow option, latching and the output flag.
bool IsFollowingBase(TWexoBaseType Base)
{
    return Base == TWexoBaseType::Relay || Base == TWexoBaseType::Sounder;
}

// ---- Encoding ----

// Bytes 11-18, 26-27, 90-91, 243-244 from the device database: the model word (through the
// device-type lists in the editions of brand 1), hardware and family types, and the panel codes of
// the model and device type. Without a row the device's own or zero values stay.
void EncodeModelCodes(TConfiguredDevice &Record, TPropDevice &Device, int &Family)
{
    // The device's own values are the fallback. They stay in use when the tables are not loaded or
    // hold no matching row.
    int model = Ord(Device.Model());
    int hardware = Device.Hardware_Type();
    Family = Device.Family_Type();
    const int type = Ord(Device.Device_Type());
    if (DefaultDevices) {
        if (EditionCode == 3 || EditionCode == 6) {
            // A device with a parent address is looked up in a separate list, 1000 higher: model 5
            // uses list 5 on its own and list 1005 as a child.
            const int list = Device.ModelID() + (Device.Parent_Address() != 0 ? 1000 : 0);
            for (const TDevTypeListRow &row : DefaultDevices->Tables().DevTypeLists)
                if (row.DevTypeListID == list && row.DeviceTypeID == type) {
                    model = row.PanelModelID;
                    break;
                }
        }
        // This search must follow the substitution above, because hardware and family type belong
        // to the model number that goes into the record.
        for (const TModelRow &row : DefaultDevices->CurrentModels())
            if (row.PanelModelID == model) {
                hardware = row.HardwareType;
                Family = row.FamilyType;
                break;
            }
    }
    // These three are written before the property lookup, so the record carries them even when no
    // property row exists. Family also goes back to the caller, which needs it for the serial key.
    Record.SetModelId(quint32(model));
    Record.SetHardwareType(quint32(hardware));
    Record.SetFamilyTypeByte(quint32(Family) & 0xFF);
    const TModelPropertyRow *codes = DefaultDevices ? DefaultDevices->FindModelProperty(model, type) : nullptr;
    // Without a property row the personality, type and timer fields keep the zeros from Reset.
    if (!codes)
        return;
    Record.SetPersonality(quint32(codes->Personality));
    Record.SetActiveType(quint32(codes->ActiveType));
    Record.SetTroubleType(quint32(codes->TroubleType));
    Record.SetActive2Type(quint32(codes->Active2Type));
    Record.SetActive3Type(quint32(codes->Active3Type));
    Record.SetModTimers(quint32(codes->ModTimer));
    // For types 103 and 104 of this model the alternate input settings come from the device
    // itself. Taking them from the table here would overwrite what was configured for that device.
    const bool ownAlternates = Ord(Device.Model()) == Wexo_M02 && (type == 103 || type == 104);
    Record.SetAltActiveType(quint32(ownAlternates ? Device.Alt_Input_Type() : codes->AltActiveType));
    Record.SetAltActive3Type(quint32(ownAlternates ? Device.Alt_Input_3_Type() : codes->AltActive3Type));
    Record.SetAltPersonality(quint32(ownAlternates ? Device.Alt_Personality() : codes->AltPersonality));
}

// Builds the part of the record that all device classes share. Setters run without a version
// check: one that lies past the end extends the buffer, and GetStream later cuts it back to
// RecordSize. At database 13, for example, block 7 at offset 234 falls outside the 199 bytes and
// is dropped.
void EncodeCommon(TTovraPanel &Panel, TConfiguredDevice &Record, TPropDevice &Device)
{
    // The record is shared, so the flag may still be set from a correlation group. Left on, it
    // would make GetStream zero bytes 0-86 and 150 at database 14 and up, wiping most of the
    // device's fields.
    Record.SetCorrelationGroupRecord(false);
    // Must come before the first setter, as it replaces the whole buffer with zeros. Its length
    // follows the database version set by the caller.
    Record.Reset();
    int family = 0;
    EncodeModelCodes(Record, Device, family);
    Record.SetRecordType(2);
    Record.SetCardAddress(quint32(Device.Card_Address()));
    Record.SetDeviceAddress(quint32(Device.Device_Address()));
    const QString serial = Device.Serial_Number();
    const bool brandOne = EditionCode == 3 || EditionCode == 6;
    const quint32 key = brandOne && serial == QLatin1String("0000000000")
                            ? MakeSerialKey(quint32(family), quint32(Device.Device_Address()))
                            : SerialNumberKey(serial);
    // The accessor stores big-endian, so swapping first puts the least significant byte first in
    // the record: key 0x01020304 becomes the bytes 04 03 02 01. Both decoders undo this with the
    // same Swap32.
    Record.SetSerialKey(Swap32(key));
    Record.SetShortAddress(quint32(Device.Short_Address()));
    Record.SetByte21(2);
    Record.SetDeviceType(quint32(Ord(Device.Device_Type())));
    Record.SetByte25(0);
    // Node_Type is masked to two bits so that it cannot spill into its neighbours. A mapped,
    // balanced, unverified device of node type 3 gives 0x80 + 0x30 + 0x08 = 0xB8.
    Record.SetMappingFlags((Device.Mapped() ? 0x80u : 0u) | (Device.Verified() ? 0x40u : 0u)
                           | ((quint32(Device.Node_Type()) & 3) << 4) | (Device.Balanced() ? 0x08u : 0u));
    Record.SetNextAddress(quint32(Device.Next_Address()));
    Record.SetDeviceLevel(quint32(Device.Level()));
    Record.SetM_Link_Id(quint32(Device.M_Link_Id()));
    Record.SetCorrelationWord2(0);
    // The record has room for one zone number, not for a mask. Decoding turns that number back
    // into a mask, so a device in several zones does not get them all back.
    Record.SetZoneNumber(quint32(LowestZoneNumber(Device.Zone())));
    Record.SetSecZoneNumber(quint32(LowestZoneNumber(Device.SecZone())));
    Record.SetMessageText(MessageOfLines(Device.Message_Line_1(), Device.Message_Line_2()));
    TReportingConfig &first = Record.GetReportingConfigs()[0];
    first.SetCoder(0, quint8(Device.Coder1()));
    first.SetCoder(1, quint8(Device.Coder2()));
    first.SetCoder(2, quint8(Device.Coder3()));
    first.SetCoder(3, quint8(Device.Coder4()));
    // A device may own fewer than eight notification rows, and a block whose row is absent is
    // skipped. With six rows, block 1 (row 7) and block 7 (row 8) are not filled here.
    for (int block = 0; block < 8; ++block)
        if (RowOfBlock[block] <= Device.GetNotificationCount())
            EncodeNotificationRow(Record, block, Device.GetNotification(RowOfBlock[block]));
    // Runs after the rows and ORs the bit in, so the flags encoded for the Trouble row are kept.
    // The bit is set even when the device has no such row.
    TReportingConfig &trouble = Record.GetReportingConfigs()[1];
    trouble.SetFlags(trouble.GetFlags() | 0x02);
    // Must precede EncodeCorrelations: from database 14 EncodeUserKey can change group 199 in the
    // device's Correlation_OUT, and the mask is copied into the record only afterwards. The keys
    // are taken in panel order because key 1 has to come before key 2.
    for (int key = 0; key < Panel.UserKeyCount(); ++key)
        Record.EncodeUserKey(Panel.UserKeyAt(key), Device);
    Record.EncodeCorrelations(Device);
}

// Builds byte 22, which DecodeDetector takes apart again. Head following with latching gives 0x08
// + 0x10 = 0x18 at database 14; at 13 it gives 0xA0, which reads back as Follow_Alarm_Verify.
quint8 FollowByte(TPropDetector &Detector, int Version)
{
    quint8 byte = 0;
    switch (Detector.Follow_Option()) {
    case TWexoBaseFollowOption::foFollow_Alarm: byte = 0x80; break;
    case TWexoBaseFollowOption::foFollow_Alarm_Verify: byte = 0xA0; break;
    case TWexoBaseFollowOption::foFollow_Alarm_PreAlarm: byte = 0xC0; break;
    // Panels of database 13 know no head following: they follow the verified alarm instead.
    case TWexoBaseFollowOption::foFollow_Head: byte = Version >= 14 ? 0x08 : 0xA0; break;
    case TWexoBaseFollowOption::foFollow_Riser: byte = Version >= 14 ? 0x04 : 0; break;
    default: break;
    }
    // Latching has a bit from database 14 on. Below that the setting is not stored in this byte.
    if (Version >= 14 && IsYes(Detector.Latched()))
        byte |= 0x10;
    return byte;
}

// Packs two settings into one byte: sensitivity ordinal plus 1 in bits 0-2, pre-alarm ordinal plus
// 9 from bit 3 up. Ordinals 2 and 1 give 3 + (10 << 3) = 83, from which SensitivityOf and
// PreAlarmOf recover 2 and 1.
quint8 SensitivityByte(TWexoSensitivity Sensitivity, TWexoPreAlarm PreAlarm)
{
    quint8 byte = quint8(Ord(Sensitivity) + 1);
    if (PreAlarm != TWexoPreAlarm::paNone)
        byte |= quint8((Ord(PreAlarm) + 9) << 3);
    return byte;
}

// The fast group a sounder base follows: 2 to 26 for the lowest output group among the loop's 25
// fast groups, else 0.
int FastGroupCode(TTovraPanel &Panel, TPropDevice &Device)
{
    // Bit index at which the loop's 25 fast groups begin. It stays 0 except on card 2, whose
    // configured range can move it to 100 or rule out fast groups altogether.
    int first = 0;
    if (Device.Card_Address() == 2) {
        const TLoopFastGroupRange range = Panel.LoopAt(2).Fast_Group_Range();
        if (range == TLoopFastGroupRange::grNone)
            return 0;
        if (range == TLoopFastGroupRange::gr101To125)
            first = 100;
    }
    const TBitArrayHelper out(Device.Correlation_OUT(), TConfiguredDevice::CorrelationBytes * 8);
    for (int group = first; group < out.BitCount(); ++group)
        if (out.GetBit(group)) {
            // The first set bit decides. With first at 100, bit 102 is position 3 and gives code
            // 4. If the first set bit lies beyond position 25, no fast group is set at all, hence
            // 0.
            const int position = group - first + 1;
            return position <= 25 ? position + 1 : 0;
        }
    return 0;
}

// Byte 25 from database 14: 0 for following the head, 30 for the riser or a relay base, 2 to 26
// for a fast group, 29 when there is none. The head test comes first, so a relay base that follows
// its head gets 0, not 30.
quint8 BaseFollowCode(TTovraPanel &Panel, TPropDetector &Detector)
{
    const TWexoBaseFollowOption follow = Detector.Follow_Option();
    if (follow == TWexoBaseFollowOption::foFollow_Head)
        return 0;
    if (follow == TWexoBaseFollowOption::foFollow_Riser || Detector.Base() == TWexoBaseType::Relay)
        return 30;
    const int group = FastGroupCode(Panel, Detector);
    return quint8(group != 0 ? group : 29);
}

// Database 13: whether the base acts on the alarm as the head reports it.
quint8 LegacyOptionByte(TPropDetector &Detector, quint8 Follow)
{
    // Primary and alternate settings count alike. Follow 0x80 gives 1 if either verification is
    // on; 0xC0 gives 1 if a pre-alarm is set as well or instead; 0xA0 matches no test below and
    // gives 0.
    const bool verified = IsYes(Detector.Verification()) || IsYes(Detector.Alt_Verification());
    const bool preAlarm =
        Detector.Pre_Alarm() != TWexoPreAlarm::paNone || Detector.Alt_Pre_Alarm() != TWexoPreAlarm::paNone;
    if (Follow == 0x20 || Follow == 0x40)
        return 1;
    if ((Follow == 0x80 || Follow == 0x81) && verified)
        return 1;
    if ((Follow == 0xC0 || Follow == 0xC2) && (verified || preAlarm))
        return 1;
    return 0;
}

// Runs after EncodeCommon, because it adds to the family byte written there and replaces the zero
// in byte 25.
void EncodeDetector(TTovraPanel &Panel, TConfiguredDevice &Record, TPropDetector &Detector)
{
    const int version = Record.DatabaseVersion();
    const TWexoBaseType base = Detector.Base();
    // The base type shares the byte with the family: base ordinal 2 and family 5 give 0x85, which
    // decodes to 0x85 >> 6 = 2 and 0x85 & 0x3F = 5.
    Record.SetFamilyTypeByte((Record.GetFamilyTypeByte() | quint32(Ord(base)) << 6) & 0xFF);
    Record.SetVerification(IsYes(Detector.Verification()) ? VerificationOn : 0);
    Record.SetAltVerification(IsYes(Detector.Alt_Verification()) ? VerificationOn : 0);
    const quint8 follow = FollowByte(Detector, version);
    Record.SetFollowByte(follow);
    Record.SetSensitivity(SensitivityByte(Detector.Sensitivity(), Detector.Pre_Alarm()));
    Record.SetAltSensitivity(SensitivityByte(Detector.Alt_Sensitivity(), Detector.Alt_Pre_Alarm()));
    // Byte 25 has a different meaning on each side of database 14. From 14 it stays 0 unless a
    // relay or sounder base is configured as an output.
    if (version >= 14) {
        if (IsFollowingBase(base) && Detector.IsOutput())
            Record.SetByte25(BaseFollowCode(Panel, Detector));
    } else {
        Record.SetByte25(LegacyOptionByte(Detector, follow));
    }
}

void EncodeModule(TConfiguredDevice &Record, TPropModule &Module)
{
    Record.SetVerification(IsYes(Module.Verification()) ? VerificationOn : 0);
    Record.SetAltVerification(IsYes(Module.Alt_Verification()) ? VerificationOn : 0);
}

// ---- Decoding ----

TWexoSensitivity SensitivityOf(quint8 Byte)
{
    // A zero byte gives level -1 and, like 6 and 7 in the low bits, falls back to sgLeast rather
    // than becoming an invalid enum value.
    const int level = (Byte & 0x07) - 1;
    return level >= 0 && level <= 4 ? TWexoSensitivity(level) : TWexoSensitivity::sgLeast;
}

TWexoPreAlarm PreAlarmOf(quint8 Byte)
{
    // The code has an offset of 9, so codes 1 to 8 give a negative ordinal. These, and codes past
    // the end of the enum, are read as no pre-alarm.
    const int code = Byte >> 3;
    const int ordinal = code - 9;
    return code != 0 && ordinal >= 0 && ordinal < EnumInfoOf<TWexoPreAlarm>().Count() ? TWexoPreAlarm(ordinal)
                                                                                      : TWexoPreAlarm::paNone;
}

// The detector's settings from the family-type byte, the verifications, the follow byte and the
// sensitivity bytes (from a device record or an actual-device record).
struct TDetectorBytes
{
    // Both callers fill these by position and all six have the same type, so a change of order
    // here would compile and silently mix up the settings.
    quint8 Family, Verification, AltVerification, Follow, Sensitivity, AltSensitivity;
};

// Call it after DecodeDirections, which sets Is_output from the device tables and could replace
// the true that a relay or sounder base gets here.
void DecodeDetector(TPropDetector &Detector, const TDetectorBytes &Bytes, int Version)
{
    const auto base = TWexoBaseType(Bytes.Family >> 6);
    Detector.SetBase(base);
    if (IsFollowingBase(base))
        Detector.SetIs_output(true);
    Detector.SetVerification(YesIf(Bytes.Verification != 0));
    Detector.SetAlt_Verification(YesIf(Bytes.AltVerification != 0));
    Detector.SetSensitivity(SensitivityOf(Bytes.Sensitivity));
    Detector.SetPre_Alarm(PreAlarmOf(Bytes.Sensitivity));
    Detector.SetAlt_Sensitivity(SensitivityOf(Bytes.AltSensitivity));
    Detector.SetAlt_Pre_Alarm(PreAlarmOf(Bytes.AltSensitivity));
    // With any other base the function ends here, and the detector keeps the Follow_Option and
    // Latched values it had.
    if (!IsFollowingBase(base))
        return;
    // Later bits win over earlier ones.
    auto follow = TWexoBaseFollowOption::foFollow_None;
    bool latched = false;
    const quint8 byte = Bytes.Follow;
    // The encoder sets 0x80 together with the more specific bits, so the tests run from general to
    // specific. 0xC0 is first taken as Follow_Alarm and then becomes Follow_Alarm_PreAlarm; 0xA0
    // ends as Follow_Alarm_Verify.
    if (byte & 0x80)
        follow = TWexoBaseFollowOption::foFollow_Alarm;
    if (byte & 0x40)
        follow = TWexoBaseFollowOption::foFollow_Alarm_PreAlarm;
    if (byte & 0x20)
        follow = TWexoBaseFollowOption::foFollow_Alarm_Verify;
    if (Version >= 14) {
        latched = (byte & 0x10) != 0;
        if (byte & 0x08)
            follow = TWexoBaseFollowOption::foFollow_Head;
        if (byte & 0x04)
            follow = TWexoBaseFollowOption::foFollow_Riser;
    }
    Detector.SetFollow_Option(follow);
    Detector.SetLatched(YesIf(latched));
}

// Serves devices that are not detectors. One that is not a module either is left unchanged.
void DecodeVerifications(TPropDevice &Device, quint8 Verification, quint8 AltVerification)
{
    if (auto *module = dynamic_cast<TPropModule *>(&Device)) {
        module->SetVerification(YesIf(Verification != 0));
        module->SetAlt_Verification(YesIf(AltVerification != 0));
    }
}

void DecodeMappingFlags(TPropDevice &Device, quint8 Flags)
{
    Device.SetMapped((Flags & 0x80) != 0);
    Device.SetVerified((Flags & 0x04) != 0);
    // Bits 4 and 5, so the value is 0 to 3. A node type of 3 also marks the device as the EOL
    // anchor, which is derived below and has no bit of its own.
    Device.SetNode_Type((Flags >> 4) & 3);
    Device.SetBalanced((Flags & 0x08) != 0);
    Device.SetEOL_Anchor(Device.Node_Type() == 3);
}

// Looks the directions up by panel model and device type, so both must be set first. Without the
// device tables the device keeps its present directions.
void DecodeDirections(TPropDevice &Device)
{
    if (!DefaultDevices)
        return;
    const int model = Device.PanelModelID();
    const int type = Ord(Device.Device_Type());
    Device.SetIsInput(DefaultDevices->IsInputType(model, type));
    Device.SetIs_output(DefaultDevices->IsOutputType(model, type));
}

// Zone interface models take their exact model from the record; other devices keep the configured
// one. PanelModelID is set along with it because DecodeDirections looks the device up by that
// number.
void TakeModelOfInterface(TPropDevice &Device, quint32 ModelId)
{
    if (!IsZoneInterfaceModel(Ord(Device.Model())))
        return;
    Device.SetModel(EnumFromOrdinal<TDeviceModel>(ModelId, "Model"));
    Device.SetPanelModelID(int(ModelId));
}

// The loop number is the card address, and setting both here keeps them equal in both decoders.
void SetAddress(TPropDevice &Device, int Card, int Address)
{
    Device.SetCard_Address(Card);
    Device.SetLoopNumber(Card);
    Device.SetDevice_Address(Address);
}

} // namespace

// Works in the shared record, so its previous contents are lost. The database version must already
// be set there, as Panel is not asked for it. The returned array is what to keep, since the next
// item overwrites the record.
QByteArray PackDeviceImage(TTovraPanel &Panel, TPropDevice &Device)
{
    TConfiguredDevice &record = TConfiguredDevice::Instance();
    EncodeCommon(Panel, record, Device);
    if (auto *detector = dynamic_cast<TPropDetector *>(&Device))
        EncodeDetector(Panel, record, *detector);
    else if (auto *module = dynamic_cast<TPropModule *>(&Device))
        EncodeModule(record, *module);
    return record.GetStream();
}

// Expects a record that is already loaded, with its database version set. Fields past the record's
// end raise "Stream read error" when read, so fields added by later versions are read behind
// version checks, unlike in the encoder.
void UnpackDeviceImage(TTovraPanel &, TPropDevice &Device, TConfiguredDevice &Record)
{
    const int version = Record.DatabaseVersion();
    Device.SetShort_Address(int(Record.GetShortAddress()));
    const auto familyByte = quint8(Record.GetFamilyTypeByte());
    Device.SetFamily_Type(familyByte & 0x3F);
    Device.SetHardware_Type(int(Record.GetHardwareType()));
    Device.SetPersonality(int(Record.GetPersonality()));
    TakeModelOfInterface(Device, Record.GetModelId());
    Device.OptionByte = quint8(Record.GetByte25());
    Device.SetLevel(int(Record.GetDeviceLevel()));
    Device.SetM_Link_Id(int(Record.GetM_Link_Id()));
    SetAddress(Device, int(Record.GetCardAddress()), int(Record.GetDeviceAddress()));
    Device.SetNext_Address(int(Record.GetNextAddress()));
    Device.SetMod_Timers(int(Record.GetModTimers()));
    // This decoder takes no pairing from the record: the links are cleared and the device starts
    // at its own address.
    Device.SetChild_Address(0);
    Device.SetParent_Address(0);
    Device.SetStart_Address(Device.Device_Address());
    Device.SetSerial_Number(FormatDeviceSerial(Swap32(Record.GetSerialKey())));
    const TDeviceTypes type = EnumFromOrdinal<TDeviceTypes>(Record.GetDeviceType(), "Device_Type");
    Device.SetDevice_Type(type);
    // The fields at 243-246 exist from database 16. Reading them from a 237-byte record would
    // raise.
    if (version >= 16) {
        Device.SetInput_3_Type(int(Record.GetActive3Type()));
        Device.SetAlt_Input_Type(int(Record.GetAltActiveType()));
        Device.SetAlt_Input_3_Type(int(Record.GetAltActive3Type()));
        const int altPersonality = int(Record.GetAltPersonality());
        Device.SetAlt_Personality(altPersonality);
        Device.SetOperation(type);
        const bool dual = Ord(type) == 103 || Ord(type) == 104;
        // Alternate operation is derived, not stored: it takes type 103 or 104 and an alternate
        // personality other than 50 and 51. Type 103 with personality 52 gives Yes, with 50 No.
        Device.SetAltOperation(YesIf(altPersonality != 50 && altPersonality != 51 && dual));
    }
    DecodeMappingFlags(Device, quint8(Record.GetMappingFlags()));
    Device.SetMessage_Line_1(MessageLine(Record, 1));
    Device.SetMessage_Line_2(MessageLine(Record, 2));
    Device.SetZone(ZoneMaskOfNumber(int(Record.GetZoneNumber())));
    const TReportingConfig &first = Record.GetReportingConfigs()[0];
    Device.SetCoder1(first.GetCoder(0));
    Device.SetCoder2(first.GetCoder(1));
    Device.SetCoder3(first.GetCoder(2));
    Device.SetCoder4(first.GetCoder(3));
    if (version >= 16)
        Device.SetSecZone(ZoneMaskOfNumber(int(Record.GetSecZoneNumber())));
    // Block 7 starts at 234, past the 199 bytes of database 13. It is not read at 14 either, so
    // its row keeps its old contents there.
    const int blocks = version >= 15 ? 8 : 7;
    for (int block = 0; block < blocks; ++block)
        if (RowOfBlock[block] <= Device.GetNotificationCount())
            DecodeNotificationRow(Record, block, Device.GetNotification(RowOfBlock[block]));
    // Adds the device to the user-key member lists as a plain pointer, so it must outlive its
    // entry or the lists must be emptied first.
    if (version == 13)
        Record.DecodeLegacyUserKeys(Device);
    // Must precede DecodeCorrelations, which below database 14 uses the input and output flags to
    // choose the mask that receives the word at 37.
    DecodeDirections(Device);
    Record.DecodeCorrelations(Device);
    Device.SetByte_Pool(QString());
    // GetLevel reads byte 22, the byte SetFollowByte writes. The device level used above is a
    // different field, GetDeviceLevel.
    if (auto *detector = dynamic_cast<TPropDetector *>(&Device))
        DecodeDetector(*detector,
                       {familyByte, quint8(Record.GetVerification()), quint8(Record.GetAltVerification()),
                        quint8(Record.GetLevel()), quint8(Record.GetSensitivity()),
                        quint8(Record.GetAltSensitivity())},
                       version);
    else
        DecodeVerifications(Device, quint8(Record.GetVerification()), quint8(Record.GetAltVerification()));
}

// Takes the version from the panel, not from the shared record, which plays no part here. Fields
// the panel has not determined leave the device's configured values in place.
void UnpackActualDeviceImage(TTovraPanel &Panel, TPropDevice &Device, const QByteArray &Record)
{
    const int version = DatabaseVersionOf(Panel.Panel());
    // Pads a short record with zeros and cuts a long one, so the fixed offsets below stay in
    // range. ActualDeviceImageSize must be at least 104, as the last read is the word at 102.
    const QByteArray bytes = Record.leftJustified(ActualDeviceImageSize, '\0', true);
    auto byte = [&bytes](int Offset) { return quint8(bytes.at(Offset)); };
    auto word = [&bytes](int Offset) { return int(GetBigEndian(bytes, Offset, 2)); };
    const quint32 reported = GetBigEndian(bytes, 92, 4);
    const bool typed = reported != NoDeviceType;

    Device.SetShort_Address(byte(10));
    Device.SetFamily_Type(byte(13) & 0x3F);
    if (typed)
        Device.SetHardware_Type(byte(14));
    Device.SetPersonality(byte(15));
    Device.SetLevel(byte(30));
    Device.SetM_Link_Id(byte(31));
    // Hardware type and interface model are taken over only if the panel reported a device type;
    // otherwise the configured ones stay.
    if (typed)
        TakeModelOfInterface(Device, quint32(word(11)));
    Device.OptionByte = byte(20);
    Device.SetCommunicating(byte(25) != 0);
    Device.SetProgrammed(byte(26) != 0);
    SetAddress(Device, word(2), word(4));
    // The panel packs its dates with the first byte low.
    const QDate production = PackedDateToDateTime(quint16(byte(16) | byte(17) << 8));
    const QDate maintenance = PackedDateToDateTime(quint16(byte(18) | byte(19) << 8));
    Device.SetProduction_Date(DateTimeToDayCount(production.startOfDay()));
    Device.SetMaintenance_Date(DateTimeToDayCount(maintenance.startOfDay()));
    Device.SetDirty(word(23));
    Device.SetNext_Address(word(28));
    Device.SetMod_Timers(word(21));

    Device.SetChild_Address(0);
    Device.SetParent_Address(0);
    // With two or more addresses, the word at 42 gives the role and the one at 44 the partner: the
    // child for role 1, the parent for any other role.
    const int addresses = word(40);
    const int role = addresses >= 2 ? word(42) : 0;
    if (addresses >= 2) {
        if (role == 1)
            Device.SetChild_Address(word(44));
        else
            Device.SetParent_Address(word(44));
    }
    // Needs the parent and child links set above. With any address count other than 2,
    // Start_Address keeps its value.
    if (addresses == 2)
        Device.SetStart_Address(
            PairStartAddress(Device.Device_Address(), Device.Parent_Address(), Device.Child_Address()));

    Device.SetSerial_Number(FormatDeviceSerial(Swap32(GetBigEndian(bytes, 6, 4))));
    // Kept as the panel stores it, least significant byte first.
    Device.SetInternal_Trouble_Bits(quint32(byte(32)) | quint32(byte(33)) << 8 | quint32(byte(34)) << 16
                                    | quint32(byte(35)) << 24);
    // Read big-endian, unlike the trouble bits just before it.
    Device.SetState_Bits(GetBigEndian(bytes, 36, 4));

    // Stays 0 when no type was reported, so the test for types 103 and 104 further down fails.
    qint64 type = 0;
    if (!typed) {
        if (role == 2 && DefaultDevices)
            if (const std::optional<int> preset = DefaultDevices->GetDefaultDeviceType(Device.ModelID(), 2))
                Device.SetDevice_Type(EnumFromOrdinal<TDeviceTypes>(*preset, "Device_Type"));
    } else {
        type = reported;
        // A reported type that the tables do not know for this model is replaced by the default
        // for the device's role. If there is no default either, the reported type stands.
        if (DefaultDevices && !DefaultDevices->HasModelProperty(Device.PanelModelID(), int(type)))
            if (const std::optional<int> preset = DefaultDevices->GetDefaultDeviceType(Device.PanelModelID(), role + 1))
                type = *preset;
        Device.SetDevice_Type(EnumFromOrdinal<TDeviceTypes>(type, "Device_Type"));
    }

    DecodeMappingFlags(Device, byte(27));
    const QString message = TextToZero(bytes.mid(46, 41));
    Device.SetMessage_Line_1(LineOfMessage(message, 1));
    Device.SetMessage_Line_2(LineOfMessage(message, 2));
    Device.SetMapping_Message_Counter(word(96));
    Device.SetResponse_Current(byte(98));
    Device.SetDaily_Retries(byte(99));
    Device.SetHourly_Retries(byte(100));
    if (version >= 16) {
        // Uses the model number in the record and the type after any replacement above, so it must
        // stay below that step.
        const bool alternate = word(11) == 2 && (byte(101) == 1 || byte(101) == 49) && (type == 103 || type == 104);
        Device.SetAltOperation(YesIf(alternate));
        Device.SetCoLifeTime(word(102));
    }
    DecodeDirections(Device);
    Device.SetByte_Pool(QString());
    if (auto *detector = dynamic_cast<TPropDetector *>(&Device))
        DecodeDetector(*detector, {byte(13), byte(87), byte(88), byte(89), byte(90), byte(91)}, version);
    else
        DecodeVerifications(Device, byte(87), byte(88));
}

// Rewinds the stream first, so the image starts at position 0 whatever was there before. The
// copy's name comes from the packed bytes, card at 2 and address at 4, and so matches what was
// encoded.
void EncodeDeviceImage(TTovraPanel &Panel, TPropDevice &Device, QIODevice &Stream)
{
    const QByteArray record = PackDeviceImage(Panel, Device);
    Stream.seek(0);
    PutEncodedImage(Stream, record,
                    CopyName("Device", int(GetBigEndian(record, 2, 2)), int(GetBigEndian(record, 4, 2))));
}

// Writes the copy before decoding, so it already exists if decoding raises. The bytes are cut to
// RecordSize because a setter may have extended the buffer.
void DecodeDeviceImage(TTovraPanel &Panel, TPropDevice &Device, TConfiguredDevice &Record)
{
    WriteImageCopy(TImageCopyFolder::Uploaded,
                   CopyName("Device", int(Record.GetCardAddress()), int(Record.GetDeviceAddress())),
                   Record.Bytes().left(Record.RecordSize()));
    UnpackDeviceImage(Panel, Device, Record);
}

// Padding is needed here as well, because the name is read from bytes 2-5 before
// UnpackActualDeviceImage does its own.
void DecodeActualDeviceImage(TTovraPanel &Panel, TPropDevice &Device, const QByteArray &Record)
{
    const QByteArray bytes = Record.leftJustified(ActualDeviceImageSize, '\0', true);
    WriteImageCopy(TImageCopyFolder::Uploaded,
                   CopyName("ActualDevice", int(GetBigEndian(bytes, 2, 2)), int(GetBigEndian(bytes, 4, 2))), bytes);
    UnpackActualDeviceImage(Panel, Device, bytes);
}

// Writes a placeholder for an address without a device: record type, address, message and the
// no-type marker, with zeros elsewhere. It resets the shared record, whose database version must
// be set beforehand.
void WriteBlankDeviceImage(int Loop, int Address, QIODevice &Stream)
{
    TConfiguredDevice &record = TConfiguredDevice::Instance();
    record.SetCorrelationGroupRecord(false);
    record.Reset();
    record.SetRecordType(2);
    record.SetCardAddress(quint32(Loop));
    record.SetDeviceAddress(quint32(Address));
    record.SetDeviceType(NoDeviceType);
    // Padded with blanks to the two 20-character message lines. Loop 1, address 7 gives "Loop 1
    // Device 007", 17 characters and 23 blanks, so the second line is blank.
    record.SetMessageText(QStringLiteral("Loop %1 Device %2").arg(Loop).arg(Address, 3, 10, QLatin1Char('0')).leftJustified(40));
    const QByteArray bytes = record.GetStream();
    Stream.seek(0);
    PutEncodedImage(Stream, bytes, CopyName("Device", Loop, Address));
}

} // namespace qorv
