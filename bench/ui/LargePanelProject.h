#pragma once
// A project "P" with one large addressable panel "PANEL" (see LargePanel.h) under Folder, opened in
// the real main window of Harness with its tree built.
#include "LargePanel.h"
#include "MainWindowHarness.h"

#include <QDir>

#include "foundation/BuiltinFiles.h"
#include "panels/DefaultDevices.h"
#include "projects/PanelFiles.h"
#include "projects/PropProject.h"
#include "ui/startup/AppContext.h"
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

} // namespace qorv::test
