#pragma once
// The "Project Name" dialog: asks for a new project name under the project name rule
// (ProjectManager.h); used by New Project, Rename Project and project import.
#include "foundation/controls/MessageBoxPrompter.h"
#include "projects/ProjectManager.h"

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qorv {

class TFormProjectName : public QDialog
{
    Q_OBJECT
public:
    // ProjectsDir ends with "/".
    explicit TFormProjectName(const QString &ProjectsDir, QWidget *Parent = nullptr);

    QString ProjectName() const;
    // Where its messages are told; boxes over the dialog unless another is handed in (tests).
    void SetPrompter(IPrompter &Prompter) { FPrompt.Use(Prompter); }

    // Shows the dialog modally; the entered name after OK, none after Cancel.
    static std::optional<QString> Ask(const QString &ProjectsDir, QWidget *Parent);

    QLineEdit *edProjectName = nullptr;
    QLabel *lblNameNote = nullptr;
    QPushButton *BitBtnOk = nullptr;
    QPushButton *BitBtnCancel = nullptr;

protected:
    void showEvent(QShowEvent *Event) override;

private:
    void BitBtnOkClick();
    void TextChanged(const QString &Text);

    TProjectNameRules FRules;
    TWindowPrompter FPrompt{*this};
};

// The dialogs of the project commands: messages and questions through the window's prompter (its
// boxes over the window), the project name dialog over Parent.
TProjectDialogs BoxDialogs(IPrompter &Prompter, QWidget *Parent, const QString &ProjectsDir);

// Puts Edit's text through Filter whenever it changes (typed, pasted or set), keeping the cursor.
// When Filter changed a text, Note (when given) says what Explain makes of it: the user is told why
// the field does not show what was typed.
void FilterLineEdit(QLineEdit *Edit, QString (*Filter)(const QString &), QLabel *Note = nullptr,
                    QString (*Explain)(const QString &) = nullptr);
// The label under a name field that says what the name rule made of the text typed.
QLabel *NameNoteLabel(QWidget *Parent);

} // namespace qorv
