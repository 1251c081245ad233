// Keys in the assembled program's main window: a key that no control of the window used goes to the
// object inspector, so Up and Down walk its rows from anywhere on the front; the project tree keeps
// its own arrow keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabBar>
#include <QTest>
#include <QTreeView>

#include "../windows/ProjectWindowFixture.h"
#include "panels/TovraPanel.h"
#include "properties/PropBase.h"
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

} // namespace
} // namespace qorv
