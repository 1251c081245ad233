// The addressable panel extension document: its new text, binding, loader and file writer.
#include "documents/ITovraPanelExtension.h"
#include "QStringPrinter.h"
#include "TestFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qorv::ITovraPanelExtension {
namespace {

using test::ReadBytes;

// SetUp runs before each test and writes the default document into a fresh folder, so tests may
// change or save Main.EXT without affecting one another.
class ExtensionFile : public testing::Test
{
protected:
    void SetUp() override
    {
        Path = Dir.filePath("Main.EXT");
        WriteDocumentFile(Path, DefaultTovraPanelExtensionXml());
    }
    QTemporaryDir Dir;
    QString Path;
};

TEST(ExtensionText, IsTheSevenLinesExactly)
{
    EXPECT_EQ(DefaultTovraPanelExtensionXml(), QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
                                                          "<TovraPanelExtension>\r\n"
                                                          "\t<Correlations>\r\n"
                                                          "\t</Correlations>\r\n"
                                                          "\t<Zones>\r\n"
                                                          "\t</Zones>\r\n"
                                                          "</TovraPanelExtension>"));
    // Seven pieces mean six line breaks: unlike the status text, this one has none after the
    // root's end tag.
    EXPECT_EQ(DefaultTovraPanelExtensionXml().split('\n').size(), 7);
}

TEST_F(ExtensionFile, NewFileLoadsWithEmptyLists)
{
    EXPECT_EQ(ReadBytes(Path), DefaultTovraPanelExtensionXml());
    IXMLTovraPanelExtensionType root = LoadTovraPanelExtension(Path);
    EXPECT_EQ(root.Correlations().Count(), 0);
    EXPECT_EQ(root.Zones().Count(), 0);
    // The document remembers the path it was loaded from, and SaveToFile, called without a name,
    // relies on that.
    EXPECT_EQ(root.OwnerDocument()->FileName(), Path);
}

TEST_F(ExtensionFile, AddedRowsAreSavedAndReadBackInPlace)
{
    // ISO-8859-1, which the file declares, has é but not the euro sign. The length and both
    // characters must survive saving and loading.
    const QString longName = QString(300, QLatin1Char('x')) + QString::fromUtf8(" é€");
    {
        // The inner block ends the life of this root before the file is loaded again, so the
        // checks below work on a separately loaded document.
        IXMLTovraPanelExtensionType root = LoadTovraPanelExtension(Path);
        for (int n = 1; n <= 16; ++n) {
            TXMLZoneType zone = root.Zones().Add();
            zone.SetNumber(QString::number(n));
            zone.SetZoneName(QStringLiteral("Zone %1").arg(n));
        }
        // Added after the zones on purpose of no order: the lists are separate elements, and each
        // row goes into its own.
        TXMLCorrelationType group = root.Correlations().Add();
        group.SetNumber("1");
        group.SetDescription(longName);
        root.OwnerDocument()->SaveToFile();
    }
    const QByteArray saved = ReadBytes(Path);
    EXPECT_TRUE(saved.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<TovraPanelExtension>"));
    EXPECT_TRUE(saved.contains("<Zones><Zone Number=\"1\" ZoneName=\"Zone 1\"/>"));

    IXMLTovraPanelExtensionType again = LoadTovraPanelExtension(Path);
    ASSERT_EQ(again.Zones().Count(), 16);
    EXPECT_EQ(again.Zones().item(15).Number(), "16");
    EXPECT_EQ(again.Zones().item(15).ZoneName(), "Zone 16");
    ASSERT_EQ(again.Correlations().Count(), 1);
    EXPECT_EQ(again.Correlations().item(0).Description(), longName);
    // With one row the valid index is 0, so index 1 is the first one out of range; it throws
    // instead of adding a row.
    EXPECT_THROW(again.Correlations().item(1), XmlIndexError);
}

TEST_F(ExtensionFile, PanelDocumentIsRefused)
{
    const QString panel = Dir.filePath("Main.XML");
    // Well formed, but with a different root, so the refusal comes from the check of the root and
    // not from the parser.
    WriteDocumentFile(panel, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<TovraPanel PanelName=\"Main\">\r\n</TovraPanel>");
    try {
        LoadTovraPanelExtension(panel);
        // Reached when no exception came; FAIL also leaves the test function.
        FAIL() << "loaded a panel document as an extension";
    } catch (const Exception &e) {
        EXPECT_STREQ(e.what(), "Interface not supported");
    }
}

TEST_F(ExtensionFile, FailureToCreateTheFileIsReported)
{
    // Missing folders are not created on the way; the writer throws.
    EXPECT_THROW(WriteDocumentFile(Dir.filePath("missing/folder/Main.EXT"), DefaultTovraPanelExtensionXml()), Exception);
}

TEST(ExtensionBinding, DescriptorsFollowTheDocument)
{
    // The descriptor is static, so the binding can be checked without loading a document.
    const ElementDescriptor &root = TXMLTovraPanelExtensionType::Descriptor();
    ASSERT_EQ(root.Members.size(), 2u);
    EXPECT_STREQ(root.Members[0].Name, "Correlations");
    EXPECT_STREQ(root.Members[1].Name, "Zones");
    EXPECT_STREQ(root.Members[0].Child().ItemTag, "Correlation");
    // Leads from the Zones member to its list element, then to the row type of that list, and
    // there to the second attribute.
    EXPECT_STREQ(root.Members[1].Child().Item().Members[1].Name, "ZoneName");
    EXPECT_EQ(root.Members[1].Child().Item().Members[1].Getter, GetterKind::Text);
}

} // namespace
} // namespace qorv::ITovraPanelExtension
