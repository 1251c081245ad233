// The "Loop Status" page's rules: the rows of set bits and their dates, the loop-2 rule, the
// mapping rule, and the loop-progress gauges.
#include <gtest/gtest.h>

#include "../DiagnosticsFixture.h"
#include "diagnostics/windows/LoopStatusRules.h"

using namespace qorv;
using namespace qorv::test;

// Checks how the bytes of the panel status history become rows and gauges on the page. The fixture
// writes a history into the status document, newest item first. TLoopStatusDisplay then either
// fills the view from it or applies the changes between its items, and a recording view keeps the
// rows and the order of the other calls for comparison. The display keeps state between calls, so
// a first fill has to come before the changes that build on it. Row making, dating and gauges are
// also tested directly.
inline namespace loop_status_rules_test {

// Stands in for the page. Rows holds the present rows, as additions and removals are applied to
// it, whereas Calls logs the visibility calls in order, with booleans written as 0 or 1. A test
// that wants just the calls of its next step must clear Calls first.
class TRecordingView : public ILoopStatusView
{
public:
    std::vector<TLoopStatusRow> Rows;
    QStringList Calls;
    void AddRow(const TLoopStatusRow &Row) override { Rows.push_back(Row); }
    void RemoveRow(int Id) override
    {
        // An ID that is not listed is ignored, and just the first match goes, so a row added twice
        // would still be seen in Rows.
        const auto found = std::find_if(Rows.begin(), Rows.end(), [Id](const auto &r) { return r.Id == Id; });
        if (found != Rows.end())
            Rows.erase(found);
    }
    void ShowLoop2(bool Visible) override { Calls << QStringLiteral("loop2 %1").arg(Visible); }
    void ShowLoopMappingProgress(bool Visible, int Loop) override
    {
        Calls << QStringLiteral("mapping %1 loop %2").arg(Visible).arg(Loop);
    }
    void ShowMappingArea(bool Visible) override { Calls << QStringLiteral("area %1").arg(Visible); }
    QList<int> Ids() const
    {
        QList<int> ids;
        for (const auto &r : Rows)
            ids << r.Id;
        return ids;
    }
};

// The day count of 1 March 2024 plus Day days, as the documents store it.
QString Day(int day) { return FloatToStrUS(DateTimeToDayCount(QDateTime(QDate(2024, 3, 1 + day), QTime(8, 0)))); }

// Bytes with the bit of ID set (ID = 8 x byte + 8 - bit).
TStatusBytes With(std::initializer_list<int> ids)
{
    TStatusBytes bytes{};
    for (int id : ids) {
        const int n = (id - 1) / 8;
        // IDs start at 1 and count from the highest bit of each byte down. For ID 10, n is 9 / 8 =
        // 1 and j is 8 + 8 - 10 = 6, so byte 1 gets 0x40.
        const int j = 8 * n + 8 - id;
        bytes[n] |= quint8(1u << j);
    }
    return bytes;
}

class LoopStatusRules : public DiagnosticsFixture
{
protected:
    void SetUp() override
    {
        DiagnosticsFixture::SetUp();
        // EditionCode is shared by the whole program and some tests change it, so TearDown puts
        // this value back.
        FOld = EditionCode;
        FStatus = &TPanelStatus::Create();
        FStatus->SetFileName(Path("P.DLS"));
    }
    void TearDown() override
    {
        EditionCode = FOld;
        DiagnosticsFixture::TearDown();
    }
    // The history, newest first.
    void SetHistory(const std::vector<TStatusBytes> &items)
    {
        const auto document = FStatus->Document();
        // Clearing first lets a test replace the history several times while the display keeps
        // what it has shown so far.
        document.Clear();
        for (size_t i = 0; i < items.size(); ++i) {
            const auto item = document.Add();
            // The dates rise with the index although the newest item comes first: item 0 is 1
            // March, item 1 is 2 March. A row's date therefore tells which item it was taken from.
            item.SetDateTime(Day(int(i)));
            TPanelStatus::SetItemBytes(items[i], item);
        }
    }
    quint8 FOld = 0;
    TPanelStatus *FStatus = nullptr;
};

} // namespace

TEST_F(LoopStatusRules, RowOfALoopStatusBit)
{
    struct Case
    {
        int Id;
        bool Loop2Available;
        bool Shown;
        const char *Caption, *Loop, *Description;
    };
    // ID 3 belongs to loop 2 and is withheld while that loop is not available, but ID 29 is shown
    // regardless. ID 200 has no lookup row: it still gives a row, with a fallback caption and no
    // loop, description or time.
    const Case cases[] = {
        {29, false, true, "Fault", "Loop2", "Lim card is not communicating"},
        {3, false, false, "", "", ""},
        {3, true, true, "Fault", "Loop2", "Lim Fault"},
        {2, false, true, "Fault", "Loop1", "Lim Fault"},
        {200, false, true, "Lookup not found", "", ""},
    };
    for (const Case &c : cases) {
        const auto row = MakeLoopStatusRow(FStatus->Lookup(), c.Id, Day(2), c.Loop2Available);
        ASSERT_EQ(bool(row), c.Shown) << c.Id;
        if (!row)
            continue;
        EXPECT_EQ(row->Caption, c.Caption);
        EXPECT_EQ(row->Loop, c.Loop);
        EXPECT_EQ(row->Description, c.Description);
        EXPECT_EQ(row->Time, c.Id == 200 ? "" : "2024/03/03 08:00:00");
    }
    const auto card = MakeLoopStatusRow(FStatus->Lookup(), 1, Day(0), false);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->Loop, "Card");
    EXPECT_EQ(card->ImageIndex, -1) << "undef has no icon";
}

TEST(LoopStatusDating, ASetBitIsDatedWithTheItemWhereItBegan)
{
    const TStatusBytes on = With({2}), off{};
    struct Case
    {
        std::vector<TStatusBytes> History;
        int Item;
    };
    // The walk goes from the newest item towards older ones while the bit stays set, and stops at
    // the first gap: on, off, on gives 0. If the bit is set throughout, the oldest item is the
    // answer.
    const Case cases[] = {
        {{on, on, on, on, off}, 3},
        {{on, on, on}, 2},
        {{on}, 0},
        {{on, off, on}, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ActiveBitItemIndex(c.History, 0, 6), c.Item);
}

TEST_F(LoopStatusRules, FirstFillShowsTheNewestBitsDatedByTheirWalk)
{
    EditionCode = 4;
    // ID 2 is set in items 0 and 1, so it dates from item 1, 2 March. ID 29 reaches back to item
    // 2, 3 March. ID 3 is dropped with loop 2.
    SetHistory({With({2, 29, 3}), With({2, 29}), With({29}), With({})});
    TRecordingView view;
    TLoopStatusDisplay display(view);
    display.ShowLoopStatus(*FStatus, EditionCode);
    EXPECT_EQ(view.Ids(), (QList<int>{2, 29})) << "loop 2 is not available: only ID 29 of it";
    EXPECT_EQ(view.Rows[0].Time, "2024/03/02 08:00:00");
    EXPECT_EQ(view.Rows[1].Time, "2024/03/03 08:00:00");
    EXPECT_EQ(view.Calls, (QStringList{"loop2 0", "mapping 0 loop 2", "mapping 0 loop 1", "area 0"}));
}

TEST_F(LoopStatusRules, MappingRuleByEdition)
{
    struct Case
    {
        int Edition;
        QList<int> FirstRows;
        QStringList FirstCalls;
    };
    // On the first fill, edition 4 shows the row of ID 10 with the gauges of loop 1 and the
    // mapping area. Editions 3 and 6 leave the row out and never call for the gauges.
    const Case cases[] = {
        {4, {10}, {"loop2 0", "mapping 0 loop 2", "mapping 1 loop 1", "area 1"}},
        {3, {}, {"loop2 0", "area 0"}},
        {6, {}, {"loop2 0", "area 0"}},
    };
    for (const Case &c : cases) {
        EditionCode = quint8(c.Edition);
        SetHistory({With({10}), With({})});
        TRecordingView view;
        TLoopStatusDisplay display(view);
        display.ShowLoopStatus(*FStatus, c.Edition);
        EXPECT_EQ(view.Ids(), c.FirstRows) << c.Edition;
        EXPECT_EQ(view.Calls, c.FirstCalls) << c.Edition;
        EXPECT_EQ(display.MappingShown(1), c.Edition == 4);

        // Mapping Enabled goes off: the row goes and, in edition 4, the gauges and the area too.
        view.Calls.clear();
        // Item 0 is the present state and item 1 the one before, so ID 10 has just gone off.
        SetHistory({With({}), With({10})});
        display.ShowLoopStatusChanges(*FStatus, c.Edition);
        EXPECT_TRUE(view.Rows.empty());
        if (c.Edition == 4)
            EXPECT_EQ(view.Calls, (QStringList{"loop2 0", "mapping 0 loop 2", "mapping 0 loop 1", "area 0"}));
        else
            EXPECT_EQ(view.Calls, (QStringList{"loop2 0", "area 0"}));

        // And on again: in every edition a change adds its row.
        SetHistory({With({10}), With({})});
        display.ShowLoopStatusChanges(*FStatus, c.Edition);
        EXPECT_EQ(view.Ids(), QList<int>{10}) << c.Edition;
    }
}

TEST_F(LoopStatusRules, ChangesNeedTwoItems)
{
    // A change is the difference between the two newest items. With a single item there is nothing
    // to compare, so the view must not be touched at all.
    SetHistory({With({2})});
    TRecordingView view;
    TLoopStatusDisplay display(view);
    display.ShowLoopStatusChanges(*FStatus, 4);
    EXPECT_TRUE(view.Rows.empty());
    EXPECT_TRUE(view.Calls.isEmpty());
}

TEST_F(LoopStatusRules, LoopProgressGauges)
{
    auto &progress = TLoopProgress::Instance();
    progress.SetFileName(Path("P.DLP"));
    const auto document = progress.Document();
    ASSERT_GE(document.Count(), 2);
    const auto first = document.item(0);
    first.SetLoop("1");
    first.SetActDevices("12");
    first.SetActSerial("7");
    first.SetactMapping("0");
    first.SetActEOL("1");
    first.SetexpDevices("40");
    first.SetexpMapping("0");
    first.SetexpEOL("2");
    const auto second = document.item(1);
    second.SetLoop("3"); // no such loop: skipped
    const auto gauges = LoopProgressGauges(document);
    ASSERT_EQ(gauges.size(), 1u);
    EXPECT_EQ(gauges[0].Communicating.Label, "12/40");
    EXPECT_EQ(gauges[0].Communicating.Position, 12);
    // Both device gauges are measured against the expected devices, 40, as there is no separate
    // total for serial numbers. An expected count of 0 is valid too and reads 0/0 for mapping.
    EXPECT_EQ(gauges[0].DeviceInformation.Label, "7/40");
    EXPECT_EQ(gauges[0].Mapping.Label, "0/0");
    EXPECT_EQ(gauges[0].CheckingEol.Label, "1/2");
}
