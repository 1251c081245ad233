#pragma once
// What the main window says of the program as a whole, for its parts: the program's state, and the
// commands and menus following it (the main window implements it).
#include "ui/commands/CommandStates.h"

namespace qorv {

class TPanelBase;

class IMainWindowState
{
public:
    virtual ~IMainWindowState() = default;
    // The one place the state is taken from the window's pieces.
    virtual TProgramState ProgramState() const = 0;
    // The state may have changed: the commands follow it at once.
    virtual void UpdateCommandStates() = 0;
    // The menus by the current panel, the logged-on user's rights and the edition.
    virtual void UpdateMenusForPanel(const TPanelBase *CurrentPanel) = 0;
    // Before whatever would free or replace the current panel: a job running on it ends once the
    // user agrees. False: the user keeps the job, and the panel stays.
    virtual bool LetGoOfJobPanel() = 0;
};

} // namespace qorv
