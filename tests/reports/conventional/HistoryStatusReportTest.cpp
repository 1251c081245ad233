/*
 * Checks the history and status reports of a conventional panel against small XML documents put
 * together in code. Event feeds History and Circuits feeds Status; the fixture writes the
 * resulting bytes to a file, and the report builder reads that path. The file name matters,
 * because both reports print it as the panel name. Most checks read lines of text, but shading and
 * column captions are taken from the report's items, since the lines don't carry them.
 */
#include "ConvReportFixture.h"

#include "reports/conventional/ConvHistoryReport.h"
#include "reports/conventional/PanelStatusReport.h"

#include <QDateTime>
#include <QFile>

namespace qorv::test {

namespace {

// Only the code and the state vary. The texts go in unescaped, so they must be valid inside an XML
// attribute. Success and Delivery differ so that a mix-up of the two columns would show.
QByteArray Event(const char *Code, const char *State = "Active")
{
    return QByteArray("<EventHistory Date=\"01/02/2024\" Time=\"10:15\" State=\"") + State + "\" Code=\"" + Code
           + "\" ID=\"3\" Success=\"Account_1\" Delivery=\"Account_2\"/>";
}

// Empty Events gives a list element without children, the case of a panel with no history.
QByteArray History(const QByteArray &Events)
{
    return "<?xml version=\"1.0\"?>\n<EventHistories>" + Events + "</EventHistories>";
}

// Numbers the elements from 1 and names them to match: a Count of 2 gives circuits 1 and 2, named
// Z1 and Z2, and 0 gives an empty list. More follows a closing quote directly, so it must begin
// with a space.
QByteArray Circuits(const char *List, const char *Element, const char *NameAttr, int Count, const QByteArray &More)
{
    QByteArray out = QByteArray("<") + List + ">";
    for (int i = 1; i <= Count; ++i)
        out += QByteArray("<") + Element + " Number=\"" + QByteArray::number(i) + "\" " + NameAttr + "=\"Z"
               + QByteArray::number(i) + "\"" + More + "/>";
    return out + "</" + List + ">";
}

// System must begin with a space, as it follows the element name directly. TroubleSilenced and
// LampTest are set to YES in every document, so that a test can check that neither gets printed.
QByteArray Status(int NACs, int IDCs, const QByteArray &System = " XFRMR2Trouble=\"yes\" ACFailure=\"NO\"")
{
    return "<?xml version=\"1.0\"?>\n<Status><StatusPanel Version=\"3.1\" Jumper=\"Not_Installed\"/><StatusSystem"
           + System + " TroubleSilenced=\"YES\" LampTest=\"YES\"/>"
           + Circuits("StatusNACs", "StatusNAC", "NACName", NACs, " Disabled=\"NO\" OverCurrent=\"Yes\"")
           + Circuits("StatusIDCs", "StatusIDC", "IDCName", IDCs, " Alarm=\"YES\"") + "</Status>";
}

using ConvHistoryReportTest = ConvReportFixture;
using PanelStatusReportTest = ConvReportFixture;

} // namespace

TEST_F(ConvHistoryReportTest, EventsPrintTranslatedAndShadedFromAGreyFirstLine)
{
    const QString path = Write("P1.HST", History(Event("Trouble_Silenced") + Event("Fire_Alarm", "Cleared") + Event("Drill")));
    // The second run shows that shading starts afresh. With three rows, a shade carried over from
    // the first run would make the second begin white; an even number of rows would hide that.
    for (int run = 0; run < 2; ++run) {
        const TReportDoc doc = BuildConvHistoryReport(path, "Harbour", "2.10");
        EXPECT_EQ(doc.Frame.Title, "Conventional Panel History Report");
        ASSERT_EQ(doc.Frame.Lines.size(), 3u);
        EXPECT_EQ(doc.Frame.Lines[0].first, "(Project : Harbour)");
        EXPECT_EQ(doc.Frame.Lines[1], (std::pair<QString, QString>{"Panel Name:", "P1.HST"}));
        EXPECT_EQ(doc.Frame.Lines[2], (std::pair<QString, QString>{"Panel Version:", "2.10"}));
        const QStringList lines = DocLines(doc);
        ASSERT_EQ(lines.size(), 3);
        // Underscores print as spaces, and Delivery ("Sent To") comes before Success ("Received
        // By").
        EXPECT_EQ(lines[0], "01/02/2024 | 10:15 | Trouble Silenced | Active | 3 | Account 2 | Account 1");
        EXPECT_EQ(RowOf(doc, "01/02/2024").front().Fill, TCellFill::cfGrey);
        std::vector<TCellFill> fills;
        // All three rows start with the same date, so RowOf can reach only the first; the items
        // give the fill of each.
        for (const TReportItem &item : doc.Items())
            if (item.Kind == TItemKind::ikRow)
                fills.push_back(item.Row.Lines[0][0].Fill);
        EXPECT_EQ(fills, (std::vector<TCellFill>{TCellFill::cfGrey, TCellFill::cfWhite, TCellFill::cfGrey}));
    }
    // The column captions repeat on every page.
    const TReportDoc doc = BuildConvHistoryReport(path, "Harbour", "2.10");
    QStringList captions;
    // Captions sit in the item that opens the context, which DocLines skips. That is why the three
    // events above gave exactly three lines.
    for (const TReportItem &item : doc.Items())
        if (item.Kind == TItemKind::ikOpenContext)
            for (const TReportCell &cell : item.Captions[0].Lines[0])
                captions << cell.Text;
    EXPECT_EQ(captions, (QStringList{"Date", "Time", "Code", "State", "ID", "Sent To", "Received By"}));
}

TEST_F(ConvHistoryReportTest, NoEventsPrintsTheFrameOnly)
{
    const TReportDoc doc = BuildConvHistoryReport(Write("P1.HST", History({})), "Harbour", "");
    EXPECT_TRUE(DocLines(doc).isEmpty());
    EXPECT_EQ(doc.Frame.PageNumber, TFramePlace::fpFooter);
}

TEST_F(PanelStatusReportTest, CircuitLinesAreCappedByThePanelsCounts)
{
    struct Case
    {
        int NACs, IDCs, NACCount, IDCCount, NACLines, IDCLines;
    };
    // A count above the circuits in the file adds nothing (2 with 4 gives 2), a lower one cuts (8
    // with 4 gives 4), 0 prints none and -1 sets no limit.
    for (const Case &c : {Case{8, 5, 4, 5, 4, 5}, Case{2, 5, 4, 0, 2, 0}, Case{3, 3, -1, -1, 3, 3}}) {
        const TReportDoc doc = BuildPanelStatusReport(Write("P1.STA", Status(c.NACs, c.IDCs)), "Harbour", c.NACCount, c.IDCCount);
        const QStringList lines = DocLines(doc);
        const qsizetype nac = lines.indexOf("# Notification Appliance Circuits");
        const qsizetype idc = lines.indexOf("# Initiating Device Circuits");
        // A missing heading gives -1, which would make the line counts below meaningless.
        ASSERT_GT(nac, 0);
        ASSERT_GT(idc, nac);
        EXPECT_EQ(idc - nac - 2, c.NACLines) << c.NACs << " " << c.NACCount;
        // Counts to the end of the report, so nothing may print after the IDC section.
        EXPECT_EQ(lines.size() - idc - 2, c.IDCLines) << c.IDCs << " " << c.IDCCount;
        // Holds in the second case too, where no circuit is printed: the caption row stays.
        EXPECT_EQ(lines[idc + 1], "Zone | Zone Name | Disabled | Trouble | Waterflow | Supervisory | Monitor | Alarm | Service Detector");
    }
}

TEST_F(PanelStatusReportTest, ConditionsThatHoldAreRed)
{
    const TReportDoc doc = BuildPanelStatusReport(Write("P1.STA", Status(1, 1)), "Harbour", 1, 1);
    EXPECT_EQ(doc.Frame.Title, "Conventional Panel Status Report");
    EXPECT_FALSE(doc.Frame.TitleOnEveryPage);
    EXPECT_EQ(doc.Frame.Lines.at(0).first, "(Project : Harbour)");
    const std::vector<TReportCell> first = RowOf(doc, "XFRMR 2 Trouble");
    ASSERT_EQ(first.size(), 6u);
    EXPECT_EQ(first[1].Text, "yes");
    // Both "yes" here and "Yes" in the circuit row below count as holding, so case doesn't matter;
    // the text itself prints as it was read.
    EXPECT_EQ(first[1].Fill, TCellFill::cfRed);
    const std::vector<TReportCell> second = RowOf(doc, "A/C Failure");
    EXPECT_EQ(second[1].Text, "NO");
    EXPECT_EQ(second[1].Fill, TCellFill::cfWhite);
    // A NAC and an IDC are both numbered 1; the NAC section comes first, so this is the NAC's row.
    // Disabled is at index 2 and OverCurrent at index 3.
    const std::vector<TReportCell> nac = RowOf(doc, "1");
    ASSERT_EQ(nac.size(), 6u);
    EXPECT_EQ(nac[3].Fill, TCellFill::cfRed); // "Yes"
    EXPECT_EQ(nac[2].Fill, TCellFill::cfWhite);

    const QStringList lines = DocLines(doc);
    EXPECT_TRUE(lines.contains("Panel Name: | P1.STA"));
    EXPECT_TRUE(lines.contains("Panel Firmware Version: | 3.1"));
    EXPECT_TRUE(lines.contains("Programming Jumper: | Not_Installed"));
    // The document has neither condition, so their value cells are empty and DocLines leaves them
    // out, which puts the two captions side by side.
    EXPECT_TRUE(lines.contains("Panel Silenced | Charger Trouble"));
    const QString all = lines.join('\n');
    EXPECT_FALSE(all.contains("Trouble Silenced"));
    EXPECT_FALSE(all.contains("Lamp"));
}

TEST_F(PanelStatusReportTest, IsDatedWhenTheStatusWasRead)
{
    const QString file = Write("P1.STA", Status(1, 1));
    const QDateTime read(QDate(2026, 3, 4), QTime(5, 6, 7));
    {
        // The block closes the file before the report reads it. The time can be set only on an
        // open file.
        QFile stamped(file);
        ASSERT_TRUE(stamped.open(QIODevice::ReadWrite));
        ASSERT_TRUE(stamped.setFileTime(read, QFileDevice::FileModificationTime));
    }
    // The clock passed in says 2030, so a report dated by it instead of by the file's time would
    // fail below.
    const TReportDoc doc = BuildPanelStatusReport(file, "Harbour", 1, 1, [] { return QDateTime(QDate(2030, 1, 1), QTime(0, 0)); });
    TReportDoc dated;
    // An empty report with its clock at the file's time gives the expected text, so the test need
    // not know the date format.
    dated.SetClock([read] { return read; });
    EXPECT_EQ(doc.DateText(), dated.DateText());
    EXPECT_TRUE(doc.DateText().contains(QStringLiteral("2026"))) << doc.DateText().toStdString();
}

} // namespace qorv::test
