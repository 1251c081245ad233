#pragma once
// TTovraSessionManager: the one object that talks to addressable panels for the user interface. It
// creates the link of the selected panel's connection type, connects, opens a session, checks the
// brand, model and database version of the panel that answers, keeps the session state, turns link
// results into messages, polls the status, and runs the jobs: configuration write and read,
// diagnostics and mapping uploads and the four report uploads.
//
// Every job is a chain of named steps: before each request the step installs the continuation
// that handles its reply (the link's OnResponse); nothing blocks. A step that throws shows the
// message as an alert, sets error-seen, clears the continuation and ends the job.
//
// What lies above (main window, status window, loop-status history, report objects, busy wait) is
// given at construction (TovraSessionServices.h); the two messages the manager posts to the main
// window are the queued signals DisconnectRequested and ReadEndRequested.
#include "comm/Clock.h"
#include "comm/DiagnosticDispatch.h"
#include "comm/TovraBaseCommunication.h"
#include "comm/TovraSessionPanel.h"
#include "comm/TovraSessionRules.h"
#include "comm/TovraSessionServices.h"

#include <QObject>

#include <functional>
#include <map>
#include <memory>

namespace qorv {

class TTovraComTrace;

class TTovraSessionManager : public QObject
{
    Q_OBJECT

public:
    using TStep = std::function<void()>;
    using TDisplay = std::function<void(const QString &Text, bool Alert)>;
    // Makes the link of a connection type over its transport; called once per type, on first use.
    using TLinkFactory = std::function<std::unique_ptr<TTovraBaseCommunication>(TConnectionType)>;

    enum TSessionState { ssConnecting = 0, ssConnected = 1, ssDisconnecting = 2, ssIdle = 3 };
    // Where actual device data go: diagnostics copy, mapping copy, or a write.
    enum TJobPhase { jpDiagnostics = 0, jpMapping = 1, jpWrite = 2 };

    TTovraSessionManager(IDiagnosticDispatcher &Dispatcher, const TTovraSessionServices &Services,
                         TLinkFactory Factory, IClock &Clock = SystemClock(), QObject *Parent = nullptr);
    ~TTovraSessionManager() override;
    // What makes the links, as given at construction.
    const TLinkFactory &LinkFactory() const { return FFactory; }

    // Where the internal points table is written; by default the catalogue's "InternatlPoints.XML" in
    // the application folder.
    void SetInternalPointsPath(const QString &Path) { FInternalPointsPath = Path; }

    // ---- State ----
    int State() const { return FState; }
    void SetState(int State) { FState = State; }
    bool ErrorSeen() const { return FErrorSeen; }
    TTovraBaseCommunication *Link() const { return FLink; }
    bool HasContinuation() const { return FLink && FLink->HasResponseHandler(); }
    bool PollTimerActive() const;
    // The main window stops polling when it puts its controls back after a lost connection.
    void StopPollTimer() { StopPolling(); }
    int PollIntervalMs() const { return FPollIntervalMs; }
    void SetPollIntervalMs(int Ms) { FPollIntervalMs = Ms; }
    void SetStatusOnlyPolling(bool StatusOnly) { FStatusOnlyPolling = StatusOnly; }
    const QList<TInternalRange> &InternalRanges() const { return FRanges; }
    const TDeviceLists &DeviceLists() const { return FLists; }

    // ---- Connection ----
    void ConnectToPanel(ITovraSessionPanel *Mapping, ITovraSessionPanel *Read, TStep AfterConnect, TDisplay Display,
                        ITovraSessionPanel *Current, ITovraSessionPanel *Diagnostics);
    void DisconnectFromPanel(TStep AfterDisconnect);
    // The panels it talks about are about to be freed: every pending step is dropped, and a
    // connection still being made ends. A running disconnection goes on (the link needs no panel).
    void LetGoOfPanels();
    // The user ends a connection being made (Cancel, Disconnect): the step and the job that waited
    // for it never run, and the log says the connection was cancelled.
    void CancelConnect();
    void EnterCallbackWait();
    void HangUp();
    void ShowStatusWindow(bool Show);
    // The link's result handler.
    void ReportSessionResult(quint8 Code);

    // ---- Callbacks ----
    // Each job takes its completion as an argument; the read's can be dropped (an empty function)
    // when the project view closes while a read runs.
    void SetOnConfigReadDone(TStep Done) { FOnReadDone = std::move(Done); }
    // Says ConnectDeclined, unless it is held: the user declined to connect, or closed the status
    // window.
    void DeclineConnect();
    // While held (the loop map window is open, its uploads being its own), a declined connection is
    // said to no one. Holds nest: each Hold(true) is ended by one Hold(false).
    void HoldConnectDeclined(bool Hold);

    // ---- Jobs ----
    void WriteConfigurationToPanel(TStep Done);
    void ReadConfigurationFromPanel(TStep Done);
    void PollPanelStatus(TStep Polled);
    void PollTick();
    void ReadDiagnostics(TStep Done);
    void UploadMapping(TStep Done);
    void ReadEventHistory(TStep Done);
    void ReadEventHistoryQuiet(TStep Done);
    void ReadWalkTest(TStep Done);
    void ReadDeviceStatus(quint8 Selector, TStep Done);
    void ReadDeviceSensitivity(quint8 Selector, TStep Done);

    // Job ends the main window and the status window call. FinishJob shows "Disconnected..." only
    // when the session is not connected (a write on an open session leaves it open).
    void FinishJob();
    void FinishRead();
    // The status window's Yes to "Are you sure that you want to disconnect?": disconnects through the
    // main window and ends the running write or read, which says it was cancelled.
    void CancelJob();
    // A configuration write is running: started and not yet ended (its chain still waits for the
    // panel). What the program's state needs to know of the addressable jobs.
    bool WriteRunning() const { return FOnWriteDone && !FJobCompleted && HasContinuation(); }
    // An upload is running: the diagnostics, the mapping or a report upload, started and not yet
    // ended (its chain still waits for the panel). Like the write, it is a job of the program.
    bool UploadRunning() const;
    // The job of the session that runs now, by the name the user knows it by ("Read from Panel",
    // "Write to Panel", an upload); empty when none runs (none started, or the one that ran has
    // all it needs and only closes the session).
    QString RunningJobName() const;
    // The user leaves the panel while its write runs (another project, panel or node, having said
    // Yes to disconnecting): the write ends now, cancelled (said in the status window, which stays),
    // before the panel goes. True when a write was running.
    bool AbandonWrite();

signals:
    // The main window disconnects and finishes the job (posted).
    void DisconnectRequested();
    // The main window disconnects, then completes the read (posted).
    void ReadEndRequested();
    // The user declined to connect, or closed the Communication Status window.
    void ConnectDeclined();

private:
    using TResponse = void (TTovraSessionManager::*)(const QByteArray &);
    using TFailure = void (TTovraSessionManager::*)(const QString &Message);

    // ---- Plumbing ----
    bool Refused();
    void CreateLinkForConnectionType();
    void Display(const QString &Text);
    // An error of the panel's answer: said, the job said to have failed, the session ended.
    void FailJob(const QString &Text);
    void Alert(const QString &Text);
    void Trace(const QString &Text);
    // Installs Step as the reply's continuation; what it throws ends in Failed.
    void Expect(TResponse Step, TFailure Failed = &TTovraSessionManager::JobFailed);
    void ClearResponse();
    void Guarded(const std::function<void()> &Step, TFailure Failed = &TTovraSessionManager::JobFailed);
    void JobFailed(const QString &Message);
    // As JobFailed, naming the step the status line last showed ("Reading Mapping Errors ... failed").
    void StepFailed(const QString &Message);
    void PollFailed(const QString &Message);
    void ResultFailed(const QString &Message);
    void Post(void (TTovraSessionManager::*Signal)());
    // Runs Step on an open session made for the current panel where it is now; a session made for
    // another panel, or reaching another place, is ended first and the user asked to connect.
    void RunWhenConnected(TStep Step);
    // The current panel and where its connection settings lead (empty without a panel).
    QString ConnectionIdentity();
    bool SessionServesCurrentPanel() { return FConnectedFor == ConnectionIdentity(); }
    void BusyWait(TStep Step);
    void StartPolling();
    void StopPolling();
    void ShowStatus();
    void FinishStatus(const QString &Text);

    // ---- Session ----
    void OpenSession();
    void SessionInitiated();
    void IdentifyPanel(const QByteArray &Reply);
    bool CheckPanelType(int Model, int Brand);
    // A connection being made ends: the link closes and the session is idle; Text says how (none:
    // "Disconnected...").
    void EndConnecting(const QString &Text);
    // "Disconnected...", once for each connection however many steps of its end say it.
    void SayDisconnected();
    // The completion steps of every job: dropped together when no job of theirs can run any more.
    void DropJobSteps();
    void DisconnectDone(const QByteArray &Reply);
    void EndWrite();
    void EndRead();
    // A job starts: it runs until it has all it needs (JobCompleted) or is ended.
    void JobStarted() { FJobCompleted = false; }
    void JobCompleted() { FJobCompleted = true; }
    // The user ends the running job (Disconnect, Cancel, leaving its panel): the log says so in a
    // line of its own, and for a write that the panel now holds part of the new configuration.
    void SayJobEnded(const QString &How);
    // An upload's name as the user knows it: "History Report Upload", ...
    static QString UploadJobName(TReportUpload Report);

    // ---- Write ----
    void WriteConnected();
    void SendImage(quint8 Type);
    void PanelImageAcknowledged(const QByteArray &Reply);
    void WriteRangeReceived(const QByteArray &Reply);
    void InternalPointAcknowledged(const QByteArray &Reply);
    void WriteValidListReceived(const QByteArray &Reply);
    void DeviceAcknowledged(const QByteArray &Reply);
    void SendNextDeviceOrStale();
    void SendNextStale();
    void WriteNextLoop();
    void OPAcknowledged(const QByteArray &Reply);
    void OHAcknowledged(const QByteArray &Reply);
    void DACTAcknowledged(const QByteArray &Reply);
    void UserKeyAcknowledged(const QByteArray &Reply);

    // ---- Internal points (write and read) ----
    void InitInternalRanges(int DatabaseVersion);
    // Keeps a received range and asks for the next; true once all are in.
    bool StoreInternalRange(const QByteArray &Reply, int DatabaseVersion);
    // Loop 1 from its first device: asks for its Valid Device List with Step as the continuation.
    void RequestLoop1DeviceList(const char *Text, TResponse Step);
    // Requests the next range; false when all are in (the table is then rebuilt and the cursors set).
    bool NextInternalRange();
    void WriteInternalPointsTable();
    // Moves to the next address, or the first address of the next category in use; false past the
    // last category.
    bool NextInternalPoint();
    int FirstCategoryInUse(int From) const;

    // ---- Read ----
    void ReadConnected();
    void ReadPanelImageReceived(const QByteArray &Reply);
    void ReadDACTReceived(const QByteArray &Reply);
    void ReadRangeReceived(const QByteArray &Reply);
    void ReadInternalPointReceived(const QByteArray &Reply);
    void ReadValidListReceived(const QByteArray &Reply);
    void ReadNextValidDevice();
    void ReadDeviceReceived(const QByteArray &Reply);
    void ReadAfterLoopDevices();
    void ReadActualDeviceReceived(const QByteArray &Reply);
    void ReadNextLoop(const QString &LastLoopText);
    void ReadOPReceived(const QByteArray &Reply);
    void ReadOHReceived(const QByteArray &Reply);
    void ReadUserKeyReceived(const QByteArray &Reply);
    void StoreValidDeviceList(const QByteArray &Reply);
    void StoreActualDevice(ITovraSessionPanel &Target, const QByteArray &Reply);
    bool MappingInProgress();

    // ---- Polling and uploads ----
    void PollStart();
    void PollStatusReceived(const QByteArray &Reply);
    void PollLoopProgressReceived(const QByteArray &Reply);
    void PollAnalogReceived(const QByteArray &Reply);
    void PollDone();
    QString PollText(const char *Text) const;
    void DiagnosticsConnected();
    void DiagnosticsPanelReceived(const QByteArray &Reply);
    void MappingErrorsReceived(const QByteArray &Reply);
    void RequestCounters();
    void MessageCountersReceived(const QByteArray &Reply);
    void MappingConnected();
    void MappingStatusReceived(const QByteArray &Reply);
    void MappingPanelReceived(const QByteArray &Reply);
    void UploadValidListReceived(const QByteArray &Reply);
    void UploadNextActual(bool First);
    void UploadActualReceived(const QByteArray &Reply);
    void UploadNextLoop();
    ITovraSessionPanel &UploadTarget() const;
    void EndUpload();

    // ---- Reports ----
    void StartReport(TReportUpload Report, quint8 Selector, TStep Done, bool Quiet);
    // The report and its selector are taken only now: a job that waited in the busy window must not
    // change the one still running.
    void ReportConnected(TReportUpload Report, quint8 Selector);
    void RequestReportPage();
    void ReportPageReceived(const QByteArray &Reply);
    void EndReport();
    void CompleteReport();

    IDiagnosticDispatcher &FDispatcher;
    ITovraSessionHost &FHost;
    IPrompter &FPrompter;
    ITovraStatusWindow &FStatusWindow;
    ITovraLoopStatus &FLoopStatus;
    ITovraReportObjects &FReports;
    ITovraBusyWaiter &FBusyWaiter;
    TLinkFactory FFactory;
    IClock &FClock;
    // The link's trace: "TovraComTrace.txt" in the application folder, started afresh at each
    // connection made while the Debug setting is on; the packet dumps follow DisplayPacket too.
    std::unique_ptr<TTovraComTrace> FTrace;
    QString FInternalPointsPath;

    std::map<TConnectionType, std::unique_ptr<TTovraBaseCommunication>> FLinks;
    TTovraBaseCommunication *FLink = nullptr;
    TDisplay FDisplay;

    ITovraSessionPanel *FCurrent = nullptr;
    ITovraSessionPanel *FRead = nullptr;
    ITovraSessionPanel *FMapping = nullptr;
    ITovraSessionPanel *FDiagnostics = nullptr;

    int FState = ssIdle;
    int FStateAtJobStart = ssIdle;
    // What the connection was made for (ConnectionIdentity at ConnectToPanel).
    QString FConnectedFor;
    bool FJobCompleted = false;
    bool FStatusOnlyPolling = true;
    bool FErrorSeen = false;
    bool FDisconnecting = false;
    // The end of the connection made last was said.
    bool FDisconnectedSaid = false;
    std::unique_ptr<ITimer> FPollTimer;
    bool FPolling = false;
    // A poll's failure was shown as a message: the next ones in a row go to the status line only.
    bool FPollFailureShown = false;
    int FConnectDeclinedHolds = 0;
    int FPollIntervalMs = 0;

    // Job cursors.
    int FPhase = jpWrite;
    // What the status line last said the session does.
    QString FStep;
    int FLoop = 0;
    int FCategory = 0;
    int FAddress = 0;
    int FDeviceIndex = 0;
    int FSubAddress = 0;
    // Actual devices of the running upload that were stored, and that could not be.
    int FActualStored = 0;
    int FActualFailed = 0;
    bool FDeleteMode = false;
    int FDeleteCursor = 0;
    int FAccount = 1;
    int FUserKey = 0;
    int FCounterStart = 0;
    quint8 FSelector = 0;
    TReportUpload FReport = TReportUpload::History;
    QList<TInternalRange> FRanges;
    TDeviceLists FLists;

    TStep FAfterConnect;
    TStep FAfterDisconnect;
    TStep FOnWriteDone;
    TStep FOnReadDone;
    TStep FOnDiagnosticsDone;
    TStep FOnMappingDone;
    TStep FOnStatusPolled;
    std::map<TReportUpload, TStep> FOnReportDone;
};

} // namespace qorv
