/*
 * Runs the checks that stand between the user's Write To Panel or Validate Project command and the
 * session manager. Four replaceable function members hold the checks; the constructor publishes
 * them with their defaults, and Write calls three of them in a fixed order around the
 * releasing-circuit check. A failed circuit check or validation ends the write before the panel
 * has been changed by the later steps. Once everything has passed, the session takes over and
 * reports back through the controller.
 */
#include "ui/connection/WriteGate.h"

#include "diagnostics/mapping/MappingInfo.h"
#include "diagnostics/mapping/ShortAddresses.h"
#include "foundation/Common.h"
#include "panels/TovraPanel.h"
#include "reports/validation/ValidateProject.h"
#include "ui/Prompter.h"
#include "ui/SeamRegistry.h"
#include "ui/connection/ConnectionController.h"

namespace qorv {

namespace {

// The texts are run together with no separator, so a line break between two findings has to be
// part of an entry's own text.
QString Joined(const std::vector<TRELError> &Entries)
{
    QString text;
    for (const TRELError &entry : Entries)
        text += entry.Text;
    return text;
}

} // namespace

QString RelWarningText(const TRELErrors &Errors)
{
    return Joined(Errors.First) + u'\n'
           + Tx("Each REL pre-release circuit should be properly configured in correlations.") + u'\n'
           + Tx("Please refer to Releasing Modules topics in the Help System for more details.");
}

QString RelErrorText(const TRELErrors &Errors)
{
    return Joined(Errors.Second) + u'\n' + Tx("Each REL pre-release circuit in a correlation must be a member of a")
           + u'\n' + Tx(" correlation that has a Reset-Restore input.") + u'\n'
           + Tx("Please refer to Releasing Modules topics in the Help System for more details.");
}

// Both boxes can appear in one call, warnings first, and an empty list shows none. Whether the
// write stops is decided by the caller from the check's result, not here.
void ShowRelErrors(IPrompter &Prompter, const TRELErrors &Errors)
{
    if (!Errors.First.empty())
        Prompter.Warning(MessageCaption(), RelWarningText(Errors));
    if (!Errors.Second.empty())
        Prompter.Error(MessageCaption(), RelErrorText(Errors));
}

TWriteGate::TWriteGate(TConnectionController &Controller, TSeamRegistry &Seams) : FController(Controller)
{
    Publish(Seams, QStringLiteral("gate.CheckProjectBeforeWrite"), CheckProjectBeforeWrite,
            [&Controller](TTovraPanel &Panel, TTovraPanel *MappingCopy) {
                // The qorv:: prefix is needed: inside the constructor the bare name finds the
                // function member first. The controller is captured by reference, so it must
                // outlive this default.
                return qorv::CheckProjectBeforeWrite(&Panel, MappingCopy, Controller.Prompter());
            });
    Publish(Seams, QStringLiteral("gate.TransferMappingInfo"), TransferMappingInfo,
            [](TTovraPanel &MappingCopy, TTovraPanel &Panel) { qorv::TransferMappingInfo(MappingCopy, Panel); });
    Publish(Seams, QStringLiteral("gate.AssignShortAddresses"), AssignShortAddresses,
            [](TTovraPanel &Panel) { qorv::AssignShortAddresses(Panel); });
    Publish(Seams, QStringLiteral("gate.ValidateProject"), ValidateProject,
            [](TTovraPanel &Panel, TTovraPanel *MappingCopy) { return qorv::ValidateProject(&Panel, MappingCopy); });
}

void TWriteGate::ValidateProjectCommand()
{
    FController.HideFloatingWindows();
    guarded(QString(), [this] {
        IConnectionWindow &window = FController.Window();
        TTovraPanel *panel = window.CurrentTovraPanel();
        if (!panel || !ValidateProject(*panel, window.MappingPanel()))
            return;
        // The panel is looked up again: the report's preview may have run an event loop.
        panel = window.CurrentTovraPanel();
        // If the panel has gone by now, canada is false and the "No warnings" text is shown.
        const bool canada = panel && panel->Panel().Marketplace() == TCountry::Canada;
        FController.Prompter().Information(MessageCaption(), canada ? Tx("No errors found in project")
                                                                    : Tx("No warnings found in project"));
    });
    // Placed after the guarded block so that the early return inside it still brings the windows
    // back.
    FController.RestoreFloatingWindows();
}

void TWriteGate::WriteToPanel()
{
    guarded(Tx("Write to panel "), [this] {
        FController.HideFloatingWindows();
        // The status window comes back after the write in any case.
        FController.SetRemembered(TFloating::CommStatus, true);
        Write();
    });
}

void TWriteGate::Write()
{
    IConnectionWindow &window = FController.Window();
    TTovraPanel *panel = window.CurrentTovraPanel();
    if (!panel)
        return;
    TRELErrors errors;
    const bool released = panel->Devices().CheckReleaseCircuits(errors);
    // Shown before the result is tested, because warnings can accompany a check that passes.
    ShowRelErrors(FController.Prompter(), errors);
    if (!released)
        return;
    TTovraPanel *mapping = window.MappingPanel();
    if (!CheckProjectBeforeWrite(*panel, mapping))
        return;
    // Without a mapping panel the validation gets null and the transfer is skipped, but the write
    // goes on.
    if (mapping)
        TransferMappingInfo(*mapping, *panel);
    AssignShortAddresses(*panel);
    ITovraSession &session = FController.Session();
    // Recorded before the session is called, since starting the write may change the state.
    FController.WriteStartState = session.State();
    TConnectionController &controller = FController;
    // Captures the controller instead of the gate, so the controller has to live until the write
    // completes.
    session.WriteConfigurationToPanel([&controller] { controller.OnTovraWriteComplete(); });
}

} // namespace qorv
