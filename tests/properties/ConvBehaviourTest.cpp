// The accessors of the conventional property sets that have rules of their own, and the names that
// reach the owner.
#include "ConvTestSupport.h"

#include "properties/PropBromDialer.h"
#include "properties/PropBromPanel.h"
#include "properties/PropBromZones.h"
#include "properties/PropRemoteModule.h"

#include <gtest/gtest.h>

namespace qorv {
namespace {

using test::RowNames;
using test::TIndexOwner;
using test::TNameOwner;

// The read-only mark of CallBack_Number is a by-product of reading or setting CallBack_Enable.
// Changing the owner's value alone does not move it, so the test calls the getter before it checks
// the mark.
TEST(ConvDialer, CallBackNumberIsWritableOnlyWhileCallBackIsEnabled)
{
    TPropDialer dialer;
    EXPECT_FALSE(dialer.IsReadOnly("CallBack_Number")); // until the flag is first stored

    TNameOwner owner;
    // Bind connects the object to the owner: reads are answered from Values, and writes are
    // recorded in Changes as "name=value".
    owner.Bind(dialer);
    owner.Values["CallBack_Enable"] = "No";
    EXPECT_EQ(dialer.CallBack_Enable(), TNoYes::No);
    EXPECT_TRUE(dialer.IsReadOnly("CallBack_Number"));
    owner.Values["CallBack_Enable"] = "Yes";
    EXPECT_EQ(dialer.CallBack_Enable(), TNoYes::Yes);
    EXPECT_FALSE(dialer.IsReadOnly("CallBack_Number"));

    // The setter updates the mark as well, so no read is needed after it.
    dialer.SetCallBack_Enable(TNoYes::No);
    EXPECT_EQ(owner.Changes.last(), "CallBack_Enable=No");
    EXPECT_TRUE(dialer.IsReadOnly("CallBack_Number"));
}

TEST(ConvIndexed, AccountsTalkToTheOwnerWithTheirIndex)
{
    TPropAccount account;
    TIndexOwner owner;
    owner.Bind(account);
    // The index goes along with every request, so index 2 turns the read into "2:Account_ID" and
    // the write into "2:Retry_Count=7".
    account.SetIndex(2);
    owner.Values["Account_ID"] = "12AB";
    EXPECT_EQ(account.Account_ID(), "12AB");
    account.SetRetry_Count(7);
    EXPECT_EQ(owner.Asked, QStringList({"2:Account_ID"}));
    EXPECT_EQ(owner.Changes, QStringList({"2:Retry_Count=7"}));
    EXPECT_FALSE(account.OnChange); // the base pair stays unused
}

TEST(ConvIndexed, SystemAndNACEventsUseTheirOwnPairs)
{
    TIndexOwner zoneOwner, systemOwner, nacOwner;
    TPropIDCEvent zoneEvent;
    TPropSystemEvent systemEvent;
    TPropNACEvent nacEvent;
    TPropBromSystemEvent bromSystemEvent;
    TPropBromNACEvent bromNacEvent;
    zoneOwner.Bind(zoneEvent);
    // An indexed pair bound to these classes is never fired.
    zoneOwner.Bind(systemEvent);
    zoneOwner.Bind(nacEvent);
    // These classes have event pairs of their own, and they must be set by hand because Bind fills
    // only the indexed pair. Objects that are only written to below get just a change handler.
    systemEvent.OnSystemEventChange = systemOwner.ChangeHandler();
    systemEvent.OnSystemEventGetValue = systemOwner.GetValueHandler();
    bromSystemEvent.OnSystemEventChange = systemOwner.ChangeHandler();
    nacEvent.OnNACEventChange = nacOwner.ChangeHandler();
    bromNacEvent.OnNACEventChange = nacOwner.ChangeHandler();
    // The index lives in the common base class, so one loop sets it for all five.
    for (TPropIndexed *event : std::initializer_list<TPropIndexed *>{&zoneEvent, &systemEvent, &nacEvent,
                                                                      &bromSystemEvent, &bromNacEvent})
        event->SetIndex(3);

    zoneEvent.SetCID("111");
    systemEvent.SetCID("222");
    nacEvent.SetCID("333");
    bromSystemEvent.SetAct_42_Digit_1("4");
    bromNacEvent.SetRes_42_Digit_2("Z");
    systemOwner.Values["Account"] = "Both";
    EXPECT_EQ(systemEvent.Account(), TAccountType::Both);

    // zoneOwner is bound to three objects but hears only from the zone event. The other two report
    // to their own owners.
    EXPECT_EQ(zoneOwner.Changes, QStringList({"3:CID=111"}));
    EXPECT_EQ(systemOwner.Changes, QStringList({"3:CID=222", "3:Act_42_Digit_1=4"}));
    EXPECT_EQ(nacOwner.Changes, QStringList({"3:CID=333", "3:Res_42_Digit_2=Z"}));
    EXPECT_EQ(systemOwner.Asked, QStringList({"3:Account"}));
    EXPECT_TRUE(zoneOwner.Asked.isEmpty());
}

TEST(ConvBanner, EveryAccessNamesItsLine)
{
    TPropBanner banner;
    TIndexOwner owner;
    owner.Bind(banner);
    QStringList lines;
    banner.OnLineChange = [&](int index, const QString &text) { lines.append(QStringLiteral("%1:%2").arg(index).arg(text)); };

    owner.Values["Line_2"] = "ABC";
    // No index is set beforehand: reading Line_2 itself chooses index 2. The read also fires
    // OnLineChange with the value it fetched.
    EXPECT_EQ(banner.Line_2(), "ABC");
    EXPECT_EQ(owner.Asked, QStringList({"2:Line_2"}));
    EXPECT_EQ(lines, QStringList({"2:ABC"}));

    banner.SetLine_1("Lobby");
    EXPECT_EQ(owner.Changes, QStringList({"1:Line_1=Lobby"}));
    EXPECT_EQ(lines.last(), "1:Lobby");
    // The object stays on the line accessed last, so the index has moved from 2 to 1.
    EXPECT_EQ(banner.Index(), 1);
}

TEST(ConvHelp, EventPagesUseTheEventNameAndKeepBlanks)
{
    TPropIDCEvent event;
    TIndexOwner owner;
    owner.Bind(event);
    EXPECT_TRUE(event.GetHelpUrl("_42_Event_Digit_1").endsWith("Kelm_CONV/Event_IDC_42_Event_Digit_1.HTM"));
    owner.Values["Event"] = "Alarm";
    EXPECT_TRUE(event.GetHelpUrl("Event").endsWith("Kelm_CONV/Event_IDC_Alarm_Event.HTM"))
        << event.GetHelpUrl("Event").toStdString();
    // The event name goes into the page name unchanged, so "Alarm Verify" keeps its blank.
    // Replacing blanks here, as the base rule does, would change the page asked for.
    owner.Values["Event"] = "Alarm Verify";
    EXPECT_TRUE(event.GetHelpUrl("Event").endsWith("Kelm_CONV/Event_IDC_Alarm Verify_Event.HTM"));
    EXPECT_TRUE(event.GetHelpUrl("Event").startsWith("its:"));

    TPropSystemEvent systemEvent;
    EXPECT_TRUE(systemEvent.GetHelpUrl("CID").endsWith("Kelm_CONV/Event_System_CID.HTM"));
    // The Brom classes point to the Kelm_PLUS folder and the others to Kelm_CONV, with the same
    // pattern for the page name.
    TPropBromNACEvent bromEvent;
    EXPECT_TRUE(bromEvent.GetHelpUrl("Act_42_Digit_1").endsWith("Kelm_PLUS/Event_NAC_Act_42_Digit_1.HTM"));
    TPropRestoreEvent restore;
    // A slash and a blank in the property name are kept here too.
    EXPECT_TRUE(restore.GetHelpUrl("NAC 4/2").endsWith("Kelm_CONV/Event_Restore_NAC 4/2.HTM"));
    // The base rule elsewhere: blanks become underscores.
    TPropPanel panel;
    EXPECT_TRUE(panel.GetHelpUrl("Panel Name").endsWith("Kelm_CONV/Panel_Panel_Name.HTM"));
    TPropBromBanner bromBanner;
    EXPECT_TRUE(bromBanner.GetHelpUrl("Line_1").endsWith("Kelm_PLUS/BANNER_Line_1.HTM"));
    TPropRemoteModule module;
    // The remote module uses neither folder nor class prefix: the property name alone is the page.
    EXPECT_EQ(module.GetHelpUrl("Brask_A"), "its:Brask_A.HTM");
}

TEST(ConvBromPanel, ShowsSeventeenRowsAndNeverTheAuxPowerReset)
{
    TPropBromPanel panel;
    EXPECT_EQ(panel.GetPropertyCount(), 17);
    // Asking for these two rows has no effect. Dialer_Model below does obey the same call, so the
    // refusal belongs to the two names and not to SetPropertyVisible.
    panel.SetPropertyVisible("Aux_Power_Reset", true);
    panel.SetPropertyVisible("Old_Passcode", true);
    EXPECT_FALSE(RowNames(panel).contains("Aux_Power_Reset"));
    EXPECT_FALSE(RowNames(panel).contains("Old_Passcode"));
    panel.SetPropertyVisible("Dialer_Model", true);
    // Once shown, the row takes a fixed place, index 12, and is not added at the end.
    EXPECT_EQ(RowNames(panel).at(12), "Dialer_Model");
}

TEST(ConvBromPanel, ModeChangesAreValidatedAlsoWithValidationOff)
{
    TPropBromPanel panel;
    TNameOwner owner;
    owner.Bind(panel);
    QStringList validated;
    // Returning true accepts the change. The names are collected so that the number of calls can
    // be checked as well.
    panel.OnValidate = [&](const void *, const QString &name) {
        validated.append(name);
        return true;
    };
    panel.SetValidateOnChange(false);
    panel.SetHolvo_Mode(THolvoCommonMode::Matrix);
    EXPECT_EQ(validated, QStringList({"Holvo_Mode"}));
    panel.SetValidateOnChange(true);
    validated.clear();
    panel.SetHolvo_Mode(THolvoCommonMode::Common_Alarm);
    // With the flag on the name comes twice: once from the validation these two modes always make,
    // and once from the ordinary one controlled by the flag.
    EXPECT_EQ(validated, QStringList({"Holvo_Mode", "Holvo_Mode"}));
    validated.clear();
    panel.SetPanel_Operating_Mode(TPanelOperatingMode::FACom);
    EXPECT_EQ(validated, QStringList({"Panel_Operating_Mode", "Panel_Operating_Mode"}));

    // A read stores the owner's value without validating.
    validated.clear();
    owner.Values["Holvo_Mode"] = "Matrix";
    EXPECT_EQ(panel.Holvo_Mode(), THolvoCommonMode::Matrix);
    EXPECT_TRUE(validated.isEmpty());
    // Other settings validate only as the flag says.
    panel.SetValidateOnChange(false);
    panel.SetAC_Fail_Delay(4);
    EXPECT_TRUE(validated.isEmpty());
}

TEST(ConvBromNAC, SilenceableFollowsTheOutputType)
{
    TPropBromNACZone nac;
    TIndexOwner owner;
    owner.Bind(nac);
    nac.SetIndex(1);
    // The owner starts with class B and a silenceable output, so the No further down can come only
    // from the output type.
    owner.Values = {{"Output_Type", "ppB"}, {"NAC_Class", "ppB"}, {"Silenceable", "Yes"}};

    nac.SetOutput_Type(TBromOutputType::ppCity_Tie);
    owner.Changes.clear();
    // Changes was cleared after the setter, so the write of Silenceable=No comes from this read.
    // Reading Output_Type is therefore not free of side effects: it can change another property
    // and its read-only mark.
    EXPECT_EQ(nac.Output_Type(), TBromOutputType::ppCity_Tie);
    EXPECT_EQ(owner.Changes, QStringList({"1:Silenceable=No"}));
    EXPECT_EQ(nac.Silenceable(), TNoYes::No);
    EXPECT_TRUE(nac.IsReadOnly("Silenceable"));

    // Class B: another output type frees it again.
    owner.Values["Output_Type"] = "ppTemporal";
    // The mark follows only when Output_Type is read. Changing the owner's value by itself would
    // leave Silenceable read-only.
    EXPECT_EQ(nac.Output_Type(), TBromOutputType::ppTemporal);
    EXPECT_FALSE(nac.IsReadOnly("Silenceable"));

    // Class A: the mark stays as it is.
    owner.Values["Output_Type"] = "ppCoder";
    // The result is not used: the call is there to set the mark again, as ppCoder also makes
    // Silenceable read-only. It must come before the switch to class A, where a read with
    // ppTemporal no longer frees it.
    nac.Output_Type();
    owner.Values["NAC_Class"] = "ppA";
    owner.Values["Output_Type"] = "ppTemporal";
    nac.Output_Type();
    EXPECT_TRUE(nac.IsReadOnly("Silenceable"));
}

TEST(ConvBromNAC, OutputTypeAndClassChangesAreValidatedAlsoWithValidationOff)
{
    TPropBromNACZone nac;
    QStringList validated;
    nac.OnValidate = [&](const void *, const QString &name) {
        validated.append(name);
        return true;
    };
    nac.SetValidateOnChange(false);
    nac.SetNAC_Class(TBromClassType::ppA);
    nac.SetOutput_Type(TBromOutputType::ppCorvane);
    nac.SetDescription("x");
    // With the flag off each of the two is validated once, and the description not at all.
    EXPECT_EQ(validated, QStringList({"NAC_Class", "Output_Type"}));
}

TEST(ConvBromDialer, AddedPropertiesUseUpperCaseOwnerNames)
{
    TPropBromDialer dialer;
    TNameOwner owner;
    owner.Bind(dialer);
    // Each row gives the property name, the name the owner must see, and a value. The two names
    // differ only in case, even for the unusual spelling "DST_ADjustment".
    const struct
    {
        const char *Property, *OwnerName, *Value;
    } cases[] = {
        {"Account_1_Restore", "ACCOUNT_1_RESTORE", "No"},
        {"Account_2_Restore", "ACCOUNT_2_RESTORE", "No"},
        {"Ground_Fault", "GROUND_FAULT", "No"},
        {"Blind_Call_Dial", "BLIND_CALL_DIAL", "No"},
        {"Test_Message_Frequency", "TEST_MESSAGE_FREQUENCY", "12"},
        {"DST_ADjustment", "DST_ADJUSTMENT", "30"},
        {"DST_Start_Month", "DST_START_MONTH", "March"},
        {"DST_End_Month", "DST_END_MONTH", "November"},
        {"DST_Start_Week", "DST_START_WEEK", "Second"},
        {"DST_End_Week", "DST_END_WEEK", "First"},
        {"DST_Start_Weekday", "DST_START_WEEKDAY", "Monday"},
        {"DST_End_Weekday", "DST_END_WEEKDAY", "Friday"},
        {"DST_Start_Hour", "DST_START_HOUR", "3"},
        {"DST_End_Hour", "DST_END_HOUR", "4"},
    };
    for (const auto &c : cases) {
        // Both lists are emptied for each row, so each comparison sees exactly one write and one
        // read.
        owner.Changes.clear();
        owner.Asked.clear();
        dialer.SetPropText(c.Property, c.Value);
        EXPECT_EQ(owner.Changes, QStringList({QStringLiteral("%1=%2").arg(c.OwnerName, c.Value)}));
        // The value is stored under the upper-case name and read through the property name, so a
        // getter that asked with its own spelling would not find it.
        owner.Values[c.OwnerName] = c.Value;
        EXPECT_EQ(dialer.GetPropText(c.Property), c.Value);
        EXPECT_EQ(owner.Asked, QStringList({c.OwnerName}));
    }
    // The inherited rows keep their own names.
    owner.Changes.clear();
    dialer.SetRings_To_Answer(3);
    EXPECT_EQ(owner.Changes, QStringList({"Rings_To_Answer=3"}));

    // The daylight-saving row is the object's own text.
    owner.Changes.clear();
    owner.Asked.clear();
    dialer.SetDaylight_Saving_Time("rule");
    EXPECT_EQ(dialer.Daylight_Saving_Time(), "rule");
    // Neither the write nor the read reaches the owner, so the text is lost with the object unless
    // someone else stores it.
    EXPECT_TRUE(owner.Changes.isEmpty());
    EXPECT_TRUE(owner.Asked.isEmpty());

    TPropConvBromDialer twin;
    owner.Bind(twin);
    owner.Changes.clear();
    // The property added by this class goes out in its own mixed-case spelling and does not follow
    // the upper-case rule.
    twin.SetConv_Brom_AC_Fail_Delay(9);
    EXPECT_EQ(owner.Changes, QStringList({"Conv_Brom_AC_Fail_Delay=9"}));
}

TEST(ConvBromDialer, HidesTheRuleAndShowsTheIntegerTestFrequency)
{
    TPropBromDialer dialer;
    const QStringList rows = RowNames(dialer);
    // The comparison ignores case, so a row that came back in another spelling would still be
    // found.
    for (const char *hidden : {"DST_ADjustment", "DST_Start_Month", "DST_End_Month", "DST_Start_Week", "DST_End_Week",
                               "DST_Start_Weekday", "DST_End_Weekday", "DST_Start_Hour", "DST_End_Hour",
                               "Transmission_Test_Frequency"})
        EXPECT_FALSE(rows.contains(hidden, Qt::CaseInsensitive)) << hidden;
    EXPECT_TRUE(rows.contains("Test_Message_Frequency"));
    // The visible row takes over the caption of the hidden Transmission_Test_Frequency, so the
    // user still sees one row of that name. Its highest value is 45.
    EXPECT_EQ(dialer.GetPropCaption("Test_Message_Frequency"), "Transmission Test Frequency");
    EXPECT_EQ(dialer.GetMaxValue("Test_Message_Frequency"), 45);
    EXPECT_TRUE(dialer.GetHelpUrl("Phone_Number").endsWith("Kelm_PLUS/Dialer_Phone_Number.HTM"));

    // The two account classes differ in this row: the first hides Send_Restoral and the second
    // shows it.
    EXPECT_FALSE(RowNames(TPropConvBromDialerAccount()).contains("Send_Restoral"));
    EXPECT_TRUE(RowNames(TPropBromAccount()).contains("Send_Restoral"));
}

TEST(ConvRemoteModule, ValuesComeFromTheOwnerAndFailuresStayInside)
{
    TPropRemoteModule module;
    QStringList names;
    module.ListPublishedProperties(names);
    ASSERT_EQ(names.size(), 14);
    // No owner is connected yet, so each of the 14 values reads as "Unknown".
    for (const QString &name : names) {
        EXPECT_EQ(module.GetPropText(name), "Unknown") << name.toStdString();
        EXPECT_TRUE(module.IsReadOnly(name));
    }

    TNameOwner owner;
    module.OnModuleChange = owner.ChangeHandler();
    module.OnModuleGetValue = owner.GetValueHandler();
    owner.Values["Holvo3_B"] = "Present";
    EXPECT_EQ(module.Holvo3_B(), TRemoteModule::Present);
    // The read-only mark does not block the setter: the change still reaches the owner.
    module.SetHolvo3_B(TRemoteModule::Not_Present);
    EXPECT_EQ(owner.Asked, QStringList({"Holvo3_B"}));
    EXPECT_EQ(owner.Changes, QStringList({"Holvo3_B=Not_Present"}));

    // The owner now fails for this name. The getter swallows the failure and returns the value it
    // holds, which is still Unknown because nothing has been read successfully.
    owner.FailFor = "Holvo3_A";
    EXPECT_EQ(module.Holvo3_A(), TRemoteModule::Unknown);
    owner.Values["Holvo3_A"] = "Present";
    owner.FailFor.clear();
    EXPECT_EQ(module.Holvo3_A(), TRemoteModule::Present);
    owner.FailFor = "Holvo3_A";
    // The successful read before has stored Present, so the same failure now gives Present and not
    // Unknown.
    EXPECT_NO_THROW(EXPECT_EQ(module.Holvo3_A(), TRemoteModule::Present));
}

TEST(ConvRemoteModule, AHolderCopiesTheValuesBack)
{
    TPropRemoteModule panelModule;
    TNameOwner document;
    panelModule.OnModuleChange = document.ChangeHandler();
    panelModule.OnModuleGetValue = document.GetValueHandler();
    document.Values["Drimo2_B"] = "Present";

    // The holder has no owner, so it answers from its own stored values and keeps them while the
    // document changes.
    TPropRemoteModule holder;
    holder.AssignFrom(panelModule);
    EXPECT_EQ(holder.Drimo2_B(), TRemoteModule::Present);
    document.Values.clear(); // the document is reloaded
    // Copying back goes through the change handler, which is how the value returns to the emptied
    // document. Both handlers must still be connected at this point.
    panelModule.AssignFrom(holder);
    EXPECT_EQ(document.Values.value("Drimo2_B"), "Present");
}

} // namespace
} // namespace qorv
