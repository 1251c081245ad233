#pragma once
// How the difference reports show a value: both columns of a row use the same formatting.
#include <QString>

namespace qorv {

// The width of a first line; a continuation line shows what lies beyond it.
inline constexpr int DiffLineWidth = 30;

// The correlation numbers of a hexadecimal mask read over BitCount bits (bit i is correlation i + 1,
// numbers 1 to 199 only), ascending, a run of consecutive numbers as "first-last", joined by ",":
// bits 0, 1, 2 and 4 give "1-3,5".
QString CorrelationList(const QString &Mask, int BitCount);

// The first DiffLineWidth characters, and everything after them ("" when there is nothing more).
QString FirstLine(const QString &Text);
QString ContinuationLine(const QString &Text);

// The zones First to Last of a zone set (bit k - 1 for zone k) held as a whole number (not one: no
// zone), joined by ",".
QString ZoneList(const QString &Value, int First, int Last);

// An IP account value: translated; a whole number 0 to 255 becomes its account list ("1,3",
// "None"), anything else stays as it is.
QString IPAccountText(const QString &Value);

// A dialer account's format: exactly "42" shows "4/2"; any other text as it is.
QString AccountFormatText(const QString &Format);

// A whole number, or Fallback when the text is not one.
int WholeNumber(const QString &Text, int Fallback);

} // namespace qorv
