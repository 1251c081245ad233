// One data folder, several writers: the assembled program's window (this process) and commands of
// the built program run as processes beside it, also many at once. No writer erases another's
// entries or assignments, every file stays whole, and the project the window has open is the
// window's: a command does not change it, and a window of another process is told who has it.
#include <gtest/gtest.h>

#include "DrivenProgram.h"
#include "ProgramRun.h"
#include "TestFiles.h"
#include "ThreePanelProgram.h"
#include "foundation/FileLock.h"
#include "projects/IActivities.h"
#include "projects/ProjectOwnership.h"
#include "projects/PropProject.h"
#include "projects/Users.h"
#include "ui/windows/MenuStateApply.h"

#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QSysInfo>

#include <memory>
#include <vector>

namespace qorv {
namespace {

using namespace test;

class SharedDataFolder : public TThreePanelProgram
{
protected:
    QString DataFolder() { return StartedTovraFiles().AppDir(); }

    QProcessEnvironment Environment()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("QORV_DATA_FOLDER");
        env.insert("XDG_RUNTIME_DIR", FRuntime.path());
        return env;
    }
    QStringList WithLogon(QStringList Args) { return Args << "--data-folder" << DataFolder() << "--user" << "admin" << "--password-stdin"; }
    TRun Run(const QStringList &Args) { return RunProgram(WithLogon(Args), Environment(), "admin\n"); }

    QStringList Activities() { return ActivityActions(DataFolder() + "Activity.XML"); }
    // The projects of the administrator as Users.XML holds them now.
    QStringList AdminProjects()
    {
        TUsers users;
        users.LoadFromFile(DataFolder() + "Users.XML");
        users.Reload();
        users.LoadProjects(0);
        QStringList names;
        for (int i = 0; i < users.ProjectCount(0); ++i)
            names << users.GetProject(0, i)->Project_Name();
        return names;
    }
    QString Exported()
    {
        const QString archive = FOut.filePath("Harbour.Tovra");
        if (!QFileInfo::exists(archive)) {
            const TRun run = Run({"export", "Harbour", "--output", archive});
            EXPECT_EQ(run.Exit, 0) << run.Err.toStdString();
        }
        return archive;
    }

    QTemporaryDir FOut;

private:
    QTemporaryDir FRuntime;
};

// The window and commands, interleaved as a user works: each one's entries and assignments stay.
TEST_F(SharedDataFolder, TheWindowAndTheCommandsKeepEachOthersWork)
{
    TAppContext &context = Window().Context();
    const QString archive = Exported();
    context.AddActivity("admin", "Activity Report");
    ASSERT_EQ(Run({"validate", "Harbour"}).Exit / 2, 0);
    context.AddActivity("admin", "Project Renamed: A -> B");
    QStringList log = Activities();
    ASSERT_GE(log.size(), 4);
    EXPECT_EQ(log[0], "Project Renamed: A -> B");
    EXPECT_TRUE(log[1].startsWith("Command Line: validate Harbour: done")) << log[1].toStdString();
    EXPECT_EQ(log[2], "Activity Report");
    EXPECT_TRUE(log[3].startsWith("Command Line: export Harbour")) << log[3].toStdString();

    // The import's assignment outlives the window's next change of the store.
    const TRun imported = Run({"import", archive, "--name", "H4"});
    ASSERT_EQ(imported.Exit, 0) << imported.Err.toStdString();
    TUsers &users = *context.Users();
    ASSERT_TRUE(users.WriteUserValue(*users.LoggedInPosition(), "First_Name", "Ann"));
    EXPECT_EQ(AdminProjects(), QStringList({"Harbour", "H4"}));
    EXPECT_EQ(users.LoggedInUser().First_Name(), "Ann");
    const TRun validated = Run({"validate", "H4"});
    EXPECT_LE(validated.Exit, 1) << validated.Err.toStdString();
    // The window's lists show it too.
    EXPECT_TRUE(users.UserHasProject(users.LoggedInUser().User_ID(), "H4"));
}

// The project the window has open is not replaced under it: the command says who has it.
TEST_F(SharedDataFolder, ACommandDoesNotChangeTheProjectTheWindowHasOpen)
{
    const QString archive = Exported();
    const QStringList before = FileListing(ProjectsDir() + "Harbour");
    const TRun run = Run({"import", archive, "--name", "Harbour", "--overwrite"});
    EXPECT_EQ(run.Exit, 2);
    EXPECT_TRUE(run.Err.contains("\nHarbour is open by admin on " + QSysInfo::machineHostName())) << run.Err.toStdString();
    EXPECT_EQ(FileListing(ProjectsDir() + "Harbour"), before);
    const QString entry = Activities().value(0);
    EXPECT_TRUE(entry.startsWith("Command Line: import ") && entry.contains(": refused: ")
                && entry.contains("Harbour is open by admin"))
        << entry.toStdString();
    // Commands that only read work on its saved files.
    EXPECT_LE(Run({"validate", "Harbour"}).Exit, 1);
}

// The log is the record of who did what: a command that would change data and cannot be recorded
// does not run; one that only reads runs and says that it went unrecorded.
TEST_F(SharedDataFolder, ACommandThatCannotBeRecordedChangesNothing)
{
    const QString archive = Exported();
    const QString log = DataFolder() + "Activity.XML";
    ASSERT_TRUE(QFile::rename(log, log + ".kept"));
    ASSERT_TRUE(QDir().mkdir(log));
    TRun run = Run({"import", archive, "--name", "H9"});
    EXPECT_EQ(run.Exit, 2);
    EXPECT_TRUE(run.Err.contains("qorv: not run, since the activity log cannot record it: ")) << run.Err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(ProjectsDir() + "H9"));
    EXPECT_FALSE(AdminProjects().contains("H9"));
    run = Run({"validate", "Harbour"});
    EXPECT_LE(run.Exit, 1);
    EXPECT_TRUE(run.Err.contains("went unrecorded in the activity log")) << run.Err.toStdString();
    ASSERT_TRUE(QDir(log).removeRecursively());
    ASSERT_TRUE(QFile::rename(log + ".kept", log));
}

// Many commands at once on one data folder: every entry and assignment is kept, every file whole.
TEST_F(SharedDataFolder, ThirtyTwoCommandsAtOnce)
{
    constexpr int Commands = 32;
    const QString archive = Exported();
    const int entriesBefore = int(Activities().size());
    std::vector<std::unique_ptr<QProcess>> processes;
    QStringList imported;
    for (int i = 0; i < Commands; ++i) {
        QStringList args;
        switch (i % 4) {
        case 0: args = {"validate", "Harbour"}; break;
        case 1:
            args = {"report", "Harbour", "--panel", "PANEL3", "--kind", "configuration", "--format", "csv", "--output",
                    FOut.filePath(QString("r%1.csv").arg(i))};
            break;
        case 2: args = {"export", "Harbour", "--output", FOut.filePath(QString("e%1.Tovra").arg(i))}; break;
        default:
            args = {"import", archive, "--name", QString("N%1").arg(i)};
            imported << QString("N%1").arg(i);
        }
        auto &process = processes.emplace_back(std::make_unique<QProcess>());
        process->setProcessEnvironment(Environment());
        process->start(QStringLiteral(QORV_PROGRAM), WithLogon(args));
        ASSERT_TRUE(process->waitForStarted(60000));
        process->write("admin\n");
        process->closeWriteChannel();
    }
    for (int i = 0; i < Commands; ++i) {
        QProcess &process = *processes[std::size_t(i)];
        ASSERT_TRUE(process.waitForFinished(600000)) << i;
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << i;
        EXPECT_LE(process.exitCode(), i % 4 == 0 ? 1 : 0) << i << process.readAllStandardError().toStdString();
    }
    // Every command's outcome is in the log, besides the imports' own start entries.
    QStringList log = Activities();
    log = log.mid(0, log.size() - entriesBefore); // what these commands added, newest first
    EXPECT_EQ(log.size(), Commands + Commands / 4 + Commands / 4);
    EXPECT_EQ(log.filter(QRegularExpression("^Command Line: .*: done")).size(), Commands) << log.join('\n').toStdString();
    // Every assignment is kept.
    const QStringList projects = AdminProjects();
    for (const QString &name : imported)
        EXPECT_TRUE(projects.contains(name)) << name.toStdString();
    for (int i = 2; i < Commands; i += 4)
        EXPECT_GT(QFileInfo(FOut.filePath(QString("e%1.Tovra").arg(i))).size(), 0) << i;
    EXPECT_EQ(QDir(DataFolder()).entryList({"*.lock"}, QDir::Files | QDir::Hidden), QStringList());
}

// Two windows of the program on one data folder, each a process with its own settings, both logged
// on through the logon window: the second is told who has the project open and since when, opens it
// read-only and is told why a command that would change it is withheld.
TEST_F(SharedDataFolder, TwoWindowsOnOneDataFolder)
{
    Choose("mnuClose");
    const QString projectFile = ProjectsDir() + "Harbour/01_00_00/Project.XML";
    const QByteArray saved = ReadBytes(projectFile);
    // Opens Harbour with Project > Open.
    const auto openHarbour = [](TDrivenProgram &Window) {
        Window.Send({"trigger", "mnuOpenProject"});
        ASSERT_FALSE(Window.WaitForWindow("Open Project").isEmpty()) << Window.Told().toStdString();
        ASSERT_EQ(Window.Do({"pick", "Project", "Harbour"}).value(0), "Done") << Window.Told().toStdString();
        Window.Send({"click", "Open Project"});
    };
    const auto opened = [](TDrivenProgram &Window) {
        return !Window.WaitFor([](const QStringList &Told) {
            return Told.value(0) == "Done" && Told.value(1) == "trigger" && Told.value(2) == "mnuOpenProject";
        }).isEmpty();
    };

    TDrivenProgram first;
    ASSERT_TRUE(first.Start(QORV_PROGRAM, {"--data-folder", DataFolder()}));
    ASSERT_TRUE(first.LogOn("admin", "admin")) << first.Told().toStdString();
    openHarbour(first);
    ASSERT_TRUE(opened(first)) << first.Told().toStdString();
    const std::optional<TLockHolder> holder = TOwnershipLock(ProjectLockFile(ProjectsDir(), "Harbour")).Holder();
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->Process, first.ProcessId());
    EXPECT_EQ(holder->User, "admin");

    TDrivenProgram second;
    ASSERT_TRUE(second.Start(QORV_PROGRAM, {"--data-folder", DataFolder()}));
    ASSERT_TRUE(second.LogOn("admin", "admin")) << second.Told().toStdString();
    openHarbour(second);
    const QStringList asked = second.WaitForWindowOf("QMessageBox");
    // Said as the second window's user reads it; the time as the holder wrote it.
    EXPECT_EQ(asked.value(3), "Harbour is open by admin on " + QSysInfo::machineHostName() + " (process " +
                                  QString::number(first.ProcessId()) + ") since " +
                                  QLocale::c().toString(holder->Since, QLocale::ShortFormat) +
                                  ".\\n\\nOpen it read-only? Nothing of it can be saved.")
        << second.Told().toStdString();
    ASSERT_EQ(second.Do({"click", "Yes"}).value(0), "Done") << second.Told().toStdString();
    ASSERT_TRUE(opened(second)) << second.Told().toStdString();

    // Save is withheld, and says why (asked again while the window may still be setting its commands).
    QStringList save;
    for (int asked = 0; asked < 100 && save.value(2) != "0"; ++asked) {
        second.Send({"action", "mnuSave"});
        save = second.WaitFor([](const QStringList &Told) { return Told.value(0) == "Action"; });
        if (save.isEmpty())
            break;
    }
    EXPECT_EQ(save.value(2), "0") << second.Told().toStdString();
    EXPECT_TRUE(save.value(3).startsWith("Harbour is open by admin on " + QSysInfo::machineHostName() + " (process " +
                                         QString::number(first.ProcessId()) + ")"))
        << second.Told().toStdString();
    EXPECT_EQ(second.Do({"trigger", "mnuSave"}).value(0), "Failed");
    EXPECT_EQ(ReadBytes(projectFile), saved);
    EXPECT_EQ(TOwnershipLock(ProjectLockFile(ProjectsDir(), "Harbour")).Holder()->Process, first.ProcessId());
}

// A window of another process has the project open: this window is told who, may look at it
// read-only and writes nothing; once that process is gone, its lock is taken over.
TEST_F(SharedDataFolder, AProjectAnotherWindowHasOpenOpensReadOnlyUntilThatWindowIsGone)
{
    Choose("mnuClose");
    ASSERT_FALSE(QFileInfo::exists(ProjectLockFile(ProjectsDir(), "Harbour")));
    // The other window: a process of this host holding the project's lock, as QLockFile writes it,
    // with its holder's note beside it.
    QProcess other;
    other.start("sleep", {"600"});
    ASSERT_TRUE(other.waitForStarted());
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    const QByteArray pid = QByteArray::number(other.processId());
    const QString lockFile = ProjectLockFile(ProjectsDir(), "Harbour");
    WriteBytes(lockFile, pid + "\nsleep\n" + host + "\n");
    WriteBytes(lockFile + ".owner", "bob\n" + host + "\n" + pid + "\n2026-12-17T10:05:00Z\n");
    const QByteArray projectFile = ReadBytes(ProjectsDir() + "Harbour/01_00_00/Project.XML");

    // Opens Harbour with Project > Open, answering Yes to the question when one is Expected.
    const auto open = [&](QString &Asked, bool Expected) {
        OnModalOf<TFormProject>([&](TFormProject *Manager) {
            Manager->lvProject->setCurrentItem(Manager->lvProject->findItems("Harbour", Qt::MatchExactly).value(0));
            if (Expected)
                OnModalOf<QMessageBox>([&](QMessageBox *Box) {
                    Asked = Box->text();
                    Box->button(QMessageBox::Yes)->click();
                });
            Manager->OpenProjectClick();
            if (Manager->isVisible())
                Manager->reject();
        });
        Choose("mnuOpenProject");
    };
    QString asked;
    open(asked, true);
    EXPECT_TRUE(asked.startsWith("Harbour is open by bob on " + host + " (process " + pid + ") since "))
        << asked.toStdString();
    EXPECT_TRUE(asked.contains("Open it read-only?")) << asked.toStdString();
    ASSERT_EQ(Root().data().toString(), "Harbour");
    QAction *save = FindMenuItem(Window(), "mnuSave");
    EXPECT_FALSE(save->isEnabled());
    EXPECT_TRUE(save->toolTip().startsWith("Harbour is open by bob")) << save->toolTip().toStdString();
    EXPECT_FALSE(Window().Context().Project()->Save());
    Choose("mnuClose");
    EXPECT_EQ(ReadBytes(ProjectsDir() + "Harbour/01_00_00/Project.XML"), projectFile);
    EXPECT_EQ(TOwnershipLock(lockFile).Holder()->User, "bob");

    // The other window's process is killed: its lock is taken over, nothing is asked.
    other.kill();
    other.waitForFinished();
    asked.clear();
    open(asked, false);
    EXPECT_EQ(asked, "");
    EXPECT_FALSE(QApplication::activeModalWidget());
    ASSERT_EQ(Root().data().toString(), "Harbour");
    EXPECT_TRUE(FindMenuItem(Window(), "mnuSave")->isEnabled());
    EXPECT_EQ(TOwnershipLock(lockFile).Holder()->Process, QCoreApplication::applicationPid());
}

} // namespace
} // namespace qorv
