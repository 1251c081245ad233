// Relations, notification rows and the six objects that carry them.
#include "TovraTestSupport.h"

#include "foundation/Exception.h"
#include "properties/PropTovraAnnunciator.h"
#include "properties/PropTovraCorrelation.h"
#include "properties/PropTovraEvent.h"
#include "properties/PropTovraNACZone.h"
#include "properties/PropTovraOffPremiseDefaults.h"
#include "properties/PropTovraPrinter.h"
#include "properties/PropTovraZone.h"
#include "properties/PropUserKey.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qorv::test {
namespace {

// Holds the three columns in which the default rows of the classes differ. The defaulted
// comparison makes whole lists of rows comparable with one check.
struct TRowText
{
    QString Event, CID, IP_Account;
    bool operator==(const TRowText &) const = default;
};

// Collects the rows in their order and checks on the way the columns that are the same for every
// default row: LCD and Printer on, the first telco account, no coders. Rows are counted from 1, so
// the loop includes the count itself. An object without rows gives an empty list, and none of the
// checks run.
std::vector<TRowText> RowsOf(const TPropTovraNotifications &object)
{
    std::vector<TRowText> rows;
    for (int i = 1; i <= object.GetNotificationCount(); ++i) {
        // Even a const object hands out a modifiable row, so a caller that takes this reference
        // can change the object's rows.
        TPropNotification &row = object.GetNotification(i);
        EXPECT_EQ(row.LCD(), TNoYes::Yes);
        EXPECT_EQ(row.Printer(), TNoYes::Yes);
        EXPECT_EQ(row.Telco_Account(), TTovraAccountType::atAccount_1);
        // One sum stands for four checks; a failure here does not tell which coder is set.
        EXPECT_EQ(row.Coder1() + row.Coder2() + row.Coder3() + row.Coder4(), 0);
        rows.push_back({row.Event(), row.CID(), row.IP_Account()});
    }
    return rows;
}

const QString All = "1,2,3,4,5,6,7,8";

// Order counts as well as content, since the lists are compared element by element. The same event
// need not carry the same code everywhere: "Test" has 604 in a zone but 570 in the off-premise
// defaults, and "Alarm Verify" has it the other way round. A code must therefore be changed per
// class, not per event name.
TEST(TovraNotifications, DefaultRowsPerClass)
{
    EXPECT_EQ(RowsOf(TPropTovraZone()), (std::vector<TRowText>{{"Active", "570", All},
                                                               {"Trouble", "570", All},
                                                               {"Disable", "570", All},
                                                               {"Pre Alarm", "570", All},
                                                               {"Alarm Verify", "570", All},
                                                               {"Maintenance Alert", "570", All},
                                                               {"Test", "604", All}}));
    // Trouble is the one default row in these lists that goes to no IP account.
    EXPECT_EQ(RowsOf(TPropTovraNACZone()),
              (std::vector<TRowText>{{"Disable", "570", All}, {"Test", "604", All}, {"Trouble", "570", ""}}));
    EXPECT_EQ(RowsOf(TPropTovraOffPremiseDefaults()), (std::vector<TRowText>{{"Alarm", "570", All},
                                                                             {"Alarm Verify", "604", All},
                                                                             {"Disable", "570", All},
                                                                             {"Maintenance", "570", All},
                                                                             {"Monitor", "570", All},
                                                                             {"Pre Alarm", "570", All},
                                                                             {"Supervisory", "570", All},
                                                                             {"Test", "570", All},
                                                                             {"Trouble", "570", All}}));
    EXPECT_EQ(RowsOf(TPropTovraCorrelation()), (std::vector<TRowText>{{"Disable", "570", All}}));
    // These three classes can carry rows but start with none, so GetNotification has no valid
    // position in them until a row is added.
    EXPECT_EQ(TPropTovraEvent().GetNotificationCount(), 0);
    EXPECT_EQ(TPropTovraAnnunciator().GetNotificationCount(), 0);
    EXPECT_EQ(TPropTovraPrinter().GetNotificationCount(), 0);
}

// Which of the rows a relation hides from its start are hidden.
std::vector<bool> StartRowsHidden(const TPropBase &Object)
{
    std::vector<bool> hidden;
    // The order of these names fixes the positions in the result: seven relation rows first, then
    // the three user key rows. The expected lists in the test below rely on it.
    for (const char *name : {"Zone", "SecZone", "Correlation_IN1", "Correlation_IN2", "Correlation_OUT",
                             "Trouble_Correlation", "PRE_ALARM_Correlation", "User_Key", "User_Key_Type",
                             "User_Key_Function"})
        hidden.push_back(Object.IsHidden(QLatin1String(name)));
    return hidden;
}

// Each class starts with its own rows hidden, whatever objects of it or of other classes were made
// and changed before; a row one object shows again stays hidden in the others.
TEST(TovraNotifications, EachClassStartsWithItsRowsHiddenWhateverWasMadeBefore)
{
    // Seven times true for the relation rows, three times false because zones and correlations
    // show the user key rows from the start.
    const std::vector<bool> relationRows{true, true, true, true, true, true, true, false, false, false};
    // The round brackets matter: they ask for ten entries that are all true, while braces would be
    // read as a list of the entries themselves.
    const std::vector<bool> andUserKeys(10, true);
    // The second round starts after the first has shown rows in a zone and an event. If such a
    // change reached the data shared by a class, the start values would differ here.
    for (int round = 0; round < 2; ++round) {
        TPropTovraEvent event;
        TPropTovraZone zone;
        TPropTovraPrinter printer;
        TPropTovraCorrelation correlation;
        EXPECT_EQ(StartRowsHidden(event), andUserKeys);
        EXPECT_EQ(StartRowsHidden(zone), relationRows);
        EXPECT_EQ(StartRowsHidden(printer), andUserKeys);
        EXPECT_EQ(StartRowsHidden(correlation), relationRows);

        // The change is made between two objects of the same class: zone and event already exist,
        // nextZone and nextEvent are made afterwards. The new ones must start from the class's own
        // state and not from the last object's.
        zone.SetPropertyVisible(QStringLiteral("SecZone"), true);
        event.SetPropertyVisible(QStringLiteral("User_Key"), true);
        const TPropTovraZone nextZone;
        const TPropTovraEvent nextEvent;
        EXPECT_EQ(StartRowsHidden(nextZone), relationRows);
        EXPECT_EQ(StartRowsHidden(nextEvent), andUserKeys);
        // The changed objects must keep their change too; making another object does not reset
        // them.
        EXPECT_FALSE(zone.IsHidden(QStringLiteral("SecZone")));
        EXPECT_FALSE(event.IsHidden(QStringLiteral("User_Key")));
        // The zone shows exactly one row more, SecZone, so the count follows the visibility of
        // each object.
        EXPECT_EQ(nextZone.GetPropertyCount(), zone.GetPropertyCount() - 1);
    }
}

// Two ways of counting meet here. AddNotification returns a position from 0, GetNotification takes
// one from 1: a zone starts with seven rows, so the added one is reported as 7 and read as 8.
// Before the addition, 8 is outside the list and throws, as 0 does.
TEST(TovraNotifications, RowsOutsideTheListThrowAndAddedRowsAppend)
{
    TPropTovraZone zone;
    EXPECT_THROW(zone.GetNotification(0), Exception);
    EXPECT_THROW(zone.GetNotification(8), Exception);
    EXPECT_EQ(zone.AddNotification(std::make_unique<TPropNotification>()), 7);
    EXPECT_EQ(zone.GetNotification(8).Event(), "");
    // A row made on its own starts with no event and no account, unlike the default rows, which
    // have the first account set.
    EXPECT_EQ(zone.GetNotification(8).Telco_Account(), TTovraAccountType::atNone);
    // The address is given to the rows present at the time of the call, so the call comes after
    // the addition to cover the appended row as well.
    zone.SetRowsAddress(42);
    for (int i = 1; i <= zone.GetNotificationCount(); ++i)
        EXPECT_EQ(zone.GetNotification(i).OwnerIndex, 42);
}

// Columns count from 1 to 4. A column outside that range is ignored when set and reads false, so
// callers need no check of their own. Each flag is read before it is set, which shows that setting
// one column does not mark the next.
TEST(TovraNotifications, ARowsWarningFlagsCoverItsFourEditableColumns)
{
    TPropNotification row;
    for (int column = 1; column <= 4; ++column) {
        EXPECT_FALSE(row.GetWarning(column));
        row.SetWarning(column, true);
        EXPECT_TRUE(row.GetWarning(column));
    }
    row.SetWarning(5, true);
    EXPECT_FALSE(row.GetWarning(5));
    EXPECT_FALSE(row.GetWarning(0));

    // The list follows the order of the table, not that of the warning columns.
    EXPECT_EQ(VisibleRowsOf(row), QStringList({"Event", "Printer", "Telco_Account", "IP_Account", "CID"}));
    EXPECT_TRUE(row.IsReadOnly("Event"));
    EXPECT_EQ(row.GetEnumCaption("Telco_Account", "atAccount_1_2"), "Account 1 & 2");
    EXPECT_EQ(row.GetEditorKind("IP_Account"), 18);
    EXPECT_EQ(row.GetMinLength("CID"), 3);
    EXPECT_EQ(row.GetPropCaption("Coder1"), "Coder");
    EXPECT_EQ(row.GetEditorKind("Coder1"), 7);
}

// Visibility, captions and write access can be changed on one row without touching the others. The
// second row exists before the change and the third is made after it, so the test covers both a
// shared table and a changed starting point.
TEST(TovraNotifications, RowsStartAlikeAndChangeApart)
{
    TPropNotification first, second;
    first.SetPropertyVisible("Coder1", true);
    first.SetEnumCaption("Telco_Account", "atNone", "Nobody");
    first.SetWritable("Event");
    EXPECT_EQ(VisibleRowsOf(second), QStringList({"Event", "Printer", "Telco_Account", "IP_Account", "CID"}));
    EXPECT_EQ(second.GetEnumCaption("Telco_Account", "atNone"), "None");
    EXPECT_TRUE(second.IsReadOnly("Event"));
    TPropNotification third;
    EXPECT_EQ(VisibleRowsOf(third), VisibleRowsOf(second));
    EXPECT_EQ(third.GetEnumCaption("Telco_Account", "atNone"), "None");
    // The first row must still show all its own changes after the third was made, so the
    // separation works in both directions.
    EXPECT_EQ(VisibleRowsOf(first).last(), "Coder1");
    EXPECT_EQ(first.GetEnumCaption("Telco_Account", "atNone"), "Nobody");
}

// Groups are kept as hexadecimal text in which the lowest bit stands for group 1. The second
// argument of HasCorrelationBit chooses what is looked at: 1 sees Correlation_IN1, while 2 and 3
// both see Correlation_OUT. A group number of 0 matches nothing.
TEST(TovraRelation, CorrelationBitsAndCombinations)
{
    TPropTovraZone zone;
    EXPECT_EQ(zone.Correlation_IN1(), "0");
    zone.SetCorrelation_IN1("1");
    EXPECT_TRUE(zone.HasCorrelationBit(1, 1));
    EXPECT_FALSE(zone.HasCorrelationBit(2, 1));
    EXPECT_FALSE(zone.HasCorrelationBit(1, 4));

    // IN1 is cleared first, so that a hit below can come only from the OUT text.
    zone.SetCorrelation_IN1("0");
    zone.SetCorrelation_OUT("1");
    EXPECT_TRUE(zone.HasCorrelationBit(1, 3));
    EXPECT_TRUE(zone.HasCorrelationBit(1, 2));
    EXPECT_FALSE(zone.HasCorrelationBit(1, 1));
    EXPECT_FALSE(zone.HasCorrelationBit(0, 2));

    zone.SetCorrelation_IN1("10");
    zone.SetCorrelation_OUT("01");
    // The two texts are joined bit by bit: 0x10 and 0x01 give 0x11. With 1 as the first argument
    // the same texts give "0".
    EXPECT_EQ(zone.CombineCorrelations(0, 199), "11");
    EXPECT_EQ(zone.CombineCorrelations(1, 199), "0");
    EXPECT_TRUE(zone.HasCorrelationBit(5, 1)) << "group index 4 is bit 4 of 0x10";

    // Leading zeros are dropped in the result, so "00A" becomes "A"; compare normalized texts, not
    // the stored ones.
    zone.SetCorrelation_IN2("00A");
    EXPECT_EQ(zone.CombineCorrelationIn2(0, 199), "A");
    EXPECT_EQ(zone.NormalizedCorrelationIn2(0), "A");
    EXPECT_EQ(zone.NormalizedCorrelationIn1(1), "0");

    TPropUserKey key;
    key.SetCorrelation_Groups("10");
    key.SetCorrelation_Devices("01");
    const QString combined = key.CombineCorrelations(0, 199);
    // A user key keeps the full width, unlike the zone above: 200 groups, 0 to 199, at four bits a
    // digit make 50 digits, here 48 zeros followed by "11".
    EXPECT_EQ(combined.size(), 50);
    EXPECT_TRUE(combined.endsWith("11"));
    EXPECT_EQ(combined.count('0'), 48);
}

// The lists are exact, order included, so a new visible row or a moved one fails here. All objects
// are new and unbound, which makes these the starting rows of each class.
TEST(TovraRelation, WhichRowsEachClassShows)
{
    EXPECT_EQ(VisibleRowsOf(TPropTovraZone()),
              QStringList({"User_Key", "User_Key_Type", "User_Key_Function", "ZoneName", "Zone_Type",
                           "Message_Line_1", "Message_Line_2", "Coder1", "Coder2", "Coder3", "Coder4", "Byte_Pool"}));
    EXPECT_EQ(VisibleRowsOf(TPropTovraNACZone()),
              QStringList({"NAC_Type", "NAC_Class", "Message_Line_1", "Message_Line_2"}));
    EXPECT_EQ(VisibleRowsOf(TPropTovraEvent()), QStringList({"Event"}));
    EXPECT_EQ(VisibleRowsOf(TPropTovraAnnunciator()),
              QStringList({"Annunciator_Type", "Expanders", "Message_Line_1", "Message_Line_2"}));
    EXPECT_EQ(VisibleRowsOf(TPropTovraPrinter()), QStringList({"Printer_Type"}));
    EXPECT_EQ(VisibleRowsOf(TPropTovraOffPremiseDefaults()), QStringList({"Swinger_Shut_Down"}));
    EXPECT_EQ(VisibleRowsOf(TPropTovraCorrelation()),
              QStringList({"User_Key", "User_Key_Type", "User_Key_Function", "Correlation_Name",
                           "Activation_Count", "Delay", "InSuite_Signal_Silence"}));
    EXPECT_EQ(VisibleRowsOf(TPropUserKey()),
              QStringList({"User_Key_Function", "Correlation_Groups", "Correlation_Devices"}));
}

TEST(TovraRelation, CaptionsTextsAndHelpPages)
{
    TPropTovraZone zone;
    EXPECT_EQ(zone.GetErrorText("Coder3", 1), "Value must be between 0 and 99");
    EXPECT_EQ(zone.GetErrorText("Coder1", 2), "Value must be between 0 and 99");
    EXPECT_EQ(zone.GetMaxLength("Coder4", 0), 2);
    EXPECT_EQ(zone.GetEnumCaption("Zone_Type", "szWaterFlow"), "WaterFlow");

    TPropTovraNACZone nac;
    EXPECT_EQ(nac.GetEnumCaption("NAC_Type", "ntCorvane_Audible_Silence"), "Corvane - Silenceable");
    EXPECT_EQ(nac.GetEnumCaption("NAC_Type", "ntTemporal_Non_Silenceable"), "Temporal - Nonsilenceable");
    EXPECT_TRUE(nac.IsEnumSorted("NAC_Type"));
    QStringList captions;
    // The captions are gathered through the enum's own table, so a constant added later takes part
    // without a change here.
    const TEnumInfo &types = EnumInfoOf<TTovraNACType>();
    for (int i = 0; i < types.Count(); ++i)
        captions.append(nac.GetEnumCaption("NAC_Type", types.Name(i)));
    // Sorts a local copy the way a sorted list would look, without regard to case; the enum's own
    // order does not matter for the two checks below.
    std::sort(captions.begin(), captions.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(captions.first(), "City Tie");
    EXPECT_EQ(captions.last(), "Temporal - Silenceable");

    TPropTovraPrinter printer;
    EXPECT_EQ(printer.Name(), "Printer");
    EXPECT_EQ(printer.GetEnumCaption("Printer_Type", "ptNone"), "None / QORV");

    TPropTovraOffPremiseDefaults offPremise;
    EXPECT_EQ(offPremise.GetErrorText("Swinger_Shut_Down", 2), "Swinger shut down value must be between 0 and 255");

    TPropTovraEvent event;
    event.SetEvent("AC Power");
    // The page name comes from the event's text, with the blank replaced by an underscore, while
    // other rows such as ID use the property name.
    EXPECT_TRUE(event.GetHelpUrl("Event").endsWith("Tovra/Event_AC_Power_Event.HTM")) << event.GetHelpUrl("Event").toStdString();
    EXPECT_TRUE(event.GetHelpUrl("ID").endsWith("Tovra/Event_ID.HTM"));
    EXPECT_EQ(event.Byte_Pool(), QString(96, '0'));
    EXPECT_TRUE(event.IsReadOnly("Event"));
}

// The objects are filled while unbound and keep what they get. Once the callbacks are set, a store
// is reported with the index and a read asks the owner, even for a value stored before.
TEST(TovraIndexed, UnboundObjectsKeepTheirValuesAndBoundOnesReportByIndex)
{
    TPropTovraNACZone nac;
    TPropTovraAnnunciator annunciator;
    TPropTovraEvent event;
    nac.SetMessage_Line_1("Lobby");
    annunciator.SetExpanders(TNumExpanders::ne2);
    event.SetEvent("AC Power");
    EXPECT_EQ(nac.Message_Line_1(), "Lobby");
    EXPECT_EQ(annunciator.Expanders(), TNumExpanders::ne2);
    EXPECT_EQ(event.Event(), "AC Power");

    QStringList told;
    nac.SetIndex(3);
    nac.OnIndexChange = [&](int index, const QString &name, const QString &text) {
        told.append(QStringLiteral("%1 %2 %3").arg(index).arg(name, text));
        return true;
    };
    // Only NAC_Type is answered, and the text for any other name is left untouched. The earlier
    // "Lobby" therefore does not come back: an unanswered text reads empty, whereas an unanswered
    // integer of the dialer keeps its value.
    nac.OnIndexGetValue = [](int index, const QString &name, QString &text) {
        if (name == "NAC_Type")
            text = index == 3 ? "ntCity_Tie" : "";
    };
    nac.SetNAC_Class(TClassType::A);
    EXPECT_EQ(told, QStringList({"3 NAC_Class A"}));
    EXPECT_EQ(nac.NAC_Type(), TTovraNACType::ntCity_Tie);
    EXPECT_EQ(nac.Message_Line_1(), "") << "a name the owner leaves alone reads empty";
}

// UsageCount is kept in the object alone: neither the store nor the read may reach the owner. The
// signal silence store at the end shows that the owner is in fact bound, so the two empty lists
// mean something.
TEST(TovraCorrelation, TheUsageCountReachesNoOwner)
{
    TPropTovraCorrelation group;
    TRecordingOwner owner;
    owner.Bind(group);
    group.SetUsageCount(7);
    EXPECT_EQ(group.UsageCount(), 7);
    EXPECT_TRUE(owner.Told.isEmpty());
    EXPECT_TRUE(owner.Asked.isEmpty());
    group.SetInSuite_Signal_Silence(true);
    // A bool crosses as the word "True", with a capital letter.
    EXPECT_EQ(owner.Values["InSuite_Signal_Silence"], "True");
}

} // namespace
} // namespace qorv::test
