#pragma once
// The process-wide objects of the diagnostics: one manager of each kind, the device-status unit's
// lookups and history document, and the report-data parsers of packet types 7 to 10. They live in
// one registry that lasts until the program ends; tests put a fresh registry in its place.
#include "diagnostics/IDiagnostics.h"
#include "reportengine/DataSet.h"

#include <QByteArray>

#include <array>
#include <memory>

namespace qorv {

class TPanelStatus;
class TLoopProgress;
class TMappingError;
class TMessageCounter;
class TAnalogStatus;
class TTovraFiles;

// A report-data object that decodes panel answers into its report document. The panel-data
// reports register theirs before they start an upload.
class IReportDataParser
{
public:
    virtual ~IReportDataParser() = default;
    virtual void AddFromStream(const QByteArray &Answer) = 0;
};

// The report-data objects the dispatcher hands packet types 7 to 10 to, in type order.
enum class TReportDataKind { rdHistory, rdWalkTest, rdSensitivity, rdDeviceStatus };

// The device-status unit's state: three lookups over the state and trouble bits, opened once, and
// the history document of the panel the diagnostics window shows.
struct TDeviceStatusUnit
{
    std::unique_ptr<TDataSet> DeviceStateBitsLookup;
    std::unique_ptr<TDataSet> SensorTroubleBitsLookup;
    std::unique_ptr<TDataSet> ModuleTroubleBitsLookup;
    IDiagnostics::IXMLDeviceStatusHistoryType DeviceStatusHistoryDoc;
};

class TDiagnosticsRegistry
{
public:
    TDiagnosticsRegistry();
    ~TDiagnosticsRegistry();
    TDiagnosticsRegistry(const TDiagnosticsRegistry &) = delete;
    TDiagnosticsRegistry &operator=(const TDiagnosticsRegistry &) = delete;

    std::unique_ptr<TPanelStatus> PanelStatus;
    std::unique_ptr<TLoopProgress> LoopProgress;
    std::unique_ptr<TMappingError> MappingError;
    std::unique_ptr<TMessageCounter> MessageCounter;
    std::unique_ptr<TAnalogStatus> AnalogStatus;
    TDeviceStatusUnit DeviceStatus;
    // Not owned: the reports own their report-data objects and clear their entry when they go.
    std::array<IReportDataParser *, 4> ReportData{};
};

// The registry of the process.
TDiagnosticsRegistry &DiagnosticsRegistry();
// Puts Replacement (a fresh registry when null) in place of the process's registry and returns the
// old one: tests start from no managers this way.
std::unique_ptr<TDiagnosticsRegistry> ReplaceDiagnosticsRegistry(std::unique_ptr<TDiagnosticsRegistry> Replacement = {});

// After a panel was renamed together with its files: every manager holding a file of OldName takes
// the file of NewName, so that nothing is written under the old name again.
void FollowPanelRename(const TTovraFiles &Files, const QString &OldName, const QString &NewName);

void SetReportDataParser(TReportDataKind Kind, IReportDataParser *Parser);
IReportDataParser *ReportDataParser(TReportDataKind Kind);

} // namespace qorv
