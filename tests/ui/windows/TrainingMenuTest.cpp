// The training items of the real main window: present in the Help menu and hidden.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "MainWindowHarness.h"

using namespace qorv;

TEST(MainWindowTraining, TheTrainingItemsAreInTheHelpMenuAndHidden)
{
    test::TMainWindowHarness harness;
    QMenu *help = harness.Window().menuBar()->findChild<QMenu *>("mnuHelp");
    ASSERT_TRUE(help);
    for (const char *name : {"mnuTrainingDemo", "mnuTrainingSpeed", "mnuRecordMacro", "mnuNewMacro", "mnuExistingMacro",
                             "mnuShowMeHelp", "mnuStopMacro"}) {
        QAction *item = help->findChild<QAction *>(name);
        ASSERT_TRUE(item) << name;
        EXPECT_FALSE(item->isVisible()) << name;
    }
    // Triggered directly: with no macro in the Training folder there is nothing to show.
    help->findChild<QAction *>("mnuShowMeHelp")->trigger();
    EXPECT_EQ(harness.Prompter.Texts(), QStringList({"No Macro File found!"}));
}
