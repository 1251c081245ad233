#pragma once
// The "Device Faults" page without a screen: a device's values, its rows (one per set state bit, or
// one "Normal" row), the page's counters, the row tooltip, and the history sample each rebuild adds
// to the device-status history document.
#include "diagnostics/IDiagnostics.h"

#include <QDate>
#include <QStringList>

#include <optional>
#include <vector>

namespace qorv {

class TDataSet;
class TPropDevice;

// What the page shows of one loop device.
struct TDeviceFaultValues
{
    quint32 StateBits = 0;
    quint32 TroubleBits = 0;
    int ResponseCurrent = 0;
    std::optional<int> HourlyRetries; // none when reading them failed
    std::optional<int> DailyRetries;
    int Dirty = 0;
    int CoLifeTime = 0;
    QDate ProductionDate;
    QString Model; // the model's caption
    QString Message1, Message2, Serial;
    QString Sensitivity; // the detector's sensitivity caption; "_" for a module
    int Loop = 0;
    int Address = 0;
    bool IsSensor = false;
    bool IsModule = false;
};
TDeviceFaultValues ReadDeviceFaultValues(TPropDevice &Device);

// Round(ResponseCurrent x 100 / 38), ties to even.
int LineQuality(int ResponseCurrent);
// "M80", "M83", "M84" and "M82" report a CO life.
bool IsCOModelCaption(const QString &ModelCaption);

// The 14 column captions, "Status" to "Production Date".
QStringList DeviceFaultColumns();

// The status type name and condition of a state bit (-1: none set).
struct TBitStatus
{
    QString Type;
    QString Condition;
};
TBitStatus DeviceStateBitStatus(const TDataSet *StateLookup, int Bit);

struct TDeviceFaultRow
{
    QStringList Cells; // the 14 columns; Cells[0] the translated status, the row's caption
    QString Type;      // the status type name
    int ImageIndex = 5;
};
std::vector<TDeviceFaultRow> DeviceFaultRows(const TDeviceFaultValues &Values, const TDataSet *StateLookup);

// "Total/Faults/Warnings": devices, then rows (not devices) of type Fault and Trouble.
struct TFaultCounters
{
    int DeviceTotal = 0;
    int FaultRows = 0;
    int TroubleRows = 0;
    void CountRow(const TDeviceFaultRow &Row);
    QString Text() const;
};

// The tooltip of a fault row: the row's Cells under DeviceFaultColumns, the internal trouble bits
// named from the sensor lookup (detector) or the module lookup.
QString DeviceFaultTooltip(const QStringList &Cells, quint32 TroubleBits, bool IsDetector,
                           const TDataSet *SensorLookup, const TDataSet *ModuleLookup);

// The first element of Serial, compared exactly.
std::optional<IDiagnostics::IXMLDeviceStatusType>
FindDeviceHistory(const IDiagnostics::IXMLDeviceStatusHistoryType &Document, const QString &Serial);
// Updates (or adds, commented "Add comments here") the device's element and appends one Value
// sample dated NowText.
IDiagnostics::IXMLDeviceStatusType UpdateDeviceHistory(const IDiagnostics::IXMLDeviceStatusHistoryType &Document,
                                                       const TDeviceFaultValues &Values, const QString &NowText);

} // namespace qorv
