#pragma once
// What the user works on: the open project and its panels (the panel set, and through it each
// panel's read, mapping and diagnostics copies). The workspace is the one object that says what
// changed; the main window's parts connect to its signals instead of reaching each other:
//
//   PanelLoaded          a panel became current after a good load (its labels, rules, history)
//   TovraPanelLoaded     an addressable panel became current (its pages, LEDs and menus)
//   CurrentPanelChanged  after every load and when the current panel is freed (none: no panel)
//   PanelReleasing       a panel is about to be freed: whatever points into it lets go
//   ProjectOpened        a project was opened (or another one took its place)
//   ProjectClosed        the open project was let go
//   StateChanged         after any of the above: what the commands depend on may differ
//
// The signals are emitted as it happens: a listener connected directly runs while the panel it is
// told about is whole. What the set must ask before it frees panels (the session, the save of the
// open panels) needs an answer, which a signal cannot give: the main window answers through Ask().
#include "foundation/IBusyNotice.h"
#include "foundation/IPrompter.h"
#include "ui/tree/PanelSet.h"

#include <QObject>
#include <QString>

namespace qorv {

class TPanelBase;
class TPropProject;
class TTovraPanel;

class TWorkspace : public QObject, private IPanelSetHost
{
    Q_OBJECT
public:
    // Prompter: where a panel that cannot be opened is said; Busy: the notice while an addressable
    // panel's documents load.
    TWorkspace(IPrompter &Prompter, IBusyNotice &Busy, QObject *Parent = nullptr);
    ~TWorkspace() override;

    // The project store, whose document is the open project (none until the store exists).
    TPropProject *Project() const { return FProject; }
    void SetProject(TPropProject *Project);
    bool ProjectOpen() const;
    // The project may have been opened, replaced or closed: says which, once each.
    void FollowProject();

    TPanelSet &Panels() { return FPanels; }
    const TPanelSet &Panels() const { return FPanels; }

    // Who answers the set's questions (the session connected? may the open panels go?); none: no
    // session, and the open panels go without a save.
    void Ask(IPanelSetHost *Answers) { FAnswers = Answers; }

signals:
    void PanelLoaded(qorv::TPanelBase &Panel);
    void TovraPanelLoaded(qorv::TTovraPanel &Panel);
    void CurrentPanelChanged(qorv::TPanelBase *Panel);
    void PanelReleasing(qorv::TPanelBase &Panel);
    void ProjectOpened();
    void ProjectClosed();
    void StateChanged();

private:
    // IPanelSetHost
    bool SessionConnected() override;
    void StartDisconnect() override;
    bool SaveAndCloseOpenPanels() override;
    void CurrentPanelLoaded(TPanelBase &Panel) override;
    void BindCommunicationLog(TPanelBase *Panel) override;
    void TovraPanelReady(TTovraPanel &Panel) override;
    void ReleasingPanel(TPanelBase &Panel) override;

    IPrompter &FPrompter;
    IPanelSetHost *FAnswers = nullptr;
    TPropProject *FProject = nullptr;
    // The project's folder as last announced; empty: none open.
    QString FAnnouncedFolder;
    TPanelSet FPanels;
};

} // namespace qorv
