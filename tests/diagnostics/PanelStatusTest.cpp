// The loop-status manager: decoding, history, flags, the change list and ClearHistory.
#include "DiagnosticsFixture.h"

#include "diagnostics/PanelStatus.h"

#include <QFile>

using namespace qorv;
using namespace qorv::test;

namespace {

// Drives the loop-status manager with 65-byte panel records and checks its history, flags, files
// and change list. AddFromStream decodes the eight status bytes, compares them with the newest
// history item and returns true when it adds a new item in front; flags, update time and file are
// refreshed either way. FillChangeList then compares history items bit by bit and describes each
// difference with the help of the lookup table. The helpers below build records and read or
// replace the history, which is kept newest first.
class PanelStatus : public DiagnosticsFixture
{
protected:
    void SetUp() override
    {
        DiagnosticsFixture::SetUp();
        FStatus = &TPanelStatus::Create();
        FStatus->SetFileName(Path("P.DLS"));
    }

    // A status record with B1 to B8 as given (as the panel sends them) and the LED word.
    static QByteArray Record(const TStatusBytes &b, quint16 leds = 0)
    {
        // B1 to B8 lie at bytes 32 to 39 and the LED word at bytes 47 and 48, high byte first.
        // Byte 48 is the last one filled here; the others stay zero.
        QByteArray record(65, '\0');
        for (int n = 0; n < 8; ++n)
            record[32 + n] = char(b[n]);
        record[47] = char(leds >> 8);
        record[48] = char(leds & 0xFF);
        return record;
    }

    // The history as the document holds it, newest first: B1 to B8 of each item.
    std::vector<TStatusBytes> Items() const
    {
        std::vector<TStatusBytes> items;
        const auto document = FStatus->Document();
        for (int i = 0; i < document.Count(); ++i)
            items.push_back(TPanelStatus::GetItemBytes(document.item(i)));
        return items;
    }

    // Replaces the history with items holding these bytes, newest first.
    void SetHistory(const std::vector<std::pair<QString, TStatusBytes>> &items)
    {
        const auto document = FStatus->Document();
        // The starting item has to go first, and since Add appends, the items must be passed
        // newest first. Only the document changes here: flags and file stay as they were.
        document.Clear();
        for (const auto &[dateTime, bytes] : items) {
            const auto item = document.Add();
            item.SetDateTime(dateTime);
            TPanelStatus::SetItemBytes(bytes, item);
        }
    }

    // Not owned: it points to the instance held by the diagnostics registry, so a test that
    // replaces the registry works with a newly created manager instead.
    TPanelStatus *FStatus = nullptr;
};

TEST_F(PanelStatus, B2BitsFiveAndSixAreInvertedBeforeAnythingReadsThem)
{
    // The panel's usual idle record: B2 with bits 5 and 6 set reads as all zero, the new item.
    EXPECT_FALSE(FStatus->AddFromStream(Record({0, 0x60, 0, 0, 0, 0, 0, 0})));
    // With both bits clear in the record, the inversion sets them: 0 becomes 0x60, which is 96.
    // That differs from the zeros of the first item, so it counts as a change.
    EXPECT_TRUE(FStatus->AddFromStream(Record({0, 0, 0, 0, 0, 0, 0, 0})));
    EXPECT_EQ(FStatus->Document().item(0).B2(), "96");
}

TEST_F(PanelStatus, AnUnchangedAnswerUpdatesFlagsAndSavesWithoutAnItem)
{
    const QByteArray before = ReadBytes(Path("P.DLS"));
    // B2 0x60 decodes to 0 and so equals the newest item; only the LED word is new.
    QByteArray record = Record({0, 0x60, 0, 0, 0, 0, 0, 0}, 0x1234);
    EXPECT_FALSE(FStatus->AddFromStream(record));
    EXPECT_EQ(FStatus->Document().Count(), 1);
    EXPECT_EQ(FStatus->LedBits(), 0x1234);
    EXPECT_FALSE(FStatus->MappingBusy());
    EXPECT_EQ(FStatus->Document().LastUpdate(), FixedNowText());
    const QByteArray saved = ReadBytes(Path("P.DLS"));
    EXPECT_NE(saved, before);
    EXPECT_TRUE(saved.contains("LastUpdate=\"" + FixedNowText().toLatin1() + "\""));
    // The dump holds the bytes from before the inversion, so B2 is still 0x60 in it.
    EXPECT_EQ(ReadBytes(Path("Uploaded/Status.bin")), record) << "the record as received";
}

TEST_F(PanelStatus, MappingBusyAndLoop2AvailableFollowTheirBits)
{
    struct Case
    {
        int Offset, Bit;
        bool Busy, Loop2;
    };
    // Offsets count from the start of the record, so 32 is B1 and 39 is B8. The last case sets a
    // bit that drives neither flag and follows one with Loop2 set, so it also shows that a flag
    // falls back to false.
    const Case cases[] = {
        {32, 0, true, false}, {33, 7, true, false}, {35, 0, true, false}, {36, 7, true, false},
        {36, 0, true, false}, {37, 7, true, false}, {39, 3, false, true}, {34, 0, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.Offset << " bit " << c.Bit);
        TStatusBytes bytes{0, 0x60, 0, 0, 0, 0, 0, 0};
        // Flipping one bit of the idle record keeps the cases independent: for offset 33, bit 7,
        // B2 goes from 0x60 to 0xE0.
        bytes[c.Offset - 32] ^= quint8(1 << c.Bit);
        FStatus->AddFromStream(Record(bytes));
        EXPECT_EQ(FStatus->MappingBusy(), c.Busy);
        EXPECT_EQ(FStatus->Loop2Available(), c.Loop2);
    }
}

TEST_F(PanelStatus, TheHistoryIsBoundedAt2001Items)
{
    for (int count : {2000, 2001}) {
        SCOPED_TRACE(count);
        std::vector<std::pair<QString, TStatusBytes>> items;
        // B1 and B8 together encode the index, so each item can be recognised: 1999 is stored as
        // 199 and 9, and 2000 as 0 and 10.
        for (int i = 0; i < count; ++i)
            items.push_back({QStringLiteral("N/A"), TStatusBytes{quint8(i % 200), 0, 0, 0, 0, 0, 0, quint8(i / 200)}});
        SetHistory(items);
        // B1 is at most 199 in the prepared items, so 255 is certain to be a change and marks the
        // new item.
        EXPECT_TRUE(FStatus->AddFromStream(Record({255, 0x60, 0, 0, 0, 0, 0, 0})));
        const auto history = Items();
        ASSERT_EQ(history.size(), 2001u);
        EXPECT_EQ(history.front()[0], 255);
        // With 2001 the oldest (2000) went; with 2000 the oldest (1999) stayed.
        const int oldest = 1999;
        EXPECT_EQ(history.back(), (TStatusBytes{quint8(oldest % 200), 0, 0, 0, 0, 0, 0, quint8(oldest / 200)}));
    }
}

TEST_F(PanelStatus, AHistoryWithoutItemsTakesTheAnswerAsAChange)
{
    FStatus->Document().Clear();
    // This idle record would be no change against the starting item, but without any item there is
    // nothing to equal, so it is added.
    EXPECT_TRUE(FStatus->AddFromStream(Record({0, 0x60, 0, 0, 0, 0, 0, 0})));
    EXPECT_EQ(FStatus->Document().Count(), 1);
}

TEST_F(PanelStatus, ChangeListGivesOneRowPerChangedBit)
{
    // IDs count from the top bit of B1: 8 * (n - 1) + 8 - bit. B1 bit 0 is therefore ID 8, and the
    // value 8 in B8 is bit 3, ID 61. Both are set in the newer item only, hence "Active".
    SetHistory({{FixedNowText(), {1, 0, 0, 0, 0, 0, 0, 8}}, {QStringLiteral("N/A"), {0, 0, 0, 0, 0, 0, 0, 0}}});
    std::vector<TStatusChangeRow> rows;
    FStatus->FillChangeList(rows);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Caption, "Normal");
    EXPECT_EQ(rows[0].SubItems,
              QStringList({"Loop1", "Mapping in Progress", "2024/03/05 14:07:09", "Active"}));
    EXPECT_EQ(rows[0].ImageIndex, 5);
    EXPECT_EQ(rows[1].SubItems.value(0), "Loop2");
    EXPECT_EQ(rows[1].SubItems.value(1), "Loop 2 Available");
}

TEST_F(PanelStatus, ChangeListRowsByEditionAndDateText)
{
    struct Case
    {
        quint8 Edition;
        QString DateTime;
        int Rows;
        QString Date;
    };
    // The same change is listed for edition 4 but left out for 3 and 6. A date of "N/A" is passed
    // through as it is, while other text that is no date becomes "Conversion Error".
    const Case cases[] = {
        {4, QStringLiteral("N/A"), 1, QStringLiteral("N/A")},
        {4, QStringLiteral("abc"), 1, QStringLiteral("Conversion Error")},
        {3, QStringLiteral("N/A"), 0, {}},
        {6, QStringLiteral("N/A"), 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "edition " << int(c.Edition) << " " << c.DateTime.toStdString());
        EditionCode = c.Edition;
        // B2 bit 6 alone: ID 10, "Mapping Enabled" on loop 1; it restores.
        SetHistory({{c.DateTime, {0, 0, 0, 0, 0, 0, 0, 0}}, {QStringLiteral("N/A"), {0, 0x40, 0, 0, 0, 0, 0, 0}}});
        std::vector<TStatusChangeRow> rows;
        FStatus->FillChangeList(rows);
        // Stops before rows[0] is read if the count is wrong; the cases without rows skip the
        // checks below.
        ASSERT_EQ(int(rows.size()), c.Rows);
        if (c.Rows) {
            EXPECT_EQ(rows[0].SubItems.value(1), "Mapping Enabled");
            EXPECT_EQ(rows[0].SubItems.value(2), c.Date);
            EXPECT_EQ(rows[0].SubItems.value(3), "Restore");
        }
    }
}

TEST_F(PanelStatus, ChangeListImagesAndCardRows)
{
    // ID 1 (B1 bit 7): "undef", no image, the card; ID 2 (B1 bit 6): Fault; ID 12 (B2 bit 4): Trouble.
    SetHistory({{QStringLiteral("N/A"), {0xC0, 0x10, 0, 0, 0, 0, 0, 0}}, {QStringLiteral("N/A"), {0, 0, 0, 0, 0, 0, 0, 0}}});
    std::vector<TStatusChangeRow> rows;
    FStatus->FillChangeList(rows);
    ASSERT_EQ(rows.size(), 3u);
    // Within a byte the rows run from the low bit to the high one, so B1 bit 6 (ID 2) comes before
    // bit 7 (ID 1), and B2 follows after both.
    EXPECT_EQ(rows[0].SubItems.value(1), "Lim Fault");
    EXPECT_EQ(rows[0].ImageIndex, 4);
    EXPECT_EQ(rows[1].Caption, "undef");
    EXPECT_EQ(rows[1].SubItems.value(0), "Card");
    EXPECT_EQ(rows[1].ImageIndex, -1);
    EXPECT_EQ(rows[2].ImageIndex, 3);
}

TEST_F(PanelStatus, ChangeListWithoutLookupRow)
{
    WriteBytes(Builtin.Path("lookup/LoopStatus_Lookup.XML"),
               "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<LoopStatus_Lookup>\r\n</LoopStatus_Lookup>");
    // The registry is replaced after the table has been emptied, so that the Create below loads
    // the empty table and not the rows already in memory.
    ReplaceDiagnosticsRegistry();
    TPanelStatus &status = TPanelStatus::Create();
    status.SetFileName(Path("P.DLS"));
    status.AddFromStream(Record({1, 0x60, 0, 0, 0, 0, 0, 0}));
    std::vector<TStatusChangeRow> rows;
    status.FillChangeList(rows);
    // A changed bit without a lookup row is still listed, with a fixed caption and no further
    // columns, so the change does not vanish from the list.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Caption, "Lookup item not found");
    EXPECT_TRUE(rows[0].SubItems.isEmpty());
}

TEST_F(PanelStatus, ClearHistoryKeepsTheNewestAndTheOldest)
{
    // The braces give B1 only and the remaining bytes are zero. The date texts need not be real
    // dates, as ClearHistory goes by position.
    SetHistory({{"5", {5}}, {"4", {4}}, {"3", {3}}, {"2", {2}}, {"1", {1}}});
    FStatus->ClearHistory();
    EXPECT_EQ(Items(), (std::vector<TStatusBytes>{{5}, {1}}));
    EXPECT_EQ(ReadBytes(Path("P.DLS")).count("<LoopStatusItem"), 2);

    // With the file gone, its presence after the call can only come from a new save.
    QFile::remove(Path("P.DLS"));
    FStatus->ClearHistory();
    EXPECT_EQ(Items(), (std::vector<TStatusBytes>{{5}, {1}}));
    EXPECT_TRUE(QFile::exists(Path("P.DLS"))) << "two items: nothing deleted, still saved";
}

TEST_F(PanelStatus, InstanceWithoutCreateRaises)
{
    ReplaceDiagnosticsRegistry();
    EXPECT_EQ(FailureOf([] { TPanelStatus::Instance(); }), "Call TPanelStatus.Create() to instantiate object");
    TPanelStatus &created = TPanelStatus::Create();
    // A second Create returns the existing object and does not replace it, so references taken
    // earlier remain usable.
    EXPECT_EQ(&TPanelStatus::Create(), &created);
    EXPECT_EQ(&TPanelStatus::Instance(), &created);
}

} // namespace
