#pragma once
// The real main window over a project store in a temporary folder, with the panels a test adds and
// the tree built over them; the logged-on level is Level.
#include <gtest/gtest.h>

#include <QDir>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <optional>

#include "MainWindowHarness.h"
#include "foundation/BuiltinFiles.h"
#include "projects/PanelFiles.h"
#include "projects/PropProject.h"
#include "properties/inspector/FormObjectInspector.h"
#include "ui/tree/TreeNodes.h"
#include "ui/windows/FormQORV.h"
#include "ui/windows/MainWindowProject.h"

namespace qorv::test {

class ProjectViewFixture : public ::testing::Test
{
protected:
    // Adds the test's panels (AddPanel) before the tree is built.
    virtual void AddPanels() = 0;

    void SetUp() override
    {
        ASSERT_TRUE(Harness.Active);
        Folder = Temp.path() + QStringLiteral("/Projects/P/01_00_00/");
        ASSERT_TRUE(QDir().mkpath(Folder));
        const QString xml = Folder + QStringLiteral("Project.XML");
        WriteTextFileIfMissing(xml, DefaultProjectXml(QStringLiteral("P"), QStringLiteral("01_00_00")));
        ASSERT_TRUE(Project.OpenProjectFile(xml));
        Project.SetFolder(Folder);
        Project.SetUser(&User);
        TovraFiles->SetProject(&Project);
        AddPanels();
        View().Project = &Project;
        View().Authority = [this] { return Level; };
        View().BuildProjectTree(QStringLiteral("P"));
    }
    void TearDown() override { TovraFiles->SetProject(nullptr); }

    void AddPanel(TPanelType Type, const QString &Name)
    {
        ASSERT_TRUE(Project.InsertPanelInNewRegion(Project.RegionCount(), Name, Type));
        ASSERT_TRUE(WritePanelFiles(Folder, Type, Name));
    }
    TMainWindowProject &View() { return Harness.Window().ProjectView(); }
    QStandardItemModel &Model() { return *View().TreeModel(); }
    // The node of a panel (by caption), or the node with Code under it.
    QModelIndex PanelNode(const QString &Name)
    {
        const QModelIndex root = Model().index(0, 0);
        for (int row = 0; row < Model().rowCount(root); ++row)
            if (Model().index(row, 0, root).data().toString() == Name)
                return Model().index(row, 0, root);
        return {};
    }
    void Select(const QString &Panel, std::optional<int> Code = std::nullopt)
    {
        const QModelIndex panel = PanelNode(Panel);
        View().SelectNode(Code ? FindByCode(panel, *Code) : panel);
    }
    std::optional<int> SelectedCode() { return NodeCode(View().SelectedNode()); }
    TFormObjectInspector &Inspector() { return *Harness.Window().Inspector(); }

    TMainWindowHarness Harness;
    QTemporaryDir Temp;
    QString Folder;
    TProjectUserStandIn User{TAuthority::Administrator, {QStringLiteral("P")}};
    TAuthority Level = TAuthority::Administrator;
    TPropProject Project;
};

} // namespace qorv::test
