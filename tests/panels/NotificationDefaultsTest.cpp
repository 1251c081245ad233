/*
 * Checks the presets for event notifications, meaning account, IP account, printer, LCD and CID,
 * against tables of expected texts. Three functions fill a plain record by class, device type or
 * zone type; a fourth takes a device type and sets a notification row along with such a record. In
 * the table-driven tests the records start out with a marker text and the rows with chosen
 * starting values, so a field that should have been written but was not makes the comparison fail.
 */
#include "panels/NotificationDefaults.h"
#include "properties/PropNotification.h"

#include <gtest/gtest.h>

namespace qorv {

namespace {

// One expected record; What picks the function that Number is passed to.
struct PresetCase
{
    const char *What;
    int Number;
    const char *Account, *IPAccount, *Printer, *LCD, *CID;
};

void ExpectPreset(const TEventNotificationRec &Rec, const PresetCase &c)
{
    EXPECT_EQ(Rec.Account, c.Account);
    EXPECT_EQ(Rec.IPAccount, c.IPAccount);
    EXPECT_EQ(Rec.Printer, c.Printer);
    EXPECT_EQ(Rec.LCD, c.LCD);
    EXPECT_EQ(Rec.CID, c.CID);
}

// A record that still holds values of another preset, to show that every field is set anew.
TEventNotificationRec Stale()
{
    TEventNotificationRec rec;
    rec.Account = rec.IPAccount = rec.Printer = rec.LCD = rec.CID = QStringLiteral("stale");
    return rec;
}

} // namespace

TEST(NotificationDefaults, PresetsByClassDeviceTypeAndZoneType)
{
    // The two account fields move together: Account_1 comes with 255, None with 0.
    const PresetCase cases[] = {
        {"class", 10, "Account_1", "255", "Yes", "Yes", ""},
        {"class", 255, "Account_1", "255", "Yes", "Yes", ""},
        {"class", 4, "None", "0", "Yes", "Yes", "140"},
        {"type", 200, "Account_1", "255", "Yes", "Yes", "373"},
        {"type", 146, "Account_1", "255", "Yes", "Yes", "111"},
        {"type", 21, "None", "0", "Yes", "Yes", "301"},
        {"type", 18, "None", "0", "No", "No", "305"},
        {"type", 19, "None", "0", "No", "No", "601"},
        {"type", 20, "None", "0", "No", "No", "328"},
        {"type", 130, "Account_1", "255", "Yes", "Yes", "113"},
        {"zone", 0, "Account_1", "255", "Yes", "Yes", "110"},
        {"zone", 1, "None", "0", "Yes", "Yes", "140"},
        {"zone", 2, "Account_1", "255", "Yes", "Yes", "200"},
        {"zone", 3, "Account_1", "255", "Yes", "Yes", "113"},
        {"zone", 7, "Account_1", "255", "Yes", "Yes", "200"},
        {"zone", 255, "Account_1", "255", "Yes", "Yes", "200"},
    };
    for (const PresetCase &c : cases) {
        SCOPED_TRACE(std::string(c.What) + " " + std::to_string(c.Number));
        TEventNotificationRec rec = Stale();
        // As a std::string the comparison is by content; comparing the bare pointers would not be.
        const std::string what = c.What;
        if (what == "class")
            DefaultNotificationByClass(c.Number, rec);
        else if (what == "type")
            DefaultNotificationByDeviceType(c.Number, rec);
        else
            DefaultNotificationByZoneType(c.Number, rec);
        ExpectPreset(rec, c);
    }
    // A zone type also yields a device type: water flow gives 1.
    EXPECT_EQ(ZoneTypeDeviceType(int(TTovraZoneType::szWaterFlow)), 1);
}

TEST(NotificationDefaults, ThirdInputRowByDeviceType)
{
    struct Case
    {
        // The first five texts are expected in the row, the last two in the record. The two can
        // differ: type 130 gives the row the CID 000 and the record 0.
        int Type;
        const char *CID, *Account, *IPAccount, *LCD, *Printer, *RecIPAccount, *RecCID;
    };
    // The row starts with LCD "No" and Printer "Yes": "No" in LCD below means it was left alone.
    const Case cases[] = {
        {130, "000", "atNone", "None", "No", "No", "255", "0"},
        {131, "000", "atNone", "None", "No", "No", "255", "0"},
        {3, "000", "atNone", "None", "No", "No", "0", "0"},
        {101, "000", "atNone", "None", "No", "No", "255", "0"},
        {147, "000", "atNone", "None", "No", "No", "255", "0"},
        {102, "111", "atAccount_1", "1,2,3,4,5,6,7,8", "Yes", "Yes", "255", "111"},
        {105, "162", "atAccount_1", "1,2,3,4,5,6,7,8", "No", "Yes", "255", "162"},
        {142, "162", "atAccount_1", "1,2,3,4,5,6,7,8", "No", "Yes", "255", "162"},
        {108, "140", "atNone", "None", "No", "Yes", "0", "140"},
        {146, "140", "atNone", "None", "No", "Yes", "0", "140"},
        {103, "200", "atAccount_1", "1,2,3,4,5,6,7,8", "Yes", "Yes", "255", "200"},
        {123, "200", "atAccount_1", "1,2,3,4,5,6,7,8", "Yes", "Yes", "255", "200"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Type);
        TPropNotification row;
        row.SetLCD(TNoYes::No);
        row.SetPrinter(TNoYes::Yes);
        // Account 2, IP account 3 and CID 999 occur in no expected row, so a value left over from
        // here would show.
        row.SetTelco_Account(TTovraAccountType::atAccount_2);
        row.SetIP_Account(QStringLiteral("3"));
        row.SetCID(QStringLiteral("999"));
        TEventNotificationRec rec = Stale();
        ApplyNotificationDefaults(c.Type, row, rec);
        EXPECT_EQ(row.GetPropText("CID"), c.CID);
        EXPECT_EQ(row.GetPropText("Telco_Account"), c.Account);
        EXPECT_EQ(row.GetPropText("IP_Account"), c.IPAccount);
        EXPECT_EQ(row.GetPropText("LCD"), c.LCD);
        EXPECT_EQ(row.GetPropText("Printer"), c.Printer);
        EXPECT_EQ(rec.IPAccount, c.RecIPAccount);
        EXPECT_EQ(rec.CID, c.RecCID);
    }
}

TEST(NotificationDefaults, ThirdInputRowKeepsALcdOfYes)
{
    TPropNotification row;
    row.SetLCD(TNoYes::Yes);
    TEventNotificationRec rec;
    // The table starts with LCD No, so it cannot tell a kept No from one that was set. Starting
    // from Yes shows that types 105 and 130 leave LCD alone.
    ApplyNotificationDefaults(105, row, rec);
    EXPECT_EQ(row.LCD(), TNoYes::Yes);
    ApplyNotificationDefaults(130, row, rec);
    EXPECT_EQ(row.LCD(), TNoYes::Yes);
}

} // namespace qorv
