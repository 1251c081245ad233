#include "cli/Commands.h"

#include "cli/CommandIo.h"
#include "cli/CommandReports.h"
#include "cli/CommandSession.h"
#include "foundation/Exception.h"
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

// The dialogs of the Management's export and import, answered by the command line: the questions
// it answers are recorded, so that a refusal says which option would have changed it.
struct TAnswers
{
    QStringList Messages;
    QString Refusal;
};

int Export(TCommandSession &Session, const TCommandLine &Line)
{
    TProjectExport transfer(Session.Users(), Session.ProjectsDir());
    TAnswers answers;
    const QFileInfo output(QFileInfo(Line.Output).absoluteFilePath());
    transfer.Dialogs.Message = [&answers](const QString &Text) { answers.Messages << Text; };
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
    if (!done) {
        const QString reason = !answers.Refusal.isEmpty() ? answers.Refusal : answers.Messages.join(u'\n');
        throw Exception(QDir::toNativeSeparators(output.filePath()) + QStringLiteral(": ") + reason);
    }
    WriteOut(answers.Messages.join(u'\n') + u'\n');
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
    transfer.Dialogs.Message = [&answers](const QString &Text) { answers.Messages << Text; };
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
    if (transfer.ImportedName.isEmpty()) {
        const QString reason = !answers.Refusal.isEmpty() ? answers.Refusal : answers.Messages.join(u'\n');
        throw Exception(QDir::toNativeSeparators(archive) + QStringLiteral(": ") + reason);
    }
    WriteOut(answers.Messages.join(u'\n') + u'\n');
    return ExitClean;
}

} // namespace

int RunCommand(const TCommandLine &Line, const QString &Program)
{
    try {
        TCommandSession session(Line, Program);
        session.Logon(ActivityText(Line));
        switch (Line.Action) {
        case TCliAction::Validate: return Validate(session, Line);
        case TCliAction::Report: return RunReportCommand(session, Line);
        case TCliAction::Export: return Export(session, Line);
        case TCliAction::Import: return Import(session, Line);
        default: break;
        }
        throw Exception(QStringLiteral("no such command: ") + Line.Command);
    } catch (const std::exception &e) {
        WriteError(QString::fromUtf8(e.what()));
    } catch (...) {
        WriteError(QStringLiteral("Unknown error"));
    }
    return ExitError;
}

} // namespace qorv
