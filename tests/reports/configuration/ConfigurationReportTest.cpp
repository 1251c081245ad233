// The addressable configuration report as a report model: page frame, value rules, the panel-wide
// sections, the loop and zone sections, user keys and correlation groups, continuation headers.
#include "ConfigurationFixture.h"

#include "documents/XmlDocument.h"

#include <QScopedValueRollback>

namespace qorv::test {

namespace {

// A report of a small panel document, without a panel object (device captions empty).
TReportDoc ReportOf(const QByteArray &Xml)
{
    // The XML goes through the same dataset reader as a real panel's document. The empty third
    // argument below means there are no correlation groups to print.
    const TDataSet data = ReadTovraPanelDataSet(XmlDocument::LoadFromText(Xml));
    return BuildConfigurationReport(nullptr, data, TDataSet(), "Project X");
}

// Attributes go into the root element after PanelName and Model, so they must not repeat those two
// names, which would make the XML malformed. The declaration says ISO-8859-1, so text beyond ASCII
// must be passed as Latin-1 bytes.
QByteArray PanelXml(const QByteArray &Attributes, const QByteArray &Children)
{
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<TovraPanel PanelName=\"P9\" Model=\"RuvoA\" " + Attributes
         + ">" + Children + "</TovraPanel>";
}

TEST(ConfigurationValues, Conversions)
{
    // The unit is added to whatever is given, even an empty text, except for "off" in either of
    // these spellings, which is trimmed and keeps its case.
    EXPECT_EQ(MinutesText("5"), "5 minutes");
    EXPECT_EQ(MinutesText(" Off "), "Off");
    EXPECT_EQ(MinutesText("off"), "off");
    EXPECT_EQ(MinutesText(""), " minutes");
    EXPECT_EQ(TranslatedValue("Class_B"), "Class B");

    // A text without line breaks is cut every 90 characters, so 200 gives 90, 90 and 20. Exactly
    // 90 gives a second, empty line. Where the text has its own breaks, as escaped references or
    // as real characters, it is split there instead, and a part of 100 stays whole.
    const QString long200 = QString(90, 'a') + QString(90, 'b') + QString(20, 'c');
    EXPECT_EQ(CommentLines(long200), (QStringList{QString(90, 'a'), QString(90, 'b'), QString(20, 'c')}));
    EXPECT_EQ(CommentLines(QString(90, 'a')), (QStringList{QString(90, 'a'), QString()}));
    EXPECT_EQ(CommentLines("one&#13;&#10;" + QString(100, 'x')), (QStringList{"one", QString(100, 'x')}));
    EXPECT_EQ(CommentLines("one\r\ntwo"), (QStringList{"one", "two"}));

    EXPECT_EQ(ModelText("Wexo_M87"), "M87");
    EXPECT_EQ(ModelText("tarn_M01"), "M01");
    EXPECT_EQ(ModelText("Wexo2_M82"), "M82");
    {
        // The edition is a global, so the rollback puts it back at the end of the block for the
        // tests that follow. Under edition 5 only the whole name M87 turns into P87; M871 merely
        // starts with it and keeps its letter.
        QScopedValueRollback<quint8> edition(EditionCode, 5);
        EXPECT_EQ(ModelText("Wexo_M87"), "P87");
        EXPECT_EQ(ModelText("Wexo_M871"), "M871");
    }

    // Primary chooses between the two sensor elements of one detector. For some models the device
    // type also decides: Wexo_M02 prints M02-HEAT with a heat type but plain M02 with Smoke.
    struct Case
    {
        const char *Model, *Type;
        bool Primary;
        const char *Printed;
    };
    // The space at the end of "M82-SMK/HEAT " is part of the printed text. The last case keeps its
    // full name, prefix included, while Wexo_M01 loses its prefix.
    const Case cases[] = {
        {"Wexo2_M82", "Smoke", true, "M82-SMK/HEAT "},
        {"Wexo2_M82", "Smoke", false, "M82-CO"},
        {"Wexo2_M84", "Smoke", true, "M84-HEAT"},
        {"Wexo_M02", "Heat_Supv_Smoke_Latching", true, "M02-HEAT"},
        {"Wexo_M02", "Smoke", true, "M02"},
        {"Wexo_M02", "Smoke", false, "M02-SMOKE"},
        {"Wexo2_M83", "Heat_Supv_Smoke_Non_Latching", true, "M83-HEAT"},
        {"Wexo2_M83", "Smoke", true, "M83-SMOKE"},
        {"Wexo_M01", "Smoke", true, "M01"},
        {"Tarn_M02", "Smoke", true, "Tarn_M02"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SensorElementModel(c.Model, c.Type, c.Primary), c.Printed) << c.Model << " " << c.Primary;
}

TEST(ConfigurationReport, PageFrameAndPanelData)
{
    // 200 characters with a different letter for each expected line, so a cut at the wrong place
    // shows up in the comparison.
    const QString comment = QString(90, 'a') + QString(90, 'b') + QString(20, 'c');
    const TReportDoc doc = ReportOf(PanelXml("AutoSignalSilence=\"5\" InSuiteAutoSignalSilenceTimer=\"Off\" "
                                             "Password=\"SECRETPW\" Level1Password=\"SECRETL1\"",
                                             "<Comment Comment=\"" + comment.toLatin1() + "\"/>"));
    const QStringList lines = DumpLines(doc);
    // These reports don't use the fixed clock, so the expected date is asked of the document
    // itself.
    EXPECT_EQ(lines.mid(0, 5),
              (QStringList{"page letter landscape margins 28.8 28.8 14.4 14.4 font 9 job \"Panel Configuration Report\"",
                           "title \"Tovra Panel Configuration Report\" size 16 every-page",
                           "header \"Project :\" \"Project X\"", "header \"Panel :\" \"P9\"",
                           "header \"Date :\" \"" + doc.DateText() + "\""}));
    EXPECT_EQ(lines.value(5), "page-number header");
    // Dropping the first line removes the "Comment" caption, leaving just the wrapped lines up to
    // the next section.
    EXPECT_EQ(Between(lines, "row \"Comment\"", "row \"Operation\"").mid(1),
              (QStringList{"row \"" + QString(90, 'a') + "\"(white,framed,w400)",
                           "row \"" + QString(90, 'b') + "\"(white,framed,w400)",
                           "row \"" + QString(20, 'c') + "\"(white,framed,w400)"}));
    EXPECT_TRUE(lines.contains("row \"Auto Signal Silence\"(grey,bold,framed,w170) | \"5 minutes\"(white,framed,w230)"));
    EXPECT_TRUE(lines.contains(
        "row \"In Suite Auto Signal Silence Timer\"(grey,bold,framed,w170) | \"Off\"(white,framed,w230)"));
    // The two password attributes are in the input, and neither value may reach the report in any
    // form.
    EXPECT_FALSE(doc.dump().contains("SECRET"));
    // The telco dialer starts a new page.
    EXPECT_EQ(Between(lines, "page-break", "").mid(0, 2),
              (QStringList{"page-break", "heading 11 \"Telco Dialer\""}));
}

TEST(ConfigurationReport, EmptyListsPrintOnce)
{
    const TReportDoc doc = ReportOf(PanelXml("", "<Dialer><Accounts/></Dialer><IPSettings/>"));
    const QStringList lines = DumpLines(doc);
    const QStringList accounts = Between(lines, "heading 11 \"Accounts\"", "open 4");
    // The four lines are the heading, the captions, one blank row and the closing rule: an empty
    // list still prints a single row of empty cells.
    ASSERT_EQ(accounts.size(), 4);
    EXPECT_TRUE(accounts[1].startsWith("row \"#\"(grey,bold,framed,w30) | \"Format\""));
    EXPECT_EQ(accounts[2], "row \"\"(white,framed,w30) | \"\"(white,framed,w80) | \"\"(white,framed,w70) | "
                           "\"\"(white,framed,w110) | \"\"(white,framed,w110) | \"\"(white,framed,w70) | "
                           "\"\"(white,framed,w70) | \"\"(white,framed,w90) | \"\"(white,framed)");
    EXPECT_EQ(accounts[3], "rule");
    // With no settings the block prints once and without a number, so its first cell ends in a
    // space. RowsStartingWith compares the whole text, so "IP Dialer 1" would not count.
    EXPECT_EQ(RowsStartingWith(doc, "IP Dialer ").size(), 1u);
    const QStringList annunciators = Between(lines, "open 7 \"Annunciators\"", "heading 11 \"Printer\"");
    EXPECT_EQ(annunciators.size(), 4); // heading with captions, close, closing band
}

TEST(ConfigurationReport, IPSettingsAndNACClasses)
{
    // The same setting is used twice below, so the two can be told apart only by the position
    // number in their captions.
    const QByteArray ip = "<IPSetting><IPDialer ReceiverType=\"Type_1\"/><IPAccount Number=\"7\" IP=\"10.0.0.1\"/>"
                          "</IPSetting>";
    // Zones 02, 03 and 04 share class B, yet 03 is the one expected to be left out of the printed
    // list.
    const QByteArray nacs = "<NACZones><NACZone Number=\"01\" NACClass=\"A\"/><NACZone Number=\"02\" NACClass=\"B\"/>"
                            "<NACZone Number=\"03\" NACClass=\"B\"/><NACZone Number=\"04\" NACClass=\"B\"/></NACZones>";
    const TReportDoc doc = ReportOf(PanelXml("", "<IPSettings>" + ip + ip + "</IPSettings>" + nacs));
    const QStringList lines = DumpLines(doc);
    const QStringList section = Between(lines, "open 4 \"IP Settings\"", "close 4");
    // The heading belongs to the context, so two settings must not print it twice.
    EXPECT_EQ(section.filter("IP Settings").size(), 1);
    QStringList blocks;
    for (const QString &line : section)
        if (line.startsWith("row \"IP "))
            blocks.append(line.section('"', 1, 1));
    EXPECT_EQ(blocks, (QStringList{"IP Dialer 1", "IP Account 1", "IP Dialer 2", "IP Account 2"}));
    EXPECT_TRUE(section.contains("row \"Receiver Type\"(grey,bold,framed,w170) | \"Type 1\"(white,framed,w230)"));
    QStringList printed;
    // Keeping only rows with a white cell drops the grey caption rows, so the list holds zone
    // numbers alone.
    for (const QString &line : Between(lines, "heading 11 \"NAC\"", ""))
        if (line.startsWith("row ") && line.contains("(white"))
            printed.append(line.section('"', 1, 1));
    EXPECT_EQ(printed, (QStringList{"01", "02", "04"}));
}

} // namespace

} // namespace qorv::test
