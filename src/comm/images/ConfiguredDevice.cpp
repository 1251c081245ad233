/*
 * Keeps one configured-item record as raw bytes and gives its fields their meaning by database
 * version. A caller sets the version, calls Reset or LoadFromStream, encodes or decodes through
 * the accessors, and takes the result from GetStream, which cuts it to the version's size. The
 * reporting blocks hold no data of their own but read and write their owner's bytes. Correlation
 * masks are converted between hex text and bit arrays on the way. A flag tells correlation group
 * records from the rest and decides what GetStream clears.
 */
#include "comm/images/ConfiguredDevice.h"

#include "comm/images/ImageBytes.h"
#include "foundation/BitArrayHelper.h"
#include "foundation/Exception.h"
#include "foundation/PanelCodings.h"
#include "panels/PropDevice.h"
#include "properties/PropTovraEvent.h"
#include "properties/PropTovraNACZone.h"
#include "properties/PropTovraZone.h"
#include "properties/PropUserKey.h"

namespace qorv {

namespace {

// The message takes bytes 46 to 86 and ends right before the first reporting block at 87.
constexpr int MessageOffset = 46;
constexpr int MessageSize = 41;
constexpr int UserKeyByteOffset = 150;
// One byte per activation type, 226 to 233, which ends where reporting block 7 begins.
constexpr int IPAccountOffset = 226;
// Group 199 of Correlation_OUT marks an output that a user key unlatches.
constexpr int UnlatchGroup = 199;
constexpr int CorrelationBits = TConfiguredDevice::CorrelationBytes * 8;

[[noreturn]] void StreamReadError()
{
    throw Exception("Stream read error");
}

void CheckActivationType(int Type)
{
    if (Type < 0 || Type > 7)
        throw Exception("DeviceActivationType is unknown");
}

// A static inside the function is created on first use, so it does not depend on the start-up
// order of other files.
std::unique_ptr<TConfiguredDevice> &SharedInstance()
{
    static std::unique_ptr<TConfiguredDevice> instance;
    return instance;
}

// Needed for databases below 14, whose records hold a single correlation word: the kind of item
// decides whether the word is its input or its output mask.
bool IsInputItem(TPropRelation &Item)
{
    if (dynamic_cast<TPropTovraZone *>(&Item) || dynamic_cast<TPropTovraEvent *>(&Item))
        return true;
    auto *device = dynamic_cast<TPropDevice *>(&Item);
    return device && device->IsInput();
}

bool IsOutputItem(TPropRelation &Item)
{
    if (dynamic_cast<TPropTovraNACZone *>(&Item))
        return true;
    auto *device = dynamic_cast<TPropDevice *>(&Item);
    return device && device->IsOutput();
}

// The items whose output stays on until it is released.
bool IsLatchingItem(TPropRelation &Item)
{
    // A device is judged by its type alone; types 81 to 87 count as latching.
    if (auto *device = dynamic_cast<TPropDevice *>(&Item)) {
        const int type = int(device->Device_Type());
        return type >= 81 && type <= 87;
    }
    if (auto *event = dynamic_cast<TPropTovraEvent *>(&Item))
        return event->ID() == QLatin1String("3028");
    if (auto *nac = dynamic_cast<TPropTovraNACZone *>(&Item))
        return nac->NAC_Type() == TTovraNACType::ntContinuous_Non_Silenceable_Latched;
    return false;
}

} // namespace

// ---- Reporting blocks ----

int TReportingConfig::BlockOffset(int ActivationType)
{
    CheckActivationType(ActivationType);
    // Blocks 0 to 6 follow each other in steps of 9 bytes: block 2 starts at 105, and block 6
    // covers 141 to 149, right before the user key byte. Block 7 stands apart at 234, so at
    // databases 14 and 15, with 237 bytes, just its first three bytes fit.
    return ActivationType == 7 ? 234 : 87 + 9 * ActivationType;
}

quint8 TReportingConfig::GetFlags() const { return quint8(FOwner->ReadField(BlockOffset(FType), 1)); }
void TReportingConfig::SetFlags(quint8 Value) { FOwner->WriteField(BlockOffset(FType), 1, Value); }
quint16 TReportingConfig::GetCID() const { return quint16(FOwner->ReadField(BlockOffset(FType) + 1, 2)); }
void TReportingConfig::SetCID(quint16 Value) { FOwner->WriteField(BlockOffset(FType) + 1, 2, Value); }

// The coder bytes start at the sixth byte of the block, so coder 0 of block 0 is byte 92.
quint8 TReportingConfig::GetCoder(int Index) const
{
    return quint8(FOwner->ReadField(BlockOffset(FType) + 5 + Index, 1));
}

void TReportingConfig::SetCoder(int Index, quint8 Value)
{
    FOwner->WriteField(BlockOffset(FType) + 5 + Index, 1, Value);
}

// Compares the exact text, including case. An unknown text gives 0, the same as "Active", and type
// 7 has no name here.
int ActivationTypeOfEvent(const QString &EventText)
{
    static const char *const names[] = {"Active", "Trouble", "Disable", "Pre Alarm",
                                        "Alarm Verify", "Maintenance Alert", "Test"};
    for (int i = 0; i < 7; ++i)
        if (EventText == QLatin1String(names[i]))
            return i;
    return 0;
}

// ---- Correlation masks ----

QByteArray CorrelationMaskToBytes(const QString &Mask)
{
    const TBitArrayHelper bits(Mask, CorrelationBits);
    QByteArray bytes(TConfiguredDevice::CorrelationBytes, '\0');
    // Group 0 is the top bit of the first byte. Group 10 goes to byte 1 with 0x80 >> 2 = 0x20.
    for (int i = 0; i < CorrelationBits; ++i)
        if (bits.GetBit(i))
            bytes[i / 8] = char(quint8(bytes.at(i / 8)) | (0x80 >> (i % 8)));
    return bytes;
}

// The text runs the other way from the bytes: its last digit holds the lowest groups. A single bit
// for group 10 becomes "400".
QString BytesToCorrelationMask(const QByteArray &Bytes)
{
    QString binary(CorrelationBits, QLatin1Char('0'));
    // Bytes missing from a short array count as zero.
    for (int i = 0; i < CorrelationBits && i / 8 < Bytes.size(); ++i)
        if (quint8(Bytes.at(i / 8)) & (0x80 >> (i % 8)))
            binary[CorrelationBits - 1 - i] = QLatin1Char('1');
    return StripLeadingZeros(BinaryToHex(binary));
}

// ---- The record ----

TConfiguredDevice &TConfiguredDevice::Instance()
{
    auto &instance = SharedInstance();
    if (!instance)
        instance = std::make_unique<TConfiguredDevice>();
    return *instance;
}

// References handed out by Instance are dead after this; the next call to Instance makes a new,
// empty record.
void TConfiguredDevice::FreeInstance()
{
    SharedInstance().reset();
}

// Each view is tied to this very object and to one activation type, so block n is found at
// position n.
TConfiguredDevice::TConfiguredDevice()
    : FViews{{{*this, 0}, {*this, 1}, {*this, 2}, {*this, 3}, {*this, 4}, {*this, 5}, {*this, 6}, {*this, 7}}}
{
    Reset();
}

int TConfiguredDevice::RecordSizeOf(int DatabaseVersion)
{
    switch (DatabaseVersion) {
    case 13: return 199;
    case 14:
    case 15: return 237;
    case 16:
    case 17: return 247;
    // With an unknown version the record is empty: loading reads nothing, reading a field throws,
    // and GetStream returns no bytes.
    default: return 0;
    }
}

int TConfiguredDevice::RecordSize() const
{
    return RecordSizeOf(FDatabaseVersion);
}

// Clears the bytes at the size of the current version, so the version must be set first. The group
// flag and the user key member lists are left alone.
void TConfiguredDevice::Reset()
{
    FRecord = QByteArray(RecordSize(), '\0');
}

void TConfiguredDevice::LoadFromStream(QIODevice &Stream)
{
    const int size = RecordSize();
    if (!Stream.seek(0))
        StreamReadError();
    const QByteArray bytes = Stream.read(size);
    if (bytes.size() != size)
        StreamReadError();
    // Replaced only after a full read, so a failed load keeps the bytes from before.
    FRecord = bytes;
}

QByteArray TConfiguredDevice::GetStream()
{
    // A group record from database 14 on must carry zeros in bytes 0 to 86, which hold the
    // address, type and message, and in byte 150. The zeros are written into the record itself, so
    // reading these fields afterwards gives 0.
    if (FDatabaseVersion >= 14 && FCorrelationGroup) {
        for (int i = 0; i <= 86; ++i)
            WriteField(i, 1, 0);
        WriteField(UserKeyByteOffset, 1, 0);
    }
    // Setters may have grown the record past its size, such as the account bytes from 226 on at
    // database 13, where 199 bytes are sent.
    return FRecord.left(RecordSize());
}

QByteArray TConfiguredDevice::GetBytePool() const
{
    int size = 0;
    if (FDatabaseVersion < 14)
        size = 48;
    else if (FDatabaseVersion == 14)
        size = FCorrelationGroup ? 81 : 11;
    else
        size = FCorrelationGroup ? 68 : 0;
    return QByteArray(size, '\0');
}

quint32 TConfiguredDevice::ReadField(int Offset, int Size) const
{
    // Reading past the end is an error, while WriteField grows the record with zeros instead.
    if (Offset < 0 || Offset + Size > FRecord.size())
        StreamReadError();
    return GetBigEndian(FRecord, Offset, Size);
}

void TConfiguredDevice::WriteField(int Offset, int Size, quint32 Value)
{
    if (Offset + Size > FRecord.size())
        FRecord.append(QByteArray(Offset + Size - FRecord.size(), '\0'));
    PutBigEndian(FRecord, Offset, Size, Value);
}

// Writes the full field, so a short text leaves nothing of a longer one before it.
void TConfiguredDevice::SetMessageText(const QString &Text)
{
    QByteArray message(MessageSize, '\0');
    PutText(message, 0, MessageSize, Text);
    for (int i = 0; i < MessageSize; ++i)
        WriteField(MessageOffset + i, 1, quint8(message.at(i)));
}

QString TConfiguredDevice::GetMessageText() const
{
    ReadField(MessageOffset + MessageSize - 1, 1); // the bounds rule
    return TextToZero(FRecord.mid(MessageOffset, MessageSize));
}

quint8 TConfiguredDevice::GetIPAccountBits(int ActivationType) const
{
    CheckActivationType(ActivationType);
    return FDatabaseVersion >= 15 ? quint8(ReadField(IPAccountOffset + ActivationType, 1)) : 0;
}

void TConfiguredDevice::SetIPAccountBits(int ActivationType, quint8 Bits)
{
    CheckActivationType(ActivationType);
    // Below database 15 the bits given are dropped and a zero is stored, to match the getter,
    // which reports 0 there.
    WriteField(IPAccountOffset + ActivationType, 1, FDatabaseVersion >= 15 ? Bits : 0);
}

void TConfiguredDevice::SetActivationCount(quint8 Value)
{
    // Setting a group field makes this a group record, which GetStream then treats differently.
    // Silence, usage count and delay do the same.
    FCorrelationGroup = true;
    WriteField(151, 1, Value);
}

quint8 TConfiguredDevice::GetActivationCount() const
{
    return FDatabaseVersion >= 14 ? quint8(ReadField(151, 1)) : 0;
}

void TConfiguredDevice::SetInSuiteSilenceByte(quint8 Value)
{
    FCorrelationGroup = true;
    WriteField(153, 1, FDatabaseVersion >= 14 ? Value : 0);
}

quint8 TConfiguredDevice::GetInSuiteSilenceByte() const
{
    return FDatabaseVersion >= 14 ? quint8(ReadField(153, 1)) : 0;
}

void TConfiguredDevice::SetUsageCount(quint16 Value)
{
    FCorrelationGroup = true;
    WriteField(154, 2, FDatabaseVersion >= 14 ? Value : 0);
}

quint16 TConfiguredDevice::GetUsageCount() const
{
    return FDatabaseVersion >= 14 ? quint16(ReadField(154, 2)) : 0;
}

void TConfiguredDevice::SetDelay(quint16 Value)
{
    FCorrelationGroup = true;
    // The delay is carried from database 15 on, one version later than silence and usage count.
    WriteField(156, 2, FDatabaseVersion >= 15 ? Value : 0);
}

quint16 TConfiguredDevice::GetDelay() const
{
    return FDatabaseVersion >= 15 ? quint16(ReadField(156, 2)) : 0;
}

QByteArray TConfiguredDevice::ReadCorrelationArray(int Offset) const
{
    if (FDatabaseVersion < 14)
        return QByteArray(CorrelationBytes, '\0');
    // Reads the last byte just for its bounds check, because mid would quietly return a shorter
    // array.
    ReadField(Offset + CorrelationBytes - 1, 1);
    return FRecord.mid(Offset, CorrelationBytes);
}

void TConfiguredDevice::WriteCorrelationArray(int Offset, const QByteArray &Bytes)
{
    // The correlation arrays belong to ordinary items, so writing one takes back the group flag.
    FCorrelationGroup = false;
    for (int i = 0; i < CorrelationBytes; ++i)
        WriteField(Offset + i, 1, FDatabaseVersion >= 14 && i < Bytes.size() ? quint8(Bytes.at(i)) : 0);
}

// ---- Items ----

void TConfiguredDevice::EncodeCorrelations(TPropRelation &Item)
{
    if (FDatabaseVersion < 14) {
        const TBitArrayHelper in1(Item.Correlation_IN1(), CorrelationBits);
        const TBitArrayHelper out(Item.Correlation_OUT(), CorrelationBits);
        // Groups 0-31 as a word: group 0 in its lowest bit.
        quint32 word = 0;
        // Both masks are merged into one word: group 0 in the input and group 4 in the output give
        // 0x11. Groups from 32 up and Correlation_IN2 are not carried.
        for (int i = 0; i < 32; ++i)
            if (in1.GetBit(i) || out.GetBit(i))
                word |= 1u << i;
        SetCorrelationWord(word);
        return;
    }
    SetCorrelationIn1Array(CorrelationMaskToBytes(Item.Correlation_IN1()));
    SetCorrelationIn2Array(CorrelationMaskToBytes(Item.Correlation_IN2()));
    SetCorrelationOutArray(CorrelationMaskToBytes(Item.Correlation_OUT()));
}

void TConfiguredDevice::DecodeCorrelations(TPropRelation &Item)
{
    if (FDatabaseVersion < 14) {
        // Both masks are cleared first, so an item that is neither input nor output, or a word of
        // 0, ends with no groups. Correlation_IN2 is left as it is.
        Item.SetCorrelation_IN1(QStringLiteral("0"));
        Item.SetCorrelation_OUT(QStringLiteral("0"));
        const quint32 word = GetCorrelationWord();
        if (word == 0)
            return;
        // Writes at least two upper-case hex digits, so a word of 5 becomes "05".
        const QString mask = QStringLiteral("%1").arg(word, 2, 16, QLatin1Char('0')).toUpper();
        if (IsInputItem(Item))
            Item.SetCorrelation_IN1(mask);
        else if (IsOutputItem(Item))
            Item.SetCorrelation_OUT(mask);
        return;
    }
    Item.SetCorrelation_IN1(BytesToCorrelationMask(GetCorrelationIn1Array()));
    Item.SetCorrelation_IN2(BytesToCorrelationMask(GetCorrelationIn2Array()));
    Item.SetCorrelation_OUT(BytesToCorrelationMask(GetCorrelationOutArray()));
}

// Sets this key's bits in byte 150 if the key and the item share a group, and from database 14 on
// also keeps group 199 of the item's output mask up to date. Keys must be encoded in the order 1,
// 2, because the second builds on what the first left.
void TConfiguredDevice::EncodeUserKey(TPropUserKey &Key, TPropRelation &Item)
{
    const int number = Key.Index();
    if (number < 1 || number > 2) {
        // A key number other than 1 or 2 clears the whole byte, including bits set for other keys.
        SetUserKeyByte(0);
        return;
    }
    const TUserKeyFunction function = Key.User_Key_Function();
    const TBitArrayHelper devices(Key.Correlation_Devices(), CorrelationBits);
    const TBitArrayHelper in1(Item.Correlation_IN1(), CorrelationBits);
    TBitArrayHelper out(Item.Correlation_OUT(), CorrelationBits);
    bool shared = false;
    // Looks at the first input mask and the output mask, and stops at the first group in common.
    // Correlation_IN2 plays no part.
    for (int i = 0; i < CorrelationBits && !shared; ++i)
        shared = devices.GetBit(i) && (in1.GetBit(i) || out.GetBit(i));
    const bool member = shared && function != TUserKeyFunction::ufNone && function != TUserKeyFunction::ufUnlatch;
    const bool drives = member && (function == TUserKeyFunction::ufActivate || function == TUserKeyFunction::ufRestore);

    const quint8 memberBits = number == 1 ? 0x82 : 0x41;
    const quint8 functionBit = number == 1 ? 0x20 : 0x10;
    // Starts from the byte already there, so the other key's bits and the first-record mark are
    // kept. From 0x0C, an activating key 1 gives 0xAE, and an activating key 2 after it gives
    // 0xFF.
    quint8 byte = quint8(GetUserKeyByte());
    byte = member ? byte | memberBits : byte & ~memberBits;
    byte = drives ? byte | functionBit : byte & ~functionBit;
    SetUserKeyByte(byte);

    if (FDatabaseVersion < 14)
        return;
    const bool unlatched = function == TUserKeyFunction::ufUnlatch && IsLatchingItem(Item);
    // Key 1 clears a mark left from before unless it unlatches the item itself. Key 2 keeps the
    // mark that key 1 set.
    const bool wanted = unlatched || (number == 2 && out.GetBit(UnlatchGroup));
    if (out.GetBit(UnlatchGroup) != wanted) {
        out.SetBit(UnlatchGroup, wanted ? 1 : 0);
        // This changes the item, not the record. Whether the change gets into the record depends
        // on whether EncodeCorrelations runs later.
        Item.SetCorrelation_OUT(out.GetHex());
    }
}

void TConfiguredDevice::DecodeLegacyUserKeys(TPropRelation &Item)
{
    const TLegacyUserKey keys = DecodeLegacyUserKeyByte(quint8(GetUserKeyByte()));
    Item.SetUser_Key(qint64(keys.KeyMask));
    Item.SetUser_Key_Function(qint64(keys.FunctionMask));
    // Bits 0 and 1 of the mask stand for keys 1 and 2, so an item with both goes into both lists.
    if (keys.KeyMask & 1)
        AddUserKeyMember(1, &Item);
    if (keys.KeyMask & 2)
        AddUserKeyMember(2, &Item);
}

// Lists are numbered from 1, but the error text counts from 0: asking for list 3 reports index 2.
std::vector<TPropRelation *> &TConfiguredDevice::MemberList(int List)
{
    if (List < 1 || List > 2)
        throw Exception(QStringLiteral("List index out of bounds (%1)").arg(List - 1));
    return FMembers[size_t(List - 1)];
}

const std::vector<TPropRelation *> &TConfiguredDevice::MemberList(int List) const
{
    // Borrows the bounds check of the other overload; the list itself is not changed.
    return const_cast<TConfiguredDevice *>(this)->MemberList(List);
}

// Keeps a plain pointer and does not own the item, so the lists must be cleared before the items
// are destroyed. An item added twice is listed twice.
void TConfiguredDevice::AddUserKeyMember(int List, TPropRelation *Item)
{
    MemberList(List).push_back(Item);
}

TPropRelation *TConfiguredDevice::UserKeyMemberAt(int List, int Index) const
{
    const auto &list = MemberList(List);
    if (Index < 0 || Index >= int(list.size()))
        throw Exception(QStringLiteral("List index out of bounds (%1)").arg(Index));
    return list[size_t(Index)];
}

int TConfiguredDevice::UserKeyMemberCount(int List) const
{
    return int(MemberList(List).size());
}

// Empties both lists without deleting the items. Reset does not do this, so entries pile up from
// record to record until this is called.
void TConfiguredDevice::ClearUserKeyMembers()
{
    for (auto &list : FMembers)
        list.clear();
}

} // namespace qorv
