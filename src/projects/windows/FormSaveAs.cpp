/*
 * Collects a project name, a three-part version number and a description, and has SaveNewVersion
 * write them as a new version. The number lives in FSpins: user changes go into it and ShowSpins
 * writes its values and minimums back to the controls. The description follows the project name
 * until the user edits it. Two flags, FShowingSpins and FShowingChanges, mark changes made by the
 * window itself, so that the signal handlers do not take them for user input.
 */
#include "projects/windows/FormSaveAs.h"
#include "projects/windows/FormProjectName.h"

#include "foundation/Common.h"
#include "foundation/WholeCharacters.h"
#include "foundation/controls/OrvelSpinEdit.h"
#include "projects/PropProject.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

#include <array>

namespace qorv {

namespace {

// The minimum is not set here: it depends on the project's latest version and comes from FSpins
// through ShowSpins.
TOrvelSpinEdit *NewVersionSpin(QWidget *Parent)
{
    auto *spin = new TOrvelSpinEdit(Parent);
    spin->SetMaxValue(99);
    spin->SetLeadingZeros(2);
    return spin;
}

} // namespace

// Project and User are kept by reference and pointer, not copied, so they must outlive the window.
// ProjectsDir needs its closing "/", because project names are appended to it directly.
TFormSaveAs::TFormSaveAs(TPropProject &Project, const IProjectUser *User, const QString &ProjectsDir, QWidget *Parent)
    : QDialog(Parent), FProject(Project), FUser(User), FProjectsDir(ProjectsDir)
{
    setWindowTitle(TranslateText(QStringLiteral("Save As")));
    edProject = new QLineEdit(this);
    // One more than a name may hold, so that the name rule (which says so) cuts the 33rd character.
    edProject->setMaxLength(MaxProjectNameLength + 1);
    lblNameNote = NameNoteLabel(this);
    seMajorVersion = NewVersionSpin(this);
    seMinorVersion = NewVersionSpin(this);
    seBuildVersion = NewVersionSpin(this);
    Memo = new QPlainTextEdit(this);
    BitBtnOk = new QPushButton(TranslateText(QStringLiteral("OK")), this);
    BitBtnOk->setDefault(true);
    BitBtnCancel = new QPushButton(TranslateText(QStringLiteral("Cancel")), this);

    auto *grid = new QGridLayout(this);
    auto *projectLabel = new QLabel(TranslateText(QStringLiteral("Project:")), this);
    projectLabel->setBuddy(edProject);
    grid->addWidget(projectLabel, 0, 0);
    auto *project = new QVBoxLayout;
    project->addWidget(edProject);
    project->addWidget(lblNameNote);
    grid->addLayout(project, 0, 1);
    grid->addWidget(new QLabel(TranslateText(QStringLiteral("Version:")), this), 1, 0);
    auto *spins = new QHBoxLayout;
    // The three parts of the version, each named for what it counts.
    seMajorVersion->setAccessibleName(TranslateText(QStringLiteral("Major Version")));
    seMinorVersion->setAccessibleName(TranslateText(QStringLiteral("Minor Version")));
    seBuildVersion->setAccessibleName(TranslateText(QStringLiteral("Build Version")));
    for (TOrvelSpinEdit *spin : {seMajorVersion, seMinorVersion, seBuildVersion})
        spins->addWidget(spin);
    spins->addStretch();
    grid->addLayout(spins, 1, 1);
    auto *changesLabel = new QLabel(TranslateText(QStringLiteral("Description of Changes:")), this);
    changesLabel->setBuddy(Memo);
    grid->addWidget(changesLabel, 2, 0, 1, 2);
    // Tab leaves the description for the buttons, as in every other field.
    Memo->setTabChangesFocus(true);
    grid->addWidget(Memo, 3, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtnOk);
    buttons->addWidget(BitBtnCancel);
    grid->addLayout(buttons, 4, 0, 1, 2);

    // Shown in the memo as separate lines; stored with "&#13;&#10;" between them.
    FOpenChanges = StoredToChanges(FProject.Changes()).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Both calls come before the signals are connected, so this first filling reaches no handler.
    // FOpenChanges has "\n" between lines because toPlainText returns them that way and
    // OfferChanges compares the two.
    ShowChanges(FOpenChanges);
    ShowSpins();

    // Blanks become "_"; characters a project name may not hold do not enter, pasted or typed.
    FilterLineEdit(edProject, &FilterProjectName, lblNameNote, &ProjectNameFilterNote);
    connect(edProject, &QLineEdit::textChanged, this, &TFormSaveAs::OfferChanges);
    connect(Memo, &QPlainTextEdit::textChanged, this, &TFormSaveAs::LimitMemo);
    // After a major or minor change all three edits are written again from FSpins, so whatever
    // that change did to the other parts becomes visible. A build change is only recorded.
    connect(seMajorVersion, &TOrvelSpinEdit::valueChanged, this, [this](int value) {
        if (!FShowingSpins) {
            FSpins.MajorChanged(value);
            ShowSpins();
        }
    });
    connect(seMinorVersion, &TOrvelSpinEdit::valueChanged, this, [this](int value) {
        if (!FShowingSpins) {
            FSpins.MinorChanged(value);
            ShowSpins();
        }
    });
    connect(seBuildVersion, &TOrvelSpinEdit::valueChanged, this, [this](int value) {
        if (!FShowingSpins)
            FSpins.BuildChanged(value);
    });
    connect(BitBtnOk, &QPushButton::clicked, this, &TFormSaveAs::BitBtnOkClick);
    connect(BitBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormSaveAs::SetProjectName(const QString &Name)
{
    edProject->setText(Name);
    // If the latest version's name cannot be parsed, as with a project that has none, FSpins keeps
    // the numbers it had.
    const QString latest = LatestVersion(FProjectsDir + Name);
    if (const std::optional<TVersionNumbers> numbers = ParseVersionName(latest))
        FSpins.SetLatest(*numbers);
    ShowSpins();
}

QString TFormSaveAs::GetProjectName() const
{
    return edProject->text();
}

void TFormSaveAs::ShowChanges(const QString &Text)
{
    // setPlainText emits textChanged at once, so LimitMemo runs inside this call; the flag keeps
    // it from recording a user edit.
    FShowingChanges = true;
    Memo->setPlainText(Text);
    FShowingChanges = false;
}

void TFormSaveAs::OfferChanges(const QString &Name)
{
    // The open version's description describes that project's changes: a new project starts with
    // none, unless the user already wrote their own.
    if (FChangesEdited)
        return;
    // With "Demo" open, typing "Demo2" empties the memo, and deleting the "2" brings the open
    // description back. Once FChangesEdited is set, it stays set and neither happens.
    const QString offered = Name == FProject.Project_Name() ? FOpenChanges : QString();
    // An equal text is left alone, since setting it again would reset the cursor and the undo
    // history.
    if (Memo->toPlainText() != offered)
        ShowChanges(offered);
}

void TFormSaveAs::LimitMemo()
{
    if (!FShowingChanges)
        FChangesEdited = true;
    // The size counts UTF-16 units, so a character outside the basic plane, such as most emoji,
    // uses two of the 650.
    const QString text = Memo->toPlainText();
    if (text.size() <= MaxDescriptionLength)
        return;
    // This emits textChanged again; the nested run finds the text within the limit and returns.
    // setPlainText puts the cursor at the start, hence the move to the end.
    Memo->setPlainText(LeftWholeCharacters(text, MaxDescriptionLength));
    Memo->moveCursor(QTextCursor::End);
}

void TFormSaveAs::ShowSpins()
{
    // Setting a minimum or a value can emit valueChanged. Without the flag, a half-updated set of
    // numbers would be fed back into FSpins.
    FShowingSpins = true;
    const std::array<std::pair<TOrvelSpinEdit *, TSaveAsSpins::TSpin>, 3> spins{
        {{seMajorVersion, FSpins.Major()}, {seMinorVersion, FSpins.Minor()}, {seBuildVersion, FSpins.Build()}}};
    for (const auto &[edit, spin] : spins) {
        // The minimum goes first, so that the value is set against its own range and not against
        // one left from before.
        edit->SetMinValue(spin.Minimum);
        edit->SetValue(spin.Value);
    }
    FShowingSpins = false;
}

void TFormSaveAs::ShowMessage(const QString &Text)
{
    FPrompt.Tell(Text);
}

void TFormSaveAs::BitBtnOkClick()
{
    try {
        const TVersionNumbers numbers{seMajorVersion->Value(), seMinorVersion->Value(), seBuildVersion->Value()};
        // Name, numbers and description are taken from the controls as they stand. If the save
        // reports that it is not done, or throws, the window stays open with the user's entries
        // intact.
        const TSaveAsResult result =
            SaveNewVersion(FProject, FUser, FProjectsDir, GetProjectName(), numbers, Memo->toPlainText());
        if (!result.Message.isEmpty())
            ShowMessage(result.Message);
        if (result.Done) {
            // Stored before accept, because the caller reads NewVersion once the window has
            // closed.
            FNewVersion = result.NewVersion;
            accept();
        }
    } catch (const std::exception &error) {
        ShowMessage(QString::fromStdString(error.what()));
    }
}

} // namespace qorv

#include "moc_FormSaveAs.cpp"
