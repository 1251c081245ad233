/*
 * Turns the argument list into one TCommandLine without running anything. The first word decides
 * whether a command or the window is meant, and that choice decides which rows of the option table
 * apply to the rest. Values and flags are stored through member pointers held in the table, and a
 * command is then checked for what it still lacks. A refusal comes back as an action with its
 * reason, not as an exception. The usage, version and display texts for the caller are made here
 * too.
 */
#include "cli/CommandLine.h"

#include "foundation/ProgramFolders.h"
#include "foundation/Version.h"

#include <QFileInfo>

#include <array>

namespace qorv {

namespace {

// Where an option may stand: the window (no command) and each command.
enum TWhere : unsigned {
    // Single bits, so one rule can name several places in a mask and the parser tests it with one
    // AND. A new command needs the next free power of two and a place in wCommands.
    wWindow = 1,
    wValidate = 2,
    wReport = 4,
    wExport = 8,
    wImport = 16,
    wCommands = wValidate | wReport | wExport | wImport,
};

// One row of the option table. A row that can be stored sets either Value or Flag, matching
// TakesValue; the parser refuses a row where both are null.
struct TOptionRule
{
    const char *Name;
    bool TakesValue;
    unsigned Where;
    QString TCommandLine::*Value; // null for a flag
    bool TCommandLine::*Flag;     // null for a value
};

// Where limits an option to its commands: --output has the mask 4 | 8 = 12, so under validate (2)
// the AND gives 0 and the option is refused as unknown. A new option needs a row here, a field in
// TCommandLine, and the array's size raised.
const std::array<TOptionRule, 11> Options{{
    {DataFolderOption, true, wWindow | wCommands, &TCommandLine::DataFolder, nullptr},
    {"--version", true, wValidate | wReport, &TCommandLine::Version, nullptr},
    {"--panel", true, wReport, &TCommandLine::Panel, nullptr},
    {"--kind", true, wReport, &TCommandLine::Kind, nullptr},
    {"--format", true, wReport, &TCommandLine::Format, nullptr},
    {"--output", true, wReport | wExport, &TCommandLine::Output, nullptr},
    {"--name", true, wImport, &TCommandLine::Name, nullptr},
    {"--user", true, wCommands, &TCommandLine::User, nullptr},
    {"--password-stdin", false, wCommands, nullptr, &TCommandLine::PasswordStdin},
    {"--overwrite", false, wReport | wExport | wImport, nullptr, &TCommandLine::Overwrite},
    // The program's version outside a command (inside validate and report, --version names the
    // project version and is read by the row above).
    {"-v", false, wWindow, nullptr, nullptr},
}};

struct TCommandName
{
    const char *Name;
    TCliAction Action;
    TWhere Where;
};

// Ties the typed word to its action and to the bit that selects its options; the comparison is
// case-sensitive.
const std::array<TCommandName, 4> Commands{{
    {"validate", TCliAction::Validate, wValidate},
    {"report", TCliAction::Report, wReport},
    {"export", TCliAction::Export, wExport},
    {"import", TCliAction::Import, wImport},
}};

// Both the check in Missing and the text of its message come from this list. The names are
// compared again where the report is run, so a new kind needs a branch there as well.
const QStringList Kinds{QStringLiteral("configuration"), QStringLiteral("difference"), QStringLiteral("history"),
                        QStringLiteral("status")};
// The chosen word also becomes the extension of a report file named after its panel.
const QStringList Formats{QStringLiteral("pdf"), QStringLiteral("xlsx"), QStringLiteral("rtf"), QStringLiteral("csv")};

// Starts from a fresh line, so options already read, the data folder among them, are not carried
// into a refusal.
TCommandLine Refused(const QString &Why)
{
    TCommandLine line;
    line.Action = TCliAction::Refused;
    line.Error = Why;
    return line;
}

// What the command needs beyond its options' own rules; empty when it has it.
QString Missing(const TCommandLine &Line)
{
    // The checks run in order and the first lack is the one reported: target, user, then the
    // report's kind and format, then the output.
    if (Line.Target.isEmpty())
        return Line.Action == TCliAction::Import ? QStringLiteral("import needs the archive file")
                                                 : Line.Command + QStringLiteral(" needs the project's name");
    if (Line.User.isEmpty())
        return Line.Command + QStringLiteral(" needs --user NAME");
    if (Line.Action == TCliAction::Report) {
        if (!Kinds.contains(Line.Kind))
            return QStringLiteral("report needs --kind ") + Kinds.join(u'|');
        if (!Formats.contains(Line.Format))
            return QStringLiteral("report needs --format ") + Formats.join(u'|');
    }
    // Validate and import get by without --output: their option masks do not even admit it.
    if ((Line.Action == TCliAction::Report || Line.Action == TCliAction::Export) && Line.Output.isEmpty())
        return Line.Command + QStringLiteral(" needs --output");
    return QString();
}

// The name the program was started under, without its folder.
QString ShownProgramName(const QString &Program)
{
    // An empty program path, or one ending in a slash, has no file name; the fixed name stands in.
    const QString name = QFileInfo(Program).fileName();
    return name.isEmpty() ? QStringLiteral("qorv") : name;
}

} // namespace

// Reads the words from left to right and returns at the first one it must refuse. An empty list,
// or one with just the program's name, gives the default action, the window.
TCommandLine ParseCommandLine(const QStringList &Arguments)
{
    const QStringList args = Arguments.mid(1);
    // Looked for before anything else, so help wins over errors elsewhere on the line. The search
    // does not know about values: in "report P --output -h" the -h still asks for help.
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        TCommandLine line;
        line.Action = TCliAction::Help;
        return line;
    }
    TCommandLine line;
    unsigned where = wWindow;
    qsizetype i = 0;
    // A command counts in first place alone. In "--data-folder D validate" the mode stays with the
    // window, and "validate" is taken as the archive.
    if (!args.isEmpty())
        for (const TCommandName &command : Commands)
            if (args.first() == QLatin1String(command.Name)) {
                line.Action = command.Action;
                line.Command = args.first();
                where = command.Where;
                // Steps over the command word, which would otherwise be read as the target.
                i = 1;
            }
    for (; i < args.size(); ++i) {
        const QString &arg = args[i];
        // A lone "-" has no option name, so it is taken as a target like an ordinary word.
        if (!arg.startsWith(u'-') || arg == QStringLiteral("-")) {
            // The window takes one archive to offer for import (a file opened from the desktop).
            if (where == wWindow && !line.Target.isEmpty())
                return Refused(QStringLiteral("unexpected argument: ") + arg);
            if (!line.Target.isEmpty())
                return Refused(QStringLiteral("one ") + (line.Action == TCliAction::Import ? "archive" : "project")
                               + QStringLiteral(" at a time: ") + arg);
            line.Target = arg;
            continue;
        }
        // Splits at the first equals sign, so "--name=a=b" gives the name "--name" and the value
        // "a=b".
        const qsizetype equals = arg.indexOf(u'=');
        const QString name = equals < 0 ? arg : arg.left(equals);
        // Must come before the table lookup: outside a command --version takes no value, while the
        // table's row for it does and is masked to validate and report.
        if (where == wWindow && (name == QStringLiteral("--version") || name == QStringLiteral("-v"))) {
            if (equals >= 0)
                return Refused(QStringLiteral("unknown option: ") + arg);
            // The rest is read all the same: a stray word after it is refused as anywhere else.
            line.Action = TCliAction::Version;
            continue;
        }
        // Name and place must both match, so an option of another command ends up with no rule and
        // gets the same message as a misspelt one.
        const TOptionRule *rule = nullptr;
        for (const TOptionRule &each : Options)
            if (name == QLatin1String(each.Name) && (each.Where & where))
                rule = &each;
        if (!rule || !(rule->Value || rule->Flag))
            return Refused(QStringLiteral("unknown option: ") + arg);
        if (!rule->TakesValue) {
            if (equals >= 0)
                return Refused(QStringLiteral("%1 takes no value").arg(name));
            // Writes the bool of this line that the row's member pointer names; repeating a flag
            // changes nothing.
            line.*(rule->Flag) = true;
            continue;
        }
        QString value;
        if (equals >= 0) {
            value = arg.mid(equals + 1);
        } else {
            if (i + 1 >= args.size())
                return Refused(QStringLiteral("%1 needs a value").arg(name));
            // Takes the next word whatever it looks like and moves past it: "--name --overwrite"
            // stores "--overwrite" as the name and leaves the flag unset.
            value = args[++i];
        }
        // Refusing "--name=" keeps an empty field meaning "not given", which Missing and the
        // report command rely on.
        if (value.isEmpty())
            return Refused(QStringLiteral("%1 needs a value").arg(name));
        // A repeated option overwrites its earlier value, so the last one counts.
        line.*(rule->Value) = value;
    }
    // Checked after the loop because the stray word may stand before or after --version.
    if (line.Action == TCliAction::Version && !line.Target.isEmpty())
        return Refused(QStringLiteral("unexpected argument: ") + line.Target);
    // IsCommand compares enum order, so new actions that are commands belong after Validate and
    // others before it. The check waits until here because options may follow in whatever order.
    if (line.IsCommand())
        if (const QString missing = Missing(line); !missing.isEmpty())
            return Refused(missing);
    return line;
}

// The single arg call replaces every %1 in the text, so the text must hold no other percent sign
// followed by a digit. Kinds, formats and options are written out by hand here and have to be kept
// in step with the tables above.
QString UsageText(const QString &Program)
{
    const QString p = ShownProgramName(Program);
    return QStringLiteral(
               "Usage: %1 [--data-folder FOLDER] [ARCHIVE]\n"
               "       %1 validate PROJECT [--version V] --user NAME [--password-stdin]\n"
               "       %1 report PROJECT [--version V] [--panel NAME] --kind KIND --format FORMAT\n"
               "              --output FILE_OR_FOLDER [--overwrite] --user NAME [--password-stdin]\n"
               "       %1 export PROJECT --output FILE [--overwrite] --user NAME [--password-stdin]\n"
               "       %1 import FILE [--name NEW] [--overwrite] --user NAME [--password-stdin]\n"
               "       %1 --help | --version\n"
               "\n"
               "Without a command the program starts with its windows; given an ARCHIVE (a project\n"
               "export, FILE.Tovra), it offers to import it once the user has logged on.\n"
               "\n"
               "Commands (no display needed):\n"
               "  validate   checks every addressable panel of the project; one finding a line on\n"
               "             standard output: panel, object, rule, text, separated by tabs.\n"
               "             Exit 0: no finding, 1: findings, 2: an error.\n"
               "  report     writes the panels' reports as the program prints them; one file per panel\n"
               "             into the folder --output when no --panel is named (an existing file\n"
               "             only with --overwrite). A difference report needs a Read from Panel first.\n"
               "             KIND: configuration, difference, history, status.\n"
               "             FORMAT: pdf, xlsx, rtf, csv.\n"
               "  export     writes the project's archive (an existing file only with --overwrite).\n"
               "  import     adds the project of an archive, under --name or the archive's name (an\n"
               "             existing project is replaced whole, nothing of it kept, only with\n"
               "             --overwrite). The archive must hold a version folder with Project.XML.\n"
               "\n"
               "Options:\n"
               "  --data-folder FOLDER  the folder of the user's data (users, activity log, projects)\n"
               "  --version V           the project version (default: the latest)\n"
               "  --panel NAME          the one panel to report on\n"
               "  --user NAME           the user the command runs as, with that user's rights\n"
               "  --password-stdin      reads the password from standard input (else it is asked for\n"
               "                        on the terminal without echo; never give it as an argument)\n"
               "  -h, --help            shows this text\n"
               "  -v, --version         shows the program's version\n"
               "\n"
               "Environment:\n"
               "  QORV_DATA_FOLDER      the folder of the user's data, when --data-folder is not given\n"
               "  XDG_DATA_HOME         where the user's data folder is otherwise\n"
               "  XDG_CONFIG_HOME       where the settings are\n"
               "The commands draw offscreen (QT_QPA_PLATFORM=offscreen is set for them).\n"
               "Each command is written to the activity log with its outcome; import runs only once\n"
               "the log has recorded it. Exit 2 on an error, with the file and the reason on standard\n"
               "error.\n")
        .arg(p);
}

bool GraphicalSessionGiven()
{
    // A variable that is set but empty counts as not given.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (!qEnvironmentVariableIsEmpty(name))
            return true;
    return false;
}

QString NoGraphicalSessionText(const QString &Program)
{
    const QString p = ShownProgramName(Program);
    return QStringLiteral("the program's windows need a graphical session (neither DISPLAY nor WAYLAND_DISPLAY is "
                          "set); the commands validate, report, export and import need none (%1 --help)")
        .arg(p);
}

QString ProgramVersionLine(const QString &Program)
{
    const QString p = ShownProgramName(Program);
    // Ends with its own line feed, since WriteOut adds none.
    return p + u' ' + ProgramShortVersion() + u'\n';
}

} // namespace qorv
