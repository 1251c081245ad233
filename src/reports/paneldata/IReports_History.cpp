/*
 * Binds a history or walk-test data file to its typed root element.
 */
#include "reports/paneldata/IReports_History.h"

namespace qorv::IReports_History {

IXMLHistoryType LoadHistory(const QString &FileName)
{
    return LoadDocument<IXMLHistoryType>(FileName, "History");
}

} // namespace qorv::IReports_History
