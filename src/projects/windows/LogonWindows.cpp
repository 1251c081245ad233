/*
 * Runs the logon's modal windows and hands each outcome back as an optional, empty when the window
 * was not accepted. The logon window is built once and kept in FLogon for later showings, while
 * the password and new-user windows live on the stack for a single call. The account store and the
 * settings are held by reference, so both must outlive this object.
 */
#include "projects/windows/LogonWindows.h"

#include "projects/windows/FormChangePassword.h"
#include "projects/windows/FormLogon.h"
#include "projects/windows/FormNewUser.h"

#include <QLineEdit>

namespace qorv {

TLogonWindows::TLogonWindows(TUsers &Users, TRegIniObj &Settings, int Edition, const QString &AppFolder,
                             const QString &HelpPrefix, QWidget *Parent)
    : FUsers(Users), FSettings(Settings), FEdition(Edition), FAppFolder(AppFolder), FHelpPrefix(HelpPrefix),
      FParent(Parent)
{
}

// Defined here because the header only forward-declares TFormLogonBase, and deleting FLogon needs
// the complete type.
TLogonWindows::~TLogonWindows() = default;

TFormLogonBase *TLogonWindows::LogonWindow()
{
    if (!FLogon) {
        if (UsesAddressableLogon(FEdition)) {
            auto form = std::make_unique<TFormTovraLogon>(FUsers, FSettings, CurrentAccountName(), FParent);
            form->AppFolder = FAppFolder;
            FLogon = std::move(form);
        } else {
            FLogon = std::make_unique<TFormLogon>(FUsers, FSettings, CurrentAccountName(), FParent);
        }
        FLogon->SetLogo(FEdition);
    }
    return FLogon.get();
}

std::optional<bool> TLogonWindows::ShowLogon()
{
    // Shown again (after a refusal, at the next logon) it starts as a new window: what the previous
    // attempt typed is not offered to the next one.
    TFormLogonBase *form = LogonWindow();
    form->StartAfresh();
    form->LogonOK = false;
    if (form->exec() != QDialog::Accepted)
        return std::nullopt;
    // Accepted does not yet mean logged on: false is an accepted window that left LogonOK unset,
    // empty a cancelled one.
    return form->LogonOK;
}

std::optional<QString> TLogonWindows::ShowChangePassword()
{
    TFormChangePassword form(FParent);
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    return form.edNewPassword->text();
}

std::optional<TNewUserValues> TLogonWindows::ShowNewUser()
{
    TFormNewUser form(CurrentAccountName(), FHelpPrefix, FParent);
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    return form.Values();
}

} // namespace qorv
