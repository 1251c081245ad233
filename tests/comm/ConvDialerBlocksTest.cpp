// The conventional dialer's memory blocks: packing rules, the block layouts of the three dialer
// layouts, the event records with the "Z" rule, the plans' addresses, and hostile answers.
#include "ConvPanelFixture.h"
#include "LinkFixture.h"

#include "comm/ConvDialerBlocks.h"
#include "comm/ConvDialerPacking.h"

namespace qorv {
namespace {

using test::ConvPanelFixture;
using test::Hex;
using L = TConvDialerLayout;
using B = TConvDialerBlock;

// Finds the first step of a block; blocks that occur once carry number 0. A missing step is
// recorded as a failure that does not stop the test, and an empty step is returned so that the
// caller can go on.
TConvDialerStep StepOf(const QList<TConvDialerStep> &plan, B block, int number = 0)
{
    for (const TConvDialerStep &s : plan)
        if (s.Block == block && s.Number == number)
            return s;
    ADD_FAILURE() << "no step";
    return {};
}

// ---- Packing ----

TEST(ConvDialerPacking, HexDigitsPadAndPackLowNibbleFirst)
{
    // The first digit of each pair goes into the low nibble: "12" becomes 0x21 and "34" 0x43. The
    // two digits missing up to six become a zero byte.
    EXPECT_EQ(PackConvHexDigits("1234", 6), Hex("214300"));
    EXPECT_EQ(PackConvHexDigits("12G4", 4), Hex("2140")); // G is no digit: 0
    EXPECT_EQ(PackConvHexDigits("123456789", 8), Hex("21436587"));
    // Padding cannot be told from digits, so all six nibbles come back: 0xA0 reads as 0 and then
    // A.
    EXPECT_EQ(UnpackConvHexDigits(Hex("2143a0")), "12340A");
}

// A number always takes ten bytes, two characters each, with F in the unused nibbles. The seven
// digits of 555-1234 end in 0xF4: the 4 low, the first filler high. Star, hash and comma pack as
// C, D and E, other punctuation is dropped, and a 21st digit is cut off.
TEST(ConvDialerPacking, PhoneNumbers)
{
    struct
    {
        const char *Number;
        const char *Packed;
        const char *ReadBack;
    } cases[] = {
        {"555-1234", "551532f4ffffffffffff", "5551234"},
        {"", "ffffffffffffffffffff", ""},
        {"(1) 2*3#4,5", "213c4d5effffffffffff", "12*3#4,5"},
        {"12345678901234567890", "21436587092143658709", "12345678901234567890"},
        {"123456789012345678901", "21436587092143658709", "12345678901234567890"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(PackConvPhone(c.Number), Hex(c.Packed)) << c.Number;
        EXPECT_EQ(UnpackConvPhone(Hex(c.Packed)), c.ReadBack) << c.Number;
    }
    // A high nibble F drops only its digit; a low nibble F ends the number; short input stays short.
    EXPECT_EQ(UnpackConvPhone(Hex("f1f2f3")), "123");
    EXPECT_EQ(UnpackConvPhone(Hex("21f3")), "123");
    // Neither nibble, B or A, stands for a phone character, so nothing is read.
    EXPECT_EQ(UnpackConvPhone(Hex("ab")), "");
    EXPECT_EQ(UnpackConvPhone({}), "");
}

// A text line is 16 characters, filled with blanks or cut, plus a closing zero, 17 bytes in all.
// Unpacking skips a zero byte rather than stopping at it, so the C behind it survives, and so do
// the blanks.
TEST(ConvDialerPacking, TextLinesAndTestTimes)
{
    EXPECT_EQ(PackConvTextLine(""), QByteArray(16, ' ') + '\0');
    EXPECT_EQ(PackConvTextLine("ABCDEFGHIJKLMNOPQRST"), QByteArray("ABCDEFGHIJKLMNOP") + '\0');
    EXPECT_EQ(UnpackConvText(QByteArray("AB  ") + '\0' + "C"), "AB  C");
    // Text that is empty, is no time or is out of range, such as 25:00, falls back to 2:17. A
    // 12-hour time is converted: 3:04 PM gives 15:04.
    struct
    {
        const char *Text;
        int Hour, Minute;
    } times[] = {{"", 2, 17}, {"13:05", 13, 5}, {"7:30", 7, 30}, {"25:00", 2, 17}, {"noon", 2, 17}, {"3:04 PM", 15, 4}};
    for (const auto &t : times) {
        const TConvTestTime time = ConvTestTimeOf(t.Text);
        EXPECT_EQ(time.Hour, t.Hour) << t.Text;
        EXPECT_EQ(time.Minute, t.Minute) << t.Text;
    }
    EXPECT_EQ(ConvTestTimeText(2, 7), "02:07");
    // An hour above 23 or a minute above 59 has no text, so the result tests as false instead of
    // holding a wrong time.
    EXPECT_FALSE(ConvTestTimeText(24, 0));
    EXPECT_FALSE(ConvTestTimeText(0, 60));
}

// ---- Plans ----

QList<int> Addresses(const QList<TConvDialerStep> &plan)
{
    QList<int> out;
    for (const TConvDialerStep &s : plan)
        out.append(s.Address);
    return out;
}

// Addresses follow from the block sizes: K accounts take 24 bytes (116, 140), zones 15 (260, 275,
// 290) and NACs 3. Each area has a fixed start whatever the counts: three K zones end at 305, yet
// the NACs start at 485. KB has no restore block, which leaves it one step fewer than K.
TEST(ConvDialerPlan, WriteAddressesOfEachLayout)
{
    EXPECT_EQ(Addresses(ConvDialerWritePlan(L::K, 3, 2)),
              (QList<int>{116, 140, 164, 196, 229, 260, 275, 290, 485, 488, 497, 606, 623}));
    EXPECT_EQ(Addresses(ConvDialerWritePlan(L::KB, 3, 2)),
              (QList<int>{153, 177, 201, 233, 277, 321, 345, 369, 561, 569, 627, 644}));
    const QList<TConvDialerStep> b = ConvDialerWritePlan(L::B, 10, 4);
    // Only the texts are spaced by 17 here, the length of a packed line: zone 10 lies at 661 + 17
    // * 9 = 814.
    for (int z = 1; z <= 10; ++z)
        EXPECT_EQ(StepOf(b, B::IDCText, z).Address, 661 + 17 * (z - 1));
    EXPECT_EQ(b.back().Block, B::LCDLine);
    EXPECT_EQ(StepOf(b, B::SystemEvents2).Size, 44);
    EXPECT_EQ(StepOf(ConvDialerWritePlan(L::KB, 3, 2), B::SystemEvents2).Size, 40);
}

// Reading cuts the system events into three blocks where writing uses two: K reads at 196, 226 and
// 256 but writes at 196 and 229. The step texts are compared letter by letter, with their uneven
// capitals, so tidying one in the plan breaks this test.
TEST(ConvDialerPlan, ReadStepsAndTexts)
{
    const QList<TConvDialerStep> k = ConvDialerReadPlan(L::K, 3, 2);
    EXPECT_EQ(Addresses(k), (QList<int>{116, 140, 164, 196, 226, 256, 260, 275, 290, 485, 488, 497, 606, 623}));
    EXPECT_EQ(StepOf(k, B::SystemEvents3).Size, 4);
    EXPECT_EQ(StepOf(ConvDialerReadPlan(L::B, 1, 1), B::SystemEvents3).Size, 8);
    const TConvDialerStep account = StepOf(ConvDialerWritePlan(L::KB, 3, 2), B::Account, 2);
    EXPECT_EQ(account.Text, "Write To Brom DIALER account 2");
    EXPECT_EQ(account.ErrorCode, 13);
    EXPECT_EQ(account.ErrorText, "Error writing Dialer Account 2");
    EXPECT_EQ(StepOf(k, B::IDCEventZone, 3).Text, "Reading from DIALER IDC Event ZONE 3");
    EXPECT_EQ(StepOf(k, B::IDCEventZone, 3).ErrorText, "Error reading IDC3");
    EXPECT_EQ(StepOf(k, B::LCDLine, 2).ErrorCode, 100);
    EXPECT_EQ(StepOf(ConvDialerWritePlan(L::B, 3, 2), B::IDCText, 2).ErrorText, "Error Writing IDC Text 2");
    EXPECT_EQ(StepOf(ConvDialerWritePlan(L::K, 3, 2), B::Settings).ErrorText, "Error writing Dialer settings");
}

// ---- Blocks ----

class ConvDialerBlocks : public ConvPanelFixture
{
protected:
    // The step comes from a plan built with the panel's own layout and counts, so address and size
    // fit the objects being encoded. Blocks that exist only for reading, such as SystemEvents3,
    // are not found here.
    static QByteArray Encode(const TConvDialerObjects &o, B block, int number = 0)
    {
        return EncodeConvDialerStep(o, StepOf(ConvDialerWritePlan(o.Layout, int(o.Zones.size()), int(o.NACs.size())),
                                              block, number));
    }
    // Uses the read plan, whose system event blocks are cut differently from those of the write
    // plan; a block from Encode therefore cannot be passed on unchanged for the system events.
    static TConvDialerDecode Decode(const TConvDialerObjects &o, B block, const QByteArray &data, int number = 0)
    {
        return DecodeConvDialerStep(
            o, StepOf(ConvDialerReadPlan(o.Layout, int(o.Zones.size()), int(o.NACs.size())), block, number), data);
    }
};

TEST_F(ConvDialerBlocks, KAccountWrite)
{
    const auto panel = KelmA();
    const TConvDialerObjects o = ConvDialerObjectsOf(*panel);
    ASSERT_EQ(o.Layout, L::K);
    TPropBase &a = panel->AccountAt(1);
    a.SetPropText("Account_ID", "1234");
    a.SetPropText("Primary_Phone", "555-1234");
    a.SetPropText("Secondary_Phone", "");
    a.SetPropText("Retry_Count", "3");
    a.SetPropText("Event_Format", "rf42");
    const TConvDialerStep step = StepOf(ConvDialerWritePlan(L::K, 3, 2), B::Account, 1);
    const QByteArray request = ConvDialerRequest(o, step);
    // After the first byte come 0x83, which is 131, the write command, then bank 1 and the address
    // 116 as 74 00, low byte first.
    EXPECT_EQ(request.left(5), Hex("1f83017400"));
    ASSERT_EQ(request.size(), 5 + 24);
    // The account's 24 bytes are 3 for the ID, 10 for each phone number and 1 shared byte, whose
    // low nibble is the retry count 3 and whose high nibble is the event format.
    EXPECT_EQ(request.mid(5), Hex("214300" "551532f4ffffffffffff" "ffffffffffffffffffff" "13"));

    TPropBase &other = panel->AccountAt(2);
    // The data carries no account number; the step alone decides where it goes. Decoding account
    // 1's bytes with step 2 therefore fills account 2, and the dash of the phone number is gone.
    EXPECT_EQ(Decode(o, B::Account, request.mid(5), 2), TConvDialerDecode::Ok);
    EXPECT_EQ(other.GetPropText("Account_ID"), "1234");
    EXPECT_EQ(other.GetPropText("Primary_Phone"), "5551234");
    EXPECT_EQ(other.GetPropText("Secondary_Phone"), "");
    EXPECT_EQ(other.GetPropText("Retry_Count"), "3");
    EXPECT_EQ(other.GetPropText("Event_Format"), "rf42");
}

TEST_F(ConvDialerBlocks, SettingsRingByteAndEmptyTestTimeInEveryLayout)
{
    const auto k = KelmA();
    const auto kb = Open<TPanelKelmA>("KB", DefaultKelmAPanelXml());
    // The dialer model, not the panel class, selects the KB layout: this is the same panel type as
    // the K one above.
    kb->PanelSettings().SetPropText("Dialer_Model", "BromDACT");
    const auto b = BromC();
    for (TPanelBase *panel : {static_cast<TPanelBase *>(k.get()), static_cast<TPanelBase *>(kb.get()),
                              static_cast<TPanelBase *>(b.get())}) {
        const TConvDialerObjects o = ConvDialerObjectsOf(*panel);
        o.Dialer->SetPropText("Rings_To_Answer", "4");
        o.Dialer->SetPropText("Ring_Type", "Normal");
        o.Dialer->SetPropText("Transmission_Test_Time", "");
        const QByteArray data = Encode(o, B::Settings);
        // The test time starts at byte 5 in K and at byte 8 in the longer block of KB and B. The
        // empty time must be written as the default 2:17, which is 02 11 in hex.
        const int time = o.Layout == L::K ? 5 : 8;
        ASSERT_EQ(data.size(), o.Layout == L::K ? 20 : 30);
        // The rings are the high nibble and the ring type the low one, so 4 rings with Normal give
        // 0x41.
        EXPECT_EQ(quint8(data[2]), 0x41) << int(o.Layout);
        EXPECT_EQ(data.mid(time, 2), Hex("0211")) << int(o.Layout);
    }
}

TEST_F(ConvDialerBlocks, SettingsAnswersK)
{
    const auto panel = KelmA();
    const TConvDialerObjects o = ConvDialerObjectsOf(*panel);
    // Starting from an encoded block gives valid values in all the bytes the test does not change,
    // above all in the time, which would otherwise stop the decoding.
    QByteArray answer = Encode(o, B::Settings);
    answer[0] = 9;    // account 1 retry time
    answer[4] = 0x30; // daily and monthly: monthly wins
    answer[7] = char(0x12 | 0x40);
    answer[18] = 0x04; // neither Canada nor US: the marketplace stays
    panel->PanelSettings().SetPropText("Marketplace", "International");
    EXPECT_EQ(Decode(o, B::Settings, answer), TConvDialerDecode::Ok);
    EXPECT_EQ(o.Dialer->GetPropText("Transmission_Test_Frequency"), "tfMonthly");
    EXPECT_EQ(o.Dialer->GetPropText("Dialer_Mode"), "Modem_Only");
    EXPECT_EQ(o.Dialer->GetPropText("AC_Fail_Delay"), "ac15_hours");
    EXPECT_EQ(o.Accounts[0]->GetPropText("Send_Restoral"), "Yes");
    EXPECT_EQ(o.Accounts[1]->GetPropText("Send_Restoral"), "No");
    EXPECT_EQ(panel->PanelSettings().GetPropText("Marketplace"), "International");
    // With the bits cleared the same byte means US, so the value kept above came from the unknown
    // code and not from a byte that is ignored.
    answer[18] = 0x00;
    Decode(o, B::Settings, answer);
    EXPECT_EQ(panel->PanelSettings().GetPropText("Marketplace"), "US");

    // An hour of 24 stops the decoding there: the fields before it keep their new values.
    answer[0] = 11;
    answer[4] = 0x10;
    answer[5] = 24;
    // The last byte lies behind the time and serves as a marker: if decoding went on after the bad
    // hour, the swinger setting would become 77.
    answer[19] = 77;
    EXPECT_EQ(Decode(o, B::Settings, answer), TConvDialerDecode::BadTime);
    EXPECT_EQ(o.Accounts[0]->GetPropText("Retry_Time"), "11");
    EXPECT_EQ(o.Dialer->GetPropText("Transmission_Test_Frequency"), "tfDaily");
    EXPECT_NE(o.Dialer->GetPropText("Swinger_Shutdown"), "77");
}

TEST_F(ConvDialerBlocks, SettingsAnswersKBAndB)
{
    const auto kb = KelmA(true);
    const auto b = BromC();
    for (TPanelBase *panel : {static_cast<TPanelBase *>(kb.get()), static_cast<TPanelBase *>(b.get())}) {
        const TConvDialerObjects o = ConvDialerObjectsOf(*panel);
        QByteArray answer = Encode(o, B::Settings);
        // In these layouts the marketplace sits in bits 1 and 2 of byte 22: 0x04 gives 2,
        // International, and 0x06 gives 3.
        answer[22] = 0x04;
        answer[25] = char(0xA0); // start month 0: no month; end month 10: October
        EXPECT_EQ(Decode(o, B::Settings, answer), TConvDialerDecode::Ok);
        EXPECT_EQ(o.PanelSettings->GetPropText("Marketplace"), "International") << int(o.Layout);
        EXPECT_EQ(o.Dialer->GetPropText("DST_End_Month"), "October");
        answer[22] = 0x06; // 3 has no name: left as it is
        Decode(o, B::Settings, answer);
        EXPECT_EQ(o.PanelSettings->GetPropText("Marketplace"), "International");
    }
    // Month 0 in the answer left the start month alone, so the panel still has the one it was
    // created with.
    EXPECT_EQ(kb->BromDialer().GetPropText("DST_Start_Month"), "March");

    // B: the AC-fail delay is written from the panel settings, and read into the dialer only where
    // the dialer has the value.
    const TConvDialerObjects o = ConvDialerObjectsOf(*b);
    b->PanelSettings().SetPropText("AC_Fail_Delay", "1");
    QByteArray answer = Encode(o, B::Settings);
    EXPECT_EQ(quint8(answer[11]) >> 4, 1);
    // A different delay is set first so that the read is seen to change it: the high nibble 1 of
    // byte 11 turns ac6_hours into ac15_hours.
    o.Dialer->SetPropText("AC_Fail_Delay", "ac6_hours");
    Decode(o, B::Settings, answer);
    EXPECT_EQ(o.Dialer->GetPropText("AC_Fail_Delay"), "ac15_hours");
    // Only the high nibble changes, to 5, for which the dialer has no value; the delay from the
    // read before must stay. The low nibble is kept because it belongs to another field.
    answer[11] = char(0x50 | (answer[11] & 0x0F));
    Decode(o, B::Settings, answer);
    EXPECT_EQ(o.Dialer->GetPropText("AC_Fail_Delay"), "ac15_hours");
}

TEST_F(ConvDialerBlocks, TextsAndRestoreCodes)
{
    const auto k = KelmA();
    const TConvDialerObjects o = ConvDialerObjectsOf(*k);
    k->Banner().SetPropText("Line_1", "");
    k->Banner().SetPropText("Line_2", "ABCDEFGHIJKLMNOPQRST");
    // An empty banner line is written as 17 zeros, unlike an empty zone description, which becomes
    // 16 blanks and a zero. Using one rule for both would change the stored bytes.
    EXPECT_EQ(Encode(o, B::LCDLine, 1), QByteArray(17, '\0'));
    EXPECT_EQ(Encode(o, B::LCDLine, 2), QByteArray("ABCDEFGHIJKLMNOP") + '\0');
    // The X is the 17th byte, the place of the closing zero, and must not reach the text.
    Decode(o, B::LCDLine, QByteArray("Line one") + QByteArray(8, '\0') + 'X', 1);
    EXPECT_EQ(k->Banner().GetPropText("Line_1"), "Line one");

    k->RestoreEventAt(1).SetPropText("NAC_42_Restore_First_Digit", "A");
    k->RestoreEventAt(1).SetPropText("IDC_42_Restore_First_Digit", "3");
    // Both restore digits share one byte, the NAC digit high and the IDC digit low: A and 3 give
    // 0xA3.
    EXPECT_EQ(Encode(o, B::RestoreCodes), Hex("a3"));
    Decode(o, B::RestoreCodes, Hex("5c"));
    EXPECT_EQ(k->RestoreEventAt(1).GetPropText("NAC_42_Restore_First_Digit"), "5");
    EXPECT_EQ(k->RestoreEventAt(1).GetPropText("IDC_42_Restore_First_Digit"), "C");

    const auto b = BromC();
    const TConvDialerObjects ob = ConvDialerObjectsOf(*b);
    b->IDCZoneAt(2).SetPropText("Description", "");
    EXPECT_EQ(Encode(ob, B::IDCText, 2), QByteArray(16, ' ') + '\0');
    Decode(ob, B::IDCText, QByteArray("Lobby") + QByteArray(11, ' ') + '\0', 2);
    EXPECT_EQ(b->IDCZoneAt(2).GetPropText("Description"), "Lobby" + QString(11, ' '));
}

// Z as the second digit stands for the number of the zone or NAC being written. In K, zone 3 gives
// 11 01 31: account 1 with CID digit 1, CID digits 1 and 0, then event digit 1 with the 3 put in
// for Z. KB writes 0 for Z instead, so its third byte is 01. In B, NAC 2 puts its 2 into the high
// nibble of byte 3, the restore code.
TEST_F(ConvDialerBlocks, ZoneAndNACRecordsWithTheZoneNumberRule)
{
    const auto k = KelmA();
    k->IDCEventAt(1).SetPropText("CID", "110");
    k->IDCEventAt(1).SetPropText("_42_Event_Digit_1", "1");
    k->IDCEventAt(1).SetPropText("_42_Event_Digit_2", "Z");
    k->IDCZoneAt(3).SetPropText("Act_Reporting", "Account_1");
    const QByteArray zone3 = Encode(ConvDialerObjectsOf(*k), B::IDCEventZone, 3);
    ASSERT_EQ(zone3.size(), 15);
    EXPECT_EQ(zone3.left(3), Hex("110131"));

    const auto kb = KelmA(true);
    kb->BromIDCEventAt(1).SetPropText("Act_42_Digit_2", "Z");
    kb->IDCZoneAt(3).SetPropText("Act_Reporting", "Account_1");
    const QByteArray kbZone = Encode(ConvDialerObjectsOf(*kb), B::IDCEventZone, 3);
    ASSERT_EQ(kbZone.size(), 24);
    EXPECT_EQ(kbZone.left(3), Hex("110101"));

    const auto b = BromC();
    b->NACEventAt(2).SetPropText("Res_42_Digit_2", "Z"); // Trouble
    const QByteArray nac2 = Encode(ConvDialerObjectsOf(*b), B::NACEventZone, 2);
    ASSERT_EQ(nac2.size(), 8);
    EXPECT_EQ(quint8(nac2[3]) >> 4, 2);
}

// The codes belong to the zone type, not to the zone, so they are rebuilt from zones 1 and 2
// together. Second digits 1 and 2 follow the zone numbers and read back as Z; two equal digits are
// a plain digit. Zone 1 must be decoded before zone 2, which compares with it.
TEST_F(ConvDialerBlocks, ZoneReadsShareTheCodesOfTheFirstTwoZones)
{
    const auto k = KelmA();
    const TConvDialerObjects o = ConvDialerObjectsOf(*k);
    QByteArray zone1 = Encode(o, B::IDCEventZone, 1);
    QByteArray zone2 = Encode(o, B::IDCEventZone, 2);
    auto alarm = [&](QByteArray &z, const char *record) { z.replace(0, 3, Hex(record)); };
    alarm(zone1, "21" "43" "17");     // Account_1, CID 2 3 4 read from zone 2 only
    alarm(zone2, "52" "76" "27");     // Account_2, CID 5 6 7, digit 2 = 2 differs from zone 1's 1
    Decode(o, B::IDCEventZone, zone1, 1);
    Decode(o, B::IDCEventZone, zone2, 2);
    EXPECT_EQ(k->IDCEventAt(1).GetPropText("_42_Event_Digit_1"), "7");
    EXPECT_EQ(k->IDCEventAt(1).GetPropText("_42_Event_Digit_2"), "Z");
    EXPECT_EQ(k->IDCEventAt(1).GetPropText("CID"), "567");
    EXPECT_EQ(k->IDCZoneAt(1).GetPropText("Act_Reporting"), "Account_1");
    EXPECT_EQ(k->IDCZoneAt(2).GetPropText("Act_Reporting"), "Account_2");
    alarm(zone2, "52" "76" "17");
    Decode(o, B::IDCEventZone, zone1, 1);
    Decode(o, B::IDCEventZone, zone2, 2);
    EXPECT_EQ(k->IDCEventAt(1).GetPropText("_42_Event_Digit_2"), "1");
    // An account value above 3 gives None for a zone.
    alarm(zone2, "59" "76" "17");
    Decode(o, B::IDCEventZone, zone2, 2);
    EXPECT_EQ(k->IDCZoneAt(2).GetPropText("Act_Reporting"), "None");
}

// System events are not stored in the order of their numbers: slot 1 holds event 13, and slot 21
// of K holds event 8. Each account is set to Account_2 beforehand so that keeping it and setting
// None give different results.
TEST_F(ConvDialerBlocks, SystemSlots)
{
    // Account value 7: K keeps the account, KB and B set None.
    const auto k = KelmA();
    const auto kb = KelmA(true);
    const auto b = BromC();
    k->SystemEventAt(13).SetPropText("Account", "Account_2"); // slot 1
    kb->BromSystemEventAt(13).SetPropText("Account", "Account_2");
    b->SystemEventAt(13).SetPropText("Account", "Account_2");
    struct
    {
        TPanelBase *Panel;
        TPropBase *Event;
        const char *Expected;
    } cases[] = {{k.get(), &k->SystemEventAt(13), "Account_2"},
                 {kb.get(), &kb->BromSystemEventAt(13), "None"},
                 {b.get(), &b->SystemEventAt(13), "None"}};
    for (const auto &c : cases) {
        const TConvDialerObjects o = ConvDialerObjectsOf(*c.Panel);
        const int size = ConvEventRecordSize(o.Layout);
        QByteArray data(10 * size, '\0');
        // The low nibble 7 is the account and the high nibble 3 the first CID digit; the zeros
        // after it complete the CID as 300.
        data[0] = char(0x37);
        Decode(o, B::SystemEvents1, data);
        EXPECT_EQ(c.Event->GetPropText("Account"), c.Expected) << int(o.Layout);
        EXPECT_EQ(c.Event->GetPropText("CID"), "300");
    }

    // KB slot 4 (Battery_Bad): byte 3 carries the system restore digit; slot 1 its own code.
    kb->SystemEventAt(4).SetPropText("_42_Event_Digit_1", "6");
    kb->SystemEventAt(4).SetPropText("_42_Event_Digit_2", "C");
    kb->RestoreEventAt(1).SetPropText("System_42_Restore_First_Digit", "E");
    kb->SystemEventAt(13).SetPropText("_42_Event_Digit_1", "A");
    kb->SystemEventAt(13).SetPropText("_42_Event_Digit_2", "B");
    const QByteArray kbSlots = Encode(ConvDialerObjectsOf(*kb), B::SystemEvents1);
    // Writing puts eleven slots of four bytes into this block, while a read of it brings ten. Slot
    // 4 starts at byte 12, where the digits 6 and C pack as 0xC6 and the restore digit E replaces
    // the 6 in the next byte, 0xCE.
    ASSERT_EQ(kbSlots.size(), 44);
    EXPECT_EQ(quint8(kbSlots[3 * 4 + 2]), 0xC6);
    EXPECT_EQ(quint8(kbSlots[3 * 4 + 3]), 0xCE);
    EXPECT_EQ(quint8(kbSlots[3]), 0xBA);

    // K, system events 3: slot 21 and the restore digit.
    const TConvDialerObjects ko = ConvDialerObjectsOf(*k);
    // In 61 23 45 the account is 1 and the CID 6, 3, 2, low nibble first after the account. The
    // low nibble of the byte behind the record is the restore digit D.
    Decode(ko, B::SystemEvents3, Hex("612345" "0d"));
    EXPECT_EQ(k->RestoreEventAt(1).GetPropText("System_42_Restore_First_Digit"), "D");
    EXPECT_EQ(k->SystemEventAt(8).GetPropText("CID"), "632");
}

// Every block of a layout written into a memory bank and read back into a fresh panel gives the
// same bank again; K and B also give the same property values.
TEST_F(ConvDialerBlocks, MemoryRoundTrip)
{
    struct
    {
        std::function<std::unique_ptr<TPanelBase>()> Make;
        bool SameProperties;
    } cases[] = {
        {[this] { return std::unique_ptr<TPanelBase>(KelmA()); }, true},
        {[this] { return std::unique_ptr<TPanelBase>(KelmA(true)); }, false},
        {[this] { return std::unique_ptr<TPanelBase>(BromC()); }, true},
    };
    for (const auto &c : cases) {
        const auto source = c.Make();
        const TConvDialerObjects from = ConvDialerObjectsOf(*source);
        Dress(from);
        // Each block must be exactly as long as its step says: replace() with another length would
        // shift the bytes behind it and change the size of the bank.
        auto bankOf = [](const TConvDialerObjects &o) {
            QByteArray bank(1024, '\0');
            for (const TConvDialerStep &s : ConvDialerWritePlan(o.Layout, int(o.Zones.size()), int(o.NACs.size())))
                bank.replace(s.Address, s.Size, EncodeConvDialerStep(o, s));
            return bank;
        };
        const QByteArray bank = bankOf(from);
        const auto target = c.Make();
        const TConvDialerObjects to = ConvDialerObjectsOf(*target);
        // The bank was filled by the write plan and is cut here by the read plan, so the test also
        // shows that the two plans agree on where the bytes lie.
        for (const TConvDialerStep &s : ConvDialerReadPlan(to.Layout, int(to.Zones.size()), int(to.NACs.size())))
            ASSERT_EQ(DecodeConvDialerStep(to, s, bank.mid(s.Address, s.Size)), TConvDialerDecode::Ok) << s.Text.toStdString();
        EXPECT_EQ(bankOf(to), bank) << int(to.Layout);
        if (!c.SameProperties)
            continue;
        ExpectSameDialer(from, to);
    }
}

// Answers shorter than their block store nothing; garbage of the right size never throws past the
// decoder's own checks.
TEST_F(ConvDialerBlocks, ShortAndMalformedAnswers)
{
    const auto b = BromC();
    const auto k = KelmA();
    for (TPanelBase *panel : {static_cast<TPanelBase *>(k.get()), static_cast<TPanelBase *>(b.get())}) {
        const TConvDialerObjects o = ConvDialerObjectsOf(*panel);
        for (const TConvDialerStep &s : ConvDialerReadPlan(o.Layout, int(o.Zones.size()), int(o.NACs.size()))) {
            // Taken anew for each step, because the oversized answer of an earlier step may have
            // changed the account.
            const QString before = o.Accounts[0]->GetPropText("Account_ID");
            EXPECT_EQ(DecodeConvDialerStep(o, s, QByteArray(s.Size - 1, '\x11')), TConvDialerDecode::Short);
            EXPECT_EQ(DecodeConvDialerStep(o, s, {}), TConvDialerDecode::Short);
            EXPECT_EQ(o.Accounts[0]->GetPropText("Account_ID"), before);
            // Extra bytes behind a block are accepted. BadTime is allowed because 0xFF in the hour
            // of the settings block is out of range.
            const TConvDialerDecode result = DecodeConvDialerStep(o, s, QByteArray(s.Size + 3, '\xFF'));
            EXPECT_TRUE(result == TConvDialerDecode::Ok || result == TConvDialerDecode::BadTime) << s.Text.toStdString();
        }
    }
    // The plan believes the zone count it is given, so a step for zone 4 can be made for a panel
    // without one; the encoder must then throw instead of reading past the zone list.
    EXPECT_THROW(EncodeConvDialerStep(ConvDialerObjectsOf(*k), StepOf(ConvDialerWritePlan(L::K, 4, 2), B::IDCEventZone, 4)),
                 Exception);
}

} // namespace
} // namespace qorv
