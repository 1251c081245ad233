/*
 * Manages user accounts and their projects: a list of users, a list of the selected user's
 * projects, and a property inspector for that user. FCommands makes the changes to the store,
 * FRules decides which rows are shown, and the lists are refilled afterwards. Rows carry store
 * positions, which the commands use to find users and projects. Selecting a user drives the
 * inspector, the project list and the password note. The inspector must let go of an account
 * before the account objects are rebuilt, so refilling the user list always clears it first.
 */
#include "projects/windows/FormUserMgr.h"

#include "foundation/Common.h"
#include "projects/Formatted.h"
#include "projects/windows/UserDialogs.h"

#include <QActionGroup>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace qorv {

namespace {

// Follows the level icons 0 to 4, and is also the last valid index of the colour table in
// ListIcon.
constexpr int ProjectImage = 5;

// Our own level icons: a disc of the level's colour; index 5 is the project icon.
QIcon ListIcon(int Index)
{
    // Must hold ProjectImage + 1 entries, since the index is clamped to that range: -1 takes the
    // first colour and 9 the last.
    static const QColor Colours[] = {Qt::darkRed, Qt::darkBlue, Qt::darkGreen, Qt::darkYellow, Qt::gray, Qt::darkCyan};
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Colours[qBound(0, Index, ProjectImage)]);
    if (Index == ProjectImage)
        painter.drawRect(4, 8, 24, 18);
    else
        painter.drawEllipse(4, 4, 24, 24);
    return QIcon(picture);
}

// Gives the store position kept in the row, not the row number. The two differ once levels are
// hidden: if user 1 of users 0 to 2 is not shown, row 1 carries position 2. A null item gives -1,
// which callers treat as nothing selected.
int PositionOf(const QTreeWidgetItem *Item)
{
    return Item ? Item->data(0, Qt::UserRole).toInt() : -1;
}

} // namespace

// Commands is kept by reference and must outlive the window, while Inspector is owned from here
// on. The lists stay empty until showEvent fills them.
TFormUserMgr::TFormUserMgr(TUserCommands &Commands, std::unique_ptr<IUserInspector> Inspector,
                           const QString &ProjectsDir, QWidget *Parent)
    : QDialog(Parent, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint), FCommands(Commands),
      FRules(Commands.Users()), FInspector(std::move(Inspector)), FProjectsDir(ProjectsDir)
{
    setWindowTitle(TranslateText(QStringLiteral("User Manager")));
    setWindowState(Qt::WindowMaximized);

    lvUserType = new QListWidget(this);
    lvUserType->setViewMode(QListView::IconMode);
    lvUserType->setFlow(QListView::LeftToRight);
    lvUserType->setMovement(QListView::Static);
    // One row of levels as high as a cell, laid out again whenever the window's width changes: a
    // layout made while the window was still narrow would otherwise keep levels on a hidden row.
    lvUserType->setWrapping(false);
    lvUserType->setResizeMode(QListView::Adjust);
    lvUserType->setDragEnabled(true);
    // Levels can only be dragged out; the drop on the user list is handled in eventFilter.
    lvUserType->setDragDropMode(QAbstractItemView::DragOnly);
    lvUserType->setMaximumHeight(90);
    // The row number is the level: it is cast to TAuthority wherever a user is added from this
    // list, so the items must keep that order. Captions are set by SetLevelCaptions when the
    // window is shown.
    for (int i = 0; i < 5; ++i)
        lvUserType->addItem(new QListWidgetItem(ListIcon(i), QString()));

    lvUsers = ReportList(this, {{"User Name", 200}, {"First Name", 150}, {"Last Name", 150}}, false);
    lvUsers->setAcceptDrops(true);
    lvUsers->viewport()->setAcceptDrops(true);
    // Drag and drop events arrive at the viewport, key presses at the list itself, so the filter
    // is installed on both.
    lvUsers->viewport()->installEventFilter(this);
    lvUsers->installEventFilter(this);
    lvProjects = ReportList(this, {{"Project Name", 500}}, false);
    lvUsers->setAccessibleName(TranslateText(QStringLiteral("Users")));
    lvProjects->setAccessibleName(TranslateText(QStringLiteral("Projects")));
    lvUserType->setAccessibleName(TranslateText(QStringLiteral("User types")));

    btnDeleteUser = new QPushButton(TranslateText(QStringLiteral("&Delete User")), this);
    btnAddUser = new QPushButton(TranslateText(QStringLiteral("&Add User")), this);
    btnAssignProject = new QPushButton(TranslateText(QStringLiteral("Ass&ign Project")), this);
    btnRemoveProject = new QPushButton(TranslateText(QStringLiteral("&Remove Project")), this);
    btnRemoveAllProjects = new QPushButton(TranslateText(QStringLiteral("Remove A&ll Projects")), this);
    btnClose = new QPushButton(TranslateText(QStringLiteral("&Close")), this);
    // An empty frame for now: showEvent puts the inspector's widget into its layout.
    pnlObjectInspector = new QWidget(this);
    (new QVBoxLayout(pnlObjectInspector))->setContentsMargins(0, 0, 0, 0);
    lblNoPassword = new QLabel(TranslateText(QStringLiteral(
                                   "This user has no password: at logon an empty password is taken, then a new one must be chosen (Change Password)")),
                               this);
    lblNoPassword->setWordWrap(true);
    lblNoPassword->hide();

    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(TranslateText(QStringLiteral("Users")), this));
    left->addWidget(lvUsers);
    auto *userButtons = new QHBoxLayout;
    userButtons->addStretch();
    userButtons->addWidget(btnDeleteUser);
    userButtons->addWidget(btnAddUser);
    left->addLayout(userButtons);
    left->addWidget(new QLabel(TranslateText(QStringLiteral("Projects")), this));
    left->addWidget(lvProjects);
    auto *middle = new QHBoxLayout;
    middle->addLayout(left, 2);
    auto *right = new QVBoxLayout;
    right->addWidget(pnlObjectInspector, 1);
    right->addWidget(lblNoPassword);
    middle->addLayout(right, 1);
    auto *bottom = new QHBoxLayout;
    for (QPushButton *button : {btnAssignProject, btnRemoveProject, btnRemoveAllProjects})
        bottom->addWidget(button);
    bottom->addStretch();
    bottom->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    // Creates MainMenu, so it must come before setMenuBar.
    BuildMenu();
    layout->setMenuBar(MainMenu);
    layout->addWidget(lvUserType);
    layout->addLayout(middle, 1);
    layout->addLayout(bottom);

    // The prompter is looked up at each question, so one set later through SetPrompter is used
    // here as well.
    OnConfirm = [this](const QString &Text) { return FPrompt.Prompter().YesNo(windowTitle(), Text); };
    OnChooseLevel = [this]() -> std::optional<TAuthority> {
        // An item can be current without being selected, so the level is suggested to the dialog
        // only when it is really highlighted.
        const QListWidgetItem *pointed = lvUserType->currentItem();
        TFormAddUserType form(pointed && pointed->isSelected() ? std::optional(TAuthority(lvUserType->row(pointed)))
                                                               : std::nullopt,
                              this);
        return form.exec() == QDialog::Accepted ? std::optional(form.UserType()) : std::nullopt;
    };
    OnChooseProjects = [this]() -> std::optional<QStringList> {
        TFormUserProj form(FProjectsDir, this);
        // Cancel gives no value, which is different from OK with an empty list.
        return form.exec() == QDialog::Accepted ? std::optional(form.SelectedProjects()) : std::nullopt;
    };
    // The commands outlive this window but FPrompt does not, so the earlier prompter is kept for
    // the destructor to put back. It has to be read before it is replaced.
    FOwnerPrompter = FCommands.Prompter();
    FCommands.SetPrompter(&FPrompt.Prompter());

    FInspector->HideHeader();
    FInspector->SetNavigation();
    FInspector->SetHelpPaneEnabled(false);
    FInspector->SetFocusQuery([] { return true; });
    FInspector->SetNameCheck([this](const QString &OldName, const QString &NewName) { return NameCheck(OldName, NewName); });

    // Handlers that work on the store run through Guarded, so a failing command ends in a message
    // and not in an exception passing through Qt's event loop.
    connect(lvUsers, &QTreeWidget::itemSelectionChanged, this, [this] { Guarded([this] { UserSelected(); }); });
    connect(lvUserType, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *Item) {
        Guarded([this, Item] { AddUserOfLevel(TAuthority(lvUserType->row(Item))); });
    });
    connect(btnAddUser, &QPushButton::clicked, this, [this] {
        Guarded([this] {
            if (const std::optional<TAuthority> level = OnChooseLevel())
                AddUserOfLevel(*level);
        });
    });
    connect(btnDeleteUser, &QPushButton::clicked, this, [this] { Guarded([this] { DeleteSelectedUser(); }); });
    connect(btnAssignProject, &QPushButton::clicked, this, [this] { Guarded([this] { AssignProject(); }); });
    connect(btnRemoveProject, &QPushButton::clicked, this, [this] { Guarded([this] { RemoveProject(); }); });
    connect(btnRemoveAllProjects, &QPushButton::clicked, this, [this] { Guarded([this] { RemoveAllProjects(); }); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    // Others (a command, another user's window) changed the store: the lists show it as it is now,
    // once the change in hand has ended.
    connect(&FCommands.Users(), &TUsers::ChangedOnDisk, this, [this] {
        // Having this window as the timer's context cancels the pending refill if the window is
        // destroyed first.
        QTimer::singleShot(0, this, [this] { Guarded([this] { RefillKeepingSelection(); }); });
    });
}

void TFormUserMgr::SetPrompter(IPrompter &Prompter)
{
    // Both need the new prompter: FPrompt serves the window's own messages, FCommands those raised
    // while a command runs.
    FPrompt.Use(Prompter);
    FCommands.SetPrompter(&Prompter);
}

void TFormUserMgr::RefillKeepingSelection()
{
    // Read before the refill, which deletes the rows and the selection with them.
    const int position = SelectedUserPosition();
    FillUserList();
    for (int row = 0; row < lvUsers->topLevelItemCount(); ++row)
        if (lvUsers->topLevelItem(row)->data(0, Qt::UserRole).toInt() == position)
            lvUsers->setCurrentItem(lvUsers->topLevelItem(row));
    // The user's row may be gone, deleted by others or hidden by the level filter; then the last
    // row is selected instead. Selecting happens outside FillUserList's signal blocker, so
    // UserSelected runs and fills the inspector again.
    if (!lvUsers->currentItem())
        SelectLastUserRow();
}

void TFormUserMgr::changeEvent(QEvent *Event)
{
    // ActivationChange arrives both when the window gains and when it loses activation; the
    // isActiveWindow test keeps only the gain.
    QDialog::changeEvent(Event);
    // Coming back to the window: what others changed meanwhile is read.
    if (Event->type() == QEvent::ActivationChange && isActiveWindow())
        Guarded([this] { FCommands.Users().Refresh(); });
}

TFormUserMgr::~TFormUserMgr()
{
    // Done first, so that a change in the store during the steps below cannot start a refill of a
    // window being torn down.
    disconnect(&FCommands.Users(), nullptr, this, nullptr);
    // The name check captures this window, so it is taken out before the members go.
    FInspector->SetNameCheck({});
    FInspector->SetFocusQuery({});
    FInspector->Inspect(nullptr);
    // FPrompt is about to be destroyed; without this the commands would keep a pointer to its
    // prompter.
    FCommands.SetPrompter(FOwnerPrompter);
}

void TFormUserMgr::BuildMenu()
{
    MainMenu = new QMenuBar(this);
    QMenu *users = MainMenu->addMenu(TranslateText(QStringLiteral("&Users")));
    QMenu *add = users->addMenu(TranslateText(QStringLiteral("&Add User")));
    QMenu *view = MainMenu->addMenu(TranslateText(QStringLiteral("&View")));
    // Counts through the captions as the level number, so their order must match TAuthority. Each
    // handler captures its own copy: "&Editor" gets 2.
    int tag = 0;
    for (const char *caption : {"&Administrator", "&Owner", "&Editor", "&Operator", "&Visitor"}) {
        QAction *addItem = add->addAction(TranslateText(QLatin1String(caption)));
        connect(addItem, &QAction::triggered, this, [this, tag] {
            Guarded([this, tag] {
                lvUsers->clearSelection();
                AddUserOfLevel(TAuthority(tag));
            });
        });
        AddUserItems.append(addItem);
        QAction *viewItem = view->addAction(TranslateText(QLatin1String(caption)));
        viewItem->setCheckable(true);
        // Checked before toggled is connected, so building the menu does not fill the list.
        viewItem->setChecked(true);
        connect(viewItem, &QAction::toggled, this, [this] { Guarded([this] { FillUserList(); }); });
        // FillUserList reads these by index as level numbers, so they are appended in level order.
        ViewLevelItems.append(viewItem);
        ++tag;
    }
    DeleteUserItem = users->addAction(TranslateText(QStringLiteral("&Delete User")));
    connect(DeleteUserItem, &QAction::triggered, this, [this] { Guarded([this] { DeleteSelectedUser(); }); });
    view->addSeparator();
    // An action group is exclusive by default, so checking one style unchecks the others.
    auto *styles = new QActionGroup(this);
    int style = 0;
    for (const char *caption : {"Icon", "Small Icon", "List", "Report"}) {
        QAction *item = view->addAction(TranslateText(QLatin1String(caption)));
        item->setCheckable(true);
        // Index 3 is "Report", the style in which the lists start.
        item->setChecked(style == 3);
        styles->addAction(item);
        connect(item, &QAction::triggered, this, [this, style] { SetViewStyle(style); });
        ViewStyleItems.append(item);
        ++style;
    }
    QMenu *help = MainMenu->addMenu(TranslateText(QStringLiteral("&Help")));
    QAction *topic = help->addAction(TranslateText(QStringLiteral("Help &Topic")));
    topic->setShortcut(Qt::Key_F1);
    // No help is opened here: the signal leaves that to whoever is connected to it.
    connect(topic, &QAction::triggered, this, [this] { emit HelpRequested(QString()); });
    QAction *about = help->addAction(TranslateText(QStringLiteral("On User &Manager")));
    connect(about, &QAction::triggered, this,
            [this] { emit HelpRequested(QStringLiteral("::\\Help_topics\\About_the_User_Manager.htm")); });
}

void TFormUserMgr::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    // The parent test makes this happen on the first showing only, because adding the widget to
    // the layout makes the panel its parent. An inspector without a widget is passed over.
    if (FInspector->Widget() && FInspector->Widget()->parent() != pnlObjectInspector) {
        pnlObjectInspector->layout()->addWidget(FInspector->Widget());
        FInspector->Widget()->show();
    }
    Guarded([this] {
        // The order matters: the store is read again first, then the lists are filled from it.
        // Selecting row 0 triggers UserSelected, which replaces the projects of position 0 with
        // those of the user in that row.
        FCommands.Users().Refresh();
        FillUserList();
        FillProjectList(0);
        if (lvUsers->topLevelItemCount() > 0)
            lvUsers->setCurrentItem(lvUsers->topLevelItem(0));
        SetLevelCaptions();
    });
}

void TFormUserMgr::SetLevelCaptions()
{
    // The texts must be set before the measuring below, since the size hints depend on them. A
    // missing caption becomes an empty one.
    const QStringList captions = LevelCaptions();
    for (int i = 0; i < lvUserType->count(); ++i)
        lvUserType->item(i)->setText(captions.value(i));
    // Every level gets a cell as large as the largest icon with its caption below it needs, so that
    // no caption runs into the next or is cut off under its icon, and the legend is as high as a cell.
    QSize cell;
    for (int i = 0; i < lvUserType->count(); ++i)
        cell = cell.expandedTo(lvUserType->sizeHintForIndex(lvUserType->model()->index(i, 0)));
    // With a frame of 1, a cell 60 high gives a grid of 76 and a minimum of 78, and the maximum
    // stays at 90. A cell 90 high gives 106 and 108, and the maximum rises to 108 so that it never
    // falls below the minimum.
    constexpr int Margin = 16;
    lvUserType->setGridSize(cell + QSize(Margin, Margin));
    lvUserType->setMinimumHeight(lvUserType->gridSize().height() + 2 * lvUserType->frameWidth());
    lvUserType->setMaximumHeight(std::max(lvUserType->maximumHeight(), lvUserType->minimumHeight()));
}

void TFormUserMgr::done(int Result)
{
    // Accept and reject both end in done, so the inspector releases its account however the dialog
    // is closed.
    FInspector->SetFocusQuery({});
    FInspector->Inspect(nullptr);
    QDialog::done(Result);
}

void TFormUserMgr::Guarded(const std::function<void()> &Command)
{
    // Catches only exceptions derived from std::exception. Steps of the command that ran before
    // the throw are not undone here.
    try {
        Command();
    } catch (const std::exception &Error) {
        FPrompt.Tell(QString::fromUtf8(Error.what()));
    }
}

void TFormUserMgr::FillUserList()
{
    // The inspector lets go before the rows and bindings are renewed, so callers that want an
    // account shown must select a row afterwards.
    FInspector->Inspect(nullptr);
    // Keeps clearing and adding rows from calling UserSelected on a half-filled list. It also
    // means that the list is left without a selection and nobody is told.
    const QSignalBlocker blocker(lvUsers);
    lvUsers->clear();
    for (int i = 0; i < ViewLevelItems.size(); ++i)
        FRules.Shown[std::size_t(i)] = ViewLevelItems[i]->isChecked();
    TUsers &users = FCommands.Users();
    // Goes through all accounts, not only the shown ones. The objects may have been rebuilt since
    // the last fill, so each is bound again and given a fresh handler.
    for (int i = 0; i < users.UserCount(); ++i) {
        TPropUser *user = users.GetUser(i);
        if (!user)
            continue;
        FCommands.BindForEditing(*user);
        // Used as a notification rather than a check: it accepts every value and lets the row
        // follow the property that changed.
        user->OnValidate = [this](const void *, const QString &Name) {
            RowRefresh(Name);
            return true;
        };
    }
    for (const TUserRow &row : FRules.UserRows()) {
        auto *item = new QTreeWidgetItem(lvUsers, {row.UserName, row.FirstName, row.LastName});
        // Rows can leave out users of hidden levels, so the store position travels with the row
        // for PositionOf to read.
        item->setData(0, Qt::UserRole, row.Position);
        item->setIcon(0, ListIcon(int(row.Level)));
    }
}

void TFormUserMgr::FillProjectList(int Position)
{
    lvProjects->clear();
    for (const TUserProjectRow &row : FRules.ProjectRows(Position)) {
        auto *item = new QTreeWidgetItem(lvProjects, {row.ProjectName});
        // The project's position within the user's projects, which RemoveProject passes to the
        // command.
        item->setData(0, Qt::UserRole, row.Position);
        item->setIcon(0, ListIcon(ProjectImage));
    }
    // The first project is selected so that Remove Project has a target straight away.
    if (lvProjects->topLevelItemCount() > 0)
        lvProjects->setCurrentItem(lvProjects->topLevelItem(0));
}

void TFormUserMgr::UserSelected()
{
    const int position = SelectedUserPosition();
    // With no selection the position is -1, and the inspector and project list keep what they
    // show. The upper test covers a row that outlived its user in a store that has become shorter.
    if (position < 0 || position >= FCommands.Users().UserCount())
        return;
    FInspector->Inspect(FCommands.Users().GetUser(position));
    FillProjectList(position);
    ShowPasswordNote();
}

void TFormUserMgr::ShowPasswordNote()
{
    // Without a selected user the note is hidden. It is evaluated again when the selection or the
    // password changes.
    const int position = SelectedUserPosition();
    TPropUser *user = position >= 0 ? FCommands.Users().GetUser(position) : nullptr;
    lblNoPassword->setVisible(user && user->IsSecretEmpty(QStringLiteral("Password")));
}

int TFormUserMgr::SelectedUserPosition() const
{
    const QList<QTreeWidgetItem *> selected = lvUsers->selectedItems();
    return selected.isEmpty() ? -1 : PositionOf(selected.first());
}

void TFormUserMgr::RowRefresh(const QString &Name)
{
    if (Name == QLatin1String("Password"))
        ShowPasswordNote();
    // Works on the current row, taking the account being edited to be the one selected.
    QTreeWidgetItem *item = lvUsers->currentItem();
    TPropUser *user = item ? FCommands.Users().GetUser(PositionOf(item)) : nullptr;
    if (!user)
        return;
    if (Name == QLatin1String("User_Name"))
        item->setText(0, user->User_Name());
    else if (Name == QLatin1String("First_Name"))
        item->setText(1, user->First_Name());
    else if (Name == QLatin1String("Last_Name"))
        item->setText(2, user->Last_Name());
    else if (Name == QLatin1String("User_Type")) {
        // Later: the refill replaces the rows while the object is still reporting.
        const int row = lvUsers->indexOfTopLevelItem(item);
        // The row number is captured instead of the item, because FillUserList deletes the items.
        // If fewer rows remain afterwards and the number is out of range, nothing is selected.
        QMetaObject::invokeMethod(this, [this, row] {
            Guarded([this, row] {
                FillUserList();
                if (row >= 0 && row < lvUsers->topLevelItemCount())
                    lvUsers->setCurrentItem(lvUsers->topLevelItem(row));
            });
        }, Qt::QueuedConnection);
    }
}

bool TFormUserMgr::NameCheck(const QString &OldName, const QString &NewName)
{
    QTreeWidgetItem *item = lvUsers->currentItem();
    const int position = PositionOf(item);
    // The row shows the new name while the check runs, and gets the old one back if the name is
    // refused. Without a current row the check still runs, with position -1.
    if (item)
        item->setText(0, NewName);
    if (FCommands.CheckUserName(position, OldName, NewName))
        return true;
    if (item)
        item->setText(0, OldName);
    // Makes the inspector update too after a refusal, so that it does not keep showing what was
    // typed.
    FInspector->Refresh();
    return false;
}

void TFormUserMgr::AddUserOfLevel(TAuthority Level)
{
    // Adding rebuilds the account objects: the inspector lets go of the one it shows first.
    FInspector->Inspect(nullptr);
    FCommands.AddUser(Level);
    // Besides the rows, this renews the bindings and change handlers of the account objects, which
    // the editing below relies on.
    FillUserList();
    SelectLastUserRow();
    // The new account is named first.
    FInspector->EditProperty(QStringLiteral("User_Name"));
}

void TFormUserMgr::DeleteSelectedUser()
{
    const int position = SelectedUserPosition();
    // Handed to the command, which calls it with the user's name; the question is not asked here.
    // If DeleteUser returns false, the lists stay untouched.
    const auto confirm = [this](const QString &Name) {
        return OnConfirm(Formatted(QStringLiteral("Are you sure to delete user \"%s\"?"), Name));
    };
    if (position < 0 || !FCommands.DeleteUser(position, confirm))
        return;
    FillUserList();
    SelectLastUserRow();
}

void TFormUserMgr::SelectLastUserRow()
{
    // Outside a signal blocker this also runs UserSelected, which fills the inspector and the
    // project list. An empty list is left alone.
    if (lvUsers->topLevelItemCount() > 0)
        lvUsers->setCurrentItem(lvUsers->topLevelItem(lvUsers->topLevelItemCount() - 1));
}

void TFormUserMgr::AssignProject()
{
    const std::optional<QStringList> projects = OnChooseProjects();
    // Read after the dialog has closed: while it was open, a change in the store may have refilled
    // the list and moved the selection.
    const int position = SelectedUserPosition();
    if (!projects || position < 0)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FCommands.AssignProjects(position, *projects);
    FillProjectList(position);
    QApplication::restoreOverrideCursor();
}

void TFormUserMgr::RemoveProject()
{
    const int position = SelectedUserPosition();
    const QTreeWidgetItem *project = lvProjects->currentItem();
    // A project can be current without being highlighted; only a highlighted one is removed.
    if (position < 0 || !project || !project->isSelected())
        return;
    if (!OnConfirm(Formatted(QStringLiteral("Are you sure to remove project \"%s\"?"), project->text(0))))
        return;
    // The first argument is the user's position in the store, the second the project's position in
    // that user's list.
    FCommands.RemoveProject(position, PositionOf(project));
    FillProjectList(position);
}

void TFormUserMgr::RemoveAllProjects()
{
    if (!OnConfirm(TranslateText(QStringLiteral("Are you sure to remove selected projects?"))))
        return;
    // Read after the answer, so the command applies to the user selected at that moment; without
    // one nothing is removed.
    const int position = SelectedUserPosition();
    if (position < 0)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FCommands.RemoveAllProjects(position);
    FillProjectList(position);
    QApplication::restoreOverrideCursor();
}

void TFormUserMgr::SetViewStyle(int Style)
{
    // 0 icons, 1 small icons, 2 list, 3 report: the report style alone shows the headers and the
    // name columns.
    for (QTreeWidget *list : {lvUsers, lvProjects}) {
        // Only style 0 uses large icons. Styles 1 and 2 give the same picture: small icons, no
        // header, first column only.
        list->setIconSize(Style == 0 ? QSize(32, 32) : QSize(16, 16));
        list->header()->setVisible(Style == 3);
        // Starts at 1 because the first column is visible in every style; the project list has
        // just that one, so nothing is hidden there.
        for (int column = 1; column < list->columnCount(); ++column)
            list->setColumnHidden(column, Style != 3);
    }
}

bool TFormUserMgr::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == lvUsers && Event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(Event)->key() == Qt::Key_Delete) {
        Guarded([this] { DeleteSelectedUser(); });
        // Returning true consumes the key, so the list does not handle it as well.
        return true;
    }
    if (Watched == lvUsers->viewport()) {
        if (Event->type() == QEvent::DragEnter || Event->type() == QEvent::DragMove) {
            // Enter and move events derive from QDropEvent, so one cast serves both. They must be
            // accepted here, or Qt would not deliver the drop.
            static_cast<QDropEvent *>(Event)->acceptProposedAction();
            return true;
        }
        if (Event->type() == QEvent::Drop) {
            auto *drop = static_cast<QDropEvent *>(Event);
            // Drags from elsewhere are accepted but add nobody. Pressing a level to drag it makes
            // it current, so the current row is the level that was dropped.
            if (drop->source() == lvUserType && lvUserType->currentRow() >= 0)
                Guarded([this] { AddUserOfLevel(TAuthority(lvUserType->currentRow())); });
            drop->acceptProposedAction();
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}

} // namespace qorv

#include "moc_FormUserMgr.cpp"
