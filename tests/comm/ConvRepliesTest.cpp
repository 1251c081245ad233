// Decoding the conventional replies: status, event history, the panel check's codes and texts;
// short and impossible answers decode to nothing.
#include "comm/ConvReplies.h"

#include "LinkFixture.h"

#include <gtest/gtest.h>

namespace qorv {
namespace {

using test::Hex;

// Turns the payloads of conventional replies into named values and texts, and refuses what is too
// short or cannot be true. A hand-built status answer serves the status tests, which change or cut
// it to reach the other cases. History is read in two layers: one decoder handles a single
// eight-byte record, and another walks a whole answer with it and reports why it stopped. Event
// names depend on the family flag, so the same bytes can give different texts. The last test
// covers the model codes and messages used when project and panel disagree.
QByteArray RepliesStatusPayload()
{
    QByteArray payload(32, '\0');
    payload[0] = char(34);
    payload[1] = char(5);
    payload.replace(2, 3, Hex("01 02 0A"));
    payload[5] = char(7);
    payload.replace(6, 3, Hex("02 00 01"));
    payload[9] = char(0x11);
    payload[10] = char(0x18);
    payload[25] = char(0x02);
    payload[29] = char(0x80);
    payload[31] = char(0x01);
    return payload;
}

// A name that is not in the list gives "absent", which equals neither Yes nor No, so a renamed
// flag fails the check instead of passing as unset.
QString FlagOf(const QList<TConvFlag> &flags, const char *name)
{
    for (const TConvFlag &flag : flags)
        if (flag.first == QLatin1String(name))
            return flag.second;
    return QStringLiteral("absent");
}

TEST(DecodeConvStatus, ReadsEveryPart)
{
    // The bytes set in the helper come back here: 34 at the front is 32 payload bytes plus the
    // CRC, byte 10 holds the flags of the first zone, byte 25 those of the first NAC, and the
    // system flags lie in the last bytes.
    const auto status = DecodeConvStatus(RepliesStatusPayload());
    ASSERT_TRUE(status);
    EXPECT_EQ(status->ModelCode, 5);
    EXPECT_EQ(status->Version, QStringLiteral("01.02.0A"));
    EXPECT_EQ(status->RevisionLevel, 7);
    EXPECT_EQ(status->DialerVersion, QStringLiteral("02.00.01"));
    EXPECT_EQ(status->DialerFirstByte, 2);
    EXPECT_EQ(status->Jumper, QStringLiteral("In"));
    EXPECT_EQ(status->UnattendedDownload, QStringLiteral("Enabled"));
    // 0x18 sets two of the seven zone flags, WaterFlow and Trouble; the others must read No and
    // still be listed.
    const QList<TConvFlag> zone = ConvZoneFlags(status->Zones[0]);
    EXPECT_EQ(zone.size(), 7);
    EXPECT_EQ(FlagOf(zone, "WaterFlow"), QStringLiteral("Yes"));
    EXPECT_EQ(FlagOf(zone, "Trouble"), QStringLiteral("Yes"));
    EXPECT_EQ(FlagOf(zone, "Alarm"), QStringLiteral("No"));
    EXPECT_EQ(FlagOf(ConvNACFlags(status->NACs[0]), "Shorted"), QStringLiteral("Yes"));
    const QList<TConvFlag> system = ConvSystemFlags(status->System);
    EXPECT_EQ(FlagOf(system, "XFRMR2_Trouble"), QStringLiteral("Yes"));
    EXPECT_EQ(FlagOf(system, "Remote_Disconnect"), QStringLiteral("Yes"));
    EXPECT_EQ(FlagOf(system, "Battery_Bad"), QStringLiteral("No"));
}

// Byte 9 carries two settings at once: 0x11 reads as In and Enabled, 0x00 as Out and Disabled.
TEST(DecodeConvStatus, JumperNibbles)
{
    QByteArray payload = RepliesStatusPayload();
    payload[9] = char(0x00);
    EXPECT_EQ(DecodeConvStatus(payload)->Jumper, QStringLiteral("Out"));
    EXPECT_EQ(DecodeConvStatus(payload)->UnattendedDownload, QStringLiteral("Disabled"));
}

TEST(DecodeConvStatus, ShortAnswerGivesNothing)
{
    // 31 bytes is one short of the full payload. The next case is a refusal, which must not be
    // read as a status either.
    EXPECT_FALSE(DecodeConvStatus(RepliesStatusPayload().left(31)));
    EXPECT_FALSE(DecodeConvStatus(Hex("05 FF 03")));
    EXPECT_FALSE(DecodeConvStatus({}));
}

TEST(DecodeConvHistory, RecordInBothFamilies)
{
    // The bytes are month, day, year, hour, minute, event, ID and a last one for success and
    // delivery. The year counts from 2001, so 00 is 2001 and 0x19 (25) is 2026. In 0x97 the top
    // bit means Activation and the remaining 0x17 is event 23.
    const QByteArray bytes = Hex("03 0F 00 0E 05 97 0C 31");
    const auto first = DecodeConvHistoryRecord(bytes, false);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Date, QStringLiteral("03/15/2001"));
    EXPECT_EQ(first->Time, QStringLiteral("14:05"));
    EXPECT_EQ(first->State, QStringLiteral("Activation"));
    EXPECT_EQ(first->Code, QStringLiteral("WaterFlow"));
    EXPECT_EQ(first->ID, QStringLiteral("12"));
    EXPECT_EQ(first->Success, QStringLiteral("Both"));
    EXPECT_EQ(first->Delivery, QStringLiteral("Account 1"));
    // Event 23 is WaterFlow in one family and Alarm in the other, so the caller has to pass the
    // right flag.
    EXPECT_EQ(DecodeConvHistoryRecord(bytes, true)->Code, QStringLiteral("Alarm"));
    // 0x3F has the top bit clear, hence Restoration, and leaves number 63.
    const auto restored = DecodeConvHistoryRecord(Hex("0C 1F 19 00 00 3F 00 04"), false);
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->Date, QStringLiteral("12/31/2026"));
    EXPECT_EQ(restored->State, QStringLiteral("Restoration"));
    EXPECT_FALSE(restored->Code); // number 63 has no name: the field is left as it is
    EXPECT_EQ(restored->Success, QStringLiteral("None"));
    EXPECT_EQ(restored->Delivery, QStringLiteral("None"));
}

TEST(DecodeConvHistory, ImpossibleRecords)
{
    // In order: month 13, month 0, 30 February, hour 24, minute 60, and a record of seven bytes.
    // The day is checked against its month, not just against 31.
    for (const char *record : {"0D 01 00 00 00 81 00 00", "00 01 00 00 00 81 00 00",
                               "02 1E 00 00 00 81 00 00", "01 01 00 18 00 81 00 00",
                               "01 01 00 00 3C 81 00 00", "01 01 00 00 00 81 00"}) {
        SCOPED_TRACE(record);
        EXPECT_FALSE(DecodeConvHistoryRecord(Hex(record), false));
    }
}

TEST(DecodeConvHistory, RecordCountFromLength)
{
    const QByteArray record = Hex("03 0F 00 0E 05 97 0C 31");
    // Length 0x14 is 20: two leading bytes, two records of eight and the CRC, which is no longer
    // in the payload. The second byte, 05, is the next index.
    const auto two = DecodeConvHistory(Hex("14 05") + record + record, false);
    ASSERT_TRUE(two);
    EXPECT_EQ(two->NextIndex, 5);
    EXPECT_EQ(two->Records.size(), 2);
    // Length 4 leaves no room for records, which is a valid empty history and not a failure.
    const auto none = DecodeConvHistory(Hex("04 00"), false);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->Records.isEmpty());
    // A month 13 ends the answer: the records before it are taken, and why it was not is said.
    const auto refused = DecodeConvHistory(Hex("1C 05") + record + Hex("0D 0F 00 0E 05 97 0C 31") + record, false);
    ASSERT_TRUE(refused);
    // 0x1C announces three records. The third is sound but is not taken, as reading stops at the
    // bad one.
    EXPECT_EQ(refused->Records.size(), 1);
    EXPECT_EQ(refused->Refused, QStringLiteral("the date 13/15/2001 (month/day/year) is impossible"));
    EXPECT_TRUE(two->Refused.isEmpty());
    EXPECT_EQ(ConvHistoryRecordFault(Hex("01 01 00 18 00 81 00 00")), QStringLiteral("the time 24:00 is impossible"));
    EXPECT_EQ(ConvHistoryRecordFault(Hex("01 01 00 00 00 81 00")), QStringLiteral("the record is 7 bytes long instead of 8"));
    EXPECT_EQ(ConvHistoryRecordFault(record), QString());
    // Shorter than its length byte says.
    EXPECT_FALSE(DecodeConvHistory(Hex("14 05") + record, false));
    // The index byte is missing here, so even an empty history cannot be made of it.
    EXPECT_FALSE(DecodeConvHistory(Hex("04"), false));
}

// Numbers run from 1 to 30; 0 and 31, just outside, give an empty string.
TEST(ConvEventName, Table)
{
    EXPECT_EQ(ConvEventName(1, false), QStringLiteral("Internal Comm Trouble"));
    EXPECT_EQ(ConvEventName(21, true), QStringLiteral("CMS Test Normal"));
    EXPECT_EQ(ConvEventName(22, true), QStringLiteral("Holvo Disable"));
    EXPECT_EQ(ConvEventName(27, false), QStringLiteral("Trouble (NAC)"));
    EXPECT_EQ(ConvEventName(30, true), QStringLiteral("NAC Disabled"));
    EXPECT_EQ(ConvEventName(0, false), QString());
    EXPECT_EQ(ConvEventName(31, true), QString());
}

TEST(ConvPanelCheck, CodesDesignationsAndTexts)
{
    EXPECT_EQ(ExpectedConvModelCode(QStringLiteral("KelmB")), 5);
    EXPECT_EQ(ExpectedConvModelCode(QStringLiteral("BromC")), 11);
    EXPECT_EQ(ExpectedConvModelCode(QStringLiteral("DuntA")), 4);
    // An unknown panel name gives 0 rather than a model code.
    EXPECT_EQ(ExpectedConvModelCode(QStringLiteral("Other")), 0);
    EXPECT_EQ(ConvModelDesignation(6, QStringLiteral("Brom")), QStringLiteral("BromB Panel"));
    // Code 6 needs the family name to become a designation and stays empty without it, whereas 5
    // below is named on its own. A code outside the table, such as 99, gives "Invalid Panel"
    // instead.
    EXPECT_EQ(ConvModelDesignation(6, QString()), QString());
    EXPECT_EQ(ConvModelDesignation(99, QString()), QStringLiteral("Invalid Panel"));
    EXPECT_EQ(ConvPanelMismatchText(ConvModelDesignation(5, QString()), ConvModelDesignation(6, QString())),
              QStringLiteral("Panel Mismatched\nProject Panel is a KelmB Panel\nConnected Panel is a "));
    // The first flag describes the project's dialer and the second the panel's; true is the
    // Trusel-DACT, false the KelmDACT.
    EXPECT_EQ(ConvDialerMismatchText(true, false),
              QStringLiteral("Dialer Mismatchted\nProject dialer is a Trusel-DACT\nPanel dialer is a KelmDACT"));
    EXPECT_EQ(ConvJumperText(),
              QStringLiteral("Please put in the program jumper or \nenable the unattended download mode"));
}

} // namespace
} // namespace qorv
