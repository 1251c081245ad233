// The addressable panel's reports: each chooses its file, filter and captions and hands the request
// to the report service while the waiting notice shows.
#include "panels/TovraPanel.h"

#include "foundation/Common.h"
#include "foundation/TovraFiles.h"
#include "panels/PanelBlocks.h"
#include "panels/TovraReportFilters.h"
#include "properties/TextFormat.h"

#include <QFile>
#include <QScopeGuard>

namespace qorv {

namespace {

// Fills just the filter part of the request; kind, project, data file and version stay as
// ReportRequest set them.
void ApplyFilter(TPanelReportRequest &Request, const TReportFilter &Filter)
{
    Request.FilterText = Filter.FilterText;
    Request.Filtered = Filter.Filtered;
    Request.FilterCaption = Filter.Caption;
    Request.EventTypeFilter = Filter.EventTypeFilter;
    Request.FromDate = Filter.FromDate;
}

} // namespace

// Loads the panel document from the file and looks through the modules of its loops, stopping at
// the first one of the releasing model.
bool DocumentHoldsReleasingModules(const QString &FileName)
{
    const auto root = ITovraPanel::LoadTovraPanel(FileName);
    for (const XmlElement &loop : ItemsOf(root.Devices().Loops(), "Loop"))
        for (const XmlElement &module : ItemsOf(loop.Child("Modules"), "Module"))
            if (module.GetText("Model") == QLatin1String("Wexo_M43"))
                return true;
    return false;
}

// Empty while no panel document is loaded, so a request can still be built then.
QString TTovraPanel::PanelVersion()
{
    return FPanel ? FPanel->Firmware_Version() : QString();
}

// Holds what the reports have in common. Callers add the filter, the panel or the ready callback
// afterwards.
TPanelReportRequest TTovraPanel::ReportRequest(TReportKind Kind, const QString &ProjectName, const QString &DataFile)
{
    TPanelReportRequest request;
    request.Kind = Kind;
    request.ProjectName = ProjectName;
    request.DataFile = DataFile;
    request.PanelVersion = PanelVersion();
    return request;
}

namespace {

// A filtered report's filter: nothing when its data file is missing, when the user cancels the
// dialog, or when the choice selects nothing.
template <class Choice>
std::optional<TReportFilter> AskFilter(const QString &FileName, std::optional<Choice> (ITovraReportFilters::*Ask)(),
                                       const std::function<std::optional<TReportFilter>(const Choice &)> &Convert)
{
    // Checked before the dialog opens, so the user is not asked to choose a filter for a report
    // that has no data.
    if (!QFile::exists(FileName))
        return std::nullopt;
    const std::optional<Choice> choice = (TovraReportFilters().*Ask)();
    // A converter that returns a plain TReportFilter, such as HistoryFilter, is wrapped into an
    // optional by std::function; only one returning an optional can reject a choice here.
    return choice ? Convert(*choice) : std::nullopt;
}

} // namespace

// An empty filter ends the report silently. A caller that wants to give the user a reason must do
// so itself, as PrintDeviceStatusReport does.
void TTovraPanel::PreviewFiltered(TReportKind Kind, const QString &FileName, const std::optional<TReportFilter> &Filter)
{
    if (!Filter)
        return;
    TPanelReportRequest request = ReportRequest(Kind, CurrentProjectName(), FileName);
    ApplyFilter(request, *Filter);
    // Of the filtered kinds, only the sensitivity report is given the panel as well as its data
    // file.
    if (Kind == TReportKind::TovraSensitivity)
        request.Panel = this;
    PreviewReport(std::move(request), true);
}

void TTovraPanel::PrintHistoryReport(const QString &FileName)
{
    // The filter is an argument, so the dialog has been answered before PreviewFiltered starts.
    PreviewFiltered(TReportKind::TovraHistory, FileName,
                    AskFilter<TDateFilterChoice>(FileName, &ITovraReportFilters::AskHistoryFilter, HistoryFilter));
}

void TTovraPanel::PrintWalkTestReport(const QString &FileName)
{
    PreviewFiltered(TReportKind::TovraWalkTest, FileName,
                    AskFilter<TDateFilterChoice>(FileName, &ITovraReportFilters::AskWalkTestFilter, WalkTestFilter));
}

void TTovraPanel::PrintDeviceStatusReport(const QString &FileName)
{
    // AskFilter returns the same empty result for a missing file, a cancelled dialog and no ticked
    // box. The flag is set only inside the converter, which runs only after the dialog was
    // answered, so it singles out the last case.
    bool noneTicked = false;
    const auto filter = AskFilter<TDeviceStatusChoice>(FileName, &ITovraReportFilters::AskDeviceStatusFilter,
                                                       [&](const TDeviceStatusChoice &Choice) {
                                                           auto made = DeviceStatusFilter(Choice);
                                                           noneTicked = !made;
                                                           return made;
                                                       });
    if (noneTicked)
        PanelPrompter().Tell(TranslateText(QStringLiteral("None of the option is selected")));
    // Reached after the message too; the filter is empty then, so no preview opens.
    PreviewFiltered(TReportKind::TovraDeviceStatus, FileName, filter);
}

void TTovraPanel::PrintSensitivityReport(const QString &FileName)
{
    PreviewFiltered(TReportKind::TovraSensitivity, FileName,
                    AskFilter<int>(FileName, &ITovraReportFilters::AskSensitivityFilter, SensitivityFilter));
}

void TTovraPanel::PrintPanelReport(const QString &FileName)
{
    TPanelReportRequest request = ReportRequest(TReportKind::TovraPanel, ProjectObjectName(), FileName);
    request.Panel = this;
    PreviewReport(std::move(request), true);
}

void TTovraPanel::PrintDialerReport(const QString &FileName)
{
    TPanelReportRequest request = ReportRequest(TReportKind::TovraDialer, ProjectObjectName(), FileName);
    request.Panel = this;
    PreviewReport(std::move(request), true);
}

// Returns false when the document holds no releasing module, and true once the preview has been
// requested.
bool TTovraPanel::PrintRELReport(const QString &FileName)
{
    IPanelUi &ui = PanelUi();
    ui.ShowWaitingNotice();
    // Closes the notice on both returns and also when loading the document throws.
    const auto closeNotice = qScopeGuard([&] { ui.CloseWaitingNotice(); });
    TPanelReportRequest request = ReportRequest(TReportKind::Releasing, ProjectObjectName(), FileName);
    request.Panel = this;
    request.HasReleasingDevices = DocumentHoldsReleasingModules(FileName);
    if (!request.HasReleasingDevices) {
        DoErrorMessage(TranslateText(QStringLiteral("No Rel Devices")));
        return false;
    }
    // Lets the report service take the notice down as soon as the report is ready, before the
    // guard does. The callback holds this, so the panel must still exist when it runs.
    request.OnReady = [this] { CloseWaitingNotice(); };
    ReportService().Preview(request);
    return true;
}

void TTovraPanel::PrintDiffReport(const QString &PanelName)
{
    IPanelUi &ui = PanelUi();
    ui.SetBusyCursor();
    ui.ShowWaitingNotice();
    bool cursorRestored = false;
    // If building the request throws, the cursor is restored here. On the normal path it has been
    // restored already, and the flag prevents a second restore, which would undo someone else's
    // busy cursor.
    const auto cleanUp = qScopeGuard([&] {
        if (!cursorRestored)
            ui.RestoreCursor();
        ui.CloseWaitingNotice();
    });
    // The argument called PanelName is passed on as the request's data file.
    TPanelReportRequest request = ReportRequest(TReportKind::TovraDiff, CurrentProjectName(), PanelName);
    request.OnReady = [this] { CloseWaitingNotice(); };
    // The busy cursor ends before the preview starts, while the notice stays up until the report
    // is ready or this method returns.
    ui.RestoreCursor();
    cursorRestored = true;
    ReportService().Preview(request);
}

void TTovraPanel::PrintValidationReport()
{
    // Without a file service the path is empty, which is reported in the same way as a file that
    // does not exist.
    const QString path = TovraFiles ? TovraFiles->PanelValidationPath(GetPanelName()) : QString();
    if (path.isEmpty() || !QFile::exists(path)) {
        PanelPrompter().Tell(
            FormatText(TranslateText(QStringLiteral("%s Project Validation file not found!")), {GetPanelName()}));
        return;
    }
    TPanelReportRequest request = ReportRequest(TReportKind::ProjectValidation, CurrentProjectName(), path);
    request.Panel = this;
    request.NoMinimise = true;
    IPanelUi &ui = PanelUi();
    ui.SetMainWindowEnabled(false);
    // The main window stays disabled for the length of the PreviewReport call and is enabled again
    // even if that call throws.
    const auto enable = qScopeGuard([&] { ui.SetMainWindowEnabled(true); });
    PreviewReport(std::move(request), true);
}

} // namespace qorv
