#pragma once
// The main window's side of the addressable session until the connection commands are built: the
// rights and the messages are real; connecting, disconnecting and the communication controls do
// nothing yet (the connection commands and the session callbacks of the main window bring them).
#include "comm/TovraSessionServices.h"

namespace qorv {

class TUsers;

class TStandInSessionHost : public ITovraSessionHost
{
public:
    // Users: asked for the logged-on user's right to communicate; none refuses.
    void SetUsers(TUsers *Users) { FUsers = Users; }

    bool MayCommunicate() override;
    void ShowInformation(const QString &Text) override;
    void ShowError(const QString &Text, const QString &Caption) override;
    void ShowWarning(const QString &Text) override;
    void AskToConnect(const QString &Question, const QString &Hint, std::function<void(bool Yes)> Answer) override;
    // Stand-ins: no connection commands yet.
    void ConnectThen(std::function<void()>) override {}
    void DisconnectThen(std::function<void()> Step) override;
    void ToggleConnection() override {}
    void ResetToDisconnected() override {}
    void EnableCommControls(bool) override {}
    void EnableConnectionChoice(bool) override {}
    void ReleaseConventionalLink() override {}

private:
    TUsers *FUsers = nullptr;
};

} // namespace qorv
