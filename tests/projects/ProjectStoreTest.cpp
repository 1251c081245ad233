// The project store: counters, insertions, names, panel files and the rights it asks for.
#include "ProjectFixture.h"

#include "documents/ITovraPanel.h"
#include "projects/IProject.h"
#include "projects/PanelFiles.h"

#include <QFile>
#include <QRegularExpression>

namespace qorv::test {
namespace {

using ProjectStoreTest = ProjectFixture;

// Each counter call hands out the stored value and keeps the next one in memory: the first call
// returns 1 and leaves 2. Nothing is written at that point, so the file still shows 1 until an
// insertion saves the whole document.
TEST_F(ProjectStoreTest, CountersReturnTheirValueAndReachTheDiskWithTheNextInsertion)
{
    EXPECT_EQ(Project.NextPanelCounter(), 1);
    EXPECT_EQ(Project.GetProjectProperty("PanelCounter"), "2");
    EXPECT_TRUE(Line2(ProjectXml()).contains("PanelCounter=\"1\""));
    // The insertion takes its panel name from the caller and leaves the counter alone, so the 2
    // that reaches the file comes from the earlier call.
    ASSERT_TRUE(Project.InsertPanelInNewRegion(0, "PANEL1", TPanelType::KelmA));
    EXPECT_TRUE(Line2(ProjectXml()).contains("PanelCounter=\"2\""));
    // Regions and sites count separately from panels, so both start at 1 here although the panel
    // counter has moved on.
    EXPECT_EQ(Project.NextRegionCounter(), 1);
    EXPECT_EQ(Project.NextRegionCounter(), 2);
    EXPECT_EQ(Project.NextSiteCounter(), 1);
}

TEST_F(ProjectStoreTest, RegionsAreInsertedAtTheirPosition)
{
    // Set before the insertions because a new region takes its country from the project.
    Project.Document().SetCountry("Canada");
    ASSERT_TRUE(Project.InsertRegion(0, "A"));
    ASSERT_TRUE(Project.InsertRegion(1, "B"));
    // Inserting at an occupied position pushes the later regions back: A, B becomes C, A, B.
    ASSERT_TRUE(Project.InsertRegion(0, "C"));
    EXPECT_EQ(Project.GetRegionProperty(0, "ItemName"), "C");
    EXPECT_EQ(Project.GetRegionProperty(1, "ItemName"), "A");
    EXPECT_EQ(Project.GetRegionProperty(2, "ItemName"), "B");
    // These are attribute names, which can differ from the property names used elsewhere:
    // StartDate is read through Start_Date. The lists are compared in order, so the order in which
    // a new item gets its attributes matters too.
    const QStringList filled{"Name",       "StartDate", "ContactName", "Address1", "Address2", "City", "State",
                             "PostalCode", "Country",   "Phone",       "FAX",      "EMail",    "Comment"};
    EXPECT_EQ(Project.Document().item(0).AttributeNames(), filled);
    EXPECT_EQ(Project.GetRegionProperty(0, "Country"), "Canada");
    // Written with "." whatever the locale, so every locale reads it back.
    EXPECT_TRUE(StartDateValue(Project.GetRegionProperty(0, "Start_Date")).isValid());
    EXPECT_FALSE(Project.GetRegionProperty(0, "Start_Date").contains(','));

    // Both sites go to position 0 of region 1, so the second call pushes S1 to index 1.
    ASSERT_TRUE(Project.InsertSite(1, 0, "S1"));
    ASSERT_TRUE(Project.InsertSite(1, 0, "S0"));
    EXPECT_EQ(Project.SiteCount(1), 2);
    EXPECT_EQ(Project.GetSiteProperty(1, 1, "ItemName"), "S1");
    EXPECT_EQ(Project.Document().item(1).item(0).AttributeNames(), filled);
}

// A region or site that exists just to hold a new item is kept bare, unlike one inserted through
// InsertRegion or InsertSite, which gets the full set of address attributes.
TEST_F(ProjectStoreTest, ContainersOfNewItemsCarryOnlyTheirName)
{
    ASSERT_TRUE(Project.InsertPanelInNewRegion(0, "PANEL1", TPanelType::TarnD));
    const IProject::IXMLRegion region = Project.Document().item(0);
    EXPECT_EQ(region.AttributeNames(), QStringList{"Name"});
    EXPECT_EQ(region.item(0).AttributeNames(), QStringList{"Name"});
    // An absent attribute reads as an empty string.
    EXPECT_EQ(Project.GetRegionProperty(0, "Address_Line_1"), "");
    EXPECT_EQ(region.AttributeNames(), QStringList{"Name"}); // reading adds nothing
    // The panel type is stored as the text of its enumerator, and a new panel starts as Draft.
    EXPECT_EQ(Project.GetPanelProperty(0, 0, 0, "PanelType"), "TarnD");
    EXPECT_EQ(Project.GetPanelProperty(0, 0, 0, "Status"), "Draft");

    // Here the site is the requested item, and the region made for it gets the country besides its
    // name. A region made for a panel gets the name alone.
    ASSERT_TRUE(Project.InsertSiteInNewRegion(1, "S"));
    EXPECT_EQ(Project.Document().item(1).AttributeNames(), (QStringList{"Name", "Country"}));
    EXPECT_EQ(Project.GetSiteProperty(1, 0, "ItemName"), "S");

    // The new site takes position 0 of region 1 and pushes S to index 1, which is why site 0 is
    // the bare one and the region now counts two sites.
    ASSERT_TRUE(Project.InsertPanelInNewSite(1, 0, TPanelType::KelmB, "PANEL2"));
    EXPECT_EQ(Project.Document().item(1).item(0).AttributeNames(), QStringList{"Name"});
    EXPECT_EQ(Project.PanelCount(1, 0), 1);
    EXPECT_EQ(Project.SiteCount(1), 2);
}

TEST_F(ProjectStoreTest, NamesReachTheirAttributes)
{
    ASSERT_TRUE(Project.InsertPanelInNewRegion(0, "PANEL1", TPanelType::KelmA));
    // The last argument is the position within the site, so PANEL2 is read back at index 1 below.
    ASSERT_TRUE(Project.InsertPanel(0, 0, TPanelType::RuvoB, "PANEL2", 1));
    // Panel names match in any letter case; the eighteen names only exactly.
    EXPECT_EQ(Project.GetPanelProperty(0, 0, 1, "itemname"), "PANEL2");
    EXPECT_TRUE(Project.SetPanelProperty(0, 0, 1, "Status", "Read"));
    EXPECT_EQ(Project.GetPanelProperty(0, 0, 1, "STATUS"), "Read");
    // An unknown name reads as empty, the same answer as for an absent value.
    EXPECT_EQ(Project.GetPanelProperty(0, 0, 1, "Nothing"), "");
    EXPECT_EQ(Project.GetRegionProperty(0, "itemname"), "");
    EXPECT_EQ(Project.GetProjectProperty("itemname"), "");
    EXPECT_EQ(Project.GetProjectProperty("ItemName"), "P");
    EXPECT_EQ(Project.GetRegionProperty(0, "Version"), "");
    // Setting a name that regions do not have returns true but stores nothing. The result
    // therefore does not prove that a value was kept.
    EXPECT_TRUE(Project.SetRegionProperty(0, "Changes", "x"));
    EXPECT_FALSE(Project.Document().item(0).HasAttribute("Changes"));
    // The property is called Fax and the attribute FAX; the lookup maps one to the other.
    EXPECT_TRUE(Project.SetProjectProperty("Fax", "123"));
    EXPECT_EQ(Project.Document().FAX(), "123");
    // A panel's name names its files.
    EXPECT_FALSE(Project.SetPanelProperty(0, 0, 1, "ItemName", "../x"));
    EXPECT_EQ(Project.GetPanelProperty(0, 0, 1, "ItemName"), "PANEL2");
}

TEST_F(ProjectStoreTest, BlankRegionAndSiteNamesAreRefused)
{
    ASSERT_TRUE(Project.InsertRegion(0, "R"));
    ASSERT_TRUE(Project.InsertSite(0, 0, "S"));
    // The property object holds no values of its own: it reads and writes the region chosen with
    // SetRegion through the project.
    TPropRegion region(Project);
    region.SetRegion(0);
    EXPECT_EQ(region.PropClass().ClassName(), "TPropRegion");
    EXPECT_EQ(region.GetPropCaption("ItemName"), "Region Name");
    EXPECT_EQ(region.ItemName(), "R");
    // A refused name is reported as a message and the stored name is kept; the setter itself
    // returns no result to check.
    region.SetItemName("");
    EXPECT_EQ(Messages, QStringList{"Region cannot be blank"});
    EXPECT_EQ(region.ItemName(), "R");
    region.SetItemName("North");
    EXPECT_EQ(Project.GetRegionProperty(0, "ItemName"), "North");

    TPropSite site(Project);
    site.SetPosition(0, 0);
    site.SetItemName("");
    // Messages still holds the one from the region, so just the newest entry is compared from here
    // on.
    EXPECT_EQ(Messages.last(), "Site cannot be blank");
    EXPECT_EQ(site.ItemName(), "S");
    site.SetCity("Lund");
    EXPECT_EQ(Project.GetSiteProperty(0, 0, "City"), "Lund");
    // A slash is refused in a site name as well, with the shared path name message in place of the
    // one for blanks.
    site.SetItemName("a/b");
    EXPECT_EQ(Messages.last(), InvalidPathNameMessage);
    EXPECT_EQ(site.ItemName(), "S");
}

TEST_F(ProjectStoreTest, TheProjectObjectShowsTheDocument)
{
    Project.SetComment("line 1\r\nline 2");
    EXPECT_EQ(Project.Document().Comment(), "line 1\r\nline 2");
    // Project_Name, ItemName and the document's Name are three views of one value, so setting the
    // first changes the others.
    Project.SetProject_Name("Q");
    EXPECT_EQ(Project.ItemName(), "Q");
    EXPECT_EQ(Project.Document().Name(), "Q");
    EXPECT_EQ(Project.Version(), "01_00_00");
    EXPECT_EQ(Project.Country(), TCountry::US);
    Project.SetCountry(TCountry::International);
    EXPECT_EQ(Project.Document().Country(), "International");
    // Folder has no document behind it.
    Project.SetFolder("/x/");
    EXPECT_EQ(Project.Folder(), "/x/");
    EXPECT_FALSE(Project.Document().HasAttribute("Folder"));
    // As both properties show the same name, one is hidden and the other is shown read-only under
    // the caption "Project Name".
    EXPECT_TRUE(Project.IsHidden("Project_Name"));
    EXPECT_TRUE(Project.IsReadOnly("ItemName"));
    EXPECT_EQ(Project.GetPropCaption("ItemName"), "Project Name");
    EXPECT_EQ(Project.GetPropCaption("State"), "State/Province");
    EXPECT_EQ(Project.GetMaxLength("E_Mail_Address", 0), 50);
}

// The outline the project tree is built from is what the reads by position give, for a hand-made
// file too (unnamed levels, several sites and panels, nodes that are no items).
TEST_F(ProjectStoreTest, TheOutlineIsWhatPositionsRead)
{
    // Three regions count here: R1, an unnamed one and R3. The processing instruction, Note and
    // Other must not shift the positions, so B is panel 1 of S1 and the unnamed region has index
    // 1. The empty Site still counts as a second site of R1, and R3 has none.
    WriteBytes(ProjectXml(), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
                             "<Project Name=\"P\"><?Region x?><Region Name=\"R1\"><Site Name=\"S1\">"
                             "<Panel Name=\"A\" PanelType=\"KelmA\"/><Note/><Panel Name=\"B\"/></Site><Site/></Region>"
                             "<Other/><Region><Site Name=\"\"><Panel Name=\"C\" PanelType=\"RuvoB\"/></Site></Region>"
                             "<Region Name=\"R3\"/></Project>\r\n");
    ASSERT_TRUE(Project.OpenProjectFile(ProjectXml()));
    const std::vector<TProjectRegionEntry> outline = Project.Outline();
    const QString name = QStringLiteral("ItemName");
    // The sizes are asserted, not just expected, because the loops index the vectors by the
    // project's counts and would run past the end if these differed.
    ASSERT_EQ(int(outline.size()), Project.RegionCount());
    for (int r = 0; r < Project.RegionCount(); ++r) {
        EXPECT_EQ(outline[r].Name, Project.GetRegionProperty(r, name));
        ASSERT_EQ(int(outline[r].Sites.size()), Project.SiteCount(r));
        for (int s = 0; s < Project.SiteCount(r); ++s) {
            const TProjectSiteEntry &site = outline[r].Sites[s];
            EXPECT_EQ(site.Name, Project.GetSiteProperty(r, s, name));
            ASSERT_EQ(int(site.Panels.size()), Project.PanelCount(r, s));
            for (int p = 0; p < Project.PanelCount(r, s); ++p) {
                EXPECT_EQ(site.Panels[p].Name, Project.GetPanelProperty(r, s, p, name));
                // The capitals are deliberate: panel property names match in any letter case.
                // Panel B has no type, so the missing value is compared as well.
                EXPECT_EQ(site.Panels[p].PanelType, Project.GetPanelProperty(r, s, p, QStringLiteral("PANELTYPE")));
            }
        }
    }
    // Literal values catch the case where both ways of reading are wrong in the same manner.
    EXPECT_EQ(outline[0].Sites[0].Panels[1].Name, "B");
    EXPECT_EQ(outline[1].Sites[0].Panels[0].PanelType, "RuvoB");
    Project.Close();
    EXPECT_TRUE(Project.Outline().empty());
}

TEST_F(ProjectStoreTest, DeletingAPanelDeletesOnlyItsOwnFiles)
{
    ASSERT_TRUE(Project.InsertPanelInNewRegion(0, "P1", TPanelType::KelmA));
    ASSERT_TRUE(Project.InsertPanel(0, 0, TPanelType::KelmA, "P*", 1));
    // The list mixes P1's own files with near misses: P10 shares its beginning, P1.A.XML has a
    // further part before the extension, and p1 differs in case. The p1 file needs a file system
    // that tells letter cases apart.
    for (const char *name : {"P1.XML", "P1.ACT", "P1.EXT", "P1.HST", "P10.XML", "P1.A.XML", "p1.XML", "P*.XML", "PX.XML"})
        Touch(VersionDir + name);
    // A folder whose name fits the panel's file pattern must survive the deletion.
    ASSERT_TRUE(QDir().mkdir(VersionDir + "P1.DIR"));
    // The panel name is taken literally. Read as a wildcard, "P*" would also match PX.XML and the
    // files of P1.
    ASSERT_TRUE(Project.DeletePanel(0, 0, 1));
    EXPECT_FALSE(QFile::exists(VersionDir + "P*.XML"));
    EXPECT_TRUE(QFile::exists(VersionDir + "PX.XML"));
    ASSERT_TRUE(Project.DeletePanel(0, 0, 0));
    EXPECT_EQ(FilesIn(VersionDir), (QStringList{"P1.A.XML", "P10.XML", "PX.XML", "Project.XML", "p1.XML"}));
    EXPECT_TRUE(QFileInfo(VersionDir + "P1.DIR").isDir());
    EXPECT_EQ(Project.PanelCount(0, 0), 0);
}

TEST_F(ProjectStoreTest, APanelNameThatLeavesTheFolderTouchesNoFile)
{
    // A hand-edited Project.XML names panels outside the version folder.
    QByteArray text = ReadBytes(ProjectXml());
    // The new project file ends in a self-closing root element. Replacing " />" opens that
    // element, adds the items and closes it with its own end tag.
    text.replace(" />", "><Region Name=\"R\"><Site Name=\"S\"><Panel Name=\"../x\" PanelType=\"KelmA\" "
                        "Status=\"Draft\"/><Panel Name=\"\" PanelType=\"KelmA\"/><Panel Name=\"..\"/>"
                        "</Site></Region></Project>");
    WriteBytes(ProjectXml(), text);
    ASSERT_TRUE(Project.OpenProjectFile(ProjectXml()));
    // These are the paths that the three names would give: "../x" leads to x.XML one folder up,
    // the empty name to .XML, and ".." to ...XML.
    Touch(ProjectsDir + "P/x.XML");
    Touch(VersionDir + ".XML");
    Touch(VersionDir + "...XML");
    // The region still goes and the call succeeds; the unusable names just keep their files from
    // being touched.
    ASSERT_TRUE(Project.DeleteRegion(0));
    EXPECT_TRUE(QFile::exists(ProjectsDir + "P/x.XML"));
    EXPECT_TRUE(QFile::exists(VersionDir + ".XML"));
    EXPECT_TRUE(QFile::exists(VersionDir + "...XML"));
    EXPECT_EQ(Project.RegionCount(), 0);
}

TEST_F(ProjectStoreTest, DeletingARegionRemovesEveryPanelsFilesFirst)
{
    ASSERT_TRUE(Project.InsertPanelInNewRegion(0, "A", TPanelType::KelmA));
    // The new site goes to position 1 of region 0, so deleting that region has to cover panels in
    // two sites.
    ASSERT_TRUE(Project.InsertPanelInNewSite(0, 1, TPanelType::TarnD, "B"));
    ASSERT_TRUE(Project.InsertPanelInNewRegion(1, "C", TPanelType::KelmA));
    for (const char *name : {"A.XML", "B.XML", "B.ACT", "C.XML"})
        Touch(VersionDir + name);
    // The files of A and B go, and the region holding C moves from index 1 to 0.
    ASSERT_TRUE(Project.DeleteRegion(0));
    EXPECT_EQ(FilesIn(VersionDir), (QStringList{"C.XML", "Project.XML"}));
    EXPECT_EQ(Project.RegionCount(), 1);
    EXPECT_EQ(Project.GetPanelProperty(0, 0, 0, "ItemName"), "C");
    // Deleting the last site leaves its region in place with no sites.
    ASSERT_TRUE(Project.DeleteSite(0, 0));
    EXPECT_EQ(FilesIn(VersionDir), QStringList{"Project.XML"});
    EXPECT_EQ(Project.SiteCount(0), 0);
}

TEST_F(ProjectStoreTest, NewAddressablePanelsGetTheirCompanionFiles)
{
    ASSERT_TRUE(Project.CreatePanelFiles(TPanelType::TarnD, "T"));
    EXPECT_EQ(FilesIn(VersionDir), (QStringList{"Project.XML", "T.ACT", "T.AMP", "T.DIA", "T.EXT", "T.XML"}));
    // Loads a panel file and returns the NAC type of each of its zones in order, so the length of
    // the result also shows the number of zones.
    const auto nacTypes = [](const QString &fileName) {
        QStringList types;
        const auto zones = ITovraPanel::LoadTovraPanel(fileName).NACZones();
        for (int i = 0; i < zones.Count(); ++i)
            types.append(zones.item(i).NACType());
        return types;
    };
    // Comparing with a list of four checks both the number of zones and that each has this type.
    EXPECT_EQ(nacTypes(VersionDir + "T.XML"), QStringList(4, QStringLiteral("Continuous_Silenceable")));
    // The companions are not plain copies of T.XML: their zones lack the type that the main file
    // has.
    for (const char *copy : {"T.ACT", "T.AMP", "T.DIA"})
        EXPECT_FALSE(nacTypes(VersionDir + copy).contains("Continuous_Silenceable")) << copy;
    EXPECT_EQ(ReadBytes(VersionDir + "T.ACT"), ReadBytes(VersionDir + "T.AMP"));

    ASSERT_TRUE(Project.CreatePanelFiles(TPanelType::RuvoA, "R"));
    EXPECT_FALSE(nacTypes(VersionDir + "R.XML").contains("Continuous_Silenceable"));

    // These two types get a single file each, without companions.
    ASSERT_TRUE(Project.CreatePanelFiles(TPanelType::KelmA, "K"));
    ASSERT_TRUE(Project.CreatePanelFiles(TPanelType::DuntB, "D"));
    EXPECT_TRUE(ReadBytes(VersionDir + "D.XML").contains("DuntB"));
    EXPECT_EQ(FilesIn(VersionDir).filter(QRegularExpression("^[KD]\\.")), (QStringList{"D.XML", "K.XML"}));

    // Both names are refused before a file appears; "../K" would otherwise have landed in the
    // project folder, one level above the version.
    EXPECT_FALSE(Project.CreatePanelFiles(TPanelType::KelmA, "../K"));
    EXPECT_FALSE(Project.CreatePanelFiles(TPanelType::KelmA, ""));
    EXPECT_FALSE(QFile::exists(ProjectsDir + "P/K.XML"));
}

TEST_F(ProjectStoreTest, AFileThatCannotBeWrittenFailsTheCreation)
{
    // A folder where the file should be stops root as well.
    ASSERT_TRUE(QDir().mkdir(VersionDir + "T.EXT"));
    // One companion that cannot be written is enough to fail the whole call.
    EXPECT_FALSE(Project.CreatePanelFiles(TPanelType::TarnD, "T"));
}

TEST_F(ProjectStoreTest, UsersBelowEditorChangeNothing)
{
    const QByteArray before = ReadBytes(ProjectXml());
    for (TAuthority level : {TAuthority::Operator, TAuthority::Visitor}) {
        TProjectUserStandIn user(level, {"P"});
        Project.SetUser(&user);
        // Setting a property changes the document in memory without asking for rights; these are
        // checked when something is to be saved.
        Project.SetComment("changed");
        EXPECT_FALSE(Project.Save());
        EXPECT_FALSE(Project.InsertPanelInNewRegion(0, "X", TPanelType::KelmA));
        EXPECT_FALSE(Project.InsertPanel(0, 0, TPanelType::KelmA, "X", 0));
        EXPECT_FALSE(Project.InsertRegion(0, "R"));
        EXPECT_FALSE(Project.CreatePanelFiles(TPanelType::KelmA, "X"));
        EXPECT_FALSE(Project.SaveAs(VersionDir + "Other.XML"));
        EXPECT_EQ(ReadBytes(ProjectXml()), before);
        EXPECT_EQ(FilesIn(VersionDir), QStringList{"Project.XML"});
    }
    Project.SetUser(nullptr);
    EXPECT_FALSE(Project.Save());
    // Opening a version writes its name and version into the file, whoever opens it.
    TProjectUserStandIn visitor(TAuthority::Visitor);
    Project.SetUser(&visitor);
    EXPECT_TRUE(Project.SaveOpenedVersion());
    // The whole document is written, so the comment left in memory by the refused users reaches
    // the file as well.
    EXPECT_TRUE(Line2(ProjectXml()).contains("Comment=\"changed\""));
}

TEST_F(ProjectStoreTest, OnlyOwnersDeleteNodes)
{
    ASSERT_TRUE(Project.InsertPanelInNewRegion(0, "A", TPanelType::KelmA));
    Touch(VersionDir + "A.XML");
    TProjectUserStandIn editor(TAuthority::Editor, {"P"});
    Project.SetUser(&editor);
    // Taken after the insertion, so an unchanged file proves that panel A is still recorded in it.
    const QByteArray before = ReadBytes(ProjectXml());
    EXPECT_FALSE(Project.DeleteRegion(0));
    EXPECT_FALSE(Project.DeleteSite(0, 0));
    EXPECT_FALSE(Project.DeletePanel(0, 0, 0));
    // Each refused deletion reports once, whether it was for a region, a site or a panel.
    EXPECT_EQ(Messages, QStringList(3, QStringLiteral("Insufficient privilege to delete node")));
    EXPECT_EQ(ReadBytes(ProjectXml()), before);
    // Rights have to be checked before files are removed; otherwise a refused deletion would leave
    // a panel without its file.
    EXPECT_TRUE(QFile::exists(VersionDir + "A.XML"));
    EXPECT_EQ(Project.RegionCount(), 1);

    TProjectUserStandIn owner(TAuthority::Owner, {"P"});
    Project.SetUser(&owner);
    EXPECT_TRUE(Project.DeleteRegion(0));
    EXPECT_FALSE(QFile::exists(VersionDir + "A.XML"));
}

} // namespace
} // namespace qorv::test
