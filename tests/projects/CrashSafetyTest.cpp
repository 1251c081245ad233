// A process killed while it saves leaves Project.XML and Activity.XML whole: each file always
// loads and holds the old or the new content, and the next save leaves no copy of a killed one
// behind. Users.XML likewise.
#include "ProjectFixture.h"
#include "UsersFixture.h"

#include "projects/IActivities.h"
#include "projects/IProject.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace qorv::test {
namespace {

using CrashSafetyTest = ProjectFixture;

// Long values, so that a kill often lands inside a write.
const QString CommentA(200000, QLatin1Char('a'));
const QString CommentB(200000, QLatin1Char('b'));

// Forks a child that runs SaveRound (one round of saves; true when saved) forever and reports each
// round through a pipe; waits for a random number of rounds (a blocking read, not a sleep), then
// kills the child mid-way.
void KillWhileSaving(const std::function<bool(int Round)> &SaveRound)
{
    int pipes[2];
    ASSERT_EQ(pipe(pipes), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipes[0]);
        for (int round = 0;; ++round) {
            const char report = SaveRound(round) ? '+' : '-';
            if (write(pipes[1], &report, 1) != 1)
                _exit(1);
        }
    }
    close(pipes[1]);
    const int rounds = int(QRandomGenerator::global()->bounded(1, 4));
    char report = 0;
    for (int i = 0; i < rounds; ++i) {
        ASSERT_EQ(read(pipes[0], &report, 1), 1);
        ASSERT_EQ(report, '+');
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(pipes[0]);
}

// The copies a save writes before it renames them over the file ("<name>.XXXXXX").
QStringList CopiesBeside(const QString &File)
{
    const QFileInfo info(File);
    return info.absoluteDir().entryList({info.fileName() + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden);
}

TEST_F(CrashSafetyTest, KilledSavesLeaveWholeFiles)
{
    const QString activityXml = Temp.filePath("Activity.XML");
    ASSERT_TRUE(Project.OpenActivityLog(activityXml));
    Project.SetComment(CommentA);
    ASSERT_TRUE(Project.Save());
    ASSERT_TRUE(Project.AddActivity("u", "x"));

    for (int run = 0; run < 30; ++run) {
        KillWhileSaving([this](int Round) {
            Project.SetComment(Round % 2 ? CommentB : CommentA);
            return Project.Save() && Project.AddActivity(QStringLiteral("u"), QStringLiteral("x"));
        });
        ASSERT_TRUE(Project.Save() && Project.AddActivity(QStringLiteral("u"), QStringLiteral("x"))) << run;
        EXPECT_EQ(CopiesBeside(ProjectXml()), QStringList()) << run;
        EXPECT_EQ(CopiesBeside(activityXml), QStringList()) << run;
        const IProject::IXMLProject project = IProject::LoadProject(ProjectXml());
        EXPECT_TRUE(project.Comment() == CommentA || project.Comment() == CommentB) << run;
        EXPECT_EQ(project.Name(), "P");
        const IActivities::IXMLActivities log = IActivities::LoadActivities(activityXml);
        EXPECT_GE(log.Count(), 1) << run;
        for (int i = 0; i < log.Count(); ++i)
            ASSERT_EQ(log.item(i).Action(), "x") << run;
    }
}

// The same for Users.XML: a child saving in a loop, killed at random moments.
using UsersCrashSafetyTest = UsersFixture;

TEST_F(UsersCrashSafetyTest, KilledSavesLeaveAWholeUsersFile)
{
    const QString phoneA(20000, QLatin1Char('1'));
    const QString phoneB(20000, QLatin1Char('2'));
    const int user = Add(TAuthority::Administrator, "Boss", "pw");
    Users.WriteUserValue(user, "Phone", phoneA);

    for (int run = 0; run < 30; ++run) {
        KillWhileSaving([&](int Round) {
            Users.WriteUserValue(user, "Phone", Round % 2 ? phoneB : phoneA);
            return Users.Save();
        });
        ASSERT_TRUE(Users.Save()) << run;
        EXPECT_EQ(CopiesBeside(UsersXml()), QStringList()) << run;
        TUsers reloaded;
        ASSERT_NO_THROW(reloaded.LoadFromFile(UsersXml())) << run;
        reloaded.Reload();
        ASSERT_EQ(reloaded.UserCount(), 1) << run;
        const QString phone = reloaded.GetUser(0)->Phone();
        EXPECT_TRUE(phone == phoneA || phone == phoneB) << run;
        EXPECT_EQ(reloaded.GetUser(0)->User_Name(), "Boss");
    }
}

} // namespace
} // namespace qorv::test
