/*
 * Collects a report as a flat list of items in the order they are added, and writes that list out
 * as plain text. The Add methods and the context pair only append to FItems; nothing is laid out
 * or measured here. The dump method then prints the page settings, the title and header, and one
 * line per item, with captions on lines of their own below the context that opens them. The local
 * helpers turn cells, rows, numbers and texts into a compact form in which quotes and line breaks
 * inside a text cannot be mistaken for the structure around it.
 */
#include "reportengine/ReportDoc.h"
#include "foundation/Now.h"

#include <QStringList>

namespace qorv {

QString ContinuedText()
{
    return QStringLiteral("(continued)");
}

QString TReportDoc::DateText() const
{
    // FClock, when set, replaces the current time, so a fixed clock makes the date line of the
    // dump repeatable. The format has no AM/PM mark, so hours run from 00 to 23.
    const QDateTime now = FClock ? FClock() : CurrentDateTime();
    return now.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss"));
}

void TReportDoc::AddHeading(const QString &Text, double Points)
{
    TReportItem item;
    item.Kind = TItemKind::ikHeading;
    item.Text = Text;
    item.Points = Points;
    FItems.push_back(std::move(item));
}

void TReportDoc::AddRow(TReportRow Row)
{
    TReportItem item;
    item.Kind = TItemKind::ikRow;
    item.Row = std::move(Row);
    FItems.push_back(std::move(item));
}

// Puts all pairs side by side in a single row: three pairs give six cells, each grey label
// followed by its white value. Both fills are set explicitly, so list shading would not alter
// them.
void TReportDoc::AddBoxes(const std::vector<std::pair<QString, QString>> &Pairs, double LabelWidth, double ValueWidth)
{
    std::vector<TReportCell> cells;
    for (const auto &[label, value] : Pairs) {
        cells.push_back({label, LabelWidth, TCellAlign::caLeft, true, false, TCellFill::cfGrey, true});
        cells.push_back({value, ValueWidth, TCellAlign::caLeft, false, false, TCellFill::cfWhite, true});
    }
    AddRow(std::move(cells));
}

void TReportDoc::AddListRow(TReportRow Row)
{
    // The counter advances once per list row, not per line, so all lines of a multi-line row share
    // one shade. Even counts give grey and odd ones white.
    const TCellFill shade = FListRow++ % 2 == 0 ? TCellFill::cfGrey : TCellFill::cfWhite;
    for (auto &line : Row.Lines) {
        for (TReportCell &cell : line) {
            // Only cells without a fill take the shade; a cell given its own colour keeps it, and
            // the alternation still moves on.
            if (cell.Fill == TCellFill::cfNone)
                cell.Fill = shade;
        }
    }
    AddRow(std::move(Row));
}

void TReportDoc::AddRule()
{
    // The values are positional: kind, text, points, row, captions, context. A change to the order
    // of TReportItem's members must be carried through each of these initialisers.
    FItems.push_back(TReportItem{TItemKind::ikRule, {}, 0, {}, {}, 0});
}

void TReportDoc::AddPageBreak()
{
    FItems.push_back(TReportItem{TItemKind::ikPageBreak, {}, 0, {}, {}, 0});
}

void TReportDoc::AddNote(const QString &Text)
{
    FItems.push_back(TReportItem{TItemKind::ikNote, Text, 0, {}, {}, 0});
}

// Heading travels in the item's Text and Priority in its Context, which is where dump reads them
// back. Nothing here checks that a CloseContext with the same priority follows.
void TReportDoc::OpenContext(int Priority, const QString &Heading, std::vector<TReportRow> Captions)
{
    FItems.push_back(TReportItem{TItemKind::ikOpenContext, Heading, 0, {}, std::move(Captions), Priority});
}

void TReportDoc::CloseContext(int Priority)
{
    FItems.push_back(TReportItem{TItemKind::ikCloseContext, {}, 0, {}, {}, Priority});
}

namespace {

QString Quoted(const QString &Text)
{
    QString escaped = Text;
    // Backslashes are doubled first; done later, the ones added for quotes and line breaks would
    // be doubled as well. The text a"b becomes "a\"b" with its outer quotes.
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    escaped.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QString Number(double Value)
{
    // Six significant digits without trailing zeros: 0.50 prints as 0.5, and the rounding noise of
    // 0.1 + 0.2 disappears, giving 0.3.
    return QString::number(Value, 'g', 6);
}

QString Place(TFramePlace Place)
{
    switch (Place) {
    case TFramePlace::fpNone: return QStringLiteral("none");
    case TFramePlace::fpHeader: return QStringLiteral("header");
    case TFramePlace::fpFooter: return QStringLiteral("footer");
    }
    // Reached only by a value outside the three cases.
    return QString();
}

// Marks appear only where a cell departs from the plain state, in a fixed order. A grey, bold,
// framed cell "Zone" of width 1.5 gives "Zone"(grey,bold,framed,w1.5), while a plain left-aligned
// one without a width gives just "Zone".
QString Cell(const TReportCell &Cell)
{
    QStringList marks;
    // Indexed by the numeric value of TCellFill, so the names must stay in the order of that
    // enumeration.
    static const char *fills[] = {"", "grey", "white", "red"};
    if (Cell.Fill != TCellFill::cfNone)
        marks << QLatin1String(fills[static_cast<int>(Cell.Fill)]);
    if (Cell.Align == TCellAlign::caCenter)
        marks << QStringLiteral("center");
    if (Cell.Align == TCellAlign::caRight)
        marks << QStringLiteral("right");
    if (Cell.Bold)
        marks << QStringLiteral("bold");
    if (Cell.Underline)
        marks << QStringLiteral("underline");
    if (Cell.Framed)
        marks << QStringLiteral("framed");
    if (Cell.Width > 0)
        marks << QStringLiteral("w") + Number(Cell.Width);
    return Quoted(Cell.Text) + (marks.isEmpty() ? QString() : QLatin1Char('(') + marks.join(QLatin1Char(',')) + QLatin1Char(')'));
}

// Cells are joined by " | " and the lines of one row by " / ", so a row of several lines still
// takes one line of the dump.
QString Row(const TReportRow &Row)
{
    QStringList lines;
    for (const auto &line : Row.Lines) {
        QStringList cells;
        for (const TReportCell &cell : line)
            cells << Cell(cell);
        lines << cells.join(QLatin1String(" | "));
    }
    return lines.join(QLatin1String(" / "));
}

} // namespace

QString TReportDoc::dump() const
{
    QStringList out;
    // The texts go into a single arg call, which replaces all markers in one pass; a "%1" inside
    // the job title is therefore left as it is.
    out << QStringLiteral("page letter %1 margins %2 %3 %4 %5 font %6 job %7")
               .arg(Page.Landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"), Number(Page.Top),
                    Number(Page.Bottom), Number(Page.Left), Number(Page.Right), Number(Page.FontPoints),
                    Quoted(Page.JobTitle));
    out << QStringLiteral("title %1 size %2 %3")
               .arg(Quoted(Frame.Title), Number(Frame.TitlePoints),
                    Frame.TitleOnEveryPage ? QStringLiteral("every-page") : QStringLiteral("first-page"));
    for (const auto &[caption, value] : Frame.Lines)
        out << QStringLiteral("header %1 %2").arg(Quoted(caption), Quoted(value));
    out << QStringLiteral("page-number %1").arg(Place(Frame.PageNumber));
    // The date is written even when its place is "none".
    out << QStringLiteral("date %1 %2").arg(Place(Frame.Date), Quoted(DateText()));
    for (const TReportItem &item : FItems) {
        switch (item.Kind) {
        case TItemKind::ikHeading:
            out << QStringLiteral("heading %1 %2").arg(Number(item.Points), Quoted(item.Text));
            break;
        case TItemKind::ikRow:
            out << QStringLiteral("row ") + Row(item.Row);
            break;
        case TItemKind::ikRule:
            out << QStringLiteral("rule");
            break;
        case TItemKind::ikPageBreak:
            out << QStringLiteral("page-break");
            break;
        case TItemKind::ikNote:
            out << QStringLiteral("note ") + Quoted(item.Text);
            break;
        case TItemKind::ikOpenContext:
            // The number is filled in before the heading, so a marker such as "%1" within the
            // heading is not replaced by a later arg.
            out << QStringLiteral("open %1 %2").arg(item.Context).arg(Quoted(item.Text));
            for (const TReportRow &caption : item.Captions)
                out << QStringLiteral("  caption ") + Row(caption);
            break;
        case TItemKind::ikCloseContext:
            out << QStringLiteral("close %1").arg(item.Context);
            break;
        }
    }
    // The join puts breaks only between lines; the last one is added so that the text ends with a
    // line break.
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace qorv
