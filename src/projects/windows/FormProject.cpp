/*
 * Shows projects, versions, change notes and assigned users, and passes each command to the
 * TProjectManager it owns. Selection drives the display: a project fills the user and version
 * lists, and a version fills the notes. Commands run inside Guarded, which turns exceptions into
 * messages, and then refill the lists they may have changed. Refills block the list's signals and
 * call the next step themselves, so each level is loaded once. SetMode and ShowUserControls decide
 * which controls appear, and showEvent reads rights and projects afresh.
 */
#include "projects/windows/FormProject.h"

#include "foundation/Common.h"
#include "foundation/controls/HelpKey.h"
#include "projects/windows/FormProjectName.h"
#include "projects/windows/UserDialogs.h"
#include "properties/HelpUrl.h"
#include "properties/helppane/FormWebHelp.h"

#include <QApplication>
#include <QFont>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace qorv {

namespace {

QPushButton *Button(QWidget *Parent, const char *Caption)
{
    return new QPushButton(TranslateText(QLatin1String(Caption)), Parent);
}

// The hourglass while a command works; back to the arrow however the command ends.
struct THourglass
{
    // Qt keeps override cursors on a stack, so each set needs exactly one restore. A copy would
    // restore twice, which is why copying is deleted.
    THourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~THourglass() { QApplication::restoreOverrideCursor(); }
    THourglass(const THourglass &) = delete;
    THourglass &operator=(const THourglass &) = delete;
};

// Column 0 holds the name that the manager's calls take as their key, so any mark on a row has to
// go elsewhere than into its text. No selection gives an empty string.
QString SelectedText(const QTreeWidget *List)
{
    const QList<QTreeWidgetItem *> selected = List->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text(0);
}

} // namespace

TFormProject::TFormProject(TUsers &Users, TPropProject &Project, const QString &ProjectsDir, QWidget *Parent)
    : QDialog(Parent), FManager(Users, Project, ProjectsDir), FProjectsDir(ProjectsDir)
{
    // Set here and not in the initializer list, because FPrompt is declared after FManager and
    // does not exist yet when the manager is constructed.
    FManager.Dialogs = BoxDialogs(FPrompt.Prompter(), this, ProjectsDir);
    // The positions are read while the picker still exists; it is destroyed when the lambda
    // returns. Cancel gives nullopt, which differs from an accepted but empty choice.
    PickUsers = [this, &Users]() -> std::optional<QList<int>> {
        TFormUser picker(Users, this);
        if (picker.exec() != QDialog::Accepted)
            return std::nullopt;
        return picker.SelectedPositions();
    };

    lvProject = ReportList(this, {{"Project Name", 220}}, false);
    lvVersion = ReportList(this, {{"Version", 120}, {"Date", 100}}, false);
    lvUser = ReportList(this, {{"User Name", 120}, {"First Name", 120}, {"Last Name", 120}, {"User Type", 100}}, true);
    lvProject->setAccessibleName(TranslateText(QStringLiteral("Project")));
    lvVersion->setAccessibleName(TranslateText(QStringLiteral("Version")));
    lvUser->setAccessibleName(TranslateText(QStringLiteral("User")));
    MemoProjChanges = new QPlainTextEdit(this);
    MemoProjChanges->setReadOnly(true);
    btnOpen = Button(this, "&Open Project");
    btnNew = Button(this, "&New Project");
    btnDeleteProject = Button(this, "De&lete Project");
    btnRename = Button(this, "R&ename Project");
    btnDeleteVersion = Button(this, "Delete &Version");
    btnManagement = Button(this, "&Management");
    btnAssignUsers = Button(this, "&Assign Users");
    btnRemoveUsers = Button(this, "&Remove Users");
    btnClose = Button(this, "&Close");
    wbHelp = new TFormWebHelp(this);
    lblUser = new QLabel(TranslateText(QStringLiteral("&User")), this);
    lblUser->setBuddy(lvUser);

    auto *grid = new QGridLayout(this);
    // Each label names the list under it for assistive tools.
    const auto title = [this](const QString &Caption, QWidget *Named) {
        auto *label = new QLabel(TranslateText(Caption), this);
        label->setBuddy(Named);
        return label;
    };
    grid->addWidget(title(QStringLiteral("Project"), lvProject), 0, 0);
    grid->addWidget(lvProject, 1, 0, 3, 1);
    grid->addWidget(title(QStringLiteral("Version"), lvVersion), 0, 1);
    grid->addWidget(lvVersion, 1, 1);
    grid->addWidget(title(QStringLiteral("Description of changes"), MemoProjChanges), 2, 1);
    grid->addWidget(MemoProjChanges, 3, 1);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *button : {btnOpen, btnNew, btnDeleteProject, btnRename, btnDeleteVersion, btnManagement})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(btnClose);
    grid->addLayout(buttons, 1, 2, 3, 1);
    grid->addWidget(lblUser, 4, 0);
    grid->addWidget(lvUser, 5, 0, 1, 2);
    auto *userButtons = new QVBoxLayout;
    userButtons->addWidget(btnAssignUsers);
    userButtons->addWidget(btnRemoveUsers);
    userButtons->addStretch();
    grid->addLayout(userButtons, 5, 2);
    auto *helpHeader = new QLabel(TranslateText(QStringLiteral("Help")), this);
    grid->addWidget(helpHeader, 0, 3);
    grid->addWidget(wbHelp, 1, 3, 5, 1);

    connect(lvProject, &QTreeWidget::itemSelectionChanged, this, &TFormProject::ProjectSelected);
    connect(lvVersion, &QTreeWidget::itemSelectionChanged, this, &TFormProject::ShowChanges);
    connect(lvProject, &QTreeWidget::itemDoubleClicked, this, &TFormProject::OpenProjectClick);
    connect(lvVersion, &QTreeWidget::itemDoubleClicked, this, &TFormProject::OpenProjectClick);
    connect(btnOpen, &QPushButton::clicked, this, &TFormProject::OpenProjectClick);
    connect(btnNew, &QPushButton::clicked, this, &TFormProject::NewProjectClick);
    connect(btnDeleteProject, &QPushButton::clicked, this, &TFormProject::DeleteProjectClick);
    connect(btnRename, &QPushButton::clicked, this, &TFormProject::RenameProjectClick);
    connect(btnDeleteVersion, &QPushButton::clicked, this, &TFormProject::DeleteVersionClick);
    connect(btnAssignUsers, &QPushButton::clicked, this, &TFormProject::AssignUsersClick);
    connect(btnRemoveUsers, &QPushButton::clicked, this, &TFormProject::RemoveUsersClick);
    connect(btnManagement, &QPushButton::clicked, this, [this] {
        emit ManagementAsked();
        reject();
    });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    // The Delete key is caught on these two lists only; eventFilter tells them apart by the
    // watched object.
    lvProject->installEventFilter(this);
    lvUser->installEventFilter(this);
    BindHelpKey(*this, [] { TFormWebHelp::ShowFullHelp(QStringLiteral("Help_topics/Project_Manager.htm")); });
    // Comes last because it shows and hides buttons that have to exist by then.
    SetMode(3);
}

// The caption index is clamped, so -1 reads "Open Project" and 7 reads "Project Manager". Rename
// is visible in each mode, while the Management button is left to showEvent, since it depends on
// the user's rights too.
void TFormProject::SetMode(int Mode)
{
    FMode = Mode;
    static const char *const Captions[] = {"Open Project", "New Project", "Delete Project", "Project Manager"};
    setWindowTitle(TranslateText(QLatin1String(Captions[std::clamp(Mode, 0, 3)])));
    btnOpen->setVisible(Mode == 0 || Mode == 3);
    btnNew->setVisible(Mode == 1 || Mode == 3);
    btnDeleteProject->setVisible(Mode == 2 || Mode == 3);
    btnDeleteVersion->setVisible(Mode == 2 || Mode == 3);
}

// ProjectSelected looks at this visibility and skips loading users while the list is hidden.
// Showing the controls does not fill the list by itself, so call this before the window shows.
void TFormProject::ShowUserControls(bool Shown)
{
    for (QWidget *widget : {static_cast<QWidget *>(lblUser), static_cast<QWidget *>(lvUser),
                            static_cast<QWidget *>(btnAssignUsers), static_cast<QWidget *>(btnRemoveUsers)})
        widget->setVisible(Shown);
    // The size has to be settled before centring. On an 1920 by 1040 area at the origin, an 800 by
    // 600 window moves to (959 - 399, 519 - 299), which is (560, 220).
    adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// The topics stand in the same order as the captions in SetMode; a new mode needs an entry in both
// and wider clamps.
QString TFormProject::HelpTopic(int Mode)
{
    static const char *const Topics[] = {"OpenProject", "NewProject", "DeleteProject", "ProjectManager"};
    return QLatin1String(Topics[std::clamp(Mode, 0, 3)]);
}

void TFormProject::ShowHelpTopic(const QString &Topic)
{
    wbHelp->ShowTopic(EmbeddedHelpUrl(Topic));
}

void TFormProject::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    // Rights are read at each show, not at construction, so a window kept for later follows the
    // rights that hold then.
    const bool administrator = MayAdministerProjects(FManager.Users());
    btnManagement->setVisible(administrator && FMode != 3);
    btnNew->setEnabled(MayCreateProject(FManager.Users()));
    btnDeleteProject->setEnabled(administrator);
    btnDeleteVersion->setEnabled(administrator);
    // Opening, the open project is chosen at the start (else the first): Return or Open opens it at
    // once. The other modes, which delete and rename, start with none.
    const QStringList projects = FMode == 0 ? FManager.UserProjects() : QStringList();
    // With projects A and B, a current project B is selected, while a current project C, not in
    // the list, gives A. In the other modes the list here is empty, so value(0) is an empty name
    // and no row is selected.
    FillProjects(projects.contains(FManager.CurrentProjectName) ? FManager.CurrentProjectName : projects.value(0));
    lvProject->setFocus();
    ShowHelpTopic(HelpTopic(FMode));
    // The zero timer lets this show event finish and runs the command from the event loop, so the
    // name dialog does not open while the window is still being shown.
    if (FMode == 1)
        QTimer::singleShot(0, this, &TFormProject::NewProjectClick);
}

// Returning true keeps the list from handling the Delete key as well; every other event goes on to
// QDialog.
bool TFormProject::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(Event)->key() == Qt::Key_Delete) {
        if (Watched == lvProject) {
            DeleteProjectClick();
            return true;
        }
        if (Watched == lvUser) {
            RemoveUsersClick();
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}

// Runs the command at once, so the lambdas may capture locals by reference. Only exceptions
// derived from std::exception are caught; Qt does not support exceptions passing from a slot
// through its event loop.
void TFormProject::Guarded(const std::function<void()> &Command)
{
    try {
        Command();
    } catch (const std::exception &error) {
        FManager.Dialogs.Show(QString::fromStdString(error.what()));
    }
}

QString TFormProject::SelectedProject() const
{
    return SelectedText(lvProject);
}

QString TFormProject::SelectedVersion() const
{
    return SelectedText(lvVersion);
}

// Rebuilds the list, assigned projects first, and selects the row named Select; a name not found,
// or an empty one, leaves none selected. The blocker keeps clearing and selecting from firing
// ProjectSelected for passing states, so the call at the end is needed to load the dependent lists
// once.
void TFormProject::FillProjects(const QString &Select)
{
    const QSignalBlocker blocker(lvProject);
    lvProject->clear();
    QTreeWidgetItem *selected = nullptr;
    for (const QString &name : FManager.UserProjects()) {
        auto *item = new QTreeWidgetItem(lvProject, {name});
        if (name == Select)
            selected = item;
    }
    // What nobody is assigned to is an administrator's to give out: listed apart, in italics.
    const QString unassigned =
        TranslateText(QStringLiteral("Unassigned: no user has this project. Assign Users gives it to users."));
    for (const QString &name : FManager.UnassignedProjects()) {
        auto *item = new QTreeWidgetItem(lvProject, {name});
        QFont font = item->font(0);
        font.setItalic(true);
        item->setFont(0, font);
        item->setToolTip(0, unassigned);
        item->setStatusTip(0, unassigned);
        if (name == Select)
            selected = item;
    }
    if (selected) {
        lvProject->setCurrentItem(selected);
        selected->setSelected(true);
    }
    ProjectSelected();
}

// isVisibleTo asks whether the user list would show with its window, so the answer is right even
// before the window is on screen. An empty name clears the lists below.
void TFormProject::ProjectSelected()
{
    const QString name = SelectedProject();
    if (lvUser->isVisibleTo(this))
        FillUsers(name);
    FillVersions(name);
}

// The inner block ends the signal blocking before ShowChanges runs. Without the blocker, clearing
// and selecting would each load the notes. The first version the manager returns becomes the
// selected one.
void TFormProject::FillVersions(const QString &Name)
{
    {
        const QSignalBlocker blocker(lvVersion);
        lvVersion->clear();
        if (!Name.isEmpty())
            for (const TVersionRow &row : FManager.Versions(Name))
                new QTreeWidgetItem(lvVersion, {row.Version, row.Date});
        if (lvVersion->topLevelItemCount() > 0) {
            lvVersion->setCurrentItem(lvVersion->topLevelItem(0));
            lvVersion->topLevelItem(0)->setSelected(true);
        }
    }
    ShowChanges();
}

// FUserRows mirrors the list row for row, because RemoveUsersClick finds the records by row
// number. Sorting or filtering the widget alone would make it pick the wrong users.
void TFormProject::FillUsers(const QString &Name)
{
    lvUser->clear();
    FUserRows.clear();
    if (Name.isEmpty())
        return;
    FUserRows = FManager.ProjectUsers(Name);
    for (const TProjectUserRow &row : FUserRows)
        new QTreeWidgetItem(lvUser, {row.UserName, row.FirstName, row.LastName, row.UserType});
}

void TFormProject::ShowChanges()
{
    const QString name = SelectedProject();
    const QString version = SelectedVersion();
    MemoProjChanges->setPlainText(name.isEmpty() || version.isEmpty() ? QString()
                                                                       : FManager.Changes(name, version));
}

// The window closes only when the manager reports success; otherwise it stays open for another
// choice. Double clicks in the project and version lists come here too.
void TFormProject::OpenProjectClick()
{
    Guarded([this] {
        if (FManager.OpenProject(SelectedProject(), SelectedVersion()))
            accept();
    });
}

// The list is refilled even when nothing was created, and the project selected before is then
// selected again.
void TFormProject::NewProjectClick()
{
    Guarded([this] {
        const QString before = SelectedProject();
        const std::optional<QString> created = FManager.NewProject();
        FillProjects(created.value_or(before));
        lvProject->setFocus();
    });
}

void TFormProject::DeleteProjectClick()
{
    Guarded([this] {
        const QString name = SelectedProject();
        if (name.isEmpty())
            return;
        // The row number is taken before the deletion, because the refill destroys the items. The
        // name is not empty here, so a selected item exists.
        const int row = lvProject->indexOfTopLevelItem(lvProject->selectedItems().first());
        if (!FManager.DeleteProject(name))
            return;
        lvUser->clear();
        FillProjects(QString());
        const int count = lvProject->topLevelItemCount();
        if (count > 0) {
            // Selects the row that moved into the gap, or the last one: after deleting row 2 of 0
            // to 2, two rows remain and min(2, 1) gives row 1. Signals are no longer blocked at
            // this point, so the selection loads versions and users through ProjectSelected.
            QTreeWidgetItem *item = lvProject->topLevelItem(std::min(row, count - 1));
            lvProject->setCurrentItem(item);
            item->setSelected(true);
        }
    });
}

// A rename that does not happen returns nothing and leaves the lists as they are; a successful one
// selects the project under its new name.
void TFormProject::RenameProjectClick()
{
    Guarded([this] {
        const QString name = SelectedProject();
        if (name.isEmpty())
            return;
        if (const std::optional<QString> renamed = FManager.RenameProject(name))
            FillProjects(*renamed);
    });
}

void TFormProject::DeleteVersionClick()
{
    Guarded([this] {
        const QString name = SelectedProject();
        if (!FManager.DeleteVersion(name, SelectedVersion()))
            return;
        // With no version left, the project list itself is read again and nothing stays selected.
        // Otherwise the project keeps its selection and only its versions are reloaded.
        if (FManager.Versions(name).empty())
            FillProjects(QString());
        else
            FillVersions(name);
    });
}

// An empty PickUsers function makes the command do nothing. A cancelled picker or an empty project
// name ends it before any assignment.
void TFormProject::AssignUsersClick()
{
    Guarded([this] {
        const QString name = SelectedProject();
        if (!PickUsers)
            return;
        const std::optional<QList<int>> picked = PickUsers();
        if (!picked || name.isEmpty())
            return;
        // Starts after the picker has closed, so the wait cursor covers only the work. If the work
        // throws, unwinding restores the arrow before Guarded shows the message.
        const THourglass hourglass;
        FManager.AssignUsers(name, *picked);
        FillUsers(name);
    });
}

void TFormProject::RemoveUsersClick()
{
    Guarded([this] {
        std::vector<TProjectUserRow> rows;
        // Collects the records of all selected rows by their shared index. The loop stops at the
        // shorter of the two, since DeleteProjectClick clears the widget without touching
        // FUserRows.
        for (int i = 0; i < lvUser->topLevelItemCount() && i < int(FUserRows.size()); ++i)
            if (lvUser->topLevelItem(i)->isSelected())
                rows.push_back(FUserRows[std::size_t(i)]);
        const QString name = SelectedProject();
        // A false result leaves the list untouched; after a removal the users are read again,
        // which also brings FUserRows back in step.
        if (!FManager.RemoveUsers(name, rows))
            return;
        const THourglass hourglass;
        FillUsers(name);
    });
}

} // namespace qorv

#include "moc_FormProject.cpp"
