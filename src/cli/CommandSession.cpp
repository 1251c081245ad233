/*
 * Sets up the process-wide objects a command needs, logs the user on, opens one project version
 * and turns its tree into panels that can be loaded one at a time. The constructor publishes its
 * own members through globals and the panel services, and the destructor withdraws them, so two
 * sessions must not overlap. Logon comes before OpenProject, which asks the user store what the
 * logged-in user may open; Panels and LoadPanel then work on the opened project. WorkOnACopy moves
 * the project's folder, and paths built later follow it.
 */
#include "cli/CommandSession.h"

#include "cli/CommandIo.h"
#include "cli/CommandLine.h"
#include "foundation/Common.h"
#include "foundation/Exception.h"
#include "foundation/FolderFiles.h"
#include "foundation/ProgramFolders.h"
#include "foundation/RegIniObj.h"
#include "foundation/StringCipher.h"
#include "foundation/TovraFiles.h"
#include "panels/DefaultDevices.h"
#include "panels/PanelBase.h"
#include "panels/PanelServices.h"
#include "projects/LogonSequence.h"
#include "projects/ProjectVersions.h"
#include "properties/Conversions.h"
#include "properties/PropStatus.h"
#include "ui/tree/NodeViewPlan.h"
#include "ui/tree/ProjectTreeBuilder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qorv {

namespace {

// Walks depth first, so panels come out in tree order, and does not search below a panel node.
// Found points into the tree, which must outlive it.
void CollectPanelNodes(const TTreeNode &Node, std::vector<const TTreeNode *> &Found)
{
    if (IsPanelKind(Node.Kind)) {
        Found.push_back(&Node);
        return;
    }
    for (const TTreeNode &child : Node.Children)
        CollectPanelNodes(child, Found);
}

} // namespace

// Line is kept by reference and read again at logon and when recording, so it must outlive the
// session.
TCommandSession::TCommandSession(const TCommandLine &Line, const QString &Program) : FLine(Line)
{
    EditionCode = EditionFromProgramName(Program);
    FSettings = std::make_unique<TRegIniObj>();
    RegIniObj = FSettings.get();
    // Keyed from these settings when a command first ciphers a text: the others never load the cipher.
    RekeyStringCipherOnNextUse();
    const QString exeFolder = QCoreApplication::applicationDirPath();
    BuiltinFolder = ChooseBuiltinFolder(exeFolder);
    CreateTovraFiles(ChooseDataFolder(exeFolder, Line.DataFolder).Folder);
    AppFolder = StartedTovraFiles().AppDir();
    StartedTovraFiles().SetProject(&FProject);
    // For other edition codes FDevices stays null. The global is set only after loading, so it
    // never points to a half-loaded database.
    if (EditionCode >= 3 && EditionCode <= 6) {
        FDevices = std::make_unique<TDefaultDevices>();
        FDevices->SetFamily(EditionCode);
        FDevices->CurrentMarket = 0;
        FDevices->LoadDatabase();
        DefaultDevices = FDevices.get();
    }
    FStatus = std::make_unique<TStatus>();
    PanelServices().Status = FStatus.get();
    PanelServices().Prompter = &FTold;
    // The name is read at each call, so a project opened later is seen. Both lambdas hold this,
    // which is why the destructor must clear them.
    PanelServices().CurrentProjectName = [this] { return FProjectName; };
    PanelServices().ProjectObjectName = [this] { return FProjectName; };
    FPanels.SetLeaveFilesAsTheyAre(true);
}

TCommandSession::~TCommandSession()
{
    // Panels are freed first, while the services, devices and project set up for them still exist.
    FPanels.FreeAllPanels();
    PanelServices().Status = nullptr;
    // Cleared only when it is still this session's, so a prompter installed by someone else stays.
    if (PanelServices().Prompter == &FTold)
        PanelServices().Prompter = nullptr;
    PanelServices().CurrentProjectName = nullptr;
    PanelServices().ProjectObjectName = nullptr;
    if (DefaultDevices == FDevices.get())
        DefaultDevices = nullptr;
    if (TovraFiles)
        TovraFiles->SetProject(nullptr);
    FreeTovraFiles();
    if (RegIniObj == FSettings.get())
        RegIniObj = nullptr;
}

QString TCommandSession::ProjectsDir() const
{
    return StartedTovraFiles().ProjectsDir();
}

void TCommandSession::Logon()
{
    const QString store = StartedTovraFiles().UsersXmlPath();
    // The first administrator is made in the window, never by a command.
    if (!QFileInfo::exists(store))
        throw Exception(QDir::toNativeSeparators(store)
                        + QStringLiteral(": no user store; start the program once to make the first administrator"));
    FUsers.LoadFromFile(store);
    FUsers.Reload();
    const QString password = ReadPassword(FLine.User, FLine.PasswordStdin);
    // TCommandRefused makes RunCommand log the command as refused; a plain Exception, as for the
    // absent store above, is logged as failed.
    if (!FUsers.Logon(FLine.User, password))
        throw TCommandRefused(QStringLiteral("cannot log on as %1: %2").arg(FLine.User, FUsers.LastError()));
    if (TLogonSequence::MustChangePassword(FUsers))
        throw TCommandRefused(QStringLiteral("%1 must choose a new password first: log on in the program once")
                                  .arg(FLine.User));
}

QString TCommandSession::UserName()
{
    return FUsers.IsLoggedOn() ? FUsers.LoggedInUser().User_Name() : QString();
}

bool TCommandSession::Record(const QString &Action, QString *Why)
{
    // The log is opened at the first entry and stays open for the later ones.
    const QString log = StartedTovraFiles().ActivityXmlPath();
    // A user store without its first administrator: no log is made beside it either.
    const bool open = FActivities.IsOpen() || (QFileInfo::exists(log) && FActivities.Open(log));
    // Before a logon the entry names who tried.
    if (open && FActivities.Add(FUsers.IsLoggedOn() ? UserName() : FLine.User, Action))
        return true;
    // There are three possible reasons: no log file, a log that would not open, or an open log
    // that did not take the entry.
    if (Why) {
        const QString reason = !open ? (FActivities.OpenError().isEmpty() ? QStringLiteral("there is no activity log")
                                                                          : FActivities.OpenError())
                                     : FActivities.LastError();
        *Why = QDir::toNativeSeparators(log) + QStringLiteral(": ") + reason;
    }
    return false;
}

void TCommandSession::AddActivity(const QString &Action)
{
    if (QString why; !Record(Action, &why))
        WriteError(QStringLiteral("this went unrecorded in the activity log (%1): %2").arg(Action, why));
}

void TCommandSession::OpenProject(const QString &Name, const QString &Version)
{
    const QString projects = ProjectsDir();
    const QString projectFolder = projects + Name + u'/';
    // The name is tested first, so an invalid one is rejected before the disk is asked about it.
    if (!IsValidPathName(Name) || !QFileInfo(projectFolder).isDir() || !IsLinkFreeBelow(projects, projectFolder))
        throw Exception(QDir::toNativeSeparators(projects + Name) + QStringLiteral(": no such project"));
    if (!FUsers.UserHasProject(FUsers.LoggedInUser().User_ID(), Name))
        throw TCommandRefused(QStringLiteral("project %1 is not assigned to %2").arg(Name, UserName()));
    const QString version = Version.isEmpty() ? LatestVersion(projectFolder) : Version;
    const QString folder = projectFolder + version + u'/';
    // LatestVersion may give nothing. An empty version would make the path "P//", which is project
    // P's own folder and would pass the isDir test.
    if (version.isEmpty() || !IsValidPathName(version) || !QFileInfo(folder).isDir()
        || !IsLinkFreeBelow(projects, folder))
        throw Exception(QDir::toNativeSeparators(projectFolder + version) + QStringLiteral(": no such version"));
    const QString file = folder + QStringLiteral("Project.XML");
    if (!FProject.OpenProjectFile(file))
        throw Exception(QDir::toNativeSeparators(file) + QStringLiteral(": ") + FProject.OpenError());
    FProject.SetProject_Name(Name);
    FProject.SetFolder(folder);
    FProject.SetVersion(version);
    // FProject keeps a pointer into FUsers, which is declared earlier and therefore destroyed
    // later.
    FProject.SetUser(&FUsers.LoggedOnUser());
    // Set last, so a failed open leaves the session's previous project name and version in place.
    FProjectName = Name;
    FVersion = version;
}

// Call it once, after OpenProject: a second call would delete the first copy while FProject still
// points to it.
void TCommandSession::WorkOnACopy()
{
    FPanels.FreeAllPanels();
    FCopy = std::make_unique<QTemporaryDir>();
    if (!FCopy->isValid())
        throw Exception(QStringLiteral("cannot make a private folder: ") + FCopy->errorString());
    // The closing slash is needed because file names are appended directly to the project's
    // folder, as in ProjectDataFile.
    const QString copy = FCopy->path() + u'/';
    FOriginalFolder = FProject.Folder();
    // Takes plain files, hidden ones included; subfolders and symbolic links are not copied.
    const QFileInfoList files = QDir(FProject.Folder()).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo &file : files)
        if (!QFile::copy(file.absoluteFilePath(), copy + file.fileName()))
            throw Exception(QDir::toNativeSeparators(file.absoluteFilePath()) + QStringLiteral(": cannot be read"));
    // Switched only when every file is copied, so a failed copy leaves the project on the user's
    // folder.
    FProject.SetFolder(copy);
}

QString TCommandSession::InUsersFolder(QString Text) const
{
    // With a copy in /tmp/c/ of /data/P/V/, "/tmp/c/Project.XML" becomes "/data/P/V/Project.XML".
    // Without a copy the text is returned unchanged.
    if (FCopy)
        Text.replace(QDir::toNativeSeparators(FProject.Folder()), QDir::toNativeSeparators(FOriginalFolder));
    return Text;
}

QString TCommandSession::ProjectDataFile() const
{
    return FProject.Folder() + QStringLiteral("Project.XML");
}


std::vector<TProjectPanel> TCommandSession::Panels(const QString &Only)
{
    // Kept in a local because nodes holds pointers into it until the loop ends.
    const TTreeNode root = BuildProjectNodes(FProject, FProjectName);
    std::vector<const TTreeNode *> nodes;
    CollectPanelNodes(root, nodes);
    std::vector<TProjectPanel> panels;
    for (const TTreeNode *node : nodes) {
        // Filtering comes before the model checks, so a panel of unknown model stops only a
        // request that includes it. The match is exact, including letter case.
        if (!Only.isEmpty() && node->Caption != Only)
            continue;
        const auto item = std::dynamic_pointer_cast<TPanelItem>(node->Item);
        if (!node->Code || !item)
            throw Exception(QStringLiteral("panel %1 of project %2: its model is not known").arg(node->Caption, FProjectName));
        const TPanelType model = PanelTypeFromName(
            FProject.GetPanelProperty(item->Region(), item->Site(), item->Panel(), QStringLiteral("PANELTYPE")));
        // The page type depends on the node's code, the model stored in the project and the
        // edition together; no page type means the panel cannot be shown.
        const TNodeViewPlan plan = PlanNodeView(*node->Code, int(model), EditionCode);
        if (!plan.PageType)
            throw Exception(QStringLiteral("panel %1 of project %2: its model is not known").arg(node->Caption, FProjectName));
        const bool read = FProject.GetPanelProperty(item->Region(), item->Site(), item->Panel(), QStringLiteral("Status"))
                          == QLatin1String("Read");
        panels.push_back(TProjectPanel{node->Caption, *plan.PageType, plan.Addressable, read});
    }
    // An empty result is an error only for a named panel; a project without panels gives an empty
    // list.
    if (!Only.isEmpty() && panels.empty())
        throw Exception(QStringLiteral("project %1 version %2 has no panel %3").arg(FProjectName, FVersion, Only));
    return panels;
}

void TCommandSession::LoadPanel(const TProjectPanel &Panel)
{
    // Emptied first, so that the messages joined into the exception below belong to this load.
    FTold.Told.clear();
    // PageType is a TPanelType for addressable panels and is passed as a plain number for the
    // others.
    const bool loaded = Panel.Addressable ? FPanels.LoadTovraPanel(TPanelType(Panel.PageType), Panel.Name)
                                          : FPanels.LoadConvPanel(Panel.PageType, Panel.Name);
    if (!loaded || !FPanels.CurrentPanel())
        throw Exception(FTold.Told.isEmpty() ? QStringLiteral("Cannot open panel ") + Panel.Name
                                              : FTold.Told.join(u'\n'));
}

} // namespace qorv
