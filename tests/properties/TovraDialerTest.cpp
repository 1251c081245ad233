// Dialers, accounts and connections of an addressable panel.
#include "TovraTestSupport.h"

#include "properties/PropTCPIP.h"
#include "properties/PropTovraAccount.h"
#include "properties/PropTovraComPort.h"
#include "properties/PropTovraDialer.h"
#include "properties/PropTovraIPAccount.h"
#include "properties/PropTovraIPDialer.h"
#include "properties/PropTovraLoop.h"
#include "properties/PropTovraQORVDialer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace qorv::test {
namespace {

// The two tone level rows exist for the list only while Advance_Configuration is Yes, which takes
// the count from 12 to 14. Both ways of changing the switch are covered: a store through the
// setter, and a value pulled from the owner by the getter.
TEST(TovraDialer, TheToneLevelsFollowTheAdvancedConfiguration)
{
    TPropTovraDialer dialer;
    EXPECT_EQ(dialer.GetPropertyCount(), 12);
    dialer.SetAdvance_Configuration(TNoYes::Yes);
    const QStringList rows = VisibleRowsOf(dialer);
    ASSERT_EQ(rows.size(), 14);
    // Cutting from the switch to the end checks two things at once: the level rows come directly
    // after it, and nothing comes after them.
    EXPECT_EQ(rows.mid(rows.indexOf("Advance_Configuration")),
              QStringList({"Advance_Configuration", "DTML_Level", "DTMT_Level"}));

    // The document's value decides whenever the row is read.
    TRecordingOwner owner;
    owner.Values["Advance_Configuration"] = "No";
    owner.Bind(dialer);
    // This read does more than return a value: it pulls "No" from the owner and takes the two
    // level rows out of the list again, as the next count shows.
    EXPECT_EQ(dialer.Advance_Configuration(), TNoYes::No);
    EXPECT_EQ(dialer.GetPropertyCount(), 12);
    // Captions are still answered for a row that is hidden at this point.
    EXPECT_EQ(dialer.GetPropCaption("DTML_Level"), "DTMF High Tone Level");
    EXPECT_EQ(dialer.GetEnumCaption("DTMT_Level", "mt10"), "10");
    EXPECT_EQ(dialer.Line_1_Cut_Duration(), 3) << "an integer the owner does not give keeps its value";
}

// Every range text of the addressable dialers, accounts and connections.
TEST(TovraDialer, RangeTexts)
{
    using Make = std::function<std::unique_ptr<TPropBase>()>;
    // Factories let one table mix unrelated classes behind TPropBase, and each case gets a fresh
    // object, so no case can see what another one did.
    const Make dialer = [] { return std::make_unique<TPropTovraDialer>(); };
    const Make account = [] { return std::make_unique<TPropTovraAccount>(); };
    const Make ipAccount = [] { return std::make_unique<TPropTovraIPAccount>(); };
    const Make ipDialer = [] { return std::make_unique<TPropTovraIPDialer>(); };
    const Make modem = [] { return std::make_unique<TPropTovraQORVDialer>(); };
    const Make tcpip = [] { return std::make_unique<TPropTCPIP>(); };
    const Make comPort = [] { return std::make_unique<TPropTovraComPort>(); };
    const struct {
        Make make;
        const char *name;
        int min, max;
        const char *text;
    } cases[] = {
        {dialer, "Line_1_Cut_Duration", 10, 120, "Line 1 Cut Duration value must be between 10 and 120"},
        {dialer, "Line_2_Cut_Duration", 10, 120, "Line 2 Cut Duration value must be between 10 and 120"},
        {dialer, "Transmission_Test_Frequency", 0, 45,
         "Transmission test frequency value must be between 0 and 45"},
        {dialer, "Rings_To_Answer", 0, 15, "Rings to answer must be between 0 and 15"},
        {dialer, "Calling_Party_Disconnect", 0, 45, "Calling Party Disconnect value must be between 0 and 45"},
        {dialer, "Dial_Tone_TimeOut", 0, 30, "Dial tone timeout value must be between 0 and 30"},
        {account, "Retry_Time", 1, 45, "Retry Time value must be between 1 and 45"},
        {account, "Retry_Count", 5, 10, "Retry Count value must be between 5 and 10"},
        {ipAccount, "TCP_IP_Port", 1025, 65535, "Port value must be between 1025 and 65535"},
        {ipDialer, "Time_Out", 31, 255, "Time out value must be between 31 and 255"},
        {ipDialer, "Hello_Time", 10, 255, "Hello time must be between 10 and 255"},
        {modem, "Refresh_Rate", 3, 30, "Refresh rate must be between 3 and 30"},
        {tcpip, "Refresh_Rate", 3, 30, "Refresh rate must be between 3 and 30"},
        {comPort, "Refresh_Rate", 3, 30, "Refresh rate must be between 3 and 30"},
        {tcpip, "TCP_IP_Port", 1025, 65535, "Port value must be between 1025 and 65535"},
    };
    for (const auto &c : cases) {
        const auto object = c.make();
        EXPECT_EQ(object->GetMinValue(c.name), c.min) << c.name;
        EXPECT_EQ(object->GetMaxValue(c.name), c.max) << c.name;
        // Codes 1 and 2 must give the same text, so both limits of a range lead to one message.
        // The text repeats the minimum and maximum checked above; a changed limit has to be
        // changed in both places.
        EXPECT_EQ(object->GetErrorText(c.name, 1), c.text) << c.name;
        EXPECT_EQ(object->GetErrorText(c.name, 2), c.text) << c.name;
    }
}

TEST(TovraDialer, AccountsBuildOnTheConventionalAccount)
{
    TPropTovraAccount account;
    EXPECT_EQ(account.GetPropCaption("Send_Restoral"), "Account Restorations");
    EXPECT_EQ(account.GetPropCaption("Account_Reporting"), "Account Reporting");
    EXPECT_TRUE(account.IsReadOnly("Event_Format"));
    EXPECT_EQ(account.GetMaxLength("Primary_Phone", 0), 20);
    EXPECT_EQ(account.GetMaxLength("Secondary_Phone", 0), 20);
    EXPECT_EQ(account.Account_ID(), "FFFF");
    EXPECT_EQ(account.Account_Reporting(), TAccountNotification::Device);
    EXPECT_TRUE(account.GetHelpUrl("Retry_Time").endsWith("Tovra/Account_Retry_Time.HTM"));
    EXPECT_EQ(VisibleRowsOf(account).last(), "Account_Reporting");

    QStringList told;
    // The index is what the owner gets to tell equal objects apart; it comes back as the first
    // part of the report, "2 Account_Reporting Zone".
    account.SetIndex(2);
    account.OnIndexChange = [&](int index, const QString &name, const QString &text) {
        told.append(QStringLiteral("%1 %2 %3").arg(index).arg(name, text));
        return true;
    };
    account.SetAccount_Reporting(TAccountNotification::Zone);
    EXPECT_EQ(told, QStringList({"2 Account_Reporting Zone"}));
}

// The IP objects use a pair of callbacks that pass the sender as well as the index. One handler
// can therefore serve accounts and dialers, whose indexes may be the same.
TEST(TovraDialer, IPAccountsShowFiveRowsAndReportThroughTheirPair)
{
    TPropTovraIPAccount account;
    EXPECT_EQ(VisibleRowsOf(account),
              QStringList({"Account_ID", "IP1", "TCP_IP_Port", "Account_Restoration", "Account_Reporting"}));
    EXPECT_EQ(account.GetEditorKind("IP1"), 8);
    EXPECT_EQ(account.GetMaxLength("TCP_IP_Port", 0), 5);

    // Unbound, it keeps what it is given.
    account.SetIP3(17);
    EXPECT_EQ(account.IP3(), 17);

    struct TCall
    {
        int index;
        TPropBase *sender;
        QString name, text;
    };
    // The lambda below captures this list by reference, so the dialer, which later gets a copy of
    // the same handler, appends to it too.
    std::vector<TCall> calls;
    account.SetIndex(6);
    account.OnIPChange = [&](int index, TPropBase *sender, const QString &name, const QString &text) {
        calls.push_back({index, sender, name, text});
        return true;
    };
    // The answer depends on the index and differs from the value stored below. Index 6 gives 5006,
    // so reading 5006 after storing 4000 proves that a bound getter asks its owner and does not
    // return its own copy.
    account.OnIPGetValue = [](int index, TPropBase *, const QString &name, QString &text) {
        text = name == "TCP_IP_Port" ? QString::number(5000 + index) : "";
    };
    account.SetTCP_IP_Port(4000);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].index, 6);
    EXPECT_EQ(calls[0].sender, &account);
    EXPECT_EQ(calls[0].name, "TCP_IP_Port");
    EXPECT_EQ(calls[0].text, "4000");
    EXPECT_EQ(account.TCP_IP_Port(), 5006);

    TPropTovraIPDialer dialer;
    dialer.SetIndex(1);
    // The copied handler still writes to the same list, so the dialer's report becomes the second
    // entry and is told from the account's by its sender.
    dialer.OnIPChange = account.OnIPChange;
    dialer.SetReceiver_Type(TReceiverType::Inactive);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].sender, &dialer);
    EXPECT_EQ(calls[1].text, "Inactive");
}

// CallBack_Number follows CallBack_Enable only once that property has been stored or pulled in. A
// new object leaves the number writable; No then locks it and Yes opens it again.
TEST(TovraDialer, TheCallBackNumberIsWritableUntilCallBackIsFirstStored)
{
    TPropTovraQORVDialer modem;
    EXPECT_FALSE(modem.IsReadOnly("CallBack_Number"));
    modem.SetCallBack_Enable(TNoYes::No);
    EXPECT_TRUE(modem.IsReadOnly("CallBack_Number"));
    modem.SetCallBack_Enable(TNoYes::Yes);
    EXPECT_FALSE(modem.IsReadOnly("CallBack_Number"));

    TRecordingOwner owner;
    owner.Values["CallBack_Enable"] = "No";
    owner.Bind(modem);
    // The result is dropped on purpose: the getter is called to pull "No" from the owner, and that
    // alone must lock the number, which the store of Yes above had opened.
    modem.CallBack_Enable();
    EXPECT_TRUE(modem.IsReadOnly("CallBack_Number"));
    EXPECT_EQ(modem.GetEditorKind("Phone_Number"), 3);
    EXPECT_EQ(modem.GetMaxLength("CallBack_Number", 0), 20);
}

// The four line settings keep their initial values and are read-only, while the port number can be
// chosen.
TEST(TovraConnections, TheSerialLineIsFixedAndShownReadOnly)
{
    TPropTovraComPort port;
    EXPECT_EQ(port.Baud(), 115200);
    EXPECT_EQ(port.DataBits(), 8);
    EXPECT_EQ(port.Parity(), TParity::prNone);
    EXPECT_EQ(port.StopBits(), 1);
    EXPECT_EQ(port.Com_Port_Number(), TComPort::COM1);
    for (const char *name : {"Baud", "DataBits", "Parity", "StopBits"})
        EXPECT_TRUE(port.IsReadOnly(name)) << name;
    EXPECT_FALSE(port.IsReadOnly("Com_Port_Number"));
    EXPECT_EQ(port.GetEnumCaption("Parity", "prNone"), "None");

    TPropTCPIP tcpip;
    // Of the address parts only IP1 has a row here. The range is checked on it, while IP2 has
    // none.
    EXPECT_EQ(VisibleRowsOf(tcpip), QStringList({"IP1", "TCP_IP_Port", "Refresh_Rate"}));
    EXPECT_EQ(tcpip.GetMaxValue("IP1"), 255);
    EXPECT_FALSE(tcpip.HasValueRange("IP2"));
    // Three characters are enough for the largest part, 255.
    EXPECT_EQ(tcpip.GetMaxLength("IP4", 0), 3);

    TPropTovraLoop loop;
    EXPECT_EQ(VisibleRowsOf(loop), QStringList({"Mapping", "Loop_Class", "Fast_Group_Range"}));
    EXPECT_EQ(loop.Fast_Group_Range(), TLoopFastGroupRange::grNone);
    EXPECT_TRUE(loop.GetHelpUrl("Mapping").endsWith("Tovra/LoopMapping.HTM"));
}

} // namespace
} // namespace qorv::test
