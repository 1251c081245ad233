// Management > "&User..." in the assembled program opens the user manager over the logged-on store.
#include <gtest/gtest.h>

#include <QTreeWidget>

#include "../windows/MainWindowHarness.h"
#include "ModalDriver.h"
#include "projects/windows/FormUserMgr.h"
#include "ui/program/ProgramAssembly.h"
#include "ui/windows/MainWindowProject.h"

namespace qorv {
namespace {

TEST(UserManagerInProgram, TheMenuOpensTheUserManagerOnTheStore)
{
    test::TMainWindowHarness harness;
    ASSERT_TRUE(harness.Active);
    const TProgramAssembly assembly(harness.Window());
    QStringList names;
    test::OnModalOf<TFormUserMgr>([&](TFormUserMgr *Manager) {
        for (int i = 0; i < Manager->lvUsers->topLevelItemCount(); ++i)
            names << Manager->lvUsers->topLevelItem(i)->text(0);
        Manager->reject();
    });
    harness.Window().ProjectView().mnuUsersClick();
    EXPECT_EQ(names, QStringList{"admin"});
    EXPECT_TRUE(harness.Prompter.Texts().isEmpty()) << harness.Prompter.Texts().join('|').toStdString();
}

} // namespace
} // namespace qorv
