#pragma once
// A project "P" (version 01_00_00) in a temporary projects folder, opened in the main window's
// project tree with the panels given, the user an administrator.
#include <gtest/gtest.h>

#include <QDir>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <utility>
#include <vector>

#include "foundation/BuiltinFiles.h"
#include "foundation/TovraFiles.h"
#include "projects/PanelFiles.h"
#include "projects/PropProject.h"
#include "ui/windows/FormQORV.h"
#include "ui/windows/MainWindowProject.h"

namespace qorv::test {

class TProjectInWindow
{
public:
    // Fatal failures of the set-up are reported through gtest; check HasFatalFailure after.
    void Open(TFormQORV &Window, const std::vector<std::pair<TPanelType, QString>> &Panels)
    {
        FView = &Window.ProjectView();
        Folder = Temp.path() + QStringLiteral("/Projects/P/01_00_00/");
        ASSERT_TRUE(QDir().mkpath(Folder));
        WriteTextFileIfMissing(ProjectXml(), DefaultProjectXml(QStringLiteral("P"), QStringLiteral("01_00_00")));
        ASSERT_TRUE(Project.OpenProjectFile(ProjectXml()));
        Project.SetFolder(Folder);
        Project.SetUser(&User);
        TovraFiles->SetProject(&Project);
        for (const auto &[type, name] : Panels) {
            ASSERT_TRUE(Project.InsertPanelInNewRegion(Project.RegionCount(), name, type));
            ASSERT_TRUE(WritePanelFiles(Folder, type, name));
        }
        FView->Project = &Project;
        FView->Authority = [] { return TAuthority::Administrator; };
        FView->BuildProjectTree(QStringLiteral("P"));
    }
    ~TProjectInWindow()
    {
        if (FView)
            FView->Project = nullptr;
        if (TovraFiles)
            TovraFiles->SetProject(nullptr);
    }

    QString ProjectXml() const { return Folder + QStringLiteral("Project.XML"); }
    // The node of a panel by its caption; invalid when none.
    QModelIndex PanelNode(const QString &Name) const
    {
        QStandardItemModel &model = *FView->TreeModel();
        const QModelIndex root = model.index(0, 0);
        for (int row = 0; row < model.rowCount(root); ++row)
            if (model.index(row, 0, root).data().toString() == Name)
                return model.index(row, 0, root);
        return {};
    }

    QTemporaryDir Temp;
    QString Folder;
    TProjectUserStandIn User{TAuthority::Administrator, {QStringLiteral("P")}};
    TPropProject Project;

private:
    TMainWindowProject *FView = nullptr;
};

} // namespace qorv::test
