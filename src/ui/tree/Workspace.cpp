/*
 * Passes on what happens to the project and the panel set as signals, and hands the set's
 * questions to the object given to Ask. Project changes are noticed by comparing the store's
 * present folder with the folder last announced.
 */
#include "ui/tree/Workspace.h"

#include "panels/TovraPanel.h"
#include "projects/PropProject.h"


namespace qorv {

// FPanels is declared last, so the host it receives here already has its other members set, and
// they outlive it on destruction.
TWorkspace::TWorkspace(IPrompter &Prompter, IBusyNotice &Busy, QObject *Parent)
    : QObject(Parent), FPrompter(Prompter), FPanels(*this, Prompter, Busy)
{
}

TWorkspace::~TWorkspace() = default;

void TWorkspace::SetProject(TPropProject *Project)
{
    FProject = Project;
    FollowProject();
}

bool TWorkspace::ProjectOpen() const { return FProject && FProject->IsOpen(); }

void TWorkspace::FollowProject()
{
    const QString folder = ProjectOpen() ? FProject->Folder() : QString();
    if (folder == FAnnouncedFolder)
        return;
    const bool wasOpen = !FAnnouncedFolder.isEmpty();
    // Stored before the signals, so a listener that calls FollowProject again causes no repeat.
    // Going from folder A to B emits ProjectClosed, ProjectOpened, then StateChanged.
    FAnnouncedFolder = folder;
    if (wasOpen)
        emit ProjectClosed();
    if (!folder.isEmpty())
        emit ProjectOpened();
    emit StateChanged();
}

bool TWorkspace::SessionConnected() { return FAnswers && FAnswers->SessionConnected(); }

void TWorkspace::StartDisconnect()
{
    if (FAnswers)
        FAnswers->StartDisconnect();
}

bool TWorkspace::SaveAndCloseOpenPanels() { return !FAnswers || FAnswers->SaveAndCloseOpenPanels(); }

void TWorkspace::CurrentPanelLoaded(TPanelBase &Panel) { emit PanelLoaded(Panel); }

void TWorkspace::BindCommunicationLog(TPanelBase *Panel)
{
    emit CurrentPanelChanged(Panel);
    emit StateChanged();
}

void TWorkspace::TovraPanelReady(TTovraPanel &Panel) { emit TovraPanelLoaded(Panel); }

void TWorkspace::ReleasingPanel(TPanelBase &Panel) { emit PanelReleasing(Panel); }

} // namespace qorv

#include "moc_Workspace.cpp"
