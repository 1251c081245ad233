#pragma once
// The records of loop devices: the configured-item record (ConfiguredDevice.h, record type 2) that
// a configuration write sends and a read receives, and the 123-byte actual-device record in which
// the panel reports what it found at an address. The device classes know nothing of them: the
// codecs dispatch on the device's class (detector, module).
//
// Device record bytes beyond the common layout: 13 family type | Base << 6 (detectors); 19, 20
// verifications (49 Yes); 22 follow byte; 23, 24 sensitivity + 1 | (pre-alarm + 9) << 3; 25 base
// follow code (relay and sounder bases). Block k holds notification row r(k) of 1, 7, 3, 5, 2, 4,
// 6, 8. The device database's tables (models, model properties, device-type lists) come from the
// process-wide TDefaultDevices, never from their files; without it the device's own values stay.
//
// Byte 25 of a received record and byte 20 of an actual-device record are kept in the device's
// OptionByte (not part of the document). A decoded Byte_Pool is empty: the session manager sets it
// from the bytes that follow the record.
#include <QByteArray>
#include <QIODevice>

namespace qorv {

class TConfiguredDevice;
class TPropDevice;
class TTovraPanel;

inline constexpr int ActualDeviceImageSize = 123;

// The device's record built in the shared record at its DatabaseVersion (the caller sets it),
// RecordSize bytes. EConvertError for a serial number whose first two or next seven characters are
// not decimal.
QByteArray PackDeviceImage(TTovraPanel &Panel, TPropDevice &Device);
// Sets the device from Record (loaded with a received record, read at its DatabaseVersion). Values
// a panel cannot mean stop with a qorv::Exception: a model or device type outside its enumeration.
void UnpackDeviceImage(TTovraPanel &Panel, TPropDevice &Device, TConfiguredDevice &Record);
// Sets the device from an actual-device record (a shorter one counts as zero-padded) at the panel's
// Database_Version.
void UnpackActualDeviceImage(TTovraPanel &Panel, TPropDevice &Device, const QByteArray &Record);

// Packs the record, copies it to the start of Stream, then "Downloaded/Device_<card>_<address>.bin".
void EncodeDeviceImage(TTovraPanel &Panel, TPropDevice &Device, QIODevice &Stream);
// Writes "Uploaded/Device_<card>_<address>.bin" (from bytes 2-5 of Record), then sets the device.
void DecodeDeviceImage(TTovraPanel &Panel, TPropDevice &Device, TConfiguredDevice &Record);
// Writes "Uploaded/ActualDevice_<card>_<address>.bin" (123 bytes), then sets the device.
void DecodeActualDeviceImage(TTovraPanel &Panel, TPropDevice &Device, const QByteArray &Record);
// The record of an empty address (record type 2, card Loop, Address, device type 0xFFFFFFFF, the
// message "Loop <n> Device <nnn>") in the shared record at its DatabaseVersion, copied to the start
// of Stream and to "Downloaded/Device_<loop>_<address>.bin".
void WriteBlankDeviceImage(int Loop, int Address, QIODevice &Stream);

} // namespace qorv
