#pragma once
// The multi-select window: several zones, correlation groups or system events of a panel get the
// same notification settings at once. The list shows the sources; the embedded grid shows the rows
// of the selected ones merged, their disagreements marked; Apply copies the shown values to every
// selected source. Its rules are TMultiSelectModel's.
#include <QDialog>

#include <functional>
#include <memory>

class QPushButton;
class QTreeWidget;

namespace qorv {

class IProjectUser;
class TFormEventNotification;
class TMultiSelectModel;
class TTovraPanel;

class TFormEvNotificationMultiSelect : public QDialog
{
    Q_OBJECT
public:
    // The result of Close; closing by the title bar (or Escape) gives Cancelled.
    enum { Closed = 1, Cancelled = 2 };

    TFormEvNotificationMultiSelect(TTovraPanel &Panel, int Kind, const IProjectUser *User, QWidget *parent = nullptr);
    ~TFormEvNotificationMultiSelect() override;

    // Selects the list item at Index alone (none for -1).
    void SelectIndex(int Index);

    TMultiSelectModel &Model() const { return *FModel; }
    TFormEventNotification *Notifications() const { return FNotifications; }
    QTreeWidget *Relations() const { return FRelations; }
    QPushButton *CloseButton() const { return FClose; }
    QPushButton *ApplyButton() const { return FApply; }

    void reject() override;

private:
    void FillList();
    void SelectionChanged();
    void ApplyNow();
    // After a step of the panel's history was put back: the selected sources are read again.
    void ReadSelectionAgain();

    QTreeWidget *FRelations;
    QWidget *FPanel;
    TFormEventNotification *FNotifications;
    QPushButton *FClose;
    QPushButton *FApply;
    std::unique_ptr<TMultiSelectModel> FModel;
};

// Shows the window modally for the panel's sources of Kind (0 system events, 1 correlation groups,
// 2 zones) with the item at Index selected (-1: none); its result (1 after Close, 2 after closing
// by the title bar). The help address of a selected cell goes to OnHelp (the inspector's help pane).
int ShowEvNotificationMultiSelect(TTovraPanel &Panel, int Kind, int Index, const IProjectUser *User,
                                  const std::function<void(const QString &Address)> &OnHelp = {},
                                  QWidget *Parent = nullptr);

} // namespace qorv
