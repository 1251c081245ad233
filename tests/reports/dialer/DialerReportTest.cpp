// The dialer report: the accounts it lists, the rows under each, the system-event gates, the data
// prepared from the document, and the same rows in every output.
#include "DialerPanelText.h"
#include "QStringPrinter.h"

#include "reports/dialer/DialerReport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace qorv;
using namespace qorv::test;

namespace {

// The report's items without layout: cell texts joined by "|", lines of a row by " / ".
QString RowText(const TReportRow &Row)
{
    QStringList lines;
    for (const auto &line : Row.Lines) {
        QStringList cells;
        for (const TReportCell &cell : line)
            cells << cell.Text;
        lines << cells.join('|');
    }
    // A detector with two message lines reads Detector|Hall|001|005|Active|111001005 / |West||||,
    // where the empty cells keep the columns countable.
    return lines.join(" / ");
}

// Gives one string per item, so a test checks content and order in a single comparison. The
// captions of an opened context follow it, indented by two spaces to tell them from rows.
QStringList Outline(const TReportDoc &Doc)
{
    QStringList out;
    for (const TReportItem &item : Doc.Items()) {
        switch (item.Kind) {
        case TItemKind::ikRow: out << "row " + RowText(item.Row); break;
        case TItemKind::ikRule: out << "rule"; break;
        case TItemKind::ikNote: out << "note " + item.Text; break;
        case TItemKind::ikCloseContext: out << QString("close %1").arg(item.Context); break;
        case TItemKind::ikOpenContext:
            out << QString("open %1 %2").arg(item.Context).arg(item.Text);
            for (const TReportRow &caption : item.Captions)
                out << "  " + RowText(caption);
            break;
        // Other kinds are put out too, so an unexpected item breaks the comparison and does not
        // pass unseen.
        default: out << "other " + item.Text; break;
        }
    }
    return out;
}

const QString EventHeadings = "  Group|Messages|Loop|Address|Event|CID";
// The same columns with the last heading blank, expected for a telco account of format SIA and for
// the shared block of disabled telco accounts.
const QString HeadingsNoCid = "  Group|Messages|Loop|Address|Event|";

class DialerReportTest : public ::testing::Test
{
protected:
    QTemporaryDir Dir;

    // Runs both stages, preparing the data from a file and building the report from it. The clock
    // is fixed, so the result does not depend on the time of the run. Each call replaces P1.XML,
    // which lets one test build several reports.
    TReportDoc Build(const TPanelText &Panel)
    {
        const QString path = Dir.filePath("P1.XML");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(Panel.Xml());
        // Closed before PrepareDialerReportData reads the path, so no text is left in the buffer.
        file.close();
        return BuildDialerReport(PrepareDialerReportData(path, Dir.filePath("InternatlPoints.XML")), "Project X",
                                 [] { return QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)); });
    }
    static TPanelText Accounts(std::vector<TAccountText> Telco, std::vector<QString> IP = {})
    {
        TPanelText panel;
        panel.Accounts = std::move(Telco);
        panel.IPNumbers = std::move(IP);
        return panel;
    }
};

TEST_F(DialerReportTest, TheFrame)
{
    const TReportDoc doc = Build(Accounts({{"1", "CID", "1234"}}));
    EXPECT_EQ(doc.Frame.Title, "Tovra Dialer Report");
    ASSERT_EQ(doc.Frame.Lines.size(), 3u);
    EXPECT_EQ(doc.Frame.Lines[0].first, "Date :");
    // Compared with the document's own DateText(), so the test does not depend on a date format.
    EXPECT_EQ(doc.Frame.Lines[0].second, doc.DateText());
    EXPECT_EQ(doc.Frame.Lines[1], std::make_pair(QString("Project :"), QString("Project X")));
    EXPECT_EQ(doc.Frame.Lines[2], std::make_pair(QString("Panel :"), QString("P1")));
    EXPECT_EQ(doc.Frame.PageNumber, TFramePlace::fpFooter);
}

// When all telco accounts are disabled they share one block without number or ID, while a disabled
// IP account keeps a block with its number. The system event reports to all three accounts and
// still gives no row.
TEST_F(DialerReportTest, DisabledTelcoAndIPAccounts)
{
    TPanelText panel = Accounts({{"1", "CID", "FFFF"}, {"2", "CID", "FFFF"}}, {"FFFF"});
    panel.SystemEvents = {{"3001", "System Startup", {{"Trouble", "305", "128", "Account_1_2"}}}};
    EXPECT_EQ(Outline(Build(panel)), (QStringList{"open 1 Telco Account", "  Account ID:|", HeadingsNoCid,
                                                  "note All Telco Accounts are disabled.", "rule", "close 1",
                                                  "open 2 IP Account 1", "  Account ID:|", EventHeadings,
                                                  "note This IP Account is disabled", "rule", "close 1", "close 2"}));
}

TEST_F(DialerReportTest, AccountsListTheEventsThatReportToThem)
{
    // IP account 1 has no events: no header.
    TPanelText panel = Accounts({{"1", "CID", "1111"}, {"2", "SIA", "2222"}}, {"77", "88"});
    // Mask 64 is IP account 2, and Account_1_2 names both telco accounts, so this detector is
    // expected in three blocks. The zone below reports to Account_2 and appears in two.
    panel.Loops = {{"1", {{"5", "Hall", "West", "", {{"Active", "110", "64", "Account_1_2"}}}}, {}}};
    // The zone has a message line, so the report shows that instead of the name Lobby, with the
    // underscore turned into a blank.
    panel.Zones = {{"3", "Lobby", {{"Active", "110", "64", "Account_2"}}, "0", "0", "Zone_3", ""}};
    panel.Correlations = {{"1", "Doors", {{"Active", "120", "0", "Account_2"}}}};
    // Mask 1 refers to group 1. A correlation group that nothing refers to is not listed, so Doors
    // needs this.
    panel.Loops[0].Detectors[0].CorrelationOUT = "1";
    panel.SystemEvents = {{"1005", "Unconfigured Alarm", {{"Active", "140", "0", "Account_2"}}}};
    // Under the SIA account the CID cells are blank, but the correlation row keeps its 112000000.
    // A system event is listed under a number other than its ID: 1005 appears as 004.
    EXPECT_EQ(Outline(Build(panel)),
              (QStringList{"open 1 Telco Account 1", "  Account ID:|1111", EventHeadings,
                           "row Detector|Hall|001|005|Active|111001005 / |West||||", "rule", "close 1",
                           "open 1 Telco Account 2", "  Account ID:|2222", HeadingsNoCid,
                           "row Detector|Hall|001|005|Active| / |West||||",
                           "row Zone|Zone 3||003|Active|",
                           "row Correlation|Doors||001|Active|112000000",
                           "row Events|Unconfigured Alarm||004|Active|", "rule", "close 1",
                           "open 2 IP Account 2", "  Account ID:|88", EventHeadings,
                           "row Detector|Hall|001|005|Active|111001005 / |West||||",
                           "row Zone|Zone 3||003|Active|111000003", "rule", "close 1"}));
}

// From its second row on, a device leaves group, message, loop and address blank. A system event
// still repeats its number, 042 here, and a correlation repeats all its columns.
TEST_F(DialerReportTest, GroupColumnsOnTheFirstRowOnlyButCorrelationsOnEvery)
{
    TPanelText panel = Accounts({{"1", "CID", "1111"}});
    panel.Loops = {{"1", {{"7", "Stair", "", "", {{"Active", "110"}, {"Test", "611"}, {"Trouble", "373"}}}}, {}}};
    // Mask 2 is the second lowest bit, group 2, so Doors is listed and Unused is not.
    panel.Loops[0].Detectors[0].CorrelationIN1 = "2";
    panel.Correlations = {{"1", "Unused", {{"Active", "110"}}}, {"2", "Doors", {{"Active", "110"}, {"Test", "611"}}}};
    panel.SystemEvents = {{"3023", "Common_Alarm", {{"Active", "110"}, {"Trouble", "373"}}}};
    EXPECT_EQ(Outline(Build(panel)),
              (QStringList{"open 1 Telco Account 1", "  Account ID:|1111", EventHeadings,
                           "row Detector|Stair|001|007|Active|111001007", "row ||||Test|161101007",
                           "row ||||Trouble|137301007", "row Correlation|Doors||002|Active|111000000",
                           "row Correlation|Doors||002|Test|161100000",
                           "row Events|Common Alarm||042|Active|111000000", "row Events|||042|Trouble|137300000",
                           "rule", "close 1"}));
}

TEST_F(DialerReportTest, SystemEventsThePanelCannotRaiseAreLeftOut)
{
    // Builds a report and returns only the fourth column of its rows: 001 is the correlation
    // group, 014 the loop 2 event, 047 the latched outputs, and 076 and 077 the faults of NAC 3
    // and NAC 4.
    const auto rows = [&](const QString &Version, const QString &Loops, std::vector<TRecord> NACs) {
        TPanelText panel = Accounts({{"1", "CID", "1111"}});
        panel.DatabaseVersion = Version;
        panel.NumberOfLoop = Loops;
        panel.NACZones = std::move(NACs);
        panel.SystemEvents = {{"2005", "Loop 2", {{"Active", "114"}}}, {"3028", "Outputs Are Latched", {{"Active", "300"}}},
                              {"7003", "NAC 3 Fault", {{"Trouble", "321"}}}, {"7004", "NAC 4 Fault", {{"Trouble", "321"}}}};
        panel.Correlations = {{"1", "Doors", {{"Active", "120"}}}};
        // The loop 2 event holds the only reference to group 1. With one loop the event is left
        // out but 001 is still expected, so the gate on an event does not remove the group it
        // refers to.
        panel.SystemEvents[0].CorrelationIN1 = "1";
        QStringList ids;
        for (const QString &line : Outline(Build(panel)))
            if (line.startsWith("row "))
                ids << line.section('|', 3, 3);
        return ids.join(' ');
    };
    const std::vector<TRecord> four = {{"1", "B"}, {"2", "A"}, {"3", "B"}, {"4", "B"}};
    EXPECT_EQ(rows("14", "2", four), "001 014 047 076");
    // Version 13 loses the correlation group and event 3028, which 14 shows. The text 1.0.0 gives
    // the same rows as 13.
    EXPECT_EQ(rows("13", "2", four), "014 076");
    EXPECT_EQ(rows("1.0.0", "2", four), "014 076");
    EXPECT_EQ(rows("14", "1", four), "001 047 076");
    // Changing the NAC zones affects only the two NAC faults: here NAC 4 is listed in place of NAC
    // 3, and with just two B zones neither is.
    EXPECT_EQ(rows("14", "2", {{"1", "A"}, {"2", "B"}, {"3", "B"}}), "001 014 047 077");
    EXPECT_EQ(rows("14", "2", {{"1", "B"}, {"2", "B"}}), "001 014 047");
}

TEST_F(DialerReportTest, ThePreparedDataAndTheDocumentOnDisk)
{
    TPanelText panel = Accounts({{"1", "CID", "FFFF"}, {"2", "CID", "2222"}});
    panel.DatabaseVersion = "x";
    panel.Zones = {{"1", "Z", {}, "80", "0"}};
    panel.NACZones = {{"1", "B", {}, "0", "1"}};
    panel.Correlations = {{"1", "a"}, {"2", "b"}, {"8", "c"}, {"12", "d"}, {"199", "e"}};
    // The mask is 4 and 49 zeros, 50 hexadecimal digits or 200 bits. The digit 4 is 0100, which
    // sets bit 198 counted from 0, and that is group 199. In the same way the zone's 80 is bit 7,
    // group 8, and the NAC zone's 1 is group 1.
    panel.Loops = {{"1", {{"5", "", "", "", {}, "0", "4" + QString(49, '0')}}, {}}};
    const QString path = Dir.filePath("P1.XML");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(panel.Xml());
    file.close();
    const TDialerReportData data = PrepareDialerReportData(path, Dir.filePath("InternatlPoints.XML"));
    // The version text x is not a number, and 1 is expected in its place.
    EXPECT_EQ(data.DatabaseVersion, 1);
    const TDataSet &accounts = data.Panel.Nested(0, "Account");
    // Account 1 has the code FFFF and is dropped while the data is prepared, so the row at index 0
    // is account 2.
    ASSERT_EQ(accounts.RowCount(), 1);
    EXPECT_EQ(accounts.Value(0, "Number"), "2");
    QStringList groups;
    const TDataSet &correlations = data.Panel.Nested(0, "Correlation");
    for (int row = 0; row < correlations.RowCount(); ++row)
        groups << correlations.Value(row, "Number");
    // Groups 2 and 12 are in the document, but no mask refers to them.
    EXPECT_EQ(groups, (QStringList{"1", "8", "199"}));
    // This test puts no InternatlPoints.XML into the folder, and 87 points are expected all the
    // same.
    EXPECT_EQ(data.Points.size(), 87u);
    QFile again(path);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    // Dropping accounts and groups happens in the data alone: the document on disk must match a
    // fresh Xml() byte for byte.
    EXPECT_EQ(again.readAll(), panel.Xml());
}

} // namespace
