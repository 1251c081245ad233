#pragma once
// The event-notification window: the notification rows of one or more event sources as a grid
// edited in place. A multi-selection of sources loads one list per source; the grid shows the first
// and every edit goes to the same row of all of them.
//
// As a window of its own it has a thin border without title-bar buttons and stays on top; inside
// a parent (the main window's client area, an editor, the multi-select window) it is kept within
// the parent after every move. Users without the right to edit get a disabled grid.
#include "foundation/ReleaseNotice.h"
#include "ui/NotificationTableModel.h"

#include <QTableView>

#include <map>

namespace qorv {

// The grid: a table view that tells whether a cell editor is open.
class TNotificationGrid : public QTableView
{
    Q_OBJECT
public:
    using QTableView::QTableView;
    bool IsEditing() const { return state() == EditingState; }

protected:
    // Tab and Shift+Tab in a cell's editor leave the grid with the value taken, as they leave the
    // grid itself: the cells are walked by the arrows.
    void closeEditor(QWidget *Editor, QAbstractItemDelegate::EndEditHint Hint) override;
};

class IProjectUser;
class TIPAccountsDelegate;
class TNotificationCellDelegate;

class TFormEventNotification : public QWidget
{
    Q_OBJECT
public:
    using TRows = TNotificationTableModel::TRows;

    // User is asked on every load (the logged-on user's view stays valid across logons).
    explicit TFormEventNotification(const IProjectUser *User, QWidget *parent = nullptr);
    ~TFormEventNotification() override;

    void ClearEventNotifications();
    void LoadEventNotifications(const TRows &Rows);
    TRows FirstLoadedList() const { return FModel->FirstLoadedList(); }
    void SetHelpTopicPrefix(const QString &Prefix) { FModel->SetHelpTopicPrefix(Prefix); }

    // Makes the window a borderless child filling Host.
    void EmbedInto(QWidget *Host);
    // Closes an open in-place editor.
    void HideEditors();

    TNotificationTableModel &Model() const { return *FModel; }
    TNotificationGrid *Grid() const { return FGrid; }

signals:
    // A cell was selected: its help address, for the inspector's help pane.
    void HelpRequested(const QString &Address);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    int GridWidth() const;
    void SelectCell(const QModelIndex &Index);
    void BuildColumns();
    void UseDelegates();

    TNotificationTableModel *FModel;
    TNotificationGrid *FGrid;
    TNotificationCellDelegate *FCellDelegate;
    std::map<TNotificationEditor, TNotificationCellDelegate *> FDelegates;
    bool FEmbedded = false;
};

// The main window's call for a selected system event or device: the window goes to the left edge
// of the client area with its bottom on StatusBarTop; with one object in the inspector it first
// drops what it showed; then it shows Rows with the help-topic prefix Caption. RowsGo is the notice
// of the panel whose objects the rows are: the window empties and hides itself when it comes.
void ShowEventNotifications(TFormEventNotification &Window, const TFormEventNotification::TRows &Rows,
                            TReleaseNotice &RowsGo, const QString &Caption, bool SingleInspectorSelection,
                            const QRect &Client, int StatusBarTop);

} // namespace qorv
