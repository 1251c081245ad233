// The program itself, started in a fresh writable folder: its folders, fixed files and user store;
// one instance at a time; a fixed file that cannot be written; translated locales with and without
// their language files; a damaged activity log.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "foundation/BuiltinFiles.h"
#include "projects/IActivities.h"
#include "TestFiles.h"

using namespace qorv;
using qorv::test::ReadBytes;

namespace {

QString BuiltProgram()
{
    return QStringLiteral(QORV_PROGRAM);
}

// A copy of the program in a folder of its own (its application folder), with its own config and
// runtime folders, so that its settings and its instance lock stay in the sandbox.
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

    // Display: none runs offscreen. Probe: the program reports its windows and closes them.
    void Start(QProcess &Process, bool Probe, const QString &Display = QString()) const
    {
        Start(Process, Probe, Display, QStringLiteral("C"));
    }
    // Locale: the user's locale (LC_ALL and LANG).
    void Start(QProcess &Process, bool Probe, const QString &Display, const QString &Locale) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", Display.isEmpty() ? "offscreen" : "xcb");
        if (!Display.isEmpty())
            env.insert("DISPLAY", Display);
        env.insert("XDG_CONFIG_HOME", Path("config"));
        env.insert("XDG_RUNTIME_DIR", Path("runtime"));
        env.insert("LC_ALL", Locale); // "C": no language file is looked for
        env.insert("LANG", Locale);
        if (Probe)
            env.insert("QORV_FIRST_WINDOW_EXIT", "1");
        else
            env.remove("QORV_FIRST_WINDOW_EXIT");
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
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            return {QStringLiteral("(did not end)")};
        }
        ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        QStringList windows;
        for (const QString &line : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n'))
            if (line.startsWith(QLatin1String("FirstWindow\t")) || line.startsWith(QLatin1String("NextWindow\t")))
                windows << line.mid(line.indexOf(u'\t') + 1);
        if (windows.isEmpty())
            windows << QStringLiteral("(no window) ") + QString::fromUtf8(process.readAllStandardError());
        return windows;
    }
    int ActivityCount() const
    {
        if (!QFile::exists(Path("Activity.XML")))
            return 0;
        return IActivities::LoadActivities(Path("Activity.XML")).Count();
    }

    QString Program;
    bool Copied = false;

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

TEST(ProgramStart, FreshFolderGetsFoldersFixedFilesAndUsersXml)
{
    ASSERT_TRUE(QFileInfo::exists(BuiltProgram())) << BuiltProgram().toStdString();

    const struct { const char *name; bool batchB; } cases[] = {
        {"qorv", true},          // edition 4, addressable
        {"kelm-utility", false}, // edition 0
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TSandbox sandbox(c.name);
        ASSERT_TRUE(sandbox.Copied);
        const qint64 programStamp = FileDateStamp(sandbox.Program);

        // The files the start must write: batch A always, batch B in the addressable editions.
        std::vector<const TBuiltinFile *> written;
        for (const TBuiltinFile &file : BuiltinFiles())
            if (file.Batch == TBuiltinBatch::bbStartupA || (file.Batch == TBuiltinBatch::bbStartupB && c.batchB))
                written.push_back(&file);
        // Each in place, with the program's own stamp where the file is kept up to date, and the
        // start logged (the program then waits for the first administrator).
        const auto done = [&](const TBuiltinFile &file) {
            const QString path = sandbox.Path(file.FileName);
            return file.Writer == TBuiltinWriter::bwIfOutdated ? FileDateStamp(path) == programStamp
                                                               : QFileInfo::exists(path);
        };
        const auto allDone = [&] {
            return std::all_of(written.begin(), written.end(), [&](const TBuiltinFile *f) { return done(*f); }) &&
                   sandbox.ActivityCount() == 1;
        };
        QProcess process;
        sandbox.Start(process, false);
        ASSERT_TRUE(process.waitForStarted(10000));
        const bool started = WaitFor(allDone, process);
        Stop(process);
        ASSERT_TRUE(started) << process.readAllStandardError().toStdString();

        EXPECT_TRUE(QFileInfo(sandbox.Path("Projects")).isDir());
        EXPECT_TRUE(QFileInfo(sandbox.Path("Template")).isDir());
        EXPECT_EQ(ReadBytes(sandbox.Path("Users.XML")), DefaultUsersXml());
        QSet<QString> expected{c.name, "Activity.XML"};
        for (const TBuiltinFile *file : written) {
            EXPECT_EQ(ReadBytes(sandbox.Path(file->FileName)), file->Builder()) << file->FileName.toStdString();
            expected.insert(file->FileName);
        }
        // Nothing else: no stand-ins for texts that are not built in.
        for (const QString &name : QDir(sandbox.Path(".")).entryList(QDir::Files))
            EXPECT_TRUE(expected.contains(name)) << name.toStdString();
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

TEST(ProgramStart, FixedFileThatCannotBeWrittenShowsItsMessageAndEnds)
{
    TSandbox sandbox;
    ASSERT_TRUE(sandbox.Copied);
    // A folder where "Device.xtr" should be, older than the program, so it is due for a rewrite.
    ASSERT_TRUE(QDir(sandbox.Path(".")).mkdir("Device.xtr"));
    std::filesystem::last_write_time(sandbox.Path("Device.xtr").toStdString(),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 365 * 20));
    int exitCode = 0;
    const QString window = sandbox.FirstWindow(exitCode);
    EXPECT_TRUE(window.startsWith("QMessageBox\tQuorvane Configuration Utility\tCannot write " +
                                  QDir::cleanPath(sandbox.Path("Device.xtr"))))
        << window.toStdString();
    EXPECT_NE(exitCode, 0);
    EXPECT_EQ(sandbox.ActivityCount(), 0);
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
    test::WriteBytes(sandbox.Path("Activity.XML"), damaged);
    int exitCode = -1;
    const QStringList windows = sandbox.Windows(exitCode, QString(), QStringLiteral("C"));
    // The warning, then the start goes on to the first administrator (cancelled by the probe).
    ASSERT_EQ(windows.size(), 2) << windows.join('\n').toStdString();
    EXPECT_TRUE(windows[0].startsWith("QMessageBox\tQuorvane Configuration Utility\tActivity logging is off: the "
                                      "activity log " + QFileInfo(sandbox.Path("Activity.XML")).canonicalFilePath() +
                                      " cannot be read. It is left as it is."))
        << windows[0].toStdString();
    EXPECT_EQ(windows[1], "qorv::TFormNewUser\tAdd Administrator\t");
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(ReadBytes(sandbox.Path("Activity.XML")), damaged);
}
