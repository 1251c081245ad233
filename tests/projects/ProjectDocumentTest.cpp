// The project document: a new project read back, the description of changes on line 2, saves that
// write nothing when the file is gone, and loads that fail.
#include "HeldWriteLock.h"
#include "ProjectFixture.h"

#include "projects/IProject.h"
#include "projects/ProjectVersions.h"

#include <QFile>

#include <thread>

namespace qorv::test {
namespace {

using ProjectDocumentTest = ProjectFixture;

// Checks the fixture's new file twice: as raw bytes against DefaultProjectXml, then through
// LoadProject, so that a mistake in the writer cannot be hidden by a matching one in the reader.
TEST_F(ProjectDocumentTest, NewProjectReadsBackItsDefaults)
{
    const QByteArray bytes = ReadBytes(ProjectXml());
    const auto withoutDate = [](QByteArray text) {
        // The 11 is the length of StartDate=" with its quote, so start is the first character of
        // the value. Only the value goes, leaving StartDate="", and the comparison does not depend
        // on the day of the run.
        const qsizetype start = text.indexOf("StartDate=\"") + 11;
        return text.remove(start, text.indexOf('"', start) - start);
    };
    EXPECT_EQ(withoutDate(bytes), withoutDate(DefaultProjectXml("P", "01_00_00")));
    EXPECT_EQ(bytes.count("\r\n"), 1);
    EXPECT_TRUE(bytes.endsWith(" />"));

    const IProject::IXMLProject root = IProject::LoadProject(ProjectXml());
    EXPECT_EQ(root.Name(), "P");
    EXPECT_EQ(root.Version(), "01_00_00");
    EXPECT_EQ(root.Country(), "US");
    EXPECT_EQ(root.RegionCounter(), "1");
    EXPECT_EQ(root.SiteCounter(), "1");
    EXPECT_EQ(root.PanelCounter(), "1");
    EXPECT_EQ(root.Changes(), "");
    EXPECT_EQ(root.Count(), 0);
    // QStringList compares in order, so this fixes the sequence of the attributes as well as their
    // names. Its 18 entries match the descriptor's count below.
    const QStringList expected{"Name",    "Version", "StartDate", "ContactName", "Address1", "Address2",
                               "City",    "State",   "PostalCode", "Country",    "Phone",    "FAX",
                               "EMail",   "Comment", "Changes",   "RegionCounter", "SiteCounter", "PanelCounter"};
    EXPECT_EQ(root.AttributeNames(), expected);
    EXPECT_EQ(IProject::TXMLProjectType::Descriptor().AttributeCount(), 18);
    EXPECT_EQ(IProject::TXMLRegionType::Descriptor().AttributeCount(), 13);
    EXPECT_EQ(IProject::TXMLPanelType::Descriptor().AttributeCount(), 3);
}

TEST_F(ProjectDocumentTest, ChangesKeepTheirLineBreaksOnLineTwo)
{
    EXPECT_EQ(ChangesToStored("a\r\nb"), "a&#13;&#10;b");
    // A lone line feed is stored like a CR LF pair, so "a\nb" would come back as "a\r\nb".
    EXPECT_EQ(ChangesToStored("a\nb"), "a&#13;&#10;b");
    Project.SetChanges(ChangesToStored("a\r\nb"));
    ASSERT_TRUE(Project.Save());
    const QByteArray line2 = Line2(ProjectXml());
    EXPECT_TRUE(line2.startsWith("<Project "));
    // The stored text itself contains ampersands, and the XML writer escapes them again: &#13;
    // becomes &amp;#13; in the file. The parser undoes one level and StoredToChanges the other, so
    // no real line break splits the tag.
    EXPECT_TRUE(line2.contains("Changes=\"a&amp;#13;&amp;#10;b\"")) << line2.constData();
    ASSERT_TRUE(Project.OpenProjectFile(ProjectXml()));
    EXPECT_EQ(StoredToChanges(Project.Changes()), "a\r\nb");
}

TEST_F(ProjectDocumentTest, EverySaveKeepsTheProjectTagOnLineTwo)
{
    // Nothing here calls Save: the insert and delete commands write the file themselves, and it is
    // read after each one. 27 new regions less 10 deleted leave the 17 expected at the end.
    for (int i = 0; i < 27; ++i) {
        ASSERT_TRUE(Project.InsertPanelInNewRegion(i % 3, QStringLiteral("PANEL%1").arg(i), TPanelType::KelmA));
        EXPECT_TRUE(Line2(ProjectXml()).startsWith("<Project ")) << i;
        EXPECT_TRUE(Line2(ProjectXml()).contains("Changes=")) << i;
    }
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(Project.DeleteRegion(i % 2));
        EXPECT_TRUE(Line2(ProjectXml()).startsWith("<Project ")) << i;
        EXPECT_TRUE(Line2(ProjectXml()).contains("Changes=")) << i;
    }
    EXPECT_EQ(Project.RegionCount(), 17);
}

// A save writes only a document that differs from what its file holds; the file is replaced behind
// the store's back here, so that a write shows.
TEST_F(ProjectDocumentTest, ASaveWritesOnlyWhatDiffersFromTheFile)
{
    const QByteArray marker = "not written";
    // The marker is no project at all, so a save that writes anything replaces it. Save still
    // returns true when it has nothing to write.
    WriteBytes(ProjectXml(), marker);
    ASSERT_TRUE(Project.Save());
    EXPECT_EQ(ReadBytes(ProjectXml()), marker) << "nothing changed";
    Project.GetProjectProperty(QStringLiteral("ItemName"));
    Project.Document().City();
    Project.Outline();
    ASSERT_TRUE(Project.Save());
    EXPECT_EQ(ReadBytes(ProjectXml()), marker) << "only read";
    Project.Document().SetCity(QStringLiteral("Oslo"));
    ASSERT_TRUE(Project.Save());
    EXPECT_TRUE(ReadBytes(ProjectXml()).contains("City=\"Oslo\""));
    WriteBytes(ProjectXml(), marker);
    Project.Document().SetCity(QStringLiteral("Oslo"));
    ASSERT_TRUE(Project.Save());
    EXPECT_EQ(ReadBytes(ProjectXml()), marker) << "set to the value it had";
    // Two changes that cancel out leave the marker in place, so what counts is the resulting
    // content and not whether a setter was called.
    Project.Document().SetCity(QString());
    Project.Document().SetCity(QStringLiteral("Oslo"));
    ASSERT_TRUE(Project.Save());
    EXPECT_EQ(ReadBytes(ProjectXml()), marker) << "changed and changed back";
    Project.Document().Add().SetName(QStringLiteral("R"));
    ASSERT_TRUE(Project.Save());
    EXPECT_TRUE(ReadBytes(ProjectXml()).contains("<Region Name=\"R\"/>"));
}

// The project file is shared: a save waits while another writer writes it, and takes over the lock
// of a writer whose process is gone.
TEST_F(ProjectDocumentTest, ASaveWaitsForAnotherWriterOfTheFile)
{
    const QByteArray before = ReadBytes(ProjectXml());
    Project.Document().SetCity(QStringLiteral("Oslo"));
    THeldWriteLock other(ProjectXml());
    ASSERT_TRUE(other.IsHeld());
    bool saved = false;
    // Save blocks while the lock is held, so it runs on its own thread and this one stays free to
    // release the lock. The flag is read only after join, which makes the read free of a race.
    std::thread saving([&] { saved = Project.Save(); });
    EXPECT_TRUE(other.WaitForAWriter());
    EXPECT_EQ(ReadBytes(ProjectXml()), before);
    other.Release();
    saving.join();
    EXPECT_TRUE(saved);
    EXPECT_TRUE(ReadBytes(ProjectXml()).contains("City=\"Oslo\""));

    // Here nobody will release the lock, so waiting alone could not succeed. The save must take it
    // over and leave no lock file behind.
    WriteLockOfAGoneProcess(LockFileOf(ProjectXml()));
    Project.Document().SetCity(QStringLiteral("Bergen"));
    ASSERT_TRUE(Project.Save()) << Project.SaveError().toStdString();
    EXPECT_TRUE(ReadBytes(ProjectXml()).contains("City=\"Bergen\""));
    EXPECT_FALSE(QFileInfo::exists(LockFileOf(ProjectXml())));
}

TEST_F(ProjectDocumentTest, SaveWithTheFileGoneWritesNothing)
{
    ASSERT_TRUE(QFile::remove(ProjectXml()));
    EXPECT_FALSE(Project.Save());
    EXPECT_FALSE(QFile::exists(ProjectXml()));
    // A command that saves reports the failure too, and does not bring the file back.
    EXPECT_FALSE(Project.InsertRegion(0, "Region 1"));
    EXPECT_FALSE(QFile::exists(ProjectXml()));
}

TEST_F(ProjectDocumentTest, AMalformedFileLeavesTheOpenDocument)
{
    const QString bad = VersionDir + "Bad.XML";
    // A tag cut off, an empty file, a wrong root element and two control bytes. The last needs its
    // explicit length, because a C string would end at its leading zero byte.
    for (const QByteArray &text : {QByteArray("<?xml version=\"1.0\"?>\r\n<Project Name=\"X\""), QByteArray(""),
                                   QByteArray("<Region/>"), QByteArray("\x00\x01", 2)}) {
        WriteBytes(bad, text);
        EXPECT_FALSE(Project.OpenProjectFile(bad));
        EXPECT_EQ(Project.GetProjectProperty("ItemName"), "P");
    }
    EXPECT_FALSE(Project.OpenProjectFile(VersionDir + "Missing.XML"));
    EXPECT_TRUE(Project.IsOpen());
    // The document keeps its own file name after the failures, so a later save still goes to the
    // original file.
    EXPECT_EQ(Project.Document().OwnerDocument()->FileName(), ProjectXml());
}

TEST_F(ProjectDocumentTest, ACounterThatHoldsNoIntegerFails)
{
    Project.Document().SetPanelCounter("x1");
    EXPECT_THROW(Project.NextPanelCounter(), EConvertError);
    // EXPECT_THROW above has shown that the call throws; this block only looks at the text. It
    // still quotes x1, so the first failure left the counter as it was.
    try {
        Project.NextPanelCounter();
    } catch (const Exception &e) {
        EXPECT_STREQ(e.what(), "'x1' is not a valid integer value");
    }
}

TEST_F(ProjectDocumentTest, StartDatesReadWithEitherSeparator)
{
    // Start dates are day numbers counted from 30 December 1899: 45352 is 1 March 2024 and the
    // fraction .5 is noon.
    const QDateTime noon(QDate(2024, 3, 1), QTime(12, 0));
    EXPECT_EQ(StartDateValue("45352.5"), noon);
    EXPECT_EQ(StartDateValue("45352,5"), noon);
    EXPECT_FALSE(StartDateValue("noon").isValid());
}

} // namespace
} // namespace qorv::test
