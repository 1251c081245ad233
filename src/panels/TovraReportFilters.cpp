/*
 * Turns the answers of the four filter dialogs into a report's filter values and its translated
 * caption. The dialogs are reached through one accessor, and a separate set of functions converts
 * the answers. Those functions keep no state, so a conversion depends on the choice passed in and
 * on the translation and date format in force.
 */
#include "panels/TovraReportFilters.h"

#include "foundation/Common.h"
#include "foundation/UsFormat.h"
#include "panels/PanelServices.h"

namespace qorv {

namespace {

// Stands in until the report windows set their dialogs: every dialog is cancelled, so no report
// runs without the filter its user would have chosen.
class TNoFilterDialogs : public ITovraReportFilters
{
public:
    std::optional<TDateFilterChoice> AskHistoryFilter() override { return std::nullopt; }
    std::optional<TDateFilterChoice> AskWalkTestFilter() override { return std::nullopt; }
    std::optional<TDeviceStatusChoice> AskDeviceStatusFilter() override { return std::nullopt; }
    std::optional<int> AskSensitivityFilter() override { return std::nullopt; }
};

// Values other than 1 and 2 fall through to "All Events"; DateFilter sets no event condition for
// them either, so caption and filter agree.
QString EventCaption(int FilterType)
{
    return FilterType == 1 ? Tx("All Alarm Events") : FilterType == 2 ? Tx("All Trouble Events") : Tx("All Events");
}

struct TStatusCondition
{
    const char *State; // the state the condition selects; null for "other conditions"
    const char *Caption;
};

// Indexed by box number, so the order must match TDeviceStatusChoice: entry 5 is "other
// conditions", entry 6 the latched outputs. A new box needs an entry here and a larger array
// there.
constexpr TStatusCondition StatusConditions[] = {
    {"Monitor", "Monitor"},  {"Alarm*", "Alarm"},        {"Supervisory", "Supervisory"}, {"Trouble", "Trouble"},
    {"Disable", "Disable"},  {nullptr, "Other Conditions"}, {"LatchedOut", "Latched"},
    {"Disabled Groups", "Disabled Group"},
};

// Every state that one of the first five boxes or the latched-outputs box selects, excluded.
const QLatin1String OtherConditions("State <> '' and State <> 'Monitor' and State <> 'Alarm*' and State <> "
                                    "'Supervisory' and State <> 'Trouble' and State <> 'Disable' and State <> "
                                    "'LatchedOut'");

} // namespace

ITovraReportFilters &TovraReportFilters()
{
    static TNoFilterDialogs none;
    return PanelServices().TovraFilters ? *PanelServices().TovraFilters : none;
}

namespace {

// The history and walk-test filters differ only in where the alarm or trouble choice goes.
TReportFilter DateFilter(const TDateFilterChoice &Choice, QString TReportFilter::*Target, const char *Alarms,
                         const char *Troubles)
{
    TReportFilter filter;
    filter.Caption = EventCaption(Choice.FilterType);
    if (Choice.FilterType == 1 || Choice.FilterType == 2) {
        // Target names the field to fill: history puts a bare word in EventTypeFilter, walk-test
        // puts a whole expression in FilterText.
        filter.*Target = QLatin1String(Choice.FilterType == 1 ? Alarms : Troubles);
        filter.Filtered = true;
    }
    // A start date alone also marks the report as filtered, with both text fields left empty.
    // Without the tick, FromDate stays null whatever Choice.Date holds.
    if (Choice.FromDate) {
        filter.Filtered = true;
        filter.FromDate = Choice.Date;
        filter.Caption += QStringLiteral(" from ") + Choice.Date.toString(LocalDateFormat());
    }
    return filter;
}

} // namespace

TReportFilter HistoryFilter(const TDateFilterChoice &Choice)
{
    return DateFilter(Choice, &TReportFilter::EventTypeFilter, "Alarm", "Trouble");
}

TReportFilter WalkTestFilter(const TDateFilterChoice &Choice)
{
    return DateFilter(Choice, &TReportFilter::FilterText, "State = 'Alarm*'", "(State = 'Trouble')");
}

// Joins the ticked boxes in table order. Boxes 0 and 3 give the caption "Monitor, Trouble" and two
// State comparisons joined by "or".
std::optional<TReportFilter> DeviceStatusFilter(const TDeviceStatusChoice &Choice)
{
    TReportFilter filter;
    for (size_t i = 0; i < Choice.size(); ++i) {
        if (!Choice[i])
            continue;
        const TStatusCondition &condition = StatusConditions[i];
        // "Other conditions" is a chain of "and" terms, so when it follows an earlier box both
        // sides are put in brackets before they are joined.
        const QString single = condition.State
                                   ? QStringLiteral("State = '") + QLatin1String(condition.State) + QLatin1Char('\'')
                                   : QString(OtherConditions);
        const QString caption = Tx(condition.Caption);
        if (!filter.Filtered) {
            filter.FilterText = single;
            filter.Caption = caption;
            filter.Filtered = true;
            continue;
        }
        // Appended without a blank, as the report's filter expressions always were.
        if (condition.State)
            filter.FilterText += QStringLiteral("or ") + single;
        else
            filter.FilterText = QLatin1Char('(') + filter.FilterText + QStringLiteral(") or (") + single + QLatin1Char(')');
        filter.Caption += QStringLiteral(", ") + caption;
    }
    if (!filter.Filtered)
        return std::nullopt;
    return filter;
}

TReportFilter SensitivityFilter(int Choice)
{
    TReportFilter filter;
    switch (Choice) {
    case 1:
        // The values are given by position, so the order of TReportFilter's fields matters here.
        filter = {QStringLiteral("Dirty >= 20"), true, Tx("Devices >= 20% Dirty"), {}, {}};
        break;
    case 2:
        filter = {QStringLiteral("Dirty >= 80"), true, Tx("Devices >= 80% Dirty"), {}, {}};
        break;
    default:
        filter.Caption = Tx("All Devices");
        break;
    }
    return filter;
}

} // namespace qorv
