#include "ui/commands/ProjectCommands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "diagnostics/DiagnosticsRegistry.h"
#include "foundation/AtomicFile.h"
#include "foundation/Common.h"
#include "foundation/FolderFiles.h"
#include "foundation/TovraFiles.h"
#include "panels/DataCompatibility.h"
#include "panels/PanelBase.h"
#include "panels/TovraPanel.h"
#include "projects/Formatted.h"
#include "projects/ProjectManager.h"
#include "projects/ProjectTemplates.h"
#include "projects/ProjectVersions.h"
#include "projects/PropProject.h"
#include "projects/UserRights.h"
#include "projects/Users.h"
#include "properties/Conversions.h"
#include "ui/JobQuestion.h"
#include "ui/Prompter.h"
#include "ui/tree/PanelSet.h"
#include "ui/tree/ProjectTreeBuilder.h"
#include "ui/tree/TreeNodes.h"

namespace qorv {

namespace {

// Copies a file's bytes over Target through the atomic writer; false when the source cannot be read
// or the target lies behind a link.
bool CopyOver(const QString &Source, const QString &Target, const QString &TargetRoot)
{
    QFile source(Source);
    if (!IsLinkFreeBelow(TargetRoot, Target) || !source.open(QIODevice::ReadOnly))
        return false;
    return WriteFileAtomically(Target, source.readAll());
}

// Whether the panel's documents were written; a failure of any kind is a failed save, and Reason
// then says which file and why, as far as the system told. Asked: a save the user asked for.
bool SavePanel(TPanelBase &Panel, QString &Reason, bool Asked = false)
{
    try {
        if (Asked ? Panel.SaveAsked() : Panel.Save())
            return true;
        Reason = Panel.GetLastErrorText();
    } catch (const std::exception &e) {
        Reason = QString::fromUtf8(e.what());
    }
    return false;
}

// A failure's message with its reason on a line of its own.
QString WithReason(const QString &Text, const QString &Reason)
{
    return Reason.isEmpty() ? Text : Text + u'\n' + Reason;
}

// Whether Node is the panel node Name or holds it.
bool HoldsPanel(const QModelIndex &Node, const QString &Name)
{
    if (IsPanelKind(NodeKind(Node)))
        return Node.data().toString() == Name;
    for (int row = 0; row < Node.model()->rowCount(Node); ++row)
        if (HoldsPanel(Node.model()->index(row, 0, Node), Name))
            return true;
    return false;
}

// The node whose store positions and level (1 region, 2 site, 3 panel) are these.
QModelIndex FindStoreNode(const QModelIndex &Start, int Level, const TNodeIndexes &At)
{
    const QAbstractItemModel *model = Start.model();
    for (int row = 0; row < model->rowCount(Start); ++row) {
        const QModelIndex child = model->index(row, 0, Start);
        const int kind = NodeKind(child);
        const int level = IsPanelKind(kind) ? 3 : kind;
        if (NodeItem(child) && level == Level && NodeIndexes(child) == At)
            return child;
        if (kind != nkPart && !IsPanelKind(kind))
            if (const QModelIndex found = FindStoreNode(child, Level, At); found.isValid())
                return found;
    }
    return {};
}

// Whether Folder holds a file Name + ".XML" in any letter case, other than Except + ".XML".
bool PanelDocumentExists(const QString &Folder, const QString &Name, const QString &Except)
{
    const QString wanted = Name + QStringLiteral(".XML");
    for (const QString &entry : QDir(Folder).entryList(QDir::Files | QDir::System | QDir::Hidden))
        if (entry.compare(wanted, Qt::CaseInsensitive) == 0 && entry != Except + QStringLiteral(".XML"))
            return true;
    return false;
}

} // namespace

std::optional<TPanelType> AddPanelModel(int Tag, quint8 Edition)
{
    using P = TPanelType;
    switch (Tag) {
    case 3: return P::KelmA;
    case 4: return P::KelmB;
    case 5: return P::KelmC;
    case 6:
    case 7:
    case 8: {
        // The second-family name range of the edition: A, B, C of Dunt, Tarn or Brom.
        const int step = Tag - 6;
        if (Edition == 0 || Edition == 6)
            return P(int(P::DuntA) + step);
        if (Edition == 2 || Edition == 3)
            return P(int(P::TarnA) + step);
        if (Edition == 1 || Edition == 4 || Edition == 5)
            return P(int(P::BromA) + step);
        return std::nullopt;
    }
    case 9:
    case 10: {
        static const P Small[] = {P::TarnD, P::RuvoA, P::LornA, P::GavyA};
        static const P Large[] = {P::TarnE, P::RuvoB, P::LornB, P::GavyB};
        if (Edition < 3 || Edition > 6)
            return std::nullopt;
        return Tag == 9 ? Small[Edition - 3] : Large[Edition - 3];
    }
    default: return std::nullopt;
    }
}

TProjectCommands::TProjectCommands(TPropProject &Project, TUsers &Users, TPanelSet &Panels, IProjectView &View,
                                   IProjectWindows &Windows, IPrompter &Prompter, quint8 Edition)
    : FProject(Project), FUsers(Users), FPanels(Panels), FView(View), FWindows(Windows), FPrompter(Prompter),
      FEdition(Edition)
{
}

// ---- Helpers ----

const IProjectUser &TProjectCommands::User() const { return FUsers.LoggedOnUser(); }

QString TProjectCommands::UserName() const
{
    return FUsers.IsLoggedOn() ? FUsers.LoggedInUser().User_Name() : QString();
}

void TProjectCommands::Log(const QString &Action) { FProject.AddActivity(UserName(), Action); }

void TProjectCommands::Refuse(const QString &Text) { FPrompter.Tell(Text); }

bool TProjectCommands::Confirm(const QString &Text) { return FPrompter.YesNo(MessageCaption(), Text); }

bool TProjectCommands::MayChange()
{
    if (MayChangeProject(&User()))
        return true;
    Refuse(FProject.IsOpenReadOnly() ? FProject.ReadOnlyReason() + QStringLiteral(" The project is open read-only.")
                                 : InsufficientPrivilegeText());
    return false;
}

bool TProjectCommands::DisconnectFirst()
{
    if (!FView.LetGoOfJobPanel())
        return false;
    if (!FView.SessionExists())
        return true;
    // A connection being made still needs its panel: the user waits for it, as for Close.
    if (FView.SessionConnecting()) {
        Refuse(Tx("Trying to connect. Please Wait..."));
        return false;
    }
    if (!FView.SessionConnected()) {
        FView.HideCommStatus();
        return true;
    }
    // As Close and another panel node: the user decides whether the session ends (a write it cuts
    // off is said, in the status window that then stays).
    const TJobQuestion question(Tx("Do you want to disconnect from communication?"));
    if (!question.Yes())
        return false;
    FView.HideCommStatus();
    FView.StartDisconnect();
    return true;
}

std::function<void()> TProjectCommands::ForThisProject(std::function<void()> Step)
{
    // A step that waits for a reply belongs to the project it was made for: once that project
    // has gone (closed, or another one opened), it does nothing.
    return [this, Step = std::move(Step), generation = FGeneration] {
        if (generation == FGeneration)
            Step();
    };
}

QModelIndex TProjectCommands::ProjectNode() const
{
    QModelIndex node = FView.SelectedNode();
    while (node.parent().isValid())
        node = node.parent();
    return node;
}

void TProjectCommands::RebuildTree()
{
    FView.RebuildTree(FOpenProjectName.isEmpty() ? FProject.Project_Name() : FOpenProjectName);
}

QModelIndex TProjectCommands::RebuildAndFind(int Level, int Region, int Site, int Panel)
{
    RebuildTree();
    const QModelIndex root = ProjectNode();
    const QModelIndex found =
        root.isValid() ? FindStoreNode(root, Level, TNodeIndexes{Region, Site, Panel}) : QModelIndex();
    // The user goes on with what was just added: selecting its node shows it.
    if (found.isValid())
        FView.SelectNode(found);
    return found;
}

bool TProjectCommands::SaveOpenPanels(bool Close, bool Asked)
{
    // A project open to read only is another's to write: nothing is saved, and nothing was changed.
    if (User().ProjectReadOnly()) {
        if (Close)
            FreeOpenPanels();
        return true;
    }
    bool saved = true;
    for (TPanelBase *panel : FPanels.PanelsToSave()) {
        // A read copy that a read from the panel has only partly filled is not the panel's.
        if (FPanels.ReadIncomplete() && panel == FPanels.ReadPanel())
            continue;
        if (QString reason; !SavePanel(*panel, reason, Asked)) {
            Refuse(WithReason(Formatted(QStringLiteral("Cannot save panel %s"), panel->GetPanelName()), reason));
            saved = false;
        }
    }
    // What could not be written stays open, so that nothing typed is lost.
    if (Close && saved)
        FreeOpenPanels();
    return saved;
}

bool TProjectCommands::LeaveOpenPanels()
{
    // A user who may not change the project changed nothing: nothing is written for them.
    if (MayChangeProject(&User()) && !SaveOpenPanels(false) && !LeaveWithoutSaving())
        return false;
    FreeOpenPanels();
    return true;
}

bool TProjectCommands::LeaveWithoutSaving()
{
    // What could not be written is still in memory: the user stays with it, unless they say that
    // they leave it.
    return Confirm(Tx("Leave without saving? What could not be saved will be lost."));
}

void TProjectCommands::SayProjectNotSaved()
{
    // The store says what stood in the way; a file that is gone is at least named.
    QString reason = FProject.SaveError();
    if (const QString folder = FProject.Folder(); reason.isEmpty() && !folder.isEmpty())
        reason = folder + QStringLiteral("Project.XML");
    Refuse(WithReason(Formatted(QStringLiteral("Cannot save project %s"), FProject.Project_Name()), reason));
}

void TProjectCommands::FreeOpenPanels()
{
    // The inspector may show the panels' objects: it lets them go first.
    FView.EmptyInspector();
    FPanels.FreeCurrentPanel();
    FPanels.FreeReadPanel();
    FPanels.FreeDiagnosticsPanel();
}

bool TProjectCommands::SaveBeforeLeaving()
{
    if (!MayChangeProject(&User()))
        return true;
    // What is still being typed counts too.
    FView.CommitInspectorEdits();
    // As much as can be written is; every failure is said before the user is asked.
    bool saved = SaveOpenPanels(false);
    if (FProjectShown && FProject.IsOpen() && !FProject.Save()) {
        SayProjectNotSaved();
        saved = false;
    }
    return saved || LeaveWithoutSaving();
}

bool TProjectCommands::SessionLetsGo(std::function<void()> Again)
{
    if (FView.SessionConnected()) {
        // The panels go with the project, and the session talks through them: it ends first, and
        // the project is left once the link is down.
        const TJobQuestion question(Tx("Do you want to disconnect from communication?"));
        if (question.Yes())
            FView.DisconnectThen(std::move(Again));
        return false;
    }
    if (FView.SessionConnecting()) {
        Refuse(Tx("Trying to connect. Please Wait..."));
        return false;
    }
    // A disconnection still waiting for the panel has a last step to run on these panels (a read
    // that completed, a Close already confirmed): the project stays until it has run.
    if (!FView.SessionIdle()) {
        Refuse(Tx("Trying to disconnect. Please Wait..."));
        return false;
    }
    return true;
}

void TProjectCommands::ReleasePanels()
{
    // The inspector may show the panels' objects: it lets them go first.
    FView.ClearInspector();
    FPanels.FreeAllPanels();
}

void TProjectCommands::LeaveProject()
{
    ReleasePanels();
    FProject.Close();
    ++FGeneration;
}

// ---- The project manager and the project view ----

bool TProjectCommands::RunProjectManager(int Mode)
{
    TProjectManagerRequest request;
    request.Mode = Mode;
    request.UserControls = Mode == 3;
    request.RenameEnabled = !FProjectShown && IsAdministrator(&User());
    request.CurrentProjectName = FOpenProjectName;
    request.Events = this;
    // The manager may open another project in place of this one: what the user changed is written
    // first, to the project's own folder; what cannot be written keeps the user here.
    if (!SaveBeforeLeaving())
        return false;
    const std::optional<QString> chosen = FWindows.ProjectManager(request);
    if (!chosen || chosen->isEmpty())
        return false;
    // The panels of the project shown before belong to its folder, where they were saved. The store
    // holds the chosen project already: only the old one's panels and steps go.
    ReleasePanels();
    ++FGeneration;
    FOpenProjectName = *chosen;
    FProject.SetProject_Name(*chosen);
    FView.RebuildTree(*chosen);
    // The inspector shows the project at once, and its first row's help takes the help pane: the
    // project's own topic would only be read to be replaced.
    FView.ShowProjectView();
    FProjectShown = true;
    FView.InspectProject(!MayChangeProject(&User()));
    FView.EnableProjectItems(true);
    return true;
}

void TProjectCommands::ShowProject()
{
    FView.ShowProjectView();
    FView.ShowProjectHelp();
    FProjectShown = true;
}

void TProjectCommands::CloseProjectView()
{
    FView.CloseProjectView();
    FView.ClearInspector();
    FPanels.FreeCurrentPanel();
    FView.EnableConfigureMenu(false);
    FProjectShown = false;
}

void TProjectCommands::ProjectDeleted()
{
    FView.HideAllPages();
    FView.HideFloatingWindows();
    LeaveProject();
    FView.CloseProjectView();
    FProjectShown = false;
    FView.EnableProjectItems(false);
}

// ---- Project menu ----

void TProjectCommands::mnuManageProjectClick()
{
    if (!DisconnectFirst())
        return;
    if (!RunProjectManager(3))
        return;
    FView.EnableProjectItems(true);
}

void TProjectCommands::mnuOpenProjectClick()
{
    if (!DisconnectFirst())
        return;
    // The open panels and the project are saved as the project manager opens (RunProjectManager).
    FView.HideNarratorPicture();
    if (!RunProjectManager(0))
        return;
    FView.HideAllPages();
    FView.UpdateMenusForPanel();
    FView.HideEventNotifications();
    FView.EnableProjectItems(true);
    FView.EnablePanelItems(false);
}

void TProjectCommands::mnuDeleteProjectClick()
{
    // The open project or its version may be the one deleted.
    if (DisconnectFirst())
        RunProjectManager(2);
}

void TProjectCommands::mnuSaveClick()
{
    if (!FProject.IsOpen() || !MayChange())
        return;
    // What is still being typed is checked and kept as on leaving its field.
    FView.CommitInspectorEdits();
    if (!SaveOpenPanels(false, true))
        return;
    if (!FProject.Save())
        SayProjectNotSaved();
}

void TProjectCommands::mnuSaveAsClick()
{
    const QString oldName = FProject.Project_Name();
    if (oldName.isEmpty() || !FProject.IsOpen() || !MayChange())
        return;
    // The copy is made of the files: they hold everything first.
    if (!SaveOpenPanels(false, true))
        return;
    const std::optional<TSaveAsAnswer> answer = FWindows.SaveAs(oldName);
    if (!answer)
        return;
    const QString newName = answer->ProjectName;
    if (newName.toUpper() != oldName.toUpper()) {
        // The user store refuses a name the user already holds; the project opens in any case.
        if (const std::optional<int> position = FUsers.LoggedInPosition())
            FUsers.AddProject(*position, newName);
        if (const QModelIndex root = ProjectNode(); root.isValid())
            FView.SetNodeCaption(root, newName);
    }
    Log(Formatted(QStringLiteral("Project: %s  Version: %s saved"), {newName, answer->Version}));
    TTovraFiles &files = StartedTovraFiles();
    const QString folder = files.ProjectVersionDir(newName, answer->Version);
    if (FProject.OpenProjectFile(folder + QStringLiteral("Project.XML"))) {
        FProject.SetFolder(folder);
        FProject.SetProject_Name(newName);
        FProject.SetVersion(answer->Version);
    }
    FOpenProjectName = newName;
    if (TPanelBase *panel = FPanels.CurrentPanel()) {
        const QString name = panel->GetPanelName();
        panel->LoadFromFile(files.PanelXmlPath(name));
        panel->SetPanelName(name);
    }
}

void TProjectCommands::mnuSaveAsTemplateClick()
{
    if (!PanelNodeOf(FView.SelectedNode()).isValid())
        return;
    // Reached from the menu or the tree's pop-up alike: the rights are asked here as well.
    if (!HasRight(User().Authority(), TRight::rConfigure)) {
        Refuse(InsufficientPrivilegeText());
        return;
    }
    const std::optional<QString> name = FWindows.Templates(1);
    if (!name || !IsValidPathName(*name))
        return;
    const QString file = StartedTovraFiles().TemplatePath(*name, false);
    if (QFileInfo::exists(file) || QFileInfo(file).isSymLink()) {
        if (!Confirm(Tx("Overwrite existing template ") + *name + QStringLiteral("?")))
            return;
    }
    WriteTemplate(*name);
}

void TProjectCommands::WriteTemplate(const QString &Name)
{
    TPanelBase *panel = FPanels.CurrentPanel();
    if (!panel || !IsValidPathName(Name))
        return;
    // The template is a copy of the files: they hold everything first.
    panel->SaveAsked();
    TTovraFiles &files = StartedTovraFiles();
    const QString panelName = panel->GetPanelName();
    CopyOver(files.PanelXmlPath(panelName), files.TemplatePath(Name, false), files.TemplateDir());
    // A conventional panel has no ".EXT": nothing to copy, nothing to report.
    CopyOver(files.PanelExtensionPath(panelName), files.TemplatePath(Name, true), files.TemplateDir());
}

std::optional<TPanelType> TProjectCommands::TemplateModel(const QString &Name) const
{
    const QString model = qorv::TemplateModel(StartedTovraFiles().TemplateDir(), Name);
    if (model.isEmpty())
        return std::nullopt;
    try {
        return PanelTypeFromName(model);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

void TProjectCommands::mnuCreateFromTemplateClick()
{
    if (!FProjectShown || !FProject.IsOpen())
        return;
    if (!FView.SelectedNode().isValid())
        return;
    if (!HasRight(User().Authority(), TRight::rAdministration)) {
        Refuse(InsufficientPrivilegeText());
        return;
    }
    const std::optional<QString> name = FWindows.Templates(0);
    if (!name || name->isEmpty())
        return;
    const std::optional<TPanelType> model = TemplateModel(*name);
    if (!model) {
        Refuse(Tx("Template file is not valid: ") + *name);
        return;
    }
    const QString panelName = AddPanelOfType(*model);
    if (panelName.isEmpty())
        return;
    TTovraFiles &files = StartedTovraFiles();
    const QString projects = files.ProjectsDir();
    const QString xml = files.TemplatePath(*name, false);
    if (!CopyOver(xml, files.PanelXmlPath(panelName), projects) || !FPanels.CurrentPanel())
        return;
    const bool addressable = FPanels.CurrentTovraPanel() != nullptr;
    // The panel made from the template is loaded afresh from the copied documents, not saved over them.
    ReleasePanels();
    if (addressable) {
        CopyOver(xml, files.PanelActualPath(panelName), projects);
        CopyOver(xml, files.PanelMappingCopyPath(panelName), projects);
        CopyOver(xml, files.PanelDiagnosticsCopyPath(panelName), projects);
        CopyOver(files.TemplatePath(*name, true), files.PanelExtensionPath(panelName), projects);
        UpgradePanelData(FProject.Folder(), panelName);
    }
    FView.ShowNodeView();
}

void TProjectCommands::mnuDeleteTemplateClick() { FWindows.Templates(2); }

void TProjectCommands::mnuImportClick() { FWindows.Import(QString()); }

void TProjectCommands::OfferImport(const QString &File) { FWindows.Import(File); }

void TProjectCommands::mnuExportClick()
{
    // The archive is made of the files: they hold everything first.
    if (SaveOpenPanels(false, true))
        FWindows.Export();
}

void TProjectCommands::mnuCloseClick()
{
    if (!FView.LetGoOfJobPanel())
        return;
    if (!SessionLetsGo(ForThisProject([this] { mnuCloseClick(); })))
        return;
    if (!FProjectShown)
        return;
    // A save that fails keeps the user in the project, its windows as they were.
    if (!SaveBeforeLeaving())
        return;
    FView.HideFloatingWindows();
    LeaveProject();
    CloseProjectView();
    // With no panel left, neither Communication menu is offered.
    FView.UpdateMenusForPanel();
    FView.EnableProjectItems(false);
    FView.EnablePanelItems(false);
}

// ---- Configure menu ----

void TProjectCommands::mnuAddRegionClick()
{
    if (!FProjectShown || !FProject.IsOpen())
        return;
    const QModelIndex selected = FView.SelectedNode();
    if (!selected.isValid())
        return;
    const int kind = NodeKind(selected);
    if (kind != nkProject && kind != nkRegion) {
        Refuse(Tx("Cannot add region to panel"));
        return;
    }
    if (!FProject.IsOpen() || !MayChange())
        return;
    // Regions hang under the project node.
    const QModelIndex project = ProjectNode();
    const int position = project.model()->rowCount(project);
    const QString name = Tx("Region ") + QString::number(FProject.NextRegionCounter());
    if (!FProject.InsertRegion(position, name))
        return;
    if (const QModelIndex added = RebuildAndFind(1, position, 0, 0); added.isValid())
        FView.ExpandNode(added);
}

void TProjectCommands::mnuAddSiteClick()
{
    if (!FProjectShown || !FProject.IsOpen())
        return;
    const QModelIndex selected = FView.SelectedNode();
    if (!selected.isValid())
        return;
    const int kind = NodeKind(selected);
    if ((kind != nkProject && kind != nkRegion) || !FProject.IsOpen() || !MayChange())
        return;
    const int position = selected.model()->rowCount(selected);
    const QString name = Tx("Site ") + QString::number(FProject.NextSiteCounter());
    if (kind == nkProject) {
        if (FProject.InsertSiteInNewRegion(position, name))
            RebuildAndFind(2, position, 0, 0);
        return;
    }
    const int region = NodeIndexes(selected).Region;
    if (!FProject.InsertSite(region, position, name))
        return;
    if (const QModelIndex added = RebuildAndFind(2, region, position, 0); added.isValid())
        FView.ExpandNode(added.parent());
}

void TProjectCommands::mnuAddPanelClick(int Tag)
{
    if (!FProjectShown || !FProject.IsOpen())
        return;
    if (!FView.SelectedNode().isValid())
        return;
    const std::optional<TPanelType> model = AddPanelModel(Tag, FEdition);
    if (!model)
        return;
    if (AddPanelOfType(*model).isEmpty())
        return;
    if (Tag == 9 || Tag == 10)
        FView.SelectPanelNode(9);
}

QString TProjectCommands::AddPanelOfType(TPanelType Model)
{
    const QModelIndex container = ContainerNodeOf(FView.SelectedNode());
    if (!container.isValid() || !FProject.IsOpen() || !MayChange())
        return {};
    const QString name = Tx("PANEL") + QString::number(FProject.NextPanelCounter());
    // The counter stays advanced: the next Add Panel takes the following number.
    if (PanelDocumentExists(FProject.Folder(), name, QString())) {
        FPrompter.TellLater(Tx("Panel name must be unique"));
        return {};
    }
    const int position = container.model()->rowCount(container);
    TNodeIndexes at;
    bool inserted = false;
    switch (NodeKind(container)) {
    case nkProject:
        at = {position, 0, 0};
        inserted = FProject.InsertPanelInNewRegion(position, name, Model);
        break;
    case nkRegion:
        at = {NodeIndexes(container).Region, position, 0};
        inserted = FProject.InsertPanelInNewSite(at.Region, position, Model, name);
        break;
    default: {
        const TNodeIndexes site = NodeIndexes(container);
        at = {site.Region, site.Site, position};
        inserted = FProject.InsertPanel(site.Region, site.Site, Model, name, position);
        break;
    }
    }
    if (!inserted)
        return {};
    if (!FProject.CreatePanelFiles(Model, name))
        Refuse(Formatted(QStringLiteral("Cannot write the documents of panel %s"), name));
    if (const QModelIndex node = RebuildAndFind(3, at.Region, at.Site, at.Panel); node.isValid())
        FView.CollapseNode(node);
    // Making the panel is the user's save: its files hold what its model completes on opening.
    if (TPanelBase *panel = FPanels.CurrentPanel(); panel && panel->GetPanelName() == name)
        if (QString reason; !SavePanel(*panel, reason, true))
            Refuse(WithReason(Formatted(QStringLiteral("Cannot save panel %s"), name), reason));
    return name;
}

void TProjectCommands::mnuDeleteClick()
{
    // Nothing reaches a closed project, neither here nor in the Add and template commands (the
    // menus withhold them too).
    if (!FProjectShown || !FProject.IsOpen())
        return;
    DeleteNode();
    FView.UpdateMenusForSelection();
}

bool TProjectCommands::RemoveFromStore(const QModelIndex &Node)
{
    const TNodeIndexes at = NodeIndexes(Node);
    const int parent = NodeKind(Node.parent());
    const QString caption = Node.data().toString();
    // The open panels are saved first, so that the other panels keep their changes; an open panel
    // that goes with the node has nothing left to keep (its files go too).
    TPanelBase *current = FPanels.CurrentPanel();
    const bool deletedIsOpen = current && HoldsPanel(Node, current->GetPanelName());
    if (!deletedIsOpen && !SaveOpenPanels(false)) {
        // Its failure has been said; the node stays where it is, and the user is told so.
        Refuse(Formatted(QStringLiteral("%s was not deleted"), caption));
        return false;
    }
    FView.ClearInspector();
    ReleasePanels();
    // A node that hangs higher than its level takes its hidden, unnamed containers with it.
    if (parent == nkProject)
        FProject.DeleteRegion(at.Region);
    else if (parent == nkRegion)
        FProject.DeleteSite(at.Region, at.Site);
    else
        FProject.DeletePanel(at.Region, at.Site, at.Panel);
    FView.HideEventNotifications();
    RebuildTree();
    return true;
}

void TProjectCommands::DeleteNode()
{
    const QModelIndex selected = FView.SelectedNode();
    // Nothing of a closed project is reached, whatever the tree still shows.
    if (!selected.isValid() || !FProjectShown || !FProject.IsOpen())
        return;
    if (!MayDeleteNodes(&User())) {
        Refuse(Tx("Insufficient privilege to delete node"));
        return;
    }
    // Each question names what it would delete.
    const auto sure = [this](const char *Question, const QModelIndex &Node) {
        const QString name = Node.data().toString();
        return Confirm(name.isEmpty() ? Tx(Question) : Tx(Question) + u'\n' + name);
    };
    const int kind = NodeKind(selected);
    if (kind == nkRegion || kind == nkSite) {
        const bool yes = sure(kind == nkRegion ? "Are you sure to delete the region?" : "Are you sure to delete the site?",
                              selected);
        const bool deleted = yes && RemoveFromStore(selected);
        if (deleted || (!yes && kind == nkSite))
            FView.ShowNodeView();
        return;
    }
    const QModelIndex panel = PanelNodeOf(selected);
    if (!panel.isValid())
        return;
    if (!FView.SessionIdle()) {
        Refuse(Tx("Cannot delete panel while connected"));
        return;
    }
    if (!sure("Are you sure to delete the panel?", panel))
        return;
    if (!RemoveFromStore(panel))
        return;
    FView.HideAllPages();
    FView.SelectNode(ProjectNode());
}

// ---- Renames from the inspector ----

bool TProjectCommands::RenameProjectFromInspector(const QString &OldName, const QString &NewName)
{
    const auto keepOld = [&](const QString &Text) {
        if (!Text.isEmpty())
            FPrompter.TellLater(Text);
        FProject.SetProject_Name(OldName);
        if (const QModelIndex root = ProjectNode(); root.isValid())
            FView.SetNodeCaption(root, OldName);
        return false;
    };
    if (OldName == NewName)
        return true;
    if (const QString error = ProjectNameError(NewName); !error.isEmpty() || !IsValidPathName(NewName))
        return keepOld(TranslateText(error.isEmpty() ? QStringLiteral("Invalid file name") : error));
    if (!HasRight(User().Authority(), TRight::rAdministration))
        return keepOld(InsufficientPrivilegeText());
    TTovraFiles &files = StartedTovraFiles();
    const QString projects = files.ProjectsDir();
    if (!ExistingProjectName(projects, NewName).isEmpty() && OldName.compare(NewName, Qt::CaseInsensitive) != 0)
        return keepOld(Formatted(QStringLiteral("Duplicated Project: %s"), NewName));
    const QString from = projects + OldName;
    if (!IsValidPathName(OldName) || QFileInfo(from).isSymLink() || !QFileInfo(from).isDir())
        return keepOld(QString());
    // The open panels keep their own file names: saved and let go before their folder moves (the
    // inspector shows the project, none of theirs).
    if (!SaveOpenPanels(true))
        return keepOld(QString());
    FPanels.FreeAllPanels();
    if (!QDir().rename(from, projects + NewName))
        return keepOld(QString());
    if (!FUsers.RenameProject(OldName, NewName) && FUsers.LastChangeFailed()) {
        // Its users would lose it: the folder goes back to its name.
        QDir().rename(projects + NewName, from);
        return keepOld(TranslateText(FUsers.LastError()));
    }
    const QString version = FProject.Version();
    const QString folder = files.ProjectVersionDir(NewName, version);
    if (FProject.IsOpen())
        FProject.Document().OwnerDocument()->SetFileName(folder + QStringLiteral("Project.XML"));
    FProject.SetFolder(folder);
    FProject.SetProject_Name(NewName);
    FProject.Save();
    FOpenProjectName = NewName;
    if (const QModelIndex root = ProjectNode(); root.isValid())
        FView.SetNodeCaption(root, NewName);
    FView.RefreshInspectorLater();
    Log(Tx("Project Renamed: ") + OldName + QStringLiteral(" -> ") + NewName);
    return true;
}

bool TProjectCommands::RenamePanelFromInspector(const QString &OldName, const QString &NewName)
{
    TPanelBase *panel = FPanels.CurrentPanel();
    if (!panel)
        return false;
    const QModelIndex node = PanelNodeOf(FView.SelectedNode());
    const auto keepOld = [&](const QString &Text) {
        if (!Text.isEmpty())
            FPrompter.TellLater(Text);
        if (node.isValid())
            FView.SetNodeCaption(node, OldName);
        return false;
    };
    if (OldName == NewName)
        return true;
    if (!IsValidPathName(NewName))
        return keepOld(Tx("Panel name is not valid"));
    if (!MayChangeProject(&User()))
        return keepOld(InsufficientPrivilegeText());
    if (PanelDocumentExists(FProject.Folder(), NewName, OldName))
        return keepOld(Tx("Panel name must be unique"));
    // The rename loads the addressable panel's copies again, and the session's steps (a read
    // filling the read copy, the after-connect or after-disconnect step) go with the old ones: not
    // while a session talks through them.
    if (FPanels.CurrentTovraPanel() && !FView.SessionIdle())
        return keepOld(Tx("Cannot rename panel while connected"));
    // A job names its files and its copy by the panel's name when it started: the name waits for
    // the job's end.
    if (FView.PanelJobRunning())
        return keepOld(Tx("Cannot rename panel while a job runs on it"));
    // The rename reads the panel's document again from its new file: what was typed goes there
    // first.
    if (QString reason; !SavePanel(*panel, reason))
        return keepOld(WithReason(Formatted(QStringLiteral("Cannot save panel %s"), OldName), reason));
    if (!panel->Rename(OldName, NewName))
        return keepOld(QString());
    FPanels.CurrentPanelName = NewName;
    if (node.isValid()) {
        const TNodeIndexes at = NodeIndexes(node);
        FProject.SetPanelProperty(at.Region, at.Site, at.Panel, QStringLiteral("ItemName"), NewName);
        FView.SetNodeCaption(node, NewName);
    }
    FProject.Save();
    Log(Formatted(QStringLiteral("Rename panel from %s to %s"), {OldName, NewName}));
    if (TTovraPanel *tovra = FPanels.CurrentTovraPanel()) {
        FPanels.ReloadCopies(tovra->GetModel(), NewName);
        FollowPanelRename(StartedTovraFiles(), OldName, NewName);
    }
    return true;
}

} // namespace qorv
