// The comparison window's rules and the reconciling operations over the two panels.
#include "MapWindowFixture.h"
#include "diagnostics/mapping/ShortAddresses.h"
#include "diagnostics/windows/ActualExpectedRules.h"
#include "diagnostics/windows/MapActions.h"
#include "panels/NotificationDefaults.h"
#include "panels/TovraTables.h"

namespace qorv::test {
namespace {

// The tests put actual devices in the copy (Reported) and expected ones in the project
// (Configured), then apply a display rule or a reconciling operation. The operations take both
// panels, the loop and the matching mode from one TMapContext, change the expected device from the
// actual one, and announce the cell to repaint through RecolourDue. Context() connects that signal
// to a list, so a test can check the panels and the repaint requests together.
class ActualExpectedRulesTest : public MapWindowFixture
{
protected:
    // Every call adds another connection, so a test calls this once and keeps the reference. After
    // a second call each recolour would be recorded twice.
    TMapContext &Context()
    {
        FContext.Expected = &Panel();
        FContext.Actual = Copy.get();
        FContext.Loop = 1;
        QObject::connect(&FContext, &TMapContext::RecolourDue, &FContext,
                         [this](int ShortAddress) { Recoloured << ShortAddress; });
        return FContext;
    }
    QList<int> Recoloured;

private:
    // Declared after Recoloured, so it is destroyed first, while the list its connected lambda
    // writes to still exists.
    TMapContext FContext;
};

TEST_F(ActualExpectedRulesTest, NotApplicableText)
{
    struct TCase
    {
        TDeviceTypes Type;
        const char *Name;
        const char *Text;
    };
    // The same property can change its answer with the type: Verification is "No" for the verified
    // smoke type but not applicable for the supervisory latching one. Where no special rule
    // applies, the text passed as second argument comes back unchanged.
    const TCase cases[] = {
        {TDeviceTypes::dtSmoke_Verified, "Verification", "No"},
        {TDeviceTypes::dtSmoke_Verified, "Alt_Verification", "No"},
        {TDeviceTypes::dtSmoke_Verified, "AltOperation", "N/A"},
        {TDeviceTypes::dtHeat_Supv_Smoke_Latching, "AltOperation", "No"},
        {TDeviceTypes::dtHeat_Supv_Smoke_Non_Latching, "AltOperation", "No"},
        {TDeviceTypes::dtHeat_Supv_Smoke_Latching, "Verification", "N/A"},
        {TDeviceTypes::dtSmoke_Heat, "Verification", "N/A"},
    };
    TPropDevice &device = Reported(1, 1);
    for (const TCase &c : cases) {
        device.SetDevice_Type(c.Type);
        EXPECT_EQ(NotApplicableText(QLatin1String(c.Name), QStringLiteral("N/A"), device), QLatin1String(c.Text))
            << EnumName(c.Type).toStdString() << " " << c.Name;
    }
}

TEST(ActualExpectedRules, DescriptionColours)
{
    struct TCase
    {
        const char *Name, *Actual, *Expected;
        TDescriptionColour Colour;
    };
    // Equal texts keep the grid colour, whatever the property. Differences in address, serial,
    // model or type are red and a message line is yellow. Base depends on the direction: an actual
    // Relay against an expected Sounder is silver, the reverse is yellow.
    const TCase cases[] = {
        {"Message_Line_1", "A", "A", TDescriptionColour::Grid},
        {"Device_Address", "1", "2", TDescriptionColour::Red},
        {"Serial_Number", "1", "2", TDescriptionColour::Red},
        {"Model", "M01", "M02", TDescriptionColour::Red},
        {"Device_Type", "Smoke", "Heat", TDescriptionColour::Red},
        {"Message_Line_1", "A", "B", TDescriptionColour::Yellow},
        {"Base", "Relay", "Sounder", TDescriptionColour::Silver},
        {"Base", "Sounder", "Relay", TDescriptionColour::Yellow},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(DescriptionColour(QLatin1String(c.Name), QLatin1String(c.Actual), QLatin1String(c.Expected)), c.Colour)
            << c.Name << " " << c.Actual;
}

TEST_F(ActualExpectedRulesTest, ButtonStates)
{
    TPropDevice &detector = Reported(1, 1);
    TPropDevice &module = Reported(1, 2, TDeviceModel::Wexo_M09);
    TPropDevice &second = Reported(1, 3, TDeviceModel::Wexo_M09);
    // The parent address makes this the second address of the module at 2. Both buttons are off
    // for it, while the module itself allows both.
    second.SetParent_Address(2);
    TPropDevice &first = Reported(1, 10, TDeviceModel::Wexo_M43);
    first.SetSerial_Number(QStringLiteral("0300000011"));
    TPropDevice &third = Reported(1, 12, TDeviceModel::Wexo_M43);
    third.SetSerial_Number(QStringLiteral("0300000013"));
    // Entries pair a serial and its place in the group with the serial again. The module listed as
    // -1 can still select an expected device, the one listed as -3 can do neither.
    const QStringList releasing = {"0300000011-1=0300000011", "0300000012-2=0300000012", "0300000013-3=0300000013"};

    struct TCase
    {
        const char *Name;
        TPropDevice *Device;
        bool Accept, Select;
    };
    // With no device at all both buttons stay enabled, so callers need no separate null check.
    const TCase cases[] = {
        {"none", nullptr, true, true},          {"detector", &detector, true, true},
        {"module", &module, true, true},        {"second address", &second, false, false},
        {"first of a group", &first, false, true}, {"not first of a group", &third, false, false},
    };
    for (const TCase &c : cases) {
        const TComparisonButtons buttons = ComparisonButtons(c.Device, releasing);
        EXPECT_EQ(buttons.AcceptActual, c.Accept) << c.Name;
        EXPECT_EQ(buttons.SelectExpected, c.Select) << c.Name;
    }
}

TEST_F(ActualExpectedRulesTest, AcceptActualWithoutCounterpartCreatesOneAtTheActualAddress)
{
    TMapContext &context = Context();
    TPropDevice &actual = Reported(1, 4, TDeviceModel::Wexo_M09);
    actual.SetMessage_Line_1(QStringLiteral("PUMP ROOM"));
    // With null for the counterpart the operation searches for one itself. Loop 1 of the project
    // is empty, so it creates a device at address 4 and returns it.
    TPropDevice *expected = AcceptActualDevice(context, actual, nullptr);
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(Panel().Devices().DeviceByAddress(1, 4), expected);
    EXPECT_EQ(expected->Model(), TDeviceModel::Wexo_M09);
    EXPECT_EQ(expected->Message_Line_1(), QStringLiteral("PUMP ROOM"));
    // Accepting marks the actual device dirty, although the data is written to the expected one.
    EXPECT_TRUE(actual.IsDirty());
    // Neither device was given a short address, so the single repaint request carries 0.
    EXPECT_EQ(Recoloured, QList<int>{0});
}

TEST_F(ActualExpectedRulesTest, AcceptActualKeepsATakenAddressButCopiesTheFields)
{
    TMapContext &context = Context();
    // The devices must pair by serial here. By address, the occupant at 4 would be taken as the
    // counterpart instead of the device at 6.
    context.MatchByAddress = false;
    TPropDevice &actual = Reported(1, 4);
    actual.SetSerial_Number(QStringLiteral("0100000047"));
    actual.SetMessage_Line_1(QStringLiteral("HALL"));
    TPropDevice &expected = Configured(1, 6);
    expected.SetSerial_Number(QStringLiteral("0100000047"));
    TPropDevice &occupant = Configured(1, 4);
    EXPECT_EQ(AcceptActualDevice(context, actual, nullptr), &expected);
    // The actual device is at 4, but the occupant holds that address in the project. The move is
    // left out, the field copy is not.
    EXPECT_EQ(expected.Device_Address(), 6);
    EXPECT_EQ(expected.Message_Line_1(), QStringLiteral("HALL"));
    // The comparison is by pointer, so a different device put at address 4 would not pass.
    EXPECT_EQ(Panel().Devices().DeviceByAddress(1, 4), &occupant);

    // When the address is free the device moves there.
    Panel().Devices().RemoveDevice(1, 4, true);
    EXPECT_EQ(AcceptActualDevice(context, actual, &expected), &expected);
    EXPECT_EQ(expected.Device_Address(), 4);
}

TEST_F(ActualExpectedRulesTest, SelectExpectedCandidatesAndIdentity)
{
    EditionCode = 4;
    TPropDevice &actual = Reported(1, 3);
    actual.SetSerial_Number(QStringLiteral("0100000047"));
    actual.SetShort_Address(17);
    TPropDevice &same = Configured(1, 5);
    TPropDevice &other = Configured(1, 6);
    // Three module entries follow: 7, 8 and 9, where 9 is the second address of 8. A detector is
    // offered none of them, and a module is offered 7 and 8 but not 9.
    Configured(1, 7, TDeviceModel::Wexo_M09);
    TPropDevice &firstModule = Configured(1, 8, TDeviceModel::Wexo_M09);
    Configured(1, 9, TDeviceModel::Wexo_M09).SetParent_Address(8);
    EXPECT_EQ(SelectExpectedCandidates(1, Panel(), actual), (std::vector<TPropDevice *>{&same, &other}));
    TPropDevice &module = Reported(1, 30, TDeviceModel::Wexo_M09);
    const std::vector<TPropDevice *> modules = SelectExpectedCandidates(1, Panel(), module);
    EXPECT_EQ(modules.size(), 2u);
    EXPECT_TRUE(std::find(modules.begin(), modules.end(), &firstModule) != modules.end());

    same.SetMessage_Line_1(QStringLiteral("L1"));
    // The row shows the address without leading zeros, then the serial and both message lines.
    EXPECT_EQ(SelectExpectedRow(same), QStringList({"5", same.Serial_Number(), "L1", same.Message_Line_2()}));

    CopyIdentity(actual, same, false);
    EXPECT_EQ(same.Serial_Number(), QStringLiteral("0100000047"));
    // With false as the third argument the short address arrives with the moved flag added to 17.
    // With true, as for the other device below, it stays a plain 17. The serial is copied either
    // way.
    EXPECT_EQ(unsigned(same.Short_Address()), 17u | ShortAddressMovedFlag);
    CopyIdentity(actual, other, true);
    EXPECT_EQ(other.Serial_Number(), QStringLiteral("0100000047"));
    EXPECT_EQ(other.Short_Address(), 17);
}

TEST_F(ActualExpectedRulesTest, AcceptAllSkipsReleasingModules)
{
    TMapContext &context = Context();
    TPropDevice &a = Reported(1, 1);
    TPropDevice &b = Reported(1, 2, TDeviceModel::Wexo_M09);
    TPropDevice &releasing = Reported(1, 3, TDeviceModel::Wexo_M43);
    // This device shares its serial with the actual device at address 1, so accepting must move it
    // from 8 to 1 instead of creating a new one.
    TPropDevice &moved = Configured(1, 8);
    context.MatchByAddress = false;
    a.SetSerial_Number(QStringLiteral("0100000001"));
    moved.SetSerial_Number(QStringLiteral("0100000001"));
    b.SetSerial_Number(QStringLiteral("0100000002"));
    releasing.SetSerial_Number(QStringLiteral("0100000003"));
    int steps = 0;
    EXPECT_TRUE(AcceptAllDevices(context, [&] { ++steps; }));
    // Three devices are reported but the callback runs twice: the skipped M43 module does not
    // count as a step.
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(moved.Device_Address(), 1);
    ASSERT_NE(Panel().Devices().DeviceByAddress(1, 2), nullptr);
    // No project device has the serial of b, so this one was created at the actual address.
    EXPECT_EQ(Panel().Devices().DeviceByAddress(1, 2)->Model(), TDeviceModel::Wexo_M09);
    // The skipped module leaves no trace on either side: nothing is created at address 3, and its
    // own dirty flag stays clear.
    EXPECT_EQ(Panel().Devices().DeviceByAddress(1, 3), nullptr);
    EXPECT_TRUE(a.IsDirty());
    EXPECT_TRUE(b.IsDirty());
    EXPECT_FALSE(releasing.IsDirty());
    // A second run over the same panels, with an empty callback, reports false.
    EXPECT_FALSE(AcceptAllDevices(context, {}));
}

TEST_F(ActualExpectedRulesTest, DeviceEditHandler)
{
    TMapContext &context = Context();
    TMapDeviceEditor editor(context);
    int reselected = 0;
    QObject::connect(&editor, &TMapDeviceEditor::CellReselectionDue, &editor, [&] { ++reselected; });
    TPropDevice &device = Configured(1, 1);
    // The repaint request names the cell by this short address, so 9 is what the list must hold
    // later.
    device.SetShort_Address(9);
    device.SetDevice_Type(TDeviceTypes::dtHeat_Supv_Smoke_Latching);
    TPropNotification &row = device.GetNotification(1);
    // The text is set before the handler is attached, so it triggers nothing and leaves a value
    // for the defaults to replace.
    row.SetPropText(QStringLiteral("Printer"), QStringLiteral("No"));

    // Any change: the row-1 notification defaults of the type, the cell recoloured, and the handler
    // detached until the cell is selected again.
    editor.Attach(device);
    device.SetMessage_Line_1(QStringLiteral("STAIRS"));
    TEventNotificationRec preset;
    // The expected texts come from the same defaults routine, so the test does not repeat its
    // values.
    DefaultNotificationByDeviceType(Ord(TDeviceTypes::dtHeat_Supv_Smoke_Latching), preset);
    EXPECT_EQ(row.GetPropText(QStringLiteral("Printer")), preset.Printer);
    // The preset holds the account as text. It is turned into a number, cut to 8 bits and
    // formatted as a bit string to match the form the property shows.
    EXPECT_EQ(row.GetPropText(QStringLiteral("IP_Account")), IPAccountBitsToStr(quint8(preset.IPAccount.toUInt())));
    EXPECT_FALSE(editor.IsAttached(device));
    EXPECT_EQ(Recoloured, QList<int>{9});
    // The handler is detached now. If it still ran, the next message edit would bring the default
    // back over this "No".
    row.SetPropText(QStringLiteral("Printer"), QStringLiteral("No"));
    device.SetMessage_Line_1(QStringLiteral("HALL"));
    EXPECT_EQ(row.GetPropText(QStringLiteral("Printer")), QStringLiteral("No"));

    // AltOperation of the supervisory heat/smoke types.
    editor.Attach(device);
    // No selects the alternate values 50, 3 and 79, and Yes sets them back to 1, 1 and 0. The
    // handler is attached anew before the second change because an edit can detach it.
    device.SetAltOperation(TNoYes::No);
    EXPECT_EQ(device.Alt_Personality(), 50);
    EXPECT_EQ(device.Alt_Input_Type(), 3);
    EXPECT_EQ(device.Alt_Input_3_Type(), 79);
    editor.Attach(device);
    device.SetAltOperation(TNoYes::Yes);
    EXPECT_EQ(device.Alt_Personality(), 1);
    EXPECT_EQ(device.Alt_Input_Type(), 1);
    EXPECT_EQ(device.Alt_Input_3_Type(), 0);

    // A Device_Type change keeps the handler attached and selects the remembered cell again.
    device.SetMessage_Line_2(QStringLiteral("x"));
    // A message edit detaches the handler, which gives the contrast to the type change that
    // follows.
    EXPECT_FALSE(editor.IsAttached(device));
    editor.Attach(device);
    device.SetDevice_Type(TDeviceTypes::dtSmoke_Heat);
    EXPECT_TRUE(editor.IsAttached(device));
    // The counter has run since the start of the test, so 1 also shows that none of the earlier
    // edits asked for a reselection.
    EXPECT_EQ(reselected, 1);
    EXPECT_FALSE(device.IsHidden(QStringLiteral("Model")));
}

} // namespace
} // namespace qorv::test
