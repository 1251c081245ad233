// The wiring rules of the conventional panels, run through the validate callbacks as the inspector
// runs them, and the panel-setting rules of both families and of the addressable panels.
#include <gtest/gtest.h>

#include <memory>

#include "conventional/ConvPanelFixture.h"
#include "QStringPrinter.h"
#include "documents/DefaultTovraPanel.h"
#include "panels/BromPanel.h"
#include "panels/ConvPanel.h"
#include "panels/TovraPanel.h"
#include "ui/conventional/BromRules.h"
#include "ui/conventional/KelmRules.h"
#include "ui/conventional/TovraPanelRules.h"

namespace qorv {
namespace {

// Loads a panel, binds the rule set of its family to it, then changes properties through their
// setters and checks what the rules did to the other objects. A rule can copy values to a partner
// zone or circuit, set or lift read-only marks, and tell the window through TPanelRuleNotices. The
// fixture turns those notices into entries of Calls, in the order they arrive. Bind has to come
// before the change under test. Anything set before it, or before Calls is cleared, is meant as a
// starting state.
const QString Yes = QStringLiteral("Yes");
const QString No = QStringLiteral("No");

class PanelRules : public test::ConvPanelFixture
{
protected:
    // Each notice becomes one word in Calls, and a rename also carries the new name, as in
    // "renamed:LOBBY". Tests either compare the whole list or clear it and look for one entry.
    PanelRules()
    {
        QObject::connect(&Notices, &TPanelRuleNotices::InspectorRefreshDue,
                         [this] { Calls << QStringLiteral("refresh"); });
        QObject::connect(&Notices, &TPanelRuleNotices::PanelRenamed,
                         [this](const QString &Name) { Calls << QStringLiteral("renamed:") + Name; });
        QObject::connect(&Notices, &TPanelRuleNotices::DialerModelChanged,
                         [this] { Calls << QStringLiteral("dialer"); });
        QObject::connect(&Notices, &TPanelRuleNotices::TovraEventsChanged,
                         [this] { Calls << QStringLiteral("events"); });
    }
    // The host carries a pointer to Notices, not a copy, so notices sent by the rules reach the
    // connections made in the constructor.
    TPanelRuleHost Host() { return {&Notices}; }
    TPanelRuleNotices Notices;
    // Every value and read-only mark of the object, to see that nothing changed.
    static QStringList Snapshot(TPropBase &Object)
    {
        // Each entry is name=value, with " ro" added for a read-only property, so a change of
        // value or of mark makes two snapshots differ.
        QStringList names, state;
        Object.ListPublishedProperties(names);
        for (const QString &name : names)
            state << name + u'=' + Object.GetPropText(name) + (Object.IsReadOnly(name) ? QStringLiteral(" ro") : QString());
        return state;
    }
    // Of the properties the inspector shows.
    static bool OnlyDescriptionWritable(TPropBase &Object)
    {
        // The two sides are equal exactly when a property breaks the rule: Description that is
        // read-only gives true == true, and another property that is writable gives false ==
        // false. Either one ends the check with false.
        for (int i = 0; i < Object.GetPropertyCount(); ++i) {
            const QString name = Object.GetPropertyName(i);
            if (Object.IsReadOnly(name) == (name == QLatin1String("Description")))
                return false;
        }
        return true;
    }
    QStringList Calls;
};

// ---- First family ----

TEST_F(PanelRules, KelmBClassAZone1CopiesToZone2AndLocksItClassBFreesBoth)
{
    auto panel = Load<TPanelKelmB>(TPanelType::KelmB);
    TKelmRules::Bind(*panel, Host());
    TPropIDCZone &zone1 = panel->IDCZoneAt(1), &zone2 = panel->IDCZoneAt(2);
    // These values are set while the zones are still independent, so finding them in zone 2 later
    // shows that the switch to class A copies what was already there.
    zone1.SetZone_Type(TZoneType::Supervisory_Latching);
    zone1.SetAct_Reporting(TAccountType::Both);
    zone1.SetNAC_Zone_2(TNoYes::Yes);
    zone1.SetIDC_Class(TClassType::A);
    EXPECT_EQ(zone2.IDC_Class(), TClassType::A);
    EXPECT_EQ(zone2.Zone_Type(), TZoneType::Supervisory_Latching);
    EXPECT_EQ(zone2.Act_Reporting(), TAccountType::Both);
    EXPECT_EQ(zone2.NAC_Zone_2(), TNoYes::Yes);
    EXPECT_TRUE(OnlyDescriptionWritable(zone2));
    // A later change of the odd zone follows to its partner.
    zone1.SetTrbl_Reporting(TAccountType::Account_2);
    EXPECT_EQ(zone2.Trbl_Reporting(), TAccountType::Account_2);

    // Going back to B still reaches zone 2, and then its properties become writable again.
    zone1.SetIDC_Class(TClassType::B);
    EXPECT_EQ(zone2.IDC_Class(), TClassType::B);
    EXPECT_FALSE(zone2.IsReadOnly(QStringLiteral("Zone_Type")));
    EXPECT_FALSE(zone2.IsReadOnly(QStringLiteral("NAC_Zone_1")));
    EXPECT_FALSE(zone1.IsReadOnly(QStringLiteral("Zone_Type")));
}

TEST_F(PanelRules, KelmBZone5ClassAChangesNoOtherZone)
{
    auto panel = Load<TPanelKelmB>(TPanelType::KelmB);
    TKelmRules::Bind(*panel, Host());
    // Taken after Bind, so marks set by the binding itself do not count as a change. Zone 5 is odd
    // like zone 1, but here class A must leave zones 1 to 4 exactly as they were.
    QStringList before;
    for (int z = 1; z <= 4; ++z)
        before << Snapshot(panel->IDCZoneAt(z));
    panel->IDCZoneAt(5).SetIDC_Class(TClassType::A);
    QStringList after;
    for (int z = 1; z <= 4; ++z)
        after << Snapshot(panel->IDCZoneAt(z));
    EXPECT_EQ(after, before);
}

TEST_F(PanelRules, KelmCMonitorZoneDrivesNoNacAndStaysLockedAfterAnotherType)
{
    auto panel = Load<TPanelKelmC>(TPanelType::KelmC);
    TKelmRules::Bind(*panel, Host());
    // Zone 10 is the partner of zone 9 but runs its links rule on its own changes too.
    for (int z : {3, 10}) {
        SCOPED_TRACE(z);
        TPropIDCZone &zone = panel->IDCZoneAt(z);
        // All four links start at Yes, so the No found below is the work of the rule.
        for (int n = 1; n <= 4; ++n)
            zone.SetPropText(QStringLiteral("NAC_Zone_%1").arg(n), Yes);
        // The changes above may have sent notices of their own; the refresh looked for must come
        // from the change of type.
        Calls.clear();
        zone.SetZone_Type(TZoneType::Monitor_nonLatching);
        for (int n = 1; n <= 4; ++n) {
            EXPECT_EQ(zone.GetPropText(QStringLiteral("NAC_Zone_%1").arg(n)), No) << n;
            EXPECT_TRUE(zone.IsReadOnly(QStringLiteral("NAC_Zone_%1").arg(n))) << n;
        }
        EXPECT_TRUE(Calls.contains(QStringLiteral("refresh")));
        // Leaving the monitor type does not lift the marks by itself. They stay until the next
        // change of another property, here the description.
        zone.SetZone_Type(TZoneType::Alarm_verified);
        EXPECT_TRUE(zone.IsReadOnly(QStringLiteral("NAC_Zone_1")));
        EXPECT_TRUE(zone.IsReadOnly(QStringLiteral("NAC_Zone_3")));
        // Any other change sets the links from the NACs' classes again.
        zone.SetDescription(QStringLiteral("Lobby"));
        EXPECT_FALSE(zone.IsReadOnly(QStringLiteral("NAC_Zone_1")));
        EXPECT_FALSE(zone.IsReadOnly(QStringLiteral("NAC_Zone_3")));
    }
}

TEST_F(PanelRules, KelmCNac2ClassALocksItAndEveryZoneLinkToIt)
{
    auto panel = Load<TPanelKelmC>(TPanelType::KelmC);
    TKelmRules::Bind(*panel, Host());
    // The two circuits start with different output types to show the direction of the copy: class
    // A is set on circuit 2, so its Temporal replaces the Continuous of circuit 1.
    panel->NACZoneAt(1).SetOutput_Type(TOutputType::Continuous);
    panel->NACZoneAt(2).SetOutput_Type(TOutputType::Temporal);
    panel->NACZoneAt(2).SetNAC_Class(TClassType::A);
    EXPECT_EQ(panel->NACZoneAt(1).NAC_Class(), TClassType::A);
    EXPECT_EQ(panel->NACZoneAt(1).Output_Type(), TOutputType::Temporal) << "the changed NAC is copied to its partner";
    // The even circuit is the one locked, although the change was made on it.
    EXPECT_TRUE(OnlyDescriptionWritable(panel->NACZoneAt(2)));
    for (int z = 1; z <= 10; ++z) {
        // Class A joins circuits 1 and 2, so the link to 2 is closed in all ten zones, while the
        // link to 4, part of the other pair, stays open.
        EXPECT_TRUE(panel->IDCZoneAt(z).IsReadOnly(QStringLiteral("NAC_Zone_2"))) << z;
        EXPECT_FALSE(panel->IDCZoneAt(z).IsReadOnly(QStringLiteral("NAC_Zone_4"))) << z;
    }
    // NAC_Class of circuit 2 is marked read-only at this point, yet the setter still works: the
    // mark does not block changes made from code.
    panel->NACZoneAt(2).SetNAC_Class(TClassType::B);
    EXPECT_EQ(panel->NACZoneAt(1).NAC_Class(), TClassType::B);
    EXPECT_FALSE(panel->NACZoneAt(2).IsReadOnly(QStringLiteral("Output_Type")));
    for (int z = 1; z <= 10; ++z)
        EXPECT_FALSE(panel->IDCZoneAt(z).IsReadOnly(QStringLiteral("NAC_Zone_2"))) << z;
}

TEST_F(PanelRules, KelmPanelNameAndDialerModelReachTheWindow)
{
    auto panel = Load<TPanelKelmA>(TPanelType::KelmA);
    TKelmRules::Bind(*panel, Host());
    panel->PanelSettings().SetPanel_Name(QStringLiteral("LOBBY"));
    panel->PanelSettings().SetDialer_Model(TDialerModel::BromDACT);
    // The full list is compared, so a setting that sent an additional refresh would fail here.
    EXPECT_EQ(Calls, (QStringList{QStringLiteral("renamed:LOBBY"), QStringLiteral("dialer")}));
}

TEST_F(PanelRules, APanelThatOutlivesTheWindowsNoticesTellsNobody)
{
    auto panel = Load<TPanelKelmA>(TPanelType::KelmA);
    auto notices = std::make_unique<TPanelRuleNotices>();
    QObject::connect(notices.get(), &TPanelRuleNotices::PanelRenamed, [this] { Calls << QStringLiteral("renamed"); });
    TKelmRules::Bind(*panel, {notices.get()});
    // The notices are gone while the rules are still bound to the panel. The rename must still be
    // stored and must not use the dead object.
    notices.reset();
    panel->PanelSettings().SetPanel_Name(QStringLiteral("LOBBY"));
    EXPECT_EQ(panel->PanelSettings().Panel_Name(), "LOBBY");
    EXPECT_TRUE(Calls.isEmpty());
}

// ---- Second family ----

TEST_F(PanelRules, BromCParallelNac2MakesNacLink4ReadOnlyOnOddAndClassBZones)
{
    auto panel = Load<TPanelBromC>(TPanelType::BromC);
    TBromRules::Bind(*panel, Host());
    // Circuit 4 has to be class B at the start, so that the lock on its link can be put down to
    // circuit 2 turning parallel.
    ASSERT_EQ(panel->NACZoneAt(4).NAC_Class(), TBromClassType::ppB);
    panel->NACZoneAt(2).SetNAC_Class(TBromClassType::ppParallel);
    EXPECT_EQ(panel->NACZoneAt(1).NAC_Class(), TBromClassType::ppParallel);
    for (int z = 1; z <= 10; ++z) {
        EXPECT_TRUE(panel->IDCZoneAt(z).IsReadOnly(QStringLiteral("NAC_Zone_4"))) << z;
        EXPECT_TRUE(panel->IDCZoneAt(z).IsReadOnly(QStringLiteral("NAC_Zone_2"))) << z;
    }
    // A zone change keeps it so.
    panel->IDCZoneAt(3).SetDescription(QStringLiteral("Hall"));
    // The description change runs the zone's link rule again. It must keep the lock on link 4 and
    // must not spread it to link 3.
    EXPECT_TRUE(panel->IDCZoneAt(3).IsReadOnly(QStringLiteral("NAC_Zone_4")));
    EXPECT_FALSE(panel->IDCZoneAt(3).IsReadOnly(QStringLiteral("NAC_Zone_3")));
    panel->NACZoneAt(2).SetNAC_Class(TBromClassType::ppB);
    EXPECT_FALSE(panel->IDCZoneAt(3).IsReadOnly(QStringLiteral("NAC_Zone_4")));
}

TEST_F(PanelRules, BromCityTieOutputIsNeverSilenceable)
{
    auto panel = Load<TPanelBromB>(TPanelType::BromB);
    TBromRules::Bind(*panel, Host());
    TPropBromNACZone &nac = panel->NACZoneAt(1);
    // Starts at Yes so that the No forced by the city tie output can be seen.
    nac.SetSilenceable(TNoYes::Yes);
    Calls.clear();
    nac.SetOutput_Type(TBromOutputType::ppCity_Tie);
    EXPECT_EQ(nac.Silenceable(), TNoYes::No);
    EXPECT_TRUE(nac.IsReadOnly(QStringLiteral("Silenceable")));
    EXPECT_TRUE(Calls.contains(QStringLiteral("refresh")));
    nac.SetOutput_Type(TBromOutputType::ppTemporal);
    EXPECT_FALSE(nac.IsReadOnly(QStringLiteral("Silenceable")));
}

TEST_F(PanelRules, BromCoderNacLetsItsZonesSetCoderDigits)
{
    auto panel = Load<TPanelBromC>(TPanelType::BromC);
    TBromRules::Bind(*panel, Host());
    // Both zones get the same lock by hand and differ in their link to circuit 3. When that
    // circuit becomes a coder, zone 1, which is linked, is unlocked and zone 2 is not.
    for (int z : {1, 2}) {
        panel->IDCZoneAt(z).SetReadOnly(QStringLiteral("Coder1"));
        panel->IDCZoneAt(z).SetNAC_Zone_3(z == 1 ? TNoYes::Yes : TNoYes::No);
    }
    panel->NACZoneAt(3).SetOutput_Type(TBromOutputType::ppCoder);
    EXPECT_FALSE(panel->IDCZoneAt(1).IsReadOnly(QStringLiteral("Coder1")));
    EXPECT_TRUE(panel->IDCZoneAt(2).IsReadOnly(QStringLiteral("Coder1")));
}

TEST_F(PanelRules, BromMarketplaceOperatingAndHolvoModesSetEveryZone)
{
    auto panel = Load<TPanelBromC>(TPanelType::BromC);
    TBromRules::Bind(*panel, Host());
    TPropBromPanel &settings = panel->PanelSettings();
    settings.SetPanel_Operating_Mode(TPanelOperatingMode::FACom);
    for (int z = 1; z <= 10; ++z)
        EXPECT_EQ(panel->IDCZoneAt(z).Non_Latching(), TNoYes::Yes) << z;
    // The mode above left Yes in all ten zones, so the change to No comes from the marketplace.
    settings.SetMarketplace(TCountry::Canada);
    for (int z = 1; z <= 10; ++z)
        EXPECT_EQ(panel->IDCZoneAt(z).Non_Latching(), TNoYes::No) << z;

    // Sprinkler supervisory clears only the supervisory zones.
    panel->IDCZoneAt(4).SetNon_Latching(TNoYes::Yes);
    panel->IDCZoneAt(5).SetZone_Type(TBromZoneType::ppSupervisory);
    panel->IDCZoneAt(5).SetNon_Latching(TNoYes::Yes);
    settings.SetPanel_Operating_Mode(TPanelOperatingMode::Sprinkler_Supervisory);
    // Zone 4 keeps its Yes because it is not a supervisory zone; zone 5 had the same value and
    // loses it.
    EXPECT_EQ(panel->IDCZoneAt(4).Non_Latching(), TNoYes::Yes);
    EXPECT_EQ(panel->IDCZoneAt(5).Non_Latching(), TNoYes::No);

    // The relay property can be edited while the mode is Matrix and is locked in the common mode.
    // Zone 7 serves as the sample.
    settings.SetHolvo_Mode(THolvoCommonMode::Matrix);
    EXPECT_FALSE(panel->IDCZoneAt(7).IsReadOnly(QStringLiteral("Matrix_Holvo_Relay")));
    settings.SetHolvo_Mode(THolvoCommonMode::Common_Alarm);
    EXPECT_TRUE(panel->IDCZoneAt(7).IsReadOnly(QStringLiteral("Matrix_Holvo_Relay")));
}

TEST_F(PanelRules, BromCrossZonePairSharesEverySettingAndLocksTheEvenZone)
{
    auto panel = Load<TPanelBromB>(TPanelType::BromB);
    TBromRules::Bind(*panel, Host());
    TPropBromIDCZone &zone1 = panel->IDCZoneAt(1), &zone2 = panel->IDCZoneAt(2);
    zone1.SetZone_Type(TBromZoneType::ppCross_Zone_Alarm);
    EXPECT_EQ(zone2.Zone_Type(), TBromZoneType::ppCross_Zone_Alarm);
    EXPECT_TRUE(OnlyDescriptionWritable(zone2));
    zone1.SetService_Detector_Enable(TNoYes::Yes);
    EXPECT_EQ(zone2.Service_Detector_Enable(), TNoYes::Yes);
    // Leaving the cross-zone type is itself still copied to zone 2, and the pair is released after
    // that. A release before the copy would leave zone 2 with the old type.
    zone1.SetZone_Type(TBromZoneType::ppSupervisory);
    EXPECT_EQ(zone2.Zone_Type(), TBromZoneType::ppSupervisory);
    EXPECT_FALSE(zone2.IsReadOnly(QStringLiteral("Zone_Type")));
}

TEST_F(PanelRules, BromCZone10RunsItsLinkRule)
{
    auto panel = Load<TPanelBromC>(TPanelType::BromC);
    TBromRules::Bind(*panel, Host());
    TPropBromIDCZone &zone = panel->IDCZoneAt(10);
    // Remembered to show that the pairing does not run from the even zone back to the odd one.
    const TBromZoneType zone9 = panel->IDCZoneAt(9).Zone_Type();
    zone.SetNAC_Zone_1(TNoYes::Yes);
    zone.SetZone_Type(TBromZoneType::ppMonitor);
    EXPECT_EQ(zone.NAC_Zone_1(), TNoYes::No);
    EXPECT_TRUE(zone.IsReadOnly(QStringLiteral("NAC_Zone_1")));
    EXPECT_EQ(panel->IDCZoneAt(9).Zone_Type(), zone9) << "zone 9 is not paired from zone 10";
}

// ---- Addressable ----

TEST_F(PanelRules, TovraPanelNameAndLoopCountReachTheWindow)
{
    auto panel = Open<TTovraPanel>(QStringLiteral("R"), ITovraPanel::BuildDefaultTovraPanelXml(QStringLiteral("R"), QStringLiteral("RuvoB")));
    // Set before Bind, so it leaves nothing in Calls, and the later step from two loops to one is
    // a real change.
    panel->Panel().SetNumber_of_Loops(TNumLoop::nl2);
    TTovraPanelRules::Bind(*panel, Host());
    panel->Panel().SetPanel_Name(QStringLiteral("EAST"));
    panel->Panel().SetNumber_of_Loops(TNumLoop::nl1);
    EXPECT_EQ(Calls, (QStringList{QStringLiteral("renamed:EAST"), QStringLiteral("events")}));
    EXPECT_EQ(panel->LoopCount(), 1);
}

} // namespace
} // namespace qorv
