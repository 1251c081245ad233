/*
 * Turns loop progress and the eight bytes of panel loop status into gauges and rows, and passes
 * the results to a view. ShowLoopStatus fills the page from the whole history;
 * ShowLoopStatusChanges then keeps it current by comparing the two newest items. Both go through
 * all 64 bits, map each to an ID, and build rows with MakeLoopStatusRow. The mapping flags of the
 * two loops are kept between calls, and the mapping area is decided from them once all bits are
 * done.
 */
#include "diagnostics/windows/LoopStatusRules.h"

#include "diagnostics/DiagnosticsGlobals.h"
#include "diagnostics/windows/RuleHelpers.h"
#include "foundation/Common.h"
#include "foundation/UsFormat.h"
#include "reportengine/DataSet.h"

namespace qorv {

namespace {

// These are IDs as LoopStatusBitId returns them, not bit positions.
constexpr int MappingEnabledLoop1 = 10;
constexpr int MappingEnabledLoop2 = 11;
constexpr int LimCardNotCommunicating = 29;

TGauge Gauge(const QString &Position, const QString &Maximum)
{
    TGauge gauge;
    gauge.Position = int(diagnostics_rules::StrictInteger(Position));
    gauge.Maximum = int(diagnostics_rules::StrictInteger(Maximum));
    gauge.Label = QStringLiteral("%1/%2").arg(gauge.Position).arg(gauge.Maximum);
    return gauge;
}

// Every item's bytes, newest first, read in one pass.
std::vector<TStatusBytes> HistoryBytes(const IDiagnostics::IXMLLoopStatusType &Document)
{
    std::vector<TStatusBytes> history;
    for (const auto &item : diagnostics_rules::CollectionItems(Document))
        history.push_back(TPanelStatus::GetItemBytes(item));
    return history;
}

} // namespace

QString TimeColumnCaption(bool TwoDigitYear)
{
    return TwoDigitYear ? QStringLiteral("Time (yy/mm/dd hh:nn:ss)") : QStringLiteral("Time (yyyy/mm/dd hh:nn:ss)");
}

std::vector<TLoopGauges> LoopProgressGauges(const IDiagnostics::IXMLLoopProgressType &Document)
{
    std::vector<TLoopGauges> loops;
    for (const auto &item : diagnostics_rules::CollectionItems(Document)) {
        const QString loop = item.Loop().trimmed();
        if (loop != QLatin1String("1") && loop != QLatin1String("2"))
            continue;
        TLoopGauges gauges;
        gauges.Loop = loop.toInt();
        gauges.Communicating = Gauge(item.ActDevices(), item.expDevices());
        // Device information is measured against the expected devices, the same maximum as the
        // communicating gauge.
        gauges.DeviceInformation = Gauge(item.ActSerial(), item.expDevices());
        gauges.Mapping = Gauge(item.actMapping(), item.expMapping());
        gauges.CheckingEol = Gauge(item.ActEOL(), item.expEOL());
        loops.push_back(gauges);
    }
    return loops;
}

std::optional<TLoopStatusRow> MakeLoopStatusRow(const TDataSet *Lookup, int Id, const QString &DateTimeText,
                                                bool Loop2Available)
{
    TLoopStatusRow row;
    row.Id = Id;
    // A missing lookup table is treated like an unknown ID: the row has only its ID and caption,
    // with no time and image -1.
    const int found = Lookup ? Lookup->FindKey(Id) : -1;
    if (found < 0) {
        row.Caption = TranslateText(QStringLiteral("Lookup not found"));
        return row;
    }
    bool ok = false;
    const int loop = Lookup->Value(found, QStringLiteral("Loop")).trimmed().toInt(&ok);
    // Loop text that is not a number hides the row, even for ID 29. For loop 2 while it is not
    // available, ID 29 still gives a row and other IDs give none; a negative loop is turned away
    // below in every case.
    const bool shown = ok && (loop == 0 || loop == 1 || (loop > 1 && Loop2Available) || Id == LimCardNotCommunicating);
    if (!shown || loop < 0)
        return std::nullopt;
    const QString type = Lookup->Value(found, QStringLiteral("StatusType"));
    row.Caption = TranslateText(type);
    row.Loop = loop == 0 ? QStringLiteral("Card") : TranslateText(QStringLiteral("Loop")) + QString::number(loop);
    row.Description = TranslateText(Lookup->Value(found, QStringLiteral("Description")));
    row.Time = FloatDateTextToDateTimeText(DateTimeText, QString::fromLatin1(LongDateTimeFormat));
    row.ImageIndex = StatusTypeImageIndex(type);
    return row;
}

// The newest item's bit must be set, which the caller tests. If the bit reads 1, 1, 0, 1 from the
// newest item on, item 0 has a set neighbour and item 1 a clear one, so the result is 1: the
// condition began there, and the older 1 was an earlier occurrence. An empty history would give
// -1.
int ActiveBitItemIndex(const std::vector<TStatusBytes> &History, int ByteIndex, int Bit)
{
    const int count = int(History.size());
    for (int k = 0; k < count; ++k) {
        const int older = (k < TPanelStatus::MaxOldItems && k + 1 < count) ? k + 1 : k;
        if (!TestBit(History[older][ByteIndex], Bit))
            return k;
    }
    return count - 1;
}

// Runs for clear bits as well as set ones, so the gauges also disappear when mapping ends. In
// editions where the panel maps itself the flags are never touched, and they stay false.
void TLoopStatusDisplay::ApplyMappingRule(int Id, bool Set, int Edition)
{
    if (PanelMapsItself(Edition) || (Id != MappingEnabledLoop1 && Id != MappingEnabledLoop2))
        return;
    const int loop = Id == MappingEnabledLoop1 ? 1 : 2;
    FMappingShown[loop - 1] = Set;
    FView.ShowLoopMappingProgress(Set, loop);
}

void TLoopStatusDisplay::ShowMappingArea() { FView.ShowMappingArea(FMappingShown[0] || FMappingShown[1]); }

void TLoopStatusDisplay::ShowLoopStatus(const TPanelStatus &Manager, int Edition, const std::function<void(int)> &Progress)
{
    const auto document = Manager.Document();
    const std::vector<TStatusBytes> history = HistoryBytes(document);
    if (history.empty()) {
        ShowMappingArea();
        return;
    }
    const TStatusBytes &newest = history.front();
    FView.ShowLoop2(TestBit(newest[7], 3));
    for (int n = 0; n < 8; ++n) {
        for (int j = 0; j < 8; ++j) {
            const int id = LoopStatusBitId(n, j);
            const bool set = TestBit(newest[n], j);
            if (set && !(PanelMapsItself(Edition) && (id == MappingEnabledLoop1 || id == MappingEnabledLoop2))) {
                // The index found in history is used on the document below, so both must hold the
                // items in the same order.
                const int k = ActiveBitItemIndex(history, n, j);
                if (auto row = MakeLoopStatusRow(Manager.Lookup(), id, document.item(k).DateTime(), Manager.Loop2Available()))
                    FView.AddRow(*row);
            }
            ApplyMappingRule(id, set, Edition);
            // Reported for clear bits too: byte 2, bit 5 gives 21, and the last call gives 63.
            if (Progress)
                Progress(8 * n + j);
        }
    }
    ShowMappingArea();
}

// Only items 0 and 1 are compared, so this has to run once for each item added; a change between
// older items goes unseen. With fewer than two items there is nothing to compare and the view is
// left as it is.
void TLoopStatusDisplay::ShowLoopStatusChanges(const TPanelStatus &Manager, int Edition)
{
    const auto document = Manager.Document();
    if (document.Count() < 2)
        return;
    FView.ShowLoop2(Manager.Loop2Available());
    const auto newestItem = document.item(0);
    const TStatusBytes newest = TPanelStatus::GetItemBytes(newestItem);
    const TStatusBytes previous = TPanelStatus::GetItemBytes(document.item(1));
    for (int n = 0; n < 8; ++n) {
        for (int j = 0; j < 8; ++j) {
            const int id = LoopStatusBitId(n, j);
            const bool set = TestBit(newest[n], j);
            const bool wasSet = TestBit(previous[n], j);
            if (set && !wasSet) {
                // The bit has just come on, so the newest item's own time is the start and no walk
                // through the history is needed.
                if (auto row = MakeLoopStatusRow(Manager.Lookup(), id, newestItem.DateTime(), Manager.Loop2Available()))
                    FView.AddRow(*row);
            } else if (!set && wasSet) {
                FView.RemoveRow(id);
            }
            // Applied to unchanged bits as well, which repeats the current state to the view.
            ApplyMappingRule(id, set, Edition);
        }
    }
    // Must follow the loop: the area shows if either loop is mapping, so both flags have to be up
    // to date.
    ShowMappingArea();
}

} // namespace qorv
