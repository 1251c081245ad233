/*
 * Asks for a project name in a modal dialog and lends its name filtering to other name fields.
 * Each text change runs through the handler set up by FilterLineEdit, and OK passes the field's
 * text to the name rules, which decide what is told and whether the dialog closes. Ask wraps
 * creating, running and deleting the dialog, and BoxDialogs packs that call with a prompter into
 * the callbacks used by project commands.
 */
#include "projects/windows/FormProjectName.h"

#include "foundation/Common.h"
#include "projects/ProjectVersions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <memory>

namespace qorv {

// Setting the filtered text emits textChanged again, so the handler runs nested until Filter
// returns its input unchanged; a Filter that never settles would recurse without end. Explain may
// be null only when Note is null too.
void FilterLineEdit(QLineEdit *Edit, QString (*Filter)(const QString &), QLabel *Note, QString (*Explain)(const QString &))
{
    // Shared by the outer and the nested run. If Filter reduces "?" to nothing, the nested run
    // sees an empty text but finds the flag true, and so keeps the note just set.
    auto filtering = std::make_shared<bool>(false);
    QObject::connect(Edit, &QLineEdit::textChanged, Edit, [Edit, Filter, Note, Explain, filtering](const QString &Text) {
        const QString filtered = Filter(Text);
        // The note stays until the filter changes a text again, or until the user empties the field.
        if (Note && filtered != Text)
            Note->setText(Explain(Text));
        else if (Note && Text.isEmpty() && !*filtering)
            Note->clear();
        if (filtered == Text)
            return;
        // Taken before setText, which moves the cursor to the end. Six characters cut to four with
        // the cursor at 5 give 5 - 2 = 3; a cursor at 1 gives -1, clamped to 0.
        const int cursor = Edit->cursorPosition() - int(Text.size() - filtered.size());
        const QScopedValueRollback busy(*filtering, true);
        Edit->setText(filtered);
        Edit->setCursorPosition(std::clamp(cursor, 0, int(filtered.size())));
    });
}

QLabel *NameNoteLabel(QWidget *Parent)
{
    auto *note = new QLabel(Parent);
    note->setObjectName(QStringLiteral("lblNameNote"));
    note->setWordWrap(true);
    return note;
}

TFormProjectName::TFormProjectName(const QString &ProjectsDir, QWidget *Parent) : QDialog(Parent), FRules(ProjectsDir)
{
    setWindowTitle(TranslateText(QStringLiteral("Project Name")));
    edProjectName = new QLineEdit(this);
    // One more than a name may hold, so that the rule (not the edit) refuses a 33rd character.
    edProjectName->setMaxLength(MaxProjectNameLength + 1);
    BitBtnOk = new QPushButton(TranslateText(QStringLiteral("&OK")), this);
    BitBtnOk->setDefault(true);
    BitBtnCancel = new QPushButton(TranslateText(QStringLiteral("&Cancel")), this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(TranslateText(QStringLiteral("Project Name")), this));
    layout->addWidget(edProjectName);
    lblNameNote = NameNoteLabel(this);
    layout->addWidget(lblNameNote);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtnOk);
    buttons->addWidget(BitBtnCancel);
    layout->addLayout(buttons);
    FilterLineEdit(edProjectName, &TProjectNameRules::Edited, lblNameNote, &ProjectNameFilterNote);
    connect(BitBtnOk, &QPushButton::clicked, this, &TFormProjectName::BitBtnOkClick);
    connect(BitBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString TFormProjectName::ProjectName() const
{
    return edProjectName->text();
}

void TFormProjectName::showEvent(QShowEvent *Event)
{
    // Each showing starts empty; clearing a filled field also runs the filter handler, which
    // removes an old note.
    edProjectName->clear();
    edProjectName->setFocus();
    QDialog::showEvent(Event);
}

void TFormProjectName::BitBtnOkClick()
{
    // Message and Close are independent: a message can come with any outcome, and a Close that is
    // neither Accept nor Cancel leaves the dialog open for another try.
    const TProjectNameRules::TOk ok = FRules.Ok(ProjectName());
    if (!ok.Message.isEmpty())
        FPrompt.Tell(ok.Message);
    if (ok.Close == TProjectNameRules::TClose::Accept)
        accept();
    else if (ok.Close == TProjectNameRules::TClose::Cancel)
        reject();
}

std::optional<QString> TFormProjectName::Ask(const QString &ProjectsDir, QWidget *Parent)
{
    // QPointer turns null if the dialog is destroyed along with Parent while exec runs; then no
    // name is returned and the delete below does nothing.
    QPointer<TFormProjectName> dialog = new TFormProjectName(ProjectsDir, Parent);
    // The name is read after exec returns, so closing must not delete the dialog.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    const bool ok = dialog->exec() == QDialog::Accepted && dialog;
    std::optional<QString> name;
    if (ok)
        name = dialog->ProjectName();
    delete dialog;
    return name;
}

// The callbacks keep a reference to Prompter and the bare Parent pointer, so both must outlive
// them; ProjectsDir is copied. The name dialog tells its own messages through its own prompter,
// not through this one.
TProjectDialogs BoxDialogs(IPrompter &Prompter, QWidget *Parent, const QString &ProjectsDir)
{
    TProjectDialogs dialogs;
    dialogs.Prompter = &Prompter;
    // Under the title the window has when it asks.
    dialogs.Confirm = [&Prompter](const QString &Text) { return Prompter.YesNo(QString(), Text); };
    dialogs.AskProjectName = [Parent, ProjectsDir] { return TFormProjectName::Ask(ProjectsDir, Parent); };
    return dialogs;
}

} // namespace qorv

#include "moc_FormProjectName.cpp"
