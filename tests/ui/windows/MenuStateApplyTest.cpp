// Menu rules applied to a window's menus: named items change, unset settings and other items stay.
#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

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
