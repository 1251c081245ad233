// Keys, wheel and clicks in the assembled program's main window: a key that no control of the window
// used goes to the object inspector, so Up and Down walk its rows from anywhere on the front; the
// project tree keeps its own arrow keys. The inspector scrolls under the wheel and its scroll bar
// with no editor open, a click on the value of the current row opens its editor, and texts cut at a
// column's edge show whole in their tool tips.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QToolTip>
#include <QTreeView>
#include <QWheelEvent>

#include "../windows/ProjectWindowFixture.h"
#include "panels/TovraPanel.h"
#include "properties/PropBase.h"
#include "properties/inspector/InspectorModel.h"
#include "ui/program/ProgramAssembly.h"
#include "ui/windows/replicas/ReplicaPageControl.h"

namespace qorv {
namespace {

class MainWindowKeys : public test::TProjectWindowFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OpenProject({{TPanelType::RuvoA, QStringLiteral("PANEL1")}}));
        // The panel's own settings in the inspector, the front on show.
        Select(QStringLiteral("PANEL1"), 9);
        ASSERT_TRUE(View().Panels().CurrentTovraPanel());
        ASSERT_TRUE(Inspector().CurrentObject());
        ASSERT_GT(Inspector().CurrentObject()->GetPropertyCount(), 2);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
    }
    // Presses Key on the control that has the focus, as the keyboard does.
    static void Press(Qt::Key Key)
    {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        QTest::keyClick(focus, Key);
    }
    // Lets whatever the last input posted run (the inspector reads its rows again after a change
    // of their list).
    static void Settle()
    {
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
    }
    // The tool tip the view shows when the pointer rests on Index; empty when none shows.
    static QString TipOver(QAbstractItemView &View, const QModelIndex &Index)
    {
        QToolTip::hideText();
        if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 5000))
            return QStringLiteral("(the last tip stays)");
        const QPoint at = View.visualRect(Index).center();
        QHelpEvent rest(QEvent::ToolTip, at, View.viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(View.viewport(), &rest);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }
};

TEST_F(MainWindowKeys, UpAndDownOnTheFrontWalkTheInspectorsRows)
{
    const TProgramAssembly assembly(Harness.Window());
    QTabBar *tabs = View().Replicas().Tovra()->tabBar();
    tabs->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), tabs);
    const int first = Inspector().CurrentRow();
    Press(Qt::Key_Down);
    EXPECT_EQ(Inspector().CurrentRow(), first + 1);
    tabs->setFocus();
    Press(Qt::Key_Down);
    EXPECT_EQ(Inspector().CurrentRow(), first + 2);
    tabs->setFocus();
    Press(Qt::Key_Up);
    EXPECT_EQ(Inspector().CurrentRow(), first + 1);
}

TEST_F(MainWindowKeys, TheTreeKeepsItsArrowKeys)
{
    const TProgramAssembly assembly(Harness.Window());
    QTreeView *tree = View().Tree();
    const QModelIndex top = Model().index(0, 0);
    View().SelectNode(top);
    tree->setFocus();
    Press(Qt::Key_Down);
    EXPECT_TRUE(View().SelectedNode().parent() == top);
    // The panel under the project node was loaded behind the loading notice: the keys come back
    // to the tree once the notice has gone.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == tree; }, 5000));
    Press(Qt::Key_Up);
    EXPECT_TRUE(View().SelectedNode() == top);
    EXPECT_EQ(QApplication::focusWidget(), tree);
    // At the top of the tree Up goes nowhere, not to the inspector.
    const int row = Inspector().CurrentRow();
    Press(Qt::Key_Up);
    EXPECT_TRUE(View().SelectedNode() == top);
    EXPECT_EQ(Inspector().CurrentRow(), row);
    EXPECT_EQ(QApplication::focusWidget(), tree);
}

TEST_F(MainWindowKeys, TheInspectorScrollsWithNoEditorOpen)
{
    const TProgramAssembly assembly(Harness.Window());
    Window().showMaximized();
    Settle();
    QTableView *grid = Inspector().Grid();
    QScrollBar *scroll = grid->verticalScrollBar();
    ASSERT_GT(scroll->maximum(), 2);
    ASSERT_EQ(Inspector().OpenEditor(), nullptr);
    ASSERT_EQ(scroll->value(), 0);

    // One notch of the wheel downwards over the rows.
    const QPointF at = grid->viewport()->rect().center();
    QWheelEvent wheel(at, grid->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(grid->viewport(), &wheel);
    Settle();
    const int wheeled = scroll->value();
    EXPECT_GT(wheeled, 0);

    // The scroll bar's down arrow.
    QStyleOptionSlider option;
    option.initFrom(scroll);
    option.orientation = scroll->orientation();
    option.minimum = scroll->minimum();
    option.maximum = scroll->maximum();
    option.sliderPosition = scroll->sliderPosition();
    option.sliderValue = scroll->value();
    option.singleStep = scroll->singleStep();
    option.pageStep = scroll->pageStep();
    const QRect arrow = scroll->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddLine, scroll);
    ASSERT_TRUE(arrow.isValid());
    QTest::mouseClick(scroll, Qt::LeftButton, {}, arrow.center());
    Settle();
    EXPECT_GT(scroll->value(), wheeled);
    EXPECT_EQ(Inspector().OpenEditor(), nullptr);
}

TEST_F(MainWindowKeys, AClickOnTheCurrentRowsValueOpensItsEditor)
{
    const TProgramAssembly assembly(Harness.Window());
    // The panel's contact: its first row, current and without an editor, takes text.
    Select(QStringLiteral("PANEL1"), 90);
    TPropBase *contact = Inspector().CurrentObject();
    ASSERT_TRUE(contact);
    const int row = Inspector().CurrentRow();
    ASSERT_EQ(row, 0);
    ASSERT_FALSE(contact->IsReadOnly(Inspector().Model()->PropertyName(row)));
    ASSERT_EQ(Inspector().OpenEditor(), nullptr);
    QTableView *grid = Inspector().Grid();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(Inspector().Model()->index(row, TInspectorModel::ValueColumn)).center());
    EXPECT_EQ(Inspector().CurrentRow(), row);
    ASSERT_NE(Inspector().OpenEditor(), nullptr);
    EXPECT_TRUE(Inspector().OpenEditor()->isVisible());
    EXPECT_TRUE(Inspector().OpenEditor()->hasFocus() || Inspector().OpenEditor()->isAncestorOf(QApplication::focusWidget()));
}

TEST_F(MainWindowKeys, TextsCutAtAColumnsEdgeShowWholeInTheirToolTips)
{
    const TProgramAssembly assembly(Harness.Window());
    // The inspector's captions, in a caption column narrower than the longest.
    QTableView *grid = Inspector().Grid();
    grid->setColumnWidth(TInspectorModel::CaptionColumn, 60);
    TInspectorModel &rows = *Inspector().Model();
    const auto captionOf = [&](const QString &Name) {
        for (int row = 0; row < rows.rowCount(); ++row)
            if (rows.PropertyName(row) == Name)
                return rows.index(row, TInspectorModel::CaptionColumn);
        return QModelIndex();
    };
    QString cut, whole;
    for (int row = 0; row < rows.rowCount(); ++row) {
        const QModelIndex caption = rows.index(row, TInspectorModel::CaptionColumn);
        if (caption.data().toString().trimmed().isEmpty())
            continue;
        const bool fits = grid->sizeHintForIndex(caption).width() <= grid->visualRect(caption).width();
        (fits ? whole : cut) = rows.PropertyName(row);
    }
    ASSERT_FALSE(cut.isEmpty());
    ASSERT_FALSE(whole.isEmpty());
    grid->scrollTo(captionOf(cut));
    EXPECT_EQ(TipOver(*grid, captionOf(cut)), captionOf(cut).data().toString());
    grid->scrollTo(captionOf(whole));
    EXPECT_EQ(TipOver(*grid, captionOf(whole)), QString());

    // The deepest node of the project tree, in a tree narrower than its name.
    QTreeView *tree = View().Tree();
    tree->expandAll();
    QModelIndex deepest = Model().index(0, 0);
    int depth = 0;
    const std::function<void(const QModelIndex &, int)> walk = [&](const QModelIndex &Node, int Depth) {
        if (Depth > depth) {
            depth = Depth;
            deepest = Node;
        }
        for (int i = 0; i < Model().rowCount(Node); ++i)
            walk(Model().index(i, 0, Node), Depth + 1);
    };
    walk(Model().index(0, 0), 0);
    ASSERT_GE(depth, 3);
    // The column takes its widest node's width; should it be narrower all the same (sized by hand),
    // half the name's room.
    tree->header()->setSectionResizeMode(QHeaderView::Interactive);
    tree->setColumnWidth(0, tree->visualRect(deepest).left() + tree->sizeHintForIndex(deepest).width() / 2);
    tree->scrollTo(deepest);
    ASSERT_LT(tree->visualRect(deepest).width(), tree->sizeHintForIndex(deepest).width());
    EXPECT_EQ(TipOver(*tree, deepest), deepest.data().toString());
}

} // namespace
} // namespace qorv
