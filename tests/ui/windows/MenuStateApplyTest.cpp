// Menu rules applied to a window's menus: named items change, unset settings and other items stay.
#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <memory>

#include "ui/windows/MenuStateApply.h"

using namespace qorv;

TEST(MenuStateApply, ChangesOnlyWhatTheRuleSets)
{
    QMainWindow window;
    QMenu *communication = window.menuBar()->addMenu(QStringLiteral("&Communication"));
    communication->setObjectName(QStringLiteral("mnuCommunication"));
    QAction *save = communication->addAction(QStringLiteral("&Save"));
    save->setObjectName(QStringLiteral("mnuSave"));
    QAction *other = communication->addAction(QStringLiteral("Other"));
    other->setObjectName(QStringLiteral("mnuOther"));
    other->setEnabled(false);

    MenuState rights;
    rights.SetEnabled(QStringLiteral("mnuSave"), false).SetCaption(QStringLiteral("mnuSave"), QStringLiteral("Save it"));
    MenuState panel;
    panel.SetVisible(QStringLiteral("mnuCommunication"), false).SetEnabled(QStringLiteral("mnuSave"), true);
    panel.SetVisible(QStringLiteral("mnuMissing"), false);
    rights.Merge(panel);
    ApplyMenuState(window, rights);

    EXPECT_FALSE(communication->menuAction()->isVisible());
    EXPECT_TRUE(save->isEnabled());
    EXPECT_EQ(save->text(), QStringLiteral("Save it"));
    EXPECT_TRUE(save->isVisible());
    EXPECT_FALSE(other->isEnabled());
    EXPECT_EQ(FindMenuItem(window, QStringLiteral("mnuMissing")), nullptr);
}

// An item is found by name once and then remembered; what has gone, changed its name or left the
// window since is looked for afresh.
TEST(MenuStateApply, AFoundItemIsAnsweredOnlyWhileItIsStillThatItemOfThatWindow)
{
    QMainWindow window;
    QMenu *tools = window.menuBar()->addMenu(QStringLiteral("&Tools"));
    tools->setObjectName(QStringLiteral("mnuTools"));
    auto *first = new QAction(QStringLiteral("First"), tools);
    first->setObjectName(QStringLiteral("mnuItem"));
    tools->addAction(first);
    EXPECT_EQ(FindMenuItem(window, QStringLiteral("mnuItem")), first);
    EXPECT_EQ(FindMenuItem(window, QStringLiteral("mnuTools")), tools->menuAction());

    // Renamed: gone under the old name, found under the new one.
    first->setObjectName(QStringLiteral("mnuRenamed"));
    EXPECT_EQ(FindMenuItem(window, QStringLiteral("mnuItem")), nullptr);
    EXPECT_EQ(FindMenuItem(window, QStringLiteral("mnuRenamed")), first);

    // Deleted: a new item of the name is the one found.
    delete first;
    EXPECT_EQ(FindMenuItem(window, QStringLiteral("mnuRenamed")), nullptr);
    auto *second = new QAction(QStringLiteral("Second"), tools);
    second->setObjectName(QStringLiteral("mnuRenamed"));
    EXPECT_EQ(FindMenuItem(window, QStringLiteral("mnuRenamed")), second);

    // Moved to another window: no longer this window's.
    QMainWindow other;
    second->setParent(&other);
    EXPECT_EQ(FindMenuItem(window, QStringLiteral("mnuRenamed")), nullptr);
    EXPECT_EQ(FindMenuItem(other, QStringLiteral("mnuRenamed")), second);

    // A window made where another one was remembers nothing of it.
    auto gone = std::make_unique<QMainWindow>();
    auto *kept = new QAction(gone.get());
    kept->setObjectName(QStringLiteral("mnuKept"));
    EXPECT_EQ(FindMenuItem(*gone, QStringLiteral("mnuKept")), kept);
    gone.reset();
    QMainWindow next;
    EXPECT_EQ(FindMenuItem(next, QStringLiteral("mnuKept")), nullptr);
}
