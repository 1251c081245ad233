/*
 * Turns a history file into a table with one line per event. The Columns table drives both the
 * caption row and the event cells, so the two stay aligned when a column is added or moved. A file
 * without events gives a table of captions only.
 */
#include "reports/conventional/ConvHistoryReport.h"

#include "reportengine/DataSetReader.h"
#include "reportengine/PrintedText.h"
#include "reports/conventional/ConvReportText.h"
#include "reports/difference/DiffFormats.h"

#include <QFileInfo>

namespace qorv {

namespace {

// Field can differ from the printed caption: "Sent To" shows Delivery and "Received By" shows
// Success. Translated marks columns whose values go through PrintedText; dates, times and IDs
// print as read.
struct THistoryColumn
{
    const char *Caption;
    const char *Field;
    double Width;
    bool Translated;
};

constexpr THistoryColumn Columns[] = {
    {"Date", "Date", 70, false},          {"Time", "Time", 45, false}, {"Code", "Code", 150, true},
    {"State", "State", 90, true},         {"ID", "ID", 30, false},     {"Sent To", "Delivery", 80, true},
    {"Received By", "Success", 0, true},
};

} // namespace

TReportDoc BuildConvHistoryReport(const QString &DataFile, const QString &ProjectName, const QString &PanelVersion,
                                  const TReportDoc::Clock &Now)
{
    const TDataSet events = ReadDataSetFromFile(DataFile, QStringLiteral("History.xtr"));
    TReportDoc doc = ConvReportDoc(QStringLiteral("Conventional Panel History Report"), true, 18, Now);
    doc.Frame.Lines = {
        {QStringLiteral("(Project : ") + ProjectName + QLatin1Char(')'), QString()},
        {QStringLiteral("Panel Name:"), QFileInfo(DataFile).fileName()},
        {QStringLiteral("Panel Version:"), PanelVersion},
    };

    std::vector<TReportCell> captions;
    for (const THistoryColumn &column : Columns)
        captions.push_back({QLatin1String(column.Caption), column.Width, TCellAlign::caLeft, true, false, TCellFill::cfGrey});
    // The captions belong to context 1, which has to stay open until the last event row is added
    // and is closed under the same number.
    doc.OpenContext(1, QString(), {TReportRow{{captions}}});
    // Every run starts with a grey first line.
    doc.BeginList();
    for (int row = 0; row < events.RowCount(); ++row) {
        std::vector<TReportCell> cells;
        for (const THistoryColumn &column : Columns) {
            const QString value = events.Value(row, QLatin1String(column.Field));
            cells.push_back({column.Translated ? PrintedText(value) : value, column.Width});
        }
        doc.AddListRow(TReportRow{{cells}});
    }
    doc.CloseContext(1);
    return doc;
}

} // namespace qorv
