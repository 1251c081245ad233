/*
 * Turns a report into CSV bytes by handing WalkReportSheet a row sink: each callback becomes one
 * list of fields, which Row escapes, joins and appends to the sink's byte array.
 */
#include "reportengine/render/CsvWriter.h"

#include "reportengine/render/ReportSheet.h"

#include <QStringList>

namespace qorv {

namespace {

class TCsvRows : public ISheetRows
{
public:
    QByteArray Bytes;

    void Title(const QString &Text) override { Row({Text}); }
    void Pair(const QString &Caption, const QString &Value) override { Row({Caption, Value}); }
    // An empty list joins to an empty string, so a blank row is a bare line end.
    void Blank() override { Row({}); }
    void Heading(const QString &Text) override { Row({Text}); }
    void Note(const QString &Text) override { Row({Text}); }
    void Line(const std::vector<TReportCell> &Cells, bool) override
    {
        QStringList fields;
        for (const TReportCell &cell : Cells)
            fields << cell.Text;
        Row(fields);
    }
    void PageBreak() override {}

private:
    void Row(const QStringList &Fields)
    {
        QStringList written;
        for (const QString &field : Fields)
            written << CsvField(field);
        Bytes += written.join(u',').toUtf8() + "\r\n";
    }
};

} // namespace

QString CsvField(const QString &Text)
{
    QString field = Text;
    // The apostrophe goes in before the quoting test and so lands inside the quotes: =A1,B1 is
    // written "'=A1,B1". Negative numbers get it too: -5 becomes '-5.
    if (!field.isEmpty() && QStringLiteral("=+-@").contains(field.front()))
        field.prepend(u'\'');
    if (field.contains(u',') || field.contains(u'"') || field.contains(u'\n') || field.contains(u'\r')) {
        // Inner quotes are doubled before the outer pair is added, or that pair would be doubled
        // as well.
        field.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        field = u'"' + field + u'"';
    }
    return field;
}

QByteArray ReportCsvBytes(const TReportDoc &Report)
{
    TCsvRows rows;
    WalkReportSheet(Report, rows);
    return rows.Bytes;
}

} // namespace qorv
