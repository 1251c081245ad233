/*
 * Puts a real panel object behind the session interface: queries go straight to the panel, and
 * images pass between it and byte arrays through stream codecs run on in-memory buffers. Received
 * device records travel through one shared TConfiguredDevice, so LoadDeviceRecord must run before
 * the matching DecodeDevice, with no other load in between. RebuildLegacyUserKeys reads that same
 * record and belongs after the read that filled it. Before a write, FirmwareRefusal tests the
 * panel against a database version and returns the first objection as text. The panel is held by
 * reference and must outlive this object.
 */
#include "comm/TovraSessionPanel.h"
#include "comm/TovraSessionPanelAdapter.h"

#include "comm/TovraSessionRules.h"
#include "comm/TovraSessionText.h"
#include "comm/images/ConfigRecords.h"
#include "comm/images/ConfiguredDevice.h"
#include "comm/images/DeviceImages.h"
#include "comm/images/DialerImages.h"
#include "comm/images/ImageBytes.h"
#include "comm/images/PanelImage.h"
#include "comm/images/UserKeyImages.h"
#include "foundation/BitArrayHelper.h"
#include "panels/DefaultDevices.h"
#include "panels/PropDevice.h"
#include "panels/TovraDevices.h"
#include "panels/TovraPanel.h"
#include "properties/PropTovraCorrelation.h"
#include "properties/PropTovraNACZone.h"
#include "properties/PropTovraPanel.h"
#include "properties/PropUserKey.h"

#include <QBuffer>

namespace qorv {



namespace {

// Runs a stream codec over a fresh buffer and gives what it wrote.
template <class Encode>
QByteArray Encoded(Encode &&encode)
{
    QBuffer buffer;
    // ReadWrite lets a codec go back over bytes it has already written. The returned QByteArray
    // shares the buffer's data and stays valid after the buffer is gone.
    buffer.open(QIODevice::ReadWrite);
    encode(static_cast<QIODevice &>(buffer));
    return buffer.data();
}

// Hands received bytes to a stream codec.
template <class Decode>
void Decoded(const QByteArray &reply, Decode &&decode)
{
    // QBuffer wants a pointer to a non-const array, so it gets a local copy; implicit sharing
    // keeps that cheap and the caller's reply unchanged.
    QByteArray bytes = reply;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    decode(static_cast<QIODevice &>(buffer));
}

// Bit `number` (counted from 1 at the right) of a hexadecimal mask.
TBitArrayHelper MaskOf(const QString &hex)
{
    return TBitArrayHelper(hex.isEmpty() ? QStringLiteral("0") : hex, 0);
}

// Numbers start at 1 while the helper's index starts at 0: in "5" (binary 101) numbers 1 and 3 are
// set. A number beyond the mask's width reads as clear, so short masks need no padding. Numbers
// below 1 must not be passed, as they would give a negative index.
bool MaskBit(const QString &hex, int number)
{
    const TBitArrayHelper mask = MaskOf(hex);
    return number <= mask.BitCount() && mask.GetBit(number - 1);
}

bool AnyBit(const QString &hex)
{
    const TBitArrayHelper mask = MaskOf(hex);
    for (int i = 0; i < mask.BitCount(); ++i)
        if (mask.GetBit(i))
            return true;
    return false;
}

// Returns a new mask with the bit added and leaves the argument as it was. Number 34 on an empty
// mask sets index 33, the value 0x200000000.
QString WithBit(const QString &hex, int number, int bitCount)
{
    TBitArrayHelper mask(hex.isEmpty() ? QStringLiteral("0") : hex, bitCount);
    mask.SetBit(number - 1, 1);
    return mask.GetHex();
}

constexpr int LatchingDeviceType = 80;
// Both ends of this range count: types 132 and 146 are themselves refused by the database check.
constexpr int FirstM8xType = 132;
constexpr int LastM8xType = 146;
// Counted from 1, as EventAt expects; FirmwareRefusal first makes sure the panel has that many
// events.
constexpr int ResetEvent = 23;

} // namespace

TTovraSessionPanel::TTovraSessionPanel(TTovraPanel &Panel)
    : FPanel(Panel)
{
}

ITovraLinkPanel &TTovraSessionPanel::LinkPanel() { return FPanel; }
QString TTovraSessionPanel::PanelName() { return FPanel.GetPanelName(); }
TPanelType TTovraSessionPanel::Model() { return FPanel.GetModel(); }
TConnectionType TTovraSessionPanel::ConnectionType() { return FPanel.Connection_Type(); }
// The panel keeps milliseconds. Integer division drops the rest, so 1500 gives 1 and anything
// below 1000 gives 0.
int TTovraSessionPanel::RefreshRateSeconds() { return FPanel.RefreshRate() / 1000; }
QString TTovraSessionPanel::DatabaseVersion() { return FPanel.Panel().Database_Version(); }
void TTovraSessionPanel::SetDatabaseVersion(const QString &Value) { FPanel.Panel().SetDatabase_Version(Value); }
QString TTovraSessionPanel::FirmwareVersion() { return FPanel.Panel().Firmware_Version(); }
void TTovraSessionPanel::SetFirmwareVersion(const QString &Value) { FPanel.Panel().SetFirmware_Version(Value); }
int TTovraSessionPanel::LoopCount() { return FPanel.LoopCount(); }
int TTovraSessionPanel::DeviceCount(int Loop) { return FPanel.Devices().DeviceCount(Loop); }

// An index without a device gives 0 instead of an error.
int TTovraSessionPanel::DeviceAddressAt(int Loop, int Index)
{
    TPropDevice *device = FPanel.Devices().DeviceAt(Loop, Index);
    return device ? device->Device_Address() : 0;
}

bool TTovraSessionPanel::DeviceExists(int Loop, int Address) { return FPanel.Devices().DeviceExists(Loop, Address); }
void TTovraSessionPanel::ClearAllDevices() { FPanel.Devices().ClearAllDevices(); }

// Devices are indexed from 0, but loops, zones, events and NAC zones from 1. Only devices decide
// their output flag themselves; zones and events are passed as inputs and NAC zones as outputs.
// The visitor cannot stop the walk, so one that is finished has to ignore the remaining calls.
template <class Visit>
void TTovraSessionPanel::ForEachItem(Visit &&visit)
{
    for (int loop = 1; loop <= FPanel.LoopCount(); ++loop)
        for (int i = 0; i < FPanel.Devices().DeviceCount(loop); ++i)
            if (TPropDevice *device = FPanel.Devices().DeviceAt(loop, i))
                visit(static_cast<TPropRelation &>(*device), device->IsOutput());
    for (int i = 1; i <= FPanel.ZoneCount(); ++i)
        visit(static_cast<TPropRelation &>(FPanel.ZoneAt(i)), false);
    for (int i = 1; i <= FPanel.EventCount(); ++i)
        visit(static_cast<TPropRelation &>(FPanel.EventAt(i)), false);
    for (int i = 1; i <= FPanel.NACZoneCount(); ++i)
        visit(static_cast<TPropRelation &>(FPanel.TovraNACZoneAt(i)), true);
}

// Looks for use of groups above 32 in two ways: by the usage counts of the groups, then by the
// masks of each item. Groups the user keys occupy are let through, because RebuildLegacyUserKeys
// itself places its members in bits 33 to 36.
bool TTovraSessionPanel::CorrelationLimitExceeded()
{
    // First group that counts as too high. It moves past the highest of bits 33 to 36 found in a
    // user key: with bit 34 set it becomes 35, so groups 33 and 34 are no longer counted as
    // excess.
    int start = 33;
    for (int key = 0; key < FPanel.UserKeyCount(); ++key) {
        TPropUserKey &userKey = FPanel.UserKeyAt(key);
        for (int bit = 33; bit <= 36; ++bit)
            if (MaskBit(userKey.Correlation_Devices(), bit) || MaskBit(userKey.Correlation_Groups(), bit))
                start = std::max(start, bit + 1);
    }
    // Group numbers start at 1 and CorrelationAt at 0, hence the minus one.
    for (int group = start; group <= FPanel.MaxCorrelationIndex(); ++group)
        if (FPanel.CorrelationAt(group - 1).UsageCount() != 0)
            return true;
    bool exceeded = false;
    ForEachItem([&](TPropRelation &item, bool output) {
        if (exceeded)
            return;
        // Bits 33 and 35 are the input groups of the two legacy keys, so an output carrying either
        // of them does not fit the legacy layout, even if start has moved beyond it.
        const QString out = item.Correlation_OUT();
        if (output ? (MaskBit(out, 33) || MaskBit(out, 35))
                   : (MaskBit(item.Correlation_IN1(), 34) || MaskBit(out, 36))) {
            exceeded = true;
            return;
        }
        const TBitArrayHelper mask = MaskOf(out);
        for (int bit = start; bit <= mask.BitCount(); ++bit)
            if (mask.GetBit(bit - 1)) {
                exceeded = true;
                return;
            }
    });
    return exceeded;
}

// The checks add up as the database gets older: 13 or lower passes through all of them, 14 starts
// at the RESET check, 15 and 16 meet only the M8x check, and 17 or higher meets none. Their order
// decides which message the user sees when several would fail.
QString TTovraSessionPanel::FirmwareRefusal(int Database)
{
    // Done ahead of every check and for every database, so a call that refuses nothing still
    // changes the panel's counts.
    FPanel.RecountCorrelationInputs();
    // The replacement fills both %s places at once, so a translation of this text must keep the
    // placeholders.
    const auto latching = [](const char *what) {
        return Tx("Your QORV panel configuration is using (Latching) %s Types that are not compatible with the "
                  "firmware on your physical panel.Either update your panel firmware or remove the latching %s "
                  "types and try again.")
            .replace(QLatin1String("%s"), QString::fromLatin1(what));
    };
    // One pass over the devices gathers both flags, though they are used under different database
    // limits.
    bool latchingDevice = false;
    bool m8x = false;
    for (int loop = 1; loop <= FPanel.LoopCount(); ++loop)
        for (int i = 0; i < FPanel.Devices().DeviceCount(loop); ++i)
            if (TPropDevice *device = FPanel.Devices().DeviceAt(loop, i)) {
                const int type = int(device->Device_Type());
                // A device counts as latching by its type or by its own output setting; either one
                // is enough.
                latchingDevice |= type == LatchingDeviceType || device->IsLatchedOutput();
                m8x |= type >= FirstM8xType && type <= LastM8xType;
            }
    if (Database <= 13) {
        if (CorrelationLimitExceeded())
            return Tx("Panel firmware does not support more than 32 correlation groups.Use only the first 32 "
                      "correlation groups and try again.");
        if (latchingDevice)
            return latching("Device");
        for (int i = 1; i <= FPanel.NACZoneCount(); ++i)
            if (FPanel.TovraNACZoneAt(i).NAC_Type() == TTovraNACType::ntContinuous_Non_Silenceable_Latched)
                return latching("NAC");
    }
    if (Database <= 14 && ResetEvent <= FPanel.EventCount()) {
        // Membership on either side, input or output, is enough to refuse.
        TPropRelation &reset = FPanel.EventAt(ResetEvent);
        if (AnyBit(reset.Correlation_IN1()) || AnyBit(reset.Correlation_OUT()))
            return Tx("Panel firmware does not allow RESET System Event to be a member of a Correlation.Remove it "
                      "from its Correlation membership then try again.");
    }
    if (Database <= 16 && m8x)
        return Tx("Your QORV panel configuration is using either M82 or M83 Device Types that are not compatible "
                  "with the firmware on your physical panel.Either update your panel firmware or remove the "
                  "incompatible M82 or M83 Device types and try again.");
    return QString();
}

// ---- Images ----

QByteArray TTovraSessionPanel::EncodePanelImage()
{
    return Encoded([&](QIODevice &s) { qorv::EncodePanelImage(FPanel, s); });
}

void TTovraSessionPanel::WriteCompleted() { qorv::TakeWrittenPassword(FPanel); }

QByteArray TTovraSessionPanel::EncodeDialerImage()
{
    // The dialer view lives on the stack. That is enough because Encoded and Decoded run the codec
    // before they return; a codec must not keep the reference.
    TTovraPanelDialerObjects objects(FPanel);
    return Encoded([&](QIODevice &s) { qorv::EncodeDialerImage(objects, s); });
}

QByteArray TTovraSessionPanel::EncodeOffPremiseImage()
{
    TTovraPanelDialerObjects objects(FPanel);
    return Encoded([&](QIODevice &s) { qorv::EncodeOffPremiseImage(objects, s); });
}

QByteArray TTovraSessionPanel::EncodeIPDialerImage(int Account)
{
    TTovraPanelDialerObjects objects(FPanel);
    return Encoded([&](QIODevice &s) { qorv::EncodeIPDialerImage(objects, s, Account); });
}

QByteArray TTovraSessionPanel::EncodeUserKeyImage(int Key)
{
    return Encoded([&](QIODevice &s) { qorv::EncodeUserKeyImage(FPanel, Key, s); });
}

QByteArray TTovraSessionPanel::EncodeConfigRecord(int Kind, int RecordNumber, bool FirstRecord, int Index)
{
    return Encoded([&](QIODevice &s) { qorv::EncodeConfigRecord(FPanel, Kind, RecordNumber, FirstRecord, s, Index); });
}

// Throws for an index without a device, so no empty image can be mistaken for a device record.
QByteArray TTovraSessionPanel::EncodeDeviceImage(int Loop, int Index)
{
    TPropDevice *device = FPanel.Devices().DeviceAt(Loop, Index);
    if (!device)
        throw Exception(QStringLiteral("No device at index %1 of loop %2").arg(Index).arg(Loop));
    // The record is a single instance used for every panel object, so it may still hold another
    // panel's version. Setting it before each image keeps the layout tied to this panel; a version
    // text that is not a number becomes 0.
    TConfiguredDevice::Instance().SetDatabaseVersion(DatabaseVersion().toInt());
    return Encoded([&](QIODevice &s) { qorv::EncodeDeviceImage(FPanel, *device, s); });
}

QByteArray TTovraSessionPanel::BlankDeviceImage(int Loop, int Address)
{
    TConfiguredDevice::Instance().SetDatabaseVersion(DatabaseVersion().toInt());
    return Encoded([&](QIODevice &s) { qorv::WriteBlankDeviceImage(Loop, Address, s); });
}

void TTovraSessionPanel::DecodePanelImage(const QByteArray &Reply)
{
    Decoded(Reply, [&](QIODevice &s) { qorv::DecodePanelImage(FPanel, s); });
}

void TTovraSessionPanel::DecodeDialerImage(const QByteArray &Reply)
{
    TTovraPanelDialerObjects objects(FPanel);
    Decoded(Reply, [&](QIODevice &s) { qorv::DecodeDialerImage(objects, s); });
}

void TTovraSessionPanel::DecodeOffPremiseImage(const QByteArray &Reply)
{
    TTovraPanelDialerObjects objects(FPanel);
    Decoded(Reply, [&](QIODevice &s) { qorv::DecodeOffPremiseImage(objects, s); });
}

void TTovraSessionPanel::DecodeIPDialerImage(int Account, const QByteArray &Reply)
{
    TTovraPanelDialerObjects objects(FPanel);
    Decoded(Reply, [&](QIODevice &s) { qorv::DecodeIPDialerImage(objects, s, Account); });
}

void TTovraSessionPanel::DecodeUserKeyImage(int Key, const QByteArray &Reply)
{
    Decoded(Reply, [&](QIODevice &s) { qorv::DecodeUserKeyImage(FPanel, Key, s); });
}

void TTovraSessionPanel::DecodeConfigRecord(int Kind, int RecordNumber, const QByteArray &Reply, int Index)
{
    Decoded(Reply, [&](QIODevice &s) { qorv::DecodeConfigRecord(FPanel, Kind, RecordNumber, s, Index); });
}

// Leaves the decoded record in the shared instance for DecodeDevice and returns only what is
// needed to create the device.
TDeviceRecordHead TTovraSessionPanel::LoadDeviceRecord(const QByteArray &Reply)
{
    TConfiguredDevice &record = TConfiguredDevice::Instance();
    record.SetDatabaseVersion(DatabaseVersion().toInt());
    record.SetCorrelationGroupRecord(false);
    // Clears what the previous device left behind, so its values cannot show up in this one.
    record.Reset();
    // The size is asked for after the version and record kind are set. A reply shorter than that
    // is padded with zeros, so the load does not run out of bytes.
    Decoded(ZeroFilled(Reply, record.RecordSize()), [&](QIODevice &s) { record.LoadFromStream(s); });
    return {int(record.GetDeviceAddress()), int(record.GetModelId())};
}

int TTovraSessionPanel::NumberAddresses(int ModelId)
{
    return DefaultDevices ? DefaultDevices->GetNumberAddresses(ModelId) : 1;
}

// Returns a reference because a model that yields no device throws here; callers need no null
// check.
TPropDevice &TTovraSessionPanel::CreateDevice(int Loop, int Address, int ModelId, int SubAddress)
{
    TCreateDeviceParams params;
    params.Loop = Loop;
    params.Address = Address;
    // Sub-addresses 0 and 1 both give offset 1, so a device without a sub-address is created as
    // the first one.
    params.AddressOffset = std::max(1, SubAddress);
    params.Model = ModelId;
    TPropDevice *device = FPanel.Devices().CreateDevice(params);
    if (!device)
        throw Exception(QStringLiteral("No device model %1").arg(ModelId));
    return *device;
}

// Takes its values from the shared record, not from Reply, which serves only for the surplus
// bytes. LoadDeviceRecord must have been called with the same reply just before.
void TTovraSessionPanel::DecodeDevice(int Loop, int Address, int ModelId, int SubAddress, const QByteArray &Reply)
{
    TPropDevice &device = CreateDevice(Loop, Address, ModelId, SubAddress);
    qorv::DecodeDeviceImage(FPanel, device, TConfiguredDevice::Instance());
    // Surplus bytes are kept as upper-case hex: 0A FF becomes "0AFF". A reply no longer than the
    // record gives an empty pool.
    device.SetByte_Pool(QString::fromLatin1(Reply.mid(TConfiguredDevice::Instance().RecordSize()).toHex().toUpper()));
    // Comes last, when the device exists and holds its decoded values.
    FPanel.Devices().LinkReadPair(Loop, Address, SubAddress);
}

void TTovraSessionPanel::StoreActualDevice(int Loop, int Address, int ModelId, int SubAddress, const QByteArray &Reply,
                                           bool MarkClean)
{
    TPropDevice &device = CreateDevice(Loop, Address, ModelId, SubAddress);
    // Unlike DecodeDevice this reads the reply directly. Padding comes before the cut, so a reply
    // under 3 bytes still gives the codec zeros; a 126-byte reply gives it 123 bytes.
    qorv::DecodeActualDeviceImage(FPanel, device, ZeroFilled(Reply, ActualDeviceSize).mid(3));
    device.SetByte_Pool(QString::fromLatin1(Reply.mid(ActualDeviceSize).toHex().toUpper()));
    // Follows the decode and the pool, so that changes made by either do not leave the device
    // dirty.
    if (MarkClean)
        device.MarkDirty(false);
}

// Turns the two member lists of the shared record into correlation bits on the items and on the
// first two user keys, then derives each key's function from its members. The panel must have at
// least two user keys.
void TTovraSessionPanel::RebuildLegacyUserKeys()
{
    // All keys are emptied, also those beyond the first two, which stay without function and
    // correlations.
    for (int key = 0; key < FPanel.UserKeyCount(); ++key) {
        TPropUserKey &userKey = FPanel.UserKeyAt(key);
        userKey.SetUser_Key_Function(TUserKeyFunction::ufNone);
        userKey.SetCorrelation_Devices(QStringLiteral("0"));
        userKey.SetCorrelation_Groups(QStringLiteral("0"));
    }
    const int bits = FPanel.MaxCorrelationIndex();
    const TConfiguredDevice &record = TConfiguredDevice::Instance();
    for (int list = 0; list < 2; ++list) {
        TPropUserKey &userKey = FPanel.UserKeyAt(list);
        // The first list uses bit 33 for inputs and 34 for outputs, the second 35 and 36.
        // CorrelationLimitExceeded relies on this numbering.
        const int outputBit = list == 0 ? 34 : 36;
        const int inputBit = list == 0 ? 33 : 35;
        for (int i = 0; i < record.UserKeyMemberCount(list + 1); ++i) {
            TPropRelation *item = record.UserKeyMemberAt(list + 1, i);
            if (!item)
                continue;
            auto *device = dynamic_cast<TPropDevice *>(item);
            // NAC zones are always outputs and devices decide for themselves; anything else, such
            // as a zone, is an input.
            const bool output = dynamic_cast<TPropTovraNACZone *>(item) || (device && device->IsOutput());
            const int bit = output ? outputBit : inputBit;
            if (output)
                item->SetCorrelation_OUT(WithBit(item->Correlation_OUT(), bit, bits));
            else
                item->SetCorrelation_IN1(WithBit(item->Correlation_IN1(), bit, bits));
            // The key collects the bits of its members, so a list with inputs and outputs ends
            // with both bits set.
            userKey.SetCorrelation_Devices(WithBit(userKey.Correlation_Devices(), bit, bits));
            // The first member with a known code settles the function. Later members still receive
            // their bits above but no longer change the key.
            if (userKey.User_Key_Function() != TUserKeyFunction::ufNone)
                continue;
            if (list == 0)
                FPanel.Panel().SetUser_Key_1_Enabled(TNoYes::Yes);
            else
                FPanel.Panel().SetUser_Key_2_Enabled(TNoYes::Yes);
            // One value holds the codes of both keys, the first in the high four bits and the
            // second in the low four. With 0x23 the first key gets 0x20, activate, and the second
            // gets 3, disable. Another code leaves the function at none, so the next member is
            // tried.
            const qint64 function = item->User_Key_Function();
            const qint64 code = list == 0 ? (function & 0xF0) : (function & 0x0F);
            const qint64 activate = list == 0 ? 0x20 : 2;
            const qint64 disable = list == 0 ? 0x30 : 3;
            if (code == activate)
                userKey.SetUser_Key_Function(TUserKeyFunction::ufActivate);
            else if (code == disable)
                userKey.SetUser_Key_Function(TUserKeyFunction::ufDisable);
        }
    }
}

} // namespace qorv
