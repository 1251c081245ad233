// The panel settings of an addressable panel.
#include "TovraTestSupport.h"

#include "properties/PropTovraCorrelation.h"
#include "properties/PropTovraDialer.h"
#include "properties/PropTovraPanel.h"
#include "properties/PropTovraZone.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace qorv::test {
namespace {

// These rows stay hidden whether daylight saving is on or off; only the DST row follows the
// switch. The test below checks them in both states.
const QStringList DstRows = {"DST_ADjustment",    "DST_Start_Month", "DST_End_Month",
                             "DST_Start_Week",    "DST_End_Week",    "DST_Start_Weekday",
                             "DST_End_Weekday",   "DST_Start_Hour",  "DST_End_Hour"};

// The class has 58 properties but lists 30, so a visible row's position is not its position in the
// property table. DST is still among the rows because nothing has read or stored
// Daylight_Saving_Time yet.
TEST(TovraPanel, AnUnboundObjectHoldsItsInitialValuesAndThirtyRows)
{
    TPropTovraPanel panel;
    EXPECT_EQ(panel.AC_Fail_Delay(), TTovraACFailDelay::sa15_hours);
    EXPECT_EQ(panel.Auto_Signal_Silence(), TTovraAutoSignalSilence::si30);
    EXPECT_EQ(panel.In_Suite_Auto_Signal_Silence_Timer(), TTovraInSuiteAutoSignalSilenceTimer::isss10);
    EXPECT_EQ(panel.Reset_Inhibit(), TTovraResetInhibit::ri1_Minute);
    EXPECT_EQ(panel.Zone_Resound(), TNoYes::Yes);
    EXPECT_EQ(panel.Event_Notification(), TEventNotification::enZoneDevice);
    EXPECT_EQ(panel.Day_Start(), "06:00");
    EXPECT_EQ(panel.Night_Start(), "00:01");
    EXPECT_EQ(panel.Version(), "1");
    EXPECT_EQ(panel.Connection_Type(), TConnectionType::ctModem);
    EXPECT_EQ(panel.PropClass().Properties().size(), 58u);

    EXPECT_EQ(VisibleRowsOf(panel),
              QStringList({"Model", "Panel_Name", "Firmware_Version", "Database_Version", "Start_Date",
                           "Last_Modified", "AC_Fail_Delay", "Annunciator_Class", "Auto_Signal_Silence",
                           "In_Suite_Auto_Signal_Silence_Timer", "Aux_Reset", "Daylight_Saving_Time", "DST",
                           "Day_Start", "Night_Start", "Event_Notification", "Gateway1", "IP1", "SubNetMask1",
                           "Language", "Marketplace", "Number_of_Loops", "Password", "Level_1_Password",
                           "Level_2_Password", "Annunciator_Password", "Reset_Inhibit", "Zone_Resound",
                           "Panel_Lock_Remote_Read", "Voltage"}));
}

TEST(TovraPanel, TheDaylightSavingRowFollowsTheSwitch)
{
    TPropTovraPanel panel;
    int listChanges = 0;
    panel.OnPropertyListChanged = [&](TPropBase *) { ++listChanges; };

    // Even unbound, reading the switch applies its value: No hides the DST row and reports one
    // change of the list.
    EXPECT_EQ(panel.Daylight_Saving_Time(), TNoYes::No);
    EXPECT_FALSE(VisibleRowsOf(panel).contains("DST"));
    EXPECT_EQ(listChanges, 1);

    panel.SetDaylight_Saving_Time(TNoYes::Yes);
    const QStringList rows = VisibleRowsOf(panel);
    ASSERT_TRUE(rows.contains("DST"));
    // A row shown again returns to its place in the table directly after the switch and is not
    // added at the end.
    EXPECT_EQ(rows.indexOf("DST"), rows.indexOf("Daylight_Saving_Time") + 1);
    for (const QString &name : DstRows)
        EXPECT_TRUE(panel.IsHidden(name)) << name.toStdString();

    // Pulled from the document, the row follows too; DST itself never asks the owner.
    TRecordingOwner owner;
    owner.Values["Daylight_Saving_Time"] = "No";
    owner.Bind(panel);
    EXPECT_EQ(panel.Daylight_Saving_Time(), TNoYes::No);
    EXPECT_FALSE(VisibleRowsOf(panel).contains("DST"));
    EXPECT_EQ(panel.DST(), TNoYes::No);
    EXPECT_FALSE(owner.Asked.contains("DST"));
    for (const QString &name : DstRows)
        EXPECT_TRUE(panel.IsHidden(name)) << name.toStdString();
}

// Reads Property of a fresh object of class Object bound to a recording owner; gives the names asked.
template <class Object>
QStringList NamesAskedFor(const QString &property)
{
    // A new object and owner for each call, so that the list holds only the names this one read
    // asked for.
    Object object;
    TRecordingOwner owner;
    owner.Bind(object);
    object.GetPropText(property);
    return owner.Asked;
}

// The name given to the owner can differ from the property name, often just in case, and owners
// look values up by exact spelling. An empty list means that the property is read without asking;
// Voltage stands for the plain case where both names agree.
TEST(TovraPanel, OwnerNamesAreTheContractsSpelling)
{
    const struct {
        // A plain function pointer is enough, because each instance of the template already fixes
        // the class to create.
        QStringList (*read)(const QString &);
        const char *property;
        QStringList asked;
    } cases[] = {
        {NamesAskedFor<TPropTovraPanel>, "Marketplace", {"MarketPlace"}},
        {NamesAskedFor<TPropTovraPanel>, "Reset_Inhibit", {"Reset_inhibit"}},
        {NamesAskedFor<TPropTovraPanel>, "Panel_Lock_Remote_Read", {"PANEL_LOCK_REMOTE_READ"}},
        {NamesAskedFor<TPropTovraZone>, "PRE_ALARM_Correlation", {"Pre_Alarm_Correlation"}},
        {NamesAskedFor<TPropTovraDialer>, "Ground_Fault", {"GROUND_FAULT"}},
        {NamesAskedFor<TPropTovraDialer>, "Blind_Call_Dial", {"BLIND_CALL_DIAL"}},
        {NamesAskedFor<TPropTovraPanel>, "DST", {}},
        {NamesAskedFor<TPropTovraPanel>, "Voltage", {"Voltage"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.read(c.property), c.asked) << c.property;

    // Values cross as their names.
    TPropTovraPanel panel;
    TRecordingOwner owner;
    owner.Bind(panel);
    panel.SetConnection_Type(TConnectionType::ctTcpIp);
    // This is already the initial value, yet the store must reach the owner: setters do not skip a
    // value that is unchanged.
    panel.SetAC_Fail_Delay(TTovraACFailDelay::sa15_hours);
    panel.SetDST_Start_Hour(7);
    EXPECT_EQ(owner.Values["Connection_Type"], "ctTcpIp");
    EXPECT_EQ(owner.Values["AC_Fail_Delay"], "sa15_hours");
    EXPECT_EQ(owner.Values["DST_Start_Hour"], "7");
}

// A panel's correlation groups, each reporting its stores.
class TFakeCorrelations : public ITovraCorrelations
{
public:
    TFakeCorrelations()
    {
        for (int i = 0; i < 200; ++i) {
            auto group = std::make_unique<TPropTovraCorrelation>();
            // Set before the callback is attached, so that preparing the groups leaves no entry in
            // Reports.
            group->SetInSuite_Signal_Silence(true);
            // The index is captured by value, as the loop variable is gone when the group reports.
            // The captured this ties the groups to the object's address, so it must not be copied
            // or moved.
            group->OnChange = [this, i](TPropBase *, const QString &name, const QString &text) {
                Reports.append(QStringLiteral("%1 %2 %3").arg(i).arg(name, text));
                return true;
            };
            Groups.push_back(std::move(group));
        }
    }
    // The highest valid index, not the number of groups, which is 200.
    int MaxCorrelationIndex() const override { return 199; }
    // An index outside the list throws std::out_of_range, so a loop that runs too far fails the
    // test.
    TPropTovraCorrelation &CorrelationAt(int Index) override { return *Groups.at(std::size_t(Index)); }

    std::vector<std::unique_ptr<TPropTovraCorrelation>> Groups;
    QStringList Reports;
};

// Switching the timer off clears groups 0 to 198, which makes 199 reports, and leaves group 199 as
// it was. Setting another time touches no group.
TEST(TovraPanel, SwitchingTheInSuiteTimerOffClearsTheGroupsButTheLast)
{
    TFakeCorrelations correlations;
    TPropTovraPanel panel;
    // The panel gets only a pointer; the groups are declared first so that they outlive it.
    panel.SetCorrelations(&correlations);

    panel.SetIn_Suite_Auto_Signal_Silence_Timer(TTovraInSuiteAutoSignalSilenceTimer::isss3);
    EXPECT_TRUE(correlations.Reports.isEmpty());

    panel.SetIn_Suite_Auto_Signal_Silence_Timer(TTovraInSuiteAutoSignalSilenceTimer::isssOff);
    ASSERT_EQ(correlations.Reports.size(), 199);
    EXPECT_EQ(correlations.Reports.first(), "0 InSuite_Signal_Silence False");
    EXPECT_EQ(correlations.Reports.last(), "198 InSuite_Signal_Silence False");
    EXPECT_FALSE(correlations.Groups[198]->InSuite_Signal_Silence());
    EXPECT_TRUE(correlations.Groups[199]->InSuite_Signal_Silence());

    // Also when the document's value is pulled in.
    correlations.Reports.clear();
    TRecordingOwner owner;
    owner.Values["In_Suite_Auto_Signal_Silence_Timer"] = "isssOff";
    owner.Bind(panel);
    EXPECT_EQ(panel.In_Suite_Auto_Signal_Silence_Timer(), TTovraInSuiteAutoSignalSilenceTimer::isssOff);
    // All 199 report again although they were already cleared: the groups are written without
    // looking at their present value.
    EXPECT_EQ(correlations.Reports.size(), 199);
    EXPECT_TRUE(owner.Told.isEmpty()) << "a pulled value is not reported back";
}

TEST(TovraPanel, MetadataOfTheTable)
{
    TPropTovraPanel panel;
    // The blank at the end belongs to the caption and must be kept.
    EXPECT_EQ(panel.GetEnumCaption("Event_Notification", "enDevice"), "Device ");
    EXPECT_EQ(panel.GetPropCaption("Database_Version"), "DataBase Version");
    EXPECT_EQ(panel.GetEnumCaption("AC_Fail_Delay", "sa15_hours"), "15 hours");
    EXPECT_EQ(panel.GetEnumCaption("Auto_Signal_Silence", "si5"), "5 Minutes");
    EXPECT_EQ(panel.GetEnumCaption("In_Suite_Auto_Signal_Silence_Timer", "isss1"), "1 Minute");
    EXPECT_EQ(panel.GetEnumCaption("Voltage", "vo230"), "230");
    EXPECT_EQ(panel.GetEnumCaption("Language", "PT_BR"), "Portuguese");
    EXPECT_EQ(panel.GetErrorText("Panel_Name", 0), "Panel name must be less than 33 characters");
    EXPECT_EQ(panel.GetErrorText("DST_Start_Hour", 1), "value must be between 0 and 23");
    EXPECT_EQ(panel.GetErrorText("DST_End_Hour", 2), "value must be between 0 and 23");
    EXPECT_EQ(panel.GetErrorText("DST_ADjustment", 2), "Adjustment value must be from 0 to 255");
    EXPECT_EQ(panel.GetMaxValue("DST_ADjustment"), 255);
    EXPECT_EQ(panel.GetEditorKind("DST"), 14);
    EXPECT_EQ(panel.GetEditorKind("SubNetMask1"), 9);
    EXPECT_EQ(panel.GetEditorKind("Gateway1"), 8);
    EXPECT_EQ(panel.GetPropCaption("SubNetMask1"), "Subnet Mask");
    EXPECT_EQ(panel.GetMaxValue("IP4"), 255);
    EXPECT_EQ(panel.GetEditorKind("Annunciator_Password"), 12);
    EXPECT_TRUE(panel.IsReadOnly("Model"));
    // Old_Password is secret like the others but is left out of the length checks below.
    for (const char *name : {"Password", "Old_Password", "Level_1_Password", "Level_2_Password", "Annunciator_Password"})
        EXPECT_TRUE(panel.IsSecret(name)) << name;
    for (const char *name : {"Password", "Level_1_Password", "Level_2_Password", "Annunciator_Password"}) {
        EXPECT_EQ(panel.GetMinLength(name), 4) << name;
        EXPECT_EQ(panel.GetErrorText(name, 0), "Password must be 4 digits long") << name;
    }
    EXPECT_FALSE(panel.IsSecret("Panel_Name"));
    // The name is given with a blank here, and the page is still found under its underscore form.
    EXPECT_TRUE(panel.GetHelpUrl("Panel Name").endsWith("Tovra/Panel_Panel_Name.HTM"));
}

} // namespace
} // namespace qorv::test
