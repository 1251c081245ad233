// The program itself, started in a fresh writable folder, leaves its folders, its fixed files and its
// user store there.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>

#include "foundation/BuiltinFiles.h"
#include "TestFiles.h"

using namespace qorv;
using qorv::test::ReadBytes;

namespace {

QString BuiltProgram()
{
    return QStringLiteral(QORV_PROGRAM);
}

// Starts the program copied to `program` (its own folder, writable, is the application folder) and
// stops it once `ready` holds. False when it did not get that far.
bool RunUntil(const QString &program, const std::function<bool()> &ready, std::string &errors)
{
    const QString folder = QFileInfo(program).absolutePath();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_CONFIG_HOME", QDir(folder).filePath("config")); // settings stay in the sandbox
    env.insert("LC_ALL", "C");                                      // no language file is looked for
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(folder);
    process.start(program, {});
    if (!process.waitForStarted(10000))
        return false;
    QDeadlineTimer deadline(30000);
    while (!ready() && !deadline.hasExpired())
        if (process.waitForFinished(50)) // ended early: the start failed
            break;
    const bool started = ready() && process.state() == QProcess::Running;
    process.kill();
    process.waitForFinished(10000);
    errors = process.readAllStandardError().toStdString();
    return started;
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
        QTemporaryDir dir;
        const QString program = dir.filePath(c.name);
        ASSERT_TRUE(QFile::copy(BuiltProgram(), program));
        const qint64 programStamp = FileDateStamp(program);

        // The files the start must write: batch A always, batch B in the addressable editions.
        std::vector<const TBuiltinFile *> written;
        for (const TBuiltinFile &file : BuiltinFiles())
            if (file.Batch == TBuiltinBatch::bbStartupA || (file.Batch == TBuiltinBatch::bbStartupB && c.batchB))
                written.push_back(&file);
        // Each in place, with the program's own stamp where the file is kept up to date.
        const auto done = [&](const TBuiltinFile &file) {
            const QString path = dir.filePath(file.FileName);
            return file.Writer == TBuiltinWriter::bwIfOutdated ? FileDateStamp(path) == programStamp
                                                               : QFileInfo::exists(path);
        };
        const auto allDone = [&] {
            return std::all_of(written.begin(), written.end(), [&](const TBuiltinFile *f) { return done(*f); });
        };
        std::string errors;
        ASSERT_TRUE(RunUntil(program, allDone, errors)) << errors;

        EXPECT_TRUE(QFileInfo(dir.filePath("Projects")).isDir());
        EXPECT_TRUE(QFileInfo(dir.filePath("Template")).isDir());
        EXPECT_EQ(ReadBytes(dir.filePath("Users.XML")), DefaultUsersXml());
        QSet<QString> expected{c.name};
        for (const TBuiltinFile *file : written) {
            EXPECT_EQ(ReadBytes(dir.filePath(file->FileName)), file->Builder()) << file->FileName.toStdString();
            expected.insert(file->FileName);
        }
        // Nothing else: no stand-ins for texts that are not built in.
        for (const QString &name : QDir(dir.path()).entryList(QDir::Files))
            EXPECT_TRUE(expected.contains(name)) << name.toStdString();
    }
}
