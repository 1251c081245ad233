/*
 * Runs one template list in three modes, each with its own OK button. SetMode chooses the button
 * and whether a name can be typed, and each show reads the template names again. The click
 * handlers check rights or ask the shared TTemplateRules object, then close the window with a
 * result. The caller afterwards reads SelectedTemplate or TemplateName. Messages of the window and
 * of its rules go through the same prompter.
 */
#include "projects/windows/FormPanel.h"

#include "foundation/Common.h"
#include "projects/ProjectManager.h"
#include "projects/ProjectVersions.h"
#include "projects/windows/FormProjectName.h"
#include "projects/windows/UserDialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace qorv {

TFormPanel::TFormPanel(TUsers &Users, const QString &TemplateDir, QWidget *Parent)
    : QDialog(Parent), FUsers(Users), FRules(Users, TemplateDir), FTemplateDir(TemplateDir)
{
    setWindowTitle(TranslateText(QStringLiteral("Template")));
    // Done in the body because FRules is declared before FPrompt and is therefore constructed
    // first.
    FRules.SetPrompter(&FPrompt.Prompter());
    lvPanel = ReportList(this, {{"Panel Name", 300}}, false);
    lvPanel->setFixedHeight(FListHeight);
    auto *label = new QLabel(TranslateText(QStringLiteral("&Template")), this);
    label->setBuddy(lvPanel);
    lblTemplateName = new QLabel(TranslateText(QStringLiteral("Template Name:")), this);
    EditPanelName = new QLineEdit(this);
    // One character more than the longest project name fits, so a text that is one too long can
    // reach the checks uncut.
    EditPanelName->setMaxLength(MaxProjectNameLength + 1);
    // The three buttons with the same caption stand for different commands; SetMode shows at most
    // one of them.
    BitBtnCreate = new QPushButton(TranslateText(QStringLiteral("&OK")), this);
    BitBtnSaveAs = new QPushButton(TranslateText(QStringLiteral("&OK")), this);
    BitBtnDelete = new QPushButton(TranslateText(QStringLiteral("&OK")), this);
    BitBtnClose = new QPushButton(TranslateText(QStringLiteral("&Close")), this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(lvPanel);
    layout->addWidget(lblTemplateName);
    layout->addWidget(EditPanelName);
    lblNameNote = NameNoteLabel(this);
    layout->addWidget(lblNameNote);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *button : {BitBtnCreate, BitBtnSaveAs, BitBtnDelete, BitBtnClose})
        buttons->addWidget(button);
    layout->addLayout(buttons);

    FilterLineEdit(EditPanelName, &TTemplateRules::Edited, lblNameNote, &ProjectNameFilterNote);
    // Only a click copies a caption into the name box. The row that FillList selects by itself
    // does not, so naming a template starts with an empty box.
    connect(lvPanel, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *Item) { EditPanelName->setText(Item->text(0)); });
    connect(BitBtnCreate, &QPushButton::clicked, this, &TFormPanel::BitBtnCreateClick);
    connect(BitBtnSaveAs, &QPushButton::clicked, this, &TFormPanel::BitBtnSaveAsClick);
    connect(BitBtnDelete, &QPushButton::clicked, this, &TFormPanel::BitBtnDeleteClick);
    connect(BitBtnClose, &QPushButton::clicked, this, &QDialog::reject);
    SetMode(0);
}

// The list stays visible in each mode. A code other than 0, 1 or 2 leaves Close as the only
// button.
void TFormPanel::SetMode(int Mode)
{
    FMode = Mode;
    BitBtnCreate->setVisible(Mode == 0);
    BitBtnSaveAs->setVisible(Mode == 1);
    BitBtnDelete->setVisible(Mode == 2);
    lblTemplateName->setVisible(Mode == 1);
    EditPanelName->setVisible(Mode == 1);
    lblNameNote->setVisible(Mode == 1);
    // Return confirms with the OK button the mode shows.
    BitBtnCreate->setDefault(Mode == 0);
    BitBtnSaveAs->setDefault(Mode == 1);
    BitBtnDelete->setDefault(Mode == 2);
    // Without the name row the list takes 30 pixels more: 230 instead of 200.
    lvPanel->setFixedHeight(Mode == 1 ? FListHeight : FListHeight + 30);
}

// Gives an empty string when no row is selected, as with an empty template folder.
QString TFormPanel::SelectedTemplate() const
{
    const QList<QTreeWidgetItem *> selected = lvPanel->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text(0);
}

QString TFormPanel::TemplateName() const
{
    return EditPanelName->text();
}

// The list is read at every show, so templates added or removed since the last one appear
// correctly.
void TFormPanel::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    if (FMode == 1) {
        EditPanelName->clear();
        EditPanelName->setFocus();
    }
    FillList();
}

void TFormPanel::FillList()
{
    lvPanel->clear();
    for (const QString &name : TemplateNames(FTemplateDir))
        new QTreeWidgetItem(lvPanel, {name});
    if (lvPanel->topLevelItemCount() > 0) {
        lvPanel->setCurrentItem(lvPanel->topLevelItem(0));
        lvPanel->topLevelItem(0)->setSelected(true);
    }
}

// Both have to be switched: the rules were handed their own prompter in the constructor and would
// go on using that one.
void TFormPanel::SetPrompter(IPrompter &Prompter)
{
    FPrompt.Use(Prompter);
    FRules.SetPrompter(&Prompter);
}

void TFormPanel::Show(const QString &Text)
{
    FPrompt.Tell(Text);
}

// A refusal closes the window as cancelled, so the caller does not go on to create anything. An
// accepted result does not promise a selected row; SelectedTemplate may be empty.
void TFormPanel::BitBtnCreateClick()
{
    // Creating a panel from a template is an administrator's command, whatever the buttons show.
    if (!MayAdministerProjects(FUsers)) {
        Show(InsufficientPrivilegeText());
        reject();
        return;
    }
    accept();
}

// An empty error text means that the name is acceptable. Otherwise the window stays open with the
// name kept for correction.
void TFormPanel::BitBtnSaveAsClick()
{
    if (const QString error = FRules.SaveAsError(TemplateName()); !error.isEmpty()) {
        Show(error);
        return;
    }
    accept();
}

// The window closes as accepted whether the template was deleted, kept, or the deletion threw, so
// the result alone does not tell the caller that a template is gone.
void TFormPanel::BitBtnDeleteClick()
{
    try {
        if (FRules.DeleteTemplate(SelectedTemplate()))
            FillList();
    } catch (const std::exception &error) {
        Show(QString::fromStdString(error.what()));
    }
    accept();
}

} // namespace qorv

#include "moc_FormPanel.cpp"
