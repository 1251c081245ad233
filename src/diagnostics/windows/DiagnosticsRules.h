#pragma once
// The diagnostics window's rules that need no screen: the doubled poll interval and its label, the
// help context of each page, the upload's start, the analog samples, the mapping-error rows and the
// message-counter rows.
#include "diagnostics/IDiagnostics.h"
#include "diagnostics/windows/DiagnosticsServices.h"

#include <QList>
#include <QPointF>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <utility>

namespace qorv {

class TDataSet;

// The pages in tab order.
enum class TDiagnosticsPage { LoopStatus, DeviceFaults, AnalogStatus, MappingErrors, AdvancedCounters, DeviceHistory };

// The help topic of a page: 6, 7, 8, 9, 6, 12.
int DiagnosticsHelpContext(TDiagnosticsPage Page);

// "(Refresh Rate: N sec)" with N the interval in whole seconds, ties to even.
QString RefreshRateLabel(int PollIntervalMs);

// The polling change while the window is open: twice the panel's refresh rate with loop progress
// and analog status in each poll, and back when it closes.
class TDiagnosticsPolling
{
public:
    explicit TDiagnosticsPolling(IDiagnosticsSession &Session) : FSession(Session) {}
    // Doubles RefreshRateMs and asks for everything; returns the refresh-rate label.
    QString Start(int RefreshRateMs);
    // Connecting sets the interval from the panel: double it again.
    void AfterConnect();
    // Back to the saved interval and status-only polling; drops any awaited reply.
    void Restore();
    int SavedPollInterval() const { return FSaved; }

private:
    IDiagnosticsSession &FSession;
    int FSaved = 0;
};

// The Refresh buttons: disable the pages, show the status window and start the chain. Only once the
// chain has started (the session is not idle afterwards) are the mapping errors and counters
// cleared, so declining to connect keeps the last upload; it enables the pages again instead.
// Returns whether the chain started (Done then follows).
struct TUploadSteps
{
    std::function<void(bool)> EnablePages;
    std::function<void()> ClearDocuments;
    std::function<void()> Done;
};
bool StartDiagnosticsUpload(IDiagnosticsSession &Session, const TUploadSteps &Steps);

// ---- Analog status ----
// One stored sample in the units shown: volts, volts, milliamperes.
struct TAnalogValues
{
    double AcVoltage = 0;
    double BatteryVoltage = 0;
    double ChargeCurrent = 0;
};
// Raises the conversion error for a value that is not a number.
TAnalogValues AnalogValuesOf(const IDiagnostics::IXMLAnalogStatusItemType &Item);
// The three value labels (FloatToStrUS).
QStringList AnalogValueTexts(const TAnalogValues &Values);
// The short time form (the long date-time form's time part, with seconds: samples come seconds
// apart) of a sample's point label, and the charts' bottom axis title that names it.
QString AnalogPointLabel(const QString &DateTimeText);
QString AnalogTimeAxisTitle();

// One chart's points and their labels, at most MaxPoints: the oldest goes first.
class TAnalogTrace
{
public:
    static constexpr int MaxPoints = 14400;
    // Appends; true when the oldest point was dropped to make room.
    bool Append(const QPointF &Point, const QString &Label);
    void Clear();
    const QList<QPointF> &Points() const { return FPoints; }
    const QStringList &Labels() const { return FLabels; }
    // The left axis's maximum: 1.1 x the largest value; none while empty, and none while no value
    // is above zero (a mains failure reads so): a range of nothing has no room for labels.
    std::optional<double> AxisMaximum() const;
    // The bottom axis's ticks between Min and Max: at most Count points of the trace, spread evenly,
    // each with its time label; a label is given once.
    QList<std::pair<double, QString>> TimeTicks(double Min, double Max, int Count) const;

private:
    QList<QPointF> FPoints;
    QStringList FLabels;
};

// ---- Mapping errors and message counters ----
struct TMappingErrorRow
{
    int List = 1; // 1 or 2: loop 1, or anything else
    QString Caption;
    std::optional<IDiagnostics::IXMLMappingErrorType> Element; // none when the code is unknown
};
std::vector<TMappingErrorRow> MappingErrorRows(const IDiagnostics::IXMLMappingErrorsType &Document,
                                               const TDataSet *Lookup);

struct TCounterRow
{
    QString Caption;
    QStringList SubItems; // Loop, Count, Error; none for an unknown kind
    int ImageIndex = -1;  // 4 with errors, 2 without
};
std::vector<TCounterRow> MessageCounterRows(const IDiagnostics::IXMLMessageCountersType &Document,
                                            const TDataSet *Lookup);

} // namespace qorv
