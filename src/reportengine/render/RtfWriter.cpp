/*
 * Turns a report into one RTF byte string, appended piece by piece to a single buffer. Build
 * writes the fonts, colours and paper, then the frame as header and footer groups, then the body
 * items in order, and closes the outermost brace. Report strings pass through RtfText, which
 * escapes what would otherwise be read as markup. Lengths come in as points and leave as twips or
 * half points.
 */
#include "reportengine/render/RtfWriter.h"

#include "reportengine/render/ReportLayout.h"

#include <cmath>

namespace qorv {

namespace {

// Colour table entries (1-based, as \cbN and \clcbpatN use them).
int ColourIndex(TCellFill Fill)
{
    // Must match the order of \colortbl in Build: the empty entry before the first semicolon is 0,
    // then black 1, grey 2, white 3 and red 4.
    switch (Fill) {
    case TCellFill::cfGrey: return 2;
    case TCellFill::cfWhite: return 3;
    case TCellFill::cfRed: return 4;
    case TCellFill::cfNone: break;
    }
    return 0;
}

// RTF measures lengths in twentieths of a point: 72 points become 1440.
QByteArray Twips(double Points)
{
    return QByteArray::number(qRound(Points * 20));
}

// \fsN counts half points, so 10.5 points come out as 21.
QByteArray HalfPoints(double Points)
{
    return QByteArray::number(qRound(Points * 2));
}

class RtfBuilder
{
public:
    explicit RtfBuilder(const TReportDoc &Report)
        : FReport(Report), FPaper(ReportPaperSize(Report.Page)),
          FWidth(FPaper.width() - Report.Page.Left - Report.Page.Right)
    {
    }

    // Appends to FOut, so a builder serves for one call.
    QByteArray Build()
    {
        const TPageSetup &page = FReport.Page;
        FOut += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n";
        FOut += "{\\fonttbl{\\f0\\fswiss Arial;}}\r\n";
        FOut += "{\\colortbl;\\red0\\green0\\blue0;\\red212\\green208\\blue200;\\red255\\green255\\blue255;"
                "\\red255\\green128\\blue128;}\r\n";
        if (!page.JobTitle.isEmpty())
            FOut += "{\\info{\\title " + RtfText(page.JobTitle) + "}}\r\n";
        FOut += "\\paperw" + Twips(FPaper.width()) + "\\paperh" + Twips(FPaper.height()) + "\\margl" + Twips(page.Left)
                + "\\margr" + Twips(page.Right) + "\\margt" + Twips(page.Top) + "\\margb" + Twips(page.Bottom);
        if (page.Landscape)
            FOut += "\\landscape";
        FOut += "\\fs" + HalfPoints(page.FontPoints) + "\r\n";
        Frame();
        for (const TReportItem &item : FReport.Items())
            Item(item);
        FOut += "}\r\n";
        return FOut;
    }

private:
    // \pard\plain drops the formatting of the text before, so the size is given again. The space
    // ends the last control word; without it a text "12" after \fs20 would read as \fs2012.
    QByteArray Paragraph(const QByteArray &Format, const QString &Text)
    {
        return "\\pard\\plain\\fs" + HalfPoints(FReport.Page.FontPoints) + Format + ' ' + RtfText(Text) + "\\par\r\n";
    }

    // The 1 is only what shows until the word processor works out the field.
    QByteArray PageField() { return "Page: {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}"; }

    QByteArray HeaderBody(bool WithTitle)
    {
        const TReportFrame &frame = FReport.Frame;
        QByteArray body;
        if (WithTitle && !frame.Title.isEmpty())
            body += "\\pard\\plain\\qc\\b\\fs" + HalfPoints(frame.TitlePoints) + ' ' + RtfText(frame.Title) + "\\par\r\n";
        for (const auto &[caption, value] : frame.Lines)
            body += Paragraph(QByteArray(), caption + QLatin1Char(' ') + value);
        if (frame.PageNumber == TFramePlace::fpHeader)
            body += "\\pard\\plain\\qr\\fs" + HalfPoints(FReport.Page.FontPoints) + ' ' + PageField() + "\\par\r\n";
        if (frame.Date == TFramePlace::fpHeader)
            body += Paragraph("\\qr", QStringLiteral("Date: ") + FReport.DateText());
        return body;
    }

    void Frame()
    {
        const TReportFrame &frame = FReport.Frame;
        // \titlepg makes the first page use \headerf and \footerf in place of \header and \footer,
        // so the footer is written twice; otherwise page one would have none.
        if (!frame.TitleOnEveryPage) {
            // The first page has a header of its own, with the title.
            FOut += "\\titlepg{\\headerf " + HeaderBody(true) + "}\r\n";
            if (HasFooter())
                FOut += "{\\footerf " + FooterBody() + "}\r\n";
        }
        FOut += "{\\header " + HeaderBody(frame.TitleOnEveryPage) + "}\r\n";
        if (HasFooter())
            FOut += "{\\footer " + FooterBody() + "}\r\n";
    }

    bool HasFooter() const
    {
        return FReport.Frame.PageNumber == TFramePlace::fpFooter || FReport.Frame.Date == TFramePlace::fpFooter;
    }

    QByteArray FooterBody()
    {
        QByteArray body = "\\pard\\plain\\fs" + HalfPoints(FReport.Page.FontPoints) + ' ';
        if (FReport.Frame.Date == TFramePlace::fpFooter)
            body += RtfText(QStringLiteral("Date: ") + FReport.DateText()) + "\\tab ";
        if (FReport.Frame.PageNumber == TFramePlace::fpFooter)
            body += PageField();
        return body + "\\par\r\n";
    }

    // A row starts with the definitions of its cells, then come their contents in the same order,
    // then \row. Both loops go over Cells, so the two counts match.
    void Line(const std::vector<TReportCell> &Cells, bool Header)
    {
        const std::vector<double> widths = CellWidths(Cells, FWidth);
        FOut += "\\trowd\\trgaph40\\trleft0";
        if (Header)
            FOut += "\\trhdr";
        // \cellx takes a cell's right edge measured from the row's left, not its width: widths 100
        // and 50 give \cellx2000 and \cellx3000. Rounding the running sum keeps rounding errors
        // from adding up.
        double right = 0;
        for (size_t c = 0; c < Cells.size(); ++c) {
            const TReportCell &cell = Cells[c];
            if (cell.Framed)
                FOut += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10";
            if (cell.Fill != TCellFill::cfNone)
                FOut += "\\clcbpat" + QByteArray::number(ColourIndex(cell.Fill));
            right += widths[c];
            FOut += "\\cellx" + Twips(right);
        }
        FOut += "\r\n";
        for (const TReportCell &cell : Cells) {
            FOut += "\\pard\\plain\\intbl\\fs" + HalfPoints(FReport.Page.FontPoints);
            FOut += cell.Align == TCellAlign::caCenter ? "\\qc" : cell.Align == TCellAlign::caRight ? "\\qr" : "\\ql";
            if (cell.Bold)
                FOut += "\\b";
            if (cell.Underline)
                FOut += "\\ul";
            FOut += ' ' + RtfText(cell.Text) + "\\cell\r\n";
        }
        FOut += "\\row\r\n";
    }

    void Row(const TReportRow &Row, bool Header)
    {
        for (const auto &line : Row.Lines)
            Line(line, Header);
    }

    // \keepn holds the heading on the page of what follows it. \cbpat2 is the grey of the colour
    // table as a literal, so it has to change along with ColourIndex.
    void Heading(const QString &Text, double Points)
    {
        FOut += "\\pard\\plain\\keepn\\b\\cbpat2\\fs" + HalfPoints(Points) + ' ' + RtfText(Text) + "\\par\r\n";
    }

    void Item(const TReportItem &Item)
    {
        switch (Item.Kind) {
        case TItemKind::ikHeading:
            Heading(Item.Text, Item.Points);
            break;
        case TItemKind::ikRow:
            Row(Item.Row, false);
            break;
        case TItemKind::ikRule:
            // An empty paragraph with a bottom border draws the line; the 2-point font keeps it
            // low.
            FOut += "\\pard\\plain\\brdrb\\brdrs\\brdrw10\\fs4\\par\r\n";
            break;
        case TItemKind::ikPageBreak:
            FOut += "\\pard\\plain\\page\r\n";
            break;
        case TItemKind::ikNote:
            FOut += Paragraph(QByteArray(), Item.Text);
            break;
        case TItemKind::ikOpenContext:
            // The captions head the context's table: a word processor repeats them on each page.
            if (!Item.Text.isEmpty())
                Heading(Item.Text, 11);
            for (const TReportRow &caption : Item.Captions)
                Row(caption, true);
            break;
        case TItemKind::ikCloseContext:
            break;
        }
    }

    const TReportDoc &FReport;
    QSizeF FPaper;
    double FWidth;
    QByteArray FOut;
};

} // namespace

QByteArray RtfText(const QString &Text)
{
    QByteArray out;
    for (const QChar c : Text) {
        const char16_t code = c.unicode();
        if (code == '\\' || code == '{' || code == '}') {
            out += '\\';
            out += static_cast<char>(code);
        } else if (code == '\n') {
            out += "\\line ";
        } else if (code == '\t') {
            out += "\\tab ";
        } else if (code == '\r') {
            // Dropped so that a carriage return and line feed pair gives one \line.
            continue;
        } else if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code >= 0xA0 && code <= 0xFF) {
            // Latin-1 and code page 1252 agree from 0xA0 on.
            out += "\\'" + QByteArray::number(code, 16).rightJustified(2, '0');
        } else {
            // A signed 16-bit number, then the one-character stand-in that \uc1 announces.
            out += "\\u" + QByteArray::number(static_cast<qint16>(code)) + '?';
        }
    }
    return out;
}

QByteArray ReportRtfBytes(const TReportDoc &Report)
{
    return RtfBuilder(Report).Build();
}

} // namespace qorv
