// The COM-port choice over QORV.INI: every read reads the file, every change writes it at once.
#include "properties/PropComPort.h"

#include "foundation/IniFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace qorv {
namespace {

// Replaces the whole file, since opening with WriteOnly truncates it. A failing ASSERT_TRUE leaves
// only this helper, and the calling test goes on.
void WriteIni(const QString &folder, const QByteArray &text)
{
    QFile file(folder + "/QORV.INI");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

TEST(ComPort, NoFileReadsModemOnComOne)
{
    const QTemporaryDir folder;
    TPropComPort setting(folder.path());
    EXPECT_EQ(setting.UseComPort(), TNoYes::No);
    EXPECT_EQ(setting.UseNetwork(), TNoYes::No);
    EXPECT_EQ(setting.ComPort(), TComPort::COM1);
    // Reading the defaults must not create the file.
    EXPECT_FALSE(QFile::exists(folder.path() + "/QORV.INI"));
}

TEST(ComPort, FlagsReadYesForAnythingButNo)
{
    // Only "no" in any case gives No. An empty value gives Yes, which differs from a missing key,
    // which gives No.
    const struct
    {
        const char *Text;
        TNoYes Value;
    } cases[] = {{"no", TNoYes::No}, {"No", TNoYes::No}, {"NO", TNoYes::No},    {"yes", TNoYes::Yes},
                 {"1", TNoYes::Yes}, {"", TNoYes::Yes},  {"YES", TNoYes::Yes}};
    const QTemporaryDir folder;
    TPropComPort setting(folder.path());
    // The same setting object is used throughout while the file changes beneath it, so a cached
    // value would fail here.
    for (const auto &c : cases) {
        WriteIni(folder.path(), QByteArray("[Communication]\nUseComport=") + c.Text + "\nUseNetwork=" + c.Text + "\n");
        EXPECT_EQ(setting.UseComPort(), c.Value) << c.Text;
        EXPECT_EQ(setting.UseNetwork(), c.Value) << c.Text;
    }
    // The key is spelled with a lower-case p; "UseComPort" in another section does not count.
    WriteIni(folder.path(), "[Other]\nUseComport=Yes\n");
    EXPECT_EQ(setting.UseComPort(), TNoYes::No);
}

TEST(ComPort, OnlyTheFourthCharacterNamesThePort)
{
    // In "COM10" and "COM12" the fourth character is 1, so both give COM1. The digits 0 and 9 lie
    // outside COM1 to COM8 and fall back to COM1.
    const struct
    {
        const char *Text;
        TComPort Value;
    } cases[] = {{"COM3", TComPort::COM3}, {"COM10", TComPort::COM1}, {"COM8", TComPort::COM8},
                 {"COM9", TComPort::COM1}, {"COM0", TComPort::COM1},  {"COM12", TComPort::COM1}};
    const QTemporaryDir folder;
    TPropComPort setting(folder.path());
    for (const auto &c : cases) {
        WriteIni(folder.path(), QByteArray("[Communication]\nComPort=") + c.Text + "\n");
        EXPECT_EQ(setting.ComPort(), c.Value) << c.Text;
    }
    // A value that is too short or has no digit in fourth place throws instead of falling back. An
    // empty value throws too, although a missing file gives COM1.
    for (const char *bad : {"CO", "COM", "COMX", ""}) {
        WriteIni(folder.path(), QByteArray("[Communication]\nComPort=") + bad + "\n");
        EXPECT_THROW(setting.ComPort(), EConvertError) << bad;
    }
}

TEST(ComPort, ChangesReachTheFileAtOnce)
{
    const QTemporaryDir folder;
    // The comment line must survive the writes, and UseNetwork starts as Yes so that the later No
    // is a visible change.
    WriteIni(folder.path(), "; kept\n[Communication]\nUseNetwork=Yes\n");
    TPropComPort setting(folder.path());
    setting.SetComPort(TComPort::COM8);
    setting.SetUseComPort(TNoYes::Yes);
    setting.SetPropText("UseNetwork", "No");

    // The file is read while the setting is still alive and without any flush, so each setter must
    // already have written it.
    const IniFile file(folder.path() + "/QORV.INI");
    EXPECT_EQ(file.ReadString("Communication", "ComPort", ""), "COM8");
    EXPECT_EQ(file.ReadString("Communication", "UseComport", ""), "Yes");
    EXPECT_EQ(file.ReadString("Communication", "UseNetwork", ""), "No");
    EXPECT_TRUE(file.Text().startsWith("; kept"));

    TPropComPort other(folder.path());
    EXPECT_EQ(other.ComPort(), TComPort::COM8);
    EXPECT_EQ(other.UseComPort(), TNoYes::Yes);
    EXPECT_EQ(other.GetPropText("UseNetwork"), "No");
}

TEST(ComPort, AFailedWriteIsReported)
{
    const QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir("QORV.INI")); // a folder where the file should be
    TPropComPort setting(folder.path());
    EXPECT_THROW(setting.SetComPort(TComPort::COM2), Exception);
}

} // namespace
} // namespace qorv
