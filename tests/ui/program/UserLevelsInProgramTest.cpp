// What the program offers a user below the Owner: Save As Template, from the menu or the tree's
// pop-up, is withheld and its handler refuses it; a Visitor gets no control that changes a value,
// the panel's Connection Method included.
#include <gtest/gtest.h>

#include <QDir>
#include <QGroupBox>

#include "ProgramFixture.h"
#include "foundation/BuiltinFiles.h"
#include "projects/PanelFiles.h"
#include "projects/ProjectManager.h"
#include "projects/ProjectUser.h"
#include "projects/PropProject.h"
#include "projects/Users.h"
#include "projects/windows/FormPanel.h"
#include "ui/commands/ProjectCommands.h"
#include "ui/windows/MainWindowCommands.h"
#include "ui/windows/replicas/ReplicaPageControl.h"
#include "ui/windows/replicas/ReplicaRegistry.h"

namespace qorv {
namespace {

using namespace test;

// Project "Harbour" with the addressable PANEL1 in a region of its own; the store's one account,
// "user" (password "pw") of Level, has the project and logs on.
test::THarnessSetup LoggedOnAs(TAuthority Level)
{
    test::THarnessSetup setup;
    setup.Prepare = [Level](const QString &AppFolder) {
        const QString folder = AppFolder + QStringLiteral("Projects/Harbour/01_00_00/");
        ASSERT_TRUE(QDir().mkpath(folder));
        WriteTextFileIfMissing(folder + "Project.XML", DefaultProjectXml(QStringLiteral("Harbour"), "01_00_00"));
        const TProjectUserStandIn maker(TAuthority::Administrator);
        TPropProject harbour;
        harbour.SetUser(&maker);
        ASSERT_TRUE(harbour.OpenProjectFile(folder + "Project.XML"));
        harbour.SetFolder(folder);
        ASSERT_TRUE(harbour.InsertPanelInNewRegion(0, "PANEL1", TPanelType::RuvoA));
        ASSERT_TRUE(WritePanelFiles(folder, TPanelType::RuvoA, "PANEL1"));

        TUsers users;
        users.LoadFromFile(AppFolder + "Users.XML");
        ASSERT_TRUE(users.AddUser(Level));
        for (const auto &[name, value] : {std::pair{"User_Name", "user"}, std::pair{"Password", "pw"},
                                          std::pair{"Change_Password", "No"}})
            ASSERT_TRUE(users.WriteUserValue(0, QLatin1String(name), QLatin1String(value)));
        ASSERT_TRUE(users.AddProject(0, QStringLiteral("Harbour")));
    };
    setup.LogonWindows = [](TUsers &Users, TRegIniObj &, quint8) -> std::unique_ptr<ILogonWindows> {
        auto windows = std::make_unique<test::TScriptedLogonWindows>(Users);
        windows->Logons = {QPair<QString, QString>(QStringLiteral("user"), QStringLiteral("pw"))};
        return windows;
    };
    return setup;
}

class UserLevels : public test::TProgramFixture, public testing::WithParamInterface<TAuthority>
{
protected:
    UserLevels() : TProgramFixture(LoggedOnAs(GetParam())) {}

    void SetUp() override
    {
        TProgramFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenThroughTheManager(QStringLiteral("Harbour")));
        View().SelectNode(PanelNode(QStringLiteral("PANEL1")));
        ASSERT_TRUE(View().Panels().CurrentTovraPanel());
    }
};

using BelowTheOwner = UserLevels;

TEST_P(BelowTheOwner, SaveAsTemplateIsWithheldFromTheMenuAndThePopupAndRefused)
{
    for (const char *item : {"mnuSaveAsTemplate", "PopUpSaveAsTemplate"})
        EXPECT_FALSE(Offered(QLatin1String(item))) << item;
    // Reached all the same, the command asks for the rights itself: no template window, no file.
    bool asked = false;
    OnModalOf<TFormPanel>([&](TFormPanel *Templates) {
        asked = true;
        Templates->reject();
    });
    Window().Commands()->Commands().mnuSaveAsTemplateClick();
    EXPECT_FALSE(asked);
    EXPECT_EQ(ShownTexts(), QStringList{InsufficientPrivilegeText()});
    EXPECT_TRUE(QDir(StartedTovraFiles().TemplateDir()).entryList(QDir::Files).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Levels, BelowTheOwner,
                         testing::Values(TAuthority::Editor, TAuthority::Operator, TAuthority::Visitor));

using AVisitor = UserLevels;

TEST_P(AVisitor, GetsNoConnectionMethodToChange)
{
    ASSERT_TRUE(View().Replicas().Tovra()->ShowSheet(QStringLiteral("tsTovraCommunication")));
    auto *methods = View().Replicas().Find<QGroupBox>(QStringLiteral("rgTovraConnectionMethod"));
    ASSERT_TRUE(methods);
    EXPECT_FALSE(methods->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Visitor, AVisitor, testing::Values(TAuthority::Visitor));

} // namespace
} // namespace qorv
