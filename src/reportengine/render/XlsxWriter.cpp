/*
 * Builds an .xlsx through libxlsxwriter and returns its bytes. ReportXlsxBytes opens a workbook in
 * a temporary folder, SheetBuilder fills its one sheet, and closing the workbook writes the file
 * that is then read back. SheetBuilder receives the rows from WalkReportSheet through its private
 * ISheetRows overrides. They share FRow, the next row to write, and gather column widths and page
 * breaks, which Build applies once the walk is over.
 */
#include "reportengine/render/XlsxWriter.h"

#include "foundation/Exception.h"
#include "foundation/LateLibrary.h"
#include "reportengine/render/ReportSheet.h"

#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <tuple>
#include <xlsxwriter.h>

namespace qorv {

namespace {

// libxlsxwriter is loaded when the first workbook is written: the start writes none.
struct TXlsxFunctions
{
    TLateLibrary Library{QORV_LIBXLSXWRITER_SONAME};
    QORV_LATE_FUNCTION(format_set_align);
    QORV_LATE_FUNCTION(format_set_bg_color);
    QORV_LATE_FUNCTION(format_set_bold);
    QORV_LATE_FUNCTION(format_set_border);
    QORV_LATE_FUNCTION(format_set_font_size);
    QORV_LATE_FUNCTION(format_set_pattern);
    QORV_LATE_FUNCTION(format_set_text_wrap);
    QORV_LATE_FUNCTION(format_set_underline);
    QORV_LATE_FUNCTION(lxw_strerror);
    QORV_LATE_FUNCTION(workbook_add_format);
    QORV_LATE_FUNCTION(workbook_add_worksheet);
    QORV_LATE_FUNCTION(workbook_close);
    QORV_LATE_FUNCTION(workbook_new_opt);
    QORV_LATE_FUNCTION(worksheet_set_column);
    QORV_LATE_FUNCTION(worksheet_set_footer);
    QORV_LATE_FUNCTION(worksheet_set_h_pagebreaks);
    QORV_LATE_FUNCTION(worksheet_set_landscape);
    QORV_LATE_FUNCTION(worksheet_set_margins);
    QORV_LATE_FUNCTION(worksheet_set_paper);
    QORV_LATE_FUNCTION(worksheet_set_portrait);
    QORV_LATE_FUNCTION(worksheet_write_number);
    QORV_LATE_FUNCTION(worksheet_write_string);
};

// Built on the first call and shared from then on. Should the constructor throw, the next call
// tries again.
const TXlsxFunctions &Xlsx()
{
    static const TXlsxFunctions functions;
    return functions;
}

constexpr uint8_t PaperLetter = 1;
constexpr double DefaultColumnPoints = 80;

// 0xRRGGBB, the same shades as the RTF writer's colour table. The 0 for cfNone reaches no cell, as
// Format sets a colour only for a fill.
uint32_t FillRgb(TCellFill Fill)
{
    switch (Fill) {
    case TCellFill::cfGrey: return 0xD4D0C8;
    case TCellFill::cfWhite: return 0xFFFFFF;
    case TCellFill::cfRed: return 0xFF8080;
    case TCellFill::cfNone: break;
    }
    return 0;
}

class SheetBuilder : private ISheetRows
{
public:
    SheetBuilder(lxw_workbook *Book, lxw_worksheet *Sheet, const TReportDoc &Report)
        : FBook(Book), FSheet(Sheet), FReport(Report)
    {
    }

    void Build()
    {
        PageSetup();
        WalkReportSheet(FReport, *this);
        // Set after the walk, since a later row can still widen a column. The library counts
        // widths in characters, taken here as 5.25 points each: 105 points give 20.
        for (const auto &[column, points] : FWidths)
            Xlsx().worksheet_set_column(FSheet, column, column, points / 5.25, nullptr);
        // The zero ends the list for the library: breaks 12 and 30 go out as 12, 30, 0. A size of
        // 1 means there were no breaks.
        FBreaks.push_back(0);
        if (FBreaks.size() > 1)
            Xlsx().worksheet_set_h_pagebreaks(FSheet, FBreaks.data());
    }

private:
    void PageSetup()
    {
        const TPageSetup &page = FReport.Page;
        Xlsx().worksheet_set_paper(FSheet, PaperLetter);
        if (page.Landscape)
            Xlsx().worksheet_set_landscape(FSheet);
        else
            Xlsx().worksheet_set_portrait(FSheet);
        // The library wants inches, at 72 points each.
        Xlsx().worksheet_set_margins(FSheet, page.Left / 72, page.Right / 72, page.Top / 72, page.Bottom / 72);
        Xlsx().worksheet_set_footer(FSheet, "&CPage &P");
    }

    // Cells that look the same share one format, found by all five properties together. The
    // library reads a format when the workbook closes, so altering a returned one would restyle
    // the cells already written with it.
    lxw_format *Format(bool Bold, bool Underline, TCellFill Fill, TCellAlign Align, bool Framed)
    {
        const auto key = std::make_tuple(Bold, Underline, static_cast<int>(Fill), static_cast<int>(Align), Framed);
        auto found = FFormats.find(key);
        if (found != FFormats.end())
            return found->second;
        lxw_format *format = Xlsx().workbook_add_format(FBook);
        if (Bold)
            Xlsx().format_set_bold(format);
        if (Underline)
            Xlsx().format_set_underline(format, LXW_UNDERLINE_SINGLE);
        if (Fill != TCellFill::cfNone) {
            Xlsx().format_set_pattern(format, LXW_PATTERN_SOLID);
            Xlsx().format_set_bg_color(format, FillRgb(Fill));
        }
        if (Align == TCellAlign::caCenter)
            Xlsx().format_set_align(format, LXW_ALIGN_CENTER);
        if (Align == TCellAlign::caRight)
            Xlsx().format_set_align(format, LXW_ALIGN_RIGHT);
        if (Framed)
            Xlsx().format_set_border(format, LXW_BORDER_THIN);
        Xlsx().format_set_text_wrap(format);
        return FFormats.emplace(key, format).first->second;
    }

    lxw_format *BoldFormat() { return Format(true, false, TCellFill::cfNone, TCellAlign::caLeft, false); }

    // A value is a string cell, so that a text that looks like a formula or a number stays as
    // printed; only a cell the report marks as a number and that holds a whole number is one.
    void Write(lxw_col_t Column, const QString &Text, lxw_format *Format, bool Number = false)
    {
        // "42" becomes a number; "12.5", an empty text or one too large for 64 bits leaves this
        // false and goes on to the string cell.
        bool whole = false;
        const qlonglong value = Number ? Text.toLongLong(&whole) : 0;
        if (whole) {
            Xlsx().worksheet_write_number(FSheet, FRow, Column, static_cast<double>(value), Format);
            return;
        }
        const QByteArray utf8 = Text.toUtf8();
        Xlsx().worksheet_write_string(FSheet, FRow, Column, utf8.constData(), Format);
    }

    void Title(const QString &Text) override
    {
        // A format of its own: the bold one is shared by every caption and heading.
        if (!FTitle) {
            FTitle = Xlsx().workbook_add_format(FBook);
            Xlsx().format_set_bold(FTitle);
            Xlsx().format_set_text_wrap(FTitle);
            Xlsx().format_set_font_size(FTitle, FReport.Frame.TitlePoints);
        }
        Write(0, Text, FTitle);
        ++FRow;
    }

    void Pair(const QString &Caption, const QString &Value) override
    {
        Write(0, Caption, BoldFormat());
        Write(1, Value, nullptr);
        ++FRow;
    }

    void Blank() override { ++FRow; }

    void Line(const std::vector<TReportCell> &Cells, bool Header) override
    {
        for (size_t c = 0; c < Cells.size(); ++c) {
            const TReportCell &cell = Cells[c];
            // A header cell turns grey only if it has no fill of its own.
            const TCellFill fill = Header && cell.Fill == TCellFill::cfNone ? TCellFill::cfGrey : cell.Fill;
            Write(static_cast<lxw_col_t>(c), cell.Text, Format(cell.Bold || Header, cell.Underline, fill, cell.Align, cell.Framed),
                  cell.Number);
            const double width = cell.Width > 0 ? cell.Width : DefaultColumnPoints;
            // operator[] starts a new column at 0, so its first width is taken and later ones
            // count only when larger: 60, 90, 80 leaves 90.
            FWidths[static_cast<lxw_col_t>(c)] = qMax(FWidths[static_cast<lxw_col_t>(c)], width);
        }
        ++FRow;
    }

    void Heading(const QString &Text) override
    {
        Write(0, Text, BoldFormat());
        ++FRow;
    }

    void Note(const QString &Text) override
    {
        Write(0, Text, nullptr);
        ++FRow;
    }

    void PageBreak() override
    {
        // FRow is the number of rows above the break: after rows 0 to 19 it is 20. A break at 0 is
        // left out because that value would end the list early. FRow never goes back, so comparing
        // with the last entry is enough to drop repeats.
        if (FRow > 0 && (FBreaks.empty() || FBreaks.back() != FRow))
            FBreaks.push_back(FRow);
    }

    lxw_workbook *FBook;
    lxw_worksheet *FSheet;
    const TReportDoc &FReport;
    lxw_row_t FRow = 0;
    std::map<std::tuple<bool, bool, int, int, bool>, lxw_format *> FFormats;
    lxw_format *FTitle = nullptr;
    std::map<lxw_col_t, double> FWidths;
    std::vector<lxw_row_t> FBreaks; // ends with 0, as the library wants
};

} // namespace

QByteArray ReportXlsxBytes(const TReportDoc &Report)
{
    // The library writes files only: build the workbook in a private folder and read it back.
    QTemporaryDir folder;
    if (!folder.isValid())
        throw Exception(QStringLiteral("Cannot make a folder for the workbook"));
    const QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral("report.xlsx")));
    lxw_workbook_options options{};
    const QByteArray tempFolder = QFile::encodeName(folder.path());
    // The library's own temporary files go into the same folder and are removed with it, also when
    // an exception is thrown.
    options.tmpdir = const_cast<char *>(tempFolder.constData());
    lxw_workbook *book = Xlsx().workbook_new_opt(path.constData(), &options);
    if (!book)
        throw Exception(QStringLiteral("Cannot make the workbook"));
    lxw_worksheet *sheet = Xlsx().workbook_add_worksheet(book, nullptr);
    SheetBuilder(book, sheet, Report).Build();
    // This call writes the file and also frees the workbook with its sheet and formats, on failure
    // too; neither pointer may be used after it.
    const lxw_error closed = Xlsx().workbook_close(book);
    if (closed != LXW_NO_ERROR)
        throw Exception(
            QStringLiteral("Cannot write the workbook: %1").arg(QString::fromUtf8(Xlsx().lxw_strerror(closed))));
    // Declared after folder, so it is destroyed first and the file is closed before the folder is
    // removed.
    QFile file(folder.filePath(QStringLiteral("report.xlsx")));
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Cannot read the workbook back"));
    return file.readAll();
}

} // namespace qorv
