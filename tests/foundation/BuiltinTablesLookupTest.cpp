// The built-in diagnostic lookup tables and the internal point table.
#include <gtest/gtest.h>

#include "BuiltinTablesTest.h"

#include <algorithm>
#include <map>

using namespace qorv::test;

namespace {

// What one lookup table must look like. The root is kept apart from the file name because they can
// differ: MappingErrors_Lookup.XML has the root MappingError_Lookup, and the root of the message
// counters is spelled with a small l.
struct LookupShape {
    const char *file;
    const char *root;
    const char *item;
    // The attribute names in the order in which they stand in a row; the comparison is of ordered
    // lists, so a swapped pair fails.
    QStringList attributes;
    size_t rows;
};

const std::vector<LookupShape> &Lookups()
{
    static const std::vector<LookupShape> lookups{
        {"DeviceStateBits_Lookup.XML", "DeviceStateBits_Lookup", "DeviceStateBits_LookupItem",
         {"BitPosition", "Type", "Description"}, 32},
        {"InternalSensorTroubleBits_Lookup.XML", "InternalSensorTroubleBits_Lookup",
         "InternalSensorTroubleBits_LookupItem", {"BitPosition", "Name", "Description"}, 32},
        {"InternalModuleTroubleBits_Lookup.XML", "InternalModuleTroubleBits_Lookup",
         "InternalModuleTroubleBits_LookupItem", {"BitPosition", "Name", "Description"}, 32},
        {"LoopStatus_Lookup.XML", "LoopStatus_Lookup", "LoopStatus_LookupItem",
         {"ID", "StatusType", "Byte", "Bit", "Loop", "Description"}, 64},
        {"MappingErrors_Lookup.XML", "MappingError_Lookup", "MappingError_LookupItem",
         {"Value", "MapError", "Description", "Data1", "Data2", "Sol"}, 22},
        {"MessageCounters_Lookup.XML", "MessageCounters_lookup", "MessageCounters_lookupItem",
         {"Value", "DisplayMsg", "Msg"}, 76},
        {"SystemStatus_Lookup.XML", "SystemStatus_Lookup", "SystemStatus_LookupItem",
         {"ID", "Byte", "Bit", "Description"}, 24},
    };
    return lookups;
}

// Returns just the rows and drops the parse error. The tests below index the result by position,
// so they depend on the row counts given in Lookups().
std::vector<XmlRow> LookupRows(const char *file)
{
    return ReadTable(BuiltinDataText(QStringLiteral("lookup/") + file)).rows;
}

// The row whose key attribute has the given value.
XmlRow Find(const std::vector<XmlRow> &rows, const QString &key, int value)
{
    // The first match wins, and a row without the key is passed over before its number is read. If
    // nothing matches, the caller gets a row with no attributes.
    for (const auto &r : rows)
        if (r.has(key) && r.number(key) == value)
            return r;
    return {};
}

} // namespace

// Looks at each table twice: first as raw lines, to pin layout that a parser would hide, then
// parsed, to check the root, the item names and the attributes.
TEST(BuiltinLookupTables, KeepTheirTextFormAndRowCounts)
{
    for (const auto &l : Lookups()) {
        SCOPED_TRACE(l.file);
        const QByteArray text = BuiltinDataText(QStringLiteral("lookup/") + l.file);
        ASSERT_FALSE(text.isEmpty());
        const QList<QByteArray> lines = ExpectTableText(text, l.root, l.rows);
        for (qsizetype i = 2; i < lines.size() - 1; ++i) {
            EXPECT_TRUE(lines[i].startsWith(QByteArray("  <") + l.item + ' ')) << lines[i].constData();
            EXPECT_TRUE(lines[i].endsWith("/>")) << lines[i].constData();
        }

        const XmlTable table = ReadTable(text);
        EXPECT_TRUE(table.error.isEmpty()) << table.error.toStdString();
        EXPECT_EQ(table.root, l.root);
        ASSERT_EQ(table.rows.size(), l.rows);
        for (const auto &row : table.rows) {
            EXPECT_EQ(row.element, l.item);
            // The mapping error with Value 19 has no Data1 attribute, so its attribute list is
            // exempt here. The root is tested as well, because row 19 of the message counters must
            // still have its full list.
            if (row.text("Value") != "19" || table.root != "MappingError_Lookup") {
                EXPECT_EQ(row.names(), l.attributes);
            }
        }
    }
}

TEST(BuiltinLookupTables, DeviceStateAndTroubleBits)
{
    const auto state = LookupRows("DeviceStateBits_Lookup.XML");
    // Here the bits simply ascend, so a row's position is its bit number, unlike in the two
    // trouble tables.
    for (int bit = 0; bit < 32; ++bit)
        EXPECT_EQ(state[bit].number("BitPosition"), bit);
    EXPECT_EQ(Find(state, "BitPosition", 29).text("Type"), "Normal");
    EXPECT_EQ(Find(state, "BitPosition", 29).text("Description"), "DrimoSPI fault");
    EXPECT_EQ(Find(state, "BitPosition", 15).text("Type"), "Fault");
    EXPECT_EQ(Find(state, "BitPosition", 15).text("Description"), "Unexpected(unconfigured) Fault");
    EXPECT_EQ(Find(state, "BitPosition", 4).text("Type"), "Trouble");

    const auto sensor = LookupRows("InternalSensorTroubleBits_Lookup.XML");
    const auto module = LookupRows("InternalModuleTroubleBits_Lookup.XML");
    // Bits stand byte by byte, the highest bit of each byte first.
    for (int i = 0; i < 32; ++i) {
        // Row 0 holds bit 7, row 7 bit 0, row 8 bit 15 and row 31 bit 24.
        EXPECT_EQ(sensor[i].number("BitPosition"), (i / 8) * 8 + 7 - i % 8);
        EXPECT_EQ(module[i].number("BitPosition"), (i / 8) * 8 + 7 - i % 8);
    }
    EXPECT_EQ(Find(sensor, "BitPosition", 24).text("Name"), "EXTERNAL D LINE SHORT");
    EXPECT_EQ(Find(sensor, "BitPosition", 5).text("Description"),
              "Max. quiescent value threshold Optical sensor exceed  - dirtied.");
    EXPECT_EQ(Find(module, "BitPosition", 31).text("Name"), "Fatal Fault");
    EXPECT_EQ(Find(module, "BitPosition", 31).text("Description"), "BIT 31 Fatal Module Fault");

    // The trouble tables write a blank on each side of the equals sign of Name.
    for (const char *file : {"InternalSensorTroubleBits_Lookup.XML", "InternalModuleTroubleBits_Lookup.XML"}) {
        const QByteArray text = BuiltinDataText(QStringLiteral("lookup/") + file);
        // Counted in the raw text because a parser accepts blanks around the equals sign and does
        // not report them. There is one Name per row, so 32.
        EXPECT_EQ(text.count(" Name = \""), 32) << file;
    }
}

TEST(BuiltinLookupTables, LoopAndSystemStatusBytesAndBitsFollowTheId)
{
    const auto loop = LookupRows("LoopStatus_Lookup.XML");
    // IDs count from 1, eight to a byte, highest bit first. ID 24 gives byte 23 / 8 = 2 and bit 7
    // - 7 = 0; ID 61 gives byte 60 / 8 = 7 and bit 7 - 4 = 3.
    for (int id = 1; id <= 64; ++id) {
        const XmlRow &r = loop[id - 1];
        EXPECT_EQ(r.number("ID"), id);
        EXPECT_EQ(r.number("Byte"), (id - 1) / 8);
        EXPECT_EQ(r.number("Bit"), 7 - (id - 1) % 8);
    }
    EXPECT_EQ(loop[23].text("Description"), "Aux Reset");
    EXPECT_EQ(loop[23].number("Byte"), 2);
    EXPECT_EQ(loop[23].number("Bit"), 0);
    EXPECT_EQ(loop[23].number("Loop"), 1);
    EXPECT_EQ(loop[60].text("Description"), "Loop 2 Available");
    EXPECT_EQ(loop[60].number("Byte"), 7);
    EXPECT_EQ(loop[60].number("Bit"), 3);
    EXPECT_EQ(loop[60].number("Loop"), 2);
    EXPECT_EQ(loop[0].text("StatusType"), "undef");
    EXPECT_EQ(loop[62].text("StatusType"), "Undef");
    // Row 64 belongs to neither loop and carries -1.
    EXPECT_EQ(loop[63].text("Loop"), "-1");

    const auto system = LookupRows("SystemStatus_Lookup.XML");
    for (int id = 1; id <= 24; ++id) {
        EXPECT_EQ(system[id - 1].number("ID"), id);
        EXPECT_EQ(system[id - 1].number("Byte"), (id - 1) / 8);
        EXPECT_EQ(system[id - 1].number("Bit"), 7 - (id - 1) % 8);
    }
    EXPECT_EQ(system[6].text("Description"), "aux power overcurrent 'AUX   Power troub'");
    // Row 3 carries a real tab inside its text.
    const QByteArray text = BuiltinDataText("lookup/SystemStatus_Lookup.XML");
    // Checked on the raw text, since an XML parser hands over a raw tab in an attribute as a blank
    // and the parsed row could not show it.
    EXPECT_TRUE(text.contains("Description=\"charger trouble 'charger\ttroub'\""));
}

TEST(BuiltinLookupTables, MappingErrorsAndMessageCounters)
{
    const auto errors = LookupRows("MappingErrors_Lookup.XML");
    for (int value = 0; value < 22; ++value) {
        EXPECT_EQ(errors[value].number("Value"), value);
        EXPECT_EQ(errors[value].text("Sol"), "TODO");
    }
    // A missing attribute and an empty one are different cases: row 19 lacks Data1 altogether,
    // while row 17 has MapError and Description with empty values.
    EXPECT_FALSE(errors[19].has("Data1"));
    EXPECT_EQ(errors[19].text("MapError"), "PROCESS CHAIN ERROR 2");
    EXPECT_EQ(errors[19].text("Data2"), "Offset into the chain that we are adding the device");
    EXPECT_EQ(errors[17].text("MapError"), "");
    EXPECT_EQ(errors[17].text("Description"), "");
    EXPECT_EQ(errors[5].text("Description"),
              "Unable to correlate the expected map to the map obtained from the loop wiring. Read the current map "
              "and review the map against the expected map. Then write the expected map back to the panel or "
              "'Accept' the map via the panel LCD.");

    const auto counters = LookupRows("MessageCounters_Lookup.XML");
    for (int value = 0; value < 76; ++value) {
        EXPECT_EQ(counters[value].number("Value"), value);
        EXPECT_TRUE(counters[value].has("DisplayMsg"));
        EXPECT_EQ(counters[value].text("DisplayMsg"), "");
        // Eight values are unused: 1 to 4, 33 to 35, and 63. Comparing the two booleans works in
        // both directions, so a used counter marked "Not Used" fails just as an unused one with a
        // real text does.
        const bool unused = (value >= 1 && value <= 4) || (value >= 33 && value <= 35) || value == 63;
        EXPECT_EQ(counters[value].text("Msg") == "Not Used", unused) << value;
    }
    EXPECT_EQ(counters[0].text("Msg"), "Query new Status Command");
    EXPECT_EQ(counters[69].text("Msg"), "LIM Line Intialization Complete");
    EXPECT_EQ(counters[75].text("Msg"), "LIM Query Signal Status");
}

TEST(BuiltinLookupTables, InternalPointsCountAcrossTheNineGroups)
{
    const QByteArray text = BuiltinDataText("lookup/InternatlPoints.XML");
    ASSERT_FALSE(text.isEmpty());
    EXPECT_TRUE(text.startsWith(XmlDeclaration() + "\r\n<InternalPoints>\r\n"));
    EXPECT_TRUE(HasCrLfLinesAndNoFinalLineEnd(text));
    EXPECT_TRUE(text.endsWith("</InternalPoints>"));

    // Pairs of QORV_ID and PANEL_ID in document order.
    std::vector<std::pair<int, int>> points;
    QXmlStreamReader xml(text);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // A QORV_ID opens a new pair with -1 as its second half, and the next PANEL_ID fills it
        // in. PANEL_ID therefore has to follow its QORV_ID, because back() needs a pair to work
        // on. A point without a PANEL_ID keeps -1 and fails the comparison below.
        if (xml.name() == u"QORV_ID")
            points.emplace_back(xml.readElementText().toInt(), -1);
        else if (xml.name() == u"PANEL_ID")
            points.back().second = xml.readElementText().toInt();
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();

    std::vector<std::pair<int, int>> expected;
    // The number of points in each group; together they make 87.
    const int sizes[] = {10, 10, 28, 2, 7, 17, 4, 1, 8};
    // IDs restart at 1000 * group + 1 in each group, while the panel number runs on from 0. The
    // size is read before the pair is added, so group 3 starts with 3001 at panel number 10 + 10 =
    // 20.
    for (int group = 1; group <= 9; ++group)
        for (int k = 1; k <= sizes[group - 1]; ++k)
            expected.emplace_back(1000 * group + k, int(expected.size()));
    EXPECT_EQ(points, expected);
    ASSERT_EQ(points.size(), 87u);

    // Written out by hand as a check on the formula above: the first point, both ends of group 3,
    // the last of group 6 and the last of all.
    const std::map<int, int> telling{{1001, 0}, {3001, 20}, {3028, 47}, {6017, 73}, {9008, 86}};
    for (const auto &[qorv, panel] : telling)
        EXPECT_NE(std::find(points.begin(), points.end(), std::make_pair(qorv, panel)), points.end()) << qorv;
}
