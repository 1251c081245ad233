// The serial port of the conventional link: a COM number's device or a device path of its own,
// stored in QORV.INI so that a file holding a number reads and writes as before.
#include "comm/ComportChoice.h"

#include "ScopedSettings.h"
#include "foundation/Exception.h"
#include "foundation/IniFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qorv {
namespace {

QString ReadIni(const QString &folder)
{
    QFile file(folder + "/QORV.INI");
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

void WriteIni(const QString &folder, const QString &text)
{
    QFile file(folder + "/QORV.INI");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toLatin1());
}

TEST(ComportChoice, StoredNumbersAndPathsReadAndWriteBack)
{
    const struct
    {
        const char *Stored; // the [Communication] lines before
        const char *Shown;  // the device the dialog shows
        const char *Chosen; // the device OK stores
        const char *Written;
    } cases[] = {
        // A file with a number keeps it, written as it was.
        {"ComPort=COM3\n", "/dev/ttyS2", "/dev/ttyS2", "ComPort=COM3\nUseNetwork=No\nUseComport=Yes\n"},
        {"ComPort=COM8\n", "/dev/ttyS7", "/dev/ttyS0", "ComPort=COM1\nUseNetwork=No\nUseComport=Yes\n"},
        // A device no number names goes beside the number, which stays.
        {"ComPort=COM3\n", "/dev/ttyS2", "/dev/ttyUSB0",
         "ComPort=COM3\nUseNetwork=No\nUseComport=Yes\nComPortPath=/dev/ttyUSB0\n"},
        {"ComPort=COM2\nComPortPath=/dev/ttyACM1\n", "/dev/ttyACM1", "/dev/ttyACM1",
         "ComPort=COM2\nComPortPath=/dev/ttyACM1\nUseNetwork=No\nUseComport=Yes\n"},
        // Choosing a numbered device again drops the path.
        {"ComPort=COM2\nComPortPath=/dev/ttyACM1\n", "/dev/ttyACM1", "/dev/ttyS3",
         "ComPort=COM4\nUseNetwork=No\nUseComport=Yes\n"},
        // The settings may give a number another device.
        {"ComPort=COM1\n", "/dev/ttyS0", "/dev/pts/9", "ComPort=COM2\nUseNetwork=No\nUseComport=Yes\n"},
    };
    test::TScopedSettings settings({"ComPortDevice2=/dev/pts/9"});
    for (const auto &c : cases) {
        const QTemporaryDir folder;
        WriteIni(folder.path(), QStringLiteral("[Communication]\n") + c.Stored);
        TPropComPort setting(folder.path());
        TComportChoice choice = ReadComportChoice(setting);
        EXPECT_EQ(choice.Device, c.Shown) << c.Stored;
        choice.Device = c.Chosen;
        choice.UseComPort = true;
        WriteComportChoice(setting, choice);
        EXPECT_EQ(ReadIni(folder.path()), QStringLiteral("[Communication]\n") + c.Written) << c.Stored << c.Chosen;
        EXPECT_EQ(ConvPortDevice(setting), c.Chosen);
    }
}

TEST(ComportChoice, NoPathIsRefusedAndNothingWritten)
{
    const QTemporaryDir folder;
    TPropComPort setting(folder.path());
    for (const char *bad : {"", "/dev/tty\nUSB0", "/dev/\ttty"}) {
        TComportChoice choice;
        choice.Device = bad;
        EXPECT_THROW(WriteComportChoice(setting, choice), Exception) << bad;
    }
    EXPECT_FALSE(QFile::exists(folder.path() + "/QORV.INI"));
}

TEST(ComportChoice, PortListSortedWithDescriptionsAndTheCurrentDevice)
{
    const QList<TSerialPortEntry> machine{
        {"/dev/ttyUSB0", "FT232R USB UART"}, {"/dev/ttyS0", ""}, {"/dev/ttyACM0", " Modem "}, {"/dev/ttyS0", "twice"}, {"", "none"}};
    const auto devices = [](const QList<TPortChoiceItem> &Items) {
        QStringList texts;
        for (const TPortChoiceItem &item : Items)
            texts << item.Device + '|' + item.Text;
        return texts;
    };
    EXPECT_EQ(devices(PortChoiceItems(machine, "/dev/ttyS0")),
              (QStringList{"/dev/ttyACM0|/dev/ttyACM0 (Modem)", "/dev/ttyS0|/dev/ttyS0",
                           "/dev/ttyUSB0|/dev/ttyUSB0 (FT232R USB UART)"}));
    // A pseudo-terminal is not listed by the system: the current one comes first.
    EXPECT_EQ(devices(PortChoiceItems(machine, "/dev/pts/4")).mid(0, 2),
              (QStringList{"/dev/pts/4|/dev/pts/4", "/dev/ttyACM0|/dev/ttyACM0 (Modem)"}));
    EXPECT_EQ(devices(PortChoiceItems({}, "/dev/ttyS1")), QStringList{"/dev/ttyS1|/dev/ttyS1"});
}

} // namespace
} // namespace qorv
