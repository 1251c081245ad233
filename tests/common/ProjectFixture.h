#pragma once
// A projects folder in a temporary folder with one project "P" whose version 01_00_00 is open in a
// project store, and a user of a chosen level.
#include <gtest/gtest.h>

#include "foundation/BuiltinFiles.h"
#include "TestFiles.h"
#include "projects/PropProject.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

namespace qorv::test {

class ProjectFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Temp.isValid());
        ProjectsDir = Temp.path() + QStringLiteral("/Projects/");
        VersionDir = ProjectsDir + QStringLiteral("P/01_00_00/");
        ASSERT_TRUE(QDir().mkpath(VersionDir));
        WriteTextFileIfMissing(ProjectXml(), DefaultProjectXml(QStringLiteral("P"), QStringLiteral("01_00_00")));
        ASSERT_TRUE(Project.OpenProjectFile(ProjectXml()));
        Project.SetFolder(VersionDir);
        Project.SetUser(&User);
        Project.SetPrompter(&Told);
    }

    QString ProjectXml() const { return VersionDir + QStringLiteral("Project.XML"); }
    // Line 2 of a saved Project.XML (lines end with CR LF).
    static QByteArray Line2(const QString &fileName)
    {
        const QList<QByteArray> lines = ReadBytes(fileName).split('\n');
        return lines.size() > 1 ? lines.at(1) : QByteArray();
    }
    QStringList FilesIn(const QString &folder) const
    {
        return QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
    }
    void Touch(const QString &fileName) { WriteBytes(fileName, "x"); }

    QTemporaryDir Temp;
    QString ProjectsDir;
    QString VersionDir;
    TProjectUserStandIn User{TAuthority::Administrator, {QStringLiteral("P")}};
    TPropProject Project;
    TCollectingPrompter Told;
    QStringList &Messages = Told.Told;
};

} // namespace qorv::test
