/*
 * Loads the table that turns system event identifiers into panel point numbers and applies it to a
 * single ID.
 */
#include "reports/dialer/InternalPointsTable.h"

#include "documents/IInternalPoints.h"
#include "foundation/BuiltinFiles.h"
#include "foundation/Common.h"

namespace qorv {

TInternalPointsTable OpenInternalPoints(const QString &FileName)
{
    WriteTextFileIfMissing(FileName, DefaultInternalPointsXml());
    const IInternalPoints::IXMLInternalPoints root = IInternalPoints::LoadInternalPoints(FileName);
    TInternalPointsTable points;
    const int count = root.Count();
    points.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const IInternalPoints::IXMLInternalPoint point = root.item(i);
        points.emplace_back(point.QORV_ID(), point.PANEL_ID());
    }
    return points;
}

QString OnMatchPanelEventID(const TInternalPointsTable &Points, const QString &ID)
{
    QString value = ID;
    // There is no stop at the first match. With entries 5 to 12 and then 12 to 40, "5" ends as
    // "040"; with the two entries in the other order it ends as "012".
    for (const auto &[qorvId, panelId] : Points)
        if (qorvId == value)
            value = panelId;
    return PadLeft(value, 3, QLatin1Char('0'));
}

} // namespace qorv
