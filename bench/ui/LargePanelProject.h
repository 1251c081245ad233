#pragma once
// A project "P" with one large addressable panel "PANEL" (see LargePanel.h) under Folder, opened in
// the real main window of Harness with its tree built.
#include "LargePanel.h"
#include "MainWindowHarness.h"

#include <QDir>
#include <QModelIndex>

#include <benchmark/benchmark.h>

#include <string>

#include "foundation/BuiltinFiles.h"
#include "panels/DefaultDevices.h"
#include "projects/PanelFiles.h"
#include "projects/PropProject.h"
#include "ui/startup/AppContext.h"
#include "ui/tree/ProjectTreeModel.h"
#include "ui/windows/MainWindowProject.h"

namespace qorv::test {

// Empty when all went well, else what failed.
inline QString OpenLargePanelProject(TMainWindowHarness &Harness, const QString &Folder)
{
    if (!Harness.Active || !DefaultDevices)
        return QStringLiteral("the main window did not start");
    TFormQORV &Window = Harness.Window();
    TPropProject &project = *Window.Context().Project();
    const QString folder = Folder + QStringLiteral("/Projects/P/01_00_00/");
    const QString name = QStringLiteral("PANEL");
    QDir().mkpath(folder);
    WriteTextFileIfMissing(folder + QStringLiteral("Project.XML"), DefaultProjectXml(QStringLiteral("P"), QStringLiteral("01_00_00")));
    if (!project.OpenProjectFile(folder + QStringLiteral("Project.XML")))
        return QStringLiteral("cannot open the project");
    project.SetFolder(folder);
    if (!project.InsertPanelInNewRegion(0, name, TPanelType::RuvoB) || !WritePanelFiles(folder, TPanelType::RuvoB, name))
        return QStringLiteral("cannot add the panel");
    if (const QString error = WriteLargePanel(name); !error.isEmpty())
        return error;
    Window.ProjectView().BuildProjectTree(QStringLiteral("P"));
    return {};
}

// Opens the project for a benchmark; false, with the benchmark skipped for the reason, where it could not.
inline bool OpenLargePanelProject(benchmark::State &State, TMainWindowHarness &Harness, const QString &Folder)
{
    const QString error = OpenLargePanelProject(Harness, Folder);
    if (error.isEmpty())
        return true;
    static std::string message;
    message = error.toStdString();
    State.SkipWithError(message.c_str());
    return false;
}

// The tree node of the project's one panel.
inline QModelIndex LargePanelNode(TMainWindowProject &View)
{
    return View.TreeModel()->index(0, 0, View.TreeModel()->index(0, 0));
}

} // namespace qorv::test
