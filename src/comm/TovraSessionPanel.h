#pragma once
// The session manager's view of one addressable panel object: what a connection, a configuration
// write or read and the uploads read, build and store. The manager holds four of them (the current
// panel, its read copy, its mapping copy and its diagnostics copy); TTovraSessionPanel gives it over
// a real panel, tests give fakes.
#include "panels/TovraLinkPanel.h"
#include "properties/PropertyType.h"

#include <QByteArray>
#include <QString>

namespace qorv {

// What a received device record names: its address and its model identifier.
struct TDeviceRecordHead
{
    int Address = 0;
    int ModelId = 0;
};

class ITovraSessionPanel
{
public:
    virtual ~ITovraSessionPanel() = default;

    virtual ITovraLinkPanel &LinkPanel() = 0;
    virtual QString PanelName() = 0;
    virtual TPanelType Model() = 0;
    virtual TConnectionType ConnectionType() = 0;
    // The Refresh_Rate (seconds) of the settings of the panel's connection type.
    virtual int RefreshRateSeconds() = 0;
    virtual QString DatabaseVersion() = 0;
    virtual void SetDatabaseVersion(const QString &Value) = 0;
    virtual QString FirmwareVersion() = 0;
    virtual void SetFirmwareVersion(const QString &Value) = 0;

    // Loops (1 or 2) and their devices (index 0-based, ascending by address).
    virtual int LoopCount() = 0;
    virtual int DeviceCount(int Loop) = 0;
    virtual int DeviceAddressAt(int Loop, int Index) = 0;
    virtual bool DeviceExists(int Loop, int Address) = 0;
    virtual void ClearAllDevices() = 0;

    // Before a write: recounts the correlation inputs, then applies the firmware checks for the
    // panel's database version; the message of the first failing check, empty when all pass.
    virtual QString FirmwareRefusal(int DatabaseVersion) = 0;

    // Images to send.
    virtual QByteArray EncodePanelImage() = 0;
    // The write completed: what only a completed write changes of the panel object (its session
    // password) changes now.
    virtual void WriteCompleted() = 0;
    virtual QByteArray EncodeDialerImage() = 0;
    virtual QByteArray EncodeOffPremiseImage() = 0;
    virtual QByteArray EncodeIPDialerImage(int Account) = 0;
    virtual QByteArray EncodeUserKeyImage(int Key) = 0;
    virtual QByteArray EncodeConfigRecord(int Kind, int RecordNumber, bool FirstRecord, int Index) = 0;
    virtual QByteArray EncodeDeviceImage(int Loop, int Index) = 0;
    virtual QByteArray BlankDeviceImage(int Loop, int Address) = 0;

    // Images received (the reply data as they came; a short one reads as zero-filled).
    virtual void DecodePanelImage(const QByteArray &Reply) = 0;
    virtual void DecodeDialerImage(const QByteArray &Reply) = 0;
    virtual void DecodeOffPremiseImage(const QByteArray &Reply) = 0;
    virtual void DecodeIPDialerImage(int Account, const QByteArray &Reply) = 0;
    virtual void DecodeUserKeyImage(int Key, const QByteArray &Reply) = 0;
    virtual void DecodeConfigRecord(int Kind, int RecordNumber, const QByteArray &Reply, int Index) = 0;
    // Loads a device record into the shared configured-item record and says what it names.
    virtual TDeviceRecordHead LoadDeviceRecord(const QByteArray &Reply) = 0;
    // The number of loop addresses a model takes (1 for an unknown model).
    virtual int NumberAddresses(int ModelId) = 0;
    // Creates the device the loaded record names and decodes the record into it; the reply bytes
    // after the record become its Byte_Pool.
    virtual void DecodeDevice(int Loop, int Address, int ModelId, int SubAddress, const QByteArray &Reply) = 0;
    // Creates the device of an actual-device reply (126 bytes, zero-filled) and sets its actual data
    // from offset 3; the reply bytes after 126 become its Byte_Pool. MarkClean clears its Dirty flag.
    virtual void StoreActualDevice(int Loop, int Address, int ModelId, int SubAddress, const QByteArray &Reply,
                                   bool MarkClean) = 0;
    // After a read of a panel of database 13 or lower: the user keys from the legacy member lists of
    // the configured-item record.
    virtual void RebuildLegacyUserKeys() = 0;
};

} // namespace qorv
