/*
 * Supplies the diagnostics window's behaviour apart from its widgets: polling speed, the start of
 * an upload, analog samples and traces, and the rows for mapping errors and message counters. The
 * session is reached only through IDiagnosticsSession. Start must run before AfterConnect or
 * Restore, because both rely on the rate it saves. Analog items become values, then texts, while a
 * trace keeps its points and labels in two parallel lists. Both row builders look codes up through
 * FindRow and keep a row for a code they cannot find.
 */
#include "diagnostics/windows/DiagnosticsRules.h"

#include "diagnostics/DiagnosticsGlobals.h"
#include "diagnostics/windows/RuleHelpers.h"
#include "foundation/Common.h"
#include "foundation/UsFormat.h"
#include "reportengine/DataSet.h"

#include <algorithm>
#include <cmath>

namespace qorv {

using diagnostics_rules::StrictInteger;

int DiagnosticsHelpContext(TDiagnosticsPage Page)
{
    switch (Page) {
    case TDiagnosticsPage::LoopStatus:
    case TDiagnosticsPage::AdvancedCounters:
        return 6;
    case TDiagnosticsPage::DeviceFaults:
        return 7;
    case TDiagnosticsPage::AnalogStatus:
        return 8;
    case TDiagnosticsPage::MappingErrors:
        return 9;
    case TDiagnosticsPage::DeviceHistory:
        return 12;
    }
    // Reached only by a value outside the enum, which gets the first page's topic.
    return 6;
}

// 2500 ms reads as 2 sec and 3500 ms as 4 sec.
QString RefreshRateLabel(int PollIntervalMs)
{
    // nearbyint rounds in the default mode, to nearest with ties to even.
    const auto seconds = static_cast<qint64>(std::nearbyint(PollIntervalMs / 1000.0));
    return QStringLiteral("(Refresh Rate: %1 sec)").arg(seconds);
}

QString TDiagnosticsPolling::Start(int RefreshRateMs)
{
    FSaved = RefreshRateMs;
    FSession.SetPollIntervalMs(2 * FSaved);
    FSession.SetStatusOnlyPolling(false);
    // The label is built from the interval read back from the session, so it shows what the
    // session really holds.
    return RefreshRateLabel(FSession.PollIntervalMs());
}

// Doubles the saved rate, not the session's current one, so repeated calls do not keep doubling
// it.
void TDiagnosticsPolling::AfterConnect() { FSession.SetPollIntervalMs(2 * FSaved); }

void TDiagnosticsPolling::Restore()
{
    FSession.SetPollIntervalMs(FSaved);
    FSession.SetStatusOnlyPolling(true);
    FSession.ClearContinuation();
}

// EnablePages and ClearDocuments must both be set, since calling an empty std::function throws.
// After a successful start the pages are still disabled, and enabling them is left to the caller.
bool StartDiagnosticsUpload(IDiagnosticsSession &Session, const TUploadSteps &Steps)
{
    Steps.EnablePages(false);
    Session.ShowStatusWindow();
    // This call returns nothing, so the state read after it is what tells whether the upload
    // began.
    Session.ReadDiagnostics(Steps.Done);
    if (Session.State() == 3) { // idle: the user declined to connect, no completion will come
        Steps.EnablePages(true);
        return false;
    }
    Steps.ClearDocuments();
    return true;
}

// AC and BV are stored in hundredths: "12050" gives 120.5. CC is also scaled to thousandths, so
// "25" becomes 0.25 and then 250.
TAnalogValues AnalogValuesOf(const IDiagnostics::IXMLAnalogStatusItemType &Item)
{
    TAnalogValues values;
    values.AcVoltage = double(StrictInteger(Item.AC())) / 100;
    values.BatteryVoltage = double(StrictInteger(Item.BV())) / 100;
    values.ChargeCurrent = double(StrictInteger(Item.CC())) / 100 * 1000;
    return values;
}

QStringList AnalogValueTexts(const TAnalogValues &Values)
{
    return {FloatToStrUS(Values.AcVoltage), FloatToStrUS(Values.BatteryVoltage), FloatToStrUS(Values.ChargeCurrent)};
}

QString AnalogPointLabel(const QString &DateTimeText)
{
    return FloatDateTextToDateTimeText(DateTimeText, QStringLiteral("HH:mm:ss"));
}

QString AnalogTimeAxisTitle() { return QStringLiteral("Time(hh:nn:ss)"); }

// Points and labels are added and dropped together, so that index i means the same sample in both
// lists; TimeTicks depends on this.
bool TAnalogTrace::Append(const QPointF &Point, const QString &Label)
{
    FPoints.append(Point);
    FLabels.append(Label);
    if (FPoints.size() <= MaxPoints)
        return false;
    FPoints.removeFirst();
    FLabels.removeFirst();
    return true;
}

void TAnalogTrace::Clear()
{
    FPoints.clear();
    FLabels.clear();
}

std::optional<double> TAnalogTrace::AxisMaximum() const
{
    if (FPoints.isEmpty())
        return std::nullopt;
    const auto largest = std::max_element(FPoints.cbegin(), FPoints.cend(),
                                          [](const QPointF &a, const QPointF &b) { return a.y() < b.y(); });
    if (largest->y() <= 0)
        return std::nullopt;
    return 1.1 * largest->y();
}

// Takes the points to be 1 apart in x, so an index is x minus the first x. With first x 100, Min
// 102.5, Max 110.2 and Count 3, indexes 3 to 10 are in range and the ticks fall on 3, 7 and 10, at
// x 103, 107 and 110.
QList<std::pair<double, QString>> TAnalogTrace::TimeTicks(double Min, double Max, int Count) const
{
    QList<std::pair<double, QString>> ticks;
    if (FPoints.isEmpty() || Count < 1 || Max < Min)
        return ticks;
    const double first = FPoints.first().x();
    const int last = int(FPoints.size()) - 1;
    // The clamps keep both indexes inside the lists.
    const int from = std::clamp(int(std::ceil(Min - first)), 0, last);
    const int to = std::clamp(int(std::floor(Max - first)), 0, last);
    // Happens when the range lies between two neighbouring points, such as 102.2 to 102.8.
    if (to < from)
        return ticks;
    // Never more steps than there are gaps between points, so no index repeats.
    const int steps = std::min(Count - 1, to - from);
    for (int step = 0; step <= steps; ++step) {
        // A single tick is handled apart, as the formula would divide by zero.
        const int index = steps == 0 ? from : from + int(std::lround(double(to - from) * step / steps));
        const QString &label = FLabels[index];
        // Samples taken within the same second share a label, and only the first of them gets a
        // tick.
        if (std::none_of(ticks.cbegin(), ticks.cend(), [&](const auto &tick) { return tick.second == label; }))
            ticks.append({first + index, label});
    }
    return ticks;
}

namespace {

// The lookup row of Key in Lookup, or -1.
int FindRow(const TDataSet *Lookup, const QString &Key) { return Lookup ? Lookup->FindKey(Key.trimmed()) : -1; }

QString LookupNotFound() { return TranslateText(QStringLiteral("Lookup not found")); }

} // namespace

std::vector<TMappingErrorRow> MappingErrorRows(const IDiagnostics::IXMLMappingErrorsType &Document,
                                               const TDataSet *Lookup)
{
    std::vector<TMappingErrorRow> rows;
    for (const auto &element : diagnostics_rules::CollectionItems(Document)) {
        TMappingErrorRow row;
        row.List = element.Loop().trimmed() == QLatin1String("1") ? 1 : 2;
        const int found = FindRow(Lookup, element.Error());
        // Also taken for every element when Lookup is null.
        if (found < 0) {
            row.Caption = LookupNotFound();
        } else {
            row.Caption = TranslateText(Lookup->Value(found, QStringLiteral("MapError")));
            row.Element = element;
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<TCounterRow> MessageCounterRows(const IDiagnostics::IXMLMessageCountersType &Document,
                                            const TDataSet *Lookup)
{
    std::vector<TCounterRow> rows;
    for (const auto &element : diagnostics_rules::CollectionItems(Document)) {
        TCounterRow row;
        const int found = FindRow(Lookup, element.ID());
        if (found < 0) {
            row.Caption = LookupNotFound();
        } else {
            row.Caption = TranslateText(Lookup->Value(found, QStringLiteral("Msg")));
            // Numbers are parsed only for a known kind, so bad ones in an unknown kind do no harm,
            // while one in a known kind abandons the whole list.
            const qint64 errors = StrictInteger(element.Error());
            row.SubItems = {QString::number(StrictInteger(element.Loop())),
                            QString::number(StrictInteger(element.Count())), QString::number(errors)};
            row.ImageIndex = errors > 0 ? 4 : 2;
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace qorv
