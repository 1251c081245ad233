/*
 * Checks the layout arithmetic of the notification window: column widths, heights from the row
 * count, and where the window and the IP accounts frame go. The functions take plain numbers and
 * rectangles, so the tests need no window.
 */
#include "ui/NotificationGeometry.h"

#include <gtest/gtest.h>

namespace qorv {

namespace G = NotificationGeometry;

TEST(NotificationGeometry, ColumnWidthsFromTheGridWidth)
{
    struct Case
    {
        int Width, Columns, Default, First;
    };
    // The values fit width / columns - 3 in whole numbers, and columns + 2 more for the first: 668
    // / 5 is 133, giving 130 and 137. A width of 10 gives -1, so a tiny grid is not clamped.
    const Case cases[] = {{400, 5, 77, 84}, {668, 5, 130, 137}, {400, 4, 97, 103}, {10, 5, -1, 6}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Width);
        EXPECT_EQ(G::DefaultColumnWidth(c.Width, c.Columns), c.Default);
        EXPECT_EQ(G::FirstColumnWidth(c.Width, c.Columns), c.First);
    }
}

TEST(NotificationGeometry, GridAndClientHeightsFromTheRows)
{
    struct Case
    {
        int Rows, GridRows, GridHeight, ClientHeight;
    };
    // One header row is added, then 22 per row for the grid and 35 for the client: 8 rows give 9,
    // 198 and 315.
    const Case cases[] = {{8, 9, 198, 315}, {1, 2, 44, 70}, {2, 3, 66, 105}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Rows);
        EXPECT_EQ(G::GridRowCount(c.Rows), c.GridRows);
        EXPECT_EQ(G::GridHeight(c.Rows), c.GridHeight);
        EXPECT_EQ(G::ClientHeight(c.Rows), c.ClientHeight);
    }
}

TEST(NotificationGeometry, IPAccountsFrameCoversItsCellAndMore)
{
    // 239 wide whatever the column, and as tall as the frame.
    EXPECT_EQ(G::IPAccountsFrameRect(QRect(100, 40, 77, 20), 45), QRect(100, 40, 239, 45));
    EXPECT_EQ(G::IPAccountsFrameRect(QRect(0, 0, 130, 20), 45), QRect(0, 0, 239, 45));
}

TEST(NotificationGeometry, WindowIsKeptInsideItsParent)
{
    struct Case
    {
        QRect Window;
        QPoint Place;
    };
    const QSize parent(600, 400);
    // The largest place is parent minus window, 600 - 200 = 400 across and 400 - 100 = 300 down;
    // negative places become 0.
    const Case cases[] = {
        {QRect(10, 20, 200, 100), QPoint(10, 20)},  {QRect(-5, -9, 200, 100), QPoint(0, 0)},
        {QRect(500, 10, 200, 100), QPoint(400, 10)}, {QRect(10, 350, 200, 100), QPoint(10, 300)},
        {QRect(-50, 380, 200, 100), QPoint(0, 300)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(G::KeptInside(c.Window, parent), c.Place) << c.Window.x() << "," << c.Window.y();
}

TEST(NotificationGeometry, PlacedOnTheStatusBar)
{
    // The bottom edge meets the bar: 510 - 315 = 195.
    EXPECT_EQ(G::PlaceAboveStatusBar(QRect(12, 30, 800, 500), 510, 315), QPoint(12, 195));
}

} // namespace qorv
