/*
 * Keeps the preview's page index and zoom percentage in range while page count, view width and
 * commands change them.
 */
#include "reportengine/render/PreviewNavigator.h"

#include <array>

namespace qorv {

namespace {

constexpr std::array<int, 6> ZoomSteps{50, 75, 100, 125, 150, 200};

} // namespace

void TPreviewNavigator::SetPageCount(int PageCount)
{
    FCount = qMax(0, PageCount);
    // Stays on the current page if it still exists, else moves to the last: index 7 with 3 pages
    // becomes 2, and with none 0.
    FPage = qBound(0, FPage, qMax(0, FCount - 1));
}

QString TPreviewNavigator::PageLabel() const
{
    return QStringLiteral("Page %1 of %2").arg(FCount ? FPage + 1 : 0).arg(FCount);
}

void TPreviewNavigator::ZoomIn()
{
    for (int step : ZoomSteps) {
        // A fitted zoom may lie between steps: 110 goes up to 125.
        if (step > FZoom) {
            FZoom = step;
            return;
        }
    }
}

void TPreviewNavigator::ZoomOut()
{
    for (auto step = ZoomSteps.rbegin(); step != ZoomSteps.rend(); ++step) {
        if (*step < FZoom) {
            FZoom = *step;
            return;
        }
    }
}

void TPreviewNavigator::FitToWidth(int Available, int PageWidth)
{
    // Multiplied in 64 bits to avoid overflow, then rounded down: 900 over 816 gives 110.
    if (PageWidth > 0)
        FZoom = qBound(ZoomSteps.front(), int(qint64(Available) * 100 / PageWidth), ZoomSteps.back());
}

bool TPreviewNavigator::CanZoomIn() const
{
    return FZoom < ZoomSteps.back();
}

bool TPreviewNavigator::CanZoomOut() const
{
    return FZoom > ZoomSteps.front();
}

} // namespace qorv
