// The conventional replicas as navigators: node codes, the handler of each control, remote-module
// pictures and the Dialer tab's event lists.
#include <gtest/gtest.h>

#include "conventional/ConvPanelFixture.h"
#include "QStringPrinter.h"
#include "panels/BromPanel.h"
#include "panels/ConvPanel.h"
#include "properties/PropRemoteModule.h"
#include "ui/conventional/ConvReplicaNav.h"

namespace qorv {
namespace {

using P = TConvPart;
using H = TConvHandler;

// Checks the lookup functions that turn a conventional model and a part or control name into a
// node code, a handler and a handler name, and then the module pictures and event lists read from
// loaded panels. The lookups take a model index, 0 to 5 for KelmA, KelmB, KelmC, BromA, BromB and
// BromC; the first two tests get it from the name through ConvModelIndex, the others pass it as a
// number. The table tests need no panel. The later ones load one through the fixture, change its
// properties and read the lists again.
TEST(ConvReplicaNav, NodeCodesPerModel)
{
    struct Case
    {
        const char *Model;
        TConvPart Part;
        int Number;
        // Empty means that this model has no node for the part or number, as with zone 4 of KelmA.
        std::optional<int> Code;
    };
    // The first digit is the model index plus 3. Zones count from zero in the last digit and
    // circuits from one: zone 10 of KelmC is 5, 2, 9, giving 529, while its circuit 4 is 5, 3, 4,
    // giving 534.
    const Case cases[] = {
        {"KelmA", P::Panel, 0, 3},          {"KelmA", P::Contact, 0, 30},       {"BromC", P::Contact, 0, std::nullopt},
        {"KelmA", P::Zone, 3, 322},         {"KelmA", P::Zone, 4, std::nullopt}, {"KelmC", P::Zone, 10, 529},
        {"BromB", P::Zone, 1, 720},         {"KelmC", P::Circuit, 4, 534},      {"BromA", P::Circuit, 3, std::nullopt},
        {"BromC", P::Dialer, 0, 84},        {"KelmB", P::BasicConfiguration, 0, 4411},
        {"BromA", P::AdvancedConfiguration, 0, 6412},                           {"BromB", P::Account, 1, 7421},
        {"KelmC", P::Account, 2, 5422},     {"KelmA", P::SystemEvents, 0, 3431}, {"BromC", P::NACEvents, 0, 8433},
        {"KelmB", P::RestoreEvents, 0, 4434}, {"BromB", P::RestoreEvents, 0, std::nullopt},
        {"BromC", P::Peripherals, 0, 85},   {"KelmA", P::Configuration, 0, 341}, {"BromB", P::Accounts, 0, 742},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ConvNodeCode(ConvModelIndex(QLatin1String(c.Model)), c.Part, c.Number), c.Code)
            << c.Model << ' ' << int(c.Part) << ' ' << c.Number;
}

TEST(ConvReplicaNav, ControlActionsPerModel)
{
    struct Case
    {
        const char *Model;
        const char *Control;
        TConvHandler Handler;
        // Empty does not mean that there is no handler: lbKelmAEventsRestore has EventsClick and
        // no code.
        std::optional<int> Code;
        bool CtrlAdds;
        bool PassOn;
    };
    // The same kind of control can act differently per model, so the rows cannot be derived from
    // one another: the background pnlKelmA selects contact 30, while pnlKelmB is ignored. Ignore
    // and None differ too: in these rows Ignore passes the click on and None does not. A label
    // acts as its zone, so pnlKelmAIDC2Label gives 321, the code of zone 2.
    const Case cases[] = {
        {"KelmC", "pnlKelmCIDC10", H::IDCZoneMouseDown, 529, false, false},
        {"BromB", "imgBromBAccount1", H::AccountMouseDown, 7421, true, false},
        {"KelmA", "pnlKelmAIDC2Label", H::IDCZoneMouseDown, 321, false, false},
        {"KelmB", "pnlKelmBIDC2Label", H::IDCZoneMouseDown, 421, false, false},
        {"BromA", "pnlBromAIDC3Label", H::IDCZoneMouseDown, 622, false, false},
        {"KelmB", "pnlKelmBNAC1Label", H::NACMouseDown, 431, false, false},
        {"KelmA", "pnlKelmANAC2", H::NACMouseDown, 332, false, false},
        {"KelmA", "pnlKelmA", H::ContactClick, 30, false, true},
        {"KelmB", "pnlKelmB", H::Ignore, std::nullopt, false, true},
        {"BromA", "pnlBromA", H::ContactClick, 60, false, true},
        {"BromC", "pnlBromC", H::Ignore, std::nullopt, false, true},
        {"BromC", "pnlBromCRedPanel", H::PanelClick, 8, false, false},
        {"BromB", "pnlBromBRedPanel", H::ContactClick, 70, false, false},
        {"BromB", "pnlBromBBtn", H::PanelClick, 7, false, false},
        {"KelmB", "pnlKelmBBtn", H::None, std::nullopt, false, false},
        {"KelmC", "pnlKelmCLED", H::PanelClick, 5, false, false},
        {"KelmA", "pnlKelmAPeripherals", H::PanelClick, 3, false, true},
        {"BromA", "pnlBromAPeripherals", H::Ignore, std::nullopt, false, true},
        {"BromC", "imgBromCDialerAdvanceConfiguration", H::DialerAdvanceConfigurationMouseDown, 8412, false, false},
        {"KelmA", "imgKelmADialer", H::DialerMouseDown, 3411, false, false},
        {"KelmA", "lbKelmAEventsRestore", H::EventsClick, std::nullopt, false, false},
        {"BromA", "lbBromAEventsRestore", H::None, std::nullopt, false, false},
    };
    for (const Case &c : cases) {
        const TConvControlAction action = ConvControlAction(ConvModelIndex(QLatin1String(c.Model)), QLatin1String(c.Control));
        EXPECT_EQ(action.Handler, c.Handler) << c.Control;
        EXPECT_EQ(action.Code, c.Code) << c.Control;
        EXPECT_EQ(action.CtrlAdds, c.CtrlAdds) << c.Control;
        EXPECT_EQ(action.PassOn, c.PassOn) << c.Control;
    }
}

TEST(ConvReplicaNav, HandlerNamesOfTheFamily)
{
    // The names follow no single pattern, so each irregular one needs its own check: the zone
    // handler is "pnlKelmAIDCZoneMouseDown" for index 0 but "pnlKelmCIDCMouseDown" for index 2.
    // EventsClick also needs the list, given as the third argument.
    EXPECT_EQ(ConvHandlerName(0, H::PageChange), QStringLiteral("pcKelmAChange"));
    EXPECT_EQ(ConvHandlerName(1, H::PageChange), QStringLiteral("pcKelmBChange"));
    EXPECT_EQ(ConvHandlerName(5, H::NACMouseDown), QStringLiteral("pnlBromCNACMouseDown"));
    EXPECT_EQ(ConvHandlerName(0, H::IDCZoneMouseDown), QStringLiteral("pnlKelmAIDCZoneMouseDown"));
    EXPECT_EQ(ConvHandlerName(2, H::IDCZoneMouseDown), QStringLiteral("pnlKelmCIDCMouseDown"));
    EXPECT_EQ(ConvHandlerName(1, H::PanelClick), QStringLiteral("KelmBPanelClick"));
    EXPECT_EQ(ConvHandlerName(3, H::PanelClick), QStringLiteral("pnlBromAPanelClick"));
    EXPECT_EQ(ConvHandlerName(4, H::DialerPageChange), QStringLiteral("pcBromBDialerChange"));
    EXPECT_EQ(ConvHandlerName(0, H::EventsClick, TViewObject::RestoreEvents), QStringLiteral("lbKelmAEventsRestoreClick"));
}

using ConvPanels = test::ConvPanelFixture;

TEST_F(ConvPanels, RemoteModulePicturesShowOnlyWhenPresent)
{
    auto panel = Load<TPanelKelmC>(TPanelType::KelmC);
    TPropRemoteModule &modules = panel->RemoteModule();
    modules.SetPropText(QStringLiteral("Drimo1_A"), QStringLiteral("Present"));
    modules.SetPropText(QStringLiteral("Drimo1_B"), QStringLiteral("Unknown"));
    modules.SetPropText(QStringLiteral("Holvo1_B"), QStringLiteral("Not_Present"));
    // Index 2 is KelmC, the model loaded above; the states are read after the properties were set.
    const auto shown = RemoteModuleStates(2, modules);
    ASSERT_EQ(shown.size(), 12);
    // Gives "1 text" or "0 text" for a picture, since the bool is formatted as a number. A picture
    // that is not in the list gives an empty string, which fails the comparison.
    const auto state = [&](const char *Picture) {
        for (const TRemoteModuleState &module : shown)
            if (module.Picture == QLatin1String(Picture))
                return QStringLiteral("%1 %2").arg(module.Present).arg(module.Text);
        return QString();
    };
    EXPECT_EQ(state("pnlKelmCGroup1Drimo1_5"), "1 Present");
    // Module half A belongs to the picture ending in 1_5 and half B to the one ending in 6_10.
    // Unknown counts as not present, and the underscore of Not_Present becomes a space in the
    // text.
    EXPECT_EQ(state("pnlKelmCGroup1Drimo6_10"), "0 Unknown");
    EXPECT_EQ(state("pnlKelmCGroup1Holvo6_10"), "0 Not Present");
    EXPECT_EQ(RemoteModulePictures(5).size(), 14);
    // value() returns a default item when the index is out of range, so a list that is too short
    // fails the check instead of crashing the test.
    EXPECT_EQ(RemoteModulePictures(3).value(6).Module, QStringLiteral("Drimo2_B"));
    EXPECT_EQ(RemoteModulePictures(2).value(1).Caption, QStringLiteral("Drimo (zone 1 - 5)"));
}

TEST_F(ConvPanels, KelmEventListsFollowTheDialerModel)
{
    auto panel = Load<TPanelKelmB>(TPanelType::KelmB);
    panel->PanelSettings().SetDialer_Model(TDialerModel::KelmDACT);
    // Reads the list afresh at each call, so the same lambda shows the change after the dialer
    // model is switched.
    const auto texts = [&](TViewObject List) { return ConvEventListTexts(*panel, List, ConvEventListObjects(*panel, List)); };
    EXPECT_EQ(texts(TViewObject::SystemEvents).value(1), QStringLiteral("Annunciator Trouble"));
    EXPECT_EQ(texts(TViewObject::IDCEvents).size(), 5);
    EXPECT_EQ(texts(TViewObject::RestoreEvents).size(), 1);
    panel->PanelSettings().SetDialer_Model(TDialerModel::BromDACT);
    const QStringList system = texts(TViewObject::SystemEvents);
    // Guards the reads by position below. Position 1 held "Annunciator Trouble" under the first
    // dialer model and holds another event under this one.
    ASSERT_EQ(system.size(), 22);
    EXPECT_EQ(system.value(1), QStringLiteral("Peripherals Trouble"));
    EXPECT_EQ(system.value(21), QStringLiteral("Transformer 2 Trouble"));
    EXPECT_EQ(texts(TViewObject::IDCEvents).value(1), QStringLiteral("Disable")) << "no blanks made on the other lists";
    EXPECT_TRUE(texts(TViewObject::RestoreEvents).isEmpty());
}

TEST_F(ConvPanels, BromListsHoldTheirFixedItems)
{
    auto panel = Load<TPanelBromA>(TPanelType::BromA);
    // The texts are made from the list's objects, so the objects have to be fetched for the same
    // list first.
    const QStringList idc = ConvEventListTexts(*panel, TViewObject::IDCEvents, ConvEventListObjects(*panel, TViewObject::IDCEvents));
    EXPECT_EQ(idc, (QStringList{"Alarm", "Disable", "Monitor", "Supervisory", "Trouble", "Waterflow"}));
    // These are the raw names with underscores. The KelmB list with the BromDACT dialer also has
    // 22 entries, and its last one, "Transformer 2 Trouble", is the spaced form of the last one
    // here.
    const QStringList system = BromEventListItems(TViewObject::SystemEvents);
    ASSERT_EQ(system.size(), 22);
    EXPECT_EQ(system.first(), QStringLiteral("AC_Failure"));
    EXPECT_EQ(system.last(), QStringLiteral("Transformer_2_Trouble"));
    EXPECT_EQ(BromEventListItems(TViewObject::NACEvents), (QStringList{"Disable", "Trouble"}));
}

} // namespace
} // namespace qorv
