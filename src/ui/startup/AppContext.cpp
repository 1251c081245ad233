#include "ui/startup/AppContext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "comm/Communication.h"
#include "comm/TovraDialerCommunication.h"
#include "comm/TovraDirectLinks.h"
#include "comm/TovraSessionManager.h"
#include "comm/links/QtLines.h"
#include "diagnostics/DiagnosticDispatcher.h"
#include "diagnostics/SessionLoopStatus.h"
#include "foundation/BuiltinFiles.h"
#include "foundation/PrivateFiles.h"
#include "foundation/ProgramFolders.h"
#include "foundation/Common.h"
#include "foundation/RegIniObj.h"
#include "foundation/StringCipher.h"
#include "foundation/TovraFiles.h"
#include "panels/DefaultDevices.h"
#include "panels/PanelServices.h"
#include "projects/Formatted.h"
#include "projects/LogonSequence.h"
#include "projects/PropProject.h"
#include "projects/UserCommands.h"
#include "projects/UserRights.h"
#include "projects/Users.h"
#include "properties/PropComPort.h"
#include "properties/PropStatus.h"
#include "reports/paneldata/PanelReportData.h"
#include "ui/MainMessageBus.h"
#include "ui/Prompter.h"
#include "ui/SeamRegistry.h"

namespace qorv {

TAppContext::TAppContext(quint8 Edition, MainMessageBus &Bus, TSeamRegistry &Seams, IClock &ConvClock)
    : FEdition(Edition), FBus(Bus), FSeams(Seams), FConvClock(ConvClock)
{
}

TAppContext::~TAppContext()
{
    // What was published goes before the objects themselves.
    if (PanelServices().Status == FStatus.get())
        PanelServices().Status = nullptr;
    if (DefaultDevices == FDeviceDatabase.get())
        DefaultDevices = nullptr;
    if (TovraFiles && FProject && TovraFiles->Project() == FProject.get())
        TovraFiles->SetProject(nullptr);
    if (RegIniObj == FSettings.get())
        RegIniObj = nullptr;
}

void TAppContext::PublishEdition()
{
    Publish(FSeams, QStringLiteral("process.EditionCode"), EditionCode, FEdition);
}

void TAppContext::CreateSettings()
{
    FSettings = std::make_unique<TRegIniObj>();
    Publish(FSeams, QStringLiteral("process.RegIniObj"), RegIniObj, FSettings.get());
    // The cipher's pass phrase is a setting: keyed again, from the settings, when first used.
    RekeyStringCipherOnNextUse();
}

void TAppContext::SetProcessTexts()
{
    HelpTopicFolder.clear();
    // Dates are written with "/" by the US-format helpers whatever the user's settings: nothing to
    // set for the process. The catalogue was started before the window; its folder is the one.
    Publish(FSeams, QStringLiteral("process.AppFolder"), AppFolder, StartedTovraFiles().AppDir());
}

void TAppContext::CreateDataFolders()
{
    const QDir folder(AppFolder);
    // A folder that is there is looked at once; mkpath would try to make it first.
    for (const char *name : {"Projects", "Template"})
        if (!QFileInfo(folder.filePath(QLatin1String(name))).isDir())
            folder.mkpath(QLatin1String(name));
    // The folder holds the user store and the projects, both with secrets in a reversible cipher:
    // other accounts keep out. A portable program's own folder holds the program, and stays open.
    if (!SameFolder(AppFolder, QCoreApplication::applicationDirPath()))
        MakePrivate(AppFolder);
}

void TAppContext::MakePrivate(const QString &Path)
{
    if (TakeOthersAccess(Path))
        FMadePrivate << QDir::toNativeSeparators(Path);
}

void TAppContext::CreateProjectRoots()
{
    FProject = std::make_unique<TPropProject>();
    FRegion = std::make_unique<TPropRegion>(*FProject);
    FSite = std::make_unique<TPropSite>(*FProject);
    StartedTovraFiles().SetProject(FProject.get());
}

void TAppContext::OpenActivityLog()
{
    const QString fileName = StartedTovraFiles().ActivityXmlPath();
    MakePrivate(fileName);
    if (FProject->OpenActivityLog(fileName))
        return;
    // A damaged log keeps nobody out: the start goes on without it, once the user knows. Nothing
    // writes the file while no log is held, so it stays as it was for the user to look at.
    if (IPrompter *prompter = Prompter())
        prompter->Warning(MessageCaption(),
                          Formatted(QStringLiteral("Activity logging is off: the activity log %s cannot be read. "
                                                   "It is left as it is.\n\n%s"),
                                    {QDir::toNativeSeparators(fileName), FProject->ActivityLog().OpenError()}));
}

void TAppContext::OpenUserStore()
{
    const QString fileName = StartedTovraFiles().UsersXmlPath();
    WriteTextFileIfMissing(fileName, DefaultUsersXml());
    MakePrivate(fileName);
    // What an earlier start left open to other accounts is logged once it is closed to them.
    if (!FMadePrivate.isEmpty())
        AddActivity(QString(),
                    QStringLiteral("Made readable by this user only: ") + FMadePrivate.join(QStringLiteral(", ")));
    FUsers = std::make_unique<TUsers>();
    FUsers->LoadFromFile(fileName);
    FUsers->Reload();
    FUsers->OpenProjectReadOnly = [project = FProject.get()] { return project->IsOpen() && project->IsOpenReadOnly(); };
    // Who tried to log on and failed is a thing the log is for.
    QObject::connect(FUsers.get(), &TUsers::LogonRefused, [this](const QString &UserName, const QString &Reason) {
        AddActivity(UserName, QStringLiteral("Logon Failed: ") + Reason);
    });
    Hand(FSeams, QStringLiteral("project.User"), *FProject, &TPropProject::SetUser, &FUsers->LoggedOnUser());
    FUserCommands = std::make_unique<TUserCommands>(*FUsers);
    FUserCommands->LogTo(*FProject);
    // The logon sequence's refusals (a password the store cannot keep, a file it cannot write).
    Hand(FSeams, QStringLiteral("userCommands.Prompter"), *FUserCommands, &TUserCommands::SetPrompter, &UserPrompter());
}

void TAppContext::CreateSessionManager(ITovraSessionHost &Host, ITovraStatusWindow &StatusWindow,
                                       ITovraBusyWaiter &BusyWaiter)
{
    FDispatcher = std::make_unique<TDiagnosticDispatcher>();
    FLoopStatus = std::make_unique<TSessionLoopStatus>();
    FReportObjects = std::make_unique<TPanelReportObjects>();
    FTovraSerialLine = std::make_unique<TSerialLine>();
    FTovraModemLine = std::make_unique<TSerialLine>();
    FTovraTcpLine = std::make_unique<TTcpLine>();
    const auto make = [this](TConnectionType Type) -> std::unique_ptr<TTovraBaseCommunication> {
        switch (Type) {
        case TConnectionType::ctModem:
            return std::make_unique<TTovraDialerCommunication>(FTovraModemLine.get());
        case TConnectionType::ctTcpIp:
            return std::make_unique<TTovraTcpIpCommunication>(FTovraTcpLine.get());
        case TConnectionType::ctComPort:
            break;
        }
        return std::make_unique<TTovraSerialCommunication>(FTovraSerialLine.get());
    };
    // The link's hang-up and call-back requests are handled from the main window's message queue.
    auto factory = [this, make](TConnectionType Type) {
        std::unique_ptr<TTovraBaseCommunication> link = make(Type);
        FBus.ConnectLink(link.get());
        return link;
    };
    FSessionManager = std::make_unique<TTovraSessionManager>(
        *FDispatcher, TTovraSessionServices{Host, UserPrompter(), StatusWindow, *FLoopStatus, *FReportObjects, BusyWaiter}, factory);
}

void TAppContext::BeginDeviceDatabase()
{
    if (TovraFiles)
        FDeviceDatabaseRead = std::make_unique<TDeviceDatabaseRead>(*TovraFiles, FEdition);
}

void TAppContext::CreateDeviceDatabase()
{
    if (const std::unique_ptr<TDeviceDatabaseRead> read = std::move(FDeviceDatabaseRead))
        FDeviceDatabase = read->Take();
    else
        FDeviceDatabase = TDefaultDevices::ForEdition(FEdition);
    Publish(FSeams, QStringLiteral("process.DefaultDevices"), DefaultDevices, FDeviceDatabase.get());
}

void TAppContext::AddActivity(const QString &UserName, const QString &Action)
{
    FProject->AddActivity(UserName, Action);
}

void TAppContext::AddStartActivity()
{
    FProject->AddActivityInBackground(QString(), QStringLiteral("Application Started"));
}

bool TAppContext::Logon(ILogonWindows &Windows)
{
    const bool firstRun = FUsers->UserCount() == 0;
    TLogonSequence sequence(*FUsers, *FUserCommands, Windows);
    const bool loggedOn = sequence.Run();
    // Whatever the answer, the start's own entry is in the file once the logon has ended.
    FProject->ActivityLog().WaitForBackgroundSave();
    FFirstRun = firstRun && loggedOn;
    return loggedOn;
}

TAuthority TAppContext::ShownAuthority() const
{
    if (!FUsers || !FUsers->IsLoggedOn())
        return TAuthority::Visitor;
    const IProjectUser &user = FUsers->LoggedOnUser();
    return user.ProjectReadOnly() ? TAuthority::Visitor : user.Authority();
}

QString TAppContext::LoggedOnName() const
{
    return FUsers && FUsers->IsLoggedOn() ? FUsers->LoggedInUser().User_Name() : QString();
}

void TAppContext::CreateStatus()
{
    FStatus = std::make_unique<TStatus>();
    Publish(FSeams, QStringLiteral("panels.Status"), PanelServices().Status, FStatus.get());
}

void TAppContext::CreateConventionalLink()
{
    FConvLine = std::make_unique<TSerialLine>();
    FComPort = std::make_unique<TPropComPort>(UserSettingsFolder());
    FCommunication = std::make_unique<TCommunication>(*FConvLine, FConvClock, *FComPort, *FStatus);
    Publish(FSeams, QStringLiteral("conv.MayCommunicate"), FCommunication->MayCommunicate, [this] {
        return FUsers->IsLoggedOn() && MayCommunicate(&FUsers->LoggedOnUser());
    });
    // The status is handled from the main window's message loop, not in the middle of the answer.
    QObject::connect(FCommunication.get(), &TCommunication::StatusDecoded, &FBus,
                     [this](TStatus &) { FBus.Post(MainMsg::ConvStatusDone); }, Qt::DirectConnection);
}

} // namespace qorv
