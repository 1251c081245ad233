#pragma once
// The report as rows of a sheet, the one layout that the Excel and CSV writers share: the title,
// the frame's caption-value lines and the date, a blank row, then the body one row per table line
// (headings and notes in the first column, caption rows marked as headers).
#include "reportengine/ReportDoc.h"

#include <QString>

#include <vector>

namespace qorv {

class ISheetRows
{
public:
    virtual ~ISheetRows() = default;
    virtual void Title(const QString &Text) = 0;
    virtual void Pair(const QString &Caption, const QString &Value) = 0;
    virtual void Blank() = 0;
    virtual void Heading(const QString &Text) = 0;
    virtual void Note(const QString &Text) = 0;
    virtual void Line(const std::vector<TReportCell> &Cells, bool Header) = 0;
    virtual void PageBreak() = 0;
};

void WalkReportSheet(const TReportDoc &Report, ISheetRows &Rows);

} // namespace qorv
