// Project.XML and Activity.XML come from disk, where anything may have happened to them: every
// truncation and a table of hostile contents fail cleanly and leave what is open alone.
#include "ProjectFixture.h"

#include "projects/ActivityLog.h"

namespace qorv::test {
namespace {

using RobustnessTest = ProjectFixture;

TEST_F(RobustnessTest, TruncatedProjectFilesAreRefused)
{
    ASSERT_TRUE(Project.InsertPanelInNewRegion(0, "PANEL1", TPanelType::TarnD));
    ASSERT_TRUE(Project.InsertSite(0, 1, "Site 2"));
    const QByteArray whole = ReadBytes(ProjectXml());
    const QString copy = VersionDir + "Copy.XML";
    // Every cut that removes part of the root's end tag or more leaves a malformed document.
    const qsizetype lastTag = whole.lastIndexOf("</Project>");
    for (qsizetype size = 0; size < lastTag + 9; ++size) {
        WriteBytes(copy, whole.left(size));
        ASSERT_FALSE(Project.OpenProjectFile(copy)) << size;
    }
    EXPECT_EQ(Project.GetPanelProperty(0, 0, 0, "ItemName"), "PANEL1");
    WriteBytes(copy, whole);
    EXPECT_TRUE(Project.OpenProjectFile(copy));
}

TEST_F(RobustnessTest, HostileProjectFilesFailCleanly)
{
    const QString bad = VersionDir + "Bad.XML";
    const QByteArray declaration = XmlDeclaration() + "\r\n";
    for (const QByteArray &text : {declaration + "<Activities/>", declaration + "<Project><Region>",
                                   declaration + "<Project Name=\"a\" Name=\"b\"/>"}) {
        WriteBytes(bad, text);
        EXPECT_FALSE(Project.OpenProjectFile(bad)) << text.constData();
    }
    EXPECT_EQ(Project.Document().OwnerDocument()->FileName(), ProjectXml());

    // Entity declarations are refused, never expanded.
    WriteBytes(bad, declaration + "<!DOCTYPE x [<!ENTITY a \"b\">]><Project Name=\"&a;\"/>");
    EXPECT_FALSE(Project.OpenProjectFile(bad));
    EXPECT_EQ(Project.Document().OwnerDocument()->FileName(), ProjectXml());

    // Well formed, but with values the system never writes.
    WriteBytes(bad, declaration + "<Project RegionCounter=\"99999999999\" PanelCounter=\" 7 \"><Region><Site>"
                                  "<Panel/><Unknown/></Site></Region><Other/></Project>");
    ASSERT_TRUE(Project.OpenProjectFile(bad));
    EXPECT_THROW(Project.NextRegionCounter(), EConvertError);
    EXPECT_EQ(Project.NextPanelCounter(), 7);
    EXPECT_THROW(Project.NextSiteCounter(), EConvertError); // absent
    EXPECT_EQ(Project.RegionCount(), 1);
    EXPECT_EQ(Project.PanelCount(0, 0), 1);
    EXPECT_EQ(Project.GetPanelProperty(0, 0, 0, "ItemName"), "");
    EXPECT_TRUE(Project.DeletePanel(0, 0, 0)); // a panel without a name deletes no file
    EXPECT_EQ(FilesIn(VersionDir), (QStringList{"Bad.XML", "Project.XML"}));
}

TEST_F(RobustnessTest, TruncatedActivityLogsAreNotHeld)
{
    TActivityLog log;
    const QString fileName = Temp.filePath("Activity.XML");
    ASSERT_TRUE(log.Open(fileName));
    ASSERT_TRUE(log.Add("u", "one"));
    ASSERT_TRUE(log.Add("u", "two"));
    const QByteArray whole = ReadBytes(fileName);
    const qsizetype lastTag = whole.lastIndexOf("</Activities>");
    for (qsizetype size = 0; size < lastTag + 12; ++size) {
        WriteBytes(fileName, whole.left(size));
        ASSERT_FALSE(log.Open(fileName)) << size;
        ASSERT_FALSE(log.Add("u", "x")) << size;
    }
}

} // namespace
} // namespace qorv::test
