/*
 * Checks how the user key model turns a key's function and its list of correlations into two
 * hexadecimal masks, one for devices and one for groups, and into the panel's enabled flags.
 * Correlation n is bit n-1, so correlation 3 is stored as "4". A test writes the stored state to
 * the panel, lets PrepareEditor read it, then works through the model and compares masks, rows and
 * prompts. Answers to questions must be queued before the call that asks them.
 */
#include "RelationFixture.h"

#include "panels/TovraPanel.h"
#include "ui/relations/UserKeyRelationModel.h"

using namespace qorv;
using namespace qorv::test;

namespace {

// Bit 199 alone.
QString UnlatchMask()
{
    // Fifty hexadecimal digits make 200 bits, and the leading 8 sets the topmost. The source list
    // offers correlations 1 to 199, bits 0 to 198, so this bit stands for none of them.
    return QStringLiteral("8") + QString(49, QLatin1Char('0'));
}

class UserKeyRelationModelTest : public RelationFixture
{
protected:
    TUserKeyRelationModel Model{Panel(), &Editor};
    TPropUserKey &Key() { return Panel().UserKeyAt(0); }

    // Writes the key straight to the panel, without the model's questions and checks, and prepares
    // the editor last because the model builds its rows from what the key holds at that moment.
    void Open(TUserKeyFunction Function, const QString &Devices, const QString &Groups = QStringLiteral("0"))
    {
        Key().SetUser_Key_Function(Function);
        Key().SetCorrelation_Devices(Devices);
        Key().SetCorrelation_Groups(Groups);
        Model.PrepareEditor(1);
    }
    // Takes correlation numbers and drops the matching rows in the given order. Correlation n is
    // row n-1, which holds as long as the source list starts at 001 and leaves no number out.
    void AddCorrelations(const QList<int> &Numbers)
    {
        QList<int> rows;
        for (int n : Numbers)
            rows.append(n - 1);
        Drop(Model, TRelationList::SourceInputs, rows);
    }
};

TEST_F(UserKeyRelationModelTest, UnlatchReplacesTheItemsWithThePlaceholder)
{
    // Mask "3" is bits 0 and 1, so correlations 1 and 2 give the two rows expected next.
    Open(TUserKeyFunction::ufActivate, QStringLiteral("3"));
    ASSERT_EQ(Model.Rows(TRelationList::DestInputs).size(), 2u);
    Prompts.Answers = {TPromptAnswer::Yes};
    Model.SetKeyFunction(TUserKeyFunction::ufUnlatch);
    EXPECT_EQ(Prompts.Texts(), QStringList{"All items assigned to User Key 1 will be removed. Continue?"});
    ASSERT_EQ(Model.Rows(TRelationList::DestInputs).size(), 1u);
    EXPECT_EQ(Model.Rows(TRelationList::DestInputs)[0].Kind, TRowKind::Placeholder);
    EXPECT_EQ(Key().Correlation_Devices(), UnlatchMask());
    EXPECT_EQ(Key().Correlation_Groups(), "0");
    EXPECT_EQ(Key().User_Key_Function(), TUserKeyFunction::ufUnlatch);
    EXPECT_FALSE(Model.ListsEditable());

    // Leaving Unlatch asks nothing, as the placeholder is no item of the user's: the prompt count
    // stays at 1 and the mask goes back to "0".
    Model.SetKeyFunction(TUserKeyFunction::ufActivate);
    EXPECT_EQ(Prompts.Prompts.size(), 1);
    EXPECT_TRUE(Model.Rows(TRelationList::DestInputs).empty());
    EXPECT_EQ(Key().Correlation_Devices(), "0");
}

TEST_F(UserKeyRelationModelTest, NoKeepsTheFunctionAndTheItems)
{
    Open(TUserKeyFunction::ufActivate, QStringLiteral("3"));
    Prompts.Answers = {TPromptAnswer::No};
    // Between two functions that both keep a list, the question is about changing the items, not
    // removing them. After No, the choice shown must also fall back to the stored function.
    Model.SetKeyFunction(TUserKeyFunction::ufRestore);
    EXPECT_EQ(Prompts.Texts(), QStringList{"All items in User Key 1 will change to function Restore. Continue?"});
    EXPECT_EQ(Model.FunctionChoice(), TUserKeyFunction::ufActivate);
    EXPECT_EQ(Key().User_Key_Function(), TUserKeyFunction::ufActivate);
    EXPECT_EQ(Key().Correlation_Devices(), "3");
}

TEST_F(UserKeyRelationModelTest, NoneEmptiesTheKeyAndDisablesIt)
{
    Open(TUserKeyFunction::ufActivate, QStringLiteral("5"));
    // The flag is switched on by hand so that the No expected at the end can only come from
    // choosing ufNone.
    Panel().Panel().SetUser_Key_1_Enabled(TNoYes::Yes);
    Model.SetKeyFunction(TUserKeyFunction::ufNone);
    EXPECT_TRUE(Prompts.Prompts.isEmpty());
    EXPECT_TRUE(Model.Rows(TRelationList::DestInputs).empty());
    EXPECT_EQ(Key().Correlation_Devices(), "0");
    EXPECT_EQ(Key().User_Key_Function(), TUserKeyFunction::ufNone);
    EXPECT_EQ(Panel().Panel().User_Key_1_Enabled(), TNoYes::No);
}

TEST_F(UserKeyRelationModelTest, DisableOptionsChooseTheMasks)
{
    struct Case
    {
        QString Option, Devices, Groups;
    };
    Open(TUserKeyFunction::ufNone, QStringLiteral("0"));
    Model.SetKeyFunction(TUserKeyFunction::ufDisable);
    // Choosing a function enables the key at once, before it has an item.
    EXPECT_EQ(Panel().Panel().User_Key_1_Enabled(), TNoYes::Yes);
    AddCorrelations({3});
    ASSERT_EQ(Model.Rows(TRelationList::DestInputs).size(), 1u);
    EXPECT_EQ(Model.Rows(TRelationList::DestInputs)[0].Option, "Members");
    EXPECT_EQ(Model.OptionWidth(), 130);
    // A new item starts as Members, so beginning with Group makes every step a real change.
    // Correlation 3 is mask "4", written to devices, groups or both.
    for (const Case &c : {Case{"Group", "0", "4"}, Case{"Members + Group", "4", "4"}, Case{"Members", "4", "0"}}) {
        Model.SetItemOption(0, c.Option);
        EXPECT_EQ(Key().Correlation_Devices(), c.Devices) << c.Option.toStdString();
        EXPECT_EQ(Key().Correlation_Groups(), c.Groups) << c.Option.toStdString();
    }
    // Shown again from the masks.
    Model.SetItemOption(0, "Group");
    // Going to key 2 and back makes the model rebuild the rows, so the option must be derived from
    // which mask holds the bit.
    Model.SelectRelation(2);
    Model.SelectRelation(1);
    EXPECT_EQ(Model.Rows(TRelationList::DestInputs)[0].Option, "Group");
}

TEST_F(UserKeyRelationModelTest, CorrelationsWithReleasingDevicesAreRefused)
{
    TPropDevice &rel = Device(1, 10, TDeviceModel::Wexo_M43);
    rel.SetCorrelation_OUT(QStringLiteral("10")); // correlation 5
    // This device names no correlation itself. It sits in zone 2 (mask 2), and that zone feeds
    // correlation 6, so the check has to follow zones as well.
    TPropDevice &relInZone = Device(1, 20, TDeviceModel::Wexo_M43);
    relInZone.SetZone(2);
    Panel().ZoneAt(2).SetCorrelation_IN1(QStringLiteral("20")); // correlation 6
    Open(TUserKeyFunction::ufActivate, QStringLiteral("0"));
    AddCorrelations({4, 5, 7});
    AddCorrelations({6});
    EXPECT_EQ(Prompts.Texts(),
              (QStringList{"REL device(s) can not be controlled by a User Key.Remove any REL device from Correlation 5 then try again.",
                           "REL device(s) can not be controlled by a User Key.Remove any REL device from Correlation 6 then try again."}));
    // The walk stops at the refused correlation; what came before stays.
    EXPECT_EQ(Key().Correlation_Devices(), "8");
}

TEST_F(UserKeyRelationModelTest, StoredKeyChoosesTheKey)
{
    // There are two keys; a stored number outside 1 to 2, such as 7 or 0, falls back to key 1.
    for (auto [stored, expected] : {std::pair{2, 2}, std::pair{7, 1}, std::pair{0, 1}}) {
        Model.PrepareEditor(stored);
        EXPECT_EQ(Model.CurrentRelation(), expected) << stored;
    }
    EXPECT_EQ(Model.Rows(TRelationList::SourceInputs).size(), 199u);
    EXPECT_EQ(Model.Rows(TRelationList::SourceInputs)[0].Group, "001");
}

TEST_F(UserKeyRelationModelTest, ClosingSettlesTheEnabledFlags)
{
    // Key 2 gets a group behind the model's back, so its flag is only settled on closing, although
    // key 1 is the one being edited.
    Panel().UserKeyAt(1).SetCorrelation_Groups(QStringLiteral("1"));
    Open(TUserKeyFunction::ufActivate, QStringLiteral("0"));
    Model.Close();
    EXPECT_EQ(Panel().Panel().User_Key_1_Enabled(), TNoYes::No);
    // A function without items does not survive closing: key 1 goes back to ufNone and is
    // disabled.
    EXPECT_EQ(Key().User_Key_Function(), TUserKeyFunction::ufNone);
    EXPECT_EQ(Panel().Panel().User_Key_2_Enabled(), TNoYes::Yes);
}

// The window opened on empty keys and closed: nothing changes, whichever function the list shows.
TEST_F(UserKeyRelationModelTest, ClosingLeavesEmptyKeysOff)
{
    Open(TUserKeyFunction::ufNone, QStringLiteral("0"));
    Model.Close();
    for (TNoYes flag : {Panel().Panel().User_Key_1_Enabled(), Panel().Panel().User_Key_2_Enabled()})
        EXPECT_EQ(flag, TNoYes::No);
    EXPECT_EQ(Key().User_Key_Function(), TUserKeyFunction::ufNone);
}

} // namespace
