#pragma once
// "Change Password": a new password, typed twice, that may not be empty nor hold a character beyond
// ISO-8859-1; the two must be the same.
// The window closes only through OK with a password or through Cancel (Esc); the title bar's close
// button is refused.
#include "foundation/controls/MessageBoxPrompter.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace qorv {

class TFormChangePassword : public QDialog
{
    Q_OBJECT
public:
    explicit TFormChangePassword(QWidget *Parent = nullptr);

    // Where its messages are told; boxes over the window unless another is handed in (tests).
    void SetPrompter(IPrompter &Prompter) { FPrompt.Use(Prompter); }

    QLineEdit *edNewPassword = nullptr;
    QLineEdit *edConfirmPassword = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

    void reject() override;

protected:
    void closeEvent(QCloseEvent *Event) override;

private:
    void OkClick();

    bool FCanClose = false;
    TWindowPrompter FPrompt{*this};
};

} // namespace qorv
