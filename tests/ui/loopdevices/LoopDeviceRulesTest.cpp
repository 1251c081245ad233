// The loop device window's rules without a screen: tabs, model lists, status texts, placement,
// moves, serial numbers and the questions asked before a change.
#include "LoopDeviceFixture.h"
#include "QStringPrinter.h"

#include "panels/PropDetector.h"
#include "ui/loopdevices/LoopDeviceTabs.h"
#include "ui/loopdevices/ModelListFilter.h"
#include "ui/loopdevices/SerialNumbers.h"

#include <gtest/gtest.h>

using namespace qorv;
using namespace qorv::test;

namespace {

// ---- Tabs, lists, texts ----

TEST(LoopDeviceTabs, ByModelAndLoops)
{
    struct Case
    {
        TPanelType Model;
        TNumLoop Loops;
        const char *Captions[4]; // empty: hidden
        // First and last address of each tab. A hidden tab has {}, which is 0 and 0 and is not
        // compared.
        int Ranges[4][2];
    };
    const Case cases[] = {
        {TPanelType::RuvoB, TNumLoop::nl2, {"Loop 1 Detectors", "Loop 1 Modules", "Loop 2 Detectors", "Loop 2 Modules"},
         {{1, 125}, {126, 250}, {1, 125}, {126, 250}}},
        {TPanelType::RuvoA, TNumLoop::nl2, {"Loop 1 Devices", "", "Loop 2 Devices", ""}, {{1, 64}, {}, {1, 64}, {}}},
        {TPanelType::RuvoB, TNumLoop::nl1, {"Loop 1 Detectors", "Loop 1 Modules", "", ""}, {{1, 125}, {126, 250}, {}, {}}},
        {TPanelType::TarnE, TNumLoop::nl2, {"Loop 1 Devices", "", "Loop 2 Devices", ""}, {{1, 127}, {}, {1, 127}, {}}},
        {TPanelType::LornB, TNumLoop::nl2, {"Loop 1 Detectors", "Loop 1 Modules", "Loop 2 Detectors", "Loop 2 Modules"},
         {{1, 125}, {126, 250}, {1, 125}, {126, 250}}},
    };
    for (const Case &c : cases) {
        TTovraImagePanel panel(c.Model);
        // The loop count is set before the tabs are built, because the tabs are made from the
        // panel's state at that point.
        panel.Panel().Panel().SetNumber_of_Loops(c.Loops);
        const TLoopDeviceTabs tabs(panel.Panel());
        for (int n = 1; n <= 4; ++n) {
            const TLoopTab &tab = tabs.Tab(n);
            const QString expected = QLatin1String(c.Captions[n - 1]);
            SCOPED_TRACE(EnumName(c.Model).toStdString() + " tab " + std::to_string(n));
            EXPECT_EQ(tab.Visible, !expected.isEmpty());
            if (!tab.Visible)
                continue;
            EXPECT_EQ(tab.Caption, expected);
            EXPECT_EQ(tab.First, c.Ranges[n - 1][0]);
            EXPECT_EQ(tab.Last, c.Ranges[n - 1][1]);
            // Tabs 1 and 2 belong to loop 1 and tabs 3 and 4 to loop 2: (2 + 1) / 2 gives 1 and (3
            // + 1) / 2 gives 2 in integer division.
            EXPECT_EQ(tab.Loop, (n + 1) / 2);
        }
    }
}

TEST(ModelListFilter, Edition5LeavesOutThreeDetectors)
{
    TTovraDevicePanel panel(QStringLiteral("16"), 5, TPanelType::LornA);
    const TModelLists lists = ModelListFilter(*DefaultDevices, ListsAllModels(panel.Panel()),
                                              HasSingleDeviceTab(panel.Panel()), 5);
    EXPECT_TRUE(lists.ModulesTab.isEmpty());
    // Returns a pointer into FirstTab itself, not a copy. That lets the checks below compare
    // pointers to compare positions in the list.
    const auto find = [&](const QString &caption) -> const TModelListItem * {
        for (const TModelListItem &item : lists.FirstTab)
            if (item.Caption == caption)
                return &item;
        return nullptr;
    };
    for (const char *gone : {"M80", "M82", "M84"})
        EXPECT_FALSE(find(QLatin1String(gone))) << gone;
    // A missing caption gives a null pointer, so the test has to stop here before the item is
    // read.
    ASSERT_TRUE(find("M83"));
    EXPECT_EQ(find("M83")->Picture, TModelListItem::Detector);
    ASSERT_TRUE(find("M08"));
    EXPECT_EQ(find("M08")->Picture, TModelListItem::Module);
    // Detectors first, then modules, each sorted by caption.
    ASSERT_TRUE(find("M10"));
    EXPECT_LT(find("M83"), find("M10"));
    EXPECT_LT(find("M01"), find("M02"));

    // Edition 4, large model: every detector, the modules on their own tab.
    const TModelLists large = ModelListFilter(*DefaultDevices, false, false, 4);
    EXPECT_TRUE(std::ranges::any_of(large.FirstTab, [](const TModelListItem &i) { return i.Caption == "M80"; }));
    EXPECT_TRUE(std::ranges::none_of(large.FirstTab, [](const TModelListItem &i) { return i.Picture == TModelListItem::Module; }));
    EXPECT_FALSE(large.ModulesTab.isEmpty());
}

TEST(LoopDeviceTexts, StatusBarAndColumns)
{
    EXPECT_EQ(TotalDevicesText(7), "Total Devices : 7");
    EXPECT_EQ(LoopDevicesText(2, 3), "(loop 2) Number of Devices : 3");
    const std::array<int, 5> widths = LoopGridColumnWidths(1500);
    EXPECT_EQ(widths, (std::array<int, 5>{95, 140, 655, 300, 300}));
}

TEST(LoopDeviceTexts, ColumnsKeepWhatTheirTextsNeed)
{
    // The expected widths in the first two rows add up to the width less 10. For 450 that is 440:
    // the last two columns take a fifth each, 90, the first two are held at their minimum of 40
    // and 120, and 440 - 180 - 160 leaves 100 for the third. For 300 the minimums alone add up to
    // 450, so they are used as they are.
    const struct { int Width; std::array<int, 5> Minimum, Expected; } cases[] = {
        // Wide enough: the shares as before.
        {1500, {30, 60, 90, 100, 100}, {95, 140, 655, 300, 300}},
        // Narrow: "Addr" and "Model" keep their texts, "Device Type" what is left.
        {450, {40, 120, 90, 80, 80}, {40, 120, 100, 90, 90}},
        // Too narrow for all: every column its minimum, the grid scrolls.
        {300, {40, 120, 90, 100, 100}, {40, 120, 90, 100, 100}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LoopGridColumnWidths(c.Width, c.Minimum), c.Expected) << c.Width;
}

// ---- Serial numbers ----

TEST(SerialNumbers, CheckDigitsAndSequence)
{
    // The expected digits fit weights of 3 and 1 in turn from the first digit. For 123456789 that
    // is 3 x 25 + 20 = 95, and 5 more reach the next multiple of ten.
    EXPECT_EQ(SerialCheckDigit("123456789"), 5);
    // Eight digits are too few for a check digit, and the result is 0.
    EXPECT_EQ(SerialCheckDigit("12345678"), 0);
    // Of ten digits the first nine are used: 3 x 19 + 17 = 74 gives 6, which matches the tenth.
    EXPECT_EQ(SerialCheckDigit("1203456786"), 6);
    // The first nine digits are raised by one and a new check digit is added: 123456789 becomes
    // 123456790, whose sum 3 x 16 + 21 = 69 gives 1. The result is empty when the nine digits
    // cannot go higher or the text is not a full number.
    const std::pair<const char *, const char *> next[] = {
        {"1234567895", "1234567901"}, {"0000000000", "0000000017"}, {"9999999989", "9999999999"}, {"9999999999", ""}, {"12A", ""}};
    for (const auto &[serial, expected] : next)
        EXPECT_EQ(NextSerialNumber(serial), expected) << serial;
}

TEST(SerialNumbers, BitStringToNumberList)
{
    // A 1 at position n, counted from one at the left, puts n in the list.
    EXPECT_EQ(BitStringToNumberList("0101"), "2,4");
    EXPECT_EQ(BitStringToNumberList("000"), "");
    // Lines never pass 75 characters.
    const QString list = BitStringToNumberList(QString(199, QLatin1Char('1')));
    const QStringList lines = list.split(QStringLiteral("\r\n"));
    EXPECT_GT(lines.size(), 1);
    for (const QString &line : lines)
        EXPECT_LE(line.size(), 75) << line.toStdString();
    // Lines break after a comma, so taking the breaks out again must give back all 199 numbers.
    EXPECT_TRUE(lines.first().endsWith(','));
    EXPECT_EQ(QString(list).remove(QStringLiteral("\r\n")).split(',').size(), 199);
}

// ---- Placement ----

class PlacementTest : public ::testing::Test, public LoopDeviceFixture
{
};

TEST_F(PlacementTest, QuantityOfSingleModules)
{
    // The device shown is the one at the address picked, which stays selected, not the last added.
    TPropDevice *shown = Add(10, TDeviceModel::Wexo_M10, 3);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->Device_Address(), 10);
    for (int a : {10, 11, 12}) {
        ASSERT_TRUE(At(a)) << a;
        // The address is padded to three digits, so device 10 reads "Loop 1 Device 010".
        EXPECT_EQ(At(a)->Message_Line_1(), QStringLiteral("Loop 1 Device %1").arg(a, 3, 10, QLatin1Char('0')));
        EXPECT_EQ(At(a)->Card_Address(), 1);
        // Single modules added in one go remain separate: each one starts at its own address,
        // unlike the members of a block.
        EXPECT_EQ(At(a)->Start_Address(), a);
    }
    EXPECT_FALSE(At(13));
    EXPECT_EQ(Db.Panel().Devices().DeviceCount(1), 3);
    EXPECT_TRUE(Prompts.Prompts.isEmpty());
}

TEST_F(PlacementTest, DualAddressPairAddedAndDeletedTogether)
{
    // Deleting by either member must remove both. The second pass also shows that the first one
    // really freed the two addresses, since the pair is added there again.
    for (int deleted : {20, 21}) {
        ASSERT_TRUE(Add(20, TDeviceModel::Wexo_M19));
        ASSERT_TRUE(At(20) && At(21));
        // The pair is linked both ways, with 0 for no link: 20 names 21 as its child, and 21 names
        // 20 as its parent. Both share start address 20.
        EXPECT_EQ(At(20)->Child_Address(), 21);
        EXPECT_EQ(At(20)->Parent_Address(), 0);
        EXPECT_EQ(At(21)->Parent_Address(), 20);
        EXPECT_EQ(At(21)->Child_Address(), 0);
        EXPECT_EQ(At(21)->Start_Address(), 20);
        EXPECT_EQ(At(21)->Message_Line_1(), "Loop 1 Device 021");
        Placement->DeleteDeviceAt(1, deleted);
        EXPECT_FALSE(At(20)) << deleted;
        EXPECT_FALSE(At(21)) << deleted;
    }
}

TEST_F(PlacementTest, Refusals)
{
    // Ten of these modules fill addresses 1 to 60, six each, which also reaches the limit for the
    // loop.
    ASSERT_TRUE(Add(1, TDeviceModel::Wexo_M43, 10));
    EXPECT_EQ(Placement->RelModuleCount(1), 10);
    EXPECT_FALSE(Add(100, TDeviceModel::Wexo_M43));
    // A pair at the last address has no room for its second member. The check of address 127 below
    // shows that the first member is not left behind alone.
    EXPECT_FALSE(Add(Placement->LastAddressOfTab(), TDeviceModel::Wexo_M19));
    EXPECT_FALSE(Add(30, TDeviceModel::Wexo_M10)); // inside the REL blocks
    EXPECT_EQ(Prompts.Texts(), (QStringList{"Maximum of 10 REL modules can be added to Loop 1",
                                            "Need 2 empty slot for this operation",
                                            "Need 1 empty slot for this operation"}));
    EXPECT_EQ(Db.Panel().Devices().DeviceCount(1), 60);
    EXPECT_FALSE(At(127));
}

TEST_F(PlacementTest, ZoneInterfaceBlock)
{
    // Receives the address that the window should select afterwards. It is not the address picked:
    // the inputs take 30 to 47 and the output comes after them at 48.
    int selected = 0;
    TPropDevice *output = Placement->AddFromList(30, Ord(TDeviceModel::Wexo_M78_OPT), selected);
    ASSERT_TRUE(output);
    EXPECT_EQ(selected, 48);
    EXPECT_EQ(output->Device_Address(), 48);
    for (int a = 30; a <= 47; ++a) {
        ASSERT_TRUE(At(a)) << a;
        EXPECT_EQ(At(a)->Model(), TDeviceModel::Wexo_M78_IPT) << a;
        EXPECT_EQ(At(a)->Start_Address(), 30);
    }
    EXPECT_EQ(At(48)->Model(), TDeviceModel::Wexo_M78_OPT);
    for (int deleted : {30, 40, 47, 48}) {
        if (!At(30)) {
            // The output at 48 outlives each deletion, so later passes put back the input block
            // alone.
            ASSERT_TRUE(Placement->AddDevices(1, 30, Ord(TDeviceModel::Wexo_M78_IPT)));
        }
        // Whichever member is asked, the output included, the answer is the first input address.
        // The deletion then clears 30 to 47 and leaves 48 in place.
        EXPECT_EQ(Placement->ZoneInterfaceBlockStart(*At(deleted)), 30) << deleted;
        Placement->DeleteDeviceAt(1, deleted);
        for (int a = 30; a <= 47; ++a)
            EXPECT_FALSE(At(a)) << deleted << " " << a;
        EXPECT_TRUE(At(48)) << deleted;
    }
    // The NAC variant adds nothing.
    EXPECT_FALSE(Placement->AddFromList(60, Ord(TDeviceModel::Wexo_M78_NAC), selected));
    EXPECT_EQ(Db.Panel().Devices().DeviceCount(1), 1);
    // Without room for the outputs the input block is not added either.
    Placement->SetQuantityText("2");
    // Two outputs and their 18 inputs need 20 addresses. From the last address less 18 there are
    // 19, one too few, so nothing may be added.
    EXPECT_FALSE(Placement->AddFromList(Placement->LastAddressOfTab() - 18, Ord(TDeviceModel::Wexo_M78_OPT), selected));
    EXPECT_EQ(Prompts.Texts().last(), "Need 20 empty slot for this operation");
    EXPECT_EQ(Db.Panel().Devices().DeviceCount(1), 1);
}

TEST_F(PlacementTest, Moves)
{
    ASSERT_TRUE(Add(5, TDeviceModel::Wexo_M10));
    ASSERT_TRUE(Add(6, TDeviceModel::Wexo_M10));
    // Values that differ from a new device's, to show that a move takes the settings along.
    At(5)->SetZone(2);
    At(5)->SetCorrelation_IN1("5");
    At(5)->SetCorrelation_OUT("8");
    EXPECT_FALSE(Placement->ChangeAddress(5, 6));
    EXPECT_EQ(Prompts.Texts(), QStringList{"Cannot move device to an existing address"});
    ASSERT_TRUE(Placement->ChangeAddress(5, 9));
    ASSERT_TRUE(At(9));
    EXPECT_FALSE(At(5));
    EXPECT_EQ(At(9)->Zone(), 2);
    EXPECT_EQ(At(9)->Correlation_IN1(), "5");
    EXPECT_EQ(At(9)->Correlation_OUT(), "8");
    // The name is made from loop and address, so it has to follow the move.
    EXPECT_EQ(At(9)->Name(), "Device_1_9");
    EXPECT_EQ(Placement->CurrentAddress(), 9);

    // A pair moved up by one needs only the address after it.
    ASSERT_TRUE(Add(20, TDeviceModel::Wexo_M19));
    // Neighbours at 19 and 23 hem in the pair at 20 and 21. Moving it to 21 uses its own second
    // address and 22, so it fits.
    ASSERT_TRUE(Add(19, TDeviceModel::Wexo_M10));
    ASSERT_TRUE(Add(23, TDeviceModel::Wexo_M10));
    ASSERT_TRUE(Placement->ChangeAddress(20, 21));
    EXPECT_EQ(At(21)->Child_Address(), 22);
    EXPECT_EQ(At(22)->Parent_Address(), 21);
    EXPECT_EQ(At(22)->Start_Address(), 21);
    EXPECT_EQ(At(21)->Model(), TDeviceModel::Wexo_M19);
    EXPECT_EQ(At(20), nullptr);
    Prompts.Prompts.clear();
    EXPECT_FALSE(Placement->ChangeAddress(21, 22)); // 23 is taken
    EXPECT_EQ(Prompts.Texts(), QStringList{"Cannot move device to an existing address"});
    // Moving from the second member moves the pair down.
    ASSERT_TRUE(Placement->ChangeAddress(22, 15));
    EXPECT_EQ(At(15)->Child_Address(), 16);
    EXPECT_EQ(At(16)->Parent_Address(), 15);
    EXPECT_FALSE(At(21));
    EXPECT_FALSE(At(22));
}

TEST_F(PlacementTest, MoveFailingHalfwayIsReported)
{
    ASSERT_TRUE(Add(20, TDeviceModel::Wexo_M19));
    // The second member's record no longer says where it is kept.
    At(21)->SetDevice_Address(99);
    // The move starts and then fails on the second member. The failure must come out as one
    // message that begins with the method's name, not as an exception reaching the caller.
    EXPECT_FALSE(Placement->ChangeAddress(20, 40));
    ASSERT_EQ(Prompts.Prompts.size(), 1);
    EXPECT_TRUE(Prompts.Prompts.first().Text.startsWith("ChangeAddress ")) << Prompts.Prompts.first().Text.toStdString();
}

TEST_F(PlacementTest, MultiAddressBlockMovesWhole)
{
    ASSERT_TRUE(Add(1, TDeviceModel::Wexo_M43));
    // The block moves from 1 to 6 onto 3 to 8. Addresses 3 to 6 are its own and must not count as
    // taken.
    ASSERT_TRUE(Placement->ChangeAddress(1, 3)); // into its own block: needs 7 and 8
    for (int a = 3; a <= 8; ++a) {
        ASSERT_TRUE(At(a)) << a;
        EXPECT_EQ(At(a)->Start_Address(), 3) << a;
    }
    EXPECT_FALSE(At(1));
    EXPECT_FALSE(At(2));
    // The members form a chain in which each names the next one as its child, so every link has to
    // be rewritten by the move.
    EXPECT_EQ(At(3)->Child_Address(), 4);
    EXPECT_EQ(At(4)->Parent_Address(), 3);
    EXPECT_EQ(At(7)->Child_Address(), 8);
    // Deleting from the middle takes the whole block, which leaves the loop empty.
    Placement->DeleteDeviceAt(1, 5);
    EXPECT_EQ(Db.Panel().Devices().DeviceCount(1), 0);
}

TEST_F(PlacementTest, SelectionDeleted)
{
    ASSERT_TRUE(Add(10, TDeviceModel::Wexo_M10, 3));
    Selection.Select(1, 10);
    Selection.Select(1, 12);
    Placement->DeleteSelected();
    EXPECT_FALSE(At(10));
    EXPECT_TRUE(At(11));
    EXPECT_FALSE(At(12));
    // Deleted addresses must leave the selection too, or a device placed there later would already
    // be selected.
    EXPECT_EQ(Selection.Count(1), 0);
}

TEST(PlacementRights, OperatorAndVisitorChangeNothing)
{
    for (TAuthority level : {TAuthority::Operator, TAuthority::Visitor}) {
        // A new fixture for each level, living for one pass: its destructor puts the former
        // prompter back before the next one installs its own.
        LoopDeviceFixture f(TPanelType::TarnE, level);
        EXPECT_FALSE(f.Add(10, TDeviceModel::Wexo_M10));
        EXPECT_EQ(f.Db.Panel().Devices().DeviceCount(1), 0);
        // Placement refuses to add at this level, so the device is created in the panel directly.
        // That does not go through placement's DeviceCreated signal, which is why the rules are
        // attached by hand.
        TPropDevice &device = f.Db.Create(1, 5, TDeviceModel::Wexo_M10);
        f.Rules->Attach(device);
        const TDeviceTypes type = device.Device_Type();
        EXPECT_FALSE(f.Placement->ChangeAddress(5, 9));
        f.Placement->DeleteDeviceAt(1, 5);
        ASSERT_TRUE(f.At(5));
        device.SetDevice_Type(TDeviceTypes::dtRemote_Drill);
        EXPECT_EQ(device.Device_Type(), type);
    }
}

// ---- Device changes ----

class DeviceChanges : public PlacementTest
{
};

TEST_F(DeviceChanges, SerialsOfAPair)
{
    ASSERT_TRUE(Add(20, TDeviceModel::Wexo_M19));
    TPropDevice &first = *At(20);
    struct Case
    {
        const char *Typed;
        const char *Partner; // what the partner then holds
        // Refused means that the check digit message appears. The typed text stays in the first
        // device even then.
        bool Refused;
    };
    // The rows build on one another, since the partner keeps its last number when a row gives no
    // new one. The second row ends in 4 where the check digit is 5, so the partner still holds
    // 1234567901 from the first row. The last row shows that a good serial is passed on again.
    const Case cases[] = {
        {"1234567895", "1234567901", false},
        {"1234567894", "1234567901", true},
        {"12345678A5", "1234567901", true},
        {"123456789", "1234567901", false}, // nine characters are not checked
        {"9999999999", "1234567901", false}, // no serial after it
        {"0000000000", "0000000017", false},
    };
    for (const Case &c : cases) {
        Prompts.Prompts.clear();
        first.SetSerial_Number(c.Typed);
        EXPECT_EQ(first.Serial_Number(), c.Typed);
        EXPECT_EQ(At(21)->Serial_Number(), c.Partner) << c.Typed;
        EXPECT_EQ(Prompts.Texts(), c.Refused ? QStringList{"Serial Number contains bad check digit!"} : QStringList{})
            << c.Typed;
    }
}

TEST_F(DeviceChanges, ZoneQuestionBeforeRemoteType)
{
    TPropDevice &device = *Add(5, TDeviceModel::Wexo_M10);
    // The remembered type is what a later change is compared with and taken back to, so it is
    // stored before the first change.
    Rules->RememberType(device);
    device.SetZone(2); // bit 1: zone 2
    const TDeviceTypes type = device.Device_Type();
    Prompts.Answers = {TPromptAnswer::No};
    device.SetDevice_Type(TDeviceTypes::dtRemote_Drill);
    const QString model = device.GetEnumCaption("Model", EnumName(device.Model()));
    // Answering No must leave both the type and the zone as they were; the setter call alone does
    // not decide the outcome.
    EXPECT_EQ(Prompts.Texts(), QStringList{QStringLiteral("Device %1 will be removed from Zone 2. Continue?").arg(model)});
    EXPECT_EQ(device.Device_Type(), type);
    EXPECT_EQ(device.Zone(), 2);

    Prompts.Prompts.clear();
    Prompts.Answers = {TPromptAnswer::Yes};
    device.SetDevice_Type(TDeviceTypes::dtRemote_Drill);
    EXPECT_EQ(Prompts.Prompts.size(), 1);
    EXPECT_EQ(device.Device_Type(), TDeviceTypes::dtRemote_Drill);
    // Yes removes the device from its zone as the question said, and the new type becomes the
    // remembered one.
    EXPECT_EQ(device.Zone(), 0);
    EXPECT_EQ(Rules->RememberedType(), TDeviceTypes::dtRemote_Drill);

    // The same type again asks nothing and changes nothing.
    Prompts.Prompts.clear();
    // A marker text: if the repeated type ran the change again and reset the device, it would be
    // lost.
    device.SetMessage_Line_2("kept");
    device.SetDevice_Type(TDeviceTypes::dtRemote_Drill);
    EXPECT_TRUE(Prompts.Prompts.isEmpty());
    EXPECT_EQ(device.Message_Line_2(), "kept");
}

TEST_F(DeviceChanges, BaseQuestionOnCorrelationOutput)
{
    auto *detector = dynamic_cast<TPropDetector *>(Add(7, TDeviceModel::Wexo_M01));
    ASSERT_TRUE(detector);
    detector->SetBase(TWexoBaseType::Relay);
    detector->SetFollow_Option(TWexoBaseFollowOption::foFollow_Alarm);
    // Being on a correlation output is what makes the change of base below ask first.
    detector->SetCorrelation_OUT("4");
    const QString question = QStringLiteral("Device %1 Base Type will be removed from its current Correlation output. Continue?")
                                 .arg(detector->GetEnumCaption("Model", EnumName(detector->Model())));
    Prompts.Answers = {TPromptAnswer::No};
    detector->SetBase(TWexoBaseType::Standard);
    EXPECT_EQ(detector->Base(), TWexoBaseType::Relay);
    EXPECT_EQ(detector->Follow_Option(), TWexoBaseFollowOption::foFollow_Alarm);
    Prompts.Answers = {TPromptAnswer::Yes};
    detector->SetBase(TWexoBaseType::Standard);
    EXPECT_EQ(Prompts.Texts(), (QStringList{question, question}));
    EXPECT_EQ(detector->Base(), TWexoBaseType::Standard);
    // The follow option goes back to none together with the relay base. After the No above, both
    // had kept their values.
    EXPECT_EQ(detector->Follow_Option(), TWexoBaseFollowOption::foFollow_None);
}

TEST_F(DeviceChanges, FollowHeadAsksOnCorrelationOutput)
{
    auto *detector = dynamic_cast<TPropDetector *>(Add(7, TDeviceModel::Wexo_M01));
    ASSERT_TRUE(detector);
    detector->SetBase(TWexoBaseType::Relay);
    detector->SetCorrelation_OUT("4");
    Prompts.Answers = {TPromptAnswer::No};
    detector->SetFollow_Option(TWexoBaseFollowOption::foFollow_Head);
    // The question comes up for this option as well, with the base left alone, and No keeps the
    // new option from being taken.
    EXPECT_NE(detector->Follow_Option(), TWexoBaseFollowOption::foFollow_Head);
    EXPECT_EQ(Prompts.Prompts.size(), 1);
}

TEST_F(DeviceChanges, NewTypeTakesItsNotificationDefaults)
{
    TPropDevice &device = *Add(5, TDeviceModel::Wexo_M01);
    Rules->RememberType(device);
    device.SetDevice_Type(TDeviceTypes::dtHeat_Smoke_Alarm);
    // The accounts are read from the notification row after the type change, so they show the
    // defaults belonging to the new type.
    TPropNotification &row = device.GetNotification(1);
    EXPECT_EQ(row.GetPropText("Telco_Account"), "atAccount_1");
    EXPECT_EQ(row.GetPropText("IP_Account"), "1,2,3,4,5,6,7,8");
    EXPECT_EQ(Rules->RememberedType(), TDeviceTypes::dtHeat_Smoke_Alarm);
}

} // namespace

namespace {

// Every text the window and its rules show is in the display-text catalogue, so a language file can
// translate it.
TEST(LoopDeviceTexts, InTheCatalogue)
{
    QFile file(QStringLiteral(QORV_DATA_DIR "/lang/DisplayTexts.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Each line is compared as a whole. The file is opened without text mode, so lines ending in a
    // carriage return would not match, and a trailing space in a text below must be in the
    // catalogue too.
    const QStringList catalogue = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // Texts with a number or name filled in are listed in their pattern form, with %d or %s, since
    // that is the form to be translated.
    for (const char *text :
         {"Configuration", "Loop 1 Detectors", "Loop 2 Modules", "Loop 2 Devices", "Total Devices : ",
          "(loop %d) Number of Devices : ", "Addr", "Message Line 2", "Quantity :", "Event Notifications",
          "C&hange Address", "&Add Device", "&Select All", "&Delete Selected", "Close", "Address",
          "Please select a model first", "Please select the device address: choose its row in the grid",
          "Maximum of 10 REL modules can be added to Loop %d", "Need %d empty slot for this operation",
          "Cannot move device to an existing address", "Serial Number contains bad check digit!",
          "Serial number entered is not matching.Enter correct input and output serial number",
          "Device %s will be removed from Zone %d. Continue?", "%s Device at address %s will be removed from ",
          "Zone Number %s ", "Correlation Group %s ", "Continue?",
          "Device %s Base Type will be removed from its current Correlation output. Continue?"})
        EXPECT_TRUE(catalogue.contains(QLatin1String(text))) << text;
}

} // namespace
