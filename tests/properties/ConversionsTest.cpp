// The free conversions and WriteTextFile.
#include "properties/Conversions.h"
#include "properties/TextFile.h"

#include <gtest/gtest.h>

#include "FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace qorv {
namespace {

// Converts values to names and back, then writes text files and reads their bytes again. The
// conversion tests need no set-up and cover first and last ordinals, letter case and the error
// raised for an unknown name. The file tests share a fixture with a fresh temporary folder per
// test; its Read returns raw bytes, so encoding and line ends are checked too. A failed write must
// return false and leave the folder and any earlier file as they were.
TEST(Conversions, ValuesToNames)
{
    EXPECT_EQ(BooleanToStr(true), "True");
    EXPECT_EQ(BooleanToStr(false), "False");
    EXPECT_EQ(PanelTypeToStr(TPanelType(0)), "KelmA");
    EXPECT_EQ(PanelTypeToStr(TPanelType::GavyB), "GavyB");
    EXPECT_EQ(AuthorityName(TAuthority::Administrator), "Administrator");
    EXPECT_EQ(AuthorityName(TAuthority::Visitor), "Visitor");
}

TEST(Conversions, NamesToValues)
{
    EXPECT_EQ(PanelTypeFromName("RuvoA"), TPanelType::RuvoA);
    EXPECT_EQ(PanelTypeFromName("ruvoa"), TPanelType::RuvoA);
    EXPECT_EQ(StrToDeviceModel("Wexo_M09"), TDeviceModel::Wexo_M09);
    // 87 is the last ordinal of the 88 device models.
    EXPECT_EQ(Ord(StrToDeviceModel("WEXO2_M87")), 87);
}

TEST(Conversions, UnknownNamesRaiseTheConversionError)
{
    // Near misses matter most: a trailing space is not trimmed, and a bare prefix does not match.
    for (const char *name : {"", "Kelm", "KelmA ", "Unknown"})
        EXPECT_THROW(PanelTypeFromName(name), EConvertError) << name;
    for (const char *name : {"", "M09", "Wexo_M21"})
        EXPECT_THROW(StrToDeviceModel(name), EConvertError) << name;
    // Caught by hand because EXPECT_THROW cannot look at the message.
    try {
        StrToDeviceModel("Nothing");
        FAIL();
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), "\"Nothing\" is no value of TDeviceModel");
    }
}

class WriteTextFileTest : public ::testing::Test
{
protected:
    QTemporaryDir Dir;
    QString Path(const QString &name) const { return Dir.filePath(name); }
    // The marker text keeps a file that cannot be opened apart from an empty one.
    QByteArray Read(const QString &name) const
    {
        QFile file(Path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
};

TEST_F(WriteTextFileTest, WritesTheTextExactlyInLatin1)
{
    const QString text = QStringLiteral("<?xml version=\"1.0\"?>\r\n<Users caf\u00e9=\"1\"/>");
    ASSERT_TRUE(WriteTextFile(Path("Users.XML"), text));
    // The accented letter becomes the single byte E9, and the line end stays as given.
    EXPECT_EQ(Read("Users.XML"), QByteArray("<?xml version=\"1.0\"?>\r\n<Users caf\xe9=\"1\"/>"));
}

TEST_F(WriteTextFileTest, ReplacesAnExistingFile)
{
    ASSERT_TRUE(WriteTextFile(Path("a.txt"), "a much longer first text"));
    ASSERT_TRUE(WriteTextFile(Path("a.txt"), "short"));
    EXPECT_EQ(Read("a.txt"), "short");
    // An empty text is valid and must truncate the file.
    ASSERT_TRUE(WriteTextFile(Path("a.txt"), ""));
    EXPECT_EQ(Read("a.txt"), "");
}

TEST_F(WriteTextFileTest, AMissingFolderGivesFalseAndCreatesNothing)
{
    EXPECT_FALSE(WriteTextFile(Path("missing/a.txt"), "text"));
    EXPECT_FALSE(QDir(Path("missing")).exists());
    // Hidden entries are listed as well, so a leftover temporary file would show.
    EXPECT_TRUE(QDir(Dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden).isEmpty());
}

TEST_F(WriteTextFileTest, ATextLatin1CannotHoldLeavesTheFileAsItWas)
{
    ASSERT_TRUE(WriteTextFile(Path("a.txt"), "old"));
    // The euro sign, U+20AC, lies beyond the last Latin-1 character, U+00FF.
    EXPECT_FALSE(WriteTextFile(Path("a.txt"), QStringLiteral("price 5 \u20ac")));
    EXPECT_EQ(Read("a.txt"), "old");
}

TEST_F(WriteTextFileTest, AFullDiskReportsFailureAndKeepsTheOldFile)
{
    ASSERT_TRUE(WriteTextFile(Path("a.txt"), "old"));
    const QString path = Path("a.txt");
    // The 3000 characters take one byte each, three times the limit of 1000.
    EXPECT_EQ(test::SaveWithFileSizeLimit(1000, [&path] { return WriteTextFile(path, QString(3000, QLatin1Char('x'))); }),
              test::TLimitedSave::ReportedFailure);
    EXPECT_EQ(Read("a.txt"), "old");
}

} // namespace
} // namespace qorv
