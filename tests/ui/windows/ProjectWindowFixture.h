#pragma once
// The real main window over a project "P" (version 01_00_00) of one region per panel, written in a
// temporary projects folder and shown in the window's tree; the logged-on level is Level.
#include <gtest/gtest.h>

#include <QDir>
#include "ui/tree/ProjectTreeModel.h"
#include <QTemporaryDir>
#include <QTreeView>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "MainWindowHarness.h"
#include "foundation/AtomicFile.h"
#include "foundation/BuiltinFiles.h"
#include "foundation/TovraFiles.h"
#include "projects/PanelFiles.h"
#include "projects/ProjectUser.h"
#include "projects/PropProject.h"
#include "properties/inspector/FormObjectInspector.h"
#include "ui/tree/TreeNodes.h"
#include "ui/windows/FormQORV.h"
#include "ui/windows/MainWindowProject.h"
#include "ui/windows/replicas/ReplicaRegistry.h"

namespace qorv::test {

using TPanelList = std::vector<std::pair<TPanelType, QString>>;

// The project alone, for a test that makes its own harness: declare it after the harness, so that
// it lets go of the window before the window goes.
class TProjectInWindow : private IUserAuthority
{
public:
    // Fatal failures of the set-up are reported through gtest; check HasFatalFailure after.
    void Open(TFormQORV &Window, const TPanelList &Panels)
    {
        FView = &Window.ProjectView();
        Folder = Temp.path() + QStringLiteral("/Projects/P/01_00_00/");
        ASSERT_TRUE(QDir().mkpath(Folder));
        WriteTextFileIfMissing(ProjectXml(), DefaultProjectXml(QStringLiteral("P"), QStringLiteral("01_00_00")));
        ASSERT_TRUE(Project.OpenProjectFile(ProjectXml()));
        Project.SetFolder(Folder);
        Project.SetUser(&User);
        TovraFiles->SetProject(&Project);
        for (const auto &[type, name] : Panels)
            AddPanel(type, name);
        FView->Workspace().SetProject(&Project);
        FShownAuthority = FView->Authority();
        FView->SetAuthority(this);
        FView->BuildProjectTree(QStringLiteral("P"));
    }
    ~TProjectInWindow()
    {
        if (FView) {
            FView->SetAuthority(FShownAuthority);
            FView->Workspace().SetProject(nullptr);
        }
        if (TovraFiles)
            TovraFiles->SetProject(nullptr);
    }

    // A panel in a region of its own, its documents written.
    void AddPanel(TPanelType Type, const QString &Name)
    {
        ASSERT_TRUE(Project.InsertPanelInNewRegion(Project.RegionCount(), Name, Type));
        ASSERT_TRUE(WritePanelFiles(Folder, Type, Name));
    }
    QString ProjectXml() const { return Folder + QStringLiteral("Project.XML"); }
    // The node of a panel by its caption; invalid when none.
    QModelIndex PanelNode(const QString &Name) const { return PanelNodeIn(*FView->TreeModel(), Name); }
    static QModelIndex PanelNodeIn(const TProjectTreeModel &Model, const QString &Name)
    {
        const QModelIndex root = Model.index(0, 0);
        for (int row = 0; row < Model.rowCount(root); ++row)
            if (Model.index(row, 0, root).data().toString() == Name)
                return Model.index(row, 0, root);
        return {};
    }

    QTemporaryDir Temp;
    QString Folder;
    TProjectUserStandIn User{TAuthority::Administrator, {QStringLiteral("P")}};
    TAuthority Level = TAuthority::Administrator;
    TPropProject Project;

private:
    TAuthority ShownAuthority() const override { return Level; }

    TMainWindowProject *FView = nullptr;
    const IUserAuthority *FShownAuthority = nullptr;
};

// The scripted harness's window with the project.
class TProjectWindowFixture : public ::testing::Test
{
protected:
    // Project "P" with the panels, each in a region of its own, its tree built.
    void OpenProject(const TPanelList &Panels)
    {
        ASSERT_TRUE(Harness.Active);
        Opened.Open(Harness.Window(), Panels);
    }

    void AddPanel(TPanelType Type, const QString &Name) { Opened.AddPanel(Type, Name); }
    TFormQORV &Window() { return Harness.Window(); }
    TMainWindowProject &View() { return Harness.Window().ProjectView(); }
    TProjectTreeModel &Model() { return *View().TreeModel(); }
    QString ProjectXml() const { return Opened.ProjectXml(); }
    // The node of a panel (by caption), or the node with Code under it.
    // The window's own tree: a test may open its project some other way than OpenProject.
    QModelIndex PanelNode(const QString &Name) { return TProjectInWindow::PanelNodeIn(Model(), Name); }
    void Select(const QString &Panel, std::optional<int> Code = std::nullopt)
    {
        const QModelIndex panel = PanelNode(Panel);
        View().SelectNode(Code ? FindByCode(panel, *Code) : panel);
    }
    std::optional<int> SelectedCode() { return NodeCode(View().SelectedNode()); }
    // The codes of every selected node, in ascending order (-1 for a node without one).
    QList<int> SelectedCodes()
    {
        QList<int> codes;
        for (const QModelIndex &index : View().Tree()->selectionModel()->selectedIndexes())
            codes << NodeCode(index).value_or(-1);
        std::sort(codes.begin(), codes.end());
        return codes;
    }
    // A control of the replicas by name; a failure when there is none.
    template <class W = QWidget>
    W *Control(const QString &Name)
    {
        W *control = View().Replicas().Find<W>(Name);
        EXPECT_TRUE(control) << Name.toStdString();
        return control;
    }
    TFormObjectInspector &Inspector() { return *Harness.Window().Inspector(); }

    TMainWindowHarness Harness;
    TProjectInWindow Opened;
    // The project's parts under the names the tests use.
    QTemporaryDir &Temp = Opened.Temp;
    QString &Folder = Opened.Folder;
    TProjectUserStandIn &User = Opened.User;
    TAuthority &Level = Opened.Level;
    TPropProject &Project = Opened.Project;
};

} // namespace qorv::test
