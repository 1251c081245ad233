#pragma once
// The sizes of the event-notification window and its grid: column widths from the grid's width,
// grid and client heights from the number of rows, where the IP-accounts frame goes, and how the
// window is kept inside its parent.
#include <QPoint>
#include <QRect>
#include <QSize>

namespace qorv::NotificationGeometry {

inline constexpr int DefaultRowHeight = 20;
inline constexpr QSize InitialClientSize{668, 172};
// The IP-accounts frame is this wide, whatever the column's width.
inline constexpr int IPAccountsFrameWidth = 239;

// Every column but the first: the grid's width shared out, less 3 for the grid lines.
int DefaultColumnWidth(int GridWidth, int Columns);
// The first (Event) column is wider by the column count plus 2.
int FirstColumnWidth(int GridWidth, int Columns);
// The title row and one grid row per notification row.
int GridRowCount(int Rows);
int GridHeight(int Rows, int RowHeight = DefaultRowHeight);
int ClientHeight(int Rows, int RowHeight = DefaultRowHeight);

// The IP-accounts frame over Cell: from the cell's top left, the frame's width and height.
QRect IPAccountsFrameRect(const QRect &Cell, int FrameHeight, int RowHeight = DefaultRowHeight);

// Where a window at Window goes so that it lies inside a parent of size Parent: a negative left or
// top becomes 0, a window past the right or bottom edge is moved back onto it.
QPoint KeptInside(const QRect &Window, const QSize &Parent);

// The window's place in the main window's client area: at its left edge, bottom on StatusBarTop.
QPoint PlaceAboveStatusBar(const QRect &Client, int StatusBarTop, int WindowHeight);

} // namespace qorv::NotificationGeometry
