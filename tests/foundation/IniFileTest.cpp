/*
 * Checks the reading and writing of INI files, from plain values to damaged files and failed
 * saves. An IniFile takes in the file when it is made, changes are kept in memory, and
 * UpdateFile() writes them out, so many tests save with one object and read with a new one.
 * Untouched text has to come back byte for byte, including comments, line ends, encoding and
 * byte-order marks. What could not be read back is refused when written, and a failed save leaves
 * the old file as it was.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "foundation/IniFile.h"
#include "TestFiles.h"
#include "FileSizeLimit.h"

using qorv::IniFile;
using qorv::test::ReadBytes;
using qorv::test::WriteBytes;

inline namespace ini_file_test {

// Each test gets a folder of its own. Path() only builds a name in it, so the file is missing
// until a test or UpdateFile() makes it.
class IniFileTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString Path(const char *name = "test.ini") const { return dir.filePath(QString::fromLatin1(name)); }
};

} // namespace

TEST_F(IniFileTest, MissingFileReadsDefaults)
{
    IniFile ini(Path("none.ini"));
    EXPECT_EQ(ini.ReadString("S", "K", "dflt"), "dflt");
    EXPECT_EQ(ini.ReadInteger("S", "K", 42), 42);
    EXPECT_TRUE(ini.ReadBool("S", "K", true));
    EXPECT_FALSE(ini.SectionExists("S"));
    // Reading must not create the file.
    EXPECT_FALSE(QFile::exists(Path("none.ini")));
}

TEST_F(IniFileTest, ValuesRoundTripThroughTheFile)
{
    const QString tricky = QStringLiteral("a,b\\c\\\\d;e=f é \"q\"");
    // Blanks around a value and quotes around the whole of it are the delicate ones: blanks are
    // normally trimmed on reading, so these values need protection in the file. An empty value
    // must come back as empty and not as the default "missing".
    const struct { const char *key; QString value; } cases[] = {
        {"Comma", QStringLiteral("a,b,c")},
        {"Backslash", QStringLiteral("C:\\dir\\")},
        {"Accent", QStringLiteral("Zoé")},
        {"Mixed", tricky},
        {"Blanks", QStringLiteral("  padded  ")},
        {"Quoted", QStringLiteral("\"whole\"")},
        {"Empty", QString()},
        {"Euro", QStringLiteral("5 \u20ac")},
    };
    {
        // The block ends this object before the next one is made, so the values read below come
        // from the disk and not from memory.
        IniFile ini(Path());
        for (const auto &c : cases)
            ini.WriteString("Settings", c.key, c.value);
        ASSERT_TRUE(ini.UpdateFile());
    }
    IniFile again(Path());
    for (const auto &c : cases)
        EXPECT_EQ(again.ReadString("Settings", c.key, "missing"), c.value) << c.key;
}

TEST_F(IniFileTest, KeepsCommentsOrderAndUnknownLines)
{
    // The file mixes comments, a blank line and a line that is no key, all with \r\n ends. The
    // keys are out of alphabetical order, so sorting would show.
    const QByteArray original = "; heading comment\r\n"
                                "[Main]\r\n"
                                "Zeta=1\r\n"
                                "Alpha=2\r\n"
                                "\r\n"
                                "# other comment\r\n"
                                "garbage line\r\n"
                                "[Second]\r\n"
                                "Key=v\r\n";
    WriteBytes(Path(), original);
    IniFile ini(Path());
    EXPECT_EQ(ini.ReadSection("Main"), QStringList({"Zeta", "Alpha"}));
    EXPECT_EQ(ini.ReadSections(), QStringList({"Main", "Second"}));
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_EQ(ReadBytes(Path()), original); // untouched file written back byte for byte

    // A new key goes right after the last key of its section, before the blank line and the
    // comment. A new section goes to the end of the file, and both get the file's \r\n.
    ini.WriteString("Main", "Beta", "3");
    ini.WriteString("Third", "New", "x");
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_EQ(ReadBytes(Path()), QByteArray("; heading comment\r\n"
                                            "[Main]\r\n"
                                            "Zeta=1\r\n"
                                            "Alpha=2\r\n"
                                            "Beta=3\r\n"
                                            "\r\n"
                                            "# other comment\r\n"
                                            "garbage line\r\n"
                                            "[Second]\r\n"
                                            "Key=v\r\n"
                                            "[Third]\r\n"
                                            "New=x\r\n"));
}

TEST_F(IniFileTest, Latin1FileStaysLatin1)
{
    // The byte E9 followed by a line end is not valid UTF-8, so the whole file is taken as
    // Latin-1.
    const QByteArray original = "[S]\nName=Zo\xe9\n";
    WriteBytes(Path(), original);
    IniFile ini(Path());
    EXPECT_EQ(ini.ReadString("S", "Name", ""), QStringLiteral("Zoé"));
    // This letter exists in Latin-1, so it is saved as the single byte E7 and the file keeps its
    // encoding.
    ini.WriteString("S", "Other", QStringLiteral("ç"));
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_EQ(ReadBytes(Path()), QByteArray("[S]\nName=Zo\xe9\nOther=\xe7\n"));

    // A character beyond Latin-1 cannot be kept in Latin-1: the file turns UTF-8, nothing is lost.
    ini.WriteString("S", "Euro", QStringLiteral("\u20ac"));
    ASSERT_TRUE(ini.UpdateFile());
    IniFile again(Path());
    EXPECT_EQ(again.ReadString("S", "Name", ""), QStringLiteral("Zoé"));
    EXPECT_EQ(again.ReadString("S", "Euro", ""), QStringLiteral("\u20ac"));
}

TEST_F(IniFileTest, NamesIgnoreCaseAndFirstOccurrenceCounts)
{
    // The key occurs twice in one section and again in a second section whose name differs only in
    // case. The first, "first", is the one that counts, without its blanks.
    WriteBytes(Path(), "[Forms]\nKey = first \nkey=second\n[FORMS]\nKey=third\n");
    IniFile ini(Path());
    EXPECT_EQ(ini.ReadString("forms", "KEY", ""), "first");
    EXPECT_TRUE(ini.ValueExists("FoRmS", "kEy"));
    ini.WriteString("FORMS", "KEY", "new");
    EXPECT_EQ(ini.ReadString("Forms", "Key", ""), "new");
    // The key is listed once, spelled as in the last write, although the file had it twice.
    EXPECT_EQ(ini.ReadSection("Forms"), QStringList({"KEY"}));
}

TEST_F(IniFileTest, BlanksAroundNamesReplaceTheValueInsteadOfHidingTheWrite)
{
    IniFile ini(Path());
    ini.WriteString("S", "A", "old");
    // Names are trimmed before the lookup, so this replaces "old". Stored as a second key it would
    // be trimmed on reading and stay hidden behind the first one.
    ini.WriteString(" S ", " A ", "new");
    EXPECT_EQ(ini.ReadString("S", "A", ""), "new");
    EXPECT_EQ(ini.ReadSections(), QStringList({"S"}));
    EXPECT_EQ(ini.Text(), "[S]\nA=new\n");
}

TEST_F(IniFileTest, IntegersAndFlags)
{
    WriteBytes(Path(), "[S]\nTwo=2\nYes=yes\nNeg=-5\nHex=0x10\nPart=12abc\nBlank=\n");
    IniFile ini(Path());
    EXPECT_EQ(ini.ReadInteger("S", "Two", 0), 2);
    EXPECT_EQ(ini.ReadInteger("S", "Neg", 0), -5);
    // A value counts as a number only if the whole of it is a decimal one. "0x10", "12abc" and an
    // empty value give the default 9, not 16, 12 or 0.
    EXPECT_EQ(ini.ReadInteger("S", "Hex", 9), 9);
    EXPECT_EQ(ini.ReadInteger("S", "Part", 9), 9);
    EXPECT_EQ(ini.ReadInteger("S", "Blank", 9), 9);
    // A flag is read as a number, and 2 counts as true.
    EXPECT_TRUE(ini.ReadBool("S", "Two", false));
    // "yes" is no number, so the default is returned. Asking with both defaults shows that the
    // word itself is not understood.
    EXPECT_FALSE(ini.ReadBool("S", "Yes", false));
    EXPECT_TRUE(ini.ReadBool("S", "Yes", true));
    ini.WriteBool("S", "Flag", true);
    ini.WriteInteger("S", "Int", -7);
    EXPECT_EQ(ini.ReadString("S", "Flag", ""), "1");
    EXPECT_EQ(ini.ReadString("S", "Int", ""), "-7");
}

TEST_F(IniFileTest, DeleteKeyAndEraseSection)
{
    WriteBytes(Path(), "[A]\nx=1\ny=2\n[B]\nz=3\n[C]\nw=4\n");
    IniFile ini(Path());
    ini.DeleteKey("A", "x");
    // The heading goes together with the keys of the section, while the sections around it stay in
    // order.
    ini.EraseSection("B");
    // Deleting from a section that does not exist does nothing and must not create it.
    ini.DeleteKey("Nope", "x");
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_EQ(ReadBytes(Path()), QByteArray("[A]\ny=2\n[C]\nw=4\n"));
}

TEST_F(IniFileTest, RefusesWritesThatWouldNotReadBack)
{
    IniFile ini(Path());
    ini.WriteString("S", "Keep", "old");
    // A refused write leaves the old value. Saved as they are, the others would change their
    // meaning: "a=b=v" reads as key "a" with value "b=v", ";c=v" is a comment, and "=v" has no key
    // name.
    ini.WriteString("S", "Keep", "line\nbreak");
    ini.WriteString("S", "a=b", "v");
    ini.WriteString("S", ";c", "v");
    ini.WriteString("S", "", "v");
    EXPECT_EQ(ini.ReadString("S", "Keep", ""), "old");
    EXPECT_EQ(ini.ReadSection("S"), QStringList({"Keep"}));
    EXPECT_FALSE(IniFile::IsStorable("a\rb"));

    // Half of a character beyond the basic plane would be saved as "?".
    const QString emoji = QString::fromUtf8("\xF0\x9F\x94\xA5");
    // Qt holds this character as two 16-bit units, so left(1) and right(1) each give a half that
    // has no valid UTF-8 form. A half inside longer text must be found too.
    for (const QString &half : {emoji.left(1), emoji.right(1), QStringLiteral("x") + emoji.left(1)}) {
        EXPECT_FALSE(IniFile::IsStorable(half));
        ini.WriteString("S", "Keep", half);
        EXPECT_EQ(ini.ReadString("S", "Keep", ""), "old");
    }
    ini.WriteString("S", "Whole", emoji);
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_EQ(IniFile(Path()).ReadString("S", "Whole", ""), emoji);
}

// What is read is written back as read, byte-order marks included.
TEST_F(IniFileTest, ByteOrderMarksAreKept)
{
    const QByteArray bom("\xef\xbb\xbf");
    // One mark, three marks and none: the bytes before the new section must come back unchanged
    // each time.
    for (const QByteArray &text : {bom + "[S]\nk=v\n", bom + bom + bom + "[S]\nk=v\n", QByteArray("[S]\nk=v\n")}) {
        WriteBytes(Path(), text);
        IniFile ini(Path());
        ini.WriteString("T", "x", "1");
        ASSERT_TRUE(ini.UpdateFile());
        EXPECT_EQ(ReadBytes(Path()), text + "[T]\nx=1\n");
        // A fresh reading has to find the same sections as the object that wrote the file, so the
        // marks may not change meaning through the save.
        EXPECT_EQ(IniFile(Path()).ReadSections(), ini.ReadSections());
    }
}

TEST_F(IniFileTest, MalformedInputReadsWithoutHarm)
{
    // The binary case gives its length because it contains zero bytes, where a plain C string
    // would end.
    const struct { QByteArray bytes; const char *expected; } cases[] = {
        {QByteArray("[unterminated\nk=v\n"), "default"},       // no section: the key belongs to none
        {QByteArray("=novalue\n[S]\n=x\nk\n"), "default"},    // lines without a key name
        {QByteArray("\xff\xfe\x00[S]\x00k=v", 9), "default"}, // binary garbage
        {QByteArray("[S]\nk=v"), "v"},                          // no line end after the last line
        {QByteArray("\xef\xbb\xbf[S]\r\nk=v\r\n"), "v"},        // UTF-8 byte-order mark
        {QByteArray(), "default"},
    };
    for (const auto &c : cases) {
        WriteBytes(Path(), c.bytes);
        IniFile ini(Path());
        EXPECT_EQ(ini.ReadString("S", "k", "default"), QString::fromLatin1(c.expected)) << c.bytes.toHex().constData();
        // Strange contents are no reason to refuse the save: the file was read, so it can be
        // written back.
        EXPECT_TRUE(ini.UpdateFile());
    }
}

TEST_F(IniFileTest, UpdateFileMakesTheFolderAndFailsCleanly)
{
    // Neither a nor b exists yet, so the save has to make both levels.
    IniFile nested(dir.filePath("a/b/c.ini"));
    nested.WriteString("S", "k", "v");
    EXPECT_TRUE(nested.UpdateFile());
    EXPECT_EQ(IniFile(dir.filePath("a/b/c.ini")).ReadString("S", "k", ""), "v");

    // A plain file where the folder should be: the write fails and reports it.
    WriteBytes(Path("blocker"), "x");
    // Making the object succeeds even here; the failure shows when UpdateFile() is called.
    IniFile blocked(dir.filePath("blocker/c.ini"));
    blocked.WriteString("S", "k", "v");
    EXPECT_FALSE(blocked.UpdateFile());
}

TEST_F(IniFileTest, Latin1TextThatLooksLikeUtf8KeepsItsMeaning)
{
    // "Ã©" in Latin-1 is the UTF-8 form of "é"; the invalid byte makes the file read as Latin-1.
    WriteBytes(Path(), "[S]\nA=\xc3\xa9\nB=\xff\n");
    IniFile ini(Path());
    EXPECT_EQ(ini.ReadString("S", "A", ""), QStringLiteral("Ã©"));
    // Without the FF byte the rest would be valid UTF-8, and the bytes C3 A9 would read as "é".
    // The save therefore has to store A in a form that still reads as the two characters.
    ini.WriteString("S", "B", "x"); // the only byte that was not UTF-8 goes
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_EQ(IniFile(Path()).ReadString("S", "A", ""), QStringLiteral("Ã©"));
    // Saving once more must change nothing, or the text would be converted again with each save.
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_EQ(IniFile(Path()).ReadString("S", "A", ""), QStringLiteral("Ã©"));
}

TEST_F(IniFileTest, EveryLineKeepsItsLineEnd)
{
    // A line ends with \n or \r\n, and an extra \r before that belongs to the line's text. A new
    // value replaces this text, so "k=1\r\r\n" becomes "k=9\r\n" and a last line "k=1\r" becomes
    // "k=9". In the last case k is new: "z=2" has no line end, so it first gets the file's \r\n
    // and the new line follows.
    const struct { QByteArray original, edited; } cases[] = {
        {"[S]\r\r\nk=1\r\r\nz=2\r\n", "[S]\r\r\nk=9\r\nz=2\r\n"},
        {"[S]\nk=1\r\nz=2\n", "[S]\nk=9\r\nz=2\n"},
        {"[S]\r\nk=1\nz=2\r", "[S]\r\nk=9\nz=2\r"},
        {"[S]\nz=2\nk=1\r", "[S]\nz=2\nk=9"},
        {"[S]\r\nz=2", "[S]\r\nz=2\r\nk=9\r\n"},
    };
    for (const auto &c : cases) {
        WriteBytes(Path(), c.original);
        IniFile ini(Path());
        EXPECT_EQ(ini.ReadString("S", "z", ""), "2") << c.original.toHex().constData();
        // Saved first without a change, so a difference found later can only come from the edit.
        ASSERT_TRUE(ini.UpdateFile());
        EXPECT_EQ(ReadBytes(Path()), c.original);
        ini.WriteString("S", "k", "9");
        ASSERT_TRUE(ini.UpdateFile());
        EXPECT_EQ(ReadBytes(Path()), c.edited);
    }
}

TEST_F(IniFileTest, EverySectionNameThatIsAcceptedReadsBack)
{
    // Several names look like INI syntax: a bracket, a comment sign, an equals sign, or nothing at
    // all. Inside a heading they must be plain text.
    const QString names[] = {
        QStringLiteral("Plain"), QStringLiteral(" Padded "), QStringLiteral("[Bracket"), QStringLiteral(";Semi"),
        QStringLiteral("#Hash"), QStringLiteral("a=b"), QStringLiteral("Zoé"), QStringLiteral("\u20ac"),
        QStringLiteral("\"q\""), QString(), QStringLiteral("tab\there"),
    };
    {
        IniFile ini(Path());
        // Each value contains its section's name, so two sections that were mixed up would show.
        for (const QString &name : names)
            ini.WriteString(name, "Key", QStringLiteral("in ") + name);
        ASSERT_TRUE(ini.UpdateFile());
    }
    IniFile again(Path());
    for (const QString &name : names)
        EXPECT_EQ(again.ReadString(name, "Key", "missing"), QStringLiteral("in ") + name) << name.toStdString();
}

TEST_F(IniFileTest, AFileThatCannotBeReadIsNeverReplaced)
{
    const QByteArray original = "[S]\nSecret=1\n";
    WriteBytes(Path(), original);
    // Nobody may read it: not its owner, nor root's child that runs as another user.
    ASSERT_TRUE(QFile::setPermissions(Path(), QFileDevice::WriteOwner));
    // The folder is opened to everybody, so the other user can create and replace files in it. The
    // save must then fail because of the unreadable file and not because of the folder.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7777)));
    const QString path = Path();
    EXPECT_EQ(qorv::test::SaveAsOrdinaryUser([&path] {
                  // A missing file reads as empty, but an unreadable one must not be taken for
                  // that: the save would then replace the file with only "Other" in it and lose
                  // "Secret".
                  IniFile ini(path);
                  ini.WriteString("S", "Other", "2");
                  return ini.UpdateFile();
              }),
              qorv::test::TLimitedSave::ReportedFailure);
    // Reading is allowed again, since the comparison needs it.
    ASSERT_TRUE(QFile::setPermissions(Path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_EQ(ReadBytes(Path()), original);
}

TEST_F(IniFileTest, AFullDiskFailsTheWriteAndKeepsTheOldFile)
{
    const QByteArray original = "[S]\nk=old\n";
    WriteBytes(Path(), original);
    const QString path = Path();
    // The value alone has 3000 characters against a limit of 1000 bytes, so the write breaks off
    // part way.
    EXPECT_EQ(qorv::test::SaveWithFileSizeLimit(1000,
                                                [&path] {
                                                    IniFile ini(path);
                                                    ini.WriteString("S", "k", QString(3000, QLatin1Char('x')));
                                                    return ini.UpdateFile();
                                                }),
              qorv::test::TLimitedSave::ReportedFailure);
    // The old text is complete, so the new contents were not written over the file in place.
    EXPECT_EQ(ReadBytes(Path()), original);
}
