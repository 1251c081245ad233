/*
 * Builds three pickers, for project folders, an account level and accounts, on shared helpers for
 * the list, the captions and the buttons. Each constructor fills its list, and the caller reads
 * the choice back once the dialog has closed. The project and account pickers report the current
 * selection whichever button was pressed, so the result of exec has to be checked first; the level
 * picker takes over a new choice only on acceptance.
 */
#include "projects/windows/UserDialogs.h"

#include "foundation/Common.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace qorv {

QTreeWidget *ReportList(QWidget *Parent, const QList<std::pair<const char *, int>> &Columns, bool MultiSelect)
{
    auto *list = new QTreeWidget(Parent);
    list->setRootIsDecorated(false);
    if (MultiSelect)
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QStringList headers;
    for (const auto &column : Columns)
        headers.append(TranslateText(QLatin1String(column.first)));
    list->setHeaderLabels(headers);
    // Named by its first column until its window names it better.
    list->setAccessibleName(headers.value(0));
    // Widths come after the labels, which give the list its column count; a width set for a column
    // that does not exist yet is lost.
    for (int i = 0; i < Columns.size(); ++i)
        list->setColumnWidth(i, Columns[i].second);
    return list;
}

namespace {

void AddOkCancel(QDialog *Dialog, QVBoxLayout *Layout)
{
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(TranslateText(QStringLiteral("&OK")));
    buttons->button(QDialogButtonBox::Cancel)->setText(TranslateText(QStringLiteral("&Cancel")));
    // Accepting also emits the dialog's accepted signal, on which TFormAddUserType stores its
    // level.
    QObject::connect(buttons, &QDialogButtonBox::accepted, Dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, Dialog, &QDialog::reject);
    Layout->addWidget(buttons);
}

} // namespace

// The order must match the values of TAuthority, since TFormAddUserType casts between row numbers
// and levels. A caption moved here alone would give an account another level than the one read on
// screen.
QStringList LevelCaptions()
{
    QStringList captions;
    for (const char *text : {"Administrator", "Owner", "Editor", "Operator", "Visitor"})
        captions.append(TranslateText(QLatin1String(text)));
    return captions;
}

TFormUserProj::TFormUserProj(const QString &ProjectsDir, QWidget *Parent) : QDialog(Parent)
{
    setWindowTitle(TranslateText(QStringLiteral("Assign Projects")));
    lvProject = ReportList(this, {{"Project Name", 400}}, true);
    for (const QString &name : ProjectFolderNames(ProjectsDir))
        new QTreeWidgetItem(lvProject, {name});
    // The highlighted first row is the one OK assigns.
    if (QTreeWidgetItem *first = lvProject->topLevelItem(0)) {
        // With no folders there is no first row, and OK then yields an empty list.
        lvProject->setCurrentItem(first);
        first->setSelected(true);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lvProject);
    AddOkCancel(this, layout);
    lvProject->setFocus();
}

// Walks the rows from the top because selectedItems() does not promise list order. With the first
// and third of A, B, C selected the answer is A, C.
QStringList TFormUserProj::SelectedProjects() const
{
    QStringList names;
    for (int i = 0; i < lvProject->topLevelItemCount(); ++i)
        if (lvProject->topLevelItem(i)->isSelected())
            names.append(lvProject->topLevelItem(i)->text(0));
    return names;
}

TFormAddUserType::TFormAddUserType(std::optional<TAuthority> Pointed, QWidget *Parent)
    : QDialog(Parent), FUserType(Pointed.value_or(TAuthority::Visitor))
{
    setWindowTitle(TranslateText(QStringLiteral("Add User Type")));
    lvUserType = new QListWidget(this);
    lvUserType->addItems(LevelCaptions());
    lvUserType->setCurrentRow(int(FUserType));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(TranslateText(QStringLiteral("Select a user type:")), this));
    layout->addWidget(lvUserType);
    AddOkCancel(this, layout);
    // A current row can be deselected and still be current, so both are tested; with nothing
    // selected the starting level stands.
    connect(this, &QDialog::accepted, this, [this] {
        if (lvUserType->currentRow() >= 0 && !lvUserType->selectedItems().isEmpty())
            FUserType = TAuthority(lvUserType->currentRow());
    });
}

TFormUser::TFormUser(TUsers &Users, QWidget *Parent) : QDialog(Parent)
{
    setWindowTitle(TranslateText(QStringLiteral("Assign Users")));
    lvUser = ReportList(this, {{"User Name", 200}, {"First Name", 175}, {"Last Name", 175}}, true);
    // Reloading comes first so that the rows and their positions are taken from the store as just
    // read.
    Users.Reload();
    for (const TUserRow &row : TUserManagerRules(Users).AllUserRows()) {
        auto *item = new QTreeWidgetItem(lvUser, {row.UserName, row.FirstName, row.LastName});
        // The position travels in the row itself, so SelectedPositions() needs no lookup by name.
        item->setData(0, Qt::UserRole, row.Position);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lvUser);
    AddOkCancel(this, layout);
    lvUser->setFocus();
}

QList<int> TFormUser::SelectedPositions() const
{
    QList<int> positions;
    for (int i = 0; i < lvUser->topLevelItemCount(); ++i)
        if (lvUser->topLevelItem(i)->isSelected())
            positions.append(lvUser->topLevelItem(i)->data(0, Qt::UserRole).toInt());
    return positions;
}

} // namespace qorv

#include "moc_UserDialogs.cpp"
