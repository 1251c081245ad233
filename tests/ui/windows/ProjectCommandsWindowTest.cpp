// The Project and Configure commands in the real main window over real project and user stores;
// the modal windows are scripted, except in the end-to-end run.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include "ui/tree/ProjectTreeModel.h"
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

#include "MainWindowHarness.h"
#include "QStringPrinter.h"
#include "TestFiles.h"
#include "comm/TovraSessionManager.h"
#include "panels/ConvPanel.h"
#include "panels/PanelBase.h"
#include "panels/TovraPanel.h"
#include "projects/IActivities.h"
#include "projects/ProjectManager.h"
#include "projects/ProjectVersions.h"
#include "projects/PropProject.h"
#include "projects/Users.h"
#include "projects/windows/FormProject.h"
#include "projects/windows/FormProjectName.h"
#include "properties/inspector/FormObjectInspector.h"
#include "ui/startup/AppContext.h"
#include "ui/tree/TreeNodes.h"
#include "ui/windows/MainWindowCommands.h"
#include "ui/windows/MainWindowProject.h"
#include "ui/windows/MenuStateApply.h"
#include "ui/windows/replicas/ReplicaPageControl.h"
#include "ui/windows/replicas/ReplicaRegistry.h"

namespace qorv {
namespace {

using test::ReadBytes;
using test::WriteBytes;

// Runs the window's project commands against project, user and panel files on disk, then compares
// the tree, the store, the files, the prompts and the activity log with what each command should
// leave. The fixture swaps the command windows for a set of callbacks, opens the project Demo
// through one of them, and gives the tests short ways to reach nodes and prompts. Prompts are
// posted, not shown at once, so a test has to let the event loop run before it reads them.
// Selection is shared state: the add and delete commands act on the selected node, and adding
// moves the selection.
class TScriptedProjectWindows : public IProjectWindows
{
public:
    // Each callback stands for the user's choice in one window. Left empty, it yields nullopt, the
    // same answer as a window closed without a choice.
    std::function<std::optional<QString>(const TProjectManagerRequest &)> Manager;
    std::function<std::optional<TSaveAsAnswer>(const QString &)> SaveAsWindow;
    // The tests meet two modes: 1 when a panel is saved as a template and 0 when one is created
    // from a template. Their callbacks answer nullopt for the other mode, so a command that asks
    // with the wrong one does nothing and the test fails.
    std::function<std::optional<QString>(int Mode)> TemplateWindow;

    std::optional<QString> ProjectManager(const TProjectManagerRequest &Request) override
    {
        return Manager ? Manager(Request) : std::nullopt;
    }
    std::optional<TSaveAsAnswer> SaveAs(const QString &Name) override
    {
        return SaveAsWindow ? SaveAsWindow(Name) : std::nullopt;
    }
    std::optional<QString> Templates(int Mode) override { return TemplateWindow ? TemplateWindow(Mode) : std::nullopt; }
    void Import(const QString &) override {}
    void Export() override {}
};

// Each test starts with Demo open at version 01_00_00 and no panel in it.
class ProjectCommandsWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Harness.Active);
        auto windows = std::make_unique<TScriptedProjectWindows>();
        // The raw pointer is taken before the move, because ownership passes to the window's
        // commands. It stays usable as long as they keep this object, and lets a test change the
        // callbacks later.
        Windows = windows.get();
        Harness.Window().Commands()->SetWindows(std::move(windows));
        // Has to be set before the project manager is run on the next line; with an empty callback
        // the run would get nullopt and no project would be open.
        Windows->Manager = [this](const TProjectManagerRequest &) { return NewProject(QStringLiteral("Demo")); };
        ASSERT_TRUE(Commands().RunProjectManager(3));
        // A copy of the path as it was at the start. After a save under a new name it still points
        // to the old version, which lets a test check that the old files were left alone.
        Folder = Project().Folder();
    }

    // Does the work of the project manager window without showing it: creates the project, then
    // opens its first version in the window's own project object. The open is not tried when the
    // creation fails, and either failure is reported as nullopt, as if nothing had been chosen.
    std::optional<QString> NewProject(const QString &Name)
    {
        TProjectManager manager(Users(), Project(), ProjectsDir());
        manager.Dialogs.AskProjectName = [Name] { return std::optional<QString>(Name); };
        if (!manager.NewProject() || !manager.OpenProject(Name, QStringLiteral("01_00_00")))
            return std::nullopt;
        return Name;
    }

    TProjectCommands &Commands() { return Harness.Window().Commands()->Commands(); }
    TMainWindowProject &View() { return Harness.Window().ProjectView(); }
    TPropProject &Project() { return *Harness.Window().Context().Project(); }
    TUsers &Users() { return *Harness.Window().Context().Users(); }
    QString ProjectsDir() const { return Harness.AppFolder() + QStringLiteral("Projects/"); }
    // The project node is the single starting point for the helpers below; its caption is the
    // project's name.
    QModelIndex Root() { return View().TreeModel()->index(0, 0); }
    QStringList Children(const QModelIndex &Node)
    {
        QStringList captions;
        for (int row = 0; row < View().TreeModel()->rowCount(Node); ++row)
            captions << View().TreeModel()->index(row, 0, Node).data().toString();
        return captions;
    }
    // Gives the first child with exactly this caption, or an invalid index when there is none. An
    // invalid index means the top level to a Qt model, so Children() of a missing node lists the
    // project node instead of nothing.
    QModelIndex Child(const QModelIndex &Node, const QString &Caption)
    {
        for (int row = 0; row < View().TreeModel()->rowCount(Node); ++row)
            if (View().TreeModel()->index(row, 0, Node).data().toString() == Caption)
                return View().TreeModel()->index(row, 0, Node);
        return {};
    }
    QString SelectedCaption() { return View().SelectedNode().data().toString(); }
    // Relies on the log keeping its newest entry at index 0, so it must be read before another
    // logged command runs.
    QString LastActivity() { return Project().ActivityLog().Root().item(0).Action(); }
    // The prompts shown so far, after the posted messages have run.
    QStringList ShownTexts()
    {
        QCoreApplication::processEvents();
        // The list grows through the whole test, as nothing here empties it. Later expectations
        // therefore repeat the earlier prompts, or look at the last text or the count.
        return Harness.Prompter.Texts();
    }
    // Has to be queued before the command that asks, since the command takes its answer while it
    // runs.
    void Answer(TPromptAnswer Answer) { Harness.Prompter.Answers.append(Answer); }

    test::TMainWindowHarness Harness;
    // Not owned: the object belongs to the window's commands inside Harness.
    TScriptedProjectWindows *Windows = nullptr;
    QString Folder;
};

TEST_F(ProjectCommandsWindow, AddPanelOnTheProjectNodeHidesItsNewRegionAndSite)
{
    EXPECT_EQ(Root().data().toString(), "Demo");
    Commands().mnuAddPanelClick(3);
    EXPECT_EQ(Children(Root()), QStringList{"PANEL1"});
    // The store keeps every panel inside a region and a site, so adding one to the project creates
    // both with empty names. The tree leaves such unnamed levels out and shows PANEL1 directly
    // under Demo.
    ASSERT_EQ(Project().RegionCount(), 1);
    EXPECT_EQ(Project().GetRegionProperty(0, "ItemName"), "");
    EXPECT_EQ(Project().GetSiteProperty(0, 0, "ItemName"), "");
    EXPECT_EQ(Project().GetPanelProperty(0, 0, 0, "PANELTYPE"), "KelmA");
    EXPECT_EQ(Project().GetPanelProperty(0, 0, 0, "STATUS"), "Draft");
    EXPECT_TRUE(QFile::exists(Folder + "PANEL1.XML"));
    EXPECT_EQ(SelectedCaption(), "PANEL1");
    EXPECT_TRUE(View().Replicas().Page("pcKelmA")->isVisible());

    // The addressable entries select the new panel's node 9: its front shows.
    Commands().mnuAddPanelClick(9);
    EXPECT_EQ(Children(Root()), (QStringList{"PANEL1", "PANEL2"}));
    // PANEL1 was selected when this panel was added, yet the new one does not join its site: it
    // gets a hidden region of its own, hence region 1, site 0, panel 0.
    EXPECT_EQ(Project().GetPanelProperty(1, 0, 0, "PANELTYPE"), "RuvoA");
    EXPECT_EQ(NodeCode(View().SelectedNode()), 9);
    EXPECT_EQ(PanelNodeOf(View().SelectedNode()).data().toString(), "PANEL2");
    EXPECT_TRUE(View().Replicas().Page("pcTovra")->isVisible());
    EXPECT_TRUE(ShownTexts().isEmpty());
}

TEST_F(ProjectCommandsWindow, RegionsAndSitesTakeTheirCountersAndPlaces)
{
    Commands().mnuAddRegionClick();
    EXPECT_EQ(SelectedCaption(), "Region 1");
    // Adding the region selected it, so without this step the site would go into Region 1 instead
    // of under the project.
    View().SelectNode(Root());
    Commands().mnuAddSiteClick();
    EXPECT_EQ(SelectedCaption(), "Site 1");
    EXPECT_EQ(Children(Root()), (QStringList{"Region 1", "Site 1"}));
    View().SelectNode(Child(Root(), "Region 1"));
    Commands().mnuAddSiteClick();
    // The site counter runs across the whole project, not per region: Site 1 went under the
    // project, so the first site of Region 1 is already Site 2.
    EXPECT_EQ(Children(Child(Root(), "Region 1")), QStringList{"Site 2"});
    EXPECT_TRUE(View().Tree()->isExpanded(Child(Root(), "Region 1")));
    View().SelectNode(Child(Child(Root(), "Region 1"), "Site 2"));
    Commands().mnuAddPanelClick(4);
    EXPECT_EQ(Children(Child(Child(Root(), "Region 1"), "Site 2")), QStringList{"PANEL1"});
    // Positions are counted separately from names: Region 1 is region 0, and Site 2 is the first
    // site in it, so the panel sits at 0, 0, 0.
    EXPECT_EQ(Project().GetPanelProperty(0, 0, 0, "ItemName"), "PANEL1");
    EXPECT_EQ(SelectedCaption(), "PANEL1");
    Commands().mnuAddRegionClick();
    EXPECT_EQ(ShownTexts(), QStringList{"Cannot add region to panel"});
}

TEST_F(ProjectCommandsWindow, ExistingPanelDocumentStopsAddButTheCounterMovesOn)
{
    Commands().mnuAddPanelClick(3);
    // Occupies the name the next panel would take. It is in lower case on purpose: PANEL2 must be
    // refused even where the file system tells the two spellings apart.
    WriteBytes(Folder + "panel2.xml", "<Panel/>");
    View().SelectNode(Root());
    // An empty name is how the call reports that no panel was added.
    EXPECT_EQ(Commands().AddPanelOfType(TPanelType::KelmB), "");
    EXPECT_TRUE(Harness.Prompter.Texts().isEmpty()); // shown after the command
    EXPECT_EQ(ShownTexts(), QStringList{"Panel name must be unique"});
    EXPECT_EQ(Children(Root()), QStringList{"PANEL1"});
    // The refused attempt used up number 2, so the next one gets 3 and passes the file in the way;
    // trying 2 again would meet the same file each time.
    EXPECT_EQ(Commands().AddPanelOfType(TPanelType::KelmB), "PANEL3");
    EXPECT_EQ(Children(Root()), (QStringList{"PANEL1", "PANEL3"}));
}

TEST_F(ProjectCommandsWindow, DeleteAsksRightsSessionAndTheUser)
{
    Commands().mnuAddPanelClick(3);
    // The three obstacles are tried in turn: the user's rights, the open session, then the user's
    // own answer. Each is removed before the next attempt, so that the prompt seen can come from
    // one cause.
    Users().LoggedInUser().SetUser_Type(TAuthority::Editor);
    Commands().DeleteNode();
    EXPECT_EQ(ShownTexts(), QStringList{"Insufficient privilege to delete node"});
    Users().LoggedInUser().SetUser_Type(TAuthority::Administrator);

    TTovraSessionManager &session = *Harness.Window().Context().SessionManager();
    session.SetState(TTovraSessionManager::ssConnected);
    Commands().DeleteNode();
    // Back to idle before the third attempt, which then gets as far as the question. The refusal
    // made while connected is still waiting to be shown and appears with that question in the list
    // below.
    session.SetState(TTovraSessionManager::ssIdle);
    Answer(TPromptAnswer::No);
    Commands().DeleteNode();
    EXPECT_EQ(ShownTexts(), (QStringList{"Insufficient privilege to delete node", "Cannot delete panel while connected",
                                         "Are you sure to delete the panel?\nPANEL1"}));
    EXPECT_EQ(Children(Root()), QStringList{"PANEL1"});
    EXPECT_TRUE(QFile::exists(Folder + "PANEL1.XML"));

    Answer(TPromptAnswer::Yes);
    Commands().mnuDeleteClick();
    EXPECT_TRUE(Children(Root()).isEmpty());
    // The panel was the last thing in its hidden region, so the region goes too; left behind, it
    // would stay in the store with nothing in the tree to delete it by.
    EXPECT_EQ(Project().RegionCount(), 0);
    EXPECT_FALSE(QFile::exists(Folder + "PANEL1.XML"));
    EXPECT_EQ(View().Panels().CurrentPanel(), nullptr);
    EXPECT_EQ(View().SelectedNode(), Root());
}

TEST_F(ProjectCommandsWindow, DeletingASiteUnderTheProjectRemovesItsHiddenRegion)
{
    Commands().mnuAddSiteClick();
    ASSERT_EQ(Project().RegionCount(), 1);
    View().SelectNode(Child(Root(), "Site 1"));
    // A site under the project is selected here, and it refuses a region with the same text as a
    // panel does.
    Commands().mnuAddRegionClick();
    EXPECT_EQ(ShownTexts(), QStringList{"Cannot add region to panel"});
    Answer(TPromptAnswer::Yes);
    Commands().DeleteNode();
    EXPECT_EQ(Project().RegionCount(), 0);
    EXPECT_TRUE(Children(Root()).isEmpty());
}

TEST_F(ProjectCommandsWindow, SaveAsUnderANewNameMovesEverythingToTheNewVersion)
{
    Commands().mnuAddPanelClick(3);
    // The callback does what the real window would do, writing the new version itself before it
    // answers. The command is left to move the open project, the tree, the rights and the log to
    // the name and version it returns.
    Windows->SaveAsWindow = [this](const QString &Name) -> std::optional<TSaveAsAnswer> {
        EXPECT_EQ(Name, "Demo");
        const TSaveAsResult result =
            SaveNewVersion(Project(), &Users().LoggedOnUser(), ProjectsDir(), "NEW", TVersionNumbers{1, 0, 1}, "");
        if (!result.Done)
            return std::nullopt;
        // The numbers 1, 0, 1 come back as the version text 01_00_01, which is also the name of
        // the version's folder.
        return TSaveAsAnswer{"NEW", result.NewVersion};
    };
    Commands().mnuSaveAsClick();
    EXPECT_EQ(Root().data().toString(), "NEW");
    EXPECT_TRUE(Users().UserHasProject(Users().LoggedInUser().User_ID(), "NEW"));
    EXPECT_EQ(LastActivity(), "Project: NEW  Version: 01_00_01 saved");
    const QString newFolder = ProjectsDir() + "NEW/01_00_01/";
    EXPECT_EQ(Project().Folder(), newFolder);

    // The current panel now belongs to the new version.
    TPanelBase *panel = View().Panels().CurrentPanel();
    ASSERT_NE(panel, nullptr);
    // An edit saved after the move shows which folder the loaded panel writes to: the text must
    // turn up in the new version's file and be absent from the old one, which Folder still names.
    panel->Banner().SetPropText("Line_1", "Moved along");
    ASSERT_TRUE(panel->Save());
    EXPECT_TRUE(ReadBytes(newFolder + "PANEL1.XML").contains("Moved along"));
    EXPECT_FALSE(ReadBytes(Folder + "PANEL1.XML").contains("Moved along"));
}

TEST_F(ProjectCommandsWindow, TemplatesAskBeforeOverwritingAndGiveTheirModel)
{
    const QString templates = Harness.AppFolder() + "Template/";
    Commands().mnuAddPanelClick(3);
    // Content that no panel would write, so that it is plain whether the file was overwritten.
    WriteBytes(templates + "T.XML", "keep");
    Windows->TemplateWindow = [](int Mode) { return Mode == 1 ? std::optional<QString>("T") : std::nullopt; };
    Answer(TPromptAnswer::No);
    Commands().mnuSaveAsTemplateClick();
    EXPECT_EQ(ShownTexts(), QStringList{"Overwrite existing template T?"});
    EXPECT_EQ(ReadBytes(templates + "T.XML"), "keep");
    Answer(TPromptAnswer::Yes);
    Commands().mnuSaveAsTemplateClick();
    EXPECT_EQ(ReadBytes(templates + "T.XML"), ReadBytes(Folder + "PANEL1.XML"));
    EXPECT_FALSE(QFile::exists(templates + "T.EXT")); // a conventional panel has none, and says nothing
    EXPECT_EQ(ShownTexts().size(), 2);

    // A conventional template without ".EXT", its model on a line of its own.
    QByteArray moved = ReadBytes(templates + "T.XML");
    // Puts the attribute on a different line from the start of its element, where a search of that
    // first line alone would miss the model.
    moved.replace(" Model=", "\r\n  Model=");
    WriteBytes(templates + "Moved.XML", moved);
    EXPECT_EQ(Commands().TemplateModel("Moved"), TPanelType::KelmA);
    Windows->TemplateWindow = [](int Mode) { return Mode == 0 ? std::optional<QString>("Moved") : std::nullopt; };
    View().SelectNode(Root());
    Commands().mnuCreateFromTemplateClick();
    EXPECT_EQ(Children(Root()), (QStringList{"PANEL1", "PANEL2"}));
    // The document is copied byte for byte, line break included, and not written out anew. The
    // panel still answers to PANEL2, the name it was given when added.
    EXPECT_EQ(ReadBytes(Folder + "PANEL2.XML"), moved);
    ASSERT_NE(View().Panels().CurrentPanel(), nullptr);
    EXPECT_EQ(View().Panels().CurrentPanel()->GetPanelName(), "PANEL2");
    EXPECT_EQ(ShownTexts().size(), 2);

    // A well-formed document whose model is unknown: it must be refused before a panel is added,
    // so the project still has two.
    WriteBytes(templates + "Bad.XML", "<Panel Model=\"Nothing\"/>");
    Windows->TemplateWindow = [](int Mode) { return Mode == 0 ? std::optional<QString>("Bad") : std::nullopt; };
    Commands().mnuCreateFromTemplateClick();
    EXPECT_EQ(ShownTexts().last(), "Template file is not valid: Bad");
    EXPECT_EQ(Children(Root()).size(), 2);
}

TEST_F(ProjectCommandsWindow, ProjectRenameIsCheckedAndMovesFolderAndRights)
{
    ASSERT_TRUE(QDir().mkpath(ProjectsDir() + "Other"));
    // Differs from the existing folder Other in case alone, and must count as a duplicate on every
    // file system.
    EXPECT_FALSE(Commands().RenameProjectFromInspector("Demo", "OTHER"));
    EXPECT_TRUE(Harness.Prompter.Texts().isEmpty());
    EXPECT_EQ(ShownTexts(), QStringList{"Duplicated Project: OTHER"});
    EXPECT_EQ(Project().Project_Name(), "Demo");
    EXPECT_EQ(Root().data().toString(), "Demo");

    // In turn a path separator, the parent folder, a dot inside the name, an empty name, and
    // letters outside Latin-1. The folder listing after the loop shows that none of them left a
    // folder behind, and the last prompt belongs to the last name.
    for (const char *name : {"a/b", "..", "a.b", "", "Проект"}) {
        EXPECT_FALSE(Commands().RenameProjectFromInspector("Demo", QString::fromUtf8(name))) << name;
        EXPECT_EQ(Project().Project_Name(), "Demo");
    }
    EXPECT_EQ(QDir(ProjectsDir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), (QStringList{"Demo", "Other"}));
    EXPECT_EQ(ShownTexts().last(), "A project name can only hold characters of ISO-8859-1 (Latin-1)");
    EXPECT_TRUE(Users().UserHasProject(Users().LoggedInUser().User_ID(), "Demo"));

    ASSERT_TRUE(Commands().RenameProjectFromInspector("Demo", "Demo2"));
    EXPECT_EQ(QDir(ProjectsDir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), (QStringList{"Demo2", "Other"}));
    EXPECT_TRUE(Users().UserHasProject(Users().LoggedInUser().User_ID(), "Demo2"));
    // The right is moved, not copied: the user must no longer hold the old name.
    EXPECT_FALSE(Users().UserHasProject(Users().LoggedInUser().User_ID(), "Demo"));
    EXPECT_EQ(LastActivity(), "Project Renamed: Demo -> Demo2");
    EXPECT_EQ(Project().Folder(), ProjectsDir() + "Demo2/01_00_00/");
    EXPECT_EQ(Root().data().toString(), "Demo2");
    // The store goes on saving into the moved folder.
    Commands().mnuAddPanelClick(3);
    EXPECT_TRUE(QFile::exists(ProjectsDir() + "Demo2/01_00_00/PANEL1.XML"));
    // No save is asked for here; adding the panel is enough to write the project's own file.
    EXPECT_TRUE(ReadBytes(ProjectsDir() + "Demo2/01_00_00/Project.XML").contains("PANEL1"));
}

TEST_F(ProjectCommandsWindow, PanelRenameFollowsInStoreLogAndCopies)
{
    Commands().mnuAddPanelClick(9);
    ASSERT_NE(View().Panels().CurrentTovraPanel(), nullptr);
    WriteBytes(Folder + "panel3.xml", "<Panel/>");
    EXPECT_FALSE(Commands().RenamePanelFromInspector("PANEL1", "PANEL3"));
    EXPECT_EQ(ShownTexts(), QStringList{"Panel name must be unique"});
    EXPECT_FALSE(Commands().RenamePanelFromInspector("PANEL1", "a/b"));

    ASSERT_TRUE(Commands().RenamePanelFromInspector("PANEL1", "PANEL2"));
    EXPECT_EQ(LastActivity(), "Rename panel from PANEL1 to PANEL2");
    EXPECT_EQ(Project().GetPanelProperty(0, 0, 0, "ItemName"), "PANEL2");
    EXPECT_EQ(Children(Root()), QStringList{"PANEL2"});
    // An addressable panel has four files, which must move together. Checking that the old names
    // are gone tells a rename from a copy.
    for (const char *extension : {".XML", ".ACT", ".AMP", ".DIA"}) {
        EXPECT_TRUE(QFile::exists(Folder + "PANEL2" + extension)) << extension;
        EXPECT_FALSE(QFile::exists(Folder + "PANEL1" + extension)) << extension;
    }
    // The three further panels kept beside the current one must still be loaded after their files
    // have changed names.
    EXPECT_NE(View().Panels().ReadPanel(), nullptr);
    EXPECT_NE(View().Panels().MappingPanel(), nullptr);
    EXPECT_NE(View().Panels().DiagnosticsPanel(), nullptr);
    EXPECT_EQ(View().Panels().CurrentPanel()->GetPanelName(), "PANEL2");
}

TEST_F(ProjectCommandsWindow, CloseHidesTheProjectViewAndItsItems)
{
    Commands().mnuAddPanelClick(3);
    TTovraSessionManager &session = *Harness.Window().Context().SessionManager();
    session.SetState(TTovraSessionManager::ssConnected);
    Commands().mnuCloseClick();
    EXPECT_NE(View().Panels().CurrentPanel(), nullptr); // connected: No to the disconnect question
    EXPECT_TRUE(View().ProjViewer()->isVisible());
    // While the connection is being made there is no question to answer: the command gives its
    // message and leaves the project open.
    session.SetState(TTovraSessionManager::ssConnecting);
    Commands().mnuCloseClick();
    EXPECT_NE(View().Panels().CurrentPanel(), nullptr);
    EXPECT_EQ(ShownTexts(), (QStringList{"Do you want to disconnect from communication?",
                                         "Trying to connect. Please Wait..."}));
    session.SetState(TTovraSessionManager::ssIdle);
    Commands().mnuCloseClick();
    EXPECT_EQ(View().Panels().CurrentPanel(), nullptr);
    EXPECT_FALSE(View().ProjViewer()->isVisible());
    EXPECT_FALSE(FindMenuItem(Harness.Window(), "mnuSave")->isEnabled());
    EXPECT_FALSE(FindMenuItem(Harness.Window(), "mnuReportSystemProject")->isEnabled());
}

// From an empty folder to a saved change, with the real project manager and project name windows.
TEST(ProjectCommandsEndToEnd, FirstRunToSavedZone)
{
    // Declared first so that it is destroyed last: both harnesses below work in this folder, and
    // the second one needs what the first left there.
    QTemporaryDir app;
    const QString appFolder = app.path() + QStringLiteral("/");
    QStringList shown;
    test::THarnessSetup setup;
    setup.Edition = 0;
    setup.AppFolder = appFolder;
    // Called for each harness. It takes the scripted answers for an administrator and hands them
    // to a second set of windows that also notes in shown which window was asked for. The cast
    // holds as long as ScriptedAdministrator returns a TScriptedLogonWindows.
    setup.LogonWindows = [&shown](TUsers &Users, TRegIniObj &Settings, quint8 Edition) {
        std::unique_ptr<ILogonWindows> windows = test::ScriptedAdministrator(Users, Settings, Edition);
        auto *scripted = static_cast<test::TScriptedLogonWindows *>(windows.get());
        auto recorded = std::make_unique<test::TScriptedLogonWindows>(Users, &shown);
        recorded->NewUser = scripted->NewUser;
        recorded->Logons = scripted->Logons;
        return std::unique_ptr<ILogonWindows>(std::move(recorded));
    };
    setup.OpenProjectsOnFirstRun = true;
    QString folder;
    {
        // The first activation opens the project manager by itself.
        bool managerShown = false;
        // Has to be arranged before the harness exists, because the window opens the manager
        // without a command from the test.
        test::OnModalOf<TFormProject>([&managerShown](TFormProject *Manager) {
            managerShown = true;
            EXPECT_TRUE(Manager->lvUser->isVisible());
            // The name window opens inside the click on New below, so its handler must be in place
            // before that click.
            test::OnModalOf<TFormProjectName>([](TFormProjectName *Name) {
                Name->edProjectName->setText(QStringLiteral("Demo"));
                Name->BitBtnOk->click();
            });
            Manager->btnNew->click();
            // A failed ASSERT leaves this lambda, not the test. managerShown is already true by
            // then, so the test goes on to wait for the project node and fails there.
            ASSERT_GT(Manager->lvVersion->topLevelItemCount(), 0);
            Manager->lvVersion->setCurrentItem(Manager->lvVersion->topLevelItem(0));
            Manager->btnOpen->click();
        });
        // The modal manager takes the activation from the main window, so the harness's wait for
        // an active window is not asked here.
        test::TMainWindowHarness harness(setup);
        EXPECT_EQ(shown, QStringList{"NewUser"}); // "Add Administrator" on the empty store
        ASSERT_TRUE(QTest::qWaitFor([&] { return managerShown; }, 10000));
        EXPECT_FALSE(harness.Window().FirstRun);
        TMainWindowProject &view = harness.Window().ProjectView();
        // The manager having been shown does not mean that the project is open yet; the caption of
        // the project node tells when it is.
        ASSERT_TRUE(QTest::qWaitFor([&] { return view.TreeModel()->index(0, 0).data().toString() == "Demo"; }, 10000));
        folder = harness.Window().Context().Project()->Folder();

        FindMenuItem(harness.Window(), "mnuAddKelmA")->trigger();
        EXPECT_EQ(view.SelectedNode().data().toString(), "PANEL1");
        EXPECT_TRUE(view.Replicas().Page("pcKelmA")->isVisible());

        QModelIndex idc;
        const QModelIndex panelNode = view.SelectedNode();
        // A depth-first search for the first node named IDC 1. It is a std::function because the
        // lambda calls itself by name.
        std::function<void(const QModelIndex &)> find = [&](const QModelIndex &Node) {
            for (int row = 0; row < view.TreeModel()->rowCount(Node) && !idc.isValid(); ++row) {
                const QModelIndex child = view.TreeModel()->index(row, 0, Node);
                if (child.data().toString() == "IDC 1")
                    idc = child;
                // Also runs for the node just found, but the loop condition then ends at once, so
                // the result is not replaced.
                find(child);
            }
        };
        find(panelNode);
        ASSERT_TRUE(idc.isValid());
        view.SelectNode(idc);
        // The edit goes through the object the inspector shows, which also proves that selecting
        // the node brought the zone there.
        TPropBase *zone = harness.Window().Inspector()->CurrentObject();
        ASSERT_NE(zone, nullptr);
        zone->SetPropText("Zone_Type", "Supervisory_Latching");
        zone->SetPropText("IDC_Class", "A");
        FindMenuItem(harness.Window(), "mnuSave")->trigger();
        EXPECT_TRUE(harness.Prompter.Texts().isEmpty()) << harness.Prompter.Texts().join('|').toStdString();

        // A separate panel read from the file, so the check sees what was written to disk and not
        // the values held by the window.
        TPanelKelmA saved;
        ASSERT_TRUE(saved.LoadFromFile(folder + "PANEL1.XML"));
        saved.CreateProperties();
        bool found = false;
        // Zones are numbered from 1. Both values must be on the same zone; two zones with one each
        // would not do.
        for (int i = 1; i <= saved.IDCZoneCount() && !found; ++i) {
            TPropBase &candidate = saved.IDCZoneAt(i);
            found = candidate.GetPropText("Zone_Type") == "Supervisory_Latching" && candidate.GetPropText("IDC_Class") == "A";
        }
        EXPECT_TRUE(found);
    }
    // Emptied so that the list below holds what the second start alone asked for.
    shown.clear();
    // The same setup over the same folder, after the first window is gone. The user store now has
    // its administrator, so a logon is asked for instead of a new user, and the first-run opening
    // of the manager does not come again.
    test::TMainWindowHarness restarted(setup);
    EXPECT_EQ(restarted.Window().StartResult(), TStartupResult::LoggedOn);
    EXPECT_EQ(shown, QStringList{"Logon"});
    EXPECT_FALSE(restarted.Window().FirstRun);
}

} // namespace
} // namespace qorv
