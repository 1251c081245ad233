/*
 * Loads event histories and carries a record's ID between attribute text and number.
 */
#include "diagnostics/IHistory.h"

#include "projects/ProjectNames.h"

namespace qorv {

QString XmlGetters::Integer::Get(const XmlElement &element, const char *name)
{
    return QString::number(CounterValue(element.GetValue(name)));
}

namespace IHistory {

// ID() has already raised for text that is no integer, so toInt's silent 0 cannot hide one.
int IDValue(const IXMLEventHistory &Record) { return Record.ID().toInt(); }

void SetIDValue(const IXMLEventHistory &Record, int Value) { Record.SetID(QString::number(Value)); }

IXMLEventHistories LoadEventHistories(const QString &FileName)
{
    return LoadDocument<IXMLEventHistories>(FileName, "EventHistories");
}

} // namespace IHistory
} // namespace qorv
