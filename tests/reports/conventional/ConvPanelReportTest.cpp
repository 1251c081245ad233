/*
 * Builds the panel configuration report for both conventional panel families and checks its
 * sections, cells and frame. A test changes a default document through ConvDoc, the fixture saves
 * it to the temporary folder, and the report is built from that file. The outcome is read back as
 * a list of headings with page breaks, as one row of cells, or as text lines. Expected values that
 * come from the default documents are read from the panel itself, so they follow a change of those
 * defaults.
 */
#include "ConvDocs.h"
#include "ConvReportFixture.h"

#include "foundation/ResStrings.h"
#include "reports/conventional/ConvPanelReport.h"

#include <QFile>
#include <QRegularExpression>
#include <QScopedValueRollback>

namespace qorv::test {

inline namespace conv_panel_report_test {

class ConvPanelReportTest : public ConvReportFixture
{
protected:
    // Overwrites P1.XML on each call, so the report is built from the panel passed last. The
    // callback adds to Peripherals across calls.
    TReportDoc Build(TConvFamily Family, const ConvDoc &Panel)
    {
        Panel.Save(Dir.filePath("P1.XML"));
        TConvPanelReportOptions options;
        options.ProjectName = QStringLiteral("Harbour");
        options.OnPeripherals = [this] { ++Peripherals; };
        return BuildConvPanelReport(Family, Dir.filePath("P1.XML"), options);
    }
    // Page breaks stay in the list, so one comparison covers both the order of the sections and
    // the page each starts on.
    static QStringList Headings(const TReportDoc &Doc)
    {
        QStringList headings;
        for (const QString &line : DocLines(Doc))
            if (line.startsWith("# ") || line == "<page>")
                headings << line;
        return headings;
    }
    // Starts at 0 for each test, because the framework makes a new fixture object; a loop inside
    // one test must reset it itself.
    int Peripherals = 0;
};

} // namespace

TEST_F(ConvPanelReportTest, FirstFamilyNAC3AndNAC4OnlyOnTenZonePanels)
{
    for (const bool ten : {false, true}) {
        ConvDoc panel = ten ? ConvDoc::KelmC() : ConvDoc::KelmB();
        // Both panels get the same two values, so only the zone count can turn them into "n/a".
        panel.Set("IDCZones/IDCZone#1", "NAC3", "Yes").Set("IDCZones/IDCZone#1", "NAC4", "No");
        // IDC zones print before NAC zones in this family, so the first row captioned "01" is the
        // IDC zone. RowOf keeps empty cells after the caption, which holds NAC3 at index 8 and
        // NAC4 at index 9.
        const std::vector<TReportCell> zone = RowOf(Build(TConvFamily::Kelm, panel), "01");
        ASSERT_EQ(zone.size(), 10u);
        EXPECT_EQ(zone[8].Text, ten ? "Yes" : "n/a");
        EXPECT_EQ(zone[9].Text, ten ? "No" : "n/a");
    }
}

TEST_F(ConvPanelReportTest, FirstFamilyDialerSectionsFollowTheDialerModel)
{
    const QStringList common = {"# Panel Data", "# Info", "# Contact", "# Operation", "# Comment", "<page>",
                                "# IDC Zones", "# NAC Zones"};
    const QStringList kelm = {"<page>", "# Dialer", "# Operation", "# Accounts", "<page>", "# Events", "# System Events",
                              "<page>", "# IDC Events", "# NAC Events", "# Restore Events"};
    // Unlike the list above, this one opens without a page break: the dialer follows the NAC zones
    // on the same page.
    const QStringList brom = {"# Dialer", "# Operation", "# Daylight Saving", "# Accounts", "<page>", "# Events",
                              "# System Events", "# IDC Events", "# NAC Events"};
    const QStringList peripherals = {"<page>", "# Peripherals"};
    struct Case
    {
        const char *Model;
        QStringList Headings;
        const char *DialerMode;
    };
    // The lower-case "kelmdact" shows that the model is matched without regard to case. "Other"
    // prints no dialer section, yet its mode line still reads "Trusel-DACT".
    for (const Case &c : {Case{"kelmdact", common + kelm + peripherals, "KelmDACT"},
                          Case{"BromDACT", common + brom + peripherals, "Trusel-DACT"},
                          Case{"Other", common + peripherals, "Trusel-DACT"}}) {
        ConvDoc panel = ConvDoc::KelmC();
        panel.Set("", "Dialer_Model", c.Model);
        const TReportDoc doc = Build(TConvFamily::Kelm, panel);
        EXPECT_EQ(Headings(doc), c.Headings) << c.Model;
        EXPECT_TRUE(DocLines(doc).contains(QStringLiteral("Dialer Mode | ") + c.DialerMode)) << c.Model;
        EXPECT_EQ(Peripherals, 1);
        // Without the reset the second case would count 2.
        Peripherals = 0;
    }
}

TEST_F(ConvPanelReportTest, CommentsDatesAndAccountFormats)
{
    ConvDoc panel = ConvDoc::KelmC();
    // The 200 characters must come out as lines of 90, 90 and 20. "N/A" passes through as a date,
    // "soon" becomes an error text, and format "42" prints as "4/2".
    panel.Set("Comment", "Comment", QString(200, 'c'))
        .Set("", "StartDate", "N/A")
        .Set("", "LastModified", "soon")
        .Set("", "Dialer_Model", "KelmDACT")
        .Set("Dialer/Accounts/Account#1", "Format", "42");
    const TReportDoc doc = Build(TConvFamily::Kelm, panel);
    const QStringList lines = DocLines(doc);
    const qsizetype comment = lines.indexOf("# Comment");
    EXPECT_EQ(lines.mid(comment + 1, 3), (QStringList{QString(90, 'c'), QString(90, 'c'), QString(20, 'c')}));
    EXPECT_TRUE(lines.contains("Start Date | N/A"));
    EXPECT_TRUE(lines.contains("Last Modified | Conversion Error"));
    const qsizetype accounts = lines.indexOf("# Accounts");
    ASSERT_GT(accounts, 0);
    EXPECT_TRUE(lines.at(accounts + 1).startsWith(panel.Get("Dialer/Accounts/Account#1", "Number") + " | 4/2 | "))
        << lines.at(accounts + 1).toStdString();
    EXPECT_EQ(doc.Frame.Title, "Panel Configuration Report");
    EXPECT_EQ(doc.Frame.Lines.at(1), (std::pair<QString, QString>{"Panel :", panel.Get("", "PanelName")}));
}

TEST_F(ConvPanelReportTest, SecondFamilyPrintsEverySection)
{
    ConvDoc panel = ConvDoc::Brom();
    for (int coder = 1; coder <= 4; ++coder)
        panel.Set("IDCZones/IDCZone#1", QStringLiteral("Coder%1").arg(coder), QString::number(coder));
    const TReportDoc doc = Build(TConvFamily::Brom, panel);
    EXPECT_EQ(Headings(doc), (QStringList{"# Panel Data", "# Info", "# Operation", "# Contact", "# Comment", "# NAC Zones",
                                          "# IDC Zones", "<page>", "# Dialer", "# Operation", "# Daylight Saving",
                                          "# Accounts", "<page>", "# Events", "# System Events", "<page>", "# IDC Events",
                                          "# NAC Events", "<page>", "# Peripherals"}));
    const QStringList lines = DocLines(doc);
    // NAC zones come first in this family, so the search starts at the IDC heading to pass over an
    // earlier "01" row. The list's search needs the whole string to match, hence the closing ".*".
    const qsizetype zone = lines.indexOf(QRegularExpression("^01 \\| .*"), lines.indexOf("# IDC Zones"));
    ASSERT_GT(zone, 0);
    // A zone takes more than one line here; the four coders are joined on the line after the one
    // with its number.
    EXPECT_TRUE(lines.at(zone + 1).endsWith("Coder: | 1-2-3-4")) << lines.at(zone + 1).toStdString();
    // The report prints underscores as spaces, so the document's values get the same change before
    // they are compared.
    EXPECT_TRUE(lines.contains("Holvo Matrix | " + panel.Get("Peripherals", "Holvo3_A").replace('_', ' ') + " | "
                               + panel.Get("Peripherals", "Holvo3_B").replace('_', ' ')));
    EXPECT_EQ(Peripherals, 1);
}

TEST_F(ConvPanelReportTest, SecondFamilyTitleAndContactPassThroughTheTranslator)
{
    TranslateToFrench({{"Panel Configuration Report", "Rapport de configuration"}, {"Contact", "Coordonnees"}});

    TReportDoc doc = Build(TConvFamily::Brom, ConvDoc::Brom());
    EXPECT_EQ(doc.Frame.Title, "Rapport de configuration");
    EXPECT_TRUE(Headings(doc).contains("# Coordonnees"));
    // The translator is still in place and knows this title, but the first family's report keeps
    // it in English.
    doc = Build(TConvFamily::Kelm, ConvDoc::KelmC());
    EXPECT_EQ(doc.Frame.Title, "Panel Configuration Report");
}

} // namespace qorv::test
