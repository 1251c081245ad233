// Pagination: continuation contexts repeat in priority order while open, rows never split, headings
// stay with what follows, long cells wrap; frames painted on screen stay single pixels.
#include "SampleReport.h"
#include "reportengine/render/CellTexts.h"
#include "reportengine/render/ReportLayout.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace qorv;
using namespace qorv::test;

namespace {

// Builds reports in code, paginates them against a small image that serves only as a measuring
// device, and checks which texts land on which page and how high their cells are. Cell positions
// are in points of 1/72 inch, while font measuring happens in device dots, so the height test
// converts between the two. The last test skips pagination and paints one hand-made page to look
// at its pixels.
std::vector<TReportPage> Paginate(const TReportDoc &Report)
{
    QImage device(8, 8, QImage::Format_RGB32);
    // Images take dots per metre: 300 / 0.0254 rounds to 11811, which is 300 dots an inch.
    device.setDotsPerMeterX(qRound(300 / 0.0254));
    device.setDotsPerMeterY(qRound(300 / 0.0254));
    return PaginateReport(Report, &device);
}

// The page's texts after the frame (title, header lines, page number and date).
QStringList Body(const TReportPage &Page)
{
    // Drops everything up to and including the first text that starts with "Date: ", so the date
    // must be the last text of the frame. A page without one gives an empty list.
    QStringList texts = Page.Texts();
    while (!texts.isEmpty() && !texts.first().startsWith(QStringLiteral("Date: ")))
        texts.removeFirst();
    if (!texts.isEmpty())
        texts.removeFirst();
    return texts;
}

const QStringList Captions{QStringLiteral("Address"), QStringLiteral("Model")};

} // namespace

TEST(PaginationTest, AnOpenContextStartsEveryLaterPageAndNoPageAfterItCloses)
{
    TReportDoc report = FixedClockReport(QStringLiteral("Detectors Report"));
    report.OpenContext(1, QStringLiteral("Detectors"), {CaptionRow(Captions)});
    for (int row = 1; row <= 200; ++row)
        report.AddRow(ValueRow({QStringLiteral("D%1").arg(row), QStringLiteral("Photo")}));
    report.CloseContext(1);
    for (int row = 1; row <= 200; ++row)
        report.AddRow(ValueRow({QStringLiteral("After %1").arg(row)}));
    const std::vector<TReportPage> pages = Paginate(report);
    // Enough pages are needed for some to begin while the context is open and some after it
    // closed.
    ASSERT_GT(pages.size(), 4u);
    const QStringList repeat{QStringLiteral("Detectors"), QStringLiteral("(continued)"), QStringLiteral("Address"),
                             QStringLiteral("Model")};
    // Where the context is opened its title stands without "(continued)", so the captions follow
    // at once.
    EXPECT_EQ(Body(pages[0]).mid(0, 3), (QStringList{QStringLiteral("Detectors"), QStringLiteral("Address"), QStringLiteral("Model")}));
    bool closed = false;
    int rowsSeen = 0;
    for (size_t p = 1; p < pages.size(); ++p) {
        const QStringList body = Body(pages[p]);
        if (closed) {
            EXPECT_FALSE(body.contains(QStringLiteral("(continued)"))) << "page " << p + 1;
            EXPECT_FALSE(body.contains(QStringLiteral("Detectors"))) << "page " << p + 1;
            continue;
        }
        EXPECT_EQ(body.mid(0, 4), repeat) << "page " << p + 1;
        // Set only after this page's own check, since the page on which the context closes still
        // began with it open. The list compares whole texts, so "After 10" does not count as
        // "After 1".
        closed = body.contains(QStringLiteral("After 1"));
    }
    EXPECT_TRUE(closed);
    // Every row once, in order.
    for (const TReportPage &page : pages) {
        for (const QString &text : page.Texts()) {
            if (QRegularExpression(QStringLiteral("^D\\d+$")).match(text).hasMatch()) {
                // The counter names the one text allowed next: D1, then D2 and so on. A row that
                // is missing, repeated or out of place breaks the match.
                EXPECT_EQ(text, QStringLiteral("D%1").arg(++rowsSeen));
            }
        }
    }
    // Catches rows lost at the end, which the loop alone would not notice.
    EXPECT_EQ(rowsSeen, 200);
}

TEST(PaginationTest, OpenContextsRepeatInPriorityOrder)
{
    TReportDoc report = FixedClockReport(QStringLiteral("Zones"));
    // Opened in the reverse of their priority, 3 before 1, so repeating them in the order of
    // opening would fail.
    report.OpenContext(3, QStringLiteral("Zone 1 Lobby"), {CaptionRow({QStringLiteral("Device")})});
    report.OpenContext(1, QStringLiteral("Detectors"), {CaptionRow(Captions)});
    for (int row = 1; row <= 120; ++row)
        report.AddRow(ValueRow({QStringLiteral("R%1").arg(row)}));
    const std::vector<TReportPage> pages = Paginate(report);
    ASSERT_GT(pages.size(), 1u);
    // Seven texts: title, "(continued)" and two captions for priority 1, then title, "(continued)"
    // and one caption for priority 3.
    EXPECT_EQ(Body(pages[1]).mid(0, 7),
              (QStringList{QStringLiteral("Detectors"), QStringLiteral("(continued)"), QStringLiteral("Address"),
                           QStringLiteral("Model"), QStringLiteral("Zone 1 Lobby"), QStringLiteral("(continued)"),
                           QStringLiteral("Device")}));
}

TEST(PaginationTest, RowsStayWholeHeadingsKeepWithTheirRowsAndLongCellsWrap)
{
    TReportDoc report = FixedClockReport(QStringLiteral("Rows"));
    // Sixty words make 299 characters, far more than a cell 100 points wide holds on one line.
    const QString longText = QStringLiteral("word ").repeated(60).trimmed();
    for (int row = 1; row <= 80; ++row) {
        if (row % 7 == 0)
            report.AddHeading(QStringLiteral("Heading %1").arg(row));
        report.AddRow(TReportRow{{{TReportCell{QStringLiteral("First %1").arg(row), 100}},
                                  {TReportCell{QStringLiteral("Second %1 ").arg(row) + longText, 100}}}});
    }
    const std::vector<TReportPage> pages = Paginate(report);
    ASSERT_GT(pages.size(), 2u);
    for (const TReportPage &page : pages) {
        const QStringList texts = page.Texts();
        for (int row = 1; row <= 80; ++row) {
            const bool first = texts.contains(QStringLiteral("First %1").arg(row));
            // Both cells of a row are on this page or neither is; one without the other would mean
            // a split row.
            EXPECT_EQ(first, texts.contains(QStringLiteral("Second %1 ").arg(row) + longText)) << row;
            if (row % 7 == 0) {
                // A heading must share the page of the row added right after it.
                EXPECT_EQ(first, texts.contains(QStringLiteral("Heading %1").arg(row))) << row;
            }
        }
        EXPECT_NE(Body(page).last(), QStringLiteral("Heading 7"));
        for (const TPlacedCell &cell : page.Cells) {
            // A wrapped cell is many lines high and stays within the page.
            if (cell.Text.startsWith(QStringLiteral("Second"))) {
                EXPECT_GT(cell.Rect.height(), 40);
            }
            // 792 - 36 = 756 points is the lowest edge a cell may reach on a letter page; the 0.01
            // allows for rounding in floating point.
            EXPECT_LE(cell.Rect.bottom(), 792 - 36 + 0.01);
        }
    }
}

TEST(PaginationTest, EveryTextIsAsHighAsItsWrappedLinesMeasure)
{
    // Around the width where short texts of the widest and the narrowest letters start to wrap.
    TReportDoc report = FixedClockReport(QStringLiteral("Heights"));
    // Thirty lengths of three patterns give 90 different texts, each added once at either width.
    QStringList texts;
    for (int n = 1; n <= 30; ++n)
        texts << QStringLiteral("W").repeated(n) << QStringLiteral("i").repeated(n) << QStringLiteral("Wi ").repeated(n);
    for (const double width : {30.0, 60.0})
        for (const QString &text : texts)
            report.AddRow(TReportRow{{{TReportCell{text, width}}}});
    // Must match the resolution used for pagination, as the heights are measured again on this
    // device.
    QImage device(8, 8, QImage::Format_RGB32);
    device.setDotsPerMeterX(qRound(300 / 0.0254));
    device.setDotsPerMeterY(qRound(300 / 0.0254));
    // Dots per point: 300 / 72, about 4.17.
    const double scale = device.logicalDpiY() / 72.0;
    QFont font(ReportFontFamily());
    font.setPointSizeF(report.Page.FontPoints);
    font.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF metrics(font, &device);
    int checked = 0;
    for (const TReportPage &page : PaginateReport(report, &device))
        for (const TPlacedCell &cell : page.Cells) {
            // Leaves out the frame's texts, which are not among the samples.
            if (!texts.contains(cell.Text) || cell.Bold)
                continue;
            // The text gets 4 points less than the cell's width: a 30 point cell leaves 26 points,
            // about 108 dots. The huge height keeps the measuring from being limited downwards.
            const QRectF bounds = metrics.boundingRect(QRectF(0, 0, (cell.Rect.width() - 4) * scale, 1e7),
                                                       Qt::TextWordWrap, cell.Text);
            // The measured height goes back to points with 2 added, and is never less than one
            // line.
            EXPECT_DOUBLE_EQ(cell.Rect.height(), qMax(bounds.height(), metrics.height()) / scale + 2)
                << cell.Text.toStdString() << " in " << cell.Rect.width();
            ++checked;
        }
    // Proves that the filter above skipped no sample: 2 * 90 = 180 cells.
    EXPECT_EQ(checked, 2 * texts.size());
}

TEST(PagePaintingTest, FramesOnScreenAreSinglePixelLines)
{
    // The preview's scale, 96 dots an inch, puts the frame at no whole pixel.
    const double scale = 96.0 / 72;
    TReportPage page;
    // The left edge falls at 10.3 * 96 / 72 = 13.73 pixels, between two whole ones.
    page.Cells.push_back(TPlacedCell{QRectF(10.3, 10.3, 100, 20), QString(), 9});
    page.Cells.back().Framed = true;
    QImage image(200, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    {
        TCellTexts texts(painter);
        PaintReportPage(painter, page, scale, texts);
    }
    // Painting the frame must leave the caller's render hint as it was.
    EXPECT_TRUE(painter.testRenderHint(QPainter::Antialiasing));
    painter.end();
    // Across the left frame at mid-height: one pixel of the line, white on both sides of it.
    const int y = qRound(20.3 * scale);
    std::vector<int> row;
    // Eight pixels, 10 to 17, with the edge at 13.73 well inside them.
    for (int x = 10; x < 18; ++x)
        row.push_back(qGray(image.pixel(x, y)));
    // Exactly seven of the eight must be white. A smoothed line spread over two pixels would leave
    // only six.
    EXPECT_EQ(std::ranges::count(row, 255), int(row.size()) - 1) << ::testing::PrintToString(row);
}
