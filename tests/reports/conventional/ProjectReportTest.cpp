/*
 * Checks the project report: which blocks the tree of regions, sites and panels prints, how deep
 * they are indented, and how comments, dates and failures come out. Item, PanelElement and
 * ProjectXml nest into a whole project document, which the fixture class writes and reads back as
 * lines. Tree drops the project's own block, so that tests of the tree see only what follows it.
 * The last tests run a broken document through the report service and through the command that
 * shows and logs a report.
 */
#include "ConvReportFixture.h"
#include "FailureOf.h"
#include "ProjectFixture.h"

#include "documents/XmlDocument.h"
#include "foundation/UsFormat.h"
#include "reportengine/ReportService.h"
#include "reports/Reports.h"
#include "reports/conventional/ConvReportText.h"
#include "reports/conventional/ProjectReport.h"

namespace qorv::test {

inline namespace project_report_test {

// The name is written as Latin-1 to match the encoding that ProjectXml declares. A StartDate is
// already there, so a second one in More would make the XML malformed. More needs a space in
// front.
QByteArray Item(const char *Element, const QString &Name, const QByteArray &Inner = {}, const QByteArray &More = {})
{
    return QByteArray("<") + Element + " Name=\"" + Name.toLatin1() + "\" StartDate=\"N/A\"" + More + ">" + Inner
           + "</" + Element + ">";
}

QByteArray PanelElement(const QString &Name)
{
    return "<Panel Name=\"" + Name.toLatin1() + "\" PanelType=\"Kelm_A\" Status=\"New\"/>";
}

// More adds attributes to the project element itself and must begin with a space; Regions may be
// empty.
QByteArray ProjectXml(const QByteArray &Regions, const QByteArray &More = {})
{
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Project Name=\"Harbour\" Version=\"01_00_00\" StartDate=\"N/A\""
           + More + ">" + Regions + "</Project>";
}

class ProjectReportTest : public ConvReportFixture
{
protected:
    QStringList Lines(const QByteArray &Regions, const QByteArray &More = {})
    {
        // Each call replaces Project.XML, so one test can build several projects in turn.
        return DocLines(BuildProjectReport(Write("Project.XML", ProjectXml(Regions, More))));
    }
    // The lines after the project block (its strip, 12 pairs and the comment label).
    QStringList Tree(const QByteArray &Regions) { return Lines(Regions).mid(14); }
};

} // namespace

TEST_F(ProjectReportTest, NamelessRegionsAndSitesPrintAsTheStoreMeansThem)
{
    // A region's own panel: the panel title and its line under the region block, no site block.
    QStringList lines = Tree(Item("Region", "North", Item("Site", "", PanelElement("A"))));
    // The site has no name, so the region block is followed directly by the panel title and the
    // panel, with no trace of a site.
    EXPECT_EQ(lines.first(), "Region | North");
    EXPECT_FALSE(lines.join('\n').contains("Site"));
    EXPECT_EQ(lines.mid(lines.size() - 2), (QStringList{"Panel Name | Panel Type", "A | Kelm_A"}));

    // A named region with a named site holding A and B.
    lines = Tree(Item("Region", "North", Item("Site", "Dock", PanelElement("A") + PanelElement("B"))));
    EXPECT_EQ(lines.first(), "Region | North");
    const qsizetype site = lines.indexOf("Site | Dock");
    ASSERT_GT(site, 0);
    // Two panels of one site share a single title row.
    EXPECT_EQ(lines.mid(lines.size() - 3), (QStringList{"Panel Name | Panel Type", "A | Kelm_A", "B | Kelm_A"}));

    // A stand-alone site between two regions keeps its place; a stand-alone panel prints alone.
    lines = Tree(Item("Region", "North", Item("Site", "Dock", PanelElement("A")))
                 + Item("Region", "", Item("Site", "Yard", PanelElement("B")))
                 + Item("Region", "", Item("Site", "", PanelElement("C"))));
    // Keeps the block titles and panel lines and drops the pairs between them, which leaves the
    // order of the tree. Yard's nameless region prints no strip of its own, and C, with neither
    // region nor site named, shows only under a panel title.
    QStringList strips;
    for (const QString &line : lines)
        if (line.startsWith("Region") || line.startsWith("Site") || line.startsWith("Panel Name") || line.endsWith("Kelm_A"))
            strips << line;
    EXPECT_EQ(strips, (QStringList{"Region | North", "Site | Dock", "Panel Name | Panel Type", "A | Kelm_A", "Site | Yard",
                                   "Panel Name | Panel Type", "B | Kelm_A", "Panel Name | Panel Type", "C | Kelm_A"}));

    // A project without regions prints its own block only.
    EXPECT_TRUE(Tree({}).isEmpty());
}

TEST_F(ProjectReportTest, BlocksIndentByDepthAndShowTheirPairs)
{
    const TReportDoc doc = BuildProjectReport(Write(
        "Project.XML", ProjectXml(Item("Region", "North", Item("Site", "Dock", PanelElement("A"))), " City=\"Brest\"")));
    const QStringList lines = DocLines(doc);
    // "Contact Name:" stands alone because its value is empty and DocLines leaves empty cells out.
    EXPECT_EQ(lines.mid(0, 4), (QStringList{"Project: Harbour", "Version: | 01_00_00", "Start Date: | N/A", "Contact Name:"}));
    EXPECT_TRUE(lines.contains("City: | Brest"));
    EXPECT_EQ(doc.Frame.Title, "Project Report");
    EXPECT_EQ(doc.Frame.PageNumber, TFramePlace::fpFooter);
    // The indent cell grows with the depth: project, region, site, site panels.
    std::vector<double> indents;
    // Cell 0 of a row is the indent and cell 1 the caption, so the size is checked before cell 1
    // is read. The first matching row counts for each caption; one that is never found adds
    // nothing, and the size check after the loop reports it.
    for (const char *caption : {"Project: Harbour", "Region", "Site", "A"}) {
        for (const TReportItem &item : doc.Items())
            if (item.Kind == TItemKind::ikRow && item.Row.Lines[0].size() > 1 && item.Row.Lines[0][1].Text == caption) {
                indents.push_back(item.Row.Lines[0][0].Width);
                break;
            }
    }
    ASSERT_EQ(indents.size(), 4u);
    EXPECT_TRUE(indents[0] < indents[1] && indents[1] < indents[2] && indents[2] < indents[3]);
}

TEST_F(ProjectReportTest, CommentsBreakAtEncodedBreaksOrByLength)
{
    const QString x130(130, 'x');
    const QStringList lines = CommentLines(x130, 60);
    EXPECT_EQ(lines, (QStringList{QString(60, 'x'), QString(60, 'x'), QString(10, 'x')}));
    // A text of exactly the limit gives a second, empty line, while the 130 characters above end
    // with their remainder of 10.
    EXPECT_EQ(CommentLines(QString(60, 'y'), 60), (QStringList{QString(60, 'y'), QString()}));
    // An encoded carriage return and line feed make one break together, just as the plain pair
    // does below.
    EXPECT_EQ(CommentLines("one&#13;&#10;two", 60), (QStringList{"one", "two"}));
    EXPECT_EQ(CommentLines("one\r\ntwo", 60), (QStringList{"one", "two"}));
    EXPECT_TRUE(CommentLines({}, 60).isEmpty());

    // Sites break at 40, projects and regions at 60.
    const QByteArray comment = " Comment=\"" + QByteArray(100, 'c') + "\"";
    // The same 100 characters break as 60 and 40 under the region, but as 40, 40 and 20 under the
    // site.
    const QStringList tree = Tree(Item("Region", "North", Item("Site", "Dock", {}, comment), comment));
    const qsizetype regionComment = tree.indexOf("Comment:");
    EXPECT_EQ(tree.mid(regionComment + 1, 2), (QStringList{QString(60, 'c'), QString(40, 'c')}));
    // The region's comment comes first, so the last label is the site's. The site has no panels,
    // so its comment runs to the end of the report.
    const qsizetype siteComment = tree.lastIndexOf("Comment:");
    EXPECT_EQ(tree.mid(siteComment + 1), (QStringList{QString(40, 'c'), QString(40, 'c'), QString(20, 'c')}));
}

TEST_F(ProjectReportTest, StartDatesPrintInTheShortDateForm)
{
    // Takes out the "N/A" that Item writes, leaving 40000 as the region's only StartDate. The
    // project element is added afterwards and keeps its own "N/A", which the first check finds.
    const QStringList lines = Lines(Item("Region", "North", {}, " StartDate=\"40000\"").replace("StartDate=\"N/A\" ", ""));
    EXPECT_TRUE(lines.contains("Start Date: | N/A"));
    EXPECT_TRUE(lines.contains("Start Date: | " + FloatDateTextToDateText("40000")));
    EXPECT_TRUE(Lines({}, " Comment=\"\"").contains("Start Date: | N/A"));
}

TEST_F(ProjectReportTest, AMalformedProjectFileRaisesTheDocumentError)
{
    const QString path = Write("Project.XML", "<?xml version=\"1.0\"?>\n<Project Name=\"A\">\n<Region>\n</Project>");
    // Loading the file directly gives the message to expect, so the test holds the report to the
    // same failure without spelling out the parser's text.
    const QString expected = FailureOf([&] { XmlDocument::LoadFromFile(path); });
    // Two empty texts would compare equal below, so this makes sure that the document really fails
    // to load.
    ASSERT_FALSE(expected.isEmpty());
    RegisterReports();
    TReportRequest request;
    request.Kind = QLatin1String(ProjectReportKind);
    request.DataFile = path;
    EXPECT_EQ(FailureOf([&] { BuildReport(request); }), expected);
}

class ProjectReportCommandTest : public ProjectFixture
{
};

TEST_F(ProjectReportCommandTest, AFailedReportShowsItsMessageAndIsStillLogged)
{
    Project.SetProject_Name(QStringLiteral("P"));
    const QString log = VersionDir + "Activity.XML";
    // The log must be open before the commands run, since the last check counts their entries in
    // it.
    ASSERT_TRUE(Project.OpenActivityLog(log));
    QStringList shown;
    int previews = 0;
    // Counts before it builds, so a preview whose report fails is counted as well.
    const auto preview = [&](const TReportRequest &Request) {
        ++previews;
        BuildReport(Request);
    };
    RegisterReports();
    // A document cut off inside its first tag, so building the report from it fails.
    WriteBytes(VersionDir + "Broken.XML", "<Project");
    RunProjectReport(Project, "alice", VersionDir + "Broken.XML", preview, [&](const QString &Text) { shown << Text; });
    EXPECT_EQ(previews, 1);
    // The failure reaches the message callback once and does not leave RunProjectReport, or the
    // test would end here.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_FALSE(shown.first().isEmpty());

    RunProjectReport(Project, "alice", ProjectXml(), preview, [&](const QString &Text) { shown << Text; });
    // Still 1: the second report succeeds and adds no message.
    EXPECT_EQ(shown.size(), 1);
    // Both runs are logged under the project name set above, the failed one included.
    EXPECT_EQ(ReadBytes(log).count("Project Report: P"), 2);
}

} // namespace qorv::test
