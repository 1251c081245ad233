/*
 * Runs the report commands: each finds its data file, hands it to the current panel or to the
 * report service, and adds an activity entry. Reports on a panel end silently when no panel is
 * current. Most of them differ only in which path and print methods they use, so they pass member
 * pointers to ReportNodeFile or ReportPanelDocument; the releasing, status and difference reports
 * branch in their own way and stand alone. Project, user and activity reports fill a request for
 * ReportService().Preview and keep a waiting notice up meanwhile.
 */
#include "ui/commands/ReportCommands.h"

#include "foundation/Common.h"
#include "foundation/TovraFiles.h"
#include "panels/PanelServices.h"
#include "panels/TovraPanel.h"
#include "properties/TextFormat.h"

#include <QFile>
#include <QScopeGuard>

namespace qorv {

TReportCommands::TReportCommands(IReportCommandsHost &Host, IPrompter &Prompter, IBusyNotice &Busy,
                                 QString UsersFile, QString ActivityFile)
    : FHost(Host), FPrompter(Prompter), FBusy(Busy), FUsersFile(std::move(UsersFile)), FActivityFile(std::move(ActivityFile))
{
}

QString TReportCommands::ProjectPath(const QString &Name)
{
    // The backslash belongs to the log text and no file is opened by it: project "Demo" and panel
    // "P1" give "Demo\P1".
    return FHost.OpenProjectName() + QLatin1Char('\\') + Name;
}

void TReportCommands::ReportNodeFile(TPath Path, TPrint Print, const char *Missing, const char *Activity)
{
    TPanelBase *panel = FHost.CurrentPanel();
    if (!panel)
        return;
    const QString caption = FHost.PanelNodeCaption();
    // Path is a pointer to a const method of TTovraFiles, so one body serves four reports. The
    // node's caption, not the panel's own name, picks the file and fills both the message and the
    // entry.
    const QString file = (StartedTovraFiles().*Path)(caption);
    if (!QFile::exists(file)) {
        FPrompter.Tell(FormatText(TranslateText(QLatin1String(Missing)), {caption}));
        return;
    }
    (panel->*Print)(file);
    FHost.AddActivity(QLatin1String(Activity) + ProjectPath(caption));
}

void TReportCommands::ReportPanelDocument(TPrint Print, const QString &Activity)
{
    TPanelBase *panel = FHost.CurrentPanel();
    if (!panel)
        return;
    // The name comes from the panel itself, so the document does not depend on which node is
    // selected.
    const QString name = panel->GetPanelName();
    (panel->*Print)(StartedTovraFiles().PanelXmlPath(name));
    FHost.AddActivity(Activity + ProjectPath(name));
}

void TReportCommands::ReportHistory()
{
    ReportNodeFile(&TTovraFiles::PanelHistoryPath, &TPanelBase::PrintHistoryReport, "%s history file not found!",
                   "History Report: ");
}

void TReportCommands::ReportWalkTest()
{
    ReportNodeFile(&TTovraFiles::PanelWalkTestPath, &TPanelBase::PrintWalkTestReport,
                   "%s walk test file not found!", "Walk Test Report: ");
}

void TReportCommands::ReportSensitivity()
{
    ReportNodeFile(&TTovraFiles::PanelSensitivityPath, &TPanelBase::PrintSensitivityReport,
                   "%s Device Sensitivity file not found!", "Device Sensitivity Report: ");
}

void TReportCommands::ReportDeviceStatus()
{
    ReportNodeFile(&TTovraFiles::PanelDeviceStatusPath, &TPanelBase::PrintDeviceStatusReport,
                   "%s Device Status file not found!", "Device Status Report: ");
}

// The texts as the log has always had them: an extra blank after the colon of the configuration and
// releasing reports, a single blank after "Dialer Report".
void TReportCommands::ReportConfiguration()
{
    ReportPanelDocument(&TPanelBase::PrintPanelReport, QStringLiteral("Configuration Report: ") + QLatin1Char(' '));
}

void TReportCommands::ReportReleasing()
{
    // ReportPanelDocument cannot serve here: its TPrint returns nothing, while this report needs
    // the result of PrintRELReport to decide on the entry.
    TPanelBase *panel = FHost.CurrentPanel();
    if (!panel)
        return;
    const QString name = panel->GetPanelName();
    // A panel without releasing devices shows no report (it says so): nothing was reported.
    if (panel->PrintRELReport(StartedTovraFiles().PanelXmlPath(name)))
        FHost.AddActivity(QStringLiteral("REL Report: ") + QLatin1Char(' ') + ProjectPath(name));
}

void TReportCommands::ReportDialer()
{
    ReportPanelDocument(&TPanelBase::PrintDialerReport, QStringLiteral("Dialer Report") + QLatin1Char(' '));
}

void TReportCommands::ReportStatus()
{
    TPanelBase *panel = FHost.CurrentPanel();
    if (!panel)
        return;
    const QString name = panel->GetPanelName();
    // The file is looked up by the node's caption; the message and the activity entry use the
    // panel's name.
    const QString file = StartedTovraFiles().PanelStatusPath(FHost.PanelNodeCaption());
    if (!QFile::exists(file)) {
        // Shown once the command has ended: the status read that calls this is still winding down.
        FPrompter.TellLater(FormatText(TranslateText(QStringLiteral("%s status file not found!")), {name}));
        return;
    }
    panel->PrintStatusReport(file);
    FHost.AddActivity(QStringLiteral("Status Report: ") + ProjectPath(name));
}

void TReportCommands::ReportDifference()
{
    TPanelBase *panel = FHost.CurrentPanel();
    if (!panel)
        return;
    const QString name = panel->GetPanelName();
    const TTovraFiles &files = StartedTovraFiles();
    // Null for a panel that is not a TTovraPanel. The result decides which copy is compared,
    // whether a read is required and whether the host is given inputs.
    auto *addressable = dynamic_cast<TTovraPanel *>(panel);
    const QString copy = addressable ? files.PanelActualPath(name) : files.PanelOriginalPath(name);
    // Which file is missing, and for the copy of the panel's own configuration, what makes it.
    if (!QFile::exists(files.PanelXmlPath(name))) {
        FPrompter.Tell(files.PanelXmlPath(name) + TranslateText(QStringLiteral(" File not found")));
        return;
    }
    if (!QFile::exists(copy)) {
        FPrompter.Tell(FormatText(TranslateText(QStringLiteral("%s not found. A Read from Panel makes it.")), {copy}));
        return;
    }
    // The file test above is not enough for an addressable panel, because its copy can exist
    // without a read.
    if (addressable && !FHost.PanelWasRead()) {
        FPrompter.Tell(FormatText(
            TranslateText(QStringLiteral("%s has not been read from its panel. A Read from Panel makes the copy to compare with.")),
            {name}));
        return;
    }
    // Both parameters have the same type, so the compiler would not notice a swap: the panel as
    // read goes first, the project's panel second.
    if (addressable)
        FHost.SetDifferenceInputs(FHost.ReadPanel(), addressable);
    panel->PrintDiffReport(name);
    FHost.AddActivity(QStringLiteral("Difference Report ") + ProjectPath(name));
}

void TReportCommands::ReportProject()
{
    // Taken before the try, so the text is ready for the entry on either way out of it.
    const QString activity = QStringLiteral("Project Report: ") + FHost.ProjectObjectName();
    try {
        // Saved before the request is filled, so that the document named in DataFile holds the
        // project as it now stands.
        FHost.SaveProject();
        FBusy.ShowWaitingNotice();
        // The guard runs when the try block is left, also by an exception, and then before the
        // handler: the notice is gone by the time the prompter speaks. OnReady may have closed it
        // already, so CloseWaitingNotice has to tolerate a second call.
        const auto close = qScopeGuard([this] { FBusy.CloseWaitingNotice(); });
        TPanelReportRequest request;
        request.Kind = TReportKind::Project;
        request.ProjectName = FHost.ProjectObjectName();
        request.DataFile = FHost.ProjectDataFile();
        request.OnReady = [this] { FBusy.CloseWaitingNotice(); };
        ReportService().Preview(request);
    } catch (const std::exception &e) {
        // Said, not swallowed: the user asked for a report and gets none.
        FPrompter.Tell(QStringLiteral("ReportProject ") + QString::fromUtf8(e.what()));
    }
    FHost.AddActivity(activity);
}

void TReportCommands::PreviewSystemReport(TReportKind Kind, const QString &DataFile, const QString &Activity)
{
    {
        FBusy.SetBusyCursor();
        // Tells the guard whether the cursor is still busy, so that SetBusyCursor is matched by
        // exactly one RestoreCursor, even if filling the request throws.
        bool cursorBack = false;
        FBusy.ShowWaitingNotice();
        const auto close = qScopeGuard([&] {
            if (!cursorBack)
                FBusy.RestoreCursor();
            FBusy.CloseWaitingNotice();
        });
        TPanelReportRequest request;
        request.Kind = Kind;
        request.DataFile = DataFile;
        request.OnReady = [this] { FBusy.CloseWaitingNotice(); };
        // The cursor goes back before the preview starts, while the notice stays until OnReady or
        // the end of the block.
        FBusy.RestoreCursor();
        cursorBack = true;
        ReportService().Preview(request);
    }
    // Reached only when Preview returns normally; an exception passes to the caller and leaves no
    // entry.
    FHost.AddActivity(Activity);
}

void TReportCommands::ReportUsers()
{
    PreviewSystemReport(TReportKind::User, FUsersFile, QStringLiteral("User Report"));
}

void TReportCommands::ReportActivity()
{
    PreviewSystemReport(TReportKind::Activity, FActivityFile, QStringLiteral("Activity Report"));
}

} // namespace qorv
