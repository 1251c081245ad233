// The configuration report's loop, zone, user-key and correlation sections over a panel with devices.
#include "ConfigurationFixture.h"

#include <QRegularExpression>
#include <QScopedValueRollback>

namespace qorv::test {

namespace {

class DeviceSectionsTest : public ConfigurationFixture
{
protected:
    // Each call builds a new report, so lines taken before a change to the panel don't show it; a
    // test calls this again after each change.
    QStringList Lines() { return DumpLines(Report()); }
};

TEST_F(DeviceSectionsTest, SerialNumbersAndMappingHiddenForTheSmallModels)
{
    OpenPanel(TPanelType::TarnD);
    TPropDevice *detector = Create(1, 1, TDeviceModel::Wexo_M01);
    Element(detector).SetText("SerialNumber", "1111111111");
    Element(detector).SetText("BaseType", "Standard_Base");
    // The module keeps its serial number in the report, so the check below shows that the detector
    // list alone drops the column, not that serial numbers vanish altogether.
    TPropDevice *module = Create(1, 30, TDeviceModel::Wexo_M09);
    Element(module).SetText("SerialNumber", "2222222222");
    const TReportDoc doc = Report();
    const QString dump = doc.dump();
    EXPECT_FALSE(dump.contains("Mapping Enabled"));
    EXPECT_TRUE(dump.contains("Wiring Class"));
    EXPECT_FALSE(dump.contains("1111111111"));
    EXPECT_TRUE(dump.contains("2222222222"));
    // Between returns the opening line first and leaves out the closing one, so index 1 is the
    // caption row and index 2 the first detector. The size is asserted first because the indexing
    // below needs all three.
    const QStringList detectors = Between(DumpLines(doc), "open 1 \"Detectors\"", "close 1");
    ASSERT_GE(detectors.size(), 3);
    EXPECT_TRUE(detectors[1].contains("\"\"(grey,bold,framed,w80) | \"\"(grey,bold,framed,w150) | \"Sensitivity\""));
    EXPECT_TRUE(detectors[1].contains("\"Device Type\"(grey,bold,framed,w95) | \"Base Type\"(grey,bold,framed,w80)"));
    EXPECT_TRUE(detectors[2].startsWith("row \"1\"(white,framed,w35) | \"1\"(white,framed,w45) | \"M01\"(white,framed,w95) | "
                                        "\"Standard Base\"(white,framed,w80)"));

    // The same detector on the other panel type brings the mapping caption back, so its absence
    // above comes from the panel type and not from a detector list that failed to print.
    OpenPanel(TPanelType::RuvoA);
    Create(1, 1, TDeviceModel::Wexo_M01);
    EXPECT_TRUE(Report().dump().contains("Mapping Enabled"));
}

TEST_F(DeviceSectionsTest, LoopHeadings)
{
    Create(1, 1, TDeviceModel::Wexo_M01);
    Create(2, 2, TDeviceModel::Wexo_M01);
    EXPECT_EQ(Lines().filter(QRegularExpression("^heading 11 \"Loop \\d\"$")),
              (QStringList{"heading 11 \"Loop 1\"", "heading 11 \"Loop 2\""}));
    // The detector on loop 2 still exists here. The lowered loop count alone takes the loop out of
    // the report.
    Panel->Document().SetText("NumberOfLoop", "1");
    EXPECT_EQ(Lines().filter(QRegularExpression("^heading 11 \"Loop \\d\"$")), QStringList{"heading 11 \"Loop 1\""});

    // Loop 2 is counted again but now holds only a module. It gets no loop heading, yet its module
    // list is still opened, which is why both are checked.
    Panel->Devices().RemoveDevice(2, 2, true);
    Panel->Document().SetText("NumberOfLoop", "2");
    Create(2, 40, TDeviceModel::Wexo_M09);
    const QStringList lines = Lines();
    EXPECT_EQ(lines.filter(QRegularExpression("^heading 11 \"Loop \\d\"$")), QStringList{"heading 11 \"Loop 1\""});
    EXPECT_EQ(lines.filter("open 2 \"Modules\"").size(), 1);
}

TEST_F(DeviceSectionsTest, ModelTextByEdition)
{
    TPropDevice *module = Create(1, 30, TDeviceModel::Wexo_M09);
    // The model text is overwritten after the device was created as another model, so the report
    // must take its caption from this text.
    Element(module).SetText("Model", "Wexo_M87");
    // Zone 1 is the lowest bit of the mask; without it the module would be in no zone list and the
    // second half of the test would have no row.
    Element(module).SetText("Zone", "1");
    // EditionCode outlives the test, so the rollback restores it on leaving the scope, even when
    // an ASSERT returns early.
    QScopedValueRollback<quint8> edition(EditionCode, 5);
    const TReportDoc doc = Report();
    const auto modules = ContextRows(doc, ccModules);
    ASSERT_EQ(modules.size(), 1u);
    // Under this edition the module list prints the model with a "P", while the zone list below
    // keeps the "M" for the very same device.
    EXPECT_EQ(LineTexts(modules[0]).mid(0, 3), (QStringList{"1", "30", "P87"}));
    const auto zone = ContextRows(doc, ccZone);
    ASSERT_EQ(zone.size(), 1u);
    EXPECT_EQ(LineTexts(zone[0]).mid(0, 4), (QStringList{"Module", "M87", "1", "30"}));
}

TEST_F(DeviceSectionsTest, ZoneLists)
{
    // Zone masks are decimal here, with bit n-1 standing for zone n: 4 is bit 2, zone 3, and 16 is
    // bit 4, zone 5. The two attributes put one device into two zones, each with its own model
    // caption.
    TPropDevice *dual = Create(1, 5, TDeviceModel::Wexo2_M82);
    Set(dual, nullptr, "Zone", "4");     // zone 3
    Set(dual, nullptr, "SecZone", "16"); // zone 5
    TPropDevice *heat = Create(1, 6, TDeviceModel::Wexo_M02);
    Set(heat, nullptr, "Zone", "4");
    Element(heat).SetText("DeviceType", "Heat_Supv_Smoke_Latching");
    Element(heat).SetText("Sensitivity", "Normal");
    TPropDevice *module = Create(2, 30, TDeviceModel::Wexo_M09);
    Set(module, nullptr, "Zone", "64"); // zone 7: its only member
    const TReportDoc doc = Report();
    const QStringList lines = DumpLines(doc);

    const QStringList zone3 = Between(lines, "open 3 \"Zone 3 ", "close 3");
    // Four lines are the opening line, the caption row and two devices, ordered by address: 5,
    // then 6.
    ASSERT_EQ(zone3.size(), 4) << zone3.join('\n').toStdString();
    EXPECT_TRUE(zone3[2].startsWith("row \"Detector\"(white,framed,w70) | \"M82-SMK/HEAT \"(white,framed,w110) | "
                                    "\"1\"(white,framed,w40) | \"5\"(white,framed,w50)"));
    EXPECT_TRUE(zone3[3].startsWith("row \"Detector\"(white,framed,w70) | \"M02-HEAT\"(white,framed,w110)"));
    const QStringList zone5 = Between(lines, "open 3 \"Zone 5 ", "close 3");
    ASSERT_EQ(zone5.size(), 3);
    EXPECT_TRUE(zone5[2].contains("\"M82-CO\""));
    const QStringList zone7 = Between(lines, "open 3 \"Zone 7 ", "close 3");
    ASSERT_EQ(zone7.size(), 3);
    EXPECT_TRUE(zone7[2].startsWith("row \"Module\"(white,framed,w70) | \"M09\"(white,framed,w110) | \"2\"(white,framed,w40) | "
                                    "\"30\"(white,framed,w50)"));
    EXPECT_EQ(lines.filter("open 3 ").size(), 3); // zones without devices are left out

    // The loop list: the M02's type caption under "Operation", "N/A" for the others; the
    // sensitivity as the caption of its "sg" value.
    const QString heatType = TranslateText(heat->GetEnumCaption("Device_Type", heat->GetValueText("Device_Type")));
    // Rows follow the address, so row 0 is the dual detector and row 1 the heat detector. The
    // module on loop 2 isn't in this list.
    const auto rows = ContextRows(doc, ccDetectors);
    ASSERT_EQ(rows.size(), 2u);
    // value() gives an empty string for a missing column, so a shorter row fails the comparison
    // instead of reading out of range.
    EXPECT_EQ(LineTexts(rows[0]).value(9), "N/A");
    EXPECT_EQ(LineTexts(rows[1]).value(9), heatType);
    EXPECT_EQ(LineTexts(rows[1]).value(5), heat->GetEnumCaption("Sensitivity", "sgNormal"));
}

TEST_F(DeviceSectionsTest, UserKeysAndGroups)
{
    // Correlation masks are hexadecimal, unlike the zone masks: 30 sets bits 4 and 5, groups 5 and
    // 6, and 50 sets bits 4 and 6, groups 5 and 7. Group 5 is in both masks and must print once,
    // with both captions joined.
    const auto keys = Panel->Document().UserKeys();
    keys.Nodes(0).SetText("CorrelationGroups", "30");  // groups 5 and 6
    keys.Nodes(0).SetText("CorrelationDevices", "50"); // groups 5 and 7
    keys.Nodes(1).SetText("CorrelationGroups", "0");
    keys.Nodes(1).SetText("CorrelationDevices", "0");
    Zone(1).SetText("CorrelationIN1", "70"); // groups 5, 6, 7 have inputs
    // Event 3003 supplies the reset option: a group in its first input mask prints "Activate", one
    // in the second "Restore", and group 6, in neither, prints nothing.
    const XmlElement reset = SystemEvent("3003");
    reset.SetText("CorrelationIN1", Group5);
    reset.SetText("CorrelationIN2", "40"); // group 7
    const TReportDoc doc = Report();
    const QStringList lines = DumpLines(doc);

    const QStringList key1 = Between(lines, "open 5 \"User Key " + keys.item(0).Id() + "\"", "close 5");
    QStringList types;
    // The first four lines are the opening line and three caption rows. Splitting at the quotes
    // puts cell texts at odd positions, so 1 is the first cell and 5 the third.
    for (const QString &line : key1.mid(4))
        types.append(line.section('"', 1, 1) + ":" + line.section('"', 5, 5));
    EXPECT_EQ(types, (QStringList{"5:Members + Group", "6:Group", "7:Members"}));
    // Ending at "rule" rather than "close 5" keeps the closing line in the count.
    const QStringList key2 = Between(lines, "open 5 \"User Key " + keys.item(1).Id() + "\"", "rule");
    EXPECT_EQ(key2.size(), 5) << key2.join('\n').toStdString(); // heading, three caption rows, close

    // Takes the fourth cell (quote section 7) of the first row after the group's opening line; a
    // group that isn't found yields an empty text.
    const auto resetOf = [&](const char *Description) {
        const QStringList group = Between(lines, QStringLiteral("open 6 \"%1\"").arg(Description), "close 6");
        return group.value(1).section('"', 7, 7);
    };
    const auto groups = Panel->Document().Correlations();
    // Items count from zero, so item 4 is group 5.
    EXPECT_EQ(resetOf(qPrintable(groups.item(4).Description())), "Reset Option: Activate");
    EXPECT_EQ(resetOf(qPrintable(groups.item(5).Description())), "");
    EXPECT_EQ(resetOf(qPrintable(groups.item(6).Description())), "Reset Option: Restore");
    EXPECT_EQ(lines.filter("open 6 ").size(), 3);
}

TEST_F(DeviceSectionsTest, ContinuationContextsWrapTheirLists)
{
    for (int address = 1; address <= 120; ++address)
        Create(1, address, TDeviceModel::Wexo_M01);
    const QStringList lines = Lines();
    // One row per detector: the document itself holds no repeated or lost rows, however many pages
    // the list will fill.
    EXPECT_EQ(ContextRows(Report(), ccDetectors).size(), 120u);
    // Every context opened is closed again before the report ends.
    for (int context = 1; context <= 7; ++context)
        EXPECT_EQ(lines.filter(QStringLiteral("open %1 ").arg(context)).size(),
                  lines.filter(QStringLiteral("close %1").arg(context)).size())
            << context;
    // The long list is opened once; continuing it on later pages adds no further opening to the
    // document.
    EXPECT_EQ(lines.filter("open 1 ").size(), 1);
}

} // namespace

} // namespace qorv::test
