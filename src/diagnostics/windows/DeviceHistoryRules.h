#pragma once
// The "Device History" page without a screen: the device list, the details of a device, its
// history rows (newest first), the internal trouble-bit rows, the chart points, and who may change
// the history.
#include "diagnostics/IDiagnostics.h"
#include "properties/PropertyType.h"

#include <QList>
#include <QPointF>
#include <QStringList>

#include <vector>

namespace qorv {

class TDataSet;

// "Could not find any data": a device whose samples cannot be read.
inline constexpr const char *NoDeviceData = "Could not find any data";
// Comments > Update with no device chosen in the list.
inline constexpr const char *NoDeviceSelected = "No device is selected: select the device whose comments you want to update.";

struct TDeviceListRow
{
    QString Caption;     // the translated Device
    QStringList SubItems; // Model, Loop, Serial, M1, M2
};
std::vector<TDeviceListRow> DeviceListRows(const IDiagnostics::IXMLDeviceStatusHistoryType &Document);
std::vector<IDiagnostics::IXMLDeviceStatusType> DeviceElements(const IDiagnostics::IXMLDeviceStatusHistoryType &Document);

// The labels taken from the element itself, in the order Device, Model, Loop, S/N, Current
// Sensitivity, Message 1, Message 2, Prod. Date.
QStringList DeviceLabels(const IDiagnostics::IXMLDeviceStatusType &Element);
// From the newest sample: Current % Dirty, Current Quality, Last Update, CO Running Days. Raises for
// no sample or a value that is not a number.
QStringList NewestSampleLabels(const IDiagnostics::IXMLDeviceStatusType &Element);

struct THistoryRow
{
    QString Caption; // the translated status
    QString Condition;
    QString Time;
    QString TroubleBits; // TB as stored
    int ImageIndex = 5;
};
// One row per set state bit of each sample (one "Normal" row for none), newest sample first.
// Raises for an SB that is not a signed 32-bit number.
std::vector<THistoryRow> DeviceHistoryRows(const IDiagnostics::IXMLDeviceStatusType &Element, const TDataSet *StateLookup);

struct TTroubleBitRow
{
    QString Caption;
    QString Description;
    int ImageIndex = 4;
};
// The set bits of a history row's trouble-bit text, named from the sensor lookup when IsSensor is
// exactly "True", else from the module lookup.
std::vector<TTroubleBitRow> TroubleBitRows(const QString &TroubleBitsText, const QString &IsSensor,
                                           const TDataSet *SensorLookup, const TDataSet *ModuleLookup);

// The three chart series, oldest first; x in milliseconds since the epoch (DT), y the value.
struct THistoryCharts
{
    QList<QPointF> Dirty, Quality, CoLife;
};
THistoryCharts HistoryChartPoints(const IDiagnostics::IXMLDeviceStatusType &Element);

// A Visitor may look, not change: Clear, Update and the comment memo are closed to it.
inline bool MayChangeDeviceHistory(TAuthority Authority) { return Authority != TAuthority::Visitor; }

} // namespace qorv
