#include "reportengine/render/ReportLayout.h"

#include "foundation/Exception.h"
#include "reportengine/render/CellTexts.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace qorv {

namespace {

constexpr double PadX = 2;     // inner space of a cell, left and right
constexpr double PadY = 1;     // and above and below
constexpr double RuleSpace = 4;

QColor FillColour(TCellFill Fill)
{
    switch (Fill) {
    case TCellFill::cfGrey: return QColor(0xD4, 0xD0, 0xC8); // the button face of the classic desktop
    case TCellFill::cfWhite: return Qt::white;
    case TCellFill::cfRed: return QColor(0xFF, 0x80, 0x80);
    case TCellFill::cfNone: break;
    }
    return Qt::transparent;
}

QFont CellFont(double Points, bool Bold, bool Underline)
{
    QFont font(ReportFontFamily());
    font.setPointSizeF(Points);
    font.setBold(Bold);
    font.setUnderline(Underline);
    // Unhinted glyphs measure the same at every resolution, so the preview pages like the PDF.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

Qt::Alignment HorizontalAlignment(TCellAlign Align)
{
    return Align == TCellAlign::caCenter  ? Qt::AlignHCenter
           : Align == TCellAlign::caRight ? Qt::AlignRight
                                          : Qt::AlignLeft;
}

// A text measured for the page: the same text in the same font and width has the same height.
struct TMeasuredText
{
    QString Text;
    double Points;
    bool Bold;
    double Width;
    bool operator==(const TMeasuredText &) const = default;
};

size_t qHash(const TMeasuredText &Key, size_t Seed = 0)
{
    return qHashMulti(Seed, Key.Text, Key.Points, Key.Bold, Key.Width);
}

// Lays one report out page by page.
class Paginator
{
public:
    Paginator(const TReportDoc &Report, QPaintDevice *Device)
        : FReport(Report), FDevice(Device), FScale(Device->logicalDpiY() / 72.0),
          FPaper(ReportPaperSize(Report.Page)), FDate(Report.DateText())
    {
        FLeft = Report.Page.Left;
        FWidth = FPaper.width() - Report.Page.Left - Report.Page.Right;
        FFooterHeight = HasFooter() ? LineHeight(Report.Page.FontPoints, false) + RuleSpace : 0;
    }

    std::vector<TReportPage> Run()
    {
        StartPage();
        const auto &items = FReport.Items();
        for (size_t i = 0; i < items.size(); ++i) {
            const TReportItem &item = items[i];
            switch (item.Kind) {
            case TItemKind::ikPageBreak:
                if (FBody)
                    StartPage();
                break;
            case TItemKind::ikCloseContext:
                FOpen.erase(item.Context);
                break;
            case TItemKind::ikHeading:
            case TItemKind::ikOpenContext:
                // Kept with what follows: the next item that prints must fit on the same page.
                MakeRoom(Height(item) + NextHeight(i + 1));
                Place(item, false);
                if (item.Kind == TItemKind::ikOpenContext)
                    FOpen[item.Context] = &item;
                break;
            default:
                MakeRoom(Height(item));
                Place(item, false);
                break;
            }
        }
        FinishPage();
        return std::move(FPages);
    }

private:
    bool HasFooter() const
    {
        return FReport.Frame.PageNumber == TFramePlace::fpFooter || FReport.Frame.Date == TFramePlace::fpFooter;
    }

    double Bottom() const { return FPaper.height() - FReport.Page.Bottom - FFooterHeight; }

    void MakeRoom(double Height)
    {
        if (FBody && FY + Height > Bottom())
            StartPage();
    }

    // Height of a text wrapped in Width points. A row is measured for the room it needs and again
    // where it is placed, and many cells repeat their texts: each is shaped once, and most short ones
    // not at all.
    double TextHeight(const QString &Text, double Points, bool Bold, double Width) const
    {
        const TFontMeasures &measures = Measures(Points, Bold);
        const QFontMetricsF &metrics = measures.Metrics;
        if (FitsOneLine(Text, measures, Width))
            return measures.Height / FScale;
        TMeasuredText key{Text, Points, Bold, Width};
        if (const auto known = FHeights.constFind(key); known != FHeights.cend())
            return *known;
        const QRectF bounds = metrics.boundingRect(QRectF(0, 0, qMax(1.0, Width) * FScale, 1e7),
                                                   Qt::TextWordWrap, Text.isEmpty() ? QStringLiteral(" ") : Text);
        const double height = qMax(bounds.height(), metrics.height()) / FScale;
        FHeights.insert(std::move(key), height);
        return height;
    }

    struct TFontMeasures
    {
        QFontMetricsF Metrics;
        std::optional<double> LineHeight;
        double Height = 0;      // of one line
        double WidestAscii = 0; // the widest advance of a printable ASCII letter
    };

    // Whether Text is plain printable ASCII that even in the font's widest letters, one more for any
    // kerning, fits within Width points: then it is one line of the font's own height.
    bool FitsOneLine(const QString &Text, const TFontMeasures &Measures, double Width) const
    {
        if (Text.isEmpty() || (Text.size() + 1) * Measures.WidestAscii > Width * FScale)
            return false;
        return std::all_of(Text.cbegin(), Text.cend(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; });
    }

    TFontMeasures &Measures(double Points, bool Bold) const
    {
        const std::pair<double, bool> font{Points, Bold};
        auto known = FMeasures.find(font);
        if (known == FMeasures.end()) {
            TFontMeasures measures{QFontMetricsF(CellFont(Points, Bold, false), FDevice), {}};
            measures.Height = measures.Metrics.height();
            for (char16_t c = 0x20; c < 0x7F; ++c)
                measures.WidestAscii = qMax(measures.WidestAscii, measures.Metrics.horizontalAdvance(QChar(c)));
            known = FMeasures.emplace(font, std::move(measures)).first;
        }
        return known->second;
    }

    // Every line of every row starts from it: kept per font rather than looked up by its text.
    double LineHeight(double Points, bool Bold) const
    {
        std::optional<double> &height = Measures(Points, Bold).LineHeight;
        if (!height)
            height = TextHeight(QString(), Points, Bold, 1000) + 2 * PadY;
        return *height;
    }

    std::vector<double> Widths(const std::vector<TReportCell> &Line) const { return CellWidths(Line, FWidth); }

    // A line is measured for the room it needs, again where it is placed, and a context's captions
    // on every page it opens: the report outlives the pagination, so a line is known by its address.
    double LineHeightOf(const std::vector<TReportCell> &Line) const
    {
        if (const auto known = FLineHeights.find(&Line); known != FLineHeights.end())
            return known->second;
        const std::vector<double> widths = Widths(Line);
        double height = LineHeight(FReport.Page.FontPoints, false);
        for (size_t c = 0; c < Line.size(); ++c)
            height = qMax(height, TextHeight(Line[c].Text, FReport.Page.FontPoints, Line[c].Bold, widths[c] - 2 * PadX)
                                      + 2 * PadY);
        FLineHeights.emplace(&Line, height);
        return height;
    }

    double RowHeight(const TReportRow &Row) const
    {
        double height = 0;
        for (const auto &line : Row.Lines)
            height += LineHeightOf(line);
        return height;
    }

    double Height(const TReportItem &Item) const
    {
        switch (Item.Kind) {
        case TItemKind::ikHeading:
            return LineHeight(Item.Points, true) + 2 * PadY;
        case TItemKind::ikRow:
            return RowHeight(Item.Row);
        case TItemKind::ikRule:
            return RuleSpace;
        case TItemKind::ikNote:
            return TextHeight(Item.Text, FReport.Page.FontPoints, false, FWidth - 2 * PadX) + 2 * PadY;
        case TItemKind::ikOpenContext: {
            double height = Item.Text.isEmpty() ? 0 : LineHeight(11, true) + 2 * PadY;
            for (const TReportRow &caption : Item.Captions)
                height += RowHeight(caption);
            return height;
        }
        default:
            return 0;
        }
    }

    // The height of the next item that prints (a heading's companion).
    double NextHeight(size_t From) const
    {
        const auto &items = FReport.Items();
        for (size_t i = From; i < items.size(); ++i) {
            if (items[i].Kind == TItemKind::ikPageBreak)
                return 0;
            if (items[i].Kind != TItemKind::ikCloseContext)
                return Height(items[i]);
        }
        return 0;
    }

    void AddCell(const QRectF &Rect, const QString &Text, double Points, bool Bold, TCellAlign Align = TCellAlign::caLeft,
                 TCellFill Fill = TCellFill::cfNone, bool Framed = false, bool Underline = false)
    {
        FPages.back().Cells.push_back(TPlacedCell{Rect, Text, Points, Bold, Underline, Align, Fill, Framed});
    }

    void PlaceHeading(const QString &Text, double Points, bool Continued)
    {
        const double height = LineHeight(Points, true) + 2 * PadY;
        const QRectF bar(FLeft, FY, FWidth, height);
        AddCell(bar, Text, Points, true, TCellAlign::caLeft, TCellFill::cfGrey);
        if (Continued)
            AddCell(bar, ContinuedText(), FReport.Page.FontPoints, false, TCellAlign::caRight);
        FY += height;
    }

    void PlaceRow(const TReportRow &Row)
    {
        for (const auto &line : Row.Lines) {
            const std::vector<double> widths = Widths(line);
            const double height = LineHeightOf(line);
            double x = FLeft;
            for (size_t c = 0; c < line.size(); ++c) {
                const TReportCell &cell = line[c];
                AddCell(QRectF(x, FY, widths[c], height), cell.Text, FReport.Page.FontPoints, cell.Bold, cell.Align,
                        cell.Fill, cell.Framed, cell.Underline);
                x += widths[c];
            }
            FY += height;
        }
    }

    void Place(const TReportItem &Item, bool Continued)
    {
        switch (Item.Kind) {
        case TItemKind::ikHeading:
            PlaceHeading(Item.Text, Item.Points, false);
            break;
        case TItemKind::ikRow:
            PlaceRow(Item.Row);
            break;
        case TItemKind::ikRule:
            FPages.back().Rules.emplace_back(FLeft, FY + RuleSpace / 2, FLeft + FWidth, FY + RuleSpace / 2);
            FY += RuleSpace;
            break;
        case TItemKind::ikNote: {
            const double height = Height(Item);
            AddCell(QRectF(FLeft, FY, FWidth, height), Item.Text, FReport.Page.FontPoints, false);
            FY += height;
            break;
        }
        case TItemKind::ikOpenContext:
            if (!Item.Text.isEmpty())
                PlaceHeading(Item.Text, 11, Continued);
            for (const TReportRow &caption : Item.Captions)
                PlaceRow(caption);
            break;
        default:
            return;
        }
        FBody = FBody || !Continued;
    }

    void FinishPage()
    {
        if (FPages.empty() || !HasFooter())
            return;
        const TReportFrame &frame = FReport.Frame;
        const double height = LineHeight(FReport.Page.FontPoints, false);
        const double y = FPaper.height() - FReport.Page.Bottom - height;
        FPages.back().Rules.emplace_back(FLeft, y - RuleSpace / 2, FLeft + FWidth, y - RuleSpace / 2);
        const QRectF line(FLeft, y, FWidth, height);
        if (frame.Date == TFramePlace::fpFooter)
            AddCell(line, QStringLiteral("Date: ") + FDate, FReport.Page.FontPoints, false);
        if (frame.PageNumber == TFramePlace::fpFooter)
            AddCell(line, QStringLiteral("Page: %1").arg(FPages.size()), FReport.Page.FontPoints, false,
                    TCellAlign::caRight);
    }

    void StartPage()
    {
        FinishPage();
        FPages.emplace_back();
        FBody = false;
        FY = FReport.Page.Top;
        const TReportFrame &frame = FReport.Frame;
        const double points = FReport.Page.FontPoints;
        if (!frame.Title.isEmpty() && (frame.TitleOnEveryPage || FPages.size() == 1)) {
            const double height = LineHeight(frame.TitlePoints, true);
            AddCell(QRectF(FLeft, FY, FWidth, height), frame.Title, frame.TitlePoints, true, TCellAlign::caCenter);
            FY += height;
        }
        QStringList left, right;
        for (const auto &[caption, value] : frame.Lines)
            left << caption + QLatin1Char(' ') + value;
        if (frame.PageNumber == TFramePlace::fpHeader)
            right << QStringLiteral("Page: %1").arg(FPages.size());
        if (frame.Date == TFramePlace::fpHeader)
            right << QStringLiteral("Date: ") + FDate;
        const double height = LineHeight(points, false);
        for (qsizetype i = 0; i < qMax(left.size(), right.size()); ++i) {
            const QRectF line(FLeft, FY, FWidth, height);
            if (i < left.size())
                AddCell(line, left[i], points, false);
            if (i < right.size())
                AddCell(line, right[i], points, false, TCellAlign::caRight);
            FY += height;
        }
        if (FY > FReport.Page.Top) {
            FPages.back().Rules.emplace_back(FLeft, FY + RuleSpace / 2, FLeft + FWidth, FY + RuleSpace / 2);
            FY += RuleSpace;
        }
        for (const auto &[priority, context] : FOpen)
            Place(*context, true);
    }

    const TReportDoc &FReport;
    QPaintDevice *FDevice;
    double FScale;
    QSizeF FPaper;
    QString FDate;
    double FLeft = 0, FWidth = 0, FFooterHeight = 0, FY = 0;
    bool FBody = false; // the page holds something besides its frame and repeated contexts
    std::map<int, const TReportItem *> FOpen; // open contexts by priority
    std::vector<TReportPage> FPages;
    mutable QHash<TMeasuredText, double> FHeights;
    mutable std::unordered_map<const std::vector<TReportCell> *, double> FLineHeights;
    mutable std::map<std::pair<double, bool>, TFontMeasures> FMeasures;
};

} // namespace

QStringList TReportPage::Texts() const
{
    QStringList texts;
    for (const TPlacedCell &cell : Cells)
        texts << cell.Text;
    return texts;
}

std::vector<double> CellWidths(const std::vector<TReportCell> &Line, double Available)
{
    double fixed = 0;
    int shared = 0;
    for (const TReportCell &cell : Line) {
        fixed += cell.Width;
        shared += cell.Width <= 0;
    }
    const double rest = shared ? qMax(0.0, Available - fixed) / shared : 0;
    const double shrink = fixed > Available ? Available / fixed : 1;
    std::vector<double> widths;
    for (const TReportCell &cell : Line)
        widths.push_back(cell.Width > 0 ? cell.Width * shrink : rest);
    return widths;
}

QString ReportFontFamily()
{
    return QStringLiteral("Liberation Sans");
}

QSizeF ReportPaperSize(const TPageSetup &Page)
{
    return Page.Landscape ? QSizeF(792, 612) : QSizeF(612, 792);
}

std::vector<TReportPage> PaginateReport(const TReportDoc &Report, QPaintDevice *Device)
{
    return Paginator(Report, Device).Run();
}

void PaintReportPage(QPainter &Painter, const TReportPage &Page, double Scale, TCellTexts &Texts)
{
    const auto scaled = [Scale](const QRectF &Rect) {
        return QRectF(Rect.x() * Scale, Rect.y() * Scale, Rect.width() * Scale, Rect.height() * Scale);
    };
    Painter.save();
    // The page is painted in layers: the fills a colour at a time, then every frame and rule with one
    // pen, then the texts. A PDF writes its graphics state out at each change of pen or brush, which
    // cell by cell was twice for every framed cell. Cells do not overlap, so the order shows only
    // where a frame meets its neighbour's fill: the frame is drawn whole over it.
    Painter.setPen(Qt::NoPen);
    for (const TCellFill fill : {TCellFill::cfGrey, TCellFill::cfWhite, TCellFill::cfRed}) {
        std::vector<QRectF> rects;
        for (const TPlacedCell &cell : Page.Cells)
            if (cell.Fill == fill)
                rects.push_back(scaled(cell.Rect));
        if (rects.empty())
            continue;
        Painter.setBrush(FillColour(fill));
        Painter.drawRects(rects.data(), static_cast<int>(rects.size()));
    }
    Painter.setBrush(Qt::NoBrush);
    // Frames and rules are level and upright lines of about a pixel on screen: drawn unsmoothed they
    // show as crisp single pixels, where smoothing blends each of their pixels one by one.
    const bool smooth = Painter.testRenderHint(QPainter::Antialiasing);
    Painter.setRenderHint(QPainter::Antialiasing, false);
    Painter.setPen(QPen(Qt::black, 0.5 * Scale));
    std::vector<QRectF> frames;
    for (const TPlacedCell &cell : Page.Cells)
        if (cell.Framed)
            frames.push_back(scaled(cell.Rect));
    if (!frames.empty())
        Painter.drawRects(frames.data(), static_cast<int>(frames.size()));
    std::vector<QLineF> rules;
    for (const QLineF &rule : Page.Rules)
        rules.emplace_back(rule.p1() * Scale, rule.p2() * Scale);
    if (!rules.empty())
        Painter.drawLines(rules.data(), static_cast<int>(rules.size()));
    Painter.setRenderHint(QPainter::Antialiasing, smooth);
    Painter.setPen(Qt::black);
    // Most cells share their font with the cell before: the font is made again only on a change.
    std::optional<std::tuple<double, bool, bool>> wanted;
    QFont font;
    for (const TPlacedCell &cell : Page.Cells) {
        if (cell.Text.isEmpty())
            continue;
        if (const std::tuple<double, bool, bool> style{cell.Points, cell.Bold, cell.Underline}; wanted != style) {
            font = CellFont(cell.Points, cell.Bold, cell.Underline);
            Painter.setFont(font);
            wanted = style;
        }
        Texts.Draw(scaled(cell.Rect).adjusted(PadX * Scale, PadY * Scale, -PadX * Scale, -PadY * Scale), cell.Text, font,
                   HorizontalAlignment(cell.Align));
    }
    Painter.restore();
}

int RenderReport(const TReportDoc &Report, QPagedPaintDevice &Device)
{
    Device.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter),
                                     Report.Page.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0)));
    const std::vector<TReportPage> pages = PaginateReport(Report, &Device);
    QPainter painter;
    if (!painter.begin(&Device))
        throw Exception(QStringLiteral("The report cannot be written"));
    const double scale = Device.logicalDpiY() / 72.0;
    TCellTexts texts(painter);
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0)
            Device.newPage();
        PaintReportPage(painter, pages[i], scale, texts);
    }
    if (!painter.end())
        throw Exception(QStringLiteral("The report cannot be written"));
    return static_cast<int>(pages.size());
}

} // namespace qorv
