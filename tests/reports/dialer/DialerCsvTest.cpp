// The CSV file of dialer events: the rows, their states and labels, the held system-event rows, and
// the file as written.
#include "DialerPanelText.h"
#include "FailureOf.h"
#include "QStringPrinter.h"

#include "documents/XmlDocument.h"
#include "foundation/Exception.h"
#include "reportengine/DataSetReader.h"
#include "reports/dialer/DialerCsv.h"
#include "reports/dialer/dmExport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <map>

using namespace qorv;
using namespace qorv::test;

namespace {

// Device types by loop and address; 0 (a detector whose Active default is 110) when not listed.
QStringList RowsOf(const TPanelText &Panel, const QString &Account, std::map<std::pair<int, int>, int> Types = {})
{
    const TDataSet data = ReadDataSetFromText(Panel.Xml(), QStringLiteral("TovraPanel.xtr"));
    // Device types come through a callback and not from the document, so a test picks them freely,
    // as with {{{1, 5}, 60}} for the detector at loop 1, address 5. Types is captured by copy.
    TDialerCsvRows rows(data, Account, [Types](int Loop, int Address) {
        const auto found = Types.find({Loop, Address});
        return found == Types.end() ? 0 : found->second;
    });
    return rows.Rows();
}

// Loop 1 with a single detector at address 5 and no modules. A test that sets its device type must
// use the key {1, 5}, and its rows carry 01 and 005.
TPanelText OneDetector(std::vector<TEv> Events, const QString &Line1 = "Hall", const QString &Line2 = "West")
{
    TPanelText panel;
    panel.Loops = {{"1", {{"5", Line1, Line2, "", std::move(Events)}}, {}}};
    return panel;
}

TEST(DialerCsvTest, HeaderAndTheDetectorRow)
{
    EXPECT_EQ(DialerCsvHeader(), "Contact ID Event Code,Label,Description,Vendral State,Group/Partition ID,"
                                 "Group/Partition Label,Zone/User ID,Zone/User Label,Language Code");
    const QStringList rows = RowsOf(OneDetector({{"Active", "110", "128"}}), "1");
    // The code joins 1, the CID 110, the two-digit loop 01 and the three-digit address 005 into
    // 111001005. The two message lines are joined without a space, and the columns with no value
    // hold one blank.
    EXPECT_EQ(rows, QStringList{"111001005,Detector 005 HallWest Active, ,Alarm,01,Group,005, ,en-US"});
}

// IPAccount is a bit mask with account 1 in the highest of eight bits: 128 is account 1, 64 is
// account 2 and 1 is account 8. So 65 (64 + 1) reaches accounts 2 and 8, 255 reaches all eight and
// 0 reaches none.
TEST(DialerCsvTest, TheIPAccountSetDecidesWhichEventsGo)
{
    TPanelText panel = OneDetector({{"Active", "110", "0"}, {"Test", "611", "255"}, {"Pre Alarm", "118", "65"}});
    EXPECT_EQ(RowsOf(panel, "1").size(), 1); // 255 only
    EXPECT_EQ(RowsOf(panel, "2").size(), 2); // 65: accounts 2 and 8
    EXPECT_EQ(RowsOf(panel, "8").size(), 2);
    EXPECT_EQ(RowsOf(panel, "3").size(), 1);
    EXPECT_TRUE(RowsOf(OneDetector({{"Active", "110", "0"}}), "1").isEmpty());
}

TEST(DialerCsvTest, OnlyTheFirst199CorrelationGroupsAreExported)
{
    TPanelText panel;
    // Codes alternate between 110 and 140, so neighbouring groups do not share one and the rule
    // that drops a repeated code cannot lower the count.
    for (int n = 1; n <= 200; ++n)
        panel.Correlations.push_back({QString::number(n), QStringLiteral("Correlation %1").arg(n),
                                      {{"Active", n % 2 ? "110" : "140"}}});
    const QStringList rows = RowsOf(panel, "4");
    ASSERT_EQ(rows.size(), 199);
    // Correlation rows carry 00 and 000 whatever the number of the group, so only the label tells
    // which group a row belongs to.
    EXPECT_EQ(rows.first(), "111000000,Correlation 1 Active, ,Alarm,00,Group,000, ,en-US");
    EXPECT_EQ(rows.last(), "111000000,Correlation 199 Active, ,Alarm,00,Group,000, ,en-US");
}

// An Unconfigured Alarm row is not written where its event stands in the document. It is held
// until the Common Alarm event comes and then goes out just before that event's row. A held row
// with code 110, the code of the Common Alarm itself, is dropped. With NumberOfLoop 1 the loop 2
// events, 2004 and 2005, give no rows.
TEST(DialerCsvTest, UnconfiguredAlarmRowsWaitForTheCommonAlarm)
{
    const auto rows = [](const QString &Cid1005, const QString &NumberOfLoop) {
        TPanelText panel;
        panel.NumberOfLoop = NumberOfLoop;
        panel.SystemEvents = {{"1005", "Loop 1 Unconfigured Alarm", {{"Active", Cid1005}}},
                              {"2004", "Loop 2 Interface Card Fault", {{"Trouble", "330"}}},
                              {"2005", "Loop 2 Unconfigured Alarm", {{"Active", "114"}}},
                              {"3001", "System Startup", {{"Trouble", "305"}}},
                              {"3023", "Common Alarm", {{"Active", "110"}}}};
        return RowsOf(panel, "1");
    };
    EXPECT_EQ(rows("110", "1"),
              (QStringList{"130500000,System Event System Startup Trouble, ,Trouble,00,Group,000, ,en-US",
                           "111000000,System Event Common Alarm Active, ,Alarm,00,Group,000, ,en-US"}));
    EXPECT_EQ(rows("115", "1"),
              (QStringList{"130500000,System Event System Startup Trouble, ,Trouble,00,Group,000, ,en-US",
                           "111500000,System Event Loop 1 Unconfigured Alarm Active, ,Alarm,00,Group,000, ,en-US",
                           "111000000,System Event Common Alarm Active, ,Alarm,00,Group,000, ,en-US"}));
    // 1005 stands first in the document but comes third here, after the two rows that are not
    // held. The held rows keep their own order, loop 1 before loop 2.
    EXPECT_EQ(rows("115", "2"),
              (QStringList{"133000000,System Event Loop 2 Interface Card Fault Trouble, ,Trouble,00,Group,000, ,en-US",
                           "130500000,System Event System Startup Trouble, ,Trouble,00,Group,000, ,en-US",
                           "111500000,System Event Loop 1 Unconfigured Alarm Active, ,Alarm,00,Group,000, ,en-US",
                           "111400000,System Event Loop 2 Unconfigured Alarm Active, ,Alarm,00,Group,000, ,en-US",
                           "111000000,System Event Common Alarm Active, ,Alarm,00,Group,000, ,en-US"}));
}

// Held rows are released by a Common Alarm event, so a document without one gives no row, even for
// code 115, which goes out in the test above.
TEST(DialerCsvTest, HeldRowsWithoutACommonAlarmNeverReachTheFile)
{
    TPanelText panel;
    panel.SystemEvents = {{"1005", "Loop 1 Unconfigured Alarm", {{"Active", "115"}}}};
    EXPECT_TRUE(RowsOf(panel, "1").isEmpty());
}

// The code is compared with the event examined before, written or not (zone 4's second event).
TEST(DialerCsvTest, ARepeatedCodeInASectionGivesOneRow)
{
    TPanelText panel;
    // Zone 3's Test repeats the 110 of its Active event and gives no row, while 373 differs and
    // does. Zone 4's first event has IPAccount 0 and is not written, yet its 110 still makes the
    // second event a repeat.
    panel.Zones = {{"3", "Lobby", {{"Active", "110"}, {"Test", "110"}, {"Trouble", "373"}}},
                   {"4", "Zone 4 Hall", {{"Active", "110", "0"}, {"Active", "110"}}}};
    EXPECT_EQ(RowsOf(panel, "1"),
              (QStringList{"111000003,Zone Lobby Active, ,Alarm,00,Group,003, ,en-US",
                           "137300003,Zone Lobby Trouble, ,Trouble,00,Group,003, ,en-US"}));
}

// The state follows from the event name and, for Active and Active3, from the device type. Every
// case sends CID 110, so the different states of Active can only come from the type. Names are
// trimmed but matched with their case: Test between blanks is Monitor, while test in lower case
// ends as Trouble, like the unknown name Other.
TEST(DialerCsvTest, States)
{
    struct Case
    {
        const char *Event;
        int DeviceType;
        const char *State;
    };
    // Type 0: Active defaults to 110; 3: 140; 2: 200; 60: 373; 4: 111.
    const Case cases[] = {
        {"Active", 0, "Alarm"},          {"Active", 3, "Monitor"},     {"Active", 2, "Supervisory"},
        {"Active", 60, "Trouble"},       {"Alarm Verify", 0, "Monitor"}, {"Maintenance Alert", 0, "Monitor"},
        {"Pre Alarm", 0, "Monitor"},     {"Test", 0, "Monitor"},        {"Disable", 0, "Trouble"},
        {"Trouble", 0, "Trouble"},       {" Test ", 0, "Monitor"},       {"test", 0, "Trouble"},
        {"Active3", 102, "Alarm"},       {"Active3", 108, "Monitor"},    {"Active3", 103, "Supervisory"},
        {"Active3", 147, "Trouble"},     {"Active3", 130, "Trouble"},    {"Active3", 101, "Trouble"},
        {"Active3", 146, "Monitor"},     {"Active3", 142, "Alarm"},      {"Active3", 120, "Supervisory"},
        {"Other", 0, "Trouble"},
    };
    for (const Case &c : cases) {
        // Puts the event and the type into a failure message, since all cases run through the same
        // two checks.
        SCOPED_TRACE(std::string(c.Event) + " " + std::to_string(c.DeviceType));
        const QStringList rows = RowsOf(OneDetector({{c.Event, "110"}}), "1", {{{1, 5}, c.DeviceType}});
        ASSERT_EQ(rows.size(), 1);
        // Column 3 is Vendral State. A plain split at commas is enough here, because the label has
        // neither commas nor quotes.
        EXPECT_EQ(rows[0].split(',').value(3), c.State);
    }
}

// The state is carried from one event to the next, so their order matters: Test with 611 sets
// Monitor, and the Active row after it goes out with the same state.
TEST(DialerCsvTest, AnActiveCodeTheTableLeavesOpenKeepsThePreviousState)
{
    // Type 18 defaults to 305: the state of the event before stays.
    TPanelText panel = OneDetector({{"Test", "611"}, {"Active", "305"}});
    const QStringList rows = RowsOf(panel, "1", {{{1, 5}, 18}});
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].split(',').value(3), "Monitor");
}

// Type 60 defaults to 373, so device 5's Active row already reports the trouble and its Trouble
// event gives no second row. The effect ends with the device: device 6 has no Active event and
// keeps its Trouble row, though the code before it is 373 as well.
TEST(DialerCsvTest, AnActiveEventOfTroubleCodeDropsTheDevicesTroubleRow)
{
    TPanelText panel;
    panel.Loops = {{"1",
                    {{"5", "A", "", "", {{"Active", "373"}, {"Trouble", "373"}}},
                     {"6", "B", "", "", {{"Trouble", "373"}}}},
                    {}}};
    EXPECT_EQ(RowsOf(panel, "1", {{{1, 5}, 60}}),
              (QStringList{"137301005,Detector 005 A Active, ,Trouble,01,Group,005, ,en-US",
                           "137301006,Detector 006 B Trouble, ,Trouble,01,Group,006, ,en-US"}));
}

// NumberOfLoop, not the number of Loop elements, decides which loops are read: with 1, the
// detector of loop 2 gives no row. Within a loop the detectors go first, so address 007 comes
// before module 002.
TEST(DialerCsvTest, LoopsAsThePanelCountsThemDetectorsBeforeModules)
{
    TPanelText panel;
    panel.NumberOfLoop = "1";
    panel.Loops = {{"1", {{"7", "D", "", "", {{"Test", "611"}}}}, {{"2", "M", "", "", {{"Test", "611"}}}}},
                   {"2", {{"9", "L2", "", "", {{"Test", "611"}}}}, {}}};
    EXPECT_EQ(RowsOf(panel, "1"), (QStringList{"161101007,Detector 007 D Test, ,Monitor,01,Group,007, ,en-US",
                                              "161101002,Module 002 M Test, ,Monitor,01,Group,002, ,en-US"}));
    panel.NumberOfLoop = "2";
    // Two rows from loop 1 and now one from loop 2.
    EXPECT_EQ(RowsOf(panel, "1").size(), 3);
}

TEST(DialerCsvTest, Labels)
{
    // CsvLabel puts a label in quotes when it holds a comma, a quote, a line feed or a carriage
    // return, and doubles the quotes inside it.
    EXPECT_EQ(CsvLabel("Zone North, East Active"), "\"Zone North, East Active\"");
    EXPECT_EQ(CsvLabel("Detector 001 \"A\" Active"), "\"Detector 001 \"\"A\"\" Active\"");
    EXPECT_EQ(CsvLabel("Zone =SUM(A1) Active"), "Zone =SUM(A1) Active");
    EXPECT_EQ(CsvLabel("a\nb"), "\"a\nb\"");
    EXPECT_EQ(CsvLabel("a\rb"), "\"a\rb\"");
    // SectionLabel leaves the section name out when the item's name already begins with it, so
    // Zone 5 does not become Zone Zone 5. The match heeds case, so zone 5 still gets the prefix.
    EXPECT_EQ(SectionLabel("Zone", "Zone 5", "Active"), "Zone 5 Active");
    EXPECT_EQ(SectionLabel("Zone", "zone 5", "Active"), "Zone zone 5 Active");
    EXPECT_EQ(SectionLabel("System Event", "Common Alarm", "Active"), "System Event Common Alarm Active");

    TPanelText panel;
    panel.Zones = {{"1", "North, East", {{"Active", "110"}}}, {"2", "=SUM(A1)", {{"Active", "111"}}}};
    EXPECT_EQ(RowsOf(panel, "1"), (QStringList{"111000001,\"Zone North, East Active\", ,Alarm,00,Group,001, ,en-US",
                                              "111100002,Zone =SUM(A1) Active, ,Alarm,00,Group,002, ,en-US"}));
}

// A reader of RFC 4180 records: fields split at commas outside quotes, records at CR LF outside quotes.
QList<QStringList> ReadCsv(const QByteArray &Bytes)
{
    // Starts with one empty record, because fields are added to records.last(), which needs a
    // record to be there.
    QList<QStringList> records{{}};
    QString field;
    bool quoted = false;
    // Latin-1 turns each byte into one character, so no byte is lost or merged before the split.
    const QString text = QString::fromLatin1(Bytes);
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // A doubled quote inside quotes stands for one quote, and the extra step of i skips
            // its second half. This check must come before the one for a single quote, which would
            // end the quoted part.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            records.last() << field;
            field.clear();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            // Only CR followed by LF ends a record. A lone CR or LF falls through to the last
            // branch and stays in the field.
            records.last() << field;
            field.clear();
            records.append(QStringList{});
            ++i;
        } else {
            field += c;
        }
    }
    // Text that ends in CR LF leaves a new, empty record behind, which is removed. Without the
    // final CR LF the last field is still waiting and is added here.
    if (!records.last().isEmpty() || !field.isEmpty())
        records.last() << field;
    else
        records.removeLast();
    return records;
}

// Runs exports on real files in a temporary folder that belongs to one test. A test calls
// WriteDocument first, which also tells Export where the document is, then exports to Csv() and
// checks the bytes through Read().
class DialerExportTest : public ::testing::Test
{
protected:
    QTemporaryDir Dir;
    TdmExport Export;
    QString Document() const { return Dir.filePath("P1.XML"); }
    QString Csv() const { return Dir.filePath("P1.CSV"); }

    // The local QFile closes on return, so the text is on disk before an export reads it. A failed
    // ASSERT_TRUE leaves only this helper; the calling test goes on.
    void WriteDocument(const QByteArray &Xml)
    {
        QFile file(Document());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Xml);
        Export.SetDocumentPath(Document());
    }
    QByteArray Read(const QString &Path)
    {
        QFile file(Path);
        // The marker text keeps a file that cannot be opened apart from an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
};

TEST_F(DialerExportTest, TheFileIsLatin1WithCrLfAndReadsBackOneRecordPerRow)
{
    // One label covers three things at once: a character beyond ASCII, a bare line feed inside a
    // field, and quotes that must be doubled.
    TPanelText panel = OneDetector({{"Active", "110"}, {"Test", "611"}}, QString::fromLatin1("H\xe4ll\n2"), "\"W\"");
    panel.Zones = {{"3", "Lobby", {{"Active", "110"}}}};
    WriteDocument(panel.Xml());
    Export.SetDeviceTypeOf([](int, int) { return 0; });
    Export.ExportDialerEvents(Csv(), "1");
    const QByteArray bytes = Read(Csv());
    EXPECT_TRUE(bytes.startsWith("Contact ID Event Code,Label,Description,Vendral State,Group/Partition ID,"
                                 "Group/Partition Label,Zone/User ID,Zone/User Label,Language Code\r\n"));
    EXPECT_TRUE(bytes.endsWith("111000003,Zone Lobby Active, ,Alarm,00,Group,003, ,en-US\r\n"));
    EXPECT_TRUE(bytes.contains("111001005,\"Detector 005 H\xe4ll\n2\"\"W\"\" Active\", ,Alarm,01,Group,005, ,en-US\r\n"));
    const QList<QStringList> records = ReadCsv(bytes);
    // The header, two detector rows and one zone row. The line feed inside the label must not make
    // a fifth record.
    ASSERT_EQ(records.size(), 4);
    for (const QStringList &record : records)
        EXPECT_EQ(record.size(), 9) << record.join('|').toStdString();
    EXPECT_EQ(records[1][1], QString::fromLatin1("Detector 005 H\xe4ll\n2\"W\" Active"));
}

TEST_F(DialerExportTest, AnAccountNobodyReportsToGivesTheHeaderOnly)
{
    WriteDocument(OneDetector({{"Active", "110", "128"}}).Xml());
    Export.SetDeviceTypeOf([](int, int) { return 0; });
    Export.ExportDialerEvents(Csv(), "2");
    // The file is written even when no row qualifies, since 128 is account 1 and account 2 is
    // asked for.
    EXPECT_EQ(Read(Csv()), DialerCsvHeader().toLatin1() + "\r\n");
}

// Two of the failing exports aim at the existing file and one at a path below it. Its content is
// compared once, after all three, so any of them that touched it would show.
TEST_F(DialerExportTest, AFailureRaisesAndLeavesTheOldFile)
{
    {
        // The inner block closes the file before the first export starts.
        QFile old(Csv());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    // A device the panel does not have.
    WriteDocument(OneDetector({{"Active", "110"}}).Xml());
    Export.SetPanel(nullptr);
    EXPECT_EQ(FailureOf([&] { Export.ExportDialerEvents(Csv(), "1"); }), "Loop 1 has no device at address 5");
    // A document that cannot be read.
    WriteDocument("<TovraPanel><Zones></TovraPanel>");
    // Zones is never closed, so the text is not well-formed XML.
    EXPECT_THROW(Export.ExportDialerEvents(Csv(), "1"), std::exception);
    // A folder that cannot hold the file.
    WriteDocument(OneDetector({{"Test", "611"}}).Xml());
    // Csv() is a file and not a folder, so nothing can be created beneath it.
    EXPECT_THROW(Export.ExportDialerEvents(Csv() + "/inside.CSV", "1"), std::exception);
    EXPECT_EQ(Read(Csv()), "old");
}

} // namespace
