#pragma once
// Pagination and painting of a report model. Pages are laid out in points (1/72 inch) from the paper's
// top-left corner, with text measured by the font metrics of the device that will show them; one
// painter draws the pages on a PDF writer, a printer or a preview image.
//
// Rules: a table row never splits; a heading (or the start of a context) stays with what follows it;
// long cells wrap within their width; each page starts with the frame and then the heading,
// "(continued)" and captions of every open context, in priority order. Text is Liberation Sans, the
// metric twin of Arial.
#include "reportengine/ReportDoc.h"

#include <QLineF>
#include <QRectF>
#include <QSizeF>

#include <vector>

class QPainter;
class QPaintDevice;
class QPagedPaintDevice;

namespace qorv {

class TCellTexts;

struct TPlacedCell
{
    QRectF Rect; // points
    QString Text;
    double Points = 9;
    bool Bold = false;
    bool Underline = false;
    TCellAlign Align = TCellAlign::caLeft;
    TCellFill Fill = TCellFill::cfNone;
    bool Framed = false;
};

struct TReportPage
{
    std::vector<TPlacedCell> Cells;
    std::vector<QLineF> Rules;
    // The texts of the page in placement order (the tests and the text writers read them).
    QStringList Texts() const;
};

QString ReportFontFamily(); // "Liberation Sans"
// The widths of a line's cells in Available points: fixed widths as given, the rest shared equally
// by the cells without one; everything scaled down when the fixed widths alone are too wide.
std::vector<double> CellWidths(const std::vector<TReportCell> &Line, double Available);
// Letter in points, turned for landscape.
QSizeF ReportPaperSize(const TPageSetup &Page);

// Lays the report out for Device (its resolution decides the text measures).
std::vector<TReportPage> PaginateReport(const TReportDoc &Report, QPaintDevice *Device);

// Paints one page; the painter's origin is the paper's top-left corner, and Scale gives device
// pixels per point. Texts belongs to Painter and keeps the texts laid out for its later pages.
void PaintReportPage(QPainter &Painter, const TReportPage &Page, double Scale, TCellTexts &Texts);

// Sets Device to Letter in the report's orientation with no device margins (the report keeps its
// own), paginates for it and paints every page. Returns the number of pages; throws qorv::Exception
// when the device cannot be painted on.
int RenderReport(const TReportDoc &Report, QPagedPaintDevice &Device);

} // namespace qorv
