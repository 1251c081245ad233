// The "Device Faults" and "Device History" pages' rules: fault rows and counters, the tooltip, the
// history sample of each rebuild, history rows and trouble-bit rows.
#include <gtest/gtest.h>

#include "../DiagnosticsFixture.h"
#include "diagnostics/DeviceStatusUnit.h"
#include "diagnostics/windows/DeviceFaultRules.h"
#include "diagnostics/windows/DeviceHistoryRules.h"

using namespace qorv;
using namespace qorv::test;

// Checks the plain functions behind the fault list and the device history without opening a
// window. The fixture opens the lookup tables and loads a history; the tests of rows and samples
// start from the values of Detector() and change only the fields they are about. State bits go
// through the state table to fault rows, and those rows feed the counters and the tooltip.
// UpdateDeviceHistory turns the same values into stored samples, which the row, label and chart
// functions read back. The lookups have to be open before States(), Sensors() or Modules() is
// used, which SetUp sees to.
inline namespace device_rules_test {

class DeviceRules : public DiagnosticsFixture
{
protected:
    void SetUp() override
    {
        DiagnosticsFixture::SetUp();
        OpenDeviceStatusLookups(Path("P.DSH"));
        FHistory = LoadDeviceStatusHistory(Path("P.DSH"));
    }
    // These three accessors hand out raw pointers to tables that the diagnostics registry goes on
    // owning: use them within the test and never delete them.
    const TDataSet *States() const { return DiagnosticsRegistry().DeviceStatus.DeviceStateBitsLookup.get(); }
    const TDataSet *Sensors() const { return DiagnosticsRegistry().DeviceStatus.SensorTroubleBitsLookup.get(); }
    const TDataSet *Modules() const { return DiagnosticsRegistry().DeviceStatus.ModuleTroubleBitsLookup.get(); }

    // Leaves the state bits and trouble bits unset, which the tests count on as "no bits". Several
    // tests expect cells made from these numbers, so a changed value here shifts their expected
    // texts too.
    static TDeviceFaultValues Detector()
    {
        TDeviceFaultValues v;
        v.ResponseCurrent = 38;
        v.HourlyRetries = 1;
        v.DailyRetries = 4;
        v.Dirty = 12;
        v.CoLifeTime = 300;
        v.ProductionDate = QDate(2024, 3, 15);
        v.Model = QStringLiteral("M82");
        v.Message1 = QStringLiteral("Hall");
        v.Message2 = QStringLiteral("East");
        v.Serial = QStringLiteral("S100");
        v.Sensitivity = QStringLiteral("Normal");
        v.Loop = 1;
        v.Address = 7;
        v.IsSensor = true;
        return v;
    }

    IDiagnostics::IXMLDeviceStatusHistoryType FHistory;
};

} // namespace

TEST_F(DeviceRules, FaultRowOfADeviceWithoutBits)
{
    // A device with no bit set still gets exactly one row, so it does not vanish from the list.
    const auto rows = DeviceFaultRows(Detector(), States());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Cells, (QStringList{"Normal", "No Faults", "M82", "Hall", "East", "1", "100", "1", "4", "12",
                                          "300", "7", "S100", "2024/03/15"}));
    EXPECT_EQ(rows[0].ImageIndex, 5);
}

TEST_F(DeviceRules, FaultRowValues)
{
    struct Case
    {
        int ResponseCurrent;
        const char *Model;
        bool RetriesFail;
        const char *Quality, *Hourly, *CoDays;
    };
    // The quality cell fits the response current as a percentage of 38, rounded and padded to
    // three digits: 1 / 38 is 2.6 %, hence "003", and 19 / 38 gives "050". For the M05 the CO cell
    // reads "N/A" although 300 is set.
    const Case cases[] = {
        {1, "M82", false, "003", "1", "300"},
        {38, "M05", false, "100", "1", "N/A"},
        {19, "M80", true, "050", "N/A", "300"},
        {0, "M84", false, "000", "1", "300"},
    };
    for (const Case &c : cases) {
        auto values = Detector();
        values.ResponseCurrent = c.ResponseCurrent;
        values.Model = QString::fromLatin1(c.Model);
        // With both optionals emptied the cells must read "N/A", which keeps a missing count apart
        // from a count of 0.
        if (c.RetriesFail)
            values.HourlyRetries.reset(), values.DailyRetries.reset();
        const auto cells = DeviceFaultRows(values, States())[0].Cells;
        EXPECT_EQ(cells[6], c.Quality);
        EXPECT_EQ(cells[7], c.Hourly);
        EXPECT_EQ(cells[8], c.RetriesFail ? "N/A" : "4");
        EXPECT_EQ(cells[10], c.CoDays);
    }
}

TEST_F(DeviceRules, OneRowPerSetBitAndCountersCountRows)
{
    struct Case
    {
        quint32 Bits;
        QStringList Conditions;
        QList<int> Images;
        const char *Counters;
    };
    // Rows follow the bits from low to high. The counter text is devices, then rows with image 4,
    // then rows with image 3: bits 9 and 10 give two fault rows on one device, so "1/2/0", while
    // bit 30 with image 5 adds to neither count.
    const Case cases[] = {
        {(1u << 2) | (1u << 5), {"Active", "Relay Confirmation"}, {5, 5}, "1/0/0"},
        {(1u << 9) | (1u << 10), {"Open Fault", "Ground Fault"}, {4, 4}, "1/2/0"},
        {(1u << 4) | (1u << 30), {"Dirty Alert", "not used"}, {3, 5}, "1/0/1"},
        {0, {"No Faults"}, {5}, "1/0/0"},
    };
    for (const Case &c : cases) {
        auto values = Detector();
        values.StateBits = c.Bits;
        TFaultCounters counters;
        // Set by hand because CountRow sees rows, not devices: the two rows of the first case must
        // leave the total at 1.
        counters.DeviceTotal = 1;
        QStringList conditions;
        QList<int> images;
        for (const auto &row : DeviceFaultRows(values, States())) {
            conditions << row.Cells[1];
            images << row.ImageIndex;
            counters.CountRow(row);
        }
        EXPECT_EQ(conditions, c.Conditions);
        EXPECT_EQ(images, c.Images);
        EXPECT_EQ(counters.Text(), c.Counters);
    }
    // Without a state table the status falls back to a fixed text instead of failing.
    EXPECT_EQ(DeviceStateBitStatus(nullptr, 3).Condition, "Trouble description not found");
}

TEST_F(DeviceRules, TooltipText)
{
    auto values = Detector();
    values.StateBits = 1u << 9;
    const QStringList cells = DeviceFaultRows(values, States())[0].Cells;
    QString columns;
    // Captions and cells are paired by index, so both lists need the same order and length.
    const QStringList captions = DeviceFaultColumns();
    for (int i = 0; i < captions.size(); ++i)
        columns += captions[i] + ": " + cells[i] + "\n";
    // The trouble bits' numbers are the keys into the table: bits 0 and 8 list the names under
    // keys 0 and 8, one per line.
    EXPECT_EQ(DeviceFaultTooltip(cells, (1u << 0) | (1u << 8), true, Sensors(), Modules()),
              "This device has a fault, double click for more details\n\n" + columns + "\n" +
                  "Internal device troubles detected:\n" + Sensors()->Value(Sensors()->FindKey(0), "Name") + "\n" +
                  Sensors()->Value(Sensors()->FindKey(8), "Name") + "\n\nDouble Click for more detail");
    EXPECT_EQ(DeviceFaultTooltip(cells, 0, true, Sensors(), Modules()),
              "This device has a fault, double click for more details\n\n" + columns +
                  "\nNo Internal device troubles found\nDouble Click for more detail");
    // The flag is false here, so the module table is asked. It is null, and the sensor table must
    // not be used in its place.
    EXPECT_TRUE(DeviceFaultTooltip(cells, 1u << 3, false, Sensors(), nullptr).contains("\nLookup not found\n"));

    struct Case
    {
        const char *Caption, *First;
    };
    // The first cell alone picks the opening sentence, compared as a whole: "Normale" does not
    // pass for "Normal". An unknown caption leaves the sentence empty but keeps the two line
    // breaks.
    for (const Case &c : {Case{"Normal", "This device is operating properly"},
                          Case{"trouble", "This device has a trouble, double click for more details"},
                          Case{"Active", "This device is operating properly and is active"}, Case{"Undef", ""},
                          Case{"Normale", ""}}) {
        QStringList other = cells;
        other[0] = c.Caption;
        EXPECT_TRUE(DeviceFaultTooltip(other, 0, true, Sensors(), Modules()).startsWith(QString(c.First) + "\n\n"))
            << c.Caption;
    }
}

TEST_F(DeviceRules, EachRebuildAddsOneSampleAndKeepsSerialAndComments)
{
    FixCurrentDateTime(FixedNow);
    const auto values = Detector();
    UpdateDeviceHistory(FHistory, values, "45000");
    auto changed = values;
    changed.Message1 = "Lobby";
    // The serial is the same, so this finds the element of the first call, adds a second sample to
    // it and takes over the new message.
    const auto element = UpdateDeviceHistory(FHistory, changed, "45001");
    ASSERT_EQ(FHistory.Count(), 1);
    EXPECT_EQ(element.Count(), 2);
    EXPECT_EQ(element.Serial(), "S100");
    EXPECT_EQ(element.Comments(), "Add comments here");
    EXPECT_EQ(element.M1(), "Lobby");
    // 24075 is 2024-03-15 as a two-digit year and the day of the year: 31 + 29 + 15 = 75.
    EXPECT_EQ(element.PD(), "24075");
    EXPECT_EQ(element.IsSensor(), "True");
    // The returned element refers to the stored one: the text set here is read back through
    // FHistory below, and the update in between must not reset it.
    element.SetComments("Replaced 2023");
    UpdateDeviceHistory(FHistory, changed, "45002");
    EXPECT_EQ(FHistory.item(0).Comments(), "Replaced 2023");

    auto other = values;
    other.Serial = "S200";
    UpdateDeviceHistory(FHistory, other, "45003");
    ASSERT_EQ(FHistory.Count(), 2);
    EXPECT_EQ(FHistory.item(1).Comments(), "Add comments here");
    const auto sample = FHistory.item(1).item(0);
    EXPECT_EQ(QStringList({sample.DT(), sample.D(), sample.SB(), sample.TB(), sample.Q(), sample.L()}),
              (QStringList{"45003", "12", "0", "0", "100", "300"}));
}

TEST_F(DeviceRules, HistoryRowsNewestFirst)
{
    auto values = Detector();
    UpdateDeviceHistory(FHistory, values, "45000.5");
    values.StateBits = (1u << 9) | (1u << 4);
    values.TroubleBits = 5;
    const auto element = UpdateDeviceHistory(FHistory, values, "45001.5");
    const auto rows = DeviceHistoryRows(element, States());
    // The newer sample has bits 4 and 9 and gives two rows, the older one has none and gives one:
    // three in all, with bit 4 before bit 9 inside the newer sample.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Condition, "Dirty Alert");
    EXPECT_EQ(rows[0].ImageIndex, 3);
    EXPECT_EQ(rows[0].TroubleBits, "5");
    EXPECT_EQ(rows[1].Condition, "Open Fault");
    EXPECT_EQ(rows[2].Caption, "Normal");
    EXPECT_EQ(rows[2].Condition, "No Faults");
    // Times are day counts: 45000 is 2023-03-15, and the half day makes it noon.
    EXPECT_EQ(rows[2].Time, "2023/03/15 12:00:00");

    EXPECT_EQ(DeviceLabels(element), (QStringList{"7", "M82", "1", "S100", "Normal", "Hall", "East", "24075"}));
    EXPECT_EQ(NewestSampleLabels(element).mid(0, 2), (QStringList{"12", "100"}));
    EXPECT_EQ(NewestSampleLabels(element)[3], "300");
    // Chart points run from oldest to newest, the reverse of the rows.
    const auto charts = HistoryChartPoints(element);
    ASSERT_EQ(charts.Dirty.size(), 2);
    EXPECT_LT(charts.Dirty[0].x(), charts.Dirty[1].x());
    EXPECT_EQ(charts.Quality[1].y(), 100);
}

TEST_F(DeviceRules, UnreadableSamplesGiveNoData)
{
    struct Case
    {
        const char *Attribute, *Value;
    };
    int serial = 0;
    for (const Case &c : {Case{"D", "dirty"}, Case{"Q", ""}, Case{"DT", "x"}, Case{"SB", "4294967296"}}) {
        auto values = Detector();
        // A serial of its own gives each case a new element, so item(0) is the sample just added
        // and not one spoiled by an earlier case.
        values.Serial = QString::number(++serial);
        const auto element = UpdateDeviceHistory(FHistory, values, "45000");
        element.item(0).AddAttribute(c.Attribute, c.Value);
        // The first reader that fails ends the lambda, so this shows that one of the three rejects
        // the value, not which. 4294967296 is 2 to the 32nd, one more than 32 bits can hold.
        const QString failure = FailureOf([&] {
            NewestSampleLabels(element);
            DeviceHistoryRows(element, States());
            HistoryChartPoints(element);
        });
        EXPECT_NE(failure, "no failure") << c.Attribute;
    }
    const auto empty = FHistory.Add();
    EXPECT_EQ(FailureOf([&] { NewestSampleLabels(empty); }), NoDeviceData);
}

TEST_F(DeviceRules, TroubleBitRows)
{
    EXPECT_EQ(TroubleBitRows("0", "True", Sensors(), Modules()).front().Caption, "No Internal device troubles found");
    EXPECT_EQ(TroubleBitRows("0", "True", Sensors(), Modules()).front().Description, "-");
    // 129 is 128 + 1, so bits 0 and 7 are set and two rows come back.
    const auto sensor = TroubleBitRows("129", "True", Sensors(), Modules());
    ASSERT_EQ(sensor.size(), 2u);
    EXPECT_EQ(sensor[0].Caption, Sensors()->Value(Sensors()->FindKey(0), "Name"));
    EXPECT_EQ(sensor[1].Caption, Sensors()->Value(Sensors()->FindKey(7), "Name"));
    EXPECT_EQ(sensor[1].ImageIndex, 4);
    EXPECT_EQ(TroubleBitRows("128", "true", Sensors(), Modules())[0].Caption, Modules()->Value(Modules()->FindKey(7), "Name"))
        << "only True is a sensor";
    // 2 is bit 1. The missing table still yields a row, so a set bit is not lost from view.
    const auto unknown = TroubleBitRows("2", "False", Sensors(), nullptr);
    EXPECT_EQ(unknown[0].Caption, "Lookup not found");
    EXPECT_EQ(unknown[0].Description, "");
}

TEST(DeviceHistoryRights, AVisitorMayNotChangeTheHistory)
{
    for (auto a : {TAuthority::Administrator, TAuthority::Owner, TAuthority::Editor, TAuthority::Operator})
        EXPECT_TRUE(MayChangeDeviceHistory(a));
    EXPECT_FALSE(MayChangeDeviceHistory(TAuthority::Visitor));
}
