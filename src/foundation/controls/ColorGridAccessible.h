#pragma once
// What assistive tools learn of a colour grid: a table whose cells are read as they are drawn. Its
// title rows and columns are headers; a cell of a check-box column is a check box named by its
// column's title, checked while it holds "X".
class QAccessibleInterface;

namespace qorv {

class TOrvelColorStringGrid;

QAccessibleInterface *MakeColorGridAccessible(TOrvelColorStringGrid &Grid);

} // namespace qorv
