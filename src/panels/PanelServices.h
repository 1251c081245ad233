#pragma once
// What the panels ask of the layers above them: the main window (its prompter for messages, the
// cursor and the report-waiting notice), the reports and the project names. The higher layers set
// these at start-up; until they do, nothing is shown and every report request is refused with a
// message.
#include "foundation/IBusyNotice.h"
#include "foundation/IPrompter.h"

#include <QDate>
#include <QString>

#include <functional>

namespace qorv {

class TPanelBase;
class TStatus;
class ITovraReportFilters;

// The busy notice is the report-waiting notice ("Preparing Report . . .").
class IPanelUi : public IBusyNotice
{
public:
    virtual void SetMainWindowEnabled(bool Enabled) = 0;
};

// A UI that shows nothing: what panels meet where no window is (before one is set, on the command
// line).
class TQuietPanelUi : public IPanelUi
{
public:
    void SetBusyCursor() override {}
    void RestoreCursor() override {}
    void ShowWaitingNotice() override {}
    void CloseWaitingNotice() override {}
    void SetMainWindowEnabled(bool) override {}
};

// The report windows that panels open.
enum class TReportKind {
    ConvHistory,       // conventional history (.HST)
    ConvPanel,         // first-family configuration
    BromPanel,         // second-family configuration
    PanelStatus,       // conventional status (.STA)
    ConvDiff,          // first-family difference (document against its .ORG copy)
    BromDiff,          // second-family difference
    TovraHistory,
    TovraWalkTest,
    TovraDeviceStatus,
    TovraSensitivity,
    TovraPanel,
    TovraDialer,
    TovraDiff,
    Releasing,
    ProjectValidation,
    Project,           // the project report (Project.XML)
    User,              // the user report (Users.XML)
    Activity,          // the activity report (Activity.XML)
};

// The report engine has a request of the same name (reportengine/ReportService.h); the inline
// namespace gives this one a name of its own in the linked program, so that a program holding both
// never takes one's members for the other's. Code that sees both (the bridge to the engine) includes
// the engine's header first and names this one TPanelReportRequest.
inline namespace panel_reports {
struct TPanelReportRequest
{
    TReportKind Kind = TReportKind::ConvHistory;
    QString ProjectName;
    QString DataFile;          // a file path, or the panel's name for the difference reports
    QString PanelVersion;
    int NACCount = -1;         // -1: not given
    int IDCCount = -1;
    QString FilterText;        // the dataset filter
    bool Filtered = false;
    QString FilterCaption;     // the "Report Filter" caption label
    QString EventTypeFilter;   // history reports
    QDate FromDate;            // history and walk-test reports: records from this date on (null: all)
    TPanelBase *Panel = nullptr;
    bool HasReleasingDevices = false;
    // The window offers no minimise button (the main window waits for it, disabled).
    bool NoMinimise = false;
    // Called by the report window just before it starts printing into its preview.
    std::function<void()> OnReady;
};
} // namespace panel_reports

class IReportService
{
public:
    virtual ~IReportService() = default;
    // Shows the report's preview and returns when the user closed it; false when it was refused.
    virtual bool Preview(const TPanelReportRequest &Request) = 0;
    // Prepares the report and saves the prepared pages to FileName; false when refused or failed.
    virtual bool PrepareAndSave(const TPanelReportRequest &Request, const QString &FileName) = 0;
};

struct TPanelServices
{
    IPrompter *Prompter = nullptr;    // null: nothing is said
    IPanelUi *Ui = nullptr;           // null: the UI does nothing
    IReportService *Reports = nullptr; // null: every request is refused with a message
    std::function<QString()> CurrentProjectName;
    std::function<QString()> ProjectObjectName; // Project_Name of the open project object
    TStatus *Status = nullptr;        // the status holder that panels bind their status to
    ITovraReportFilters *TovraFilters = nullptr; // null: every addressable report filter is cancelled
};

// The process-wide services (set by the main window).
TPanelServices &PanelServices();
// The UI and the report service to use now: the set ones, else the stand-ins.
IPanelUi &PanelUi();
IPrompter &PanelPrompter();
IReportService &ReportService();
QString CurrentProjectName();
QString ProjectObjectName();

} // namespace qorv
