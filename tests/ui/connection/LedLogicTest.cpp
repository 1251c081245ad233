// The status LEDs: a panel's status turned into LED states, and the LED table that finds each
// state's control on the model's replica.
#include <gtest/gtest.h>

#include "QStringPrinter.h"
#include "foundation/AtomicFile.h"
#include "properties/PropStatus.h"
#include "ui/connection/LedControlTable.h"
#include "ui/connection/LedLogic.h"

namespace qorv {
namespace {

using F = TLedFunction;
using C = TLedColour;

// Model numbers as the LED table takes them. Different models can share a control: WaterFlow of
// TarnB is found at LEDBromBWaterFlow.
constexpr int KelmA = 0, TarnB = 4, BromB = 7, DuntC = 11, TarnD = 12, RuvoA = 14, LornB = 17, GavyA = 18;

// The lit panel LEDs of a frame other than silver, by name.
QStringList Lit(const TLedFrame &Frame)
{
    // An LED missing from the frame and one that is on but silver both count as unlit. The names
    // come out in the order of TLedFunction, so expected lists must be written in that order.
    QStringList lit;
    for (int f = 0; f < LedFunctionCount; ++f)
        if (const auto &led = Frame.Panel[size_t(f)]; led && led->On && led->Colour != C::Silver)
            lit << LedFunctionName(TLedFunction(f));
    return lit;
}

// Each of the 16 bits is set alone: bit 7 gives 1 << 7 = 0x0080, which must light Alarm in red and
// nothing else. Edition 4 is used because Monitor, bit 0, is missing in edition 3.
TEST(LedLogic, EachIndicatorBitLightsItsLedInItsColour)
{
    const struct
    {
        int Bit;
        F Function;
        C Colour;
    } rows[] = {{15, F::Trouble, C::Yellow},      {14, F::Power, C::Lime},          {13, F::GroundFault, C::Yellow},
                {12, F::WalkTest, C::Yellow},     {11, F::Supervisory, C::Yellow},  {10, F::SignalSilence, C::Yellow},
                {9, F::RemoteDisconnect, C::Yellow}, {8, F::Disable, C::Yellow},    {7, F::Alarm, C::Red},
                {6, F::ServiceDetector, C::Yellow}, {5, F::UserKey1, C::Yellow},    {4, F::UserKey2, C::Yellow},
                {3, F::Reset, C::Yellow},         {2, F::PanelSilence, C::Yellow},  {1, F::Drill, C::Yellow},
                {0, F::Monitor, C::Yellow}};
    for (const auto &row : rows) {
        const TLedFrame frame = LedsFromStatusBits(quint16(1u << row.Bit), 4);
        // Lit shows that no second LED comes on, and At checks the colour, which Lit does not
        // tell.
        EXPECT_EQ(Lit(frame), QStringList{LedFunctionName(row.Function)}) << row.Bit;
        EXPECT_EQ(frame.At(row.Function), (TLed{true, row.Colour})) << row.Bit;
    }
}

TEST(LedLogic, TroubleBitAloneLeavesEveryOtherAddressableLedSilver)
{
    // 0x8000 is bit 15 alone. RuvoA finds its controls under names with Orvel, hence the name
    // compared below.
    const std::vector<TLedAssignment> set = TLedControlTable::Builtin().Assignments(LedsFromStatusBits(0x8000, 4), RuvoA);
    ASSERT_EQ(set.size(), 16u); // the twelve panel LEDs and the four of editions 4 and 5
    for (const TLedAssignment &led : set) {
        // An indicator that is not active is still on, in silver. Off is a state of its own, used
        // when the LEDs are cleared.
        EXPECT_TRUE(led.On) << led.Control.toStdString();
        EXPECT_EQ(led.Colour, led.Control == QLatin1String("LEDOrvelTrouble") ? C::Yellow : C::Silver) << led.Control.toStdString();
    }
}

TEST(LedLogic, MonitorBitLightsMonitorOnlyInEditionsFourAndFive)
{
    const TLedControlTable &table = TLedControlTable::Builtin();
    // An empty result means that the frame sets no Monitor LED at all, which is different from
    // setting it to silver.
    const auto monitor = [&](int Edition) {
        for (const TLedAssignment &led : table.Assignments(LedsFromStatusBits(0x0001, Edition), RuvoA))
            if (led.Control == QLatin1String("LEDOrvelMonitor"))
                return std::optional<C>(led.Colour);
        return std::optional<C>();
    };
    EXPECT_EQ(monitor(4), C::Yellow);
    EXPECT_EQ(monitor(5), C::Yellow);
    // In edition 3 the bit is ignored: no control is assigned and no function is lit.
    EXPECT_EQ(monitor(3), std::nullopt);
    EXPECT_TRUE(Lit(LedsFromStatusBits(0x0001, 3)).isEmpty());
    // The Tarn front has no Monitor LED: nothing to set there.
    for (const TLedAssignment &led : table.Assignments(LedsFromStatusBits(0x0001, 4), TarnD))
        EXPECT_EQ(led.Colour, C::Silver) << led.Control.toStdString();
}

TEST(LedLogic, ClearSwitchesOffThePanelLedsOfTheEdition)
{
    const std::vector<TLedAssignment> four = TLedControlTable::Builtin().Assignments(ClearedLeds(4), LornB);
    EXPECT_EQ(four.size(), 16u);
    // Clearing turns the LEDs off; it does not leave them on in silver as an inactive status bit
    // does.
    for (const TLedAssignment &led : four)
        EXPECT_FALSE(led.On) << led.Control.toStdString();
    // Edition 6 lacks the four LEDs of editions 4 and 5, so a clear sets only 16 - 4 = 12.
    EXPECT_EQ(TLedControlTable::Builtin().Assignments(ClearedLeds(6), LornB).size(), 12u);
}

TEST(LedControlTable, FindsEachModelsControls)
{
    const TLedControlTable &table = TLedControlTable::Builtin();
    // Number is 0 for an LED of the whole panel, otherwise it picks the zone or circuit:
    // ZoneSupervisory with 10 gives LEDKelmCIDC10Supervisory. Control names cannot be built from
    // the key, since SignalSilence is LEDKelmAAlarmSilence on KelmA and WalkTest is LEDOrvelTest
    // on RuvoA. An empty name means that the model has no such control; model numbers outside the
    // table, 20 and -1, give the same.
    const struct
    {
        QString Key;
        int Model;
        int Number;
        QString Control;
    } rows[] = {
        {"Alarm", KelmA, 0, "LEDKelmAAlarm"},
        {"Alarm", LornB, 0, "LEDPaskAlarm"},
        {"Alarm", GavyA, 0, "LEDHobeFireAlarm"},
        {"Power", TarnD, 0, "LEDTarnACPower"},
        {"SignalSilence", KelmA, 0, "LEDKelmAAlarmSilence"},
        {"SignalSilence", BromB, 0, "LEDBromBSignalSilence"},
        {"WalkTest", RuvoA, 0, "LEDOrvelTest"},
        {"WaterFlow", TarnB, 0, "LEDBromBWaterFlow"},
        {"ServiceDetector", DuntC, 0, "LEDBromCServiceDetector"},
        {"WaterFlow", KelmA, 0, ""},
        {"AnnunciatorTrouble", RuvoA, 0, ""},
        {"Monitor", GavyA, 0, ""},
        {"ZoneSupervisory", 2, 10, "LEDKelmCIDC10Supervisory"},
        {"CircuitDisable", BromB, 2, "fcBtnBromBNAC2Disable"},
        {"Alarm", 20, 0, ""},
        {"Alarm", -1, 0, ""},
    };
    for (const auto &row : rows)
        EXPECT_EQ(table.Control(row.Key, row.Model, row.Number), row.Control) << row.Key.toStdString() << " " << row.Model;
    // PanelLeds takes no edition. Its 16 for Orvel equals what an edition 4 frame sets, so the
    // edition LEDs are in the list and the frame decides whether they are used.
    EXPECT_EQ(table.PanelLeds(QStringLiteral("Kelm"), QStringLiteral("KelmB")).size(), 10);
    EXPECT_EQ(table.PanelLeds(QStringLiteral("Orvel"), QStringLiteral("Orvel")).size(), 16);
}

// Conventional statuses: a text per name, "YES" in any case sets it.
class ConvLeds : public ::testing::Test
{
protected:
    TConvStatusTexts Status;
    // N counts from 1, so zone 2 is stored in Zones[1]. N must not be 0, because the index would
    // wrap round to a huge value.
    void Zone(int N, const char *Name, const char *Text) { Status.Zones[size_t(N - 1)][QLatin1String(Name)] = QLatin1String(Text); }
    void Circuit(int N, const char *Name, const char *Text)
    {
        Status.Circuits[size_t(N - 1)][QLatin1String(Name)] = QLatin1String(Text);
    }
    // Builds a new frame from the present Status on each call. Zones and Circuits say how many the
    // model has, not how many Status holds.
    TLedFrame Show(int Model = BromB, int Zones = 5, int Circuits = 2) { return ConvStatusLeds(Status, Model, Zones, Circuits); }
};

TEST_F(ConvLeds, ZoneInAlarmAndTroubleShowsOnlyItsAlarmLed)
{
    Zone(2, "Alarm", "Yes");
    Zone(2, "Trouble", "YES");
    const TLedFrame frame = Show();
    // Within a zone the alarm hides the trouble, so only one of its LEDs is coloured. The panel's
    // own LEDs are worked out separately and show both.
    EXPECT_EQ(frame.Zone(2, TZoneLed::Alarm), C::Red);
    EXPECT_EQ(frame.Zone(2, TZoneLed::Trouble), C::Silver);
    EXPECT_EQ(frame.Zone(2, TZoneLed::Supervisory), C::Silver);
    EXPECT_EQ(frame.Zone(1, TZoneLed::Alarm), C::Silver);
    EXPECT_EQ(Lit(frame), (QStringList{"Alarm", "Trouble"}));
}

TEST_F(ConvLeds, PowerIsLitOnlyByNo)
{
    // Power needs an explicit "no" to AC_Failure, in any letter case. An empty or unknown text
    // such as "Normal" does not count as good power.
    const struct
    {
        const char *Text;
        C Power;
    } rows[] = {{"no", C::Lime}, {"NO", C::Lime}, {"", C::Silver}, {"Yes", C::Silver}, {"Normal", C::Silver}};
    for (const auto &row : rows) {
        Status.System[QStringLiteral("AC_Failure")] = QLatin1String(row.Text);
        EXPECT_EQ(Show().At(F::Power)->Colour, row.Power) << row.Text;
    }
}

TEST_F(ConvLeds, ShortedCircuitBeyondTheModelLightsTroubleButNoCircuitLed)
{
    // The status has a circuit 4 while the model shown has two. Trouble looks at all circuits, but
    // only the first two get an entry in the frame, so Circuits[3] stays empty and no control is
    // assigned for it.
    Circuit(4, "Shorted", "YES");
    const TLedFrame frame = Show(BromB, 5, 2);
    EXPECT_EQ(frame.At(F::Trouble)->Colour, C::Yellow);
    EXPECT_FALSE(frame.Circuits[3].has_value());
    EXPECT_EQ(frame.Circuits[0], C::Silver);
    for (const TLedAssignment &led : TLedControlTable::Builtin().Assignments(frame, BromB))
        EXPECT_NE(led.Control, QStringLiteral("LEDBromBNAC4"));
}

TEST_F(ConvLeds, ServiceDetectorFollowsEachStatus)
{
    Zone(3, "Service_Detector", "YES");
    TLedFrame frame = Show();
    EXPECT_EQ(frame.At(F::ServiceDetector)->Colour, C::Yellow);
    // The zone has no LED of its own for this status; it shows on the Supervisory one.
    EXPECT_EQ(frame.Zone(3, TZoneLed::Supervisory), C::Yellow);
    Zone(3, "Service_Detector", "NO");
    // The frame holds nothing over from the last one, so a status that goes back to NO turns its
    // LEDs silver again.
    frame = Show();
    EXPECT_EQ(frame.At(F::ServiceDetector)->Colour, C::Silver);
    EXPECT_EQ(frame.Zone(3, TZoneLed::Supervisory), C::Silver);
}

TEST_F(ConvLeds, DisabledZoneAndAnnunciatorLightDisableAndTrouble)
{
    Zone(1, "Disabled", "YES");
    Circuit(2, "Disabled", "yes");
    TLedFrame frame = Show(KelmA, 3, 2);
    // Three answers are possible: true, false, or empty for a zone the model lacks. Index 3 is
    // zone 4 and the model shown has three zones, so it is empty.
    EXPECT_EQ(frame.ZoneDisabled[0], true);
    EXPECT_EQ(frame.ZoneDisabled[1], false);
    EXPECT_FALSE(frame.ZoneDisabled[3].has_value());
    EXPECT_EQ(frame.CircuitDisabled[1], true);
    // A disabled zone or circuit also shows as a trouble in yellow, both on its own LED and on the
    // panel.
    EXPECT_EQ(frame.Zone(1, TZoneLed::Trouble), C::Yellow);
    EXPECT_EQ(frame.Circuits[1], C::Yellow);
    EXPECT_EQ(Lit(frame), (QStringList{"Trouble", "Disable"}));
    // Kelm replicas have no Brom LEDs: the frame leaves them out.
    EXPECT_FALSE(frame.At(F::WaterFlow).has_value());

    // Starting from an empty status shows that the annunciator alone lights both LEDs, without the
    // zone and circuit disabled above.
    Status = {};
    Status.System[QStringLiteral("Annunciator_Disabled")] = QStringLiteral("YES");
    EXPECT_EQ(Lit(Show(KelmA, 3, 2)), (QStringList{"Trouble", "Disable"}));
}

TEST_F(ConvLeds, SystemTroublesLightTheirOwnLeds)
{
    // Signal_Silenced is the only row that does not light Trouble as well. Charger_Trouble has no
    // LED of its own here and shows only there.
    const struct
    {
        const char *Name;
        QStringList Lit;
    } rows[] = {
        {"Battery_Bad", {"Trouble", "BatteryTrouble"}},
        {"Annunciator_Communication_Trouble", {"Trouble", "AnnunciatorTrouble"}},
        {"Ground_Fault", {"Trouble", "GroundFault"}},
        {"Walk_Test", {"Trouble", "WalkTest"}},
        {"Remote_Disconnect", {"Trouble", "RemoteDisconnect"}},
        {"Charger_Trouble", {"Trouble"}},
        {"Signal_Silenced", {"SignalSilence"}},
        // "YES" would mean a failure: Power stays silver.
        {"AC_Failure", {"Trouble"}},
    };
    for (const auto &row : rows) {
        // Reset for each row, otherwise the LEDs of earlier rows would add up.
        Status = {};
        Status.System[QLatin1String(row.Name)] = QStringLiteral("YES");
        EXPECT_EQ(Lit(Show()), row.Lit) << row.Name;
    }
    Status = {};
    // Water flow counts as an alarm: the panel's Alarm LED lights beside WaterFlow, and the zone's
    // Alarm LED turns red although its "Alarm" text was never set.
    Zone(5, "WaterFlow", "YES");
    EXPECT_EQ(Lit(Show()), (QStringList{"Alarm", "WaterFlow"}));
    EXPECT_EQ(Show().Zone(5, TZoneLed::Alarm), C::Red);
}

TEST(LedLogic, ReadsEveryTextFromTheStatusHolder)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("P.STS"));
    // The default document goes through a real file, so the texts are read from a status that was
    // loaded the usual way.
    ASSERT_TRUE(WriteFileAtomically(file, IStatus::DefaultStatusXml()));
    TStatus status;
    status.BindStatusDocument(IStatus::LoadStatus(file));
    status.System().SetPropText(QStringLiteral("AC_Failure"), QStringLiteral("No"));
    // The holder counts from 1 and the texts from 0: IDC 10 arrives in Zones[9] and NAC 4 in
    // Circuits[3]. Both are the last ones checked, so a loop that stops one short is noticed.
    status.GetIDC(10).SetPropText(QStringLiteral("Service_Detector"), QStringLiteral("Yes"));
    status.GetNAC(4).SetPropText(QStringLiteral("Over_Current"), QStringLiteral("Yes"));
    const TConvStatusTexts texts = ReadConvStatusTexts(status);
    EXPECT_EQ(texts.System.value(QStringLiteral("AC_Failure")), QStringLiteral("No"));
    // Only one system text was set here, yet 13 are read. A name added to the reader changes this
    // count.
    EXPECT_EQ(texts.System.size(), 13);
    EXPECT_EQ(texts.Zones[9].value(QStringLiteral("Service_Detector")), QStringLiteral("Yes"));
    EXPECT_EQ(texts.Circuits[3].value(QStringLiteral("Over_Current")), QStringLiteral("Yes"));
    // Here the model has all 10 zones and 4 circuits, so circuit 4 gets an LED, unlike the
    // two-circuit model above.
    const TLedFrame frame = ConvStatusLeds(texts, BromB, 10, 4);
    EXPECT_EQ(frame.At(F::Power)->Colour, C::Lime);
    EXPECT_EQ(frame.Circuits[3], C::Yellow);
}

} // namespace
} // namespace qorv
