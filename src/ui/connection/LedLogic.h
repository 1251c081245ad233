#pragma once
// What the panel front replicas show on their LEDs: the status of a panel turned into one frame of
// LED states by LED function (Alarm, Trouble, ...), zone and circuit. The frame knows no controls:
// LedControlTable.h finds each LED of a model's replica, and the replicas render it.
#include <QMap>
#include <QString>

#include <array>
#include <optional>

namespace qorv {

class TStatus;

// The panel LEDs, in the order of the control table's rows.
enum class TLedFunction {
    Alarm,
    Trouble,
    Supervisory,
    Power,
    Disable,
    AnnunciatorTrouble,
    BatteryTrouble,
    GroundFault,
    WalkTest,
    SignalSilence,
    RemoteDisconnect,
    WaterFlow,
    ServiceDetector,
    UserKey1,
    UserKey2,
    Monitor,
    Reset,
    PanelSilence,
    Drill,
};
inline constexpr int LedFunctionCount = int(TLedFunction::Drill) + 1;
// "Alarm" .. "Drill", as the control table names them.
QString LedFunctionName(TLedFunction Function);

// The colours a status gives; silver is an idle LED.
enum class TLedColour { Silver, Red, Yellow, Lime };

// A panel LED: lit in a colour (an idle LED is lit silver), or switched off (its off colour).
struct TLed
{
    bool On = true;
    TLedColour Colour = TLedColour::Silver;
    bool operator==(const TLed &) const = default;
};

// The three LEDs of a conventional initiating zone.
enum class TZoneLed { Alarm, Trouble, Supervisory };

inline constexpr int MaxConvZones = 10;
inline constexpr int MaxConvCircuits = 4;

// One status shown: every entry left empty keeps what the replica showed before.
struct TLedFrame
{
    std::array<std::optional<TLed>, LedFunctionCount> Panel;
    // Zone and circuit LEDs stay lit: only their colour changes. Index 0 is zone (circuit) 1.
    std::array<std::array<std::optional<TLedColour>, 3>, MaxConvZones> Zones;
    std::array<std::optional<TLedColour>, MaxConvCircuits> Circuits;
    // The Disable buttons: red while their zone or circuit is disabled.
    std::array<std::optional<bool>, MaxConvZones> ZoneDisabled;
    std::array<std::optional<bool>, MaxConvCircuits> CircuitDisabled;

    std::optional<TLed> &At(TLedFunction Function) { return Panel[size_t(Function)]; }
    const std::optional<TLed> &At(TLedFunction Function) const { return Panel[size_t(Function)]; }
    // Lit in Colour when Condition holds, else silver.
    void Set(TLedFunction Function, bool Condition, TLedColour Colour);
    std::optional<TLedColour> &Zone(int Number, TZoneLed Led) { return Zones[size_t(Number - 1)][size_t(Led)]; }
    const std::optional<TLedColour> &Zone(int Number, TZoneLed Led) const { return Zones[size_t(Number - 1)][size_t(Led)]; }
};

// The indicator word of an addressable panel's last status answer. The Monitor, Reset, Panel
// silence and Drill LEDs belong to editions 4 and 5 only.
TLedFrame LedsFromStatusBits(quint16 Word, int Edition);
// The addressable LEDs switched off.
TLedFrame ClearedLeds(int Edition);

// The status texts of a conventional panel by their names ("AC_Failure", "Alarm", ...): the system
// part, zones 1 to 10 and circuits 1 to 4. A name missing reads empty.
struct TConvStatusTexts
{
    QMap<QString, QString> System;
    std::array<QMap<QString, QString>, MaxConvZones> Zones;
    std::array<QMap<QString, QString>, MaxConvCircuits> Circuits;
};
// The texts the LEDs read from the status holder.
TConvStatusTexts ReadConvStatusTexts(TStatus &Status);

// The conventional replica of model Model (a TPanelType ordinal) with Zones initiating zones and
// Circuits notification circuits. The Brom class (Tarn, Brom and Dunt conventional models) also
// shows water flow, remote disconnect and service detector.
TLedFrame ConvStatusLeds(const TConvStatusTexts &Status, int Model, int Zones, int Circuits);

// Whether a conventional model is of the Brom class.
bool IsBromClassModel(int Model);

} // namespace qorv
