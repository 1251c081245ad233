// The training items of the real main window: present in the Help menu and hidden.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "MainWindowHarness.h"
#include "ui/windows/CommandActions.h"

using namespace qorv;

TEST(MainWindowTraining, TheTrainingItemsAreInTheHelpMenuAndHidden)
{
    test::TMainWindowHarness harness;
    QMenu *help = harness.Window().menuBar()->findChild<QMenu *>("mnuHelp");
    ASSERT_TRUE(help);
    QMenu *record = help->findChild<QMenu *>("mnuRecordMacro");
    ASSERT_TRUE(record);
    EXPECT_FALSE(record->menuAction()->isVisible());
    EXPECT_TRUE(help->actions().contains(record->menuAction()));
    const TCommandActions &commands = TCommandActions::Of(harness.Window());
    for (const char *name : {"mnuTrainingDemo", "mnuTrainingSpeed", "mnuShowMeHelp", "mnuStopMacro", "mnuNewMacro",
                             "mnuExistingMacro"}) {
        QAction &item = commands.Action(name);
        EXPECT_TRUE((help->actions() + record->actions()).contains(&item)) << name;
        EXPECT_FALSE(item.isVisible()) << name;
    }
    EXPECT_EQ(commands.Action("mnuShowMeHelp").text(), "Show-Me Help");
    EXPECT_EQ(commands.Action("mnuNewMacro").text(), "New Macro");
    // Triggered directly: with no macro in the Training folder there is nothing to show.
    commands.Action("mnuShowMeHelp").trigger();
    EXPECT_EQ(harness.Prompter.Texts(), QStringList({"No Macro File found!"}));
}
