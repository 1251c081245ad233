#pragma once
// The inspector's name editor and the help pane's shortcut links: a new name for the project or the
// current panel is checked here ("Panel name must be unique") before the project commands make it,
// and a rejected one puts the tree's caption back; a shortcut link selects the node it names under
// the current panel. A renamed panel is loaded again from its new files before the loop device
// window or Read from Panel use it (ReloadIfRenamed).
#include <QObject>
#include <QString>

class QModelIndex;

namespace qorv {

class IRenameCommands;
class MainMessageBus;
class TFormObjectInspector;
class TMainWindowProject;
class TSeamRegistry;

class TInspectorRenames : public QObject
{
    Q_OBJECT
public:
    // Takes the inspector's rename hook and hears the help pane's shortcut links (none without an
    // inspector).
    // Commands: who makes a rename once the checks here have passed (the project commands); none:
    // a rename says that it is not available.
    TInspectorRenames(TMainWindowProject &View, TFormObjectInspector *Inspector, MainMessageBus &Bus,
                      TSeamRegistry &Seams, QObject *Parent, IRenameCommands *Commands = nullptr);
    ~TInspectorRenames() override;

    bool RenamePanelFromInspector(const QString &OldName, const QString &NewName);
    bool RenameProjectFromInspector(const QString &OldName, const QString &NewName);
    void SelectNodeFromInspector(int Code);
    // "Panel name must be unique" (after the command) and true when the open version holds Name's
    // document in any letter case.
    bool CheckPanelNameUnique(const QString &Name);

    // Set when a panel rename from the inspector succeeded.
    bool RenameFlag = false;
    // Selects the tree's top node, then the node selected before again: the open panels are saved and
    // closed, and the renamed panel is loaded from its new files.
    void ReloadRenamedPnl();
    // ReloadRenamedPnl when the rename flag is set; clears the flag.
    void ReloadIfRenamed();

private:
    void RestoreCaption(const QModelIndex &Node, const QString &OldName, const QString &NewName);

    TMainWindowProject &FView;
    TFormObjectInspector *FInspector;
    MainMessageBus &FBus;
    IRenameCommands *FCommands;
};

} // namespace qorv
