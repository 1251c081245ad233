// Leaving a project in the assembled program, each way a user does (Project > Close, opening another
// project, Exit): what an Administrator typed into the project, a region, a site or a panel is on
// disk afterwards; an Operator or a Visitor sees no message and nothing is written for them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <tuple>

#include "ProgramFixture.h"
#include "TestFiles.h"
#include "foundation/BuiltinFiles.h"
#include "projects/PanelFiles.h"
#include "projects/ProjectUser.h"
#include "projects/PropProject.h"
#include "projects/Users.h"
#include "properties/inspector/PropTextEditors.h"

namespace qorv {
namespace {

struct TAccount
{
    const char *Name;
    const char *Password;
    TAuthority Level;
};
const TAccount Accounts[] = {{"admin", "admin", TAuthority::Administrator},
                             {"olga", "op", TAuthority::Operator},
                             {"vic", "vi", TAuthority::Visitor}};

QString VersionFolder(const QString &AppFolder, const char *Project)
{
    return AppFolder + QStringLiteral("Projects/") + QLatin1String(Project) + QStringLiteral("/01_00_00/");
}

// Project "Harbour": region "North" with site "Dock" holding the KelmA panel PANEL1, and the
// addressable PANEL2 in a region of its own; project "Quay", empty. Every account has both.
void PrepareProjects(const QString &AppFolder)
{
    for (const char *name : {"Harbour", "Quay"}) {
        const QString folder = VersionFolder(AppFolder, name);
        ASSERT_TRUE(QDir().mkpath(folder));
        WriteTextFileIfMissing(folder + "Project.XML", DefaultProjectXml(QLatin1String(name), "01_00_00"));
    }
    const TProjectUserStandIn maker(TAuthority::Administrator);
    TPropProject harbour;
    harbour.SetUser(&maker);
    const QString folder = VersionFolder(AppFolder, "Harbour");
    ASSERT_TRUE(harbour.OpenProjectFile(folder + "Project.XML"));
    harbour.SetFolder(folder);
    ASSERT_TRUE(harbour.InsertRegion(0, "North"));
    ASSERT_TRUE(harbour.InsertSite(0, 0, "Dock"));
    ASSERT_TRUE(harbour.InsertPanel(0, 0, TPanelType::KelmA, "PANEL1", 0));
    ASSERT_TRUE(WritePanelFiles(folder, TPanelType::KelmA, "PANEL1"));
    ASSERT_TRUE(harbour.InsertPanelInNewRegion(1, "PANEL2", TPanelType::RuvoA));
    ASSERT_TRUE(WritePanelFiles(folder, TPanelType::RuvoA, "PANEL2"));
    // Its loop-status history, which the program starts when it first shows the panel.
    WriteTextFileIfMissing(folder + "PANEL2.DLS", DefaultLoopStatusXml());

    TUsers users;
    users.LoadFromFile(AppFolder + "Users.XML");
    for (const TAccount &account : Accounts) {
        ASSERT_TRUE(users.AddUser(account.Level));
        const int position = users.UserCount() - 1;
        ASSERT_TRUE(users.WriteUserValue(position, "User_Name", account.Name));
        ASSERT_TRUE(users.WriteUserValue(position, "Password", account.Password));
        ASSERT_TRUE(users.WriteUserValue(position, "Change_Password", "No"));
        ASSERT_TRUE(users.AddProject(position, "Harbour"));
        ASSERT_TRUE(users.AddProject(position, "Quay"));
    }
}

// The program over those projects with the account logged on.
test::THarnessSetup SetupFor(const TAccount &Account)
{
    test::THarnessSetup setup;
    setup.Prepare = PrepareProjects;
    setup.LogonWindows = [Account](TUsers &Users, TRegIniObj &, quint8) -> std::unique_ptr<ILogonWindows> {
        auto windows = std::make_unique<test::TScriptedLogonWindows>(Users);
        windows->Logons = {QPair<QString, QString>(Account.Name, Account.Password)};
        return windows;
    };
    return setup;
}

enum class TLeave { Close, OpenAnother, Exit };
const char *LeaveName(TLeave Way)
{
    switch (Way) {
    case TLeave::Close: return "Close";
    case TLeave::OpenAnother: return "OpenAnother";
    case TLeave::Exit: return "Exit";
    }
    return "";
}

class TLeavingFixture : public test::TProgramFixture
{
protected:
    explicit TLeavingFixture(const TAccount &Account) : TProgramFixture(SetupFor(Account)) {}

    void SetUp() override
    {
        TProgramFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenThroughTheManager("Harbour"));
    }
    QString Folder() const { return VersionFolder(Harness.AppFolder(), "Harbour"); }
    // The node of a region or site by its caption.
    QModelIndex NodeCaptioned(const QString &Caption)
    {
        return Tree().FindNodes(Caption).value(0);
    }
    void Leave(TLeave Way)
    {
        switch (Way) {
        case TLeave::Close: Choose("mnuClose"); break;
        case TLeave::OpenAnother: OpenThroughTheManager("Quay"); break;
        case TLeave::Exit: Choose("mnuExit"); break;
        }
    }
};

// ---- What an Administrator typed ----

enum class TItem { Project, Region, Site, Panel };
const char *ItemName(TItem Item)
{
    switch (Item) {
    case TItem::Project: return "Project";
    case TItem::Region: return "Region";
    case TItem::Site: return "Site";
    case TItem::Panel: return "Panel";
    }
    return "";
}

using TEditCase = std::tuple<TItem, TLeave>;

class ProjectLeaving : public TLeavingFixture, public ::testing::WithParamInterface<TEditCase>
{
protected:
    ProjectLeaving() : TLeavingFixture(Accounts[0]) {}

    void ShowItem(TItem Item)
    {
        switch (Item) {
        case TItem::Project: View().SelectNode(Root()); break;
        case TItem::Region: View().SelectNode(NodeCaptioned("North")); break;
        case TItem::Site:
            View().Tree()->expand(NodeCaptioned("North"));
            View().SelectNode(NodeCaptioned("Dock"));
            break;
        case TItem::Panel: SelectCode(30, PanelNode("PANEL1")); break; // its contact
        }
    }
    // Types Text into the row of Property and goes on to the next row with the Down key, as a user
    // does; the value is taken then.
    void TypeAndMoveOn(const QString &Property, const QString &Text)
    {
        TFormObjectInspector &inspector = *Window().Inspector();
        ASSERT_NO_FATAL_FAILURE(test::TypeIntoRow(inspector, Property, Text));
        const int row = inspector.CurrentRow();
        TPropBase *object = inspector.CurrentObject();
        QTest::keyClick(inspector.TextEditor(), Qt::Key_Down);
        ASSERT_EQ(inspector.CurrentRow(), row + 1);
        ASSERT_EQ(object->GetPropText(Property), Text);
    }
    // The contact name of the item as its file holds it.
    QString Stored(TItem Item)
    {
        if (Item == TItem::Panel) {
            const QByteArray document = test::ReadBytes(Folder() + "PANEL1.XML");
            return document.contains("Ann Lee") ? QStringLiteral("Ann Lee") : QString::fromLatin1(document.left(200));
        }
        TPropProject stored;
        if (!stored.OpenProjectFile(Folder() + "Project.XML"))
            return QStringLiteral("<unreadable>");
        const QString name = QStringLiteral("Contact_Name");
        return Item == TItem::Project  ? stored.GetProjectProperty(name)
               : Item == TItem::Region ? stored.GetRegionProperty(0, name)
                                       : stored.GetSiteProperty(0, 0, name);
    }
};

TEST_P(ProjectLeaving, KeepsWhatWasTyped)
{
    const auto [item, way] = GetParam();
    ShowItem(item);
    ASSERT_NO_FATAL_FAILURE(TypeAndMoveOn("Contact_Name", "Ann Lee"));
    Leave(way);
    EXPECT_EQ(Stored(item), "Ann Lee");
    EXPECT_TRUE(ShownTexts().isEmpty()) << ShownTexts().join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryItemEveryWay, ProjectLeaving,
                         ::testing::Combine(::testing::Values(TItem::Project, TItem::Region, TItem::Site, TItem::Panel),
                                            ::testing::Values(TLeave::Close, TLeave::OpenAnother, TLeave::Exit)),
                         [](const ::testing::TestParamInfo<TEditCase> &Info) {
                             return std::string(ItemName(std::get<0>(Info.param))) + LeaveName(std::get<1>(Info.param));
                         });

// ---- An Operator and a Visitor only look ----

using TLookCase = std::tuple<int, TLeave>; // the account (1 Operator, 2 Visitor), the way out

class LookingOnly : public TLeavingFixture, public ::testing::WithParamInterface<TLookCase>
{
protected:
    LookingOnly() : TLeavingFixture(Accounts[std::get<0>(GetParam())]) {}
};

TEST_P(LookingOnly, NothingIsSaidNorWritten)
{
    // Opening an addressable panel completes its documents and saves them, for every user: the
    // files are taken once it is open.
    SelectCode(90, PanelNode("PANEL2"));
    const test::TFolderSnapshot files(Folder());
    // From one panel to the other, through the project's own items, and out with a panel open.
    SelectCode(3, PanelNode("PANEL1"));
    SelectCode(30, PanelNode("PANEL1"));
    View().SelectNode(NodeCaptioned("North"));
    View().SelectNode(Root());
    SelectCode(3, PanelNode("PANEL1"));
    ASSERT_TRUE(View().Panels().CurrentPanel());
    Leave(std::get<1>(GetParam()));
    EXPECT_TRUE(ShownTexts().isEmpty()) << ShownTexts().join('|').toStdString();
    EXPECT_EQ(files.Changed(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(OperatorAndVisitor, LookingOnly,
                         ::testing::Combine(::testing::Values(1, 2),
                                            ::testing::Values(TLeave::Close, TLeave::OpenAnother, TLeave::Exit)),
                         [](const ::testing::TestParamInfo<TLookCase> &Info) {
                             return std::string(Accounts[std::get<0>(Info.param)].Name) + LeaveName(std::get<1>(Info.param));
                         });

} // namespace
} // namespace qorv
