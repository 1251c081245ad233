// The built program's own options, run as a process with no display at all (no DISPLAY, no
// WAYLAND_DISPLAY, no QT_QPA_PLATFORM): usage and version on standard output, an unknown option
// refused with the usage on standard error; none of them touches the user's data.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "ProgramRun.h"

namespace qorv {
namespace {

// The program's environment without a display, with the user's folders below Home.
QProcessEnvironment WithoutDisplay(const QString &Home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QORV_DATA_FOLDER"})
        env.remove(QLatin1String(name));
    env.insert("XDG_DATA_HOME", Home + "/data");
    env.insert("XDG_CONFIG_HOME", Home + "/config");
    env.insert("XDG_RUNTIME_DIR", Home);
    return env;
}

test::TRun RunWithoutDisplay(const QStringList &Args, const QString &Home)
{
    return test::RunProgram(Args, WithoutDisplay(Home));
}

TEST(ProgramOptions, HelpAndVersionNeedNoDisplay)
{
    QTemporaryDir home;
    for (const char *option : {"--help", "-h"}) {
        const test::TRun run = RunWithoutDisplay({QLatin1String(option)}, home.path());
        EXPECT_EQ(run.Exit, 0) << option << run.Err.toStdString();
        EXPECT_TRUE(run.Out.startsWith("Usage: qorv [--data-folder FOLDER] [ARCHIVE]\n")) << run.Out.toStdString();
        EXPECT_TRUE(run.Out.contains("qorv report PROJECT")) << option;
        EXPECT_EQ(run.Err, "");
    }
    for (const char *option : {"--version", "-v"}) {
        const test::TRun run = RunWithoutDisplay({QLatin1String(option)}, home.path());
        EXPECT_EQ(run.Exit, 0) << option << run.Err.toStdString();
        EXPECT_TRUE(run.Out.startsWith("qorv 5.")) << run.Out.toStdString();
        EXPECT_EQ(run.Out.count(u'\n'), 1);
        EXPECT_EQ(run.Err, "");
    }
    // Nothing of the user's was made.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

TEST(ProgramOptions, AnUnknownOptionIsRefusedWithTheUsage)
{
    QTemporaryDir home;
    for (const QStringList &args : {QStringList{"--bogus"}, QStringList{"-x"}, QStringList{"a.Tovra", "b.Tovra"},
                                    QStringList{"--version", "3"}, QStringList{"validate", "P"}}) {
        const test::TRun run = RunWithoutDisplay(args, home.path());
        EXPECT_EQ(run.Exit, 2) << args.join(u' ').toStdString();
        EXPECT_EQ(run.Out, "");
        EXPECT_TRUE(run.Err.startsWith("qorv: ")) << run.Err.toStdString();
        EXPECT_TRUE(run.Err.contains("\n\nUsage: qorv")) << run.Err.toStdString();
    }
    EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// The windows without any display: one line that says so and names what works without one.
TEST(ProgramOptions, TheWindowsWithoutADisplaySayWhatTheyNeed)
{
    QTemporaryDir home;
    for (const QStringList &args : {QStringList{}, QStringList{"Harbour.Tovra"}}) {
        const test::TRun run = RunWithoutDisplay(args, home.path());
        EXPECT_EQ(run.Exit, 1) << run.Err.toStdString();
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err, "qorv: the program's windows need a graphical session (neither DISPLAY nor WAYLAND_DISPLAY "
                           "is set); the commands validate, report, export and import need none (qorv --help)\n");
    }
    EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

TEST(ProgramOptions, ACommandRunsWithoutADisplay)
{
    // No user store yet: the command says so and makes none.
    QTemporaryDir home;
    const QString data = home.filePath("mine");
    QDir().mkpath(data);
    const test::TRun run = RunWithoutDisplay({"validate", "P", "--user", "admin", "--password-stdin",
                                              "--data-folder", data},
                                             home.path());
    EXPECT_EQ(run.Exit, 2);
    EXPECT_EQ(run.Err, "qorv: " + data + "/Users.XML: no user store; start the program once to make the first "
                                         "administrator\n");
    EXPECT_EQ(QDir(data).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

} // namespace
} // namespace qorv
