#include "projects/windows/ActivityReportPdf.h"

#include "foundation/AtomicFile.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPalette>
#include <QPdfWriter>

#include <algorithm>
#include <array>

namespace qorv {

namespace {

// Column shares of the page width: Date, Time, User Name, Activity.
constexpr std::array<double, 4> ColumnShares{0.15, 0.15, 0.20, 0.50};
constexpr int CellFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

class TPageWriter
{
public:
    TPageWriter(QPagedPaintDevice &Device, QPainter &Painter) : FDevice(Device), FPainter(Painter)
    {
        FWidth = Device.width();
        FBottom = Device.height();
        FPad = FPainter.fontMetrics().height() / 4;
        FFooterHeight = FPainter.fontMetrics().height() + 2 * FPad;
    }

    // Cell rectangles of one band of the given height at the current position.
    std::array<QRect, 4> Cells(int Height) const
    {
        std::array<QRect, 4> cells;
        int x = 0;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const int width = int(FWidth * ColumnShares[i]);
            cells[i] = QRect(x, FY, width, Height);
            x += width;
        }
        return cells;
    }

    int BandHeight(const std::array<QString, 4> &Texts) const
    {
        int height = 0;
        const std::array<QRect, 4> cells = Cells(1 << 20);
        for (std::size_t i = 0; i < Texts.size(); ++i)
            height = std::max(height, FPainter.boundingRect(cells[i].adjusted(FPad, 0, -FPad, 0), CellFlags, Texts[i]).height());
        return height + 2 * FPad;
    }

    void Band(const std::array<QString, 4> &Texts, const QColor *Shade)
    {
        const int height = BandHeight(Texts);
        if (FY + height > FBottom - FFooterHeight && FY > 0)
            NewPage();
        const std::array<QRect, 4> cells = Cells(height);
        if (Shade)
            FPainter.fillRect(QRect(0, FY, FWidth, height), *Shade);
        for (std::size_t i = 0; i < Texts.size(); ++i)
            FPainter.drawText(cells[i].adjusted(FPad, FPad, -FPad, -FPad), CellFlags, Texts[i]);
        FY += height;
    }

    void Line(const QString &Text, const QFont &Font)
    {
        FPainter.save();
        FPainter.setFont(Font);
        const int height = FPainter.fontMetrics().height() + 2 * FPad;
        FPainter.drawText(QRect(0, FY, FWidth, height), Qt::AlignLeft | Qt::AlignVCenter, Text);
        FPainter.restore();
        FY += height;
    }

    void Footer()
    {
        FPainter.drawText(QRect(0, FBottom - FFooterHeight, FWidth, FFooterHeight), Qt::AlignRight | Qt::AlignVCenter,
                          TActivityReport::PageFooter(FPage));
    }

    void NewPage()
    {
        Footer();
        FDevice.newPage();
        ++FPage;
        FY = 0;
    }

private:
    QPagedPaintDevice &FDevice;
    QPainter &FPainter;
    int FWidth = 0;
    int FBottom = 0;
    int FPad = 0;
    int FFooterHeight = 0;
    int FY = 0;
    int FPage = 1;
};

} // namespace

void PaintActivityReport(const TActivityReport &Report, QPagedPaintDevice &Device, const QDateTime &Now)
{
    QPainter painter(&Device);
    TPageWriter page(Device, painter);
    const QFont bodyFont = painter.font();
    QFont titleFont = bodyFont;
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setBold(true);
    page.Line(Report.Title(), titleFont);
    page.Line(Report.DateLine(Now), bodyFont);
    const QStringList headings = Report.Headings();
    QFont headingFont = bodyFont;
    headingFont.setBold(true);
    painter.setFont(headingFont);
    page.Band({headings.at(0), headings.at(1), headings.at(2), headings.at(3)}, nullptr);
    painter.setFont(bodyFont);

    const QColor buttonFace = QGuiApplication::palette().color(QPalette::Button);
    const QColor white(Qt::white);
    for (int i = 0; i < Report.RowCount(); ++i) {
        const TActivityRow &row = Report.Row(i);
        page.Band({row.Date, row.Time, row.UserName, row.Action}, TActivityReport::IsShaded(i) ? &buttonFace : &white);
    }
    page.Footer();
}

bool WriteActivityReportPdf(const TActivityReport &Report, const QString &FileName, const QDateTime &Now,
                            QString *ErrorText)
{
    // Painted into memory first, so the file is written whole or not at all.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                         QPageLayout::Millimeter));
        writer.setTitle(Report.Title());
        PaintActivityReport(Report, writer, Now);
    }
    return WriteFileAtomically(FileName, buffer.data(), ErrorText);
}

} // namespace qorv
