/*
 * Works out pixel sizes and positions with integer arithmetic and keeps no state. Both height
 * functions take their row count from GridRowCount, so the title row is counted in one place.
 */
#include "ui/NotificationGeometry.h"

#include <algorithm>

namespace qorv::NotificationGeometry {

int DefaultColumnWidth(int GridWidth, int Columns)
{
    return Columns > 0 ? GridWidth / Columns - 3 : GridWidth;
}

int FirstColumnWidth(int GridWidth, int Columns)
{
    // For 5 columns in 600 pixels the others get 117 and this one 124, 592 together.
    return DefaultColumnWidth(GridWidth, Columns) + Columns + 2;
}

int GridRowCount(int Rows)
{
    return Rows + 1;
}

int GridHeight(int Rows, int RowHeight)
{
    return (RowHeight + 2) * GridRowCount(Rows);
}

int ClientHeight(int Rows, int RowHeight)
{
    return (RowHeight + 15) * GridRowCount(Rows);
}

QRect IPAccountsFrameRect(const QRect &Cell, int FrameHeight, int RowHeight)
{
    return QRect(Cell.topLeft(), QSize(IPAccountsFrameWidth, Cell.height() + FrameHeight - RowHeight));
}

QPoint KeptInside(const QRect &Window, const QSize &Parent)
{
    QPoint place = Window.topLeft();
    place.setX(std::max(place.x(), 0));
    place.setY(std::max(place.y(), 0));
    // Tested after the clamp to 0, so the far edge wins: a window 300 wide at 500 in a parent 700
    // wide moves to 400.
    if (place.x() + Window.width() > Parent.width())
        place.setX(Parent.width() - Window.width());
    if (place.y() + Window.height() > Parent.height())
        place.setY(Parent.height() - Window.height());
    return place;
}

QPoint PlaceAboveStatusBar(const QRect &Client, int StatusBarTop, int WindowHeight)
{
    return QPoint(Client.left(), StatusBarTop - WindowHeight);
}

} // namespace qorv::NotificationGeometry
