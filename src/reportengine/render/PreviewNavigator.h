#pragma once
// The preview's rules, apart from its window: which page shows, what the page label says, which steps
// are possible and the zoom.
#include <QString>

namespace qorv {

class TPreviewNavigator
{
public:
    explicit TPreviewNavigator(int PageCount = 0) { SetPageCount(PageCount); }

    void SetPageCount(int PageCount);
    int PageCount() const { return FCount; }
    int Page() const { return FPage; } // from 0

    void First() { FPage = 0; }
    void Previous() { FPage = qMax(0, FPage - 1); }
    void Next() { FPage = qMin(qMax(0, FCount - 1), FPage + 1); }
    void Last() { FPage = qMax(0, FCount - 1); }
    bool CanGoBack() const { return FPage > 0; }
    bool CanGoOn() const { return FPage + 1 < FCount; }

    // "Page n of N".
    QString PageLabel() const;

    // Zoom in percent, in steps from 50 to 200.
    int Zoom() const { return FZoom; }
    // The zoom at which a page PageWidth wide at 100 % is as wide as Available (within the steps'
    // range); zooming in or out from there goes on to the next step.
    void FitToWidth(int Available, int PageWidth);
    void ZoomIn();
    void ZoomOut();
    bool CanZoomIn() const;
    bool CanZoomOut() const;

private:
    int FCount = 0;
    int FPage = 0;
    int FZoom = 100;
};

} // namespace qorv
