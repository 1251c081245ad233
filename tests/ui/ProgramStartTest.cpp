// The program itself, started from a fresh writable folder with a user data folder of its own: its
// data folder, folders and user store, and nothing written beside the program or written again on
// the next start; an earlier version's data moved once; the portable program; one instance at a time;
// a data folder that cannot be made; translated locales with and without their language files; a
// damaged activity log.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>

#include <unistd.h>
#include <functional>

#include "foundation/BuiltinFiles.h"
#include "foundation/Version.h"
#include "projects/IActivities.h"
#include "ui/startup/ProgramNames.h"
#include "DrivenProgram.h"
#include "TestFiles.h"
#include "projects/Users.h"

using namespace qorv;
using qorv::test::ReadBytes;

namespace {

QString BuiltProgram()
{
    return QStringLiteral(QORV_PROGRAM);
}

// The environment of a start of the program offscreen, with the user's folders (config, data and
// runtime) below Home and the user's locale (LC_ALL and LANG). Probe: the program reports its windows
// and closes them.
QProcessEnvironment StartEnvironment(const QString &Home, const QString &Locale, bool Probe)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_CONFIG_HOME", Home + "/config");
    env.insert("XDG_DATA_HOME", Home + "/data");
    env.insert("XDG_RUNTIME_DIR", Home + "/runtime");
    env.remove("QORV_DATA_FOLDER");
    env.insert("LC_ALL", Locale); // "C": no language file is looked for
    env.insert("LANG", Locale);
    if (Probe)
        env.insert("QORV_FIRST_WINDOW_EXIT", "1");
    else
        env.remove("QORV_FIRST_WINDOW_EXIT");
    return env;
}

// Waits for a start with the probe to end; the line of each window it showed ("class<TAB>title<TAB>
// text"), in order, or one line that says why there is none.
QStringList ProbedWindows(QProcess &Process, int &ExitCode)
{
    if (!Process.waitForFinished(60000)) {
        Process.kill();
        Process.waitForFinished();
        return {QStringLiteral("(did not end)")};
    }
    ExitCode = Process.exitStatus() == QProcess::NormalExit ? Process.exitCode() : -1;
    QStringList windows;
    QStringList lines = QString::fromUtf8(Process.readAllStandardOutput()).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // after the last line's end
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1String("FirstWindow\t")) || line.startsWith(QLatin1String("NextWindow\t")))
            windows << line.mid(line.indexOf(u'\t') + 1);
        else if (!windows.isEmpty())
            windows.last() += u'\n' + line; // a message of several lines
    }
    if (windows.isEmpty())
        windows << QStringLiteral("(no window) ") + QString::fromUtf8(Process.readAllStandardError());
    return windows;
}

// A copy of the program in a folder of its own, with its own data, config and runtime folders, so
// that its data, its settings and its instance lock stay in the sandbox.
class TSandbox
{
public:
    explicit TSandbox(const QString &Name = QStringLiteral("qorv"))
    {
        Program = FDir.filePath(Name);
        Copied = QFile::copy(BuiltProgram(), Program);
        QDir(FDir.path()).mkdir("runtime");
        QFile::setPermissions(FDir.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString Path(const QString &Name) const { return FDir.filePath(Name); }
    // The user's data folder of the program.
    QString DataFolder() const { return Path("data/Orvel/Quorvane Configuration Utility"); }
    QString Data(const QString &Name) const { return DataFolder() + u'/' + Name; }

    // Display: none runs offscreen. Probe: the program reports its windows and closes them.
    void Start(QProcess &Process, bool Probe, const QString &Display = QString()) const
    {
        Start(Process, Probe, Display, QStringLiteral("C"));
    }
    // Locale: the user's locale (LC_ALL and LANG).
    void Start(QProcess &Process, bool Probe, const QString &Display, const QString &Locale) const
    {
        QProcessEnvironment env = StartEnvironment(FDir.path(), Locale, Probe);
        if (!Display.isEmpty()) {
            env.insert("QT_QPA_PLATFORM", "xcb");
            env.insert("DISPLAY", Display);
            // No session bus, as on a display without a desktop: one launched on demand for the test's
            // X server now and then left a start waiting for it for ever (the accessibility bridge
            // asks for the bus as the first window is built).
            env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + FDir.path() + "/no-session-bus");
        }
        for (const QString &name : Environment.keys())
            env.insert(name, Environment.value(name));
        Process.setProcessEnvironment(env);
        Process.setWorkingDirectory(FDir.path());
        Process.start(Program, {});
    }
    // Runs the program with the probe to its end; its first window's line ("class<TAB>title<TAB>text").
    QString FirstWindow(int &ExitCode, const QString &Display = QString()) const
    {
        const QStringList windows = Windows(ExitCode, Display, QStringLiteral("C"));
        return windows.value(0);
    }
    // Runs the program with the probe to its end under the locale; the line of each window it showed,
    // in order, or one line that says why there is none.
    QStringList Windows(int &ExitCode, const QString &Display, const QString &Locale) const
    {
        QProcess process;
        Start(process, true, Display, Locale);
        return ProbedWindows(process, ExitCode);
    }
    int ActivityCount() const
    {
        if (!QFile::exists(Data("Activity.XML")))
            return 0;
        return IActivities::LoadActivities(Data("Activity.XML")).Count();
    }
    // The actions of the activity log, newest first.
    QStringList Activities() const
    {
        QStringList actions;
        if (!QFile::exists(Data("Activity.XML")))
            return actions;
        const IActivities::IXMLActivities log = IActivities::LoadActivities(Data("Activity.XML"));
        for (int i = 0; i < log.Count(); ++i)
            actions << log.item(i).Action();
        return actions;
    }
    // The user's settings folder of the program.
    QString SettingsFolder() const { return Path("config/Orvel"); }
    QString Settings(const QString &Name) const { return SettingsFolder() + u'/' + Name; }

    QString Program;
    bool Copied = false;
    // Set for the program's starts, over the sandbox's own.
    QProcessEnvironment Environment;

private:
    QTemporaryDir FDir;
};

bool WaitFor(const std::function<bool()> &Ready, QProcess &Process)
{
    QDeadlineTimer deadline(60000);
    while (!Ready() && !deadline.hasExpired())
        if (Process.waitForFinished(50)) // ended early: the start failed
            break;
    return Ready() && Process.state() == QProcess::Running;
}

void Stop(QProcess &Process)
{
    Process.kill();
    Process.waitForFinished(10000);
}

} // namespace

TEST(ProgramStart, DataLivesInTheUsersFolderAndASecondStartWritesNothing)
{
    ASSERT_TRUE(QFileInfo::exists(BuiltProgram())) << BuiltProgram().toStdString();

    for (const char *name : {"qorv", "kelm-utility"}) { // edition 4 (addressable) and edition 0
        SCOPED_TRACE(name);
        TSandbox sandbox(name);
        ASSERT_TRUE(sandbox.Copied);
        int exitCode = -1;
        // The first administrator is asked for (and cancelled): the start went through.
        EXPECT_EQ(sandbox.FirstWindow(exitCode).toStdString(), "qorv::TFormNewUser\tAdd Administrator\t");
        EXPECT_EQ(exitCode, 0);

        // The user's files only, in the user's data folder; no built-in file is written anywhere.
        QStringList names = QDir(sandbox.DataFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        names.sort();
        EXPECT_EQ(names, QStringList({"Activity.XML", "Projects", "Template", "Users.XML"}));
        EXPECT_EQ(ReadBytes(sandbox.Data("Users.XML")), DefaultUsersXml());
        EXPECT_EQ(sandbox.ActivityCount(), 1);
        EXPECT_EQ(QDir(sandbox.Path(".")).entryList(QDir::Files | QDir::Hidden), QStringList{name});

        // A warm start changes nothing but the log of its start.
        const auto listing = [&sandbox] {
            const QString root = QDir(sandbox.Path(".")).absolutePath();
            // The program itself is left out: reading it four times costs more than the starts.
            return test::FileListing(root, {"runtime", sandbox.Data("Activity.XML").mid(root.size() + 1),
                                            QFileInfo(sandbox.Program).fileName()});
        };
        const QStringList before = listing();
        EXPECT_EQ(sandbox.FirstWindow(exitCode).toStdString(), "qorv::TFormNewUser\tAdd Administrator\t");
        EXPECT_EQ(listing(), before);
        EXPECT_EQ(sandbox.ActivityCount(), 2);
    }
}

TEST(ProgramStart, AnEarlierVersionsDataBesideTheProgramMovesOnceWithANotice)
{
    TSandbox sandbox;
    ASSERT_TRUE(sandbox.Copied);
    test::WriteBytes(sandbox.Path("Users.XML"), DefaultUsersXml());
    ASSERT_TRUE(QDir(sandbox.Path(".")).mkpath("Projects/P/01_00_00"));
    test::WriteBytes(sandbox.Path("Projects/P/01_00_00/Project.XML"), DefaultProjectXml("P", "01_00_00"));
    const QByteArray project = ReadBytes(sandbox.Path("Projects/P/01_00_00/Project.XML"));

    int exitCode = -1;
    const QStringList windows = sandbox.Windows(exitCode, QString(), QStringLiteral("C"));
    ASSERT_EQ(windows.size(), 2) << windows.join('\n').toStdString();
    EXPECT_EQ(windows[0], "QMessageBox\tQuorvane Configuration Utility\tYour data was moved from " +
                              QFileInfo(sandbox.Program).absolutePath() + " to " + sandbox.DataFolder() +
                              "/: Users.XML, Projects.");
    EXPECT_EQ(windows[1], "qorv::TFormNewUser\tAdd Administrator\t");
    EXPECT_EQ(ReadBytes(sandbox.Data("Projects/P/01_00_00/Project.XML")), project);
    EXPECT_FALSE(QFileInfo::exists(sandbox.Path("Users.XML")));
    EXPECT_FALSE(QFileInfo::exists(sandbox.Path("Projects")));

    // Moved once: the next start says nothing.
    EXPECT_EQ(sandbox.Windows(exitCode, QString(), QStringLiteral("C")),
              QStringList{"qorv::TFormNewUser\tAdd Administrator\t"});
}

// Another account on the machine reads none of the user's data: the store holds the passwords and
// the projects the panels' access codes, both in a reversible cipher.
TEST(ProgramStart, TheUsersDataIsTheirsAloneAndAnEarlierStartsOpenModesAreClosed)
{
    const test::TScopedUmask umask(022);
    TSandbox sandbox;
    ASSERT_TRUE(sandbox.Copied);
    int exitCode = -1;
    ASSERT_EQ(sandbox.FirstWindow(exitCode).toStdString(), "qorv::TFormNewUser\tAdd Administrator\t");
    const QString folder = sandbox.DataFolder();
    for (const QString &made : {sandbox.Path("data"), sandbox.Path("data/Orvel"), folder, sandbox.Path("config"),
                                sandbox.SettingsFolder()})
        EXPECT_EQ(test::FileMode(made), 0700) << made.toStdString();
    for (const char *file : {"Users.XML", "Activity.XML"})
        EXPECT_EQ(test::FileMode(sandbox.Data(file)), 0600) << file;
    EXPECT_EQ(sandbox.Activities(), QStringList{"Application Started"});

    // As an earlier start left them: open to every account.
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::Permissions(0x7755)));
    for (const char *file : {"Users.XML", "Activity.XML"})
        ASSERT_TRUE(QFile::setPermissions(sandbox.Data(file), QFile::Permissions(0x6644)));
    const QByteArray users = ReadBytes(sandbox.Data("Users.XML"));
    EXPECT_EQ(sandbox.FirstWindow(exitCode).toStdString(), "qorv::TFormNewUser\tAdd Administrator\t");
    EXPECT_EQ(test::FileMode(folder), 0700);
    for (const char *file : {"Users.XML", "Activity.XML"})
        EXPECT_EQ(test::FileMode(sandbox.Data(file)), 0600) << file;
    EXPECT_EQ(ReadBytes(sandbox.Data("Users.XML")), users);
    const QString closed = QStringLiteral("Made readable by this user only: ") + folder + "/, " +
                           sandbox.Data("Activity.XML") + ", " + sandbox.Data("Users.XML");
    EXPECT_EQ(sandbox.Activities(), QStringList({"Application Started", closed, "Application Started"}));

    // Said once: the next start finds nothing open.
    EXPECT_EQ(sandbox.FirstWindow(exitCode).toStdString(), "qorv::TFormNewUser\tAdd Administrator\t");
    EXPECT_EQ(sandbox.Activities().count(closed), 1);
    EXPECT_EQ(sandbox.ActivityCount(), 4);
}

// A project the data folder already has stays beside the program, and only that one: the others
// move, and the user is told of both, with the folders.
TEST(ProgramStart, EachEarlierProjectMovesUnlessTheDataFolderHasItsOwn)
{
    TSandbox sandbox;
    ASSERT_TRUE(sandbox.Copied);
    for (const char *name : {"P1", "P2"}) {
        ASSERT_TRUE(QDir(sandbox.Path(".")).mkpath(QStringLiteral("Projects/%1/01_00_00").arg(QLatin1String(name))));
        test::WriteBytes(sandbox.Path(QStringLiteral("Projects/%1/01_00_00/Project.XML").arg(QLatin1String(name))),
                         DefaultProjectXml(QLatin1String(name), "01_00_00"));
    }
    const QByteArray earlierP2 = ReadBytes(sandbox.Path("Projects/P2/01_00_00/Project.XML"));
    ASSERT_TRUE(QDir().mkpath(sandbox.Data("Projects/P1/02_00_00")));
    test::WriteBytes(sandbox.Data("Projects/P1/02_00_00/Project.XML"), DefaultProjectXml("P1", "02_00_00"));
    const QString exe = QFileInfo(sandbox.Program).absolutePath();

    int exitCode = -1;
    const QStringList windows = sandbox.Windows(exitCode, QString(), QStringLiteral("C"));
    ASSERT_EQ(windows.size(), 2) << windows.join('\n').toStdString();
    EXPECT_EQ(windows[0], "QMessageBox\tQuorvane Configuration Utility\tYour data was moved from " + exe + " to " +
                              sandbox.DataFolder() + "/: Projects/P2.\n\nLeft in " + exe + ", since " +
                              sandbox.DataFolder() + "/ already has its own of the same name: Projects/P1.");
    EXPECT_EQ(windows[1], "qorv::TFormNewUser\tAdd Administrator\t");
    EXPECT_EQ(ReadBytes(sandbox.Data("Projects/P2/01_00_00/Project.XML")), earlierP2);
    EXPECT_FALSE(QFileInfo::exists(sandbox.Path("Projects/P2")));
    // The one that clashed is where it was, and the data folder's own is untouched.
    EXPECT_TRUE(QFileInfo::exists(sandbox.Path("Projects/P1/01_00_00/Project.XML")));
    EXPECT_FALSE(QFileInfo::exists(sandbox.Data("Projects/P1/01_00_00")));
    EXPECT_TRUE(QFileInfo::exists(sandbox.Data("Projects/P1/02_00_00/Project.XML")));

    // What stayed behind is said at every start, until the user has seen to it.
    EXPECT_EQ(sandbox.Windows(exitCode, QString(), QStringLiteral("C")).value(0),
              "QMessageBox\tQuorvane Configuration Utility\tLeft in " + exe + ", since " + sandbox.DataFolder() +
                  "/ already has its own of the same name: Projects/P1.");
}

// What the move brings is the user's who made it: the user who logs on at that start gets each moved
// project that no account has (the data folder kept its own user store, so the earlier one stayed
// behind), and finds it in Project > Open.
TEST(ProgramStart, TheUserWhoLogsOnAfterTheMoveGetsTheProjectsItBrought)
{
    TSandbox sandbox;
    ASSERT_TRUE(sandbox.Copied);
    ASSERT_TRUE(QDir(sandbox.Path(".")).mkpath("Projects/Lighthouse/01_00_00"));
    test::WriteBytes(sandbox.Path("Projects/Lighthouse/01_00_00/Project.XML"),
                     DefaultProjectXml("Lighthouse", "01_00_00"));
    test::WriteBytes(sandbox.Path("Users.XML"), DefaultUsersXml());
    ASSERT_TRUE(QDir().mkpath(sandbox.Data("Projects")));
    {
        TUsers users;
        users.LoadFromFile(sandbox.Data("Users.XML"));
        users.Reload();
        ASSERT_TRUE(users.AddUser(TAuthority::Administrator,
                                  {{"User_Name", "admin"}, {"Password", "admin"}, {"Change_Password", "No"}}));
    }

    test::TDrivenProgram window;
    QProcessEnvironment folders;
    folders.insert("XDG_CONFIG_HOME", sandbox.Path("config"));
    folders.insert("XDG_DATA_HOME", sandbox.Path("data"));
    folders.insert("XDG_RUNTIME_DIR", sandbox.Path("runtime"));
    ASSERT_TRUE(window.Start(sandbox.Program, {}, folders));
    const QStringList notice = window.WaitForWindowOf("QMessageBox");
    EXPECT_TRUE(notice.value(3).startsWith("Your data was moved from " + QFileInfo(sandbox.Program).absolutePath() +
                                           " to " + sandbox.DataFolder() + "/: Projects/Lighthouse."))
        << window.Told().toStdString();
    ASSERT_EQ(window.Do({"click", "OK"}).value(0), "Done") << window.Told().toStdString();
    ASSERT_TRUE(window.LogOn("admin", "admin")) << window.Told().toStdString();

    TUsers users;
    users.LoadFromFile(sandbox.Data("Users.XML"));
    users.Reload();
    ASSERT_EQ(users.UserCount(), 1);
    QString id;
    ASSERT_TRUE(users.ReadUserValue(0, "User_ID", id));
    EXPECT_TRUE(users.UserHasProject(id.toInt(), "Lighthouse"));
    EXPECT_TRUE(sandbox.Activities().contains("admin assigned to project Lighthouse"))
        << sandbox.Activities().join('\n').toStdString();
    window.Send({"trigger", "mnuOpenProject"});
    ASSERT_FALSE(window.WaitForWindow("Open Project").isEmpty()) << window.Told().toStdString();
    EXPECT_EQ(window.Do({"pick", "Project", "Lighthouse"}).value(0), "Done") << window.Told().toStdString();
}

// The settings live under the user's config folder: the window placement and the port choice of an
// earlier start in the data folder move there once, with a notice.
TEST(ProgramStart, SettingsMoveOnceToTheUsersConfigFolder)
{
    TSandbox sandbox;
    ASSERT_TRUE(sandbox.Copied);
    ASSERT_TRUE(QDir().mkpath(sandbox.DataFolder()));
    const QByteArray forms = "[TFormQORV]\r\nState=2\r\n";
    const QByteArray ports = "[Communication]\r\nComPort=COM3\r\n";
    test::WriteBytes(sandbox.Data("FORMS.INI"), forms);
    test::WriteBytes(sandbox.Data("QORV.INI"), ports);

    int exitCode = -1;
    const QStringList windows = sandbox.Windows(exitCode, QString(), QStringLiteral("C"));
    ASSERT_EQ(windows.size(), 2) << windows.join('\n').toStdString();
    EXPECT_EQ(windows[0], "QMessageBox\tQuorvane Configuration Utility\tYour settings were moved from " +
                              sandbox.DataFolder() + "/ to " + sandbox.SettingsFolder() + "/: QORV.INI, FORMS.INI.");
    EXPECT_EQ(ReadBytes(sandbox.Settings("FORMS.INI")), forms);
    EXPECT_EQ(ReadBytes(sandbox.Settings("QORV.INI")), ports);
    EXPECT_FALSE(QFileInfo::exists(sandbox.Data("FORMS.INI")));
    EXPECT_FALSE(QFileInfo::exists(sandbox.Data("QORV.INI")));

    // Once: the next start says nothing.
    EXPECT_EQ(sandbox.Windows(exitCode, QString(), QStringLiteral("C")),
              QStringList{"qorv::TFormNewUser\tAdd Administrator\t"});
}

TEST(ProgramStart, APortableProgramKeepsItsDataWhereItWasAsked)
{
    for (const bool marker : {true, false}) {
        SCOPED_TRACE(marker);
        TSandbox sandbox;
        ASSERT_TRUE(sandbox.Copied);
        const QString folder = marker ? sandbox.Path(".") : sandbox.Path("stick");
        if (marker)
            test::WriteBytes(sandbox.Path("portable"), "");
        else
            sandbox.Environment.insert("QORV_DATA_FOLDER", folder);
        int exitCode = -1;
        EXPECT_EQ(sandbox.FirstWindow(exitCode).toStdString(), "qorv::TFormNewUser\tAdd Administrator\t");
        EXPECT_EQ(ReadBytes(QDir(folder).filePath("Users.XML")), DefaultUsersXml());
        EXPECT_TRUE(QFileInfo(QDir(folder).filePath("Projects")).isDir());
        EXPECT_FALSE(QFileInfo::exists(sandbox.DataFolder()));
    }
}

TEST(ProgramStart, SecondInstanceIsRefusedUntilTheFirstHasEnded)
{
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    if (xvfb.isEmpty())
        GTEST_SKIP() << "Xvfb is not installed";
    QProcess server;
    server.start(xvfb, {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1024x768x24"});
    ASSERT_TRUE(server.waitForStarted(10000));
    QDeadlineTimer deadline(20000);
    while (!server.canReadLine() && !deadline.hasExpired())
        server.waitForReadyRead(100);
    const QString display = u':' + QString::fromLatin1(server.readLine()).trimmed();
    ASSERT_GT(display.size(), 1);

    TSandbox sandbox;
    ASSERT_TRUE(sandbox.Copied);
    // The first instance waits in "Add Administrator" once its start is logged.
    QProcess first;
    sandbox.Start(first, false, display);
    ASSERT_TRUE(WaitFor([&] { return sandbox.ActivityCount() == 1; }, first)) << first.readAllStandardError().toStdString();

    int exitCode = 0;
    EXPECT_EQ(sandbox.FirstWindow(exitCode, display).toStdString(),
              "QMessageBox\tConfiguration Utility: Error\tApplication is already running - you cannot start another "
              "instance!");
    EXPECT_NE(exitCode, 0);
    EXPECT_EQ(sandbox.ActivityCount(), 1);

    // Killed: its lock is stale and the next start goes on to the first administrator; that start
    // ends by itself (the window is cancelled), and the one after it starts as well.
    Stop(first);
    for (int start = 2; start <= 3; ++start) {
        SCOPED_TRACE(start);
        EXPECT_EQ(sandbox.FirstWindow(exitCode, display).toStdString(), "qorv::TFormNewUser\tAdd Administrator\t");
        EXPECT_EQ(exitCode, 0);
        EXPECT_EQ(sandbox.ActivityCount(), start);
    }
    Stop(server);
}

TEST(ProgramStart, ADataFolderThatCannotBeMadeShowsItsMessageAndEnds)
{
    TSandbox sandbox;
    ASSERT_TRUE(sandbox.Copied);
    // A file where the user's data folder would go.
    test::WriteBytes(sandbox.Path("data"), "not a folder");
    int exitCode = 0;
    const QStringList windows = sandbox.Windows(exitCode, QString(), QStringLiteral("C"));
    ASSERT_FALSE(windows.isEmpty());
    EXPECT_TRUE(windows.last().startsWith("QMessageBox\tQuorvane Configuration Utility\tCannot write " +
                                          sandbox.Data("Users.XML")))
        << windows.join('\n').toStdString();
    EXPECT_NE(exitCode, 0);
}

TEST(ProgramStart, TranslatedLocaleWithoutItsLanguageFileStartsInEnglish)
{
    // No language file ships: French, Spanish and Brazilian Portuguese users reach their first window.
    for (const char *locale : {"fr_FR.UTF-8", "es_ES.UTF-8", "pt_BR.UTF-8"}) {
        SCOPED_TRACE(locale);
        TSandbox sandbox;
        ASSERT_TRUE(sandbox.Copied);
        int exitCode = -1;
        EXPECT_EQ(sandbox.Windows(exitCode, QString(), QLatin1String(locale)),
                  QStringList{"qorv::TFormNewUser\tAdd Administrator\t"});
        EXPECT_EQ(exitCode, 0);
        EXPECT_EQ(sandbox.ActivityCount(), 1);
    }
}

TEST(ProgramStart, DamagedLanguageFileShowsItsMessageAndEnds)
{
    TSandbox sandbox;
    ASSERT_TRUE(sandbox.Copied);
    test::WriteBytes(sandbox.Path("qorv.FRC"), "MZ not a list of texts");
    int exitCode = 0;
    EXPECT_EQ(sandbox.Windows(exitCode, QString(), QStringLiteral("fr_FR.UTF-8")),
              QStringList{"QMessageBox\tQuorvane Configuration Utility\tEnumResourceNames failed for " +
                          QFileInfo(sandbox.Path("qorv.FRC")).canonicalFilePath()});
    EXPECT_NE(exitCode, 0);
    EXPECT_EQ(sandbox.ActivityCount(), 0);
}

TEST(ProgramStart, MalformedActivityLogIsSaidOnceAndKept)
{
    TSandbox sandbox;
    ASSERT_TRUE(sandbox.Copied);
    const QByteArray damaged = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Activities>\r\n<Activity Date=";
    ASSERT_TRUE(QDir().mkpath(sandbox.DataFolder()));
    test::WriteBytes(sandbox.Data("Activity.XML"), damaged);
    int exitCode = -1;
    const QStringList windows = sandbox.Windows(exitCode, QString(), QStringLiteral("C"));
    // The warning, then the start goes on to the first administrator (cancelled by the probe).
    ASSERT_EQ(windows.size(), 2) << windows.join('\n').toStdString();
    EXPECT_TRUE(windows[0].startsWith("QMessageBox\tQuorvane Configuration Utility\tActivity logging is off: the "
                                      "activity log " + QFileInfo(sandbox.Data("Activity.XML")).canonicalFilePath() +
                                      " cannot be read. It is left as it is."))
        << windows[0].toStdString();
    EXPECT_EQ(windows[1], "qorv::TFormNewUser\tAdd Administrator\t");
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(ReadBytes(sandbox.Data("Activity.XML")), damaged);
}

namespace {

// Runs a tool to its end; its exit code, or -1 when it did not start or end within Seconds.
int RunTool(const QString &Program, const QStringList &Arguments, QString *Output = nullptr, int Seconds = 120)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(Program, Arguments);
    if (!process.waitForStarted(10000) || !process.waitForFinished(Seconds * 1000))
        return -1;
    if (Output)
        *Output = QString::fromUtf8(process.readAll());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// The program installed into a staging prefix, started by a user who cannot write that prefix: as
// root, the user "nobody" (the prefix is root's); otherwise this user, with the prefix read-only.
class TInstalled
{
public:
    TInstalled()
    {
        QFile::setPermissions(FDir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                               QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        Prefix = FDir.filePath("usr");
        Installed = RunTool(QStringLiteral(QORV_CMAKE), {"--install", QStringLiteral(QORV_BUILD_DIR), "--prefix", Prefix},
                            &InstallLog) == 0;
        for (const char *folder : {"home/data", "home/config", "home/runtime"})
            QDir(FDir.path()).mkpath(QLatin1String(folder));
        QFile::setPermissions(Home("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (AsRoot())
            RunTool("chown", {"-R", "65534:65534", FDir.filePath("home")});
        else
            RunTool("chmod", {"-R", "a-w", Prefix});
    }
    ~TInstalled()
    {
        RunTool("chmod", {"-R", "u+w", Prefix}); // so that the folder can go
    }
    static bool AsRoot() { return getuid() == 0; }
    QString Home(const QString &Name) const { return FDir.filePath("home/" + Name); }
    QString DataFolder() const { return Home("data/Orvel/Quorvane Configuration Utility"); }

    // The installed program's windows, as the sandbox gives them.
    QStringList Windows(int &ExitCode) const
    {
        QProcessEnvironment env = StartEnvironment(FDir.filePath("home"), QStringLiteral("C"), true);
        env.insert("HOME", Home(""));
        QProcess process;
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(Home(""));
        const QString program = Prefix + "/bin/qorv";
        if (AsRoot())
            process.start("setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups", program});
        else
            process.start(program, {});
        return ProbedWindows(process, ExitCode);
    }

    QString Prefix;
    bool Installed = false;
    QString InstallLog;

private:
    QTemporaryDir FDir;
};

} // namespace

TEST(ProgramInstall, TheInstalledProgramStartsForAUserWhoCannotWriteItsPrefix)
{
    TInstalled install;
    ASSERT_TRUE(install.Installed) << install.InstallLog.toStdString();
    for (const char *file : {"bin/qorv", "lib/qorv/modules/libqorv_links.so", "share/qorv/devicedb/tblModels.XML",
                             "share/qorv/lookup/LoopStatus_Lookup.XML",
                             "share/qorv/help/EN_US_Tovra_QORV/index.html", "share/applications/org.orvel.qorv.desktop",
                             "share/metainfo/org.orvel.qorv.metainfo.xml",
                             "share/icons/hicolor/scalable/apps/org.orvel.qorv.svg",
                             "share/mime/packages/org.orvel.qorv.xml", "share/man/man1/qorv.1.gz",
                             "share/doc/qorv/copyright"})
        EXPECT_TRUE(QFileInfo::exists(install.Prefix + u'/' + QLatin1String(file))) << file;

    // The entry is the windows' own: the class every X11 window carries (the application's name),
    // and the exported projects it opens, whose type the package defines by name and content.
    const QString entry = QString::fromUtf8(ReadBytes(install.Prefix + "/share/applications/org.orvel.qorv.desktop"));
    EXPECT_TRUE(entry.contains(QStringLiteral("\nStartupWMClass=") + QLatin1String(ApplicationName) + u'\n'))
        << entry.toStdString();
    EXPECT_TRUE(entry.contains("\nExec=qorv %f\n")) << entry.toStdString();
    EXPECT_TRUE(entry.contains("\nMimeType=application/x-qorv-project-export;\n")) << entry.toStdString();
    const QString types = QString::fromUtf8(ReadBytes(install.Prefix + "/share/mime/packages/org.orvel.qorv.xml"));
    for (const char *part : {"type=\"application/x-qorv-project-export\"", "<glob pattern=\"*.tovra\" weight=\"60\"/>",
                             "<sub-class-of type=\"application/zip\"/>", "value=\"/Project.XML\""})
        EXPECT_TRUE(types.contains(QLatin1String(part))) << part;
    QString output;
    // The database the desktop reads, made from the package's file as the package's install makes it.
    const QTemporaryDir database;
    const QString mime = database.filePath("mime");
    ASSERT_TRUE(QDir().mkpath(mime + "/packages"));
    ASSERT_TRUE(QFile::copy(install.Prefix + "/share/mime/packages/org.orvel.qorv.xml", mime + "/packages/org.orvel.qorv.xml"));
    EXPECT_EQ(RunTool("update-mime-database", {"-V", mime}, &output), 0) << output.toStdString();
    EXPECT_TRUE(ReadBytes(mime + "/globs2").contains("60:application/x-qorv-project-export:*.tovra"));
    EXPECT_TRUE(ReadBytes(mime + "/magic").contains("application/x-qorv-project-export"));

    // The manual page is the usage, as --help gives it.
    EXPECT_EQ(RunTool("gzip", {"-t", install.Prefix + "/share/man/man1/qorv.1.gz"}, &output), 0) << output.toStdString();
    QProcess manual;
    manual.start("gzip", {"-dc", install.Prefix + "/share/man/man1/qorv.1.gz"});
    ASSERT_TRUE(manual.waitForFinished(10000));
    const QString page = QString::fromUtf8(manual.readAllStandardOutput());
    EXPECT_TRUE(page.startsWith(".TH QORV 1 ")) << page.toStdString();
    for (const char *text : {"Usage: qorv [--data-folder FOLDER] [ARCHIVE]", "qorv import FILE"})
        EXPECT_TRUE(page.contains(QLatin1String(text))) << text << page.toStdString();

    // What a desktop reads of it is valid.
    EXPECT_EQ(RunTool("desktop-file-validate", {install.Prefix + "/share/applications/org.orvel.qorv.desktop"}, &output), 0)
        << output.toStdString();
    EXPECT_EQ(RunTool("appstreamcli", {"validate", "--no-net", install.Prefix + "/share/metainfo/org.orvel.qorv.metainfo.xml"},
                      &output),
              0)
        << output.toStdString();

    // It starts, loads its device database from the share folder, keeps the user's data in the
    // user's folder and writes nothing under its prefix.
    const QStringList prefixBefore = test::FileListing(install.Prefix);
    int exitCode = -1;
    EXPECT_EQ(install.Windows(exitCode), QStringList{"qorv::TFormNewUser\tAdd Administrator\t"});
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(QFileInfo::exists(install.DataFolder() + "/Users.XML"));
    EXPECT_TRUE(QFileInfo(install.DataFolder() + "/Projects").isDir());
    EXPECT_EQ(test::FileListing(install.Prefix), prefixBefore);

    // The built-in files it read are the installed ones: without one, it says which.
    if (!TInstalled::AsRoot())
        RunTool("chmod", {"u+w", install.Prefix + "/share/qorv/devicedb"});
    ASSERT_TRUE(QFile::remove(install.Prefix + "/share/qorv/devicedb/tblModels.XML"));
    const QStringList windows = install.Windows(exitCode);
    ASSERT_FALSE(windows.isEmpty());
    EXPECT_TRUE(windows[0].contains(install.Prefix + "/share/qorv/devicedb/tblModels.XML")) << windows[0].toStdString();
    EXPECT_NE(exitCode, 0);
}

// The Debian package as users get it, checked by the distribution's own tool where there is one.
// Only in the optimised folder: making the package builds the whole program first, which that
// folder has built already.
TEST(ProgramInstall, TheDebianPackageHasWhatAUserLooksForAndPassesItsCheck)
{
#ifndef QORV_PACKAGE_CHECK
    GTEST_SKIP() << "the package is checked in the optimised folder";
#else
    const QTemporaryDir out;
    QString output;
    ASSERT_EQ(RunTool(QStringLiteral(QORV_CPACK),
                      {"-G", "DEB", "--config", QStringLiteral(QORV_BUILD_DIR "/CPackConfig.cmake"), "-B", out.path()},
                      &output, 600),
              0)
        << output.toStdString();
    const QStringList debs = QDir(out.path()).entryList({"*.deb"}, QDir::Files);
    ASSERT_EQ(debs.size(), 1) << output.toStdString();
    const QString deb = out.filePath(debs[0]);
    const auto field = [&deb](const char *Name) {
        QString value;
        RunTool("dpkg-deb", {"-f", deb, QLatin1String(Name)}, &value);
        return value.trimmed();
    };
    EXPECT_EQ(field("Version"), ProgramShortVersion());
    EXPECT_TRUE(field("Recommends").contains("qt6-wayland")) << field("Recommends").toStdString();
    EXPECT_GE(field("Description").count(u'\n'), 3) << "a long description";
    QString listing;
    ASSERT_EQ(RunTool("dpkg-deb", {"-c", deb}, &listing), 0) << listing.toStdString();
    for (const char *file : {"./usr/share/man/man1/qorv.1.gz", "./usr/share/doc/qorv/copyright",
                             "./usr/share/mime/packages/org.orvel.qorv.xml", "./usr/bin/qorv",
                             "./usr/lib/qorv/modules/libqorv_links.so"})
        EXPECT_TRUE(listing.contains(QLatin1String(file))) << file;
    if (QStandardPaths::findExecutable("lintian").isEmpty())
        GTEST_SKIP() << "lintian is not installed";
    EXPECT_EQ(RunTool("lintian", {"--fail-on", "error,warning", "--allow-root", deb}, &output, 600),
              0)
        << output.toStdString();
#endif
}
