// The addressable difference report from two panels: preparation, pruning and every section's rules.
#include "DiffFixture.h"
#include "QStringPrinter.h"
#include "ReportFiles.h"

#include "documents/IUserKeys.h"
#include "foundation/BitArrayHelper.h"
#include "reportengine/DataSetReader.h"
#include "reports/difference/DiffCompare.h"
#include "reports/difference/DiffFormats.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>

namespace qorv::test {

// Being inline, the namespace lets the tests use these short names unqualified, while its own name
// keeps their symbols apart from like-named helpers elsewhere in qorv::test.
inline namespace tovra_diff_report_test {

// The dump's lines of the three-column block.
const QString Headings = QStringLiteral(
    "row \"Attribute\"(bold,underline,w170) | \"Panel Data\"(bold,underline) | \"Tovra QORV Data\"(bold,underline)\n");
const QString NoDifferences = QStringLiteral("row \"No differences found\"\n");
const QString Rule = QStringLiteral("rule\n");

// The bold line that opens a record, such as "Zone Number" with its number, or that introduces a
// sublist. It has two columns, where a compared attribute has three.
QString Line(const QString &Caption, const QString &Value)
{
    return QStringLiteral("row \"%1\"(bold,w170) | \"%2\"\n").arg(Caption, Value);
}

// One compared attribute, with the panel's value before the project's. Passing the texts to arg()
// together fills the markers in one pass, so a value that contains "%2" is not expanded.
QString Row(const QString &Caption, const QString &Actual, const QString &Expected)
{
    return QStringLiteral("row \"%1\"(w170) | \"%2\" | \"%3\"\n").arg(Caption, Actual, Expected);
}

// The scratch loop of one loop with these devices, as the report reads it.
TDataSet Loops(const QByteArray &Devices)
{
    return ReadDataSetFromText("<Loops><Loop Num=\"1\"><Devices>" + Devices + "</Devices></Loop></Loops>",
                               QStringLiteral("Device.xtr"));
}

// A mask of the odd correlations 1, 3, 5, ... up to Last.
QString OddCorrelations(int Last)
{
    // The digits are added from Last down to 1, which puts correlation 1 at the right end, the
    // lowest bit.
    QString binary;
    for (int n = Last; n >= 1; --n)
        binary += n % 2 ? QLatin1Char('1') : QLatin1Char('0');
    // A hexadecimal digit takes four bits, so zeros fill up the front. For Last = 29 that is (4 -
    // 1) % 4 = 3 zeros, giving 32 bits and the mask 15555555. The outer remainder avoids four
    // extra zeros when the length already fits.
    return BinaryToHex(QString((4 - binary.size() % 4) % 4, QLatin1Char('0')) + binary);
}

class TovraDiffReportTest : public DiffFixture
{
protected:
    // Prepares the data and swaps in these scratch loops before pruning again.
    QString BodyWithLoops(const QByteArray &ActualDevices, const QByteArray &ExpectedDevices)
    {
        TTovraDiffData data(*Actual, *Expected);
        // SetDataFile fills and prunes the loops itself, so it has to run before the swap or it
        // would replace the given ones. ProcessData then prunes the new rows.
        data.SetDataFile(Name);
        data.ActualLoops = Loops(ActualDevices);
        data.ExpectedLoops = Loops(ExpectedDevices);
        data.ProcessData();
        TDiffReportOptions options;
        options.PanelName = Name;
        const QString dump = BuildTovraDiffReport(data, options).dump();
        return dump.mid(dump.indexOf(QStringLiteral("heading 11 \"Panel Configuration\"")));
    }
};

} // namespace

// Both panels hold the same device, so whatever is left after pruning would come from the
// preparation itself. The file contents are taken before the data is prepared and compared
// afterwards.
TEST_F(TovraDiffReportTest, IdenticalPanelsPruneToNothing)
{
    OpenPanels();
    AddDevice(*Expected, 1, 5);
    AddDevice(*Actual, 1, 5);
    SyncDocuments();
    const auto bytes = [](const QString &Path) {
        QFile file(Path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray xml = bytes(Files->PanelXmlPath(Name)), act = bytes(Files->PanelActualPath(Name));
    TTovraDiffData data(*Actual, *Expected);
    data.SetDataFile(Name);
    // The report changes neither document.
    EXPECT_EQ(bytes(Files->PanelXmlPath(Name)), xml);
    EXPECT_EQ(bytes(Files->PanelActualPath(Name)), act);
    // Zero rows means that the panel's own row is gone too, not just the rows nested in it.
    EXPECT_EQ(data.ActualPanelData.RowCount(), 0);
    EXPECT_EQ(data.ExpectedPanelData.RowCount(), 0);
    EXPECT_EQ(data.ActualLoops.RowCount(), 0);
    EXPECT_EQ(data.ExpectedLoops.RowCount(), 0);
    EXPECT_EQ(data.ActualUserKeys.RowCount(), 0);

    const QString sections[] = {"Panel Configuration", "NAC Zone Configuration", "Zone Configuration", "Telco Dialer",
                                "System Events", "Annunciators", "Loop", "Correlation Configuration",
                                "User Key Configuration", "IP Dialer Configuration", "IP Account Configuration"};
    // The comparison covers the whole body, so the order of the sections counts, and a section
    // that prints just for a differing panel row would make it fail.
    QString expected;
    for (const QString &section : sections)
        expected += QStringLiteral("heading 11 \"%1\"\n").arg(section) + NoDifferences;
    EXPECT_EQ(Body(), expected);

    for (const QString &path : {Files->PanelActualDevicesPath(Name), Files->PanelExpectedDevicesPath(Name),
                                Files->PanelActualUserKeysPath(Name), Files->PanelExpectedUserKeysPath(Name),
                                Files->UserKeysXtrPath()})
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    // The scratch loops hold every address of every loop, devices or not.
    const IDevice::IXMLLoops loops = IDevice::LoadLoops(Files->PanelExpectedDevicesPath(Name));
    // Asserted before the items are used, as the checks below index into the loops and devices.
    ASSERT_EQ(loops.Count(), Expected->LoopCount());
    ASSERT_EQ(loops.item(0).Devices().Count(), Expected->AddressesPerLoop());
    TPropTovraLoop &loop = Expected->LoopAt(1);
    // The scratch document holds the caption of the mapping, not the property's stored text.
    EXPECT_EQ(loops.item(0).Mapping(), loop.GetEnumCaption(QStringLiteral("Mapping"), loop.GetPropText(QStringLiteral("Mapping"))));
    EXPECT_FALSE(loops.item(0).LoopClass().isEmpty());
    // Item i is address i + 1. Item 3 is the unused address 4, which carries nothing beyond its
    // address and the kind None; item 4 is address 5, where the detector was added.
    EXPECT_EQ(loops.item(0).Devices().item(3).AttributeNames(), QStringList({"Address", "Kind"}));
    EXPECT_EQ(loops.item(0).Devices().item(3).Kind(), QStringLiteral("None"));
    EXPECT_EQ(loops.item(0).Devices().item(4).Kind(), QStringLiteral("Detector"));
    EXPECT_EQ(loops.item(0).Devices().item(4).Events().Count(), 8);
}

// " LOBBY " and "Lobby" count as equal, so the zone is pruned. The account number is compared with
// its case, so ab12 and AB12 print as a difference.
TEST_F(TovraDiffReportTest, CaseAndOuterBlanksAreEqualButAnIPAccountNumberIsExact)
{
    OpenPanels();
    SyncDocuments(
        [](const ITovraPanel::IXMLTovraPanel &Root) {
            Root.Zones().item(0).SetText("MessageLine1", " LOBBY ");
            Root.IPSettings().item(0).IPAccount().SetText("Number", "ab12");
            // The addresses differ as well, which keeps the account's row in the data whatever the
            // comparison of the number says.
            Root.IPSettings().item(0).IPAccount().SetText("IP", "10.0.0.1");
        },
        [](const ITovraPanel::IXMLTovraPanel &Root) {
            Root.Zones().item(0).SetText("MessageLine1", "Lobby");
            Root.IPSettings().item(0).IPAccount().SetText("Number", "AB12");
            Root.IPSettings().item(0).IPAccount().SetText("IP", "10.0.0.2");
        });
    const QString body = Body();
    EXPECT_EQ(SectionOf(body, QStringLiteral("Zone Configuration")), NoDifferences);
    EXPECT_EQ(SectionOf(body, QStringLiteral("IP Account Configuration")),
              Line("Account Number", "1") + Headings + Row("Account ID", "ab12", "AB12")
                  + Row("IP Address", "10.0.0.1", "10.0.0.2") + Rule);
    EXPECT_EQ(SectionOf(body, QStringLiteral("IP Dialer Configuration")), NoDifferences);
}

TEST_F(TovraDiffReportTest, CorrelationListsAndTheirContinuation)
{
    OpenPanels(TPanelType::TarnD);
    // The 39 characters need two printed lines: the first 30 end with "23" and the second holds
    // ",25,27,29".
    const QString forty = OddCorrelations(29); // "1,3,5,...,29": 39 characters
    ASSERT_EQ(CorrelationList(forty, 199).size(), 39);
    // Just the panel's document is edited, so the project's column stays empty in the rows below.
    SyncDocuments(
        [&](const ITovraPanel::IXMLTovraPanel &Root) {
            Root.Zones().item(0).SetText("CorrelationIN1", forty);
            Root.SystemEvents().item(0).SetText("CorrelationIN1", forty);
            Root.NACZones().item(0).SetText("CorrelationIN1", QStringLiteral("17"));
        },
        {});
    const QString list = CorrelationList(forty, 199);
    const QString body = Body();
    // The zone section prints the rest of the list in a second row without a caption.
    EXPECT_EQ(SectionOf(body, QStringLiteral("Zone Configuration")),
              Line("Zone Number", "1") + Headings + Row("Correlation IN1", list.left(30), "")
                  + Row("", list.mid(30), "") + Rule);
    EXPECT_EQ(SectionOf(body, QStringLiteral("NAC Zone Configuration")),
              Line("NAC Number", "01") + Headings + Row("Correlation IN1", "1-3,5", "") + Rule);
    // System events print the first 30 characters and no continuation row. The check looks at the
    // end of the section, so it does not depend on the lines that describe the event.
    const QString systemEvents = SectionOf(body, QStringLiteral("System Events"));
    EXPECT_TRUE(systemEvents.endsWith(Headings + Row("Correlation IN1", list.left(30), "") + Rule))
        << systemEvents.toStdString();
}

// The two devices differ in zone 20 alone, bit 19. That keeps them in the report, but a panel with
// 16 zones lists zones 1 to 16, so both columns show 1. The first closing rule ends the device,
// the second the loop.
TEST_F(TovraDiffReportTest, ADeviceZoneBeyondSixteenOnASixteenZonePanel)
{
    OpenPanels(TPanelType::TarnD);
    ASSERT_EQ(Actual->ZoneCount(), 16);
    AddDevice(*Actual, 1, 3)->SetZone(1);
    AddDevice(*Expected, 1, 3)->SetZone(1 | (1 << 19));
    SyncDocuments();
    EXPECT_EQ(Section(QStringLiteral("Loop")),
              Line("Loop Number", "1") + Headings + Line("Address", "3") + Headings + Row("Zone", "1", "1") + Rule
                  + Rule);
}

// With this database version the rows for the correlations stand below the loop section without a
// heading, and neither the user keys nor the latched outputs of system events are printed.
TEST_F(TovraDiffReportTest, DatabaseVersionThirteen)
{
    OpenPanels(TPanelType::TarnE, QStringLiteral("13"));
    AddDevice(*Actual, 1, 3);
    // This key is the devices' sole difference, set on the project's side.
    AddDevice(*Expected, 1, 3)->SetUser_Key(2);
    SyncDocuments(
        [](const ITovraPanel::IXMLTovraPanel &Root) {
            // Changing each system event keeps them from being pruned as equal. The check below
            // that 3028 and 6009 are missing therefore shows that they were left out for this
            // version.
            for (int i = 0; i < Root.SystemEvents().Count(); ++i)
                Root.SystemEvents().item(i).SetText("CorrelationIN1", QStringLiteral("1"));
            Root.Correlations().item(0).SetText("InSuiteSignalSilence", QStringLiteral("Yes"));
            // The changed delay and the user key's correlation groups must leave no trace: the
            // expected text ends right after the row for the signal silence.
            Root.Correlations().item(0).SetText("Delay", QStringLiteral("9"));
            Root.UserKeys().item(0).SetText("CorrelationGroups", QStringLiteral("1"));
        },
        [](const ITovraPanel::IXMLTovraPanel &Root) {
            Root.Correlations().item(0).SetText("InSuiteSignalSilence", QStringLiteral("No"));
        });
    const QString body = Body();
    const QString systemEvents = SectionOf(body, QStringLiteral("System Events"));
    EXPECT_TRUE(systemEvents.contains(QStringLiteral("System Event:")));
    EXPECT_FALSE(systemEvents.contains(QStringLiteral("Outputs Are Latched")));
    // The data is prepared once more on its own, because the event IDs are checked in the rows and
    // not in the printed text.
    TTovraDiffData data(*Actual, *Expected);
    data.SetDataFile(Name);
    for (const TDataSet *side : {&data.ActualPanelData, &data.ExpectedPanelData}) {
        const TDataSet &events = side->Nested(0, QStringLiteral("SystemEvent"));
        ASSERT_GT(events.RowCount(), 10);
        for (int row = 0; row < events.RowCount(); ++row)
            EXPECT_FALSE(QStringList({"3028", "6009"}).contains(events.Value(row, QStringLiteral("ID"))));
    }
    // No heading of its own: the rows follow the loop section.
    EXPECT_FALSE(body.contains(QStringLiteral("Correlation Configuration")));
    EXPECT_FALSE(body.contains(QStringLiteral("User Key Configuration")));
    // The device's user key takes part in the comparison, though no row shows it.
    EXPECT_TRUE(SectionOf(body, QStringLiteral("Loop"))
                    .endsWith(Line("Address", "3") + Headings + Row("In Suite Signal Silence", "Yes", "No")))
        << SectionOf(body, QStringLiteral("Loop")).toStdString();
}

// The setup matches the device part of the test for version 13, where the same user key kept the
// device in the report. Here the key is compared as zero on both sides, so the loop is pruned.
TEST_F(TovraDiffReportTest, DatabaseVersionFourteenComparesDeviceUserKeysAsZero)
{
    OpenPanels(TPanelType::TarnE, QStringLiteral("14"));
    AddDevice(*Actual, 1, 3);
    AddDevice(*Expected, 1, 3)->SetUser_Key(2);
    SyncDocuments();
    EXPECT_EQ(Section(QStringLiteral("Loop")), NoDifferences);
}

TEST_F(TovraDiffReportTest, DatabaseVersionSixteenHasNoCorrelationHeading)
{
    OpenPanels(TPanelType::TarnE, QStringLiteral("16"));
    SyncDocuments();
    const QString body = Body();
    EXPECT_FALSE(body.contains(QStringLiteral("Correlation Configuration")));
    // The second line belongs to the correlations. Without a heading of their own they fall into
    // the text cut out for the loop section.
    EXPECT_EQ(SectionOf(body, QStringLiteral("Loop")), NoDifferences + NoDifferences);
}

// A device that exists on one side prints the rows that identify it, with the panel's column
// empty, and leaves out its correlations, zone and events.
TEST_F(TovraDiffReportTest, ADetectorInTheProjectOnly)
{
    for (const TPanelType model : {TPanelType::TarnE, TPanelType::RuvoA}) {
        // Opening again replaces both panels and their files, so the second model starts without
        // the first one's device.
        OpenPanels(model);
        TPropDevice *device = AddDevice(*Expected, 1, 5);
        device->SetMessage_Line_1(QStringLiteral("Lobby"));
        device->SetSerial_Number(QStringLiteral("1203456786"));
        device->SetCorrelation_IN1(QStringLiteral("1"));
        device->SetZone(1);
        SyncDocuments();
        const QString loop = Section(QStringLiteral("Loop"));
        SCOPED_TRACE(loop.toStdString());
        // The model prints as its caption, so the expected text asks the device for the caption of
        // Wexo_M01 instead of spelling it out.
        EXPECT_TRUE(loop.startsWith(Line("Loop Number", "1") + Headings + Line("Address", "5") + Headings
                                    + Row("Model", "", Expected->Devices().DeviceByAddress(1, 5)->GetEnumCaption(
                                                               QStringLiteral("Model"), QStringLiteral("Wexo_M01")))));
        EXPECT_TRUE(loop.contains(Row("Message Line 1", "", "Lobby")));
        // The serial number was set for both models, but it prints for RuvoA alone.
        EXPECT_EQ(loop.contains(QStringLiteral("Serial Number")), model == TPanelType::RuvoA);
        // The correlation and the zone were set above, so their absence comes from the report and
        // not from empty values.
        EXPECT_FALSE(loop.contains(QStringLiteral("Correlation IN1")));
        EXPECT_FALSE(loop.contains(QStringLiteral("\"Zone\"")));
        EXPECT_FALSE(loop.contains(QStringLiteral("Event:")));
        EXPECT_TRUE(loop.endsWith(Rule + Rule));
    }
}

// Three zones feed correlation 1, so counts of 3 and 5 both come down to 3 and no difference is
// left. Without inputs there is nothing to cap by, and 3 and 5 print as they stand.
TEST_F(TovraDiffReportTest, ActivationCountIsCappedByTheCountedInputs)
{
    for (const bool withInputs : {true, false}) {
        OpenPanels();
        if (withInputs)
            for (int zone = 1; zone <= 3; ++zone)
                Expected->ZoneAt(zone).SetCorrelation_IN1(QStringLiteral("1"));
        // Saving puts the zones' correlations into the project's document, from which
        // SyncDocuments then copies them to the panel's.
        ASSERT_TRUE(Expected->Save());
        SyncDocuments([](const ITovraPanel::IXMLTovraPanel &Root) { Root.Correlations().item(0).SetText("ActivationCount", "3"); },
                      [](const ITovraPanel::IXMLTovraPanel &Root) { Root.Correlations().item(0).SetText("ActivationCount", "5"); });
        EXPECT_EQ(Section(QStringLiteral("Correlation Configuration")),
                  withInputs ? NoDifferences : Line("Number", "1") + Headings + Row("Activation Count", "3", "5") + Rule);
    }
}

// The masks are hexadecimal with bit 0 as correlation 1: 10 is correlation 5, 50 is 5 and 7, and
// 810 is 5 and 12. The option is 1 for devices, 2 for groups and 3 for both.
TEST_F(TovraDiffReportTest, UserKeyDocumentsListTheCorrelationsOfBothSides)
{
    OpenPanels();
    SyncDocuments(
        [](const ITovraPanel::IXMLTovraPanel &Root) {
            Root.UserKeys().item(0).SetText("UserKeyFunction", "Silence");
            Root.UserKeys().item(0).SetText("CorrelationGroups", "10");   // bit 4
            Root.UserKeys().item(0).SetText("CorrelationDevices", "50");  // bits 4 and 6
        },
        [](const ITovraPanel::IXMLTovraPanel &Root) {
            Root.UserKeys().item(0).SetText("UserKeyFunction", "Silence");
            Root.UserKeys().item(0).SetText("CorrelationGroups", "810");  // bits 4 and 11
            Root.UserKeys().item(0).SetText("CorrelationDevices", "0");
        });
    TTovraDiffData data(*Actual, *Expected);
    data.SetDataFile(Name);
    // Gives each correlation as number/option/exist, read from the scratch file in the order it
    // was written.
    const auto correlations = [](const QString &Path) {
        QStringList found;
        const auto keys = IUserKeys::LoadUserKeys(Path);
        for (int i = 0; i < keys.item(0).correlations().Count(); ++i) {
            const auto c = keys.item(0).correlations().item(i);
            found << c.number() + QLatin1Char('/') + c.option() + QLatin1Char('/') + c.exist();
        }
        return found;
    };
    // A side lists its own correlations first, then those found just on the other side, with exist
    // 0 and the other side's option. So 12/2/0 says that the panel lacks correlation 12, which the
    // project has as a group.
    EXPECT_EQ(correlations(Files->PanelActualUserKeysPath(Name)), QStringList({"5/3/1", "7/1/1", "12/2/0"}));
    EXPECT_EQ(correlations(Files->PanelExpectedUserKeysPath(Name)), QStringList({"5/2/1", "12/2/1", "7/1/0"}));
    // Read back ordered by number, so that the two sides pair.
    const TDataSet &expected = data.ExpectedUserKeys.Nested(0, QStringLiteral("correlation"));
    // The file has the order 5, 12, 7. After sorting, 7 is in row 1, where the panel's 7 stands
    // too.
    EXPECT_EQ(expected.Value(1, QStringLiteral("number")), QStringLiteral("7"));

    // An X stands for exist 1 and an empty cell for 0. Correlation 5 has option 3 on one side and
    // 2 on the other, but for these keys the report shows just its presence.
    const QString keys = SectionOf(BuildTovraDiffReport(data, {}).dump(), QStringLiteral("User Key Configuration"));
    EXPECT_EQ(keys, Line("Number", "1") + Headings + Line("Correlations", "") + Headings
                        + QStringLiteral("row \"5\"(w170) | \"X\" | \"X\"\n") + QStringLiteral("row \"7\"(w170) | \"X\" | \"\"\n")
                        + QStringLiteral("row \"12\"(w170) | \"\" | \"X\"\n"));
}

// 800 is bit 11, correlation 12. The panel has it as a group, option 2, and the project as group
// and devices, option 3. Both sides have the correlation, so the row names the options instead of
// marking presence.
TEST_F(TovraDiffReportTest, UserKeyOptionsOfADisabledKey)
{
    OpenPanels();
    SyncDocuments(
        [](const ITovraPanel::IXMLTovraPanel &Root) {
            Root.UserKeys().item(0).SetText("UserKeyFunction", "Disable");
            Root.UserKeys().item(0).SetText("CorrelationGroups", "800");
        },
        [](const ITovraPanel::IXMLTovraPanel &Root) {
            Root.UserKeys().item(0).SetText("UserKeyFunction", "Silence");
            Root.UserKeys().item(0).SetText("CorrelationGroups", "800");
            Root.UserKeys().item(0).SetText("CorrelationDevices", "800");
        });
    EXPECT_EQ(Section(QStringLiteral("User Key Configuration")),
              Line("Number", "1") + Headings + Row("Function", "Disable", "Silence") + Line("Correlations", "")
                  + Headings + QStringLiteral("row \"12 Option\"(w170) | \"Group\" | \"Members + Group\"\n") + Rule);
}

// With daylight saving off on both sides, the differing start hour keeps the panel's row and so
// the column headings, but prints no row of its own.
TEST_F(TovraDiffReportTest, DaylightSavingRowsOnlyWhenThePanelUsesIt)
{
    OpenPanels();
    SyncDocuments(
        [](const ITovraPanel::IXMLTovraPanel &Root) {
            Root.SetText("DaylightSavings", "NO");
            Root.SetText("DSTStartHour", "2");
        },
        [](const ITovraPanel::IXMLTovraPanel &Root) {
            Root.SetText("DaylightSavings", "NO");
            Root.SetText("DSTStartHour", "3");
        });
    EXPECT_EQ(Section(QStringLiteral("Panel Configuration")), Headings);

    // "Yes" and "YES" both count as in use and as equal, so the start hour is the one row printed.
    SyncDocuments([](const ITovraPanel::IXMLTovraPanel &Root) { Root.SetText("DaylightSavings", "Yes"); Root.SetText("DSTStartHour", "2"); },
                  [](const ITovraPanel::IXMLTovraPanel &Root) { Root.SetText("DaylightSavings", "YES"); Root.SetText("DSTStartHour", "3"); });
    EXPECT_EQ(Section(QStringLiteral("Panel Configuration")), Headings + Row("DST Start Hour", "2", "3"));
}

// Pruning compares more fields than the report prints. A zone name or an event's printer setting
// keeps its record, which then shows its number, the headings and a rule with nothing between.
TEST_F(TovraDiffReportTest, RowsThatDifferOnlyWhereNothingPrints)
{
    OpenPanels();
    SyncDocuments([](const ITovraPanel::IXMLTovraPanel &Root) {
        Root.Dialer().Accounts().item(1).SetText("SecondaryPhone", "5551234");
        Root.Zones().item(1).SetText("ZoneName", "Hall");
        Root.NACZones().item(0).Events().item(0).SetText("Printer", "Maybe");
    });
    const QString body = Body();
    // The account's number and the project's phone are read from the ".XML" document, so the
    // expected text follows whatever the default document holds.
    EXPECT_EQ(SectionOf(body, QStringLiteral("Telco Accounts")),
              Line("Account Number", ITovraPanel::LoadTovraPanel(Files->PanelXmlPath(Name)).Dialer().Accounts().item(1).GetText("Number"))
                  + Headings + Row("Secondary Phone", "5551234", ITovraPanel::LoadTovraPanel(Files->PanelXmlPath(Name)).Dialer().Accounts().item(1).GetText("SecondaryPhone")) + Rule);
    EXPECT_EQ(SectionOf(body, QStringLiteral("Zone Configuration")), Line("Zone Number", "2") + Headings + Rule);
    EXPECT_EQ(SectionOf(body, QStringLiteral("NAC Zone Configuration")), Line("NAC Number", "01") + Headings + Rule);
    // The panel row differs, so the sections over it print.
    EXPECT_EQ(SectionOf(body, QStringLiteral("Printer")), NoDifferences);
    EXPECT_EQ(SectionOf(body, QStringLiteral("Off Premises Defaults")), NoDifferences);
}

// The Operation of the two M02 devices differs, so the device stays in the report, but the row
// itself is left out for that model. The M01 pair further down, with the same values, prints it.
TEST_F(TovraDiffReportTest, TwoM02DevicesDifferingInOperation)
{
    OpenPanels();
    // The documents are made equal because the differences come from the loops swapped in by
    // BodyWithLoops.
    SyncDocuments();
    const QString body = BodyWithLoops(
        "<Device Kind=\"Detector\" Address=\"1\" Model=\"M02\" Operation=\"Normal\"/><Device Kind=\"None\" Address=\"2\"/>",
        "<Device Kind=\"Detector\" Address=\"1\" Model=\"M02\" Operation=\"Other\"/><Device Kind=\"None\" Address=\"2\"/>");
    EXPECT_EQ(SectionOf(body, QStringLiteral("Loop")),
              Line("Loop Number", "1") + Headings + Line("Address", "1") + Headings + Rule + Rule);
    const QString other = BodyWithLoops("<Device Kind=\"Detector\" Address=\"1\" Model=\"M01\" Operation=\"Normal\"/>",
                                        "<Device Kind=\"Detector\" Address=\"1\" Model=\"M01\" Operation=\"Other\"/>");
    EXPECT_TRUE(SectionOf(other, QStringLiteral("Loop")).contains(Row("Operation", "Normal", "Other")));
}

TEST_F(TovraDiffReportTest, MoreZonesInTheProjectThanInThePanel)
{
    OpenPanels();
    const auto keep = [](int Count) {
        // Count is captured by value, since the returned lambda runs after keep has ended.
        return [Count](const ITovraPanel::IXMLTovraPanel &Root) {
            // Deleting from the end leaves the first Count zones and their numbers untouched.
            while (Root.Zones().Count() > Count)
                Root.Zones().Delete(Root.Zones().Count() - 1);
        };
    };
    // Zones 1 to 8 are equal and drop out. Zones 9 and 10 have no partner on the panel's side, so
    // its column is empty.
    SyncDocuments(keep(8), keep(10));
    const QString zones = Section(QStringLiteral("Zone Configuration"));
    SCOPED_TRACE(zones.toStdString());
    EXPECT_TRUE(zones.startsWith(Line("Zone Number", "9") + Headings));
    EXPECT_TRUE(zones.contains(Line("Zone Number", "10") + Headings));
    EXPECT_TRUE(zones.contains(Row("Zone Type", "", "Alarm")));
}

TEST_F(TovraDiffReportTest, FirstSectionCallbackTitleAndFrame)
{
    OpenPanels();
    SyncDocuments();
    int calls = 0;
    TDiffReportOptions options;
    options.ProjectName = QStringLiteral("Job");
    options.PanelName = Name;
    // A fixed time makes the date row predictable: month before day, and zero seconds because
    // QTime gets none.
    options.Now = [] { return QDateTime(QDate(2024, 5, 6), QTime(7, 8)); };
    options.OnFirstSection = [&] { ++calls; };
    // The whole dump is needed here, as Body would cut off the title and the rows above the first
    // section.
    const QString dump = BuildTovraDiffReport(*Actual, *Expected, options).dump();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(dump.contains(QStringLiteral("title \"Panel Difference Report\" size 16 first-page\n")));
    EXPECT_TRUE(dump.contains(QStringLiteral("page-number footer\ndate none")));
    EXPECT_TRUE(dump.contains(QStringLiteral("row \"Project :\"(bold,w60) | \"Job\"\n"
                                             "row \"Date :\"(bold,w60) | \"05/06/2024 07:08:00\"\n")));
    EXPECT_TRUE(dump.contains(QStringLiteral("row \"Panel :\"(bold,w60) | \"P1\"\nheading 11 \"Panel Configuration\"")));
}

inline namespace tovra_diff_report_test {

// Kept at namespace scope because qInstallMessageHandler takes a plain function pointer, which
// cannot carry a captured list.
QStringList TraceLines;

// Messages of other categories are dropped while this handler is installed, so the test sees just
// the lines of the difference report.
void KeepTrace(QtMsgType, const QMessageLogContext &Context, const QString &Message)
{
    if (QLatin1String(Context.category) == QLatin1String("qorv.diffreport"))
        TraceLines << Message;
}

} // namespace

TEST_F(TovraDiffReportTest, EndToEndFilesAndTrace)
{
    OpenPanels();
    SyncDocuments([](const ITovraPanel::IXMLTovraPanel &Root) {
        Root.Dialer().Accounts().item(1).SetText("SecondaryPhone", "5551234");
    });
    TraceLines.clear();
    // Debug output of the category has to be switched on before the report is built, as the trace
    // lines are written during that call.
    QLoggingCategory::setFilterRules(QStringLiteral("qorv.diffreport.debug=true"));
    const QtMessageHandler previous = qInstallMessageHandler(KeepTrace);
    const TReportDoc report = BuildThroughService({Actual.get(), Expected.get()}, QStringLiteral("Job"), Name);
    // The previous handler returns as soon as the report is built, so the messages of the file
    // writers below do not reach TraceLines.
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());

    ASSERT_FALSE(TraceLines.isEmpty());
    // The anchors make the pattern cover the whole line, so a trace line is either a count of
    // deleted and kept rows or the time taken.
    const QRegularExpression trace(QStringLiteral("^(\\w+ Deleted \\d+, Kept \\d+|Difference report data prepared in \\d+ ms)$"));
    for (const QString &line : TraceLines)
        EXPECT_TRUE(trace.match(line).hasMatch()) << line.toStdString();
    // The second account's changed phone keeps it, while the first account is equal on both sides
    // and is deleted.
    EXPECT_TRUE(TraceLines.contains(QStringLiteral("dsActualPanelAccounts Deleted 1, Kept 1")))
        << TraceLines.join(QLatin1Char('\n')).toStdString();

    // The same report goes through the three writers, and the texts read back must each show the
    // title, the column heading and the one difference.
    const TReportTexts texts = WriteReportFiles(report, Dir.path());
    for (const QString &text : {texts.Pdf, texts.Rtf, texts.ExcelCells}) {
        EXPECT_TRUE(text.contains(QStringLiteral("Panel Difference Report"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Tovra QORV Data")));
        EXPECT_TRUE(text.contains(QStringLiteral("Secondary Phone")));
        EXPECT_TRUE(text.contains(QStringLiteral("5551234")));
    }
    EXPECT_TRUE(texts.Pdf.contains(QStringLiteral("Page: 1")));
    EXPECT_EQ(FailureWithoutPanels(), QStringLiteral("The difference report needs the panel as read and the project's panel"));
}

} // namespace qorv::test
