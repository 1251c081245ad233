#pragma once
// The internal-point records of an addressable panel: one configured-item record (ConfiguredDevice.h)
// for each system event, NAC zone, the printer, each annunciator, zone and correlation group.
//
// A record is addressed by its kind, its record number (bytes 4-5) and its index within the kind:
//   kind 0-5  system events 1001 + n, 2001 + n, ... 6001 + n (decoding takes kind 5 index 1 as
//             event 6009 at database 14 and below; encoding always as 6002)
//   kind 6    NAC zone n + 1 (with its fault event 7001 + n)   kind 7 printer (event 8001)
//   kind 8    annunciator n + 1 (event 9001 + n)                kind 9 zone n + 1
//   kind 10   correlation group n
// Bytes 33-36 carry the kind's device-type code (DeviceTypeCode). A missing system event is no
// error: its part of the record stays empty, or the record's event data is ignored.
#include <QByteArray>
#include <QIODevice>

namespace qorv {

class TTovraPanel;

// The code of bytes 33-36 of kinds 0-9 for the item at Index (NAC zone, annunciator and zone
// codes from their types); -1 for kind 10 and above, which carry none of these.
qint64 DeviceTypeCode(TTovraPanel &Panel, int Kind, int Index);

// The record of an item built in the shared record at the panel's Database_Version, RecordSize
// bytes; FirstRecord sets byte 150 to 12 (the session manager gives it for record number 0).
// EConvertError for a Database_Version that is not a decimal number; qorv::Exception for an
// index beyond the panel's NAC zones, annunciators, zones or correlation groups.
QByteArray PackConfigRecord(TTovraPanel &Panel, int Kind, int RecordNumber, bool FirstRecord, int Index);
// The record (at least RecordSize bytes, "Stream read error" otherwise) loaded into the shared
// record and applied to the item. Kinds above 10 do nothing. A value a panel cannot mean (an
// ordinal outside its enumeration) stops with a qorv::Exception.
void UnpackConfigRecord(TTovraPanel &Panel, int Kind, int Index, const QByteArray &Record);

// Packs the record, copies it to the start of Stream, then writes "Downloaded/Device_<kind>_<number>_<index>.bin".
void EncodeConfigRecord(TTovraPanel &Panel, int Kind, int RecordNumber, bool FirstRecord, QIODevice &Stream, int Index);
// Loads RecordSize bytes from the start of Stream, writes "Uploaded/Device_<kind>_<number>_<index>.bin",
// then applies the record.
void DecodeConfigRecord(TTovraPanel &Panel, int Kind, int RecordNumber, QIODevice &Stream, int Index);

} // namespace qorv
