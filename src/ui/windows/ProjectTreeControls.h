#pragma once
// The project tree's tool buttons ("Expand All", "Collapse All", "Expand Branch", "Collapse Branch")
// and the help pane's ("Minimize", "Maximize"), each the button of a command of its own
// (data/ui/MainMenu.txt, parent Buttons); and the tree's own reactions: a click or key in it ends
// the inspector's edit first, and expanding or collapsing a node selects it where the selected
// node's kind asks for that.
#include <QObject>

class QModelIndex;

namespace qorv {

class TCommandActions;
class TFormObjectInspector;
class TMainWindowProject;

class TProjectTreeControls : public QObject
{
    Q_OBJECT
public:
    TProjectTreeControls(TMainWindowProject &View, TFormObjectInspector *Inspector, TCommandActions &Actions,
                         QObject *Parent);

    void sbFullExpandClick();
    void sbFullCollapseClick();
    void sbBranchExpandClick();
    void sbBranchCollapseClick();
    void sbMinimizeClick();
    void sbMaxRestoreClick();

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void BuildButtons(TCommandActions &Actions);
    void fcTVProjectExpandingCollapsing(const QModelIndex &Node);
    void ExpandAll(const QModelIndex &Node, bool Expand);
    void SetHelpPaneHeight(int Height);

    TMainWindowProject &FView;
    TFormObjectInspector *FInspector;
    bool FBulkExpansion = false;
};

} // namespace qorv
