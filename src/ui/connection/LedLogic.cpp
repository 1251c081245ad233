/*
 * Turns a panel's status into a TLedFrame, the LED states that the front replicas draw. An
 * addressable panel's indicator word goes through two bit tables in LedsFromStatusBits, and
 * ClearedLeds walks the same tables to switch those LEDs off. A conventional panel takes two
 * steps: ReadConvStatusTexts copies the named texts out of the status holder, and ConvStatusLeds
 * works on that copy alone. An entry that no branch writes stays empty, which tells the replica to
 * keep what it showed, so idle LEDs have to be written as silver.
 */
#include "ui/connection/LedLogic.h"

#include "properties/PropStatus.h"

#include <algorithm>

namespace qorv {

namespace {

// LedFunctionName indexes this by enumerator value, so the order must follow TLedFunction. The
// array size is fixed: a name too few still compiles and leaves a null entry at the end.
const char *const FunctionNames[LedFunctionCount] = {
    "Alarm",         "Trouble",          "Supervisory",   "Power",           "Disable",
    "AnnunciatorTrouble", "BatteryTrouble", "GroundFault", "WalkTest",      "SignalSilence",
    "RemoteDisconnect", "WaterFlow",     "ServiceDetector", "UserKey1",      "UserKey2",
    "Monitor",       "Reset",            "PanelSilence",  "Drill"};

// ReadConvStatusTexts copies just the names in these three lists. ConvStatusLeds looks texts up by
// the same spelling, and a name missing here would read empty and so count as not "YES".
const char *const SystemNames[] = {"XFRMR2_Trouble", "Annunciator_Supervision_Trouble",
                                   "Annunciator_Communication_Trouble", "Annunciator_Disabled",
                                   "Aux_Power_Trouble", "Charger_Trouble", "Walk_Test", "Remote_Disconnect",
                                   "AC_Failure", "Ground_Fault", "Battery_Missing", "Battery_Bad",
                                   "Signal_Silenced"};
const char *const ZoneNames[] = {"Alarm", "WaterFlow", "Trouble", "Disabled", "Supervisory", "Service_Detector"};
const char *const CircuitNames[] = {"Trouble", "Disabled", "Over_Current", "Shorted"};

// The bits of the indicator word in the order they are shown, with their LED and colour.
struct TStatusBitRow
{
    // Counted from the lowest bit, 0 to 15.
    int Bit;
    TLedFunction Function;
    TLedColour Colour;
};
// Bits 4 to 15, each used once and each for a different LED, so the row order does not change the
// resulting frame. Annunciator trouble, battery trouble and water flow have no bit and stay empty
// in an addressable frame.
constexpr TStatusBitRow StatusBitRows[] = {
    {15, TLedFunction::Trouble, TLedColour::Yellow},        {14, TLedFunction::Power, TLedColour::Lime},
    {13, TLedFunction::GroundFault, TLedColour::Yellow},    {12, TLedFunction::WalkTest, TLedColour::Yellow},
    {11, TLedFunction::Supervisory, TLedColour::Yellow},    {6, TLedFunction::ServiceDetector, TLedColour::Yellow},
    {8, TLedFunction::Disable, TLedColour::Yellow},         {7, TLedFunction::Alarm, TLedColour::Red},
    {10, TLedFunction::SignalSilence, TLedColour::Yellow},  {9, TLedFunction::RemoteDisconnect, TLedColour::Yellow},
    {5, TLedFunction::UserKey1, TLedColour::Yellow},        {4, TLedFunction::UserKey2, TLedColour::Yellow}};
// Bits 0 to 3. For other editions they are ignored and these four LEDs stay empty in the frame.
constexpr TStatusBitRow EditionBitRows[] = {{0, TLedFunction::Monitor, TLedColour::Yellow},
                                            {3, TLedFunction::Reset, TLedColour::Yellow},
                                            {2, TLedFunction::PanelSilence, TLedColour::Yellow},
                                            {1, TLedFunction::Drill, TLedColour::Yellow}};

// Asked both when lighting and when clearing, so the two always cover the same LEDs.
bool HasEditionLeds(int Edition) { return Edition == 4 || Edition == 5; }

// A status text that holds: "YES" in any case; anything else, the empty text included, does not.
bool Yes(const QMap<QString, QString> &Texts, const char *Name)
{
    // A missing name gives an empty text without being added to the map. Blanks are not trimmed,
    // so "YES " does not hold.
    return Texts.value(QLatin1String(Name)).toUpper() == QLatin1String("YES");
}

} // namespace

QString LedFunctionName(TLedFunction Function) { return QLatin1String(FunctionNames[int(Function)]); }

// Replaces whatever the entry held. The LED is on in either case; only ClearedLeds makes entries
// that are switched off.
void TLedFrame::Set(TLedFunction Function, bool Condition, TLedColour Colour)
{
    At(Function) = TLed{true, Condition ? Colour : TLedColour::Silver};
}

// Both ends count: ordinals 3 and 11 are in the class, 2 and 12 are not.
bool IsBromClassModel(int Model) { return Model >= 3 && Model <= 11; }

// For example, the word 0x4080 has bits 14 and 7 set: Power turns lime, Alarm red, and every other
// LED of the tables silver.
TLedFrame LedsFromStatusBits(quint16 Word, int Edition)
{
    TLedFrame frame;
    const auto bit = [Word](int n) { return ((Word >> n) & 1) == 1; };
    for (const TStatusBitRow &row : StatusBitRows)
        frame.Set(row.Function, bit(row.Bit), row.Colour);
    if (HasEditionLeds(Edition))
        for (const TStatusBitRow &row : EditionBitRows)
            frame.Set(row.Function, bit(row.Bit), row.Colour);
    return frame;
}

TLedFrame ClearedLeds(int Edition)
{
    TLedFrame frame;
    // Written directly, because Set would leave the LED on.
    for (const TStatusBitRow &row : StatusBitRows)
        frame.At(row.Function) = TLed{false, TLedColour::Silver};
    if (HasEditionLeds(Edition))
        for (const TStatusBitRow &row : EditionBitRows)
            frame.At(row.Function) = TLed{false, TLedColour::Silver};
    return frame;
}

// Reads all ten zones and four circuits whatever the model has; ConvStatusLeds applies the model's
// counts later. The holder counts zones and circuits from 1, the arrays from 0.
TConvStatusTexts ReadConvStatusTexts(TStatus &Status)
{
    TConvStatusTexts texts;
    for (const char *name : SystemNames)
        texts.System.insert(QLatin1String(name), Status.System().GetPropText(QLatin1String(name)));
    for (int n = 1; n <= MaxConvZones; ++n)
        for (const char *name : ZoneNames)
            texts.Zones[size_t(n - 1)].insert(QLatin1String(name), Status.GetIDC(n).GetPropText(QLatin1String(name)));
    for (int n = 1; n <= MaxConvCircuits; ++n)
        for (const char *name : CircuitNames)
            texts.Circuits[size_t(n - 1)].insert(QLatin1String(name), Status.GetNAC(n).GetPropText(QLatin1String(name)));
    return texts;
}

TLedFrame ConvStatusLeds(const TConvStatusTexts &Status, int Model, int Zones, int Circuits)
{
    // Keeps the array indexes below in range: 12 zones become 10, and a negative count becomes 0,
    // which makes every zone test false.
    Zones = std::clamp(Zones, 0, MaxConvZones);
    Circuits = std::clamp(Circuits, 0, MaxConvCircuits);
    const auto &sys = Status.System;
    const auto zone = [&](int n) -> const QMap<QString, QString> & { return Status.Zones[size_t(n - 1)]; };
    const auto circuit = [&](int n) -> const QMap<QString, QString> & { return Status.Circuits[size_t(n - 1)]; };
    const auto anyZone = [&](auto Test) {
        for (int n = 1; n <= Zones; ++n)
            if (Test(zone(n)))
                return true;
        return false;
    };
    // Takes its own count because the over-current and short test below looks at all four
    // circuits, not only the model's.
    const auto anyCircuit = [&](int Count, auto Test) {
        for (int n = 1; n <= Count; ++n)
            if (Test(circuit(n)))
                return true;
        return false;
    };
    const auto zoneYes = [&](const char *Name) { return anyZone([Name](const auto &t) { return Yes(t, Name); }); };

    const bool alarm = anyZone([](const auto &t) { return Yes(t, "Alarm") || Yes(t, "WaterFlow"); });
    // A walk test and a remote disconnect count as trouble too; a silenced signal does not.
    bool systemTrouble = false;
    for (const char *name : {"XFRMR2_Trouble", "Annunciator_Supervision_Trouble", "Annunciator_Communication_Trouble",
                             "Aux_Power_Trouble", "Charger_Trouble", "Walk_Test", "Remote_Disconnect", "AC_Failure",
                             "Ground_Fault", "Battery_Missing", "Battery_Bad"})
        systemTrouble = systemTrouble || Yes(sys, name);
    const bool anyDisabled = zoneYes("Disabled") || anyCircuit(Circuits, [](const auto &t) { return Yes(t, "Disabled"); });
    const bool battery = Yes(sys, "Battery_Missing") || Yes(sys, "Battery_Bad");
    const bool annunciator = Yes(sys, "Annunciator_Supervision_Trouble") || Yes(sys, "Annunciator_Communication_Trouble");
    // Every circuit's over-current and short count, also those the model does not have.
    const bool circuitFault = anyCircuit(MaxConvCircuits, [](const auto &t) { return Yes(t, "Over_Current") || Yes(t, "Shorted"); });
    // A disabled zone or circuit also lights Trouble. With two circuits on the model and circuit 4
    // shorted, Trouble lights although no circuit LED does.
    const bool trouble = systemTrouble || zoneYes("Trouble") ||
                         anyCircuit(Circuits, [](const auto &t) { return Yes(t, "Trouble"); }) || anyDisabled || battery ||
                         annunciator || Yes(sys, "Annunciator_Disabled") || circuitFault;

    TLedFrame frame;
    frame.Set(TLedFunction::Alarm, alarm, TLedColour::Red);
    frame.Set(TLedFunction::Trouble, trouble, TLedColour::Yellow);
    frame.Set(TLedFunction::Supervisory, zoneYes("Supervisory"), TLedColour::Yellow);
    // Needs an explicit "NO": a missing or empty text leaves Power silver, just as "YES" does.
    frame.Set(TLedFunction::Power, sys.value(QStringLiteral("AC_Failure")).toUpper() == QLatin1String("NO"), TLedColour::Lime);
    // False is written as well as true, so a button loses its red once the zone is enabled again.
    for (int n = 1; n <= Zones; ++n)
        frame.ZoneDisabled[size_t(n - 1)] = Yes(zone(n), "Disabled");
    for (int n = 1; n <= Circuits; ++n)
        frame.CircuitDisabled[size_t(n - 1)] = Yes(circuit(n), "Disabled");
    frame.Set(TLedFunction::AnnunciatorTrouble, annunciator, TLedColour::Yellow);
    frame.Set(TLedFunction::BatteryTrouble, battery, TLedColour::Yellow);
    frame.Set(TLedFunction::Disable, anyDisabled || Yes(sys, "Annunciator_Disabled"), TLedColour::Yellow);
    frame.Set(TLedFunction::GroundFault, Yes(sys, "Ground_Fault"), TLedColour::Yellow);
    frame.Set(TLedFunction::WalkTest, Yes(sys, "Walk_Test"), TLedColour::Yellow);
    frame.Set(TLedFunction::SignalSilence, Yes(sys, "Signal_Silenced"), TLedColour::Yellow);

    for (int n = 1; n <= Zones; ++n) {
        const auto &t = zone(n);
        // All three go silver first; left empty, they would keep the colour of the previous
        // status.
        for (TZoneLed led : {TZoneLed::Alarm, TZoneLed::Trouble, TZoneLed::Supervisory})
            frame.Zone(n, led) = TLedColour::Silver;
        // The first match wins: a zone in both alarm and trouble shows red alone, while the
        // panel's Trouble LED still lights.
        if (Yes(t, "Alarm") || Yes(t, "WaterFlow"))
            frame.Zone(n, TZoneLed::Alarm) = TLedColour::Red;
        else if (Yes(t, "Trouble") || Yes(t, "Disabled"))
            frame.Zone(n, TZoneLed::Trouble) = TLedColour::Yellow;
        else if (Yes(t, "Supervisory"))
            frame.Zone(n, TZoneLed::Supervisory) = TLedColour::Yellow;
    }
    for (int n = 1; n <= Circuits; ++n) {
        const auto &t = circuit(n);
        const bool fault = Yes(t, "Trouble") || Yes(t, "Disabled") || Yes(t, "Over_Current") || Yes(t, "Shorted");
        frame.Circuits[size_t(n - 1)] = fault ? TLedColour::Yellow : TLedColour::Silver;
    }

    // Other models leave these three entries empty.
    if (IsBromClassModel(Model)) {
        frame.Set(TLedFunction::WaterFlow, zoneYes("WaterFlow"), TLedColour::Red);
        frame.Set(TLedFunction::RemoteDisconnect, Yes(sys, "Remote_Disconnect"), TLedColour::Yellow);
        // The service detector LED follows every status, as the other panel LEDs do.
        frame.Set(TLedFunction::ServiceDetector, zoneYes("Service_Detector"), TLedColour::Yellow);
        // Must follow the zone loop above, which would reset the LED to silver. It stands outside
        // that loop's ranking, so a zone in alarm with a service detector shows red and yellow
        // together.
        for (int n = 1; n <= Zones; ++n)
            if (Yes(zone(n), "Service_Detector"))
                frame.Zone(n, TZoneLed::Supervisory) = TLedColour::Yellow;
    }
    return frame;
}

} // namespace qorv
