#pragma once
// The filters of the addressable panel's history, walk-test, device-status and sensitivity reports:
// the dialogs that ask for them (the windows come with the reports; until they are set every
// dialog answers as cancelled) and the plain functions that turn a choice into the report's
// dataset filter and its "Report Filter" caption.
#include <QDate>
#include <QString>

#include <array>
#include <optional>

namespace qorv {

// The history and walk-test filter dialogs: FilterType 0 "All Events", 1 "All Alarms", 2 "All
// Troubles"; "From Date" ticked with its date.
struct TDateFilterChoice
{
    int FilterType = 0;
    bool FromDate = false;
    QDate Date;
};

// The device-status filter dialog's eight boxes, in order: monitor, alarm, supervisory, trouble,
// disabled, other conditions, latched outputs, disabled groups.
using TDeviceStatusChoice = std::array<bool, 8>;

class ITovraReportFilters
{
public:
    virtual ~ITovraReportFilters() = default;
    // Each shows its dialog modally; nothing when the user did not answer OK.
    virtual std::optional<TDateFilterChoice> AskHistoryFilter() = 0;
    virtual std::optional<TDateFilterChoice> AskWalkTestFilter() = 0;
    virtual std::optional<TDeviceStatusChoice> AskDeviceStatusFilter() = 0;
    // 0 "All Devices", 1 "Devices >= 20% Dirty", 2 "Devices >= 80% Dirty".
    virtual std::optional<int> AskSensitivityFilter() = 0;
};

// The dialogs to use now: the ones set in the panel services, else a stand-in that cancels.
ITovraReportFilters &TovraReportFilters();

// What a report's filter comes to.
struct TReportFilter
{
    QString FilterText;     // the dataset's filter expression
    bool Filtered = false;
    QString Caption;        // the "Report Filter" caption (translated)
    QString EventTypeFilter; // the history report's event type: "Alarm", "Trouble" or ""
    QDate FromDate;         // records from this date on; null: every date
};

TReportFilter HistoryFilter(const TDateFilterChoice &Choice);
TReportFilter WalkTestFilter(const TDateFilterChoice &Choice);
// Nothing when no box is ticked.
std::optional<TReportFilter> DeviceStatusFilter(const TDeviceStatusChoice &Choice);
TReportFilter SensitivityFilter(int Choice);

} // namespace qorv
