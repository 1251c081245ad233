// The first-family conventional panel document: its new texts for the three models,
// the two dialer descriptions, the single NAC event and the remote modules.
#include "DocumentTexts.h"
#include "documents/DefaultConvPanels.h"
#include "documents/IConvPanel.h"
#include "QStringPrinter.h"

#include <gtest/gtest.h>

#include <functional>

namespace qorv::IConvPanel {
namespace {

using test::TwoDigits;

// Checks the first family's new texts for three models, then how the document behaves when it is
// read, written or edited by hand. NewPanel builds a case from KelmCases and parses it; the tests
// use that table by position, so index 0 is KelmA, 1 is KelmB and 2 is KelmC. Getters of absent
// attributes add them, so in the Holvo3 test the counts and absence checks run before the first
// read. The last test takes a fixture file in place of a new text.
struct KelmCase
{
    const char *Model;
    std::function<QByteArray()> Build;
    int IDCZones;
    int NACZones;
};

const KelmCase KelmCases[] = {
    {"KelmA", DefaultKelmAPanelXml, 3, 2},
    {"KelmB", DefaultKelmBPanelXml, 5, 2},
    {"KelmC", DefaultKelmCPanelXml, 10, 4},
};

IXMLConvPanel NewPanel(const KelmCase &kelmCase)
{
    // Every call builds and parses a new document, so a change made in one test or loop pass does
    // not reach another.
    return LoadDocumentFromText<IXMLConvPanel>(kelmCase.Build(), RootName);
}

TEST(NewConvPanel, HoldsTheModelsZonesInOrder)
{
    for (const KelmCase &c : KelmCases) {
        SCOPED_TRACE(c.Model);
        const IXMLConvPanel root = NewPanel(c);
        EXPECT_EQ(root.Model(), c.Model);
        EXPECT_EQ(root.Dialer_Model(), "KelmDact");

        const TXMLIDCZonesType idc = root.IDCZones();
        // Stops the test on a wrong count, because the loop below asks for each row by position.
        ASSERT_EQ(idc.Count(), c.IDCZones);
        for (int n = 1; n <= c.IDCZones; ++n) {
            const TXMLIDCZoneType zone = idc.item(n - 1);
            EXPECT_EQ(zone.Number(), TwoDigits(n));
            EXPECT_EQ(zone.IDCName(), QStringLiteral("IDC Zone %1").arg(n));
            // Only the model with four NAC zones assigns NAC zones 3 and 4 in its new text.
            EXPECT_EQ(zone.HasAttribute("NAC3"), c.NACZones == 4);
            // The comparison gives the expected flag itself: 4 zones expect the attribute to be
            // there, 2 expect it to be absent. HasAttribute is used because the getter would
            // answer with an empty text and add the attribute.
            EXPECT_EQ(zone.HasAttribute("NAC4"), c.NACZones == 4);
            EXPECT_EQ(zone.NAC1(), "Yes");
            EXPECT_EQ(zone.ReportType(), "Alarm_unverified");
        }
        const TXMLNACZonesType nac = root.NACZones();
        ASSERT_EQ(nac.Count(), c.NACZones);
        for (int n = 1; n <= c.NACZones; ++n) {
            EXPECT_EQ(nac.item(n - 1).Number(), TwoDigits(n));
            EXPECT_EQ(nac.item(n - 1).NACName(), QStringLiteral("NAC Zone %1").arg(n));
            EXPECT_EQ(nac.item(n - 1).NACType(), "Corvane_with_Horn_Silence");
        }
    }
    // Position 9 holds the tenth zone; its name is written out as a check on the computed names
    // above.
    EXPECT_EQ(NewPanel(KelmCases[2]).IDCZones().item(9).IDCName(), "IDC Zone 10");
}

TEST(NewConvPanel, KelmANamesAndCodesSomeSystemEventsApart)
{
    // The field names count rows from 1, so Row9 is item(8), Row19 is item(18) and BromRow20 is
    // item(19).
    struct Expected
    {
        const char *Row9;
        const char *Row10;
        const char *Row19Digit1;
        const char *Row19Digit2;
        // Differs for KelmC and not for KelmA, unlike the four fields above, so no model can stand
        // in for another here.
        const char *BromRow20ActDigit2;
    };
    const Expected expected[] = {
        {"Phone_Delivery_Failure", "Phone_Disabled", "C", "A", "A"},
        {"Dialer_Delivery_Failure", "Dialer_Disabled", "0", "0", "A"},
        {"Dialer_Delivery_Failure", "Dialer_Disabled", "0", "0", "0"},
    };
    // m steps through KelmCases and expected together; their rows must stay in the same order.
    for (int m = 0; m < 3; ++m) {
        SCOPED_TRACE(KelmCases[m].Model);
        const TXMLEventsType events = NewPanel(KelmCases[m]).Events();
        const TXMLSystemType system = events.System();
        ASSERT_EQ(system.Count(), 21);
        EXPECT_EQ(system.item(8).Name(), expected[m].Row9);
        EXPECT_EQ(system.item(9).Name(), expected[m].Row10);
        // The name of this row is the same in all three models; its two digits are "C" and "A" for
        // KelmA and "0" and "0" for the others.
        EXPECT_EQ(system.item(18).Name(), "Trouble_Silenced");
        EXPECT_EQ(system.item(18).Event_Digit_1(), expected[m].Row19Digit1);
        EXPECT_EQ(system.item(18).Event_Digit_2(), expected[m].Row19Digit2);

        const TXMLBromSystemType bromSystem = events.BromSystem();
        ASSERT_EQ(bromSystem.Count(), 22);
        // The Brom list has the same name here in all three models, also for KelmA, whose own list
        // says Phone_Delivery_Failure.
        EXPECT_EQ(bromSystem.item(8).Name(), "Dialer_Delivery_Failure");
        EXPECT_EQ(bromSystem.item(19).Name(), "Panel_Silenced");
        EXPECT_EQ(bromSystem.item(19).Act_42_Digit_2(), expected[m].BromRow20ActDigit2);
    }
}

TEST(NewConvPanel, RootAttributeOrderOfKelmADiffers)
{
    // The same 19 names in both lists. KelmA has the two access codes right after LastModified,
    // the other two models have them after DST.
    const QStringList kelmA = QStringLiteral(
        "PanelName Model StartDate LastModified AccessCode OldAccessCode Phone ResetInhibit "
        "autoSignalSilenceTimer auxPowerReset Version Dialer_Version Revision_Level LCDMessage1 LCDMessage2 "
        "MarketCode Validated DST Dialer_Model").split(' ');
    const QStringList kelmBC = QStringLiteral(
        "PanelName Model StartDate LastModified Phone ResetInhibit autoSignalSilenceTimer auxPowerReset Version "
        "Dialer_Version Revision_Level LCDMessage1 LCDMessage2 MarketCode Validated DST AccessCode OldAccessCode "
        "Dialer_Model").split(' ');
    EXPECT_EQ(NewPanel(KelmCases[0]).AttributeNames(), kelmA);
    EXPECT_EQ(NewPanel(KelmCases[1]).AttributeNames(), kelmBC);
    EXPECT_EQ(NewPanel(KelmCases[2]).AttributeNames(), kelmBC);
}

TEST(NewConvPanel, HoldsBothDialerDescriptionsWhateverTheModelSays)
{
    // KelmA stands for all models here; both dialers are present in its text side by side, each
    // with its own delay, time-out and accounts.
    const IXMLConvPanel root = NewPanel(KelmCases[0]);
    const TXMLDialerType dialer = root.Dialer();
    const TXMLBromDialerType bromDialer = root.BromDialer();
    EXPECT_EQ(dialer.AC_Fail_Delay(), "6_hours");
    EXPECT_EQ(bromDialer.AC_Fail_Delay(), "3");
    EXPECT_EQ(bromDialer.DSTStartMonth(), "March");
    EXPECT_EQ(dialer.AdvancedConfiguration().DialToneTimeOut(), "20");
    EXPECT_EQ(bromDialer.BromAdvancedConfiguration().DialToneTimeOut(), "10");
    ASSERT_EQ(dialer.Accounts().Count(), 2);
    ASSERT_EQ(bromDialer.BromAccounts().Count(), 2);
    EXPECT_EQ(dialer.Accounts().item(1).Number(), "02");
    EXPECT_EQ(bromDialer.BromAccounts().item(1).AccountCode(), "FFFF");

    const TXMLEventsType events = root.Events();
    // The two IDC lists differ in length, 5 events against 6, so a row number from one cannot be
    // carried over to the other.
    EXPECT_EQ(events.IDC().Count(), 5);
    EXPECT_EQ(events.BromIDC().Count(), 6);
    EXPECT_EQ(events.BromNAC().Count(), 2);
    EXPECT_EQ(events.Restore().IDC_Restore_Code(), "E");
}

TEST(ConvPanelDocument, NACHoldsOneEventAsAChild)
{
    const IXMLConvPanel root = NewPanel(KelmCases[2]);
    const TXMLNACType nac = root.Events().NAC();
    EXPECT_EQ(nac.NACEvent().Name(), "Trouble");
    EXPECT_EQ(nac.NACEvent().CID(), "320");
    // A second NACEvent (a hand-edited file) is never reached: the accessor gives the first.
    nac.AppendElement("NACEvent").AddAttribute("Name", "Second");
    EXPECT_EQ(nac.NACEvent().Name(), "Trouble");
}

TEST(ConvPanelDocument, Holvo3IsAbsentUntilWritten)
{
    // The root is a temporary that ends with this statement; the peripherals element goes on being
    // used without it.
    const TXMLPeripheralsType peripherals = NewPanel(KelmCases[1]).Peripherals();
    // 12 names are present before any read: the 14 of the binding less Holvo3_A and Holvo3_B.
    EXPECT_EQ(peripherals.AttributeNames().size(), 12);
    EXPECT_FALSE(peripherals.HasAttribute("Holvo3_A"));
    EXPECT_FALSE(peripherals.HasAttribute("Holvo3_B"));
    EXPECT_EQ(peripherals.Holvo4_B(), "Unknown");

    // Reading adds the attribute with an empty value, so this line has to follow the count and the
    // absence checks.
    EXPECT_EQ(peripherals.Holvo3_A(), "");
    EXPECT_TRUE(peripherals.HasAttribute("Holvo3_A"));
    peripherals.SetHolvo3_B("Present");
    EXPECT_EQ(peripherals.Holvo3_B(), "Present");
}

// A hand-edited file: zones out of number order, a foreign element among the items, a Latin-1 name.
TEST(ConvPanelDocument, RowsAreTakenByPositionFromAFile)
{
    const IXMLConvPanel root = LoadConvPanel(QStringLiteral(QORV_TEST_FIXTURES "/conv/KelmEdited.xml"));
    EXPECT_EQ(root.PanelName(), QString::fromUtf8("Caf\u00e9 panel"));
    const TXMLIDCZonesType zones = root.IDCZones();
    // The foreign element is not counted, so positions run from 0 to 2 over the zones alone.
    ASSERT_EQ(zones.Count(), 3);
    // Position 0 holds zone "03" and position 2 zone "02": rows keep the order of the file and are
    // not sorted by number.
    EXPECT_EQ(zones.item(0).Number(), "03");
    EXPECT_EQ(zones.item(1).IDCName(), "Lobby");
    EXPECT_EQ(zones.item(2).Number(), "02");
    EXPECT_EQ(zones.item(2).NAC3(), "");
    // The index equal to Count() is the first one out of range, and it throws instead of adding a
    // row.
    EXPECT_THROW(zones.item(3), XmlIndexError);
}

} // namespace
} // namespace qorv::IConvPanel
