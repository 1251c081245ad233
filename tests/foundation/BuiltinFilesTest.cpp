/*
 * Checks the starter texts, time stamps and writers behind a program's built-in files. Starter
 * texts are compared with literals byte by byte and also read back through ParseRoot, because an
 * exact match alone would not prove them well formed. The writer tests work in a temporary folder:
 * they place content, set the file's stamp, call a writer, and then look at both content and
 * stamp. They share the stamps defined near the top and rely on their order, Stamp2019 before
 * JustBefore2020 before Stamp2020. The closing tests cover the table of built-in files, the errors
 * for unknown names, and the edition range.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "foundation/BuiltinFiles.h"
#include "foundation/Exception.h"
#include "TestFiles.h"

using namespace qorv;
using namespace qorv::test;

namespace {

// The root's name and the attributes of the first element, or the parse error.
struct Parsed
{
    // Stays empty when the whole text parsed, so the tests use isEmpty() as their sign of success.
    QString error;
    QString root;
    QXmlStreamAttributes attributes;
};

// Reads on to the end of the text instead of stopping at the root, so a fault further in, such as
// a missing end tag, is reported too.
Parsed ParseRoot(const QByteArray &text)
{
    Parsed p;
    QXmlStreamReader reader(text);
    while (!reader.atEnd()) {
        reader.readNext();
        // The root's name is empty until the first start element, so nested elements are passed
        // over. In the loop status text, LoopStatusItem would otherwise replace LoopStatus.
        if (reader.isStartElement() && p.root.isEmpty()) {
            p.root = reader.name().toString();
            p.attributes = reader.attributes();
        }
    }
    if (reader.hasError())
        p.error = reader.errorString();
    return p;
}

// Includes its own CR LF, so a body can be appended directly. It is 45 bytes long.
const QByteArray Decl = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n";

// The seconds are even, so packing at two-second grain loses nothing and a file stamped with this
// value reads back equal.
const quint32 Stamp2020 = DateTimeToFileStamp(QDateTime(QDate(2020, 6, 15), QTime(12, 0, 0)));
const quint32 Stamp2019 = DateTimeToFileStamp(QDateTime(QDate(2019, 1, 1), QTime(8, 0, 0)));
// Two seconds before Stamp2020: the finest difference a stamp can show.
const quint32 JustBefore2020 = DateTimeToFileStamp(QDateTime(QDate(2020, 6, 15), QTime(11, 59, 58)));

} // namespace

TEST(BuiltinTexts, EmptyDocumentsAreThreeLinesWithoutTrailingLineEnd)
{
    const struct { QByteArray (*builder)(); const char *body; } cases[] = {
        {DefaultUsersXml, "<Users NextID=\"0\">\r\n</Users>"},
        {DefaultActivitiesXml, "<Activities>\r\n</Activities>"},
        {DefaultEventHistoriesXml, "<EventHistories>\r\n</EventHistories>"},
        {DefaultLoopsXml, "<Loops>\r\n</Loops>"},
        {DefaultTrainingXml, "<Training>\r\n</Training>"},
        {DefaultHistoryReportXml, "<History>\r\n</History>"},
        {DefaultDeviceStatusReportXml, "<Status>\r\n</Status>"},
        {DefaultSensitivityReportXml, "<Sensitivity>\r\n</Sensitivity>"},
        {DefaultProjectValidationXml, "<ProjectValidation>\r\n</ProjectValidation>"},
        {DefaultMappingErrorsXml, "<MappingErrors LastUpdate=\"N/A\">\r\n</MappingErrors>"},
        {DefaultMessageCountersXml, "<MessageCounters LastUpdate=\"N/A\">\r\n</MessageCounters>"},
        {DefaultAnalogStatusXml, "<AnalogStatus  LastUpdate=\"N/A\">\r\n</AnalogStatus>"},
        {DefaultDeviceStatusHistoryXml, "<DeviceStatusHistory>\r\n</DeviceStatusHistory>"},
        {DefaultUserKeysXml, "<UserKeys>\r\n</UserKeys>"},
        {DefaultCorrelationsXml, "<Correlations>\r\n</Correlations>"},
    };
    // The comparison is exact down to blanks, so the two blanks after AnalogStatus in the table
    // are part of the expected text.
    for (const auto &c : cases) {
        const QByteArray text = c.builder();
        EXPECT_EQ(text, Decl + c.body);
        EXPECT_TRUE(ParseRoot(text).error.isEmpty()) << c.body;
    }
    // The declaration takes 45 bytes, the opening tag 18, CR LF 2 and the closing tag 8, which
    // makes 73. A line end after the closing tag would give 75.
    EXPECT_EQ(DefaultUsersXml().size(), 73);
}

// These two texts start with item rows filled with zeros. Attribute names are case-sensitive in
// XML, so the mix of ActDevices and actMapping is pinned as it stands.
TEST(BuiltinTexts, DiagnosticsStartersHaveTheirItemLines)
{
    EXPECT_EQ(DefaultLoopStatusXml(),
              Decl
                  + "<LoopStatus LastUpdate=\"N/A\" PanelType=\"0\" PanelDBRev=\"0\" DACTDBRev=\"0\" "
                    "OHReceiverRev=\"0\" OPNotifierRev=\"0\" LoopDeviceRev=\"0\" PseudoDeviceRev=\"0\" "
                    "Unattended=\"0\" PanelBrand=\"0\" PanelOptions=\"0\">\r\n"
                    "<LoopStatusItem DateTime=\"N/A\" B1=\"0\" B2=\"0\" B3=\"0\" B4=\"0\" B5=\"0\" B6=\"0\" "
                    "B7=\"0\" B8=\"0\"/>\r\n"
                    "</LoopStatus>");
    EXPECT_EQ(DefaultLoopProgressXml(),
              Decl
                  + "<LoopProgress LastUpdate=\"N/A\">\r\n"
                    "<LoopProgressItem Loop=\"1\" LastUpdate=\"N/A\" ActDevices=\"0\" ActSerial=\"0\" "
                    "actMapping=\"0\" ActEOL=\"0\" expDevices=\"0\" expMapping=\"0\" expEOL=\"0\"/>\r\n"
                    "<LoopProgressItem Loop=\"2\" LastUpdate=\"N/A\" ActDevices=\"0\" ActSerial=\"0\" "
                    "actMapping=\"0\" ActEOL=\"0\" expDevices=\"0\" expMapping=\"0\" expEOL=\"0\"/>\r\n"
                    "</LoopProgress>");
    EXPECT_TRUE(ParseRoot(DefaultLoopStatusXml()).error.isEmpty());
    EXPECT_TRUE(ParseRoot(DefaultLoopProgressXml()).error.isEmpty());
}

TEST(BuiltinTexts, ProjectXmlHasItsAttributesInOrder)
{
    // StartDate is written as days since 30 December 1899 with the time as a fraction: 1 March
    // 2013 is day 41334, and noon adds .5.
    const QDateTime start(QDate(2013, 3, 1), QTime(12, 0, 0));
    EXPECT_EQ(DefaultProjectXml("Site", "01_00_00", start),
              Decl
                  + "<Project Name=\"Site\" Version=\"01_00_00\" StartDate=\"41334.5\" ContactName=\"\" "
                    "Address1=\"\" Address2=\"\" City=\"\" State=\"\" PostalCode=\"\" Country=\"US\" "
                    "Phone=\"\" FAX=\"\" EMail=\"\" Comment=\"\" Changes=\"\" RegionCounter=\"1\" "
                    "SiteCounter=\"1\" PanelCounter=\"1\" />");
}

TEST(BuiltinTexts, ProjectNamesAreEscaped)
{
    // The names cover markup characters, both kinds of quote, white space and non-Latin-1
    // characters. An XML parser turns a raw tab, CR or LF in an attribute into a blank, so these
    // survive only as character references. The last name ends in a character that QString holds
    // as two units but XML must see as one.
    const QString names[] = {
        QStringLiteral("A&B<\""),
        QStringLiteral("x>y 'q'"),
        QStringLiteral("tab\tcr\rlf\n"),
        QStringLiteral("Zoé \u20ac \U0001F525"),
    };
    for (const QString &name : names) {
        const Parsed p = ParseRoot(DefaultProjectXml(name, "v&1"));
        ASSERT_TRUE(p.error.isEmpty()) << p.error.toStdString();
        EXPECT_EQ(p.root, "Project");
        EXPECT_EQ(p.attributes.value("Name").toString(), name);
        EXPECT_EQ(p.attributes.value("Version").toString(), "v&1");
    }
    // A control character XML cannot carry is left out rather than breaking the document.
    const Parsed p = ParseRoot(DefaultProjectXml(QStringLiteral("a\x01" "b"), "v"));
    EXPECT_TRUE(p.error.isEmpty());
    EXPECT_EQ(p.attributes.value("Name").toString(), "ab");
    // The document is ISO-8859-1, where é is the single byte E9. The euro sign has no place there,
    // so it becomes a reference to its decimal code, 0x20AC = 8364.
    EXPECT_EQ(XmlAttributeText(QStringLiteral("é\u20ac")), QByteArray("\xe9&#8364;"));
}

TEST(FileStamps, PackAtTwoSecondGrainAndCompareUnsigned)
{
    const QDateTime t(QDate(2013, 3, 15), QTime(10, 20, 31));
    const quint32 s = DateTimeToFileStamp(t);
    // The fields are year less 1980, month, day, hour, minute and half seconds, from the top bit
    // down. 2013 gives 33, and 31 seconds give 15, which unpacks to 30.
    EXPECT_EQ(s, quint32(33) << 25 | 3u << 21 | 15u << 16 | 10u << 11 | 20u << 5 | 15u);
    EXPECT_EQ(FileStampToDateTime(s), QDateTime(QDate(2013, 3, 15), QTime(10, 20, 30)));
    EXPECT_EQ(DateTimeToFileStamp(FileStampToDateTime(s)), s);

    const quint32 late = DateTimeToFileStamp(QDateTime(QDate(2050, 1, 1), QTime(0, 0)));
    // 2050 less 1980 is 70, which needs the top bit of the seven-bit year. As a signed number this
    // stamp would be negative and sort before Stamp2020, hence the unsigned comparison.
    EXPECT_NE(late & 0x80000000u, 0u);
    EXPECT_GT(late, Stamp2020);
    // Dates before 1980 and invalid dates both pack to 0. Unpacking 0 gives month 0 and day 0,
    // which is no date, so 0 can stand for no stamp.
    EXPECT_EQ(DateTimeToFileStamp(QDateTime(QDate(1979, 12, 31), QTime(0, 0))), 0u);
    EXPECT_EQ(DateTimeToFileStamp(QDateTime()), 0u);
    EXPECT_FALSE(FileStampToDateTime(0).isValid());
}

TEST(Writers, IfOutdatedComparesStamps)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ConvPanel.xtr");

    // Missing: written and stamped.
    WriteTextFileIfOutdated(path, "new", Stamp2020);
    EXPECT_EQ(ReadBytes(path), "new");
    EXPECT_EQ(FileDateStamp(path), Stamp2020);

    // Equal stamp: left alone.
    WriteBytes(path, "edited");
    // Writing the content changes the file's time, so the stamp has to be set after WriteBytes for
    // the comparison to see the intended value.
    SetStamp(path, Stamp2020);
    WriteTextFileIfOutdated(path, "new", Stamp2020);
    EXPECT_EQ(ReadBytes(path), "edited");

    // Older: rewritten and stamped.
    SetStamp(path, JustBefore2020);
    WriteTextFileIfOutdated(path, "new", Stamp2020);
    EXPECT_EQ(ReadBytes(path), "new");
    EXPECT_EQ(FileDateStamp(path), Stamp2020);

    // Newer (edited by a user): left alone, also when the program's stamp has its top bit clear and
    // the file's is set.
    WriteBytes(path, "user's");
    const quint32 late = DateTimeToFileStamp(QDateTime(QDate(2050, 1, 1), QTime(0, 0)));
    SetStamp(path, late);
    WriteTextFileIfOutdated(path, "new", Stamp2020);
    EXPECT_EQ(ReadBytes(path), "user's");
    EXPECT_EQ(FileDateStamp(path), late);

    // A missing file gives -1, which no unsigned 32-bit stamp can equal.
    EXPECT_EQ(FileDateStamp(dir.filePath("missing")), -1);
}

TEST(Writers, IfMissingNeverTouchesAFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Users.XML");
    WriteTextFileIfMissing(path, DefaultUsersXml());
    EXPECT_EQ(ReadBytes(path), DefaultUsersXml());

    // An empty file still exists. This tells a check for existence from a check for content, which
    // would refill the file here.
    WriteBytes(path, "");
    SetStamp(path, Stamp2020);
    WriteTextFileIfMissing(path, DefaultUsersXml());
    EXPECT_EQ(ReadBytes(path), "");
    EXPECT_EQ(FileDateStamp(path), Stamp2020);
}

TEST(Writers, WriteOverAFolderFailsClearly)
{
    QTemporaryDir dir;
    // Something that is no file stands where the file goes: the write fails with a clear error.
    const QString path = dir.filePath("Device.xtr");
    ASSERT_TRUE(QDir().mkdir(path));
    const qint64 before = FileDateStamp(path);
    try {
        // The folder was created just now, so a stamp one year ahead makes it count as outdated.
        // With an older stamp the writer would leave it alone and no error would arise.
        WriteTextFileIfOutdated(path, "text", DateTimeToFileStamp(QDateTime::currentDateTime().addYears(1)));
        ADD_FAILURE() << "no error";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().startsWith("Cannot write " + path)) << e.what();
    }
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_EQ(FileDateStamp(path), before);

}

TEST(Writers, FailedRewriteKeepsTheOldFileAndItsStamp)
{
    // The save file's temporary name (the name plus a suffix) is too long for the file system, so
    // the new text cannot be written even by root; the old file must stay as it was.
    QTemporaryDir dir;
    // At 250 characters the name still fits the usual limit of 255, so the file itself can be
    // created; the longer temporary name cannot.
    const QString old = dir.filePath(QString(250, 'x'));
    WriteBytes(old, "old");
    SetStamp(old, Stamp2019);
    EXPECT_THROW(WriteTextFileIfOutdated(old, "new", Stamp2020), Exception);
    EXPECT_EQ(ReadBytes(old), "old");
    EXPECT_EQ(FileDateStamp(old), Stamp2019);
}

TEST(BuiltinTable, OneRowPerFileAndEveryBuilderGivesText)
{
    QSet<QString> names;
    for (const TBuiltinFile &file : BuiltinFiles()) {
        // Names are compared in upper case because two that differ only in case would be the same
        // file on a file system that ignores case.
        EXPECT_FALSE(names.contains(file.FileName.toUpper())) << file.FileName.toStdString();
        names.insert(file.FileName.toUpper());
        EXPECT_FALSE(file.Builder().isEmpty()) << file.FileName.toStdString();
        EXPECT_EQ(QFileInfo(file.FileName).fileName(), file.FileName); // no folders
    }
    EXPECT_TRUE(names.contains("USERS.XML"));
    EXPECT_THROW(WriteBuiltinFile("NoSuch.xtr", QDir::tempPath(), Stamp2020), Exception);
    EXPECT_THROW(BuiltinDataText("no/such/text"), Exception);
}

TEST(Editions, TheAddressableAreThreeToSix)
{
    // Runs from 0 to 7 so that both edges are tested from both sides: 2 and 7 must be refused, 3
    // and 6 accepted.
    for (quint8 edition = 0; edition < 8; ++edition)
        EXPECT_EQ(IsAddressableEdition(edition), edition >= 3 && edition <= 6) << int(edition);
}
