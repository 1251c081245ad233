// The command line as the program reads it before any window system: the window's options, usage
// and version, the commands with their options, and every refusal with its reason.
#include <gtest/gtest.h>

#include "cli/CommandLine.h"
#include "foundation/Version.h"

namespace qorv {
namespace {

// Puts the program's name in front, as argv has it, so the tests list just what a user types after
// it. Parse({}) therefore stands for a start without arguments.
TCommandLine Parse(const QStringList &Arguments)
{
    return ParseCommandLine(QStringList{QStringLiteral("qorv")} + Arguments);
}

// Without a command word the result is the window, unless help or the version is asked for.
TEST(CommandLine, WindowHelpAndVersion)
{
    EXPECT_EQ(Parse({}).Action, TCliAction::Window);
    const TCommandLine folder = Parse({"--data-folder", "/tmp/x"});
    EXPECT_EQ(folder.Action, TCliAction::Window);
    EXPECT_EQ(folder.DataFolder, "/tmp/x");
    // A value may also be joined to its option with an equals sign.
    EXPECT_EQ(Parse({"--data-folder=/tmp/y"}).DataFolder, "/tmp/y");
    // Help wins over what would otherwise be refused: a report without its required options, and
    // an unknown option standing before -h.
    for (const QStringList &args : {QStringList{"--help"}, QStringList{"-h"}, QStringList{"report", "--help"},
                                    QStringList{"--bogus", "-h"}})
        EXPECT_EQ(Parse(args).Action, TCliAction::Help) << args.join(u' ').toStdString();
    EXPECT_EQ(Parse({"--version"}).Action, TCliAction::Version);
    EXPECT_EQ(Parse({"-v"}).Action, TCliAction::Version);
    // The version may be asked for beside a valid window option; the refusals below show that a
    // stray argument or an unknown option beside it is still an error.
    EXPECT_EQ(Parse({"--data-folder", "f", "-v"}).Action, TCliAction::Version);
    // A file given to the window (opened from the desktop) is offered for import.
    const TCommandLine archive = Parse({"Harbour.Tovra", "--data-folder", "f"});
    EXPECT_EQ(archive.Action, TCliAction::Window);
    EXPECT_EQ(archive.Target, "Harbour.Tovra");
}

TEST(CommandLine, Commands)
{
    // After a command, --version takes a value and selects the project's version, whereas without
    // a command it is a flag that prints the program's. The joined --format=pdf among separate
    // values shows that both spellings can be mixed.
    const TCommandLine report = Parse({"report", "Harbour", "--version", "01_00_00", "--panel", "PANEL1", "--kind",
                                       "configuration", "--format=pdf", "--output", "out", "--user", "admin",
                                       "--password-stdin"});
    // The parser's error is streamed so that a failure tells why the line was refused.
    EXPECT_EQ(report.Action, TCliAction::Report) << report.Error.toStdString();
    EXPECT_EQ(report.Target, "Harbour");
    EXPECT_EQ(report.Version, "01_00_00");
    EXPECT_EQ(report.Panel, "PANEL1");
    EXPECT_EQ(report.Kind, "configuration");
    EXPECT_EQ(report.Format, "pdf");
    EXPECT_EQ(report.Output, "out");
    EXPECT_EQ(report.User, "admin");
    EXPECT_TRUE(report.PasswordStdin);

    // The option comes before the project here: "v" is taken as the value of --user, which leaves
    // Harbour as the target.
    const TCommandLine validate = Parse({"validate", "--user", "v", "Harbour"});
    EXPECT_EQ(validate.Action, TCliAction::Validate) << validate.Error.toStdString();
    EXPECT_EQ(validate.Target, "Harbour");
    // An omitted version stays empty; the parser does not fill in a default.
    EXPECT_TRUE(validate.Version.isEmpty());
    EXPECT_FALSE(validate.PasswordStdin);

    const TCommandLine exported = Parse({"export", "Harbour", "--output", "a.zip", "--overwrite", "--user", "a"});
    EXPECT_EQ(exported.Action, TCliAction::Export) << exported.Error.toStdString();
    EXPECT_TRUE(exported.Overwrite);

    // The target of an import is the archive file, and the project's new name comes separately in
    // --name. The data folder is accepted after a command as well as for the window.
    const TCommandLine imported = Parse({"import", "a.zip", "--name", "New", "--user", "a", "--data-folder", "d"});
    EXPECT_EQ(imported.Action, TCliAction::Import) << imported.Error.toStdString();
    EXPECT_EQ(imported.Target, "a.zip");
    EXPECT_EQ(imported.Name, "New");
    EXPECT_EQ(imported.DataFolder, "d");
}

// The messages are compared whole, so rewording one in the parser means changing its row here.
TEST(CommandLine, RefusalsSayWhy)
{
    const struct
    {
        // Options belong to their command: --user is unknown to the window, --panel to validate,
        // --name to export and --output to import. A command missing its target is refused for
        // that, and a value outside the permitted set, such as the kind "walk", gets the same
        // message as a missing one. An empty value, as in "--user=", counts as no value.
        QStringList Args;
        const char *Error;
    } cases[] = {
        {{"--bogus"}, "unknown option: --bogus"},
        {{"-x"}, "unknown option: -x"},
        {{"--version=2"}, "unknown option: --version=2"},
        {{"Harbour.Tovra", "Beacon.Tovra"}, "unexpected argument: Beacon.Tovra"},
        {{"--version", "3"}, "unexpected argument: 3"},
        {{"3", "-v"}, "unexpected argument: 3"},
        {{"-v", "--bogus"}, "unknown option: --bogus"},
        {{"--data-folder"}, "--data-folder needs a value"},
        {{"--user", "admin"}, "unknown option: --user"},
        {{"validate", "--user", "a"}, "validate needs the project's name"},
        {{"validate", "P", "Q", "--user", "a"}, "one project at a time: Q"},
        {{"validate", "P"}, "validate needs --user NAME"},
        {{"validate", "P", "--user", "a", "--panel", "X"}, "unknown option: --panel"},
        {{"validate", "P", "--user", "a", "--password", "secret"}, "unknown option: --password"},
        {{"validate", "P", "--user", "a", "-v"}, "unknown option: -v"},
        {{"validate", "P", "--user", "a", "--password-stdin=1"}, "--password-stdin takes no value"},
        {{"report", "P", "--user", "a", "--format", "pdf", "--output", "o"},
         "report needs --kind configuration|difference|history|status"},
        {{"report", "P", "--user", "a", "--kind", "walk", "--format", "pdf", "--output", "o"},
         "report needs --kind configuration|difference|history|status"},
        {{"report", "P", "--user", "a", "--kind", "history", "--format", "doc", "--output", "o"},
         "report needs --format pdf|xlsx|rtf|csv"},
        {{"report", "P", "--user", "a", "--kind", "history", "--format", "csv"}, "report needs --output"},
        {{"export", "P", "--user", "a"}, "export needs --output"},
        {{"export", "P", "--user", "a", "--output", "o", "--name", "N"}, "unknown option: --name"},
        {{"import", "--user", "a"}, "import needs the archive file"},
        {{"import", "a.zip", "--user", "a", "--output", "o"}, "unknown option: --output"},
        {{"import", "a.zip", "--user"}, "--user needs a value"},
        {{"import", "a.zip", "--user="}, "--user needs a value"},
    };
    // The checks do not stop the loop, so one run reports every failing row, identified by its
    // arguments.
    for (const auto &c : cases) {
        const TCommandLine line = Parse(c.Args);
        EXPECT_EQ(line.Action, TCliAction::Refused) << c.Args.join(u' ').toStdString();
        EXPECT_EQ(line.Error, QLatin1String(c.Error)) << c.Args.join(u' ').toStdString();
    }
}

TEST(CommandLine, UsageNamesTheCommandsOptionsAndEnvironment)
{
    // The program is given by its full path, but the usage line must show just the last part,
    // "qorv".
    const QString usage = UsageText(QStringLiteral("/usr/bin/qorv"));
    // The first line is fixed to the letter, including its line break; the texts below may stand
    // anywhere in the usage.
    EXPECT_TRUE(usage.startsWith("Usage: qorv [--data-folder FOLDER] [ARCHIVE]\n")) << usage.toStdString();
    for (const char *text : {"qorv validate PROJECT", "qorv report PROJECT", "qorv export PROJECT", "qorv import FILE",
                             "--password-stdin", "--data-folder FOLDER", "QORV_DATA_FOLDER", "XDG_DATA_HOME",
                             "XDG_CONFIG_HOME", "-h, --help", "-v, --version", "QT_QPA_PLATFORM=offscreen"})
        EXPECT_TRUE(usage.contains(QLatin1String(text))) << text;
    // The folder is dropped here too. The expected number comes from the program itself, so a new
    // version needs no change to this test.
    EXPECT_EQ(ProgramVersionLine(QStringLiteral("/opt/x/qorv")), "qorv " + ProgramShortVersion() + "\n");
}

} // namespace
} // namespace qorv
