/*
 * Checks the difference report of two conventional panel families by comparing a panel document
 * with the project's copy and reading the printed lines. A test takes stock documents, changes
 * attributes on one or both sides and hands them to Build, which saves both to the fixture's
 * folder and runs the report on the files. Lines flattens the result to text, and CheckRules does
 * all this for a table of single changes. The callback count in LastSection adds up over builds,
 * so a test that checks it must reset it in between.
 */
#include "ConvDocs.h"
#include "ConvReportFixture.h"

#include "foundation/ResStrings.h"
#include "reportengine/DataSetReader.h"
#include "reports/conventional/ConvDiffReport.h"

#include <QFile>
#include <QScopedValueRollback>

namespace qorv::test {

// The tests below stand outside this namespace and can still use its names unqualified because it
// is inline. Its own name keeps types such as RuleCase apart from equally named ones elsewhere in
// qorv::test.
inline namespace conv_diff_report_test {

const QString NoDifferencesLine = QStringLiteral("There are no differences");

// A changed attribute and the row it prints ("" when none prints).
struct RuleCase
{
    // An element path from the root, where "" is the root itself and "#2" picks the second element
    // of that name, counting from one.
    const char *Path;
    const char *Attribute;
    const char *Panel;
    const char *Tool;
    // Cells are joined by " | " in the order caption, panel value, tool value.
    const char *Row;
};

class ConvDiffReportTest : public ConvReportFixture
{
protected:
    // The report of Panel (as read) against Tool (the project's copy); LastSection counts the calls
    // of the last-section callback.
    TReportDoc Build(TConvFamily Family, const ConvDoc &Panel, const ConvDoc &Tool)
    {
        // The file names are fixed, so each build overwrites the files of the one before, and a
        // test may build as often as it likes.
        Panel.Save(Dir.filePath("P1.XML"));
        Tool.Save(Dir.filePath("P1.ORG"));
        TConvDiffOptions options;
        options.ProjectName = QStringLiteral("Harbour");
        options.PanelName = QStringLiteral("P1");
        options.OnLastSectionPrint = [this] { ++LastSection; };
        return BuildConvDiffReport(Family, Dir.filePath("P1.XML"), Dir.filePath("P1.ORG"), options);
    }
    QStringList Lines(TConvFamily Family, const ConvDoc &Panel, const ConvDoc &Tool)
    {
        return DocLines(Build(Family, Panel, Tool));
    }
    // N is deduced from the array, so a table can grow without a count to keep in step.
    template <size_t N>
    void CheckRules(TConvFamily Family, const RuleCase (&Cases)[N])
    {
        for (const RuleCase &c : Cases) {
            // Both documents are made anew for each case, so the attribute set here is their sole
            // difference and nothing carries over from the case before.
            ConvDoc panel = Family == TConvFamily::Kelm ? ConvDoc::KelmC() : ConvDoc::Brom();
            ConvDoc tool = Family == TConvFamily::Kelm ? ConvDoc::KelmC() : ConvDoc::Brom();
            panel.Set(c.Path, c.Attribute, c.Panel);
            tool.Set(c.Path, c.Attribute, c.Tool);
            const QStringList lines = Lines(Family, panel, tool);
            const std::string what = QStringLiteral("%1@%2").arg(c.Path, c.Attribute).toStdString();
            // An expected row must occur exactly once. For an empty Row, no line may hold the
            // panel value as its middle cell; the value is trimmed for the search so that " Fire "
            // is looked for as " | Fire | ".
            if (*c.Row)
                EXPECT_EQ(lines.count(c.Row), 1) << what;
            else
                EXPECT_FALSE(lines.join('\n').contains(QStringLiteral(" | %1 | ").arg(QString::fromLatin1(c.Panel).trimmed())))
                    << what;
        }
    }
    static QStringList Headings(const QStringList &Lines)
    {
        QStringList headings;
        for (const QString &line : Lines)
            if (line.startsWith("# "))
                headings << line.mid(2);
        return headings;
    }
    // Starts at zero for each test, since the framework makes a new fixture object every time, but
    // Build doesn't reset it.
    int LastSection = 0;
};

// The headings printed for the first family whatever its dialer model. The tests append one of the
// two dialer lists, and order counts in the comparison.
const QStringList KelmHeadings = {"Panel Configuration", "IDC Zone Configuration", "NAC Zone Configuration"};
const QStringList KelmDialerHeadings = {"Dialer Configuration", "Dialer Account Configuration",
                                        "System Events Configuration", "IDC Events Configuration",
                                        "NAC Events Configuration", "Restore Events Configuration"};
const QStringList BromDialerHeadings = {"Brom Dialer Configuration", "Daylight Saving Time",
                                        "Dialer Account Configuration", "System Events Configuration",
                                        "IDC Events Configuration", "NAC Events Configuration"};

} // namespace

TEST_F(ConvDiffReportTest, IdenticalDocumentsPrintNoDifferencesForEveryGroup)
{
    struct Case
    {
        TConvFamily Family;
        const char *Model;
        QStringList Headings;
        QStringList Lists; // the element lists whose elements each print "There are no differences"
        // The number of sections that print one "no differences" line as a whole instead of one
        // per element. It is the headings less the lists: 9 - 5 = 4 for the first case, 9 - 6 = 3
        // for the other two.
        int RootGroups;
    };
    // The lower-case "bromdact" also shows that the model name is matched without regard to case.
    for (const Case &c : {Case{TConvFamily::Kelm, "KelmDACT", KelmHeadings + KelmDialerHeadings,
                               {"IDCZones", "NACZones", "Dialer/Accounts", "Events/System", "Events/IDC"}, 4},
                          Case{TConvFamily::Kelm, "bromdact", KelmHeadings + BromDialerHeadings,
                               {"IDCZones", "NACZones", "BromDialer/BromAccounts", "Events/BromSystem", "Events/BromIDC",
                                "Events/BromNAC"},
                               3},
                          Case{TConvFamily::Brom, "", {}, {"IDCZones", "NACZones", "Dialer/Accounts", "Events/System",
                                                           "Events/IDC", "Events/NAC"}, 3}}) {
        ConvDoc doc = c.Family == TConvFamily::Kelm ? ConvDoc::KelmC() : ConvDoc::Brom();
        if (c.Family == TConvFamily::Kelm)
            doc.Set("", "Dialer_Model", c.Model);
        const QStringList lines = Lines(c.Family, doc, doc);
        const QStringList headings =
            c.Family == TConvFamily::Kelm
                ? c.Headings
                : QStringList{"Panel Configuration", "IDC Zone Configuration", "NAC Zone Configuration", "Dialer Configuration",
                              "Daylight Saving Time", "Dialer Account Configuration", "System Events Configuration",
                              "IDC Events Configuration", "NAC Events Configuration"};
        EXPECT_EQ(Headings(lines), headings) << c.Model;
        int elements = 0;
        for (const QString &list : c.Lists)
            elements += doc.Count(list);
        // Keeps the next check from passing on empty lists: if the paths found nothing, only the
        // root groups would be counted.
        EXPECT_GT(elements, 20);
        EXPECT_EQ(lines.count(NoDifferencesLine), elements + c.RootGroups) << c.Model;
        EXPECT_EQ(lines.count("Zone | 10"), 1);
        EXPECT_EQ(LastSection, 1);
        // Without this the next case would see 2 instead of 1.
        LastSection = 0;
    }
}

TEST_F(ConvDiffReportTest, FirstFamilyComparisonRules)
{
    // Stored values are compared, but display texts are printed. So "42" against "4/2" counts as a
    // difference although both cells read "4/2", and "Alarm_Verified" against "Alarm Verified"
    // likewise. The outer blanks are cut before the test for "Z", so " Z " on an event is skipped
    // too.
    const RuleCase cases[] = {
        {"", "LCDMessage1", "Harbour", "HARBOUR", ""},                         // root: case ignored
        {"IDCZones/IDCZone#2", "IDCName", "Hall", "HALL", "Description | Hall | HALL"}, // zone: case counts
        {"", "LCDMessage1", "Harbour", "Z", ""},                               // root: tool "Z"
        {"Events/System/SystemEvent#1", "CID", "110", " Z ", ""},              // event: tool "Z"
        {"IDCZones/IDCZone#1", "IDCName", "Hall", "Z", "Description | Hall | Z"}, // zone: "Z" is a value
        {"Dialer/Accounts/Account#1", "AccountCode", "12", "Z", "Account Code | 12 | Z"},
        {"NACZones/NACZone#1", "NACName", "Bell", "bell", "Description | Bell | bell"},
        {"", "LCDMessage2", " Fire ", "Fire", ""},                             // outer blanks never differ
        {"IDCZones/IDCZone#3", "IDCName", "Hall ", " Hall", ""},
        {"Dialer/Accounts/Account#2", "Format", "42", "4/2", "Format | 4/2 | 4/2"},
        {"IDCZones/IDCZone#1", "ReportType", "Alarm_Verified", "Alarm Verified", "Zone Type | Alarm Verified | Alarm Verified"},
        {"Events/IDC/IDCEvent#1", "Event_Digit_1", "1", "2", "4/2 Event Digit 1 | 1 | 2"},
        {"Events/NAC/NACEvent", "CID", "321", "322", "CID | 321 | 322"},
        {"Events/Restore", "IDC_Restore_Code", "3", "4", "IDC 4/2 Restore First Digit | 3 | 4"},
    };
    CheckRules(TConvFamily::Kelm, cases);
}

TEST_F(ConvDiffReportTest, TheDialerModelOfThePanelSideChoosesTheDialerSections)
{
    ConvDoc panel = ConvDoc::KelmC(), tool = ConvDoc::KelmC();
    // An empty, an unknown and a blank-led model each leave out the dialer sections; the leading
    // blank is not trimmed before the match.
    for (const char *model : {"", "OtherDACT", " KelmDACT"}) {
        panel.Set("", "Dialer_Model", model);
        EXPECT_EQ(Headings(Lines(TConvFamily::Kelm, panel, tool)), KelmHeadings) << model;
        EXPECT_EQ(LastSection, 1);
        LastSection = 0;
    }
    panel.Set("", "Dialer_Model", "KelmDACT").Set("Dialer", "PhoneNumber", "5551234");
    // The tool names the other dialer and has a number in both dialer elements. The row must show
    // 111 and not 999, since the panel's model picks the element to read on both sides.
    tool.Set("", "Dialer_Model", "BromDACT").Set("Dialer", "PhoneNumber", "111").Set("BromDialer", "PhoneNumber", "999");
    const QStringList lines = Lines(TConvFamily::Kelm, panel, tool);
    EXPECT_EQ(Headings(lines), KelmHeadings + KelmDialerHeadings);
    EXPECT_TRUE(lines.contains("PhoneNumber | 5551234 | 111"));
    // The models differ between the two sides, yet that difference is not printed as a row.
    EXPECT_FALSE(lines.join('\n').contains("DACT"));
}

TEST_F(ConvDiffReportTest, NAC3AndNAC4CountOnlyWithMoreThanFiveZones)
{
    for (const bool ten : {false, true}) {
        // The two stock documents differ in their number of zones, which decides whether the NAC 3
        // and NAC 4 attributes are compared.
        ConvDoc panel = ten ? ConvDoc::KelmC() : ConvDoc::KelmB();
        ConvDoc tool = ten ? ConvDoc::KelmC() : ConvDoc::KelmB();
        panel.Set("IDCZones/IDCZone#2", "NAC3", "Yes").Set("IDCZones/IDCZone#2", "NAC4", "Yes");
        tool.Set("IDCZones/IDCZone#2", "NAC3", "No").Set("IDCZones/IDCZone#2", "NAC4", "No");
        const QStringList lines = Lines(TConvFamily::Kelm, panel, tool);
        const qsizetype zone = lines.indexOf("Zone | 02");
        // indexOf gives -1 for a missing line, so this guards the lookups relative to it.
        ASSERT_GT(zone, 0);
        if (ten) {
            EXPECT_EQ(lines.mid(zone + 1, 2), (QStringList{"NAC 3 | Yes | No", "NAC 4 | Yes | No"}));
        } else {
            // The attributes do differ in the files; with few zones the report passes over them.
            EXPECT_EQ(lines.at(zone + 1), NoDifferencesLine);
        }
    }
}

TEST_F(ConvDiffReportTest, ElementsPairByPositionAndExtraPanelElementsMeetEmptyValues)
{
    ConvDoc panel = ConvDoc::KelmC(), tool = ConvDoc::KelmC();
    // Zones 7 and 8 have no partner in the tool's document, and the stock zones 9 and 10 are cut
    // off.
    panel.Resize("IDCZones", 8);
    tool.Resize("IDCZones", 6);
    QStringList lines = Lines(TConvFamily::Kelm, panel, tool);
    const qsizetype seventh = lines.indexOf("Zone | 07");
    ASSERT_GT(seventh, 0);
    // The line ends after the panel's value because the tool's side is empty.
    EXPECT_EQ(lines.at(seventh + 1), "Description | " + panel.Get("IDCZones/IDCZone#7", "IDCName"));
    EXPECT_TRUE(lines.contains("Zone | 08"));
    EXPECT_FALSE(lines.contains("Zone | 09"));

    // The tool's extra zones never appear.
    lines = Lines(TConvFamily::Kelm, tool, panel);
    // With the sides swapped the panel has six zones, and the report goes no further than the
    // panel's elements.
    EXPECT_TRUE(lines.contains("Zone | 06"));
    EXPECT_FALSE(lines.contains("Zone | 07"));
}

TEST_F(ConvDiffReportTest, SecondFamilyComparisonRules)
{
    // Much of this is the reverse of the first family: case counts at the root but not for zones
    // and accounts, and a tool value "Z" is skipped for events but is an ordinary value at the
    // root and in the dialer. The format is again compared as stored and printed as display text.
    const RuleCase cases[] = {
        {"", "LCDMessage1", "Harbour", "HARBOUR", "Display Line 1 | Harbour | HARBOUR"}, // root: case counts
        {"IDCZones/IDCZone#2", "IDCName", "Hall", "HALL", ""},                          // zone: case ignored
        {"Dialer/Accounts/Account#1", "AccountCode", "Ab", "AB", ""},                   // account: case ignored
        {"", "LCDMessage1", "Harbour", "Z", "Display Line 1 | Harbour | Z"},            // root: "Z" is a value
        {"Dialer", "PhoneNumber", "555", "Z", "PhoneNumber | 555 | Z"},
        {"Events/IDC/IDCEvent#1", "Res_42_Digit_1", "4", "Z", ""},                      // events: tool "Z"
        {"Events/IDC/IDCEvent#1", "Res_42_Digit_1", "4", "5", "Res 4/2 Digit 1 | 4 | 5"},
        {"Dialer/Accounts/Account#1", "Format", "4/2", "42", "Format | 4/2 | 4/2"},
    };
    CheckRules(TConvFamily::Brom, cases);
}

TEST_F(ConvDiffReportTest, ACoderDifferencePrintsAllFourCodersOfBothSides)
{
    ConvDoc panel = ConvDoc::Brom(), tool = ConvDoc::Brom();
    for (int coder = 1; coder <= 4; ++coder) {
        // All four coders start out equal on both sides, so the change to coder 3 below is the
        // only difference among them.
        panel.Set("IDCZones/IDCZone#3", QStringLiteral("Coder%1").arg(coder), QString::number(coder));
        tool.Set("IDCZones/IDCZone#3", QStringLiteral("Coder%1").arg(coder), QString::number(coder));
    }
    tool.Set("IDCZones/IDCZone#3", "Coder3", "7");
    const QStringList lines = Lines(TConvFamily::Brom, panel, tool);
    const qsizetype zone = lines.indexOf("Zone | 03");
    ASSERT_GT(zone, 0);
    // One differing coder brings all four into a single row, 1 2 3 4 against 1 2 7 4. The "----"
    // straight after it shows that no second coder row follows.
    EXPECT_EQ(lines.mid(zone + 1, 2), (QStringList{"Coder | 1 2 3 4 | 1 2 7 4", "----"}));
}

TEST_F(ConvDiffReportTest, SecondFamilyTextsPassThroughTheTranslator)
{
    // The table stays in force for both builds of this test, which the check of the other family
    // at the end depends on.
    TranslateToFrench({{"Panel Difference Report", "Rapport des differences"},
                       {"Panel Configuration", "Configuration du panneau"},
                       {"There are no differences", "Aucune difference"},
                       {"Display Line 1", "Affichage ligne 1"},
                       {"QORV Data", "Donnees QORV"}});

    ConvDoc panel = ConvDoc::Brom();
    // A single root difference gives one translated row, while the groups left equal supply the
    // translated "no differences" line.
    panel.Set("", "LCDMessage1", "Quai");
    TReportDoc doc = Build(TConvFamily::Brom, panel, ConvDoc::Brom());
    EXPECT_EQ(doc.Frame.Title, "Rapport des differences");
    QStringList lines = DocLines(doc);
    EXPECT_EQ(lines.first(), "# Configuration du panneau");
    // "Attribute" and "Panel Data" aren't in the table and so come through unchanged.
    EXPECT_TRUE(lines.contains("Attribute | Panel Data | Donnees QORV"));
    EXPECT_TRUE(lines.contains("Affichage ligne 1 | Quai | " + ConvDoc::Brom().Get("", "LCDMessage1")));
    EXPECT_TRUE(lines.contains("Aucune difference"));

    // The first family's captions print as they stand.
    const ConvDoc kelm = ConvDoc::KelmC();
    doc = Build(TConvFamily::Kelm, kelm, kelm);
    EXPECT_EQ(doc.Frame.Title, "Conventional Panel Difference Report");
    lines = DocLines(doc);
    // This caption has an entry in the table still in force, so its English text shows that the
    // first family doesn't look it up.
    EXPECT_EQ(lines.first(), "# Panel Configuration");
    EXPECT_TRUE(lines.contains(NoDifferencesLine));
}

} // namespace qorv::test
