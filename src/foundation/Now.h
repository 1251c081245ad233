#pragma once
// The date and time of day that the program stamps on reports, logs, documents and records: the
// wall clock, unless a test has fixed it, so that what a test compares never depends on when it runs.
#include <QDate>
#include <QDateTime>

namespace qorv {

QDateTime CurrentDateTime();
QDate CurrentDate();
// Fixes what CurrentDateTime returns from now on; an invalid value gives the wall clock back.
void FixCurrentDateTime(const QDateTime &Fixed);

} // namespace qorv
