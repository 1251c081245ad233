#include "cli/Commands.h"

#include "cli/CommandIo.h"
#include "cli/CommandReports.h"
#include "cli/CommandSession.h"
#include "foundation/Exception.h"
#include "foundation/TovraFiles.h"
#include "projects/ProjectManager.h"
#include "panels/TovraPanel.h"
#include "projects/ProjectTransfer.h"
#include "reports/validation/ValidateProject.h"

#include <QDir>
#include <QFileInfo>

namespace qorv {

namespace {

// The command line as the activity log keeps it (no password is ever on it).
QString ActivityText(const TCommandLine &Line)
{
    QString text = QStringLiteral("Command Line: ") + Line.Command + u' ' + Line.Target;
    const auto add = [&text](const char *Option, const QString &Value) {
        if (!Value.isEmpty())
            text += u' ' + QLatin1String(Option) + u' ' + Value;
    };
    add("--version", Line.Version);
    add("--panel", Line.Panel);
    add("--kind", Line.Kind);
    add("--format", Line.Format);
    add("--output", Line.Output);
    add("--name", Line.Name);
    if (Line.Overwrite)
        text += QStringLiteral(" --overwrite");
    return text;
}

// What changes the data folder (the others only read it, or write the user's own files).
bool ChangesData(const TCommandLine &Line)
{
    return Line.Action == TCliAction::Import;
}

// A refusal of the archive's steps (the user's level, an existing file or project, a project another
// has open) against a failure (a folder or file that cannot be written or read).
[[noreturn]] void Refuse(const QString &Target, const QString &Refusal, const QStringList &Messages)
{
    const QString reason = !Refusal.isEmpty() ? Refusal : Messages.join(u'\n');
    const QString text = QDir::toNativeSeparators(Target) + QStringLiteral(": ") + reason;
    const bool refused = !Refusal.isEmpty() || reason.contains(InsufficientPrivilegeText())
                         || reason.contains(QStringLiteral(" is open by "));
    if (refused)
        throw TCommandRefused(text);
    throw Exception(text);
}

// The archives' progress: the percentage and the entry.
void ArchiveProgress(const QString &Item, int Percent)
{
    ShowProgress(QStringLiteral("%1% %2").arg(Percent).arg(Item));
}

int Validate(TCommandSession &Session, const TCommandLine &Line)
{
    Session.OpenProject(Line.Target, Line.Version);
    const std::vector<TProjectPanel> panels = Session.Panels(QString());
    int findings = 0;
    int failed = 0;
    int done = 0;
    for (const TProjectPanel &panel : panels) {
        ++done;
        ShowProgress(QStringLiteral("validate %1/%2: %3").arg(done).arg(panels.size()).arg(panel.Name));
        // Only the addressable panels have correlations to check.
        if (!panel.Addressable)
            continue;
        try {
            Session.LoadPanel(panel);
            TTovraPanel *loaded = Session.PanelSet().CurrentTovraPanel();
            if (!loaded)
                continue;
            TValidateProject validator;
            validator.Bind(*loaded);
            validator.SetMappingCopy(Session.PanelSet().MappingPanel());
            validator.RunRules();
            EndProgress();
            for (const TValidationFinding &finding : validator.Findings()) {
                WriteOut(QStringLiteral("%1\t%2\t%3\t%4\n").arg(panel.Name, finding.Object).arg(finding.Code).arg(finding.Text));
                ++findings;
            }
        } catch (const std::exception &e) {
            ++failed;
            WriteError(QStringLiteral("panel %1: %2").arg(panel.Name, QString::fromUtf8(e.what())));
        }
    }
    EndProgress();
    if (failed)
        return ExitError;
    return findings ? ExitFindings : ExitClean;
}

// The questions of the Management's export and import, answered by the command line: the one it
// refused is recorded, so that a refusal says which option would have changed it. What they tell
// is kept by the session's prompter.
struct TAnswers
{
    QString Refusal;
};

int Export(TCommandSession &Session, const TCommandLine &Line)
{
    TProjectExport transfer(Session.Users(), Session.ProjectsDir());
    TAnswers answers;
    const QFileInfo output(QFileInfo(Line.Output).absoluteFilePath());
    Session.Told().Told.clear();
    transfer.Dialogs.Prompter = &Session.Told();
    transfer.Dialogs.Confirm = [&](const QString &Text) {
        if (Text.startsWith(Tx("Overwrite existing export file "))) {
            if (!Line.Overwrite)
                answers.Refusal = QStringLiteral("the file exists; --overwrite replaces it");
            return Line.Overwrite;
        }
        answers.Refusal = QStringLiteral("the folder does not exist");
        return false;
    };
    transfer.Progress = ArchiveProgress;
    if (!QFileInfo(Session.ProjectsDir() + Line.Target).isDir())
        throw Exception(QDir::toNativeSeparators(Session.ProjectsDir() + Line.Target) + QStringLiteral(": no such project"));
    const bool done = transfer.Export(Line.Target, output.absolutePath(), output.fileName());
    EndProgress();
    if (!done)
        Refuse(output.filePath(), answers.Refusal, Session.Told().Told);
    WriteOut(Session.Told().Told.join(u'\n') + u'\n');
    return ExitClean;
}

int Import(TCommandSession &Session, const TCommandLine &Line)
{
    TProjectImport transfer(Session.Users(), Session.ProjectsDir());
    transfer.Name = Line.Name;
    // A project replaced from the command line is the archive's, nothing of the old one kept.
    transfer.ReplaceExisting = true;
    TAnswers answers;
    const QString archive = QFileInfo(Line.Target).absoluteFilePath();
    Session.Told().Told.clear();
    transfer.Dialogs.Prompter = &Session.Told();
    transfer.Dialogs.Confirm = [&](const QString &Text) {
        if (Text.contains(Tx("Do you want to overwrite the existing project?"))) {
            if (!Line.Overwrite)
                answers.Refusal = QStringLiteral("the project exists; --overwrite replaces it, --name imports it "
                                                 "under another name");
            return Line.Overwrite;
        }
        return false; // "Rename project?": the name is given with --name
    };
    transfer.Dialogs.AskProjectName = [&]() -> std::optional<QString> {
        answers.Refusal = QStringLiteral("%1 is no valid project name; give one with --name")
                              .arg(Line.Name.isEmpty() ? TProjectImport::ProjectNameOf(archive) : Line.Name);
        return std::nullopt;
    };
    transfer.Progress = ArchiveProgress;
    if (!QFileInfo(archive).isFile())
        throw Exception(QDir::toNativeSeparators(archive) + QStringLiteral(": no such file"));
    transfer.Import(archive);
    EndProgress();
    if (transfer.ImportedName.isEmpty())
        Refuse(archive, answers.Refusal, Session.Told().Told);
    WriteOut(Session.Told().Told.join(u'\n') + u'\n');
    return ExitClean;
}

} // namespace

int RunCommand(const TCommandLine &Line, const QString &Program)
{
    const QString request = ActivityText(Line);
    std::unique_ptr<TCommandSession> session;
    int result = ExitError;
    QString outcome;
    try {
        session = std::make_unique<TCommandSession>(Line, Program);
        session->Logon();
        // The log is the record of who did what: a command that changes data runs only once the log
        // holds its request.
        if (QString why; ChangesData(Line) && !session->Record(request + QStringLiteral(": started"), &why))
            throw TCommandRefused(QStringLiteral("not run, since the activity log cannot record it: ") + why);
        switch (Line.Action) {
        case TCliAction::Validate: result = Validate(*session, Line); break;
        case TCliAction::Report: result = RunReportCommand(*session, Line); break;
        case TCliAction::Export: result = Export(*session, Line); break;
        case TCliAction::Import: result = Import(*session, Line); break;
        default: throw Exception(QStringLiteral("no such command: ") + Line.Command);
        }
        outcome = result == ExitError ? QStringLiteral("failed: ") + LastErrorWritten()
                  : result == ExitFindings ? QStringLiteral("done, with findings")
                                           : QStringLiteral("done");
    } catch (const TCommandRefused &e) {
        WriteError(QString::fromUtf8(e.what()));
        outcome = QStringLiteral("refused: ") + QString::fromUtf8(e.what());
        result = ExitError;
    } catch (const std::exception &e) {
        WriteError(QString::fromUtf8(e.what()));
        outcome = QStringLiteral("failed: ") + QString::fromUtf8(e.what());
        result = ExitError;
    } catch (...) {
        WriteError(QStringLiteral("Unknown error"));
        outcome = QStringLiteral("failed: Unknown error");
        result = ExitError;
    }
    // Without a user store there is nobody to record.
    if (session && QFileInfo::exists(StartedTovraFiles().UsersXmlPath()))
        session->AddActivity(request + QStringLiteral(": ") + outcome);
    return result;
}

} // namespace qorv
