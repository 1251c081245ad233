/*
 * Checks a string grid that paints its own cells, along with the free functions that draw wires
 * and brackets. Most tests draw one cell into a small image and compare single pixels; the others
 * show the grid and send it mouse and key events or query its accessibility objects. Behaviour is
 * steered by assigning handlers, which change the drawing through their reference parameters.
 * Coordinate order varies: Cells, DrawCell and OnDrawCell take the column first, while item, the
 * model and the other handlers that use a position take the row first.
 */
#include "foundation/controls/GridDrawing.h"
#include "foundation/controls/OrvelColorStringGrid.h"

#include "WidgetTestHelpers.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace qorv;

inline namespace orvel_color_string_grid_test {

// QRect counts inclusively, so right() is 63 and bottom() is 23. The edge formulas in the comments
// below use R = 64 and B = 24 instead.
const QRect CellRect(0, 0, 64, 24);

// One cell drawn by the grid onto a clean image the size of the cell.
QImage DrawOne(TOrvelColorStringGrid &grid, int col, int row, TGridDrawState state = {})
{
    // A new QImage has undefined contents. Filling it with magenta, a colour no test expects,
    // makes a pixel the grid failed to paint show up as a mismatch.
    QImage image(CellRect.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    grid.DrawCell(painter, CellRect, col, row, state);
    return image;
}

// Both loops include the last row and column, because right() and bottom() lie inside the
// rectangle. An empty area gives true.
bool AllPixels(const QImage &image, const QRect &area, QRgb colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != colour)
                return false;
    return true;
}

class GridTest : public testing::Test
{
protected:
    // With the default single title row and title column, this leaves data cells in columns 1 to 3
    // and rows 1 to 5. White matters for the check boxes, which get a sunken frame on another grid
    // colour.
    void SetUp() override
    {
        grid.SetColCount(4);
        grid.SetRowCount(6);
        grid.SetColor(Qt::white);
    }

    void ShowGrid()
    {
        grid.resize(300, 200);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }

    // Takes the column first, like Cells, and swaps the two for the model index. visualRect
    // answers in viewport coordinates, so the click has to go to the viewport and not to the grid.
    void ClickCell(int col, int row)
    {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(row, col)).center());
    }

    TOrvelColorStringGrid grid;
};

} // namespace

TEST(CheckBoxColumns, DigitRunsAreColumnsAndBigNumbersAreDropped)
{
    struct Case
    {
        const char *Text;
        QList<int> Columns;
    };
    // Whatever is not a digit separates numbers, and the order of the text is kept. 255 is the
    // largest column accepted. In "2;12x300,5" the 300 is dropped and the 5 after it still counts;
    // a run too long for an int is dropped as well and must not wrap round to a small column.
    const Case cases[] = {
        {"2;12x300,5", {2, 12, 5}}, {"1,3", {1, 3}}, {"1 3", {1, 3}}, {"", {}},
        {"255,256", {255}},         {"abc", {}},     {"007", {7}},    {"99999999999999999999,4", {4}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ParseCheckBoxColumns(c.Text), c.Columns) << c.Text;

    TOrvelColorStringGrid grid;
    grid.SetCheckBoxColumns("2;12x300,5");
    // The text comes back as it was given, with the dropped 300 still in it; only the lookup uses
    // the parsed numbers.
    EXPECT_EQ(grid.CheckBoxColumns(), "2;12x300,5");
    for (int col = 0; col < 20; ++col)
        EXPECT_EQ(grid.IsCheckBoxColumn(col), col == 2 || col == 12 || col == 5) << col;
    EXPECT_FALSE(grid.IsCheckBoxColumn(300));
}

TEST_F(GridTest, CreatedLikeAStringGridWithTealTitles)
{
    TOrvelColorStringGrid fresh;
    EXPECT_EQ(fresh.ColCount(), 5);
    EXPECT_EQ(fresh.RowCount(), 5);
    EXPECT_EQ(fresh.FixedCols(), 1);
    EXPECT_EQ(fresh.FixedRows(), 1);
    EXPECT_EQ(fresh.FixedColor(), QColor(0, 0x80, 0x80));
    EXPECT_FALSE(fresh.AlternatingRowColor().isValid());

    grid.SetCells(2, 3, "abc");
    EXPECT_EQ(grid.Cells(2, 3), "abc");
    EXPECT_EQ(grid.item(3, 2)->text(), "abc") << "Cells takes the column first";
    // A cell that was never filled reads as an empty string.
    EXPECT_EQ(grid.Cells(1, 1), "");
    // Pixel (60, 20) is near the bottom-right corner, away from short left-aligned text, so here
    // and in later tests it samples the cell background.
    EXPECT_EQ(DrawOne(grid, 1, 0, gdFixed).pixel(60, 20), qRgb(0, 0x80, 0x80));
}

TEST_F(GridTest, ClickingACheckCellTogglesX)
{
    grid.SetCheckBoxColumns("2");
    // For the toggle only a capital X counts as checked: the first click turns the small x into X,
    // and the second one clears it.
    grid.SetCells(2, 1, "x");
    ShowGrid();
    QSignalSpy clicks(&grid, &TOrvelColorStringGrid::OnClick);
    ClickCell(2, 1);
    EXPECT_EQ(grid.Cells(2, 1), "X");
    ClickCell(2, 1);
    EXPECT_EQ(grid.Cells(2, 1), "");
    ClickCell(2, 1);
    EXPECT_EQ(grid.Cells(2, 1), "X");
    EXPECT_EQ(clicks.count(), 0) << "a toggle is not an ordinary click";

    ClickCell(1, 1);
    EXPECT_EQ(clicks.count(), 1);

    // The handler can veto single cells. Row 2 is refused, so its X stays and the click is
    // reported as an ordinary one, which brings the count to 2.
    grid.OnIsCheckable = [](TOrvelColorStringGrid *, int row, int, bool &checkable) { checkable = row != 2; };
    grid.SetCells(2, 2, "X");
    ClickCell(2, 2);
    EXPECT_EQ(grid.Cells(2, 2), "X");
    EXPECT_EQ(clicks.count(), 2);

    // Title cells are never current, so clicking them toggles nothing.
    grid.SetCells(2, 0, "X");
    ClickCell(2, 0);
    EXPECT_EQ(grid.Cells(2, 0), "X");
}

TEST_F(GridTest, AssistiveToolsReadATableOfItsCellsAndItsCheckBoxes)
{
    grid.setAccessibleName("Loop map");
    grid.SetCheckBoxColumns("2");
    grid.SetCells(1, 0, "Device");
    grid.SetCells(2, 0, "Alarm");
    // The line break in the cell must reach the accessible name as one space.
    grid.SetCells(1, 1, "Smoke\r\nDetector");
    grid.SetCells(2, 1, "X");
    ShowGrid();
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&grid);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->role(), QAccessible::Table);
    EXPECT_EQ(table->text(QAccessible::Name), "Loop map");
    QAccessibleTableInterface *cells = table->tableInterface();
    ASSERT_TRUE(cells);
    EXPECT_EQ(cells->rowCount(), 6);
    EXPECT_EQ(cells->columnCount(), 4);
    EXPECT_EQ(cells->columnDescription(2), "Alarm");

    // cellAt takes the row first, so (0, 1) is the title that SetCells stored at column 1, row 0.
    QAccessibleInterface *title = cells->cellAt(0, 1);
    ASSERT_TRUE(title);
    EXPECT_EQ(title->role(), QAccessible::ColumnHeader);
    QAccessibleInterface *text = cells->cellAt(1, 1);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->role(), QAccessible::Cell);
    EXPECT_EQ(text->text(QAccessible::Name), "Smoke Detector");
    EXPECT_FALSE(text->state().checkable);
    EXPECT_EQ(text->parent(), table);
    // indexOfChild and child must be inverses, since assistive tools move between table and cell
    // by index.
    EXPECT_EQ(table->child(table->indexOfChild(text)), text);

    // A check box cell is named by its column and says whether it is checked; a click changes that.
    QAccessibleInterface *box = cells->cellAt(1, 2);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text(QAccessible::Name), "Alarm");
    EXPECT_TRUE(box->state().checkable);
    EXPECT_TRUE(box->state().checked);
    // The click both unchecks the cell and makes it current. The same interface pointer must
    // report the new state, and focusChild must return that very object, so a cell's interface is
    // kept between queries.
    ClickCell(2, 1);
    EXPECT_FALSE(box->state().checked);
    EXPECT_TRUE(box->state().focused);
    EXPECT_EQ(table->focusChild(), box);
    EXPECT_FALSE(cells->cellAt(2, 2)->state().checked);

    // Rows gone, the cells are made afresh: none outside the grid.
    grid.SetRowCount(2);
    EXPECT_EQ(cells->cellAt(3, 1), nullptr);
    // The child count includes one header row and one header column beyond the grid's own cells:
    // (2 + 1) * (4 + 1) = 15.
    EXPECT_EQ(table->childCount(), 3 * 5);
}

TEST_F(GridTest, CheckBoxesAreCentredTenPixelBoxes)
{
    grid.SetCheckBoxColumns("2");
    // Box left = (0 + 64 - 10) / 2 = 27, top = (0 + 24 - 10) / 2 = 7.
    grid.SetCells(2, 1, "x");
    QImage checked = DrawOne(grid, 2, 1);
    // Ten pixels from (27, 7) end at (36, 16), so these two reads are opposite corners of the
    // frame. The small x is drawn as checked, just like a capital one.
    EXPECT_EQ(checked.pixel(27, 7), qRgb(0, 0, 0));
    EXPECT_EQ(checked.pixel(36, 16), qRgb(0, 0, 0));
    EXPECT_EQ(checked.pixel(26, 7), qRgb(0xFF, 0xFF, 0xFF)) << "left of the box is the cell";
    EXPECT_EQ(checked.pixel(31, 11), qRgb(0, 0, 0)) << "the cross";
    grid.SetCells(2, 1, "");
    const QImage empty = DrawOne(grid, 2, 1);
    EXPECT_EQ(empty.pixel(31, 11), qRgb(0xFF, 0xFF, 0xFF));
    // Clearing the cell removes the cross but not the frame.
    EXPECT_EQ(empty.pixel(27, 16), qRgb(0, 0, 0));

    // A 3D grid whose colour is not white gets the sunken frame.
    grid.SetColor(QColor(0xF0, 0xF0, 0xF0));
    grid.SetCells(2, 1, "X");
    const QImage sunken = DrawOne(grid, 2, 1);
    // From the outside in, the sunken frame is grey and then black at the top left, and white and
    // then the disabled text colour at the bottom right: (27, 7), (28, 8), (36, 16), (35, 15).
    EXPECT_EQ(sunken.pixel(27, 7), qRgb(0x80, 0x80, 0x80));
    EXPECT_EQ(sunken.pixel(28, 8), qRgb(0, 0, 0));
    EXPECT_EQ(sunken.pixel(36, 16), qRgb(0xFF, 0xFF, 0xFF));
    // The expected colours are read from the application palette at run time, because they differ
    // between desktops.
    const QPalette system = QApplication::palette();
    EXPECT_EQ(sunken.pixel(35, 15), system.color(QPalette::Disabled, QPalette::Text).rgb());
    EXPECT_EQ(sunken.pixel(29, 9), qRgb(0, 0, 0)) << "the bold cross";
    EXPECT_EQ(sunken.pixel(31, 9), system.color(QPalette::Base).rgb()) << "inside: the system window colour";
    EXPECT_EQ(sunken.pixel(20, 9), grid.Color().rgb());

    // A title cell in a check-box column is ordinary text.
    grid.SetCells(2, 0, "X");
    EXPECT_EQ(DrawOne(grid, 2, 0, gdFixed).pixel(31, 11), qRgb(0, 0x80, 0x80));
}

TEST_F(GridTest, AlternatingColourOnEvenRowsOnly)
{
    const QColor alternate(0xDD, 0xEE, 0xFF);
    grid.SetAlternatingRowColor(alternate);
    // Rows are counted with the title row as 0, so rows 2 and 4 take the alternating colour and
    // rows 1, 3 and 5 stay white.
    for (int row = 1; row < 6; ++row)
        EXPECT_EQ(DrawOne(grid, 1, row).pixel(60, 20), row % 2 == 0 ? alternate.rgb() : qRgb(0xFF, 0xFF, 0xFF)) << row;

    const QRgb highlight = grid.palette().color(QPalette::Highlight).rgb();
    // Selection wins over the alternating colour.
    EXPECT_EQ(DrawOne(grid, 1, 2, gdSelected).pixel(60, 20), highlight);
    // The current cell is not highlighted unless the options say so.
    EXPECT_EQ(DrawOne(grid, 1, 2, gdSelected | gdFocused).pixel(60, 20), alternate.rgb());
    grid.SetOptions(TOrvelColorStringGrid::goDrawFocusSelected);
    EXPECT_EQ(DrawOne(grid, 1, 2, gdSelected | gdFocused).pixel(60, 20), highlight);

    // An invalid colour turns the feature off, and even rows go back to the grid colour.
    grid.SetAlternatingRowColor(QColor());
    EXPECT_EQ(DrawOne(grid, 1, 2).pixel(60, 20), qRgb(0xFF, 0xFF, 0xFF));
}

TEST(GridFocus, TheCurrentCellIsDrawnFocusedOnlyWhileTheGridHasTheFocus)
{
    QWidget window;
    auto *grid = new TOrvelColorStringGrid(&window);
    auto *other = new QLineEdit(&window);
    grid->move(0, 30);
    window.show();
    window.activateWindow();
    // A widget can only hold the keyboard focus in an active window, so the focus changes below
    // would prove nothing before this point.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    grid->setCurrentCell(2, 2);
    TGridDrawState state;
    // Used as a probe: it leaves brush and font alone and records the state the grid passes for
    // cell (2, 2). Both grab calls paint at once, so the state is current when it is compared.
    grid->OnGetCellColor = [&state](TOrvelColorStringGrid *, int row, int col, TGridDrawState s, QBrush &, QFont &,
                                    QColor &) {
        if (row == 2 && col == 2)
            state = s;
    };
    other->setFocus();
    grid->grab();
    EXPECT_EQ(state, TGridDrawState(gdSelected)) << "an inactive grid shows its current cell highlighted";
    grid->setFocus();
    grid->grab();
    EXPECT_EQ(state, gdSelected | gdFocused);
}

TEST_F(GridTest, OnDrawCellFollowsTheOrdinaryDrawingOfTextCellsOnly)
{
    grid.SetCheckBoxColumns("3");
    grid.OnGetWireStyle = [](TOrvelColorStringGrid *, int, int col, TUlmWireStyle &style, QColor &) {
        if (col == 2)
            style = wsVERT_BAR;
    };
    QList<int> drawn;
    grid.OnDrawCell = [&drawn](TOrvelColorStringGrid *, int col, int, const QRect &rect, TGridDrawState,
                               QPainter &canvas) {
        drawn.append(col);
        canvas.fillRect(rect.adjusted(1, 1, -1, -1), Qt::green);
    };
    // The handler's green covers the middle of the cell, so it must run after the grid has painted
    // background and text.
    EXPECT_EQ(DrawOne(grid, 1, 1).pixel(30, 12), qRgb(0, 0xFF, 0)) << "drawn over the text";
    DrawOne(grid, 2, 1);
    DrawOne(grid, 3, 1);
    DrawOne(grid, 3, 0, gdFixed);
    // The 3 comes from the title cell in row 0, which is ordinary text even in a check-box column;
    // the check box at (3, 1) and the wire at (2, 1) add nothing.
    EXPECT_EQ(drawn, QList<int>({1, 3})) << "wire and check-box cells are not ordinary cells";
}

TEST_F(GridTest, TheCellColourEventChangesBrushAndFont)
{
    grid.OnGetCellColor = [](TOrvelColorStringGrid *sender, int row, int col, TGridDrawState state, QBrush &brush,
                             QFont &, QColor &) {
        EXPECT_NE(sender, nullptr);
        // DrawOne passes an empty state here, so the handler must not be told that it has a title
        // cell.
        EXPECT_FALSE(state & gdFixed);
        if (row == 3 && col == 2)
            brush = QColor(Qt::yellow);
    };
    EXPECT_EQ(DrawOne(grid, 2, 3).pixel(60, 20), qRgb(0xFF, 0xFF, 0));
    EXPECT_EQ(DrawOne(grid, 2, 2).pixel(60, 20), qRgb(0xFF, 0xFF, 0xFF));
}

TEST_F(GridTest, WireCellsShowOnlyTheLine)
{
    // Wide letters would leave marks in the bands above and below the line if the text were still
    // drawn.
    grid.SetCells(1, 1, "WWWWWWWW");
    grid.OnGetWireStyle = [](TOrvelColorStringGrid *, int, int, TUlmWireStyle &style, QColor &colour) {
        style = wsHORI_BAR;
        colour = Qt::red;
    };
    grid.OnGetTextInfo = [](TOrvelColorStringGrid *, int, int, TTextAlign &align, int &, QColor &) { align = tCenter; };
    const QImage image = DrawOne(grid, 1, 1);
    const int y = 12; // T + (B - T) / 2
    EXPECT_EQ(image.pixel(0, y), qRgb(0xFF, 0, 0));
    EXPECT_EQ(image.pixel(63, y), qRgb(0xFF, 0, 0));
    // Rows 0 to 9 and 14 to 23 must be bare, which leaves rows 10 to 13 for the line around y =
    // 12.
    EXPECT_TRUE(AllPixels(image, QRect(0, 0, 64, 10), qRgb(0xFF, 0xFF, 0xFF))) << "no text";
    EXPECT_TRUE(AllPixels(image, QRect(0, 14, 64, 10), qRgb(0xFF, 0xFF, 0xFF)));
}

TEST(GridDrawing, WiresRunAtTheWireColumn)
{
    struct Case
    {
        TUlmWireStyle Style;
        TTextAlign Align;
        QList<QPoint> Wire;  // pixels in the wire colour
        QList<QPoint> Clear; // pixels left in the cell colour
    };
    // Cell 64 x 24: h = 12, x = 8 (tLeft) or 32 (tCenter), y = 12.
    const Case cases[] = {
        {wsVERT_BAR, tCenter, {{32, 0}, {32, 23}}, {{10, 12}, {50, 12}}},
        {wsVERT_BAR, tLeft, {{8, 0}, {8, 23}}, {{32, 5}}},
        {wsT, tCenter, {{0, 12}, {63, 12}, {32, 23}}, {{32, 2}}},
        {wsSIDEWAYS_T, tCenter, {{32, 0}, {32, 23}, {60, 12}}, {{10, 12}}},
        {wsSIDEWAYS_L, tCenter, {{0, 12}, {32, 20}}, {{32, 2}, {50, 12}}},
        {wsMULTI_LINK, tCenter, {{30, 5}, {34, 5}}, {{32, 5}}},
        {wsHORI_BAR, tLeft, {{0, 12}, {63, 12}}, {{8, 2}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.Style << " align " << c.Align);
        QImage image(CellRect.size(), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        // DrawWire fills the cell with the painter's brush before it draws the line. The clear
        // pixels are expected white, not magenta, so a missing fill is noticed.
        painter.setBrush(Qt::white);
        DrawWire(painter, CellRect, c.Style, Qt::red, c.Align);
        painter.end();
        for (const QPoint &p : c.Wire)
            EXPECT_EQ(image.pixel(p), qRgb(0xFF, 0, 0)) << p.x() << "," << p.y();
        for (const QPoint &p : c.Clear)
            EXPECT_EQ(image.pixel(p), qRgb(0xFF, 0xFF, 0xFF)) << p.x() << "," << p.y();
    }
    EXPECT_EQ(WireColumn(tRight, 64), 200);
    // Half of an odd width rounds down: 65 / 2 gives 32.
    EXPECT_EQ(WireColumn(tCenter, 65), 32);
}

TEST(GridDrawing, NoRightAndNoBottomVariantsBlackenTheirPart)
{
    QImage image(CellRect.size(), QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setBrush(Qt::white);
    DrawWire(painter, CellRect, wsT_NO_RIGHT, Qt::red, tCenter);
    EXPECT_EQ(image.pixel(10, 12), qRgb(0xFF, 0, 0));
    EXPECT_EQ(image.pixel(50, 12), qRgb(0, 0, 0));
    // Each call paints over the one before: (50, 12) was black as the missing right arm and
    // becomes red again, while the lower stem at (32, 20) is now the black part.
    DrawWire(painter, CellRect, wsT_NO_BOTTOM, Qt::red, tCenter);
    EXPECT_EQ(image.pixel(50, 12), qRgb(0xFF, 0, 0));
    EXPECT_EQ(image.pixel(32, 20), qRgb(0, 0, 0));
    DrawWire(painter, CellRect, wsSIDEWAYS_T_NO_BOTTOM, Qt::red, tCenter);
    EXPECT_EQ(image.pixel(32, 4), qRgb(0xFF, 0, 0));
    EXPECT_EQ(image.pixel(32, 20), qRgb(0, 0, 0));
}

TEST(GridDrawing, BracketPartsFollowTheCellEdges)
{
    // The image is taller than the cell and the cell starts at y = 8, so the line drawn 4 pixels
    // above it still falls inside the image.
    QImage image(64, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QRect cell(0, 8, 64, 24); // L 0, T 8, R 64, B 32
    DrawBindStyle(painter, cell, bsBOX_TOP, Qt::blue);
    EXPECT_EQ(image.pixel(20, 4), qRgb(0, 0, 0xFF)) << "4 pixels above the cell";
    EXPECT_EQ(image.pixel(0, 20), qRgb(0, 0, 0xFF));
    EXPECT_EQ(image.pixel(1, 20), qRgb(0, 0, 0xFF));
    EXPECT_EQ(image.pixel(63, 20), qRgb(0, 0, 0xFF));
    EXPECT_EQ(image.pixel(20, 20), qRgb(0xFF, 0xFF, 0xFF));

    image.fill(Qt::white);
    // Bracket parts are flags and can be combined in one call. With L = 0 and B = 32 the zigzag
    // starts at (0 + 5, 32 - 11) = (5, 21).
    DrawBindStyle(painter, cell, bsBOX_BOTTOM | bsEOL, Qt::blue);
    EXPECT_EQ(image.pixel(20, 31), qRgb(0, 0, 0xFF)) << "the bottom line at B - 1";
    EXPECT_EQ(image.pixel(5, 21), qRgb(0, 0, 0xFF)) << "the zigzag starts at (L + 5, B - 11)";
    EXPECT_EQ(image.pixel(10, 31), qRgb(0, 0, 0xFF));
}

TEST_F(GridTest, BitmapOnTheRightHasItsBackgroundExactlyUnderIt)
{
    QPixmap glyph(8, 8);
    glyph.fill(Qt::white);
    {
        QPainter p(&glyph);
        p.fillRect(2, 2, 4, 4, Qt::black);
    }
    grid.OnGetBitmap = [&](TOrvelColorStringGrid *, int, int, TGridDrawState, QPixmap &bitmap, TOrvelAlign &align,
                           bool &background, QColor &backgroundColour) {
        bitmap = glyph;
        align = bRight;
        background = true;
        backgroundColour = Qt::blue;
    };
    // An 8-pixel bitmap at the right edge starts at x = 64 - 8 = 56 and y = 0. ANDed with blue,
    // its white turns blue and its black stays black: (58, 3) is bitmap pixel (2, 3), inside the
    // black square.
    const QImage image = DrawOne(grid, 1, 1);
    EXPECT_TRUE(AllPixels(image, QRect(56, 0, 8, 2), qRgb(0, 0, 0xFF))) << "white ANDed onto the background";
    EXPECT_EQ(image.pixel(58, 3), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(55, 0), qRgb(0xFF, 0xFF, 0xFF)) << "left of the bitmap is the cell";
    EXPECT_EQ(image.pixel(60, 8), qRgb(0xFF, 0xFF, 0xFF)) << "below the bitmap is the cell";
}

TEST_F(GridTest, TheAndCopyModeEndsWithItsCell)
{
    QPixmap mask(8, 8);
    mask.fill(Qt::white);
    QPixmap red(8, 8);
    red.fill(Qt::red);
    grid.OnGetBitmap = [&](TOrvelColorStringGrid *, int, int col, TGridDrawState, QPixmap &bitmap, TOrvelAlign &align,
                           bool &background, QColor &backgroundColour) {
        align = bLeft;
        bitmap = col == 1 ? mask : red;
        background = col == 1;
        backgroundColour = Qt::green;
    };
    // The blue brush makes a leftover copy mode visible: red ANDed with blue would give black,
    // whereas a plain copy gives red.
    grid.OnGetCellColor = [](TOrvelColorStringGrid *, int, int, TGridDrawState, QBrush &brush, QFont &, QColor &) {
        brush = QColor(Qt::blue);
    };
    // Both cells through one painter, as the grid paints a row.
    QImage image(128, 24, QImage::Format_RGB32);
    QPainter painter(&image);
    grid.DrawCell(painter, QRect(0, 0, 64, 24), 1, 1, {});
    grid.DrawCell(painter, QRect(64, 0, 64, 24), 2, 1, {});
    painter.end();
    // White ANDed with the green background gives green, which shows that the first cell did use
    // the AND mode.
    EXPECT_EQ(image.pixel(3, 3), qRgb(0, 0xFF, 0));
    EXPECT_EQ(image.pixel(67, 3), qRgb(0xFF, 0, 0)) << "the next bitmap is drawn as it is, not ANDed";
}

TEST_F(GridTest, ImageListPicturesAndPlainCells)
{
    auto images = std::make_unique<TImageList>();
    QPixmap square(6, 6);
    square.fill(Qt::red);
    images->Add(square);
    grid.SetImages(images.get());
    grid.OnGetImageIndex = [](TOrvelColorStringGrid *, int row, int, TGridDrawState, int &index, TOrvelAlign &align) {
        EXPECT_EQ(index, -1);
        align = bLeft;
        index = row == 1 ? 0 : -1;
    };
    // With an opaque picture the colour of its bottom-left pixel becomes transparent.
    EXPECT_EQ(DrawOne(grid, 1, 1).pixel(2, 2), qRgb(0xFF, 0xFF, 0xFF));
    QPixmap framed(6, 6);
    framed.fill(Qt::white);
    {
        QPainter p(&framed);
        p.fillRect(1, 1, 3, 3, Qt::red);
    }
    images->Add(framed);
    grid.OnGetImageIndex = [](TOrvelColorStringGrid *, int, int, TGridDrawState, int &index, TOrvelAlign &) { index = 1; };
    // Here the bottom-left pixel is white, so only the white goes transparent and the red block
    // from (1, 1) to (3, 3) remains.
    EXPECT_EQ(DrawOne(grid, 1, 1).pixel(2, 2), qRgb(0xFF, 0, 0));

    // Index -1 and no bitmap: an ordinary text cell.
    grid.OnGetImageIndex = [](TOrvelColorStringGrid *, int, int, TGridDrawState, int &, TOrvelAlign &) {};
    grid.SetCells(1, 2, "Text");
    TOrvelColorStringGrid plain;
    plain.SetColor(Qt::white);
    plain.SetCells(1, 2, "Text");
    // The comparison covers the whole image, so merely having an image list and a handler must not
    // shift or recolour the text.
    EXPECT_EQ(DrawOne(grid, 1, 2), DrawOne(plain, 1, 2));

    // The grid does not own the list. It must notice the deletion and drop its pointer, or later
    // drawing would use freed memory.
    images.reset();
    EXPECT_EQ(grid.Images(), nullptr);
}

TEST_F(GridTest, BitmapCellTextLinesAndAlignment)
{
    QPixmap block(10, 10);
    block.fill(Qt::black);
    grid.SetCells(1, 1, "A\r\nB");
    grid.OnGetBitmap = [&](TOrvelColorStringGrid *, int, int, TGridDrawState, QPixmap &bitmap, TOrvelAlign &align,
                           bool &, QColor &) {
        bitmap = block;
        align = bTop;
    };
    grid.OnGetTextInfo = [](TOrvelColorStringGrid *, int, int, TTextAlign &align, int &, QColor &colour) {
        align = tRight;
        colour = Qt::red;
    };
    const QImage image = DrawOne(grid, 1, 1);
    // Text starts below the bitmap, in the returned colour, at the right.
    int redLeft = 64;
    int redTop = 24;
    // Looks for the leftmost and topmost clearly red pixel. The thresholds leave out the pale
    // pixels that text smoothing mixes with the white cell.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 64; ++x)
            if (qRed(image.pixel(x, y)) > 200 && qGreen(image.pixel(x, y)) < 80) {
                redLeft = std::min(redLeft, x);
                redTop = std::min(redTop, y);
            }
    // The bitmap is 10 pixels high, so text may begin at row 10 at the earliest. Right-aligned
    // text has to stay in the right half, beyond x = 32.
    EXPECT_GE(redTop, 10);
    EXPECT_GT(redLeft, 32);
}

TEST_F(GridTest, KeyboardAndSelectionStayOutOfTheTitles)
{
    ShowGrid();
    QSignalSpy selected(&grid, &TOrvelColorStringGrid::cellSelected);
    grid.setFocus();
    grid.setCurrentCell(1, 1);
    // Cell (1, 1) is the first one next to both title bands, so Up and Left have nowhere to go,
    // while Right moves to column 2.
    QTest::keyClick(&grid, Qt::Key_Up);
    QTest::keyClick(&grid, Qt::Key_Left);
    EXPECT_EQ(grid.currentRow(), 1);
    EXPECT_EQ(grid.currentColumn(), 1);
    QTest::keyClick(&grid, Qt::Key_Right);
    EXPECT_EQ(grid.currentColumn(), 2);
    ASSERT_FALSE(selected.isEmpty());
    // The signal carries the column first and then the row.
    EXPECT_EQ(selected.last().at(0).toInt(), 2);
    EXPECT_EQ(selected.last().at(1).toInt(), 1);
}

TEST_F(GridTest, ColumnBordersInTheTitleRowCanBeDragged)
{
    grid.SetOptions(TOrvelColorStringGrid::goColSizing);
    ShowGrid();
    // The right edge of column 1 in viewport coordinates; a drag has to start there, at a height
    // inside the title row.
    const int border = grid.columnViewportPosition(1) + grid.columnWidth(1);
    const int y = grid.rowViewportPosition(0) + 5;
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, QPoint(border, y));
    // A move event names no button of its own but lists the left one as held, which marks it as
    // part of a drag. Moving 30 pixels widens the column from 64 to 94.
    QMouseEvent move(QEvent::MouseMove, QPointF(border + 30, y), grid.viewport()->mapToGlobal(QPointF(border + 30, y)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid.viewport(), &move);
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, QPoint(border + 30, y));
    EXPECT_EQ(grid.columnWidth(1), 94);

    grid.SetOptions({});
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, QPoint(border + 30, y));
    QCoreApplication::sendEvent(grid.viewport(), &move);
    EXPECT_EQ(grid.columnWidth(1), 94) << "without the option nothing moves";
}

TEST(GridDrawing, ExpandAndSquareOutlinesStayInsideTheirBoxes)
{
    // A 64 x 23 cell as a grid with lines gives it: h = 11, x = 32, y = 11, r = 11.
    const QRect cell(0, 0, 64, 23);
    // The image is 7 rows taller than the cell, so an outline running past the bottom would show
    // in row 23.
    QImage image(64, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setBrush(Qt::white);
    DrawWire(painter, cell, wsEXPAND, Qt::blue, tCenter);
    // With centre (32, 11) and radius 11 the circle touches y = 0, y = 22 and x = 21.
    EXPECT_EQ(image.pixel(32, 0), qRgb(0, 0, 0xFF)) << "top of the circle";
    EXPECT_EQ(image.pixel(32, 22), qRgb(0, 0, 0xFF)) << "its bottom is inside the cell";
    EXPECT_EQ(image.pixel(32, 23), qRgb(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(image.pixel(21, 11), qRgb(0, 0, 0xFF)) << "left of the circle";
    EXPECT_EQ(image.pixel(30, 11), qRgb(0, 0, 0xFF)) << "the plus sign";

    // Wipes the circle first, so that the pixels read next can only come from the square.
    image.fill(Qt::white);
    DrawWire(painter, cell, wsSQUARE, Qt::blue, tCenter);
    EXPECT_EQ(image.pixel(2, 2), qRgb(0, 0, 0xFF));
    // With R = 64 and B = 23 this corner is (62, 21), and the cell's last pixel, (63, 22), stays
    // white.
    EXPECT_EQ(image.pixel(62, 21), qRgb(0, 0, 0xFF)) << "the square ends at (R - 2, B - 2)";
    EXPECT_EQ(image.pixel(63, 22), qRgb(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(image.pixel(32, 5), qRgb(0, 0, 0xFF)) << "the plus sign";
}
