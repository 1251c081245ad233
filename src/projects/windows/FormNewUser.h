#pragma once
// "Add Administrator": the first run's window for the first account. A name and a password are
// required, and no box may hold a character beyond ISO-8859-1 (the store could not keep it); Cancel
// closes without checks.
#include "foundation/controls/MessageBoxPrompter.h"
#include "projects/LogonSequence.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace qorv {

class TFormWebHelp;

class TFormNewUser : public QDialog
{
    Q_OBJECT
public:
    static constexpr int FieldLength = 32;

    // HelpPrefix: the embedded help prefix of the help topic "NewUser.HTM".
    explicit TFormNewUser(const QString &AccountName, const QString &HelpPrefix = QString(), QWidget *Parent = nullptr);

    TNewUserValues Values() const;
    // Where its messages are told; boxes over the window unless another is handed in (tests).
    void SetPrompter(IPrompter &Prompter) { FPrompt.Use(Prompter); }

    // The advisor: the help pane at the topic.
    TFormWebHelp *wbHelp = nullptr;
    QLineEdit *edUserName = nullptr;
    QLineEdit *edPassword = nullptr;
    QLineEdit *edFirstName = nullptr;
    QLineEdit *edLastName = nullptr;
    QLineEdit *edPhone = nullptr;
    QLineEdit *edEMail = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

    QString HelpTopic() const { return FHelpTopic; }

protected:
    void showEvent(QShowEvent *Event) override;

private:
    void OkClick();

    QString FHelpTopic;
    TWindowPrompter FPrompt{*this};
};

} // namespace qorv
