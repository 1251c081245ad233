/*
 * Runs the Reports menu along two routes. A report on uploaded data opens the panel's file, offers
 * an upload and then posts a ready message, whose handler prints; the other commands print
 * directly, some after saving first. The message is posted both after an upload and when the user
 * declines one, so both answers print through the same handler. The report data objects are
 * reached through shared accessors and hold a bare panel pointer, which ForgetReportDataPanels
 * clears.
 */
#include "ui/conventional/ConvCommReports.h"

#include "foundation/Common.h"
#include "foundation/TovraFiles.h"
#include "panels/ConvFamilyPanel.h"
#include "panels/TovraPanel.h"
#include "reports/paneldata/PanelReportData.h"
#include "ui/MainMessageBus.h"
#include "ui/Prompter.h"
#include "ui/commands/IReportCommands.h"

namespace qorv {

namespace {

// Pairs each upload kind with the bus message that prints it; the constructor must have a handler
// registered for every message returned here.
MainMsg ReadyMessage(TReportUpload Report)
{
    switch (Report) {
    case TReportUpload::History: return MainMsg::HistoryReportReady;
    case TReportUpload::WalkTest: return MainMsg::WalkTestReportReady;
    case TReportUpload::Sensitivity: return MainMsg::SensitivityReportReady;
    case TReportUpload::DeviceStatus: return MainMsg::DeviceStatusReportReady;
    }
    // Reached only by a value outside the four enumerators; it gives the function a result on
    // every path.
    return MainMsg::HistoryReportReady;
}

// With no prompter installed the answer counts as No, so no upload or read starts without the
// user's consent.
bool AskTranslated(const char *Text)
{
    IPrompter *prompter = Prompter();
    return prompter && prompter->YesNo(MessageCaption(), TranslateText(QString::fromLatin1(Text)));
}

} // namespace

void OpenPanelReportData(TReportUpload Report, TTovraPanel &Panel)
{
    const TTovraFiles &files = StartedTovraFiles();
    const QString name = Panel.GetPanelName();
    switch (Report) {
    // History and walk test data also take the panel, because they decode the upload against it;
    // the two kinds below need only their file.
    case TReportUpload::History:
        HistoryReportData().SetPanel(&Panel);
        HistoryReportData().OpenHistoryFile(files.PanelHistoryPath(name));
        break;
    case TReportUpload::WalkTest:
        WalkTestReportData().SetPanel(&Panel);
        WalkTestReportData().OpenHistoryFile(files.PanelWalkTestPath(name));
        break;
    case TReportUpload::Sensitivity: SensitivityReportData().OpenSensitivityFile(files.PanelSensitivityPath(name)); break;
    case TReportUpload::DeviceStatus: DeviceStatusReportData().OpenDeviceStatusFile(files.PanelDeviceStatusPath(name)); break;
    }
}

// Passing the panel that stays current keeps its pointer, while null clears both objects, since no
// held panel equals null.
void ForgetReportDataPanels(const TPanelBase *Current)
{
    for (TReports_History *data : {&HistoryReportData(), &WalkTestReportData()})
        if (data->Panel() && data->Panel() != Current)
            data->SetPanel(nullptr);
}

TReportMenuController::TReportMenuController(IConvCommHost &Host, IPanelReportUploads &Uploads, MainMessageBus &Bus)
    : FHost(Host), FUploads(Uploads), FBus(Bus)
{
    FBus.SetHandler(MainMsg::HistoryReportReady, [this] { WMHistoryReportReady(); });
    FBus.SetHandler(MainMsg::WalkTestReportReady, [this] { WMWalkTestReportReady(); });
    FBus.SetHandler(MainMsg::SensitivityReportReady, [this] { WMSensitivityReportReady(); });
    FBus.SetHandler(MainMsg::DeviceStatusReportReady, [this] { WMDeviceStatusReportReady(); });
}

// The handlers capture this, so they are taken off the bus before the controller goes; a message
// arriving later must not reach a destroyed object.
TReportMenuController::~TReportMenuController()
{
    for (MainMsg msg : {MainMsg::HistoryReportReady, MainMsg::WalkTestReportReady, MainMsg::SensitivityReportReady,
                        MainMsg::DeviceStatusReportReady})
        FBus.SetHandler(msg, nullptr);
}

// Every report of this menu is printed through here. Without report commands the call does
// nothing, so callers need no check of their own.
void TReportMenuController::Print(TReport Report)
{
    if (IReportCommands *reports = FHost.ReportCommands())
        (reports->*Report)();
}

void TReportMenuController::UploadThenReport(TReportUpload Report, int Selector)
{
    // The cast also fails on null, so no current panel and a panel of another family both end
    // here, before any file is opened or question asked.
    if (!dynamic_cast<TTovraPanel *>(FHost.CurrentPanel()))
        return;
    // Opened before the question because both answers need it: No prints from the file as it
    // stands, and an upload needs the data object ready.
    FUploads.OpenReportData(Report);
    const MainMsg ready = ReadyMessage(Report);
    if (AskTranslated("Would you like to upload new data from panel?"))
        FUploads.Upload(Report, Selector, [this, ready] { FBus.Post(ready); });
    else
        FBus.Post(ready);
}

void TReportMenuController::mnuReportPanelHistoryClick()
{
    // A conventional panel's history has no upload on this route, so it is printed at once without
    // a question.
    if (dynamic_cast<TConvFamilyPanel *>(FHost.CurrentPanel()))
        Print(&IReportCommands::ReportHistory);
    else
        UploadThenReport(TReportUpload::History, 0);
}

void TReportMenuController::mnuReportPanelWalkTestClick() { UploadThenReport(TReportUpload::WalkTest, 0); }

void TReportMenuController::mnuReportDeviceSensitivityClick() { UploadThenReport(TReportUpload::Sensitivity, 0); }

void TReportMenuController::mnuReportPanelDeviceStatusClick() { UploadThenReport(TReportUpload::DeviceStatus, 3); }

// The floating windows stay hidden from the save until the report returns, while the busy cursor
// covers the save alone.
void TReportMenuController::SavedPanelReport(TReport Report)
{
    FHost.HideFloatingWindows();
    FHost.BusyCursor(true);
    try {
        FHost.SaveProject();
        // False saves without freeing, so the current panel still exists when the report is
        // printed.
        FHost.SaveOpenPanels(false);
    } catch (...) {
        // A failed save restores the cursor and the windows before the exception goes on, and
        // nothing is printed.
        FHost.BusyCursor(false);
        FHost.RestoreFloatingWindows();
        throw;
    }
    FHost.BusyCursor(false);
    Print(Report);
    FHost.RestoreFloatingWindows();
}

void TReportMenuController::mnuPanelConfigurationClick() { SavedPanelReport(&IReportCommands::ReportConfiguration); }
void TReportMenuController::mnuReportRELClick() { SavedPanelReport(&IReportCommands::ReportReleasing); }
void TReportMenuController::mnuDialerReportClick() { SavedPanelReport(&IReportCommands::ReportDialer); }

void TReportMenuController::mnuReportPanelStatusClick() { Print(&IReportCommands::ReportStatus); }

void TReportMenuController::mnuReportDifferenceClick()
{
    guarded(QStringLiteral("mnuReportDifferenceClick "), [this] {
        TPanelBase *panel = FHost.CurrentPanel();
        if (!panel)
            return;
        // Panels of other families skip the question and the saving.
        if (!dynamic_cast<TTovraPanel *>(panel)) {
            Print(&IReportCommands::ReportDifference);
            return;
        }
        // Yes only starts the read and returns; the report is printed when that read ends.
        if (AskTranslated("Do you want to read data from panel?")) {
            FUploads.ReadForDifference();
            return;
        }
        // Without a read there is nothing to compare with.
        if (!FHost.CurrentPanelWasRead())
            return;
        FHost.HideFloatingWindows();
        // Saves the current panel alone, before the report is printed, unlike SavedPanelReport,
        // which saves the project and all open panels.
        panel->Save();
        Print(&IReportCommands::ReportDifference);
        FHost.RestoreFloatingWindows();
        FHost.HideCommStatusWindow();
    });
}

void TReportMenuController::FloatingReport(TReport Report)
{
    FHost.HideFloatingWindows();
    Print(Report);
    FHost.RestoreFloatingWindows();
}

void TReportMenuController::mnuReportSystemProjectClick() { FloatingReport(&IReportCommands::ReportProject); }
void TReportMenuController::mnuReportSystemUserClick() { FloatingReport(&IReportCommands::ReportUsers); }
void TReportMenuController::mnuReportSystemActivityClick() { FloatingReport(&IReportCommands::ReportActivity); }

// The communication status window is hidden only after the report has returned and the floating
// windows are back.
void TReportMenuController::UploadedReport(TReport Report)
{
    FloatingReport(Report);
    FHost.HideCommStatusWindow();
}

void TReportMenuController::WMHistoryReportReady() { UploadedReport(&IReportCommands::ReportHistory); }
void TReportMenuController::WMWalkTestReportReady() { UploadedReport(&IReportCommands::ReportWalkTest); }
void TReportMenuController::WMSensitivityReportReady() { UploadedReport(&IReportCommands::ReportSensitivity); }
void TReportMenuController::WMDeviceStatusReportReady() { UploadedReport(&IReportCommands::ReportDeviceStatus); }

} // namespace qorv
