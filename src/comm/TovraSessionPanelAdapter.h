#pragma once
// The session's view of a real addressable panel object: counts, devices and firmware checks from
// the panel, the panel, dialer, internal-point, user-key and device images from their codecs.
#include "comm/TovraSessionPanel.h"

namespace qorv {

class TPropDevice;
class TPropRelation;
class TTovraPanel;

class TTovraSessionPanel : public ITovraSessionPanel
{
public:
    explicit TTovraSessionPanel(TTovraPanel &Panel);

    ITovraLinkPanel &LinkPanel() override;
    QString PanelName() override;
    TPanelType Model() override;
    TConnectionType ConnectionType() override;
    int RefreshRateSeconds() override;
    QString DatabaseVersion() override;
    void SetDatabaseVersion(const QString &Value) override;
    QString FirmwareVersion() override;
    void SetFirmwareVersion(const QString &Value) override;
    int LoopCount() override;
    int DeviceCount(int Loop) override;
    int DeviceAddressAt(int Loop, int Index) override;
    bool DeviceExists(int Loop, int Address) override;
    void ClearAllDevices() override;
    QString FirmwareRefusal(int DatabaseVersion) override;
    QByteArray EncodePanelImage() override;
    void WriteCompleted() override;
    QByteArray EncodeDialerImage() override;
    QByteArray EncodeOffPremiseImage() override;
    QByteArray EncodeIPDialerImage(int Account) override;
    QByteArray EncodeUserKeyImage(int Key) override;
    QByteArray EncodeConfigRecord(int Kind, int RecordNumber, bool FirstRecord, int Index) override;
    QByteArray EncodeDeviceImage(int Loop, int Index) override;
    QByteArray BlankDeviceImage(int Loop, int Address) override;
    void DecodePanelImage(const QByteArray &Reply) override;
    void DecodeDialerImage(const QByteArray &Reply) override;
    void DecodeOffPremiseImage(const QByteArray &Reply) override;
    void DecodeIPDialerImage(int Account, const QByteArray &Reply) override;
    void DecodeUserKeyImage(int Key, const QByteArray &Reply) override;
    void DecodeConfigRecord(int Kind, int RecordNumber, const QByteArray &Reply, int Index) override;
    TDeviceRecordHead LoadDeviceRecord(const QByteArray &Reply) override;
    int NumberAddresses(int ModelId) override;
    void DecodeDevice(int Loop, int Address, int ModelId, int SubAddress, const QByteArray &Reply) override;
    void StoreActualDevice(int Loop, int Address, int ModelId, int SubAddress, const QByteArray &Reply,
                           bool MarkClean) override;
    void RebuildLegacyUserKeys() override;

    // The correlation-group check of a write to a panel of database 13 or lower (bits 33 to 36 are
    // the legacy user-key groups).
    bool CorrelationLimitExceeded();

private:
    // Every loop device, zone, system event and NAC zone, in that order, with its output flag.
    template <class Visit>
    void ForEachItem(Visit &&visit);
    TPropDevice &CreateDevice(int Loop, int Address, int ModelId, int SubAddress);

    TTovraPanel &FPanel;
};

} // namespace qorv
