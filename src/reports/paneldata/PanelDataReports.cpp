/*
 * Builds the four panel-data reports with one routine driven by a table of layouts. A request's
 * kind selects its layout, which names the transform that reads the data file, the page settings
 * and the columns; the rows that pass the filter then become list rows under one caption row.
 * RegisterPanelDataReports gives the report service a builder per layout, and each builder comes
 * back to the same table through the request's kind.
 */
#include "reports/paneldata/PanelDataReports.h"

#include "foundation/Common.h"
#include "foundation/Exception.h"
#include "reportengine/DataSetReader.h"
#include "reportengine/PrintedText.h"
#include "reports/paneldata/PanelDataDevices.h"
#include "reports/paneldata/PanelDataFilters.h"

#include <QFileInfo>
#include <QStringList>

namespace qorv {

namespace {

// The layout tables fill these fields by position, so a change of their order must be carried into
// every table row.
struct TPanelDataColumn
{
    const char *Caption;
    const char *Field;
    double Width; // points; 0 shares what the others leave
    bool Centred;
    // Sends the cell's value through PrintedText; the caption goes through Tx in either case.
    bool Translated;
    bool Number = false; // a spreadsheet takes the cell as a number
};

struct TLayout
{
    const char *Kind;
    const char *Title;
    const char *Transform;
    bool Landscape;
    TFramePlace PageNumber;
    bool TranslateCaption; // the filter caption
    std::vector<TPanelDataColumn> Columns;
};

// Marks the cell-life column both when it is dropped for an edition and when its cells are filled,
// so the layout has to use this same name.
constexpr const char *COLifeField = "COLifeTime";

// Shared by the history and walk-test layouts. The fixed widths add up to 508 points, and Status
// takes the rest of the line.
const std::vector<TPanelDataColumn> &EventColumns()
{
    static const std::vector<TPanelDataColumn> columns = {
        {"Date", "Date", 62, false, false},     {"Time", "Time", 52, false, false},
        {"Message", "Message", 215, false, true}, {"Status", "Status", 0, false, true},
        {"State", "State", 95, false, true},    {"Loop", "Loop", 36, true, false, true},
        {"Address", "Address", 48, true, false, true},
    };
    return columns;
}

// Made once and kept until the program ends, so LayoutOf can return references into it. An entry
// added here is also registered as a report kind.
const std::vector<TLayout> &Layouts()
{
    static const std::vector<TLayout> layouts = {
        {TovraHistoryKind, "Panel History Report", "HistoryTovra.xtr", true, TFramePlace::fpFooter, true, EventColumns()},
        {TovraWalkTestKind, "Walk Test Report", "WalkTestTovra.xtr", true, TFramePlace::fpHeader, false, EventColumns()},
        {TovraDeviceStatusKind,
         "Panel Device Status Report",
         "DeviceStatusTovra.xtr",
         false,
         TFramePlace::fpFooter,
         true,
         {{"Loop", "Loop", 40, true, false, true},
          {"Address", "Address", 50, true, false, true},
          {"State", "State", 150, false, true},
          {"Message", "Message", 0, false, true}}},
        {TovraSensitivityKind,
         "Panel Device Maintenance/Sensitivity Report",
         "SensitivityTovra.xtr",
         false,
         TFramePlace::fpHeader,
         true,
         {{"Loop", "Loop", 36, true, false, true},
          {"Address", "Address", 48, true, false, true},
          {"% Dirty", "Dirty", 48, true, false, true},
          {"Sensitivity", "Sensitivity", 70, true, true},
          {"CO Life Left Months", COLifeField, 105, true, false},
          {"Message", "Message", 0, false, true}}},
    };
    return layouts;
}

const TLayout &LayoutOf(const QString &Kind)
{
    for (const TLayout &layout : Layouts()) {
        if (Kind == QLatin1String(layout.Kind))
            return layout;
    }
    throw Exception(QStringLiteral("No panel-data report of the kind \"%1\"").arg(Kind));
}

// The cell-life column in the editions that show it: "N/A" for a detector of no carbon-monoxide
// model, else what the panel sent.
QString COLifeCell(const TDataSet &Rows, int Row, const std::function<bool(int, int)> &NonCODetector)
{
    const auto loop = Rows.AsI4(Row, QStringLiteral("Loop"));
    const auto address = Rows.AsI4(Row, QStringLiteral("Address"));
    // A row without a readable loop or address, or a call without a device test, keeps the stored
    // text.
    if (loop && address && NonCODetector && NonCODetector(*loop, *address))
        return QStringLiteral("N/A");
    return Rows.Value(Row, QLatin1String(COLifeField));
}

} // namespace

// Pads each part to two digits, so "9:5:0" becomes "09:05:00". A single part that is no number, or
// is longer than two characters, returns the whole text unchanged.
QString ClockText(const QString &Stored)
{
    const QStringList parts = Stored.split(QLatin1Char(':'));
    QStringList padded;
    for (const QString &part : parts) {
        bool number = false;
        const int value = part.toInt(&number);
        if (!number || part.size() > 2 || value < 0)
            return Stored;
        padded << QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
    }
    // A text such as "12:5" gets through the loop but has only two parts.
    return parts.size() == 3 ? padded.join(QLatin1Char(':')) : Stored;
}

TReportDoc BuildPanelDataReport(const TReportRequest &Request, int Edition,
                                const std::function<bool(int Loop, int Address)> &NonCODetector)
{
    // An unknown kind throws here, before the data file is read.
    const TLayout &layout = LayoutOf(Request.Kind);
    TDataSet rows = ReadDataSetFromFile(Request.DataFile, QLatin1String(layout.Transform));
    if (Request.Filtered)
        rows.Filter(ReportRowFilter(Request.FilterText, Request.FromDate, Request.EventTypeFilter));

    // A copy, because the layout is shared with later reports. The column is dropped before
    // captions and cells are made, so both loops see the same columns.
    std::vector<TPanelDataColumn> columns = layout.Columns;
    if (Edition == 3 || Edition == 6)
        std::erase_if(columns, [](const TPanelDataColumn &Column) { return qstrcmp(Column.Field, COLifeField) == 0; });

    TReportDoc doc;
    const QString title = Tx(layout.Title);
    doc.Page.Landscape = layout.Landscape;
    doc.Page.JobTitle = title;
    doc.Frame.Title = title;
    doc.Frame.TitlePoints = 14;
    doc.Frame.TitleOnEveryPage = true;
    doc.Frame.Date = TFramePlace::fpHeader;
    doc.Frame.PageNumber = layout.PageNumber;
    // The walk test prints its filter caption as the request gives it; the other three translate
    // it.
    doc.Frame.Lines = {
        {Tx("Project:"), Request.ProjectName},
        {Tx("Panel Name:"), QFileInfo(Request.DataFile).fileName()},
        {Tx("Panel Version:"), Request.PanelVersion},
        {Tx("Report Filter:"), layout.TranslateCaption ? PrintedText(Request.FilterCaption) : Request.FilterCaption},
    };

    std::vector<TReportCell> captions;
    for (const TPanelDataColumn &column : columns)
        captions.push_back({Tx(column.Caption), column.Width, column.Centred ? TCellAlign::caCenter : TCellAlign::caLeft,
                            true, false, TCellFill::cfGrey});
    // The caption row belongs to context 1, which stays open around the list and is closed after
    // the last row. It is added even when the filter leaves no rows.
    doc.OpenContext(1, QString(), {TReportRow{{captions}}});
    doc.BeginList();
    for (int row = 0; row < rows.RowCount(); ++row) {
        std::vector<TReportCell> cells;
        for (const TPanelDataColumn &column : columns) {
            QString text = qstrcmp(column.Field, COLifeField) == 0 ? COLifeCell(rows, row, NonCODetector)
                                                                    : rows.Value(row, QLatin1String(column.Field));
            if (qstrcmp(column.Field, "Time") == 0)
                text = ClockText(text);
            // Translation comes before the trimming, so blanks at the end of a translated text are
            // removed as well.
            if (column.Translated)
                text = PrintedText(text);
            // The panel pads its message fields with blanks; they are no part of the text.
            while (text.endsWith(QLatin1Char(' ')))
                text.chop(1);
            TReportCell cell{text, column.Width, column.Centred ? TCellAlign::caCenter : TCellAlign::caLeft};
            cell.Number = column.Number;
            cells.push_back(cell);
        }
        doc.AddListRow(TReportRow{{cells}});
    }
    doc.CloseContext(1);
    return doc;
}

void RegisterPanelDataReports()
{
    for (const TLayout &layout : Layouts()) {
        // The device test is made anew for each request from that request's panel, and is used
        // only while the report is built.
        RegisterReportBuilder(QLatin1String(layout.Kind), [](const TReportRequest &Request) {
            return BuildPanelDataReport(Request, EditionCode, NonCODetectorTest(Request.Panel));
        });
    }
}

} // namespace qorv
