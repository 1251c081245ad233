#include "projects/ActivityReport.h"

#include "foundation/Common.h"

#include <QLocale>

namespace qorv {

bool TActivityReport::SetDataFile(const QString &FileName)
{
    FRows.clear();
    try {
        SetData(IActivities::LoadActivities(FileName));
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

void TActivityReport::SetData(const IActivities::IXMLActivities &Log)
{
    FRows.clear();
    const int count = Log.Count();
    FRows.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const IActivities::IXMLActivity entry = Log.item(i);
        FRows.push_back({entry.AttributeValue(QStringLiteral("Date")), entry.AttributeValue(QStringLiteral("Time")),
                         entry.AttributeValue(QStringLiteral("UserName")),
                         entry.AttributeValue(QStringLiteral("Action"))});
    }
}

QString TActivityReport::Title() const
{
    return TranslateText(QStringLiteral("Activity Report"));
}

QString TActivityReport::DateLine(const QDateTime &Now) const
{
    return TranslateText(QStringLiteral("Date:")) + QLatin1Char(' ')
           + Now.toString(LocalDateFormat() + QLatin1Char(' ') + QLocale().timeFormat(QLocale::ShortFormat));
}

QStringList TActivityReport::Headings() const
{
    QStringList headings;
    for (const char *text : {"Date", "Time", "User Name", "Activity"})
        headings.append(TranslateText(QLatin1String(text)));
    return headings;
}

QString TActivityReport::PageFooter(int Page)
{
    return TranslateText(QStringLiteral("Page:")) + QLatin1Char(' ') + QString::number(Page);
}

} // namespace qorv
