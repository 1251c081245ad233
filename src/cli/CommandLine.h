#pragma once
// The program's command line, read before any window system is touched: the options of the window
// (the data folder), the program's usage and version, and the commands that work without a window
// (validate, report, export, import). A pure conversion of the arguments; nothing is run here.
#include <QString>
#include <QStringList>

namespace qorv {

enum class TCliAction {
    Window,   // no command: the program with its windows
    Help,     // --help, -h
    Version,  // --version, -v (outside a command, where --version names a project version)
    Refused,  // an unknown option, a missing value, a command without what it needs
    Validate,
    Report,
    Export,
    Import,
};

struct TCommandLine
{
    TCliAction Action = TCliAction::Window;
    QString Error;     // Refused: why
    QString Command;   // the command's name as typed ("validate", ...)
    QString Target;    // validate, report, export: the project; import and the window: the archive
    QString Version;   // --version V of validate and report: the project version (empty: the latest)
    QString Panel;     // --panel NAME (empty: every panel)
    QString Kind;      // configuration, difference, history, status
    QString Format;    // pdf, xlsx, rtf, csv
    QString Output;    // --output
    QString Name;      // import --name
    QString User;      // --user
    bool PasswordStdin = false;
    bool Overwrite = false;
    QString DataFolder; // --data-folder

    bool IsCommand() const { return Action >= TCliAction::Validate; }
};

// Arguments: the whole command line, the program's name first.
TCommandLine ParseCommandLine(const QStringList &Arguments);

// The usage: commands, options and environment variables. Program: the name the program was
// started under.
QString UsageText(const QString &Program);
// Whether the windows can reach a window system: a display (DISPLAY, WAYLAND_DISPLAY) or a platform
// the user chose (QT_QPA_PLATFORM), as the environment has them.
bool GraphicalSessionGiven();
// The one line said when it cannot (without the program's name before it).
QString NoGraphicalSessionText(const QString &Program);

// "<program> <version>", the version as About and the package give it.
QString ProgramVersionLine(const QString &Program);

// The exit codes of the commands.
inline constexpr int ExitClean = 0;    // done; validate: nothing found
inline constexpr int ExitFindings = 1; // validate: findings
inline constexpr int ExitError = 2;    // refused or failed, with the reason on standard error

} // namespace qorv
