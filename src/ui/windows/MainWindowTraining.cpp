#include "ui/windows/MainWindowTraining.h"

#include <QMainWindow>
#include <QMenu>

#include "foundation/Common.h"
#include "foundation/Exception.h"
#include "foundation/TovraFiles.h"

namespace qorv {

TMainWindowTraining::TMainWindowTraining(QMainWindow &Window, TProjectFolder &Project, QWidget *Inspector, QMenu *Help)
    : FWindow(Window), FProject(Project), FInspector(Inspector),
      FController(std::make_unique<TTrainingController>(*this, TTrainingServices{FMedia, FVoice, FSleeper})),
      FFrontHandlers(std::make_unique<TFrontHandlers>())
{
    FController->AddMenuItems(Help);
    // Stand-in until the main window's device-map command exists (the project commands' work).
    FFrontHandlers->ShowDeviceMap = [] {
        throw Exception(TranslateText(QStringLiteral("The device map is not available yet")));
    };
}

TMainWindowTraining::~TMainWindowTraining() = default;

QWidget *TMainWindowTraining::Window() { return &FWindow; }

void TMainWindowTraining::SetProjectName(const QString &Name) { FProjectName = Name; }

void TMainWindowTraining::SetProjectFolder(const QString &Folder) { FProject.SetFolder(Folder); }

void TMainWindowTraining::CloseProjectView()
{
    // Stand-in: there is no project view to close until the project commands are built; the
    // training windows are closed by the controller itself.
}

void TMainWindowTraining::OpenProjectFile(const QString &FileName)
{
    // Stand-in: the project store cannot open a project in the main window until the project
    // commands are built, so the training mode does not start.
    throw Exception(TranslateText(QStringLiteral("Cannot open the training project yet: ")) + FileName);
}

// Stand-ins for the project tree and its views (not built yet); not reached while OpenProjectFile
// refuses.
void TMainWindowTraining::BuildProjectTree(const QString &) {}
void TMainWindowTraining::ShowProject() {}
void TMainWindowTraining::ActivateFirstChildNode() {}

void TMainWindowTraining::HideInspectorAndModem()
{
    if (FInspector)
        FInspector->hide();
}

// Stand-in: the narrator picture comes with the main window's layout of the panel fronts.
void TMainWindowTraining::ShowNarratorImage() {}

// Stand-ins: no panel front is shown until the replicas are built.
QTabWidget *TMainWindowTraining::CurrentFront() { return nullptr; }
QLabel *TMainWindowTraining::DisplayLine(int) { return nullptr; }

} // namespace qorv
