/*
 * Answers the session's question about rights from the user store and passes its messages to
 * whatever Prompter() returns at each call. Without a prompter a message is dropped.
 */
#include "ui/startup/StandInSessionHost.h"

#include "projects/UserRights.h"
#include "projects/Users.h"
#include "ui/Prompter.h"

namespace qorv {

bool TStandInSessionHost::MayCommunicate()
{
    // The order of the tests matters: LoggedOnUser is read only once a user store is set and
    // somebody is logged on.
    return FUsers && FUsers->IsLoggedOn() && HasRight(FUsers->LoggedOnUser().Authority(), TRight::rCommunicate);
}

void TStandInSessionHost::ShowInformation(const QString &Text)
{
    if (IPrompter *prompter = Prompter())
        prompter->Information(MessageCaption(), Text);
}

void TStandInSessionHost::ShowError(const QString &Text, const QString &Caption)
{
    if (IPrompter *prompter = Prompter())
        prompter->Error(Caption, Text);
}

void TStandInSessionHost::ShowWarning(const QString &Text)
{
    if (IPrompter *prompter = Prompter())
        prompter->Warning(MessageCaption(), Text);
}

void TStandInSessionHost::AskToConnect(const QString &Question, const QString &, std::function<void(bool Yes)> Answer)
{
    IPrompter *prompter = Prompter();
    // Answer is called before this method returns; with no prompter it gets false, the same as a
    // No.
    Answer(prompter && prompter->YesNo(MessageCaption(), Question));
}

void TStandInSessionHost::DisconnectThen(std::function<void()> Step)
{
    // Nothing is ever connected through this host: already disconnected.
    if (Step)
        Step();
}

} // namespace qorv
