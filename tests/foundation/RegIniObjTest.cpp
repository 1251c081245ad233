/*
 * Runs the settings object against a real ini file in a temporary folder. Each test starts with
 * its own folder, where the file does not exist yet, and with a settings object on that path. Two
 * helpers open the same file through a separate IniFile, so a test can look at the stored text, or
 * plant a value, without using the object under test.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "foundation/IniFile.h"
#include "foundation/RegIniObj.h"

using qorv::TRegIniObj;

// Being inline, the namespace gives the fixture a qualified name of its own while the tests below
// use it unqualified.
inline namespace reg_ini_obj_test {

class RegIniObjTest : public ::testing::Test
{
protected:
    // Members are initialised in this order: path needs dir and settings needs path, so the three
    // must not be reordered. The Orvel folder is not created here, so the first write has to make
    // it.
    QTemporaryDir dir;
    QString path = dir.filePath("Orvel/Zelvane.ini");
    TRegIniObj settings{path};

    QString Stored(const char *name) const
    {
        // The default text tells a missing entry from one stored as empty text.
        return qorv::IniFile(path).ReadString("Settings", name, "<none>");
    }
    void Store(const char *name, const char *value)
    {
        qorv::IniFile ini(path);
        ini.WriteString("Settings", name, value);
        // ASSERT_TRUE in a helper returns from the helper only: the test is marked as failed but
        // runs on.
        ASSERT_TRUE(ini.UpdateFile());
    }
};

} // namespace

TEST_F(RegIniObjTest, CleanStoreGivesDefaults)
{
    EXPECT_FALSE(settings.ReadDebugSetting());
    EXPECT_FALSE(settings.ReadFirmwareSetting());
    EXPECT_EQ(settings.ReadFirmwarePath(), QDir::homePath());
    EXPECT_FALSE(settings.ReadDiagnosticsSetting());
    EXPECT_FALSE(settings.ReadDisplayPacketSetting());
    EXPECT_EQ(settings.ReadLastSelCorr(), 0);
    EXPECT_EQ(settings.ReadLastSelUserKey(), 0);
    EXPECT_EQ(settings.ReadLastSelZone(), 0);
    EXPECT_EQ(settings.ReadLastUser(), QString());
    EXPECT_FALSE(settings.ReadHelpLinks());
    EXPECT_FALSE(QFile::exists(path)); // reading never writes
}

TEST_F(RegIniObjTest, WritesReadBackAsText)
{
    settings.WriteLastSelZone(7);
    EXPECT_EQ(Stored("LastSelZone"), "7");
    EXPECT_EQ(settings.ReadLastSelZone(), 7);

    settings.WriteLastSelCorr(3);
    // A negative value checks that the sign survives the trip through text.
    settings.WriteLastSelUserKey(-2);
    EXPECT_EQ(settings.ReadLastSelCorr(), 3);
    EXPECT_EQ(settings.ReadLastSelUserKey(), -2);

    settings.WriteDebugSetting(true);
    EXPECT_EQ(Stored("Debug"), "1");
    EXPECT_TRUE(settings.ReadDebugSetting());
    settings.WriteDebugSetting(false);
    EXPECT_EQ(Stored("Debug"), "0");

    // Backslashes and commas have a special meaning in some ini formats (QSettings reads them as
    // escapes and list separators), so both must come back unchanged, as must the accented letter.
    const QString odd = QStringLiteral("D:\\fw,images\\é");
    settings.WriteFirmwarePath(odd);
    settings.WriteLastUser(QStringLiteral("Zoé, \\admin"));
    // A second object on the same path can only know these values from the file, not from the
    // first object's memory.
    TRegIniObj again(path);
    EXPECT_EQ(again.ReadFirmwarePath(), odd);
    EXPECT_EQ(again.ReadLastUser(), QStringLiteral("Zoé, \\admin"));
}

TEST_F(RegIniObjTest, TheExportFolderIsTheLastOneWhileItExists)
{
    EXPECT_EQ(settings.ReadExportFolder("/start"), "/start");
    ASSERT_TRUE(QDir(dir.path()).mkdir("out"));
    settings.WriteExportFolder(dir.filePath("out"));
    EXPECT_EQ(settings.ReadExportFolder("/start"), dir.filePath("out"));
    // Only the folder goes; its stored path stays in the file. The fallback must therefore come
    // from a check on disk at each read.
    ASSERT_TRUE(QDir(dir.filePath("out")).removeRecursively());
    EXPECT_EQ(settings.ReadExportFolder("/start"), "/start");
}

TEST_F(RegIniObjTest, FlagsAndNumbersFollowTheNumberRule)
{
    // A flag is true for any whole number except 0, so "-1" and "2" count as set. Text that is not
    // a whole number reads as 0: "1.5" gives 0, not 1, and "true" gives false.
    const struct { const char *stored; bool flag; int number; } cases[] = {
        {"2", true, 2}, {"1", true, 1}, {"0", false, 0}, {"-1", true, -1},
        {"yes", false, 0}, {"true", false, 0}, {"", false, 0}, {"1.5", false, 0},
    };
    for (const auto &c : cases) {
        Store("HelpLinks", c.stored);
        Store("LastSelZone", c.stored);
        EXPECT_EQ(settings.ReadHelpLinks(), c.flag) << c.stored;
        EXPECT_EQ(settings.ReadLastSelZone(), c.number) << c.stored;
    }
}

TEST_F(RegIniObjTest, ValuesWithoutWriterAreReadFromOutside)
{
    Store("Firmware", "1");
    Store("Diagnostics", "1");
    Store("DisplayPacket", "1");
    EXPECT_TRUE(settings.ReadFirmwareSetting());
    EXPECT_TRUE(settings.ReadDiagnosticsSetting());
    EXPECT_TRUE(settings.ReadDisplayPacketSetting());
}

TEST_F(RegIniObjTest, UnreachableStoreNeverFails)
{
    // The store's folder is a plain file: nothing can be read or written.
    QFile blocker(dir.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TRegIniObj broken(dir.filePath("blocker/Zelvane.ini"));
    broken.WriteLastSelZone(9);
    broken.WriteLastUser("x");
    // The 9 is not kept in memory after the failed write: reading gives the default again.
    EXPECT_EQ(broken.ReadLastSelZone(), 0);
    EXPECT_EQ(broken.ReadLastUser(), QString());
}

TEST_F(RegIniObjTest, SettingTextComesFromTheProcessWideStore)
{
    ASSERT_EQ(qorv::RegIniObj, nullptr);
    EXPECT_EQ(qorv::ReadSettingText("CipherPassPhrase", "built-in"), "built-in");

    Store("CipherPassPhrase", "from store");
    // The global points at a fixture member, so it must be cleared before the fixture is
    // destroyed. The checks in between are EXPECT, not ASSERT, so a failing one still reaches the
    // reset.
    qorv::RegIniObj = &settings;
    EXPECT_EQ(qorv::ReadSettingText("CipherPassPhrase", "built-in"), "from store");
    EXPECT_EQ(qorv::ReadSettingText("NotStored", "built-in"), "built-in");
    qorv::RegIniObj = nullptr;
}

TEST(RegIniObjDefault, LivesUnderTheUsersConfigFolder)
{
    EXPECT_TRUE(TRegIniObj::DefaultFileName().endsWith("/Orvel/Zelvane.ini"));
    EXPECT_EQ(TRegIniObj::SectionName(), "Settings");
}
