#pragma once
// The filters of the addressable panel-data reports as row tests over their datasets: the dataset
// filter expressions the report request carries, the history's event-type choice and the "From Date"
// rule.
#include "reportengine/DataSet.h"

#include <QDate>
#include <QString>

namespace qorv {

// A row's "day/month/year" date on or after From. The parts are the decimal numbers of their digits;
// the year ends after its fourth digit. A text of anything but digits and "/", with an empty day or
// month, or with a year of fewer than four digits cannot be read and is not on or after any date.
bool DateOnOrAfter(const QString &DateText, const QDate &From);

// A dataset filter expression as a row test: comparisons of a field with a quoted text or a number
// ("State = 'Alarm'", "Dirty >= 20"), joined by "and" and "or" (and binds first), in parentheses
// where grouped. A quoted text ending in "*" matches every value that begins with the text before it
// (with "=": begins, with "<>": does not begin). Against a number a field is read as a number; a
// value that is none fails every comparison. Throws qorv::Exception naming the expression when it
// cannot be read.
TDataSet::Predicate FilterExpression(const QString &Expression);

// The whole filter of a report request: the expression (when not empty), then the date rule on
// "Date" (when From is a date), then "State" equal to EventType (when not empty, compared exactly).
TDataSet::Predicate ReportRowFilter(const QString &Expression, const QDate &From, const QString &EventType);

} // namespace qorv
