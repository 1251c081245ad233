#pragma once
// What the panel-data report objects share: the English texts of event states, troubles, device
// conditions and sensitivity codes (tables under data/reports/, read once), the carbon-monoxide cell
// life limits, and the reading of a panel record's fixed-width message field. The documents store the
// English texts; the reports translate them while printing.
#include "diagnostics/DiagnosticsGlobals.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace qorv {

// 16 texts; entry 15 - k stands for bit k of an event record's state word.
const QStringList &EventStateTexts();
// 32 texts; entry 31 - i stands for bit i of an event record's trouble word.
const QStringList &TroubleTexts();
// 32 texts; entry 31 - i stands for bit i of a device-status record's state word.
const QStringList &DeviceStateTexts();

// The name of a sensitivity code: "N/A", "Most", "More", "Normal", "Low", "Least" for 0 to 5, else
// "Invalid " and the code.
QString SensitivityName(int Code);

struct TCOLifeLimit
{
    int Days;     // the cell's age from which Text applies
    QString Text; // the months of life left
};
// The 14 limits, oldest first.
const std::vector<TCOLifeLimit> &COLifeDayLimits();
// The months left for a cell of AgeDays: the text of the first limit the age reaches, ">66" below
// every limit, "N/A" for 65535 (no cell).
QString COLifeText(int AgeDays);

// The width of every message field of the panel records.
inline constexpr int MessageFieldSize = 41;

// A panel record's character field as text: one character per byte, none dropped or trimmed (a field
// of 41 bytes gives 41 characters). Bytes of 0x80 and above are Latin-1. Control bytes that an XML
// document cannot carry (all below 0x20 but tab, LF and CR) become blanks, so that a stored message
// never makes its document unreadable.
QString CharArrayToText(const QByteArray &Field);

// Calls Read with every whole record of a panel answer after its header, in order; a shorter rest is
// left unread. An answer shorter than its header raises "Stream read error".
void ForEachRecord(const QByteArray &Answer, int HeaderSize, int RecordSize,
                   const std::function<void(const TAnswerRecord &Record)> &Read);

} // namespace qorv
