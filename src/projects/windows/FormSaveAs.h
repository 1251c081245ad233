#pragma once
// The Save As window: a new version (or a new project) from the open version, with its number and
// its description of changes. The rules live in projects/ProjectVersions.h; this window only shows
// them.
#include "foundation/controls/MessageBoxPrompter.h"
#include "projects/ProjectVersions.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qorv {

class IProjectUser;
class TOrvelSpinEdit;
class TPropProject;

class TFormSaveAs : public QDialog
{
    Q_OBJECT
public:
    static constexpr int MaxDescriptionLength = 650;

    // ProjectsDir: the "Projects" folder, ending with "/".
    TFormSaveAs(TPropProject &Project, const IProjectUser *User, const QString &ProjectsDir,
                QWidget *Parent = nullptr);

    // Puts the name into the edit and takes the latest version of that project as the spin edits'
    // values and minimums.
    void SetProjectName(const QString &Name);
    QString GetProjectName() const;
    // The version written by OK.
    QString NewVersion() const { return FNewVersion; }

    // Where its messages are told; boxes over the window unless another is handed in (tests).
    void SetPrompter(IPrompter &Prompter) { FPrompt.Use(Prompter); }

    QLineEdit *edProject = nullptr;
    TOrvelSpinEdit *seMajorVersion = nullptr;
    TOrvelSpinEdit *seMinorVersion = nullptr;
    TOrvelSpinEdit *seBuildVersion = nullptr;
    QLabel *lblNameNote = nullptr;
    QPlainTextEdit *Memo = nullptr;
    QPushButton *BitBtnOk = nullptr;
    QPushButton *BitBtnCancel = nullptr;

private slots:
    void BitBtnOkClick();

private:
    void LimitMemo();
    void ShowChanges(const QString &Text);
    void OfferChanges(const QString &Name);
    void ShowSpins();
    void ShowMessage(const QString &Text);

    TPropProject &FProject;
    const IProjectUser *FUser;
    QString FProjectsDir;
    TSaveAsSpins FSpins;
    QString FNewVersion;
    bool FShowingSpins = false;
    QString FOpenChanges;         // the open version's description, as the memo shows it
    bool FChangesEdited = false;  // the user typed in the memo
    bool FShowingChanges = false;
    TWindowPrompter FPrompt{*this};
};

} // namespace qorv
