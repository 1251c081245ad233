#pragma once
// The process-wide objects of the program, each one instance for the life of the main window: the
// settings, the project, region and site roots with the activity log, the user store, the
// addressable session manager and its links, the device database (addressable editions), and after a
// good logon the status object and the conventional link. Each creation step of the start-up that
// needs no window is one operation here; the process-wide pointers it publishes are withdrawn when
// the context goes.
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

#include "comm/Clock.h"
#include "comm/TovraSessionServices.h"
#include "ui/UserAuthority.h"

namespace qorv {

class ILogonWindows;
class MainMessageBus;
class TCommunication;
class TDefaultDevices;
class TDeviceDatabaseRead;
class TDiagnosticDispatcher;
class TPropComPort;
class TPropProject;
class TPropRegion;
class TPanelReportObjects;
class TPropSite;
class TRegIniObj;
class TSeamRegistry;
class TSerialLine;
class TSessionLoopStatus;
class TStatus;
class TTcpLine;
class TTovraSessionManager;
class TUserCommands;
class TUsers;

// The level the project is shown at comes from the logged-on user of its user store.
class TAppContext : public IUserAuthority
{
public:
    // Bus: where the conventional link's status signal and the addressable links post their
    // messages. Seams: where the process-wide pointers and hooks it fills are published.
    // ConvClock: the timers of the conventional link and its log window.
    TAppContext(quint8 Edition, MainMessageBus &Bus, TSeamRegistry &Seams, IClock &ConvClock = SystemClock());
    ~TAppContext() override;
    TAppContext(const TAppContext &) = delete;
    TAppContext &operator=(const TAppContext &) = delete;

    quint8 Edition() const { return FEdition; }

    // ---- Creation steps, in the order the start-up runs them ----
    // The edition as the process-wide edition code.
    void PublishEdition();
    void CreateSettings();
    // The help-topic folder cleared; the application folder from the file-name catalogue.
    void SetProcessTexts();
    // "Projects" and "Template" under the application folder; a folder that cannot be made is let go
    // (a later write into it fails with its own message). The folder is made the user's alone.
    void CreateDataFolders();
    void CreateProjectRoots();
    // A log that cannot be opened is said once and left alone: the program runs without logging.
    // The log is made the user's alone.
    void OpenActivityLog();
    // The store is made the user's alone; what this start closed to other accounts is logged.
    void OpenUserStore();
    // The addressable session with what it reaches above itself: the main window's side (Host), the
    // Communication Status window, the busy window, and this context's loop-status history and report
    // objects.
    void CreateSessionManager(ITovraSessionHost &Host, ITovraStatusWindow &StatusWindow, ITovraBusyWaiter &BusyWaiter);
    // Editions 3 to 6: begins reading the device database's tables and building its prototypes on a
    // thread of their own, so that the steps before CreateDeviceDatabase go on meanwhile. Nothing
    // without the file catalogue.
    void BeginDeviceDatabase();
    // Editions 3 to 6: the device database from the built-in tables (the one BeginDeviceDatabase
    // began, or one built now), published; a table that cannot be read fails here either way.
    void CreateDeviceDatabase();
    void AddActivity(const QString &UserName, const QString &Action);
    // "Application Started", written out while the logon window comes up; the logon's end waits
    // for it.
    void AddStartActivity();
    // The first administrator on an empty store, else the logon with at most three tries; true when
    // a user is logged on. FirstRun() tells whether the first administrator was made.
    bool Logon(ILogonWindows &Windows);
    // After a good logon: the status object, published to the panels.
    void CreateStatus();
    // After a good logon: the conventional link, whose status signal posts its message to the bus.
    void CreateConventionalLink();

    // ---- The objects (null until their step has run) ----
    TRegIniObj *Settings() const { return FSettings.get(); }
    TPropProject *Project() const { return FProject.get(); }
    TPropRegion *Region() const { return FRegion.get(); }
    TPropSite *Site() const { return FSite.get(); }
    TUsers *Users() const { return FUsers.get(); }
    TAuthority ShownAuthority() const override;
    TUserCommands *UserCommands() const { return FUserCommands.get(); }
    TTovraSessionManager *SessionManager() const { return FSessionManager.get(); }
    TDiagnosticDispatcher *Dispatcher() const { return FDispatcher.get(); }
    TDefaultDevices *DeviceDatabase() const { return FDeviceDatabase.get(); }
    TStatus *Status() const { return FStatus.get(); }
    TCommunication *Communication() const { return FCommunication.get(); }
    IClock &ConvClock() const { return FConvClock; }
    // Where the window's parts publish the hooks they fill.
    TSeamRegistry &Seams() const { return FSeams; }
    bool FirstRun() const { return FFirstRun; }
    // The logged-on user's name; empty before the logon.
    QString LoggedOnName() const;

private:
    // Takes the access of other accounts from an existing file or folder, and keeps its name for the log.
    void MakePrivate(const QString &Path);

    quint8 FEdition;
    MainMessageBus &FBus;
    TSeamRegistry &FSeams;
    IClock &FConvClock;
    bool FFirstRun = false;
    QStringList FMadePrivate;
    std::unique_ptr<TRegIniObj> FSettings;
    std::unique_ptr<TPropProject> FProject;
    std::unique_ptr<TPropRegion> FRegion;
    std::unique_ptr<TPropSite> FSite;
    std::unique_ptr<TUsers> FUsers;
    std::unique_ptr<TUserCommands> FUserCommands;
    std::unique_ptr<TDiagnosticDispatcher> FDispatcher;
    std::unique_ptr<TSerialLine> FTovraSerialLine;
    std::unique_ptr<TSerialLine> FTovraModemLine;
    std::unique_ptr<TTcpLine> FTovraTcpLine;
    std::unique_ptr<TSessionLoopStatus> FLoopStatus;
    std::unique_ptr<TPanelReportObjects> FReportObjects;
    std::unique_ptr<TTovraSessionManager> FSessionManager;
    std::unique_ptr<TDeviceDatabaseRead> FDeviceDatabaseRead;
    std::unique_ptr<TDefaultDevices> FDeviceDatabase;
    std::unique_ptr<TStatus> FStatus;
    std::unique_ptr<TSerialLine> FConvLine;
    std::unique_ptr<TPropComPort> FComPort;
    std::unique_ptr<TCommunication> FCommunication;
};

} // namespace qorv
