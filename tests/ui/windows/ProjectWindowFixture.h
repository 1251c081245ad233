#pragma once
// The real main window over a project of one region per panel, written in a temporary project
// folder and shown in its tree; the logged-on level is Level.
#include <gtest/gtest.h>

#include <QDir>
#include <QStandardItemModel>
#include <QTemporaryDir>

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

namespace qorv::test {

class TProjectWindowFixture : public ::testing::Test
{
protected:
    // Project "P" with the panels, each in a region of its own, its tree built.
    void OpenProject(const std::vector<std::pair<TPanelType, QString>> &Panels)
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
        for (const auto &[type, name] : Panels)
            AddPanel(type, name);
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
