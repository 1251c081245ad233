// The engine's headers come first, the panels' last (see EngineReportRequest.h).
#include "reports/windows/EngineReportRequest.h"

#include "foundation/Exception.h"
#include "foundation/PanelWindowHold.h"
#include "panels/PanelBase.h"
#include "projects/ActivityReport.h"
#include "projects/UserReport.h"
#include "reportengine/render/ReportOutput.h"
#include "reportengine/render/ReportPreviewDialog.h"
#include "reports/configuration/ConfigurationReport.h"
#include "reports/configuration/ReleasingReport.h"
#include "reports/conventional/ConvDiffReport.h"
#include "reports/conventional/ConvHistoryReport.h"
#include "reports/conventional/ConvPanelReport.h"
#include "reports/conventional/PanelStatusReport.h"
#include "reports/conventional/ProjectReport.h"
#include "reports/dialer/DialerReport.h"
#include "reports/difference/TovraDiffReport.h"
#include "reports/paneldata/PanelDataReports.h"
#include "reports/validation/ValidationReport.h"

#include "reports/windows/PanelReportBridge.h"
#include "panels/TovraPanel.h"

namespace qorv {

// The switch has no default, which lets a compiler warn when a new TReportKind lacks a case. A
// value matching no case leaves the pointer null, and the result is then an empty string.
QString EngineReportKind(TReportKind Kind)
{
    const char *kind = nullptr;
    switch (Kind) {
    case TReportKind::ConvHistory: kind = ConvHistoryReportKind; break;
    case TReportKind::ConvPanel: kind = ConvPanelReportKind; break;
    case TReportKind::BromPanel: kind = BromPanelReportKind; break;
    case TReportKind::PanelStatus: kind = PanelStatusReportKind; break;
    case TReportKind::ConvDiff: kind = ConvDiffReportKind; break;
    case TReportKind::BromDiff: kind = BromDiffReportKind; break;
    case TReportKind::TovraHistory: kind = TovraHistoryKind; break;
    case TReportKind::TovraWalkTest: kind = TovraWalkTestKind; break;
    case TReportKind::TovraDeviceStatus: kind = TovraDeviceStatusKind; break;
    case TReportKind::TovraSensitivity: kind = TovraSensitivityKind; break;
    case TReportKind::TovraPanel: kind = ConfigurationReportKind; break;
    case TReportKind::TovraDialer: kind = DialerReportKind; break;
    case TReportKind::TovraDiff: kind = TovraDiffReportKind; break;
    case TReportKind::Releasing: kind = ReleasingReportKind; break;
    case TReportKind::ProjectValidation: kind = ValidationReportKind; break;
    case TReportKind::Project: kind = ProjectReportKind; break;
    case TReportKind::User: kind = UserReportKind; break;
    case TReportKind::Activity: kind = ActivityReportKind; break;
    }
    return QLatin1String(kind);
}

// Copies the request field by field, because the panels' and the engine's requests are separate
// types; a field added to one has to be added here to reach the report.
engine::TEngineReportRequest EngineRequest(const TPanelReportRequest &Request, TTovraPanel *Actual,
                                           TTovraPanel *Expected)
{
    engine::TEngineReportRequest made;
    made.Kind = EngineReportKind(Request.Kind);
    made.DataFile = Request.DataFile;
    made.ProjectName = Request.ProjectName;
    made.PanelVersion = Request.PanelVersion;
    made.FilterText = Request.FilterText;
    made.Filtered = Request.Filtered;
    made.FilterCaption = Request.FilterCaption;
    made.EventTypeFilter = Request.EventTypeFilter;
    made.FromDate = Request.FromDate;
    made.NACCount = Request.NACCount;
    made.IDCCount = Request.IDCCount;
    made.Panel = Request.Panel;
    // The callback changes its name on the way: the panel side's OnReady is the engine's OnStart.
    made.OnStart = Request.OnReady;
    // Only the difference report gets a Subject. Either pointer can be null here when no panels
    // were set or one has been released.
    if (Request.Kind == TReportKind::TovraDiff)
        made.Subject = TDiffReportPanels{Actual, Expected};
    return made;
}

TPanelReportBridge::TPanelReportBridge(TRegIniObj &Settings, QWidget *Parent) : FSettings(Settings), FParent(Parent) {}

// Keeps plain pointers to both panels for later difference reports, without owning them. Null is
// accepted for either and simply registers no release callback.
void TPanelReportBridge::SetDifferencePanels(TTovraPanel *Actual, TTovraPanel *Expected)
{
    FActual = Actual;
    FExpected = Expected;
    // The release of either panel clears both pointers, since a comparison needs the pair: when
    // Expected goes away, Actual is dropped too, and no later request carries a dangling pointer.
    for (TTovraPanel *panel : {Actual, Expected})
        if (panel)
            panel->Releasing().Hold(this, [this] {
                FActual = nullptr;
                FExpected = nullptr;
            });
}

// Builds the report before the dialog exists, so an exception from BuildReport shows no window.
// Returns true once the preview closes, however the user closed it.
bool TPanelReportBridge::Preview(const TPanelReportRequest &Request)
{
    const engine::TEngineReportRequest request = EngineRequest(Request, FActual, FExpected);
    ReportPreviewDialog preview(BuildReport(request), request.OnStart, FSettings, FParent);
    // A request without a panel, such as one for a project report, keeps the preview's own
    // suggested name.
    if (Request.Panel)
        preview.SetSuggestedName(Request.Panel->GetPanelName());
    // Window flags are changed before exec, because setting them on a visible widget hides it.
    if (Request.NoMinimise)
        preview.setWindowFlags(preview.windowFlags() & ~Qt::WindowMinimizeButtonHint);
    // Emitted before the modal loop starts, so that receivers can still reach the preview; after
    // exec it would already be closed.
    emit PreviewOpening(preview);
    // The report is made of the panel's objects: the preview holds the open panels.
    const TPanelWindowHold hold(preview);
    // Blocks until the preview closes; hold is destroyed before preview, as locals go in reverse
    // order.
    preview.exec();
    return true;
}

// Writes the same report to a PDF without a window, using the panels from SetDifferencePanels as
// Preview does. Failures reach the caller as exceptions; there is no path that returns false.
bool TPanelReportBridge::PrepareAndSave(const TPanelReportRequest &Request, const QString &FileName)
{
    // Checked first, so that no report is built when there is nowhere to save it.
    if (FileName.isEmpty())
        throw Exception(QStringLiteral("No file to save the report to"));
    SaveReportPdf(BuildReport(EngineRequest(Request, FActual, FExpected)), FileName);
    return true;
}

} // namespace qorv

#include "moc_PanelReportBridge.cpp"
