/*
 * Carries a name typed in the inspector through checks to the rename commands, and follows
 * shortcut links into the tree. The published OnRename hook picks the project or the panel path;
 * each one returns whether the rename was made and puts the old caption back when it was refused.
 * A successful panel rename also sets RenameFlag, which stays set until ReloadIfRenamed loads the
 * panel again or the next panel rename starts.
 */
#include "ui/windows/InspectorRenames.h"

#include <QPersistentModelIndex>

#include "foundation/Common.h"
#include "foundation/Exception.h"
#include "projects/PropProject.h"
#include "properties/helppane/FormWebHelp.h"
#include "properties/inspector/FormObjectInspector.h"
#include "ui/MainMessageBus.h"
#include "ui/SeamRegistry.h"
#include "ui/commands/ProjectCommands.h"
#include "ui/commands/WindowEventRules.h"
#include "ui/tree/ProjectTreeModel.h"
#include "ui/tree/TreeNodes.h"
#include "ui/windows/MainWindowProject.h"
#include "ui/windows/PanelHistory.h"
#include "ui/windows/replicas/ReplicaPageControl.h"
#include "ui/windows/replicas/ReplicaRegistry.h"

namespace qorv {

TInspectorRenames::TInspectorRenames(TMainWindowProject &View, TFormObjectInspector *Inspector, MainMessageBus &Bus,
                                     TSeamRegistry &Seams, QObject *Parent, IRenameCommands *Commands)
    : QObject(Parent), FView(View), FInspector(Inspector), FBus(Bus), FCommands(Commands)
{
    if (!Inspector)
        return;
    // The inspector's name editor: the project's name or the current panel's.
    Publish(Seams, QStringLiteral("inspector.OnRename"), Inspector->OnRename,
            [this, Inspector](QString &OldName, QString &NewName) {
                // Stays false when an exception ends the rename inside guarded, so the inspector
                // is told that it failed.
                bool renamed = false;
                guarded(QString(), [&] {
                    // Anything other than a project, no object included, takes the panel path,
                    // which refuses when there is no current panel.
                    renamed = dynamic_cast<TPropProject *>(Inspector->CurrentObject())
                        ? RenameProjectFromInspector(OldName, NewName)
                        : RenamePanelFromInspector(OldName, NewName);
                });
                return renamed;
            });
    // The help pane's shortcut links lead to the node they name under the current panel.
    if (TFormWebHelp *pane = Inspector->HelpPane())
        connect(pane, &TFormWebHelp::ShortcutFollowed, this,
                [this](int Code) { guarded(QString(), [&] { SelectNodeFromInspector(Code); }); }, Qt::DirectConnection);
}

// The hook captures this object, so it must not outlive it. The inspector has to exist still at
// this point.
TInspectorRenames::~TInspectorRenames()
{
    if (FInspector)
        FInspector->OnRename = nullptr;
}

void TInspectorRenames::RestoreCaption(const QModelIndex &Node, const QString &OldName, const QString &NewName)
{
    // Only a caption that already shows the rejected name is put back; a node showing anything
    // else is left alone.
    if (Node.isValid() && Node.data().toString() == NewName)
        FView.TreeModel()->setData(Node, OldName);
}

bool TInspectorRenames::RenamePanelFromInspector(const QString &OldName, const QString &NewName)
{
    // Cleared first, so that no early return leaves the flag of an earlier rename standing.
    RenameFlag = false;
    if (!FView.Panels().CurrentPanel())
        return false;
    bool renamed = false;
    // CheckPanelNameUnique returns true on a clash. A change of letter case only, such as Pump to
    // PUMP, skips it, because the search ignores case and would find the panel's own document.
    if (InspectorNameAcceptable(NewName)
        && (NewName.compare(OldName, Qt::CaseInsensitive) == 0 || !CheckPanelNameUnique(NewName))) {
        if (!FCommands)
            NotAvailable("Renaming a panel");
        renamed = FCommands->RenamePanelFromInspector(OldName, NewName);
    }
    RenameFlag = renamed;
    if (renamed) {
        FView.ShowPanelStatus(NewName);
        if (TPanelHistory *history = TPanelHistory::Instance())
            if (TPanelBase *panel = FView.Panels().CurrentPanel())
                history->PanelRenamed(*panel, OldName, NewName);
    } else
        RestoreCaption(PanelNodeOf(FView.SelectedNode()), OldName, NewName);
    return renamed;
}

bool TInspectorRenames::RenameProjectFromInspector(const QString &OldName, const QString &NewName)
{
    bool renamed = false;
    if (InspectorNameAcceptable(NewName)) {
        if (!FCommands)
            NotAvailable("Renaming a project");
        renamed = FCommands->RenameProjectFromInspector(OldName, NewName);
    }
    if (!renamed)
        RestoreCaption(FView.SelectedNode(), OldName, NewName);
    return renamed;
}

void TInspectorRenames::SelectNodeFromInspector(int Code)
{
    // The code is followed only while some replica page is visible; the first one found is enough,
    // and which one it is does not matter.
    for (TReplicaPageControl *page : FView.Replicas().Pages())
        if (page->isVisible()) {
            FView.SelectPanelNode(Code, false);
            return;
        }
}

bool TInspectorRenames::CheckPanelNameUnique(const QString &Name)
{
    // Without an open project there is nothing to clash with, so the name counts as free.
    const TPropProject *project = FView.Workspace().Project();
    if (!project || !PanelDocumentExists(project->Folder(), Name))
        return false;
    FBus.Teller().TellLater(TranslateText(QStringLiteral("Panel name must be unique")));
    return true;
}

void TInspectorRenames::ReloadRenamedPnl()
{
    // A persistent index follows its node if rows move while the top node is selected; a plain
    // index could go stale before the second SelectNode.
    const QPersistentModelIndex previous = FView.SelectedNode();
    FView.SelectNode(FView.TreeModel()->index(0, 0));
    FView.SelectNode(previous);
}

void TInspectorRenames::ReloadIfRenamed()
{
    if (RenameFlag)
        ReloadRenamedPnl();
    // Cleared after the reload, so another call does nothing until a panel is renamed again.
    RenameFlag = false;
}

} // namespace qorv

#include "moc_InspectorRenames.cpp"
