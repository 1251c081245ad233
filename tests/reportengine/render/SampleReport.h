/*
 * Builds report documents with known content for the writers' tests. FixedClockReport is the base:
 * it pins the clock, so a printed date can be compared as plain text. CaptionRow and ValueRow turn
 * string lists into one-line rows, which a caller hands to OpenContext as headings or to
 * AddListRow as data. SampleReport puts these together in reading order, since items are appended
 * as the calls come.
 */
#pragma once
// Report models for the render tests: a fixed clock, and a sample that uses every kind of item.
#include "reportengine/ReportDoc.h"

namespace qorv::test {

// The title goes to the job name and the page frame alike. The clock gives 5 March 2024, 14:07:09,
// so a date line can be expected as 03/05/2024 14:07:09.
inline TReportDoc FixedClockReport(const QString &Title)
{
    TReportDoc report;
    report.Page.JobTitle = Title;
    report.Frame.Title = Title;
    report.SetClock([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)); });
    return report;
}

inline TReportRow CaptionRow(const QStringList &Captions, double Width = 90)
{
    std::vector<TReportCell> cells;
    for (const QString &caption : Captions)
        cells.push_back(TReportCell{caption, Width, TCellAlign::caLeft, true, false, TCellFill::cfGrey});
    // The inner braces wrap the cells as a single line; a row is a list of lines, each a list of
    // cells.
    return TReportRow{{cells}};
}

inline TReportRow ValueRow(const QStringList &Values, double Width = 90)
{
    std::vector<TReportCell> cells;
    for (const QString &value : Values)
        cells.push_back(TReportCell{value, Width});
    return TReportRow{{cells}};
}

// A landscape configuration-style report of a few pages: boxes, a list in a context, a two-line row,
// a red and a centred cell, a note and a page break.
inline TReportDoc SampleReport()
{
    TReportDoc report = FixedClockReport(QStringLiteral("Panel Configuration Report"));
    report.Page.Landscape = true;
    report.Page.Top = report.Page.Bottom = 28.8;
    report.Page.Left = report.Page.Right = 14.4;
    report.Frame.Lines = {{QStringLiteral("Project :"), QStringLiteral("Harbour Offices")},
                          {QStringLiteral("Panel :"), QStringLiteral("Main Lobby")}};
    report.AddHeading(QStringLiteral("Panel Data"));
    report.AddBoxes({{QStringLiteral("Panel Name"), QStringLiteral("Main Lobby")},
                     {QStringLiteral("Model"), QStringLiteral("Tarn B")},
                     {QStringLiteral("Version"), QStringLiteral("16")}},
                    80, 150);
    report.AddNote(QStringLiteral("Values print whole: Maintenance Alert, caf\u00e9, \u20ac 12."));
    report.AddPageBreak();
    const QStringList captions{QStringLiteral("Address"), QStringLiteral("Model"), QStringLiteral("Type"),
                               QStringLiteral("Message Line 1"), QStringLiteral("Message Line 2")};
    report.OpenContext(1, QStringLiteral("Detectors"), {CaptionRow(captions, 120)});
    report.BeginList();
    // Addresses are padded to three digits, 001 to 060. The floor is integer division plus one, so
    // 9 gives Floor 1, 10 gives Floor 2 and 60 gives Floor 7.
    for (int address = 1; address <= 60; ++address) {
        report.AddListRow(ValueRow({QStringLiteral("%1").arg(address, 3, 10, QLatin1Char('0')), QStringLiteral("Wexo_M09"),
                                    QStringLiteral("Photo"), QStringLiteral("Room %1").arg(address),
                                    QStringLiteral("Floor %1").arg(address / 10 + 1)},
                                   120));
    }
    report.CloseContext(1);
    TReportCell red{QStringLiteral("Trouble"), 120, TCellAlign::caCenter};
    red.Fill = TCellFill::cfRed;
    // The first line has two cells and the second has one, so a writer can't count on equal cell
    // counts within a row.
    report.AddRow(TReportRow{{{TReportCell{QStringLiteral("Loop 2"), 120, TCellAlign::caLeft, true}, red},
                              {TReportCell{QStringLiteral("A second line that is long enough to wrap inside its narrow "
                                                          "cell on the page"),
                                           120}}}});
    report.AddRule();
    return report;
}

} // namespace qorv::test
