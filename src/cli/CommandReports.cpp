// The engine's headers come first, the panels' last (see EngineReportRequest.h).
#include "reports/windows/EngineReportRequest.h"

#include "reportengine/render/ReportOutput.h"

#include "cli/CommandIo.h"
#include "cli/CommandLine.h"
#include "cli/CommandReports.h"
#include "cli/CommandSession.h"
#include "foundation/Exception.h"
#include "foundation/TovraFiles.h"
#include "panels/PanelBase.h"
#include "panels/PanelServices.h"
#include "panels/TovraPanel.h"
#include "panels/TovraReportFilters.h"
#include "reports/Reports.h"
#include "reports/paneldata/PanelReportData.h"
#include "ui/commands/ReportCommands.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopedValueRollback>

namespace qorv {

namespace {

// The accepted words are those of the Formats list that the parser checks. The last branch catches
// a format added there without a writer here.
void SaveReportIn(const QString &Format, const TReportDoc &Report, const QString &FileName)
{
    if (Format == QLatin1String("pdf"))
        SaveReportPdf(Report, FileName);
    else if (Format == QLatin1String("xlsx"))
        SaveReportXlsx(Report, FileName);
    else if (Format == QLatin1String("rtf"))
        SaveReportRtf(Report, FileName);
    else if (Format == QLatin1String("csv"))
        SaveReportCsv(Report, FileName);
    else
        throw Exception(QStringLiteral("no such format: ") + Format);
}

// The report service of the panels: the report the window would preview, written to Target.
class TReportFiles : public IReportService
{
public:
    // Set once for the whole run, while Target changes with each panel.
    QString Format;
    QString Target;
    // Filled after a successful save. RunReportCommand empties it before each panel and reads an
    // empty list afterwards as "no report came out".
    QStringList Written;
    // The two sides of a difference report, handed over through the host's SetDifferenceInputs and
    // passed on to EngineRequest. This class does not delete them, and they are reset to null
    // after each panel.
    TTovraPanel *Actual = nullptr;
    TTovraPanel *Expected = nullptr;

    // True is returned once the file is written; a failure leaves as an exception instead of
    // false.
    bool Preview(const TPanelReportRequest &Request) override
    {
        Write(Request);
        return true;
    }
    // The second argument is ignored: the file is Target, as chosen from the command line.
    bool PrepareAndSave(const TPanelReportRequest &Request, const QString &) override
    {
        Write(Request);
        return true;
    }

private:
    void Write(const TPanelReportRequest &Request)
    {
        // The request is converted and the report built before OnStart runs, and saving comes
        // last. An exception in one of these steps skips the entry in Written, so a failed save is
        // not counted as a report.
        const engine::TEngineReportRequest request = EngineRequest(Request, Actual, Expected);
        const TReportDoc report = BuildReport(request);
        if (request.OnStart)
            request.OnStart();
        SaveReportIn(Format, report, Target);
        Written << Target;
    }
};

// The report filters' answers without a window: every record.
class TEveryRecord : public ITovraReportFilters
{
public:
    // Answers with a filled optional holding the default choice, so the caller gets a value and
    // not an empty answer.
    std::optional<TDateFilterChoice> AskHistoryFilter() override { return TDateFilterChoice{}; }
    std::optional<TDateFilterChoice> AskWalkTestFilter() override { return TDateFilterChoice{}; }
    std::optional<TDeviceStatusChoice> AskDeviceStatusFilter() override
    {
        // Value-initialised entries would be false, so each status is switched on explicitly.
        TDeviceStatusChoice all{};
        all.fill(true);
        return all;
    }
    std::optional<int> AskSensitivityFilter() override { return 0; }
};

// The main window's side of the report commands, for one panel at a time.
class TCommandReportHost : public IReportCommandsHost
{
public:
    // Keeps references, so the session and the files object must outlive the host;
    // RunReportCommand declares files before it.
    TCommandReportHost(TCommandSession &Session, TReportFiles &Files) : FSession(Session), FFiles(Files) {}
    // Panel and WasRead describe the panel in hand. RunReportCommand sets both before it runs the
    // report command, since the host does not take them from the session.
    QString Panel;
    bool WasRead = false;

    TPanelBase *CurrentPanel() override { return FSession.PanelSet().CurrentPanel(); }
    TTovraPanel *ReadPanel() override { return FSession.PanelSet().ReadPanel(); }
    QString PanelNodeCaption() override { return Panel; }
    QString OpenProjectName() override { return FSession.ProjectName(); }
    QString ProjectObjectName() override { return FSession.ProjectName(); }
    QString ProjectDataFile() override { return FSession.ProjectDataFile(); }
    // Does nothing, so a report command that asks for a save stores no project through this host.
    void SaveProject() override {}
    void AddActivity(const QString &Text) override { FSession.AddActivity(Text); }
    bool PanelWasRead() override { return WasRead; }
    // Passes the panels to the report service, which needs them when the request is converted. The
    // call must therefore come before the preview of the same report.
    void SetDifferenceInputs(TTovraPanel *Actual, TTovraPanel *Expected) override
    {
        FFiles.Actual = Actual;
        FFiles.Expected = Expected;
    }

private:
    TCommandSession &FSession;
    TReportFiles &FFiles;
};

// The window's report command of the kind; the status of an addressable panel is its device status.
void RunWindowCommand(TReportCommands &Commands, const QString &Kind, bool Addressable)
{
    // The addressable test has to stand before the plain status branch, which would otherwise take
    // both sorts of panel.
    if (Kind == QLatin1String("configuration"))
        Commands.ReportConfiguration();
    else if (Kind == QLatin1String("difference"))
        Commands.ReportDifference();
    else if (Kind == QLatin1String("history"))
        Commands.ReportHistory();
    else if (Kind == QLatin1String("status") && Addressable)
        Commands.ReportDeviceStatus();
    else if (Kind == QLatin1String("status"))
        Commands.ReportStatus();
    else
        throw Exception(QStringLiteral("no such report: ") + Kind);
}

// The transforms that the correlation and user-key sections write into the data folder when they
// are missing or older than the program (the window keeps them there): put back as they were when
// the command ends.
class TKeptAsTheyWere
{
public:
    // Takes the snapshot at construction, so the object must exist before the first report is
    // made. The whole content is held in memory until the destructor runs.
    explicit TKeptAsTheyWere(const QStringList &Files)
    {
        for (const QString &file : Files) {
            QFile read(file);
            // Filled by position, in the order in which TKept declares its fields.
            TKept kept{file, read.exists(), {}, QFileInfo(file).lastModified()};
            if (kept.Existed && read.open(QIODevice::ReadOnly))
                kept.Bytes = read.readAll();
            FKept.push_back(kept);
        }
    }
    ~TKeptAsTheyWere()
    {
        for (const TKept &kept : FKept) {
            const QFileInfo now(kept.File);
            // A file that was missing at the start is removed; if it was not created meanwhile,
            // there is nothing to remove and the result is ignored.
            if (!kept.Existed) {
                QFile::remove(kept.File);
                continue;
            }
            // An equal modification time is taken to mean that nobody wrote the file, which is
            // then left untouched.
            if (now.lastModified() == kept.Modified)
                continue;
            QFile file(kept.File);
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(kept.Bytes) == kept.Bytes.size())
                file.setFileTime(kept.Modified, QFileDevice::FileModificationTime);
        }
    }
    // A copy would restore the same files a second time from its own destructor.
    TKeptAsTheyWere(const TKeptAsTheyWere &) = delete;
    TKeptAsTheyWere &operator=(const TKeptAsTheyWere &) = delete;

private:
    struct TKept
    {
        QString File;
        bool Existed = false;
        QByteArray Bytes;
        QDateTime Modified;
    };
    std::vector<TKept> FKept;
};

// The file of a panel's report: Output itself for a named panel (inside it when it is a folder),
// else the panel's name with the format's extension in the folder Output.
QString TargetFile(const TCommandLine &Line, const QString &Panel)
{
    // For a panel "P1" and the format pdf this is "P1.pdf". With --panel P1 and --output out, the
    // result is "out/P1.pdf" if out is an existing folder, and "out" itself if not.
    const QString named = Panel + u'.' + Line.Format;
    if (!Line.Panel.isEmpty())
        return QFileInfo(Line.Output).isDir() ? QDir(Line.Output).filePath(named) : Line.Output;
    return QDir(Line.Output).filePath(named);
}

} // namespace

int RunReportCommand(TCommandSession &Session, const TCommandLine &Line)
{
    Session.OpenProject(Line.Target, Line.Version);
    const std::vector<TProjectPanel> panels = Session.Panels(Line.Panel);
    Session.WorkOnACopy();
    // Without --panel the output has to be a folder: an existing file of that name is refused, and
    // a missing folder is created with its parents.
    if (Line.Panel.isEmpty()) {
        const QFileInfo folder(Line.Output);
        if (folder.exists() && !folder.isDir())
            throw Exception(QDir::toNativeSeparators(Line.Output) + QStringLiteral(": not a folder (one file per panel "
                                                                                  "is written when no --panel is named)"));
        if (!folder.exists() && !QDir().mkpath(Line.Output))
            throw Exception(QDir::toNativeSeparators(Line.Output) + QStringLiteral(": cannot make the folder"));
    }
    // The reports the program's assembly registers.
    RegisterReports();
    RegisterPanelDataParsers();
    // Declared ahead of the services and commands, so it is destroyed after them and restores the
    // files once they are gone.
    const TKeptAsTheyWere transforms({StartedTovraFiles().CorrelationsXtrPath(), StartedTovraFiles().UserKeysXtrPath()});
    TReportFiles files;
    files.Format = Line.Format;
    TCollectingPrompter &told = Session.Told();
    TNoBusyNotice busy;
    TEveryRecord filters;
    // Puts the file writer in place of the panels' report service until the function ends, also
    // when it ends by an exception. The rollbacks are declared after files and filters and so
    // undone before those die, which leaves no pointer to a dead object behind. The casts give
    // both arguments the interface pointer type, from which the template type is deduced.
    const QScopedValueRollback reports(PanelServices().Reports, static_cast<IReportService *>(&files));
    const QScopedValueRollback asked(PanelServices().TovraFilters, static_cast<ITovraReportFilters *>(&filters));
    TCommandReportHost host(Session, files);
    TReportCommands commands(host, told, busy, StartedTovraFiles().UsersXmlPath(), StartedTovraFiles().ActivityXmlPath());

    int failed = 0;
    int done = 0;
    for (const TProjectPanel &panel : panels) {
        // Counted before the line is shown, so the first of three panels reads 1/3.
        ++done;
        ShowProgress(QStringLiteral("%1 report %2/%3: %4").arg(Line.Kind).arg(done).arg(panels.size()).arg(panel.Name));
        const QString target = TargetFile(Line, panel.Name);
        try {
            // Tested before the panel is loaded, so a report that may not be written costs no work
            // and the existing file stays as it is.
            if (QFileInfo::exists(target) && !Line.Overwrite)
                throw Exception(QStringLiteral("the file exists; --overwrite replaces it"));
            Session.LoadPanel(panel);
            // Messages and file names of the previous panel must go, or its success or its reason
            // would be taken for this one's.
            told.Told.clear();
            files.Written.clear();
            files.Target = target;
            host.Panel = panel.Name;
            host.WasRead = panel.WasRead;
            RunWindowCommand(commands, Line.Kind, panel.Addressable);
            // A report command can come back without an exception and without a file. What it told
            // the prompter then becomes the reason, one message per line.
            if (files.Written.isEmpty())
                throw Exception(told.Told.isEmpty() ? QStringLiteral("no report was made") : told.Told.join(u'\n'));
        } catch (const std::exception &e) {
            // Counts the failure and goes on with the next panel. WriteError clears the progress
            // line first, so the message starts on a clean line.
            ++failed;
            WriteError(QStringLiteral("%1 (panel %2): %3")
                           .arg(QDir::toNativeSeparators(target), panel.Name,
                                Session.InUsersFolder(QString::fromUtf8(e.what()))));
        }
        // Runs after success and failure alike, so a panel whose command sets no difference inputs
        // does not get those of the one before.
        files.Actual = nullptr;
        files.Expected = nullptr;
    }
    EndProgress();
    // One failed panel is enough for exit code 2, even if the other files were written.
    return failed ? ExitError : ExitClean;
}

} // namespace qorv
