#pragma once
// What the internal-point, correlation and device records share: a notification row in the
// reporting block of its activation type, the two 20-character message lines, the zone byte and
// the system event a record number names.
#include <QString>

namespace qorv {

class TConfiguredDevice;
class TPropNotification;
class TPropTovraEvent;
class TTovraPanel;

// ORs the row into the block of ActivationType: flags bit 7 telephone account 1, bit 6 account 2,
// bit 5 an IP account, bit 3 printer, bit 2 LCD; the CID as the decimal value of its text (0 when
// it is none); and, when IP_Account is not "None", the IP-account byte of the type from the text.
// qorv::Exception for an item that is no account 1-8.
void EncodeNotificationRow(TConfiguredDevice &Record, int ActivationType, TPropNotification &Row);
// The row from the block: telephone accounts from flag bits 7 and 6, IP_Account "1," or "None" by
// bit 5 (from database 15 the text of the type's IP-account byte instead), Printer and LCD from
// bits 3 and 2, the CID printed with three digits.
void DecodeNotificationRow(TConfiguredDevice &Record, int ActivationType, TPropNotification &Row);

// Line 1 and line 2, each cut or blank-padded to 20 characters.
QString MessageOfLines(const QString &Line1, const QString &Line2);
// Characters 1-20 (Line 1) or 21-40 (Line 2) of a message, trailing blanks removed.
QString LineOfMessage(const QString &Message, int Line);
// The line of the record's message.
QString MessageLine(const TConfiguredDevice &Record, int Line);

// The 1-based number of the lowest set bit of a zone mask among bits 0-63; 0 for an empty mask.
int LowestZoneNumber(qint64 Mask);
// The mask of zone number Number (1-32); 0 for any other number, so a byte from a panel never
// names a zone that does not exist.
qint64 ZoneMaskOfNumber(int Number);

// The system event whose ID is Number; none when the panel has no such event.
TPropTovraEvent *FindSystemEvent(TTovraPanel &Panel, int Number);

} // namespace qorv
