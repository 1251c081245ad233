// The second-family conventional panel document: its new texts for the three sizes under the nine
// model names, the dialer, the event lists and the remote modules.
#include "DocumentTexts.h"
#include "documents/DefaultConvPanels.h"
#include "documents/IBromPanel.h"
#include "QStringPrinter.h"

#include <gtest/gtest.h>

#include <functional>

namespace qorv::IBromPanel {
namespace {

using test::TwoDigits;

// Builds new panel texts with the default text functions, parses them and checks what the typed
// accessors return. BromCases pairs nine model names with three build functions and the values
// expected of each size; the size test walks that table, while the other tests pick a size of
// their own. NewPanel is the common path from text to root element. Reading the absent Phone
// attribute adds it to the document, so checks of absence or attribute order need a root on which
// it has not been read.
struct BromCase
{
    const char *Model;
    std::function<QByteArray(const QString &)> Build;
    int IDCZones;
    int NACZones;
    // Kept apart from the root's ACFailDelay: the dialer has "6_hours" in the A and C sizes and
    // "3" in B, while the root has "3" in all nine cases.
    const char *DialerACFailDelay;
};

const BromCase BromCases[] = {
    {"BromA", DefaultBromAPanelXml, 3, 2, "6_hours"}, {"TarnA", DefaultBromAPanelXml, 3, 2, "6_hours"},
    {"DuntA", DefaultBromAPanelXml, 3, 2, "6_hours"}, {"BromB", DefaultBromBPanelXml, 5, 2, "3"},
    {"TarnB", DefaultBromBPanelXml, 5, 2, "3"},       {"DuntB", DefaultBromBPanelXml, 5, 2, "3"},
    {"BromC", DefaultBromCPanelXml, 10, 4, "6_hours"}, {"TarnC", DefaultBromCPanelXml, 10, 4, "6_hours"},
    {"DuntC", DefaultBromCPanelXml, 10, 4, "6_hours"},
};

IXMLBromPanel NewPanel(const QByteArray &text)
{
    return LoadDocumentFromText<IXMLBromPanel>(text, RootName);
}

TEST(NewBromPanel, SizeGivesTheZonesAndTheModelIsTakenAsGiven)
{
    for (const BromCase &c : BromCases) {
        SCOPED_TRACE(c.Model);
        const IXMLBromPanel root = NewPanel(c.Build(c.Model));
        EXPECT_EQ(root.Model(), c.Model);
        EXPECT_EQ(root.ACFailDelay(), "3");
        EXPECT_EQ(root.Dialer().AC_Fail_Delay(), c.DialerACFailDelay);

        const TXMLIDCZonesType idc = root.IDCZones();
        // Stops the test on a wrong count, so that item(n - 1) below is not asked for a row that
        // is not there.
        ASSERT_EQ(idc.Count(), c.IDCZones);
        for (int n = 1; n <= c.IDCZones; ++n) {
            // Rows count from 0 and zone numbers from 1: item(2) is zone "03", and in the C size
            // item(9) is zone "10".
            const TXMLIDCZoneType zone = idc.item(n - 1);
            EXPECT_EQ(zone.Number(), TwoDigits(n));
            EXPECT_EQ(zone.IDCName(), QStringLiteral("IDC %1").arg(n));
            // Every size assigns all four NAC zones, also where the panel has two.
            for (const char *nac : {"NAC1", "NAC2", "NAC3", "NAC4"}) {
                EXPECT_TRUE(zone.HasAttribute(nac)) << nac;
                EXPECT_EQ(zone.AttributeValue(nac), "Yes") << nac;
            }
            EXPECT_EQ(zone.Coder4(), "0");
        }
        const TXMLNACZonesType nac = root.NACZones();
        ASSERT_EQ(nac.Count(), c.NACZones);
        for (int n = 1; n <= c.NACZones; ++n) {
            EXPECT_EQ(nac.item(n - 1).Number(), TwoDigits(n));
            EXPECT_EQ(nac.item(n - 1).NACName(), QStringLiteral("NAC %1").arg(n));
            EXPECT_EQ(nac.item(n - 1).NACType(), "Corvane_AV_Silence");
        }
    }
    // The one two-digit name is spelled out here, so it is also compared with a text that the test
    // did not compute.
    EXPECT_EQ(NewPanel(DefaultBromCPanelXml("DuntC")).IDCZones().item(9).IDCName(), "IDC 10");
}

TEST(NewBromPanel, PhoneIsAbsentUntilRead)
{
    const IXMLBromPanel root = NewPanel(DefaultBromBPanelXml("DuntB"));
    // Must come before the call of Phone(), because that getter adds the missing attribute with an
    // empty value.
    EXPECT_FALSE(root.HasAttribute("Phone"));
    EXPECT_EQ(root.Phone(), "");
    EXPECT_TRUE(root.HasAttribute("Phone"));
    // The added attribute reaches the saved text, so merely reading a panel can change its file.
    // The leading space makes the match start at the attribute name.
    EXPECT_TRUE(root.OwnerDocument()->SaveToText().contains(" Phone=\"\""));
}

TEST(NewBromPanel, RootAttributesInTextOrder)
{
    const QStringList textOrder = QStringLiteral(
        "PanelName Model StartDate LastModified AccessCode OldAccessCode ResetInhibit autoSignalSilenceTimer "
        "auxPowerReset Version Dialer_Version Revision_Level LCDMessage1 LCDMessage2 MarketCode Validated DST "
        "ACFailDelay PanelOperatingMode EnablePasscode AutoNACSilence HolvoCommonMode WaterFlowDelay "
        "DisableLockOut").split(' ');
    // Phone is not among the 24 names. The panel has to be fresh, since an earlier read of Phone
    // would put it into the list.
    EXPECT_EQ(NewPanel(DefaultBromAPanelXml("TarnA")).AttributeNames(), textOrder);
}

TEST(NewBromPanel, EventListsAccountsAndModules)
{
    const IXMLBromPanel root = NewPanel(DefaultBromBPanelXml("BromB"));
    const TXMLEventsType events = root.Events();
    const TXMLSystemType system = events.System();
    ASSERT_EQ(system.Count(), 22);
    // Positions are zero-based: item(8) is the ninth row and item(21) the last of the 22.
    EXPECT_EQ(system.item(8).Name(), "Dialer_Delivery_Trouble");
    EXPECT_EQ(system.item(21).Name(), "Transformer_2_Trouble");
    EXPECT_EQ(system.item(21).Dialer(), "Account_1");
    EXPECT_EQ(events.IDC().Count(), 6);
    EXPECT_EQ(events.IDC().item(1).Res_42_Digit_1(), "9");
    // Unlike the first family, NAC is a collection of two events.
    const TXMLNACType nac = events.NAC();
    ASSERT_EQ(nac.Count(), 2);
    EXPECT_EQ(nac.item(0).Name(), "Disable");
    EXPECT_EQ(nac.item(1).Name(), "Trouble");

    const TXMLDialerType dialer = root.Dialer();
    EXPECT_EQ(dialer.DSTEndMonth(), "November");
    EXPECT_EQ(dialer.AdvancedConfiguration().DialToneTimeOut(), "20");
    ASSERT_EQ(dialer.Accounts().Count(), 2);
    EXPECT_EQ(dialer.Accounts().item(0).Number(), "01");

    const TXMLPeripheralsType peripherals = root.Peripherals();
    const ElementDescriptor &modules = TXMLPeripheralsType::Descriptor();
    ASSERT_EQ(modules.AttributeCount(), 14);
    // The descriptor and the element both give 14 names, and the loop finds each descriptor name
    // on the element, so the new text assigns all of them and no others.
    EXPECT_EQ(peripherals.AttributeNames().size(), 14);
    for (const MemberDescriptor &module : modules.Members) {
        EXPECT_TRUE(peripherals.HasAttribute(module.Name)) << module.Name;
        EXPECT_EQ(peripherals.AttributeValue(module.Name), "Unknown") << module.Name;
    }
}

TEST(NewBromPanel, ModelNameIsEscaped)
{
    const QString model = QString::fromUtf8("Brom \"A\" <&> \u00e9 \u20ac");
    const QByteArray text = DefaultBromAPanelXml(model);
    EXPECT_TRUE(text.contains("Model=\"Brom &quot;A&quot; &lt;&amp;&gt; \xe9 &#8364;\""));
    EXPECT_EQ(NewPanel(text).Model(), model);
}

} // namespace
} // namespace qorv::IBromPanel
