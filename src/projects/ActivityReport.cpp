/*
 * Turns an activity log into a report document. The registered builder loads the request's file
 * into a TActivityReport, which copies the log's entries into plain rows. BuildActivityReport then
 * sets the title, frame and clock, adds the bold headings and, after BeginList, puts in one list
 * row per entry in log order. The rows must be bound before the build: a report without them gives
 * the headings and an empty list.
 */
#include "projects/ActivityReport.h"
#include "foundation/UsFormat.h"

#include "foundation/Common.h"
#include "foundation/Exception.h"
#include "foundation/Now.h"
#include "reportengine/ReportService.h"

#include <QLocale>

#include <array>

namespace qorv {

bool TActivityReport::SetDataFile(const QString &FileName)
{
    // Cleared before the load, so a file that fails to load leaves no rows of an earlier one.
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
        // An absent attribute reads as empty text, so its entry still gets a row, with a blank
        // cell.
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

namespace {

// Column widths in points: Date, Time, User Name; the action takes the rest.
constexpr double DateWidth = 81;
constexpr double TimeWidth = 81;
constexpr double UserWidth = 108;

std::vector<TReportCell> ActivityCells(const std::array<QString, 4> &Texts, bool Bold)
{
    // Paired with Texts by index: the first three columns take 270 points (81 + 81 + 108), and 0
    // leaves the action what remains.
    const double widths[] = {DateWidth, TimeWidth, UserWidth, 0};
    std::vector<TReportCell> cells;
    for (std::size_t i = 0; i < Texts.size(); ++i)
        cells.push_back(TReportCell{Texts[i], widths[i], TCellAlign::caLeft, Bold});
    return cells;
}

} // namespace

TReportDoc BuildActivityReport(const TActivityReport &Report, const QDateTime &Now)
{
    TReportDoc doc;
    doc.Page.JobTitle = Report.Title();
    doc.Frame.Title = Report.Title();
    doc.Frame.TitleOnEveryPage = false;
    doc.Frame.Date = TFramePlace::fpHeader;
    doc.Frame.PageNumber = TFramePlace::fpFooter;
    // The time is captured by value, because the document outlives this call and may ask its clock
    // later.
    doc.SetClock([Now] { return Now; });
    const QStringList headings = Report.Headings();
    doc.AddRow(ActivityCells({headings.at(0), headings.at(1), headings.at(2), headings.at(3)}, true));
    doc.BeginList();
    for (int i = 0; i < Report.RowCount(); ++i) {
        const TActivityRow &row = Report.Row(i);
        doc.AddListRow(TReportRow{{ActivityCells({row.Date, row.Time, row.UserName, row.Action}, false)}});
    }
    return doc;
}

void RegisterActivityReport()
{
    RegisterReportBuilder(QLatin1String(ActivityReportKind), [](const TReportRequest &Request) {
        TActivityReport report;
        // SetDataFile reports a failure only as false, so the message can name the file but not
        // the cause.
        if (!report.SetDataFile(Request.DataFile))
            throw Exception(QStringLiteral("Cannot load ") + Request.DataFile);
        return BuildActivityReport(report, CurrentDateTime());
    });
}

} // namespace qorv
