/*
 * Loads an activity log file as its typed root element.
 */
#include "projects/IActivities.h"

namespace qorv::IActivities {

IXMLActivities LoadActivities(const QString &FileName)
{
    return LoadDocument<IXMLActivities>(FileName, RootName);
}

} // namespace qorv::IActivities
