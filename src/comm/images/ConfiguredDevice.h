#pragma once
// The configured-item record: one record format for every loop device and every internal point of
// an addressable panel (system events, NAC zones, printer, annunciators, zones, correlation groups).
// Its size follows the panel's database version (RecordSize). One shared instance serves every
// codec: set DatabaseVersion, then Reset (to build a record) or LoadFromStream (to read one), set
// or clear the correlation-group flag, read or write the fields, and copy the record out with
// GetStream before the next item begins.
//
// Numbers: every accessor takes and returns the field's value as a number; the record stores it
// big-endian. Callers do not swap bytes.
//
// Bounds: a getter whose field lies past the record raises "Stream read error" (never a read past
// the buffer); a setter past the end extends the record with zero bytes, and GetStream copies out
// RecordSize bytes only.
//
// Layout (byte offsets): 0-45 the plain fields of ConfiguredDeviceFields.def; 46 message (41);
// 87, 96, 105, 114, 123, 132, 141 reporting blocks of activation types 0-6 (9 each); 150 user-key
// byte; 151, 176, 201 the Correlation_IN1, Correlation_IN2, Correlation_OUT bit arrays (25 each,
// database 14 and up); 226-233 IP-account bytes of activation types 0-7 (15 and up); 234 reporting
// block 7 (14 and up); 243-246 third active type, alternate personality, second zone (16 and up).
// Correlation-group records use 151-157 instead: activation count, in-suite silence (153), usage
// count (154-155), delay (156-157).
#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <array>
#include <memory>
#include <vector>

namespace qorv {

class TConfiguredDevice;
class TPropRelation;
class TPropUserKey;

// A view on one of the record's eight reporting blocks (activation types 0-7). Every access to a
// view of another type raises "DeviceActivationType is unknown".
class TReportingConfig
{
public:
    TReportingConfig(TConfiguredDevice &Owner, int ActivationType) : FOwner(&Owner), FType(ActivationType) {}

    int ActivationType() const { return FType; }
    // Block byte 0: bit 7 telephone account 1, bit 6 account 2, bit 5 an IP account, bit 3 printer,
    // bit 2 LCD, bit 1 set in the type-1 block of device records.
    quint8 GetFlags() const;
    void SetFlags(quint8 Value);
    // Block bytes 1-2: the Contact ID code.
    quint16 GetCID() const;
    void SetCID(quint16 Value);
    // Block byte 5 + Index, Index 0 to 3: coder bytes 1 to 4.
    quint8 GetCoder(int Index) const;
    void SetCoder(int Index, quint8 Value);

    // Where the block of an activation type starts: 87 + 9 * type for 0-6, 234 for 7.
    static int BlockOffset(int ActivationType);

private:
    TConfiguredDevice *FOwner;
    int FType;
};

// The activation type a notification row's Event text names: "Active" 0, "Trouble" 1, "Disable" 2,
// "Pre Alarm" 3, "Alarm Verify" 4, "Maintenance Alert" 5, "Test" 6; any other text 0.
int ActivationTypeOfEvent(const QString &EventText);

// A correlation mask (hexadecimal text, bit i for group i) as the 25-byte array of the record:
// group i in byte i / 8 under the mask 0x80 >> (i % 8). Bits above 199 are not stored.
QByteArray CorrelationMaskToBytes(const QString &Mask);
// The reverse: upper-case hexadecimal without leading zeros, "0" when no bit is set.
QString BytesToCorrelationMask(const QByteArray &Bytes);

class TConfiguredDevice
{
public:
    static constexpr int CorrelationBytes = 25;

    // The shared record, created on first use (flag off, version 0, empty member lists).
    static TConfiguredDevice &Instance();
    // Frees the shared record; the next Instance() creates a new one.
    static void FreeInstance();

    TConfiguredDevice();
    // The views point into this record.
    TConfiguredDevice(const TConfiguredDevice &) = delete;
    TConfiguredDevice &operator=(const TConfiguredDevice &) = delete;

    int DatabaseVersion() const { return FDatabaseVersion; }
    void SetDatabaseVersion(int Version) { FDatabaseVersion = Version; }
    // 199 bytes for database 13, 237 for 14 and 15, 247 for 16 and 17, 0 for any other version.
    int RecordSize() const;
    static int RecordSizeOf(int DatabaseVersion);

    // RecordSize zero bytes.
    void Reset();
    // RecordSize bytes from the start of Stream; the stream is left just after them, so what
    // follows the record can be read next. "Stream read error" when the stream is shorter.
    void LoadFromStream(QIODevice &Stream);
    // The record's RecordSize bytes. At database 14 and up a correlation-group record first has
    // bytes 0-86 and 150 set to 0.
    QByteArray GetStream();

    bool IsCorrelationGroupRecord() const { return FCorrelationGroup; }
    void SetCorrelationGroupRecord(bool Flag) { FCorrelationGroup = Flag; }

    // A zero-filled buffer of the space the version leaves free: 48 bytes below database 14; at 14,
    // 81 for a correlation-group record and 11 otherwise; from 15, 68 and 0. No codec copies it into
    // the record.
    QByteArray GetBytePool() const;

    // ---- Plain fields (ConfiguredDeviceFields.def) ----
#define QORV_RECORD_FIELD(Name, Offset, Size)                                                      \
    quint32 Get##Name() const { return ReadField(Offset, Size); }                                  \
    void Set##Name(quint32 Value) { WriteField(Offset, Size, Value); }
#include "comm/images/ConfiguredDeviceFields.def"
#undef QORV_RECORD_FIELD
    // Byte 22 by its other name.
    quint32 GetLevel() const { return GetFollowByte(); }

    // Bytes 46-86: Text cut or filled with zero bytes to 41 characters. Callers pad the two lines
    // with blanks to 20 characters each.
    void SetMessageText(const QString &Text);
    // The message up to its first zero byte (blanks kept).
    QString GetMessageText() const;

    // The eight reporting blocks, in activation-type order.
    std::array<TReportingConfig, 8> &GetReportingConfigs() { return FViews; }

    // The IP-account byte of an activation type (0-7; bit 7 account 1 ... bit 0 account 8): read
    // from database 15 and up, else 0; the setter writes 0 at database 14 and below.
    quint8 GetIPAccountBits(int ActivationType) const;
    void SetIPAccountBits(int ActivationType, quint8 Bits);

    // Correlation-group fields. Each setter also sets the correlation-group flag.
    void SetActivationCount(quint8 Value);   // byte 151, every version
    quint8 GetActivationCount() const;       // 0 below database 14
    void SetInSuiteSilenceByte(quint8 Value); // byte 153; 0 is written below 14
    quint8 GetInSuiteSilenceByte() const;     // 0 below 14
    void SetUsageCount(quint16 Value);        // bytes 154-155; 0 is written below 14
    quint16 GetUsageCount() const;            // 0 below 14
    void SetDelay(quint16 Value);             // bytes 156-157; 0 is written below 15
    quint16 GetDelay() const;                 // 0 below 15

    // The 25-byte arrays at 151, 176 and 201: read from database 14, else 25 zero bytes. The setters
    // clear the correlation-group flag and write the bytes, or 25 zero bytes below 14.
    QByteArray GetCorrelationIn1Array() const { return ReadCorrelationArray(151); }
    QByteArray GetCorrelationIn2Array() const { return ReadCorrelationArray(176); }
    QByteArray GetCorrelationOutArray() const { return ReadCorrelationArray(201); }
    void SetCorrelationIn1Array(const QByteArray &Bytes) { WriteCorrelationArray(151, Bytes); }
    void SetCorrelationIn2Array(const QByteArray &Bytes) { WriteCorrelationArray(176, Bytes); }
    void SetCorrelationOutArray(const QByteArray &Bytes) { WriteCorrelationArray(201, Bytes); }

    // The item's correlation masks into the record: database 13 and below, the low 32 bits of
    // Correlation_IN1 ORed with those of Correlation_OUT as the word at 37; from 14 the three masks
    // as bit arrays.
    void EncodeCorrelations(TPropRelation &Item);
    // The reverse. Below 14, Correlation_IN1 and Correlation_OUT become "0" and a nonzero word at
    // 37 goes, as hexadecimal text of at least two digits, to Correlation_IN1 of an input item
    // (zone, system event, device whose IsInput is set) or else to Correlation_OUT of an output
    // item (NAC zone, device whose IsOutput is set). From 14 each array becomes its mask.
    void DecodeCorrelations(TPropRelation &Item);

    // Key's share of the user-key byte (150) for Item; call it for key 1, then key 2, before
    // EncodeCorrelations. Item belongs to the key when the key's Correlation_Devices shares a bit
    // with Correlation_IN1 or Correlation_OUT of the item and the key's function is neither ufNone
    // nor ufUnlatch: key 1 sets bits 7 and 1 (bit 5 too for ufActivate or ufRestore), key 2 bits 6
    // and 0 (and 4), each clearing them otherwise. From database 14 group 199 of Correlation_OUT
    // marks a latching item (device type 81-87, system event 3028, latched continuous NAC zone)
    // that a ufUnlatch key releases: key 1 sets or clears it, key 2 only sets it. A key numbered
    // other than 1 or 2 sets the byte to 0.
    void EncodeUserKey(TPropUserKey &Key, TPropRelation &Item);

    // Database 13 and below: User_Key and User_Key_Function of Item from the user-key byte (the
    // legacy coding), and Item added to the member list of each key it belongs to.
    void DecodeLegacyUserKeys(TPropRelation &Item);

    // The items found in user key 1 and 2 (List 1 or 2) by the legacy decoders; not owned. The
    // main window empties them before each read; the session manager rebuilds the keys from them.
    void AddUserKeyMember(int List, TPropRelation *Item);
    TPropRelation *UserKeyMemberAt(int List, int Index) const;
    int UserKeyMemberCount(int List) const;
    void ClearUserKeyMembers();

    // The raw record bytes (also past RecordSize when a setter extended it).
    const QByteArray &Bytes() const { return FRecord; }

    // Field access by offset and width with the bounds rules above.
    quint32 ReadField(int Offset, int Size) const;
    void WriteField(int Offset, int Size, quint32 Value);

private:
    QByteArray ReadCorrelationArray(int Offset) const;
    void WriteCorrelationArray(int Offset, const QByteArray &Bytes);
    std::vector<TPropRelation *> &MemberList(int List);
    const std::vector<TPropRelation *> &MemberList(int List) const;

    QByteArray FRecord;
    int FDatabaseVersion = 0;
    bool FCorrelationGroup = false;
    std::array<TReportingConfig, 8> FViews;
    std::array<std::vector<TPropRelation *>, 2> FMembers;
};

} // namespace qorv
