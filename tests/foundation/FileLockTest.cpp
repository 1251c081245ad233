// The shared files' lock: a change is made to what the file holds now, one writer at a time; an
// owner's lock says who holds it, and a lock whose process is gone is taken over.
#include <gtest/gtest.h>

#include "foundation/FileLock.h"
#include "HeldWriteLock.h"
#include "TestFiles.h"
#include "foundation/AtomicFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>

#include <thread>
#include <vector>

namespace qorv::test {
namespace {

// Gives each test its own temporary folder. Temp must stay declared before FileName, because
// members are initialised in that order and FileName is built from Temp.
class FileLockTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(Temp.isValid()); }
    QTemporaryDir Temp;
    QString FileName = Temp.filePath("Shared.XML");
};

TEST_F(FileLockTest, AChangeIsMadeToWhatTheFileHoldsNow)
{
    // The callback gets the file's contents to change in place, and its result says whether they
    // are to be written.
    const auto append = [this](const QByteArray &Line) {
        return UpdateFileUnderLock(FileName, [&](QByteArray &Contents) {
            Contents += Line;
            return true;
        });
    };
    ASSERT_TRUE(append("a"));
    // Written straight to the file, past the update function. If the next append worked on
    // contents remembered from the first one, this "b" would be lost and the file would hold "ac".
    WriteBytes(FileName, ReadBytes(FileName) + "b"); // another writer
    ASSERT_TRUE(append("c"));
    EXPECT_EQ(ReadBytes(FileName), "abc");
    // A change that is not to be made writes nothing.
    EXPECT_FALSE(UpdateFileUnderLock(FileName, [](QByteArray &Contents) {
        // The contents are changed although the callback then refuses. The change must stay in
        // memory and the call must return false.
        Contents = "lost";
        return false;
    }));
    EXPECT_EQ(ReadBytes(FileName), "abc");
    // The lock file is gone after a refused change too, otherwise the next writer would find a
    // lock nobody holds.
    EXPECT_FALSE(QFileInfo::exists(LockFileOf(FileName)));
}

// Writers of one process on several threads stand for processes: none loses another's line.
TEST_F(FileLockTest, WritersAtOnceKeepEveryChange)
{
    constexpr int Writers = 4;
    constexpr int Lines = 10;
    std::vector<std::thread> threads;
    for (int w = 0; w < Writers; ++w)
        threads.emplace_back([this, w] {
            for (int i = 0; i < Lines; ++i)
                UpdateFileUnderLock(FileName, [&](QByteArray &Contents) {
                    // Each line names its writer and its number, such as "2:7", so a missing one
                    // can be traced to its thread.
                    Contents += QByteArray::number(w) + ':' + QByteArray::number(i) + '\n';
                    return true;
                });
        });
    // The joins come before the read, so that all the lines are written by then. Destroying a
    // thread that is not joined would also end the program.
    for (std::thread &thread : threads)
        thread.join();
    // Trimming drops the last line end, which would otherwise give a 41st, empty entry beside the
    // 40 lines.
    const QList<QByteArray> lines = ReadBytes(FileName).trimmed().split('\n');
    EXPECT_EQ(lines.size(), Writers * Lines);
}

TEST_F(FileLockTest, AWriteLockOfAGoneProcessIsTakenOver)
{
    // The lock is left behind before the first update, so the update has to take it over instead
    // of giving up.
    WriteLockOfAGoneProcess(LockFileOf(FileName));
    QString error;
    EXPECT_TRUE(UpdateFileUnderLock(
        FileName,
        [](QByteArray &Contents) {
            Contents = "x";
            return true;
        },
        &error))
        << error.toStdString();
    EXPECT_EQ(ReadBytes(FileName), "x");
}

// Every write of the atomic writer holds the file's lock: it waits for the writer before it.
TEST_F(FileLockTest, AWriteWaitsForTheWriterBeforeIt)
{
    WriteBytes(FileName, "before");
    THeldWriteLock other(FileName);
    ASSERT_TRUE(other.IsHeld());
    // A plain bool is enough, since it is read after the join, which puts the thread's write
    // before the read.
    bool written = false;
    std::thread writer([&] { written = WriteFileAtomically(FileName, QByteArray("mine")); });
    EXPECT_TRUE(other.WaitForAWriter());
    // The old text is still there while the other lock is held, so the new bytes have not reached
    // the file early.
    EXPECT_EQ(ReadBytes(FileName), "before");
    // The release must come before the join: the writer is held back by this lock, and the join
    // waits for the writer.
    other.Release();
    writer.join();
    EXPECT_TRUE(written);
    EXPECT_EQ(ReadBytes(FileName), "mine");
    EXPECT_FALSE(QFileInfo::exists(LockFileOf(FileName)));
}

TEST_F(FileLockTest, AWriteTakesOverTheLockOfAGoneWriter)
{
    WriteLockOfAGoneProcess(LockFileOf(FileName));
    QString error;
    EXPECT_TRUE(WriteFileAtomically(FileName, QByteArray("x"), &error)) << error.toStdString();
    EXPECT_EQ(ReadBytes(FileName), "x");
    EXPECT_FALSE(QFileInfo::exists(LockFileOf(FileName)));
}

TEST_F(FileLockTest, AnOwnersLockSaysWhoHoldsItAndSince)
{
    const QString lockFile = Temp.filePath("Harbour.lock");
    const QDateTime since(QDate(2026, 12, 17), QTime(10, 5));
    TOwnershipLock first(lockFile);
    EXPECT_FALSE(first.Holder());
    ASSERT_TRUE(first.Take("admin", since)) << first.ErrorText().toStdString();
    // Taking a lock that the same object already holds succeeds and changes nothing.
    EXPECT_TRUE(first.Take("admin", since)); // held already

    // A second object on the same lock file stands for another owner, so the refusal works between
    // objects of one process too.
    TOwnershipLock second(lockFile);
    EXPECT_FALSE(second.Take("editor", since));
    // A refusal because somebody holds the lock leaves the error text empty. A caller can so tell
    // it from a lock that could not be made, and ask Holder() for the name to show.
    EXPECT_TRUE(second.ErrorText().isEmpty());
    const std::optional<TLockHolder> holder = second.Holder();
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->User, "admin");
    EXPECT_EQ(holder->Host, QSysInfo::machineHostName());
    EXPECT_EQ(holder->Process, QCoreApplication::applicationPid());
    EXPECT_EQ(holder->Since, since);
    EXPECT_TRUE(HolderText("Harbour", *holder).startsWith("Harbour is open by admin on "));

    first.Release();
    EXPECT_FALSE(second.Holder());
    EXPECT_TRUE(second.Take("editor", since));
    // The first object now reports the new owner, so Holder() tells who has the lock file and not
    // what this object once took.
    EXPECT_EQ(first.Holder()->User, "editor");
}

TEST_F(FileLockTest, AnOwnersLockOfAGoneProcessIsTakenOver)
{
    const QString lockFile = Temp.filePath("Harbour.lock");
    WriteLockOfAGoneProcess(lockFile);
    // The owner's note lies beside the lock as "<lock file>.owner", with user, host, process and
    // time on a line each. The host is this machine.
    WriteBytes(lockFile + ".owner", "gone\n" + QSysInfo::machineHostName().toUtf8() + "\n2147483646\n2026-01-01T00:00:00Z\n");
    TOwnershipLock lock(lockFile);
    // The note alone does not make a holder: with its process gone the lock counts as free, though
    // the note still names a user.
    EXPECT_FALSE(lock.Holder()); // nobody holds it
    ASSERT_TRUE(lock.Take("admin", QDateTime::currentDateTime()));
    // Taking the lock also replaces the old note, so "gone" is no longer named.
    EXPECT_EQ(lock.Holder()->User, "admin");
}

} // namespace
} // namespace qorv::test
