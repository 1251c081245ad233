#pragma once
// The common window of the relation editors: the available objects on the left (Inputs and Outputs
// under their filter boxes), the current relation on the right (chosen from a drop-down list, named
// in place) with its members. Objects move in by drag and drop, double-click or the Add buttons and
// out by the Delete key or the Remove buttons. Every rule is the model's; the window shows the
// model's lists and passes the user's actions on.
#include "foundation/Common.h"
#include "ui/relations/RelationModel.h"
#include "ui/relations/windows/RelationWindowSupport.h"

#include <QDialog>
#include <QTreeWidget>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QToolButton;

namespace qorv {

// An item list of the editors: drops only from the list it accepts, the Delete key, and the row's
// hint as its tool tip.
class TRelationListView : public QTreeWidget
{
    Q_OBJECT
public:
    explicit TRelationListView(QWidget *parent = nullptr);

    // Whether a drag from Source may drop here; the row's hint. Unset: no drop, no hint.
    std::function<bool(QObject *Source)> AcceptsDrop;
    std::function<QString(QTreeWidgetItem *Item)> HintOf;

signals:
    // An accepted drop, said from the event loop once the source list's drag has ended.
    void Dropped(QObject *Source);
    // The Delete key, taken from the list only while someone follows it.
    void DeleteKeyPressed();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Takes the drag as a copy when it comes from the accepted list.
    bool Accept(QDropEvent *event);
};

// The icons of the editors' shared image list, by picture number.
QIcon RelationIcon(int Picture);

class TFormBaseRelation : public QDialog
{
    Q_OBJECT
public:
    TFormBaseRelation(std::unique_ptr<TRelationModel> Model, QWidget *parent = nullptr);
    ~TFormBaseRelation() override;

    TRelationModel &Model() const { return FModel; }

    // The steps run inside the progress window before the window shows.
    virtual void PrepareEditor();
    // Read-only for Operators and Visitors: the item lists take no drops, the buttons are disabled.
    virtual void SetReadOnly(bool ReadOnly);
    // Chooses the relation shown in row Row of the relation list (in its present order).
    void SelectRelationRow(int Row);
    // Chooses relation n and selects its row.
    void SelectRelation(int n);
    virtual void ShowRelationList(bool Show);

    // The user's actions (also reached by the tests).
    bool AcceptsDrag(QObject *Source, TRelationList Destination) const;
    void DropFrom(TRelationList Source);
    void AddSelectedItems(TRelationList Source);
    void RemoveSelectedItems(TRelationList Destination);
    void DoubleClicked(TRelationList Source);
    void DeletePressed(TRelationList Destination);
    void FilterClicked(bool Inputs);
    void BeginRename();
    void CommitRename();
    void CancelRename();
    // Shows the model's lists and marks again.
    void RefreshLists();

    TRelationListView *List(TRelationList Which) const { return FLists[int(Which)]; }
    QTreeWidget *RelationList() const { return FRelationList; }
    QTreeWidget *Bar() const { return FBar; }
    QLineEdit *NameEditor() const { return FNameEditor; }
    QToolButton *DropDownButton() const { return FDropDown; }
    QPushButton *AddButton(bool Inputs) const { return Inputs ? FAddInput : FAddOutput; }
    QPushButton *RemoveButton(bool Inputs) const { return Inputs ? FRemoveInput : FRemoveOutput; }
    QPushButton *CloseButton() const { return FClose; }
    QPushButton *HelpButton() const { return FHelp; }
    QPushButton *MultiSelectButton() const { return FMultiSelect; }
    QCheckBox *Filter(const QString &Name, bool Inputs) const;
    QLabel *ReportingLabel() const { return FReporting; }

signals:
    // A notification cell was selected, in the editor's own grid or in the multi-select window it
    // opens: its help address, for the main window's help pane.
    void HelpRequested(const QString &Address);

protected:
    // After a relation became current / after the members changed: the subclass's controls.
    virtual void RelationSelected() {}
    virtual void MembersChanged() {}
    // A row of the relation list for relation entry Index.
    virtual QStringList RelationColumns(int Index) const;
    // Fills a destination or source item from its model row.
    virtual void FillItem(QTreeWidgetItem *Item, const TRelationRow &Row) const;
    // Where the window keeps its last relation, its help context and the multi-select kind of its
    // notification sources (-1: none).
    void SetKeeping(TLastRelation Which, int HelpContext, int MultiSelectKind);
    // Saves the placement and the last relation.
    void done(int Result) override;
    // Runs as the window closes, before the base steps.
    virtual void Closing() {}
    void ShowList(TRelationList Which);
    void UpdateRelationPictures();
    void PushSelection(TRelationList Which);
    void Guarded(const std::function<void()> &Work);
    // Runs Work with the hourglass cursor.
    void Busy(const std::function<void()> &Work);
    // Says the help of the cells of the editor's notification grid as HelpRequested.
    void RouteHelp(TFormEventNotification &Notifications);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    QLabel *FTitle;
    QLabel *FHint;
    QLabel *FRelationTitle;
    QWidget *FLeft;
    QWidget *FRight;
    QWidget *FInputsPanel;
    QWidget *FOutputsPanel;
    QWidget *FDestOutputsPanel;
    QWidget *FPropertyHost; // beside the current-relation bar
    QWidget *FBottomHost;   // under the lists
    QSplitter *FSplitter;
    QSplitter *FVertical;
    QLabel *FInputsTitle;
    QLabel *FDestInputsTitle;

private:
    void BuildLeft();
    void BuildRight();
    void PlaceRelationList();
    void SelectionChanged(TRelationList Which);
    // The current relation as the relation list shows it (the window's title without one).
    QString RelationCaption() const;

    std::unique_ptr<TRelationModel> FOwnedModel;
    TRelationModel &FModel;
    TRelationListView *FLists[4];
    int FShownRevision[4] = {-1, -1, -1, -1};
    QTreeWidget *FRelationList;
    QTreeWidget *FBar;
    QLineEdit *FNameEditor;
    QToolButton *FDropDown;
    QLabel *FReporting;
    QPushButton *FAddInput, *FRemoveInput, *FAddOutput, *FRemoveOutput;
    QPushButton *FClose, *FHelp, *FMultiSelect;
    QList<QCheckBox *> FInputFilters, FOutputFilters;
    QCheckBox *FSelectAll[2];
    bool FAscending = true;
    bool FReadOnly = false;
    TLastRelation FLastRelation = TLastRelation::Zone;
    int FHelpContext = 0;
    int FMultiSelectKind = -1;
};

// Opens an editor of type Form for the panel modally: prepared inside the progress window, placement
// and last relation kept; the help of its notification cells goes to OnHelp.
template <class Form>
void ShowRelationEditor(TTovraPanel &Panel, const IProjectUser *User, QWidget *Parent,
                        const std::function<void(const QString &Address)> &OnHelp = {})
{
    Form editor(Panel, User, Parent);
    if (OnHelp)
        QObject::connect(&editor, &TFormBaseRelation::HelpRequested, &editor, OnHelp);
    editor.Model().SetEdition(EditionCode);
    RunRelationEditor(editor, [&editor] { editor.PrepareEditor(); });
}

} // namespace qorv
