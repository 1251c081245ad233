#pragma once
// The Activity Report as data: its title band, column headings, one row per log entry in file order
// (newest first), the shading of the rows and the page footer. The report engine lays it out on pages
// (BuildActivityReport).
#include "projects/IActivities.h"
#include "reportengine/ReportDoc.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

namespace qorv {

struct TActivityRow
{
    QString Date;
    QString Time;
    QString UserName;
    QString Action;
};

class TActivityReport
{
public:
    // Binds the report to a log file; false (and no rows) when it cannot be loaded.
    bool SetDataFile(const QString &FileName);
    // Binds the report to a log in memory.
    void SetData(const IActivities::IXMLActivities &Log);

    QString Title() const;                 // "Activity Report"
    QString DateLine(const QDateTime &Now) const; // "Date:" and the date and time
    QStringList Headings() const;          // "Date", "Time", "User Name", "Activity"
    static QString PageFooter(int Page);   // "Page: 1"

    int RowCount() const { return int(FRows.size()); }
    const TActivityRow &Row(int Index) const { return FRows.at(std::size_t(Index)); }
    // Rows count from 1 after each binding: odd rows are shaded (button face), even rows white.
    static bool IsShaded(int Index) { return Index % 2 == 0; }

private:
    std::vector<TActivityRow> FRows;
};

// The report model: the title band on the first page, the date, the headings, one shaded list row
// per entry and "Page:" at the foot of every page. Now: the date printed.
TReportDoc BuildActivityReport(const TActivityReport &Report, const QDateTime &Now);

inline constexpr const char *ActivityReportKind = "Activity";
// Registers the builder of the kind "Activity" (its request's DataFile is the log file).
void RegisterActivityReport();

} // namespace qorv
