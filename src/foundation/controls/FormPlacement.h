#pragma once
// Windows that come back the way the user left them: state and bounds, drop-down choices, column
// widths, the page shown and splitter panes, kept in FORMS.INI in the user's settings folder with
// one section per window class ("TFormZone").
//
// The Qt widgets that stand for each kind of control:
//   drop-down list            QComboBox
//   page control              QTabWidget
//   string grid               QTableView (the colour string grid when its goColSizing option is
//                             set; any other table when its column header is shown and sizable)
//   list view in report style QTreeView that draws no tree (rootIsDecorated off)
//   splitter pane             a widget held by a QSplitter; its size along the splitter comes back
// Controls are found by their object names; unnamed controls and Qt's own inner widgets are
// walked through but not stored.
#include <QList>
#include <QRect>
#include <QString>

class QTabWidget;
class QTableView;
class QTreeView;
class QWidget;

namespace qorv {

class IniFile;

// What travels besides the window's state and bounds; combined by OR. The callers pass all five.
enum TPlacementFlag : quint8 {
    pfComboBoxes = 1,    // the selected index of drop-down lists
    pfListViews = 2,     // the column widths of report-style lists
    pfStringGrids = 4,   // the column widths of string grids whose columns the user may size
    pfSplitterPanes = 8, // the bounds of splitter panes
    pfPageControls = 16, // the page shown in page controls
    pfAll = 31,
};

// FORMS.INI in the user's settings folder.
QString FormsIniFileName();
// The section of a window: its class name without namespace.
QString FormSectionName(const QWidget *form);

// Whether the window system tells where windows stand (Wayland does not: every window reads as at
// 0,0).
bool WindowPositionsKnown();
// Replaces the window's section with its state, its bounds when it is neither maximised nor
// minimised, and the control states that Flags ask for. What the save cannot tell keeps the value
// the section had: the position where the window system does not tell it (PositionsKnown false),
// all four bounds when the window is maximised or minimised (so that the next start restores the
// window to them). A file that cannot be written loses the placement silently.
void SaveFormPlacement(QWidget *form, quint8 flags, const QString &iniFileName,
                       bool PositionsKnown = WindowPositionsKnown());
void SaveFormPlacement(QWidget *form, quint8 flags);
// Applies what the window's section holds; whatever is missing or makes no sense (bounds that
// are no size, a page or item that does not exist, a width that is no number) leaves the window
// as it is. A window in the normal state ends up whole on a screen, moved and shrunk where it would
// not fit (a section without a state applies no bounds); so do the bounds a maximised window is
// restored to, which are the section's bounds where it keeps them.
void RestoreFormPlacement(QWidget *form, quint8 flags, const QString &iniFileName);
void RestoreFormPlacement(QWidget *form, quint8 flags);

// The walk over a control's children, depth first in child order.
void WriteControlStates(IniFile &file, const QString &section, QWidget *control, quint8 flags);
void ReadControlStates(const IniFile &file, const QString &section, QWidget *control, quint8 flags);
// The keys name.Top, name.Left, name.Width and name.Height of one pane; reading gives the stored
// bounds with the pane's own as defaults.
void WriteControlBounds(IniFile &file, const QString &section, const QWidget *control);
QRect ReadControlBounds(const IniFile &file, const QString &section, const QWidget *control);

// Width texts: every width followed by "," ("64,120,80,"). Reading stops at the first empty entry
// or when the columns run out; an entry that is no number leaves its column.
QString ColWidthsToText(const QList<int> &widths);
QList<int> TextToColWidths(const QString &text, QList<int> widths);
QString GridColWidthsToText(const QTableView *grid);
void TextToGridColWidths(QTableView *grid, const QString &text);
QString ListViewColWidthsToText(const QTreeView *list);
void TextToListViewColWidths(QTreeView *list, const QString &text);

// The page shown (0 when none), and showing a page by index (ignored when there is no such page).
int ActivePageIndex(const QTabWidget *pages);
void SetActivePageIndex(QTabWidget *pages, int index);

// Whether any direct child is a splitter handle, that is whether the control's children are panes.
bool HasSplitterChild(const QWidget *control);

// A window rectangle moved and, if need be, shrunk onto the screen it overlaps most, or onto the
// primary screen when it overlaps none.
QRect KeepOnScreen(const QRect &bounds);
// Gives the window Bounds (its frame's top left, its size without the frame) as KeepOnScreen
// leaves them, counting the frame once the window has one.
void PlaceOnScreen(QWidget *Form, const QRect &Bounds);

} // namespace qorv
