#pragma once
// The record codecs of an addressable panel as the session manager calls them: the internal-point
// records, the user-key images, the loop device records and the blank record of a deleted address.
// The session reaches them only through this interface, so the codecs can be bound where the
// program is put together.
#include <QByteArray>
#include <QIODevice>

namespace qorv {

class TTovraPanel;
class TPropDevice;

class ITovraRecordCodecs
{
public:
    virtual ~ITovraRecordCodecs() = default;
    // An internal point (Kind: the record kind, RecordNumber: the point address) written to the
    // start of Stream; FirstRecord is set for record number 0.
    virtual void EncodeConfigRecord(TTovraPanel &Panel, int Kind, int RecordNumber, bool FirstRecord,
                                    QIODevice &Stream, int Index) = 0;
    // A received internal point applied to the panel's document.
    virtual void DecodeConfigRecord(TTovraPanel &Panel, int Kind, int RecordNumber, QIODevice &Stream,
                                    int Index) = 0;
    // User key 0 or 1.
    virtual void EncodeUserKeyImage(TTovraPanel &Panel, int Key, QIODevice &Stream) = 0;
    virtual void DecodeUserKeyImage(TTovraPanel &Panel, int Key, QIODevice &Stream) = 0;
    // A loop device's record; the shared configured-item record's database version is set first.
    virtual void EncodeDeviceImage(TPropDevice &Device, QIODevice &Stream) = 0;
    // Sets the device from the shared configured-item record, already loaded with a received record.
    virtual void DecodeDeviceImage(TPropDevice &Device) = 0;
    // Sets the device from the 123 bytes of an actual-device record.
    virtual void DecodeActualDeviceImage(TPropDevice &Device, const QByteArray &Record) = 0;
    // The record of an empty address of a loop.
    virtual void WriteBlankDeviceImage(int Loop, int Address, QIODevice &Stream) = 0;
};

// Stands in until the record codecs are bound: every call fails with a clear message, so a job that
// needs one ends with that message instead of sending a wrong record.
class TRecordCodecsStandIn : public ITovraRecordCodecs
{
public:
    void EncodeConfigRecord(TTovraPanel &, int, int, bool, QIODevice &, int) override;
    void DecodeConfigRecord(TTovraPanel &, int, int, QIODevice &, int) override;
    void EncodeUserKeyImage(TTovraPanel &, int, QIODevice &) override;
    void DecodeUserKeyImage(TTovraPanel &, int, QIODevice &) override;
    void EncodeDeviceImage(TPropDevice &, QIODevice &) override;
    void DecodeDeviceImage(TPropDevice &) override;
    void DecodeActualDeviceImage(TPropDevice &, const QByteArray &) override;
    void WriteBlankDeviceImage(int, int, QIODevice &) override;
};

} // namespace qorv
