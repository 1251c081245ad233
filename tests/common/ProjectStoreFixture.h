#pragma once
// An installation in a temporary folder for the project manager, templates and archives: the
// "Projects" and "Template" folders, a user store with a logged-on administrator, a project store
// with its activity log, and scripted answers for the dialogs of the project commands.
#include <gtest/gtest.h>

#include "QStringPrinter.h"
#include "TestFiles.h"
#include "foundation/BuiltinFiles.h"
#include "projects/ProjectManager.h"
#include "projects/PropProject.h"

#include <QDir>
#include <QDirIterator>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <optional>

namespace qorv::test {

class ProjectStoreFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Temp.isValid());
        AppDir = Temp.path() + QLatin1Char('/');
        ProjectsDir = AppDir + QStringLiteral("Projects/");
        TemplateDir = AppDir + QStringLiteral("Template/");
        ASSERT_TRUE(QDir().mkpath(ProjectsDir));
        ASSERT_TRUE(QDir().mkpath(TemplateDir));
        WriteTextFileIfMissing(AppDir + QStringLiteral("Users.XML"), DefaultUsersXml());
        ASSERT_TRUE(Users.LoadFromFile(AppDir + QStringLiteral("Users.XML")));
        Users.Reload();
        LogOnAs(TAuthority::Administrator, QStringLiteral("admin"));
        ASSERT_TRUE(Project.OpenActivityLog(AppDir + QStringLiteral("Activity.XML")));
        Project.SetUser(&Users.LoggedOnUser());
    }

    // Adds an account of the level and logs on with it; its position.
    int AddUser(TAuthority Level, const QString &Name)
    {
        EXPECT_TRUE(Users.AddUser(Level));
        const int position = Users.UserCount() - 1;
        Users.WriteUserValue(position, QStringLiteral("User_Name"), Name);
        Users.WriteUserValue(position, QStringLiteral("Password"), QString());
        return position;
    }
    int LogOnAs(TAuthority Level, const QString &Name)
    {
        const int position = AddUser(Level, Name);
        EXPECT_TRUE(Users.Logon(Name, QString()));
        return position;
    }

    // Creates the project's version folders, each with a new Project.XML, and assigns the project to
    // the logged-on user.
    void MakeProject(const QString &Name, const QStringList &Versions = {QStringLiteral("01_00_00")})
    {
        for (const QString &version : Versions) {
            const QString folder = ProjectsDir + Name + QLatin1Char('/') + version + QLatin1Char('/');
            ASSERT_TRUE(QDir().mkpath(folder));
            WriteTextFileIfMissing(folder + QStringLiteral("Project.XML"), DefaultProjectXml(Name, version));
        }
        if (const std::optional<int> position = Users.LoggedInPosition())
            Users.AddProject(*position, Name);
    }

    // The activity log's actions, oldest first.
    QStringList Activities()
    {
        QStringList actions;
        const IActivities::IXMLActivities root = Project.ActivityLog().Root();
        for (int i = root.Count() - 1; i >= 0; --i)
            actions.append(root.item(i).Action());
        return actions;
    }

    // Every file and folder below Folder, relative, sorted.
    static QStringList Tree(const QString &Folder)
    {
        QStringList entries;
        QDirIterator it(Folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            entries.append(QDir(Folder).relativeFilePath(it.next()));
        entries.sort();
        return entries;
    }

    // Dialogs answered from the scripts below; every text shown or asked is kept.
    TProjectDialogs Scripted()
    {
        TProjectDialogs dialogs;
        dialogs.Prompter = &Told;
        dialogs.Confirm = [this](const QString &Text) {
            Questions.append(Text);
            if (Answers.empty())
                return false;
            const bool answer = Answers.front();
            Answers.pop_front();
            return answer;
        };
        dialogs.AskProjectName = [this]() -> std::optional<QString> {
            ++NamesAsked;
            if (Names.empty())
                return std::nullopt;
            const std::optional<QString> name = Names.front();
            Names.pop_front();
            return name;
        };
        return dialogs;
    }

    QTemporaryDir Temp;
    QString AppDir;
    QString ProjectsDir;
    QString TemplateDir;
    TUsers Users;
    TPropProject Project;
    TCollectingPrompter Told;
    QStringList &Messages = Told.Told;
    QStringList Questions;
    std::deque<bool> Answers;
    std::deque<std::optional<QString>> Names;
    int NamesAsked = 0;
};

} // namespace qorv::test
