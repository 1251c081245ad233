/*
 * Turns a stored device-status history into the texts, table rows and chart points that a screen
 * can show. The functions keep no state: each works from the document or element it is given and
 * builds a fresh result. Samples are taken in document order with the last one counted as the
 * newest, so the labels read the back, the history rows walk backwards and the charts walk
 * forwards. Numbers are stored as text and parsed at the point of use. A history row carries its
 * trouble bits unparsed, in the form TroubleBitRows expects.
 */
#include "diagnostics/windows/DeviceHistoryRules.h"

#include "diagnostics/DiagnosticsGlobals.h"
#include "diagnostics/windows/DeviceFaultRules.h"
#include "diagnostics/windows/LoopStatusRules.h"
#include "diagnostics/windows/RuleHelpers.h"
#include "foundation/Common.h"
#include "foundation/UsFormat.h"
#include "reportengine/DataSet.h"

#include <limits>

namespace qorv {

using diagnostics_rules::StrictInteger;
using diagnostics_rules::StrictUsNumber;

namespace {

std::vector<IDiagnostics::IXMLValueType> Samples(const IDiagnostics::IXMLDeviceStatusType &Element)
{
    return diagnostics_rules::CollectionItems(Element);
}

// SB is parsed into 64 bits first, so a value outside the signed 32-bit range is rejected rather
// than cut down to other bits. "4294967295" raises, while "-1" passes and later counts as all 32
// bits set.
qint32 StateBitsOf(const IDiagnostics::IXMLValueType &Sample)
{
    const qint64 value = StrictInteger(Sample.SB());
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        throw Exception(QStringLiteral("'%1' is not a valid integer value").arg(Sample.SB()));
    return qint32(value);
}

} // namespace

std::vector<IDiagnostics::IXMLDeviceStatusType> DeviceElements(const IDiagnostics::IXMLDeviceStatusHistoryType &Document)
{
    return diagnostics_rules::CollectionItems(Document);
}

// One row is added per element in the order of DeviceElements, so for an unchanged document a
// row's index also finds its element there.
std::vector<TDeviceListRow> DeviceListRows(const IDiagnostics::IXMLDeviceStatusHistoryType &Document)
{
    std::vector<TDeviceListRow> rows;
    for (const auto &element : DeviceElements(Document))
        rows.push_back({TranslateText(element.Device()),
                        {element.Model(), element.Loop(), element.Serial(), element.M1(), element.M2()}});
    return rows;
}

QStringList DeviceLabels(const IDiagnostics::IXMLDeviceStatusType &Element)
{
    return {Element.Device(), Element.Model(),  Element.Loop(), Element.Serial(), TranslateText(Element.S()),
            Element.M1(),     Element.M2(),     Element.PD()};
}

QStringList NewestSampleLabels(const IDiagnostics::IXMLDeviceStatusType &Element)
{
    const auto samples = Samples(Element);
    // This check must come before back(), which is undefined on an empty vector.
    if (samples.empty())
        throw Exception(QString::fromLatin1(NoDeviceData));
    const auto &newest = samples.back();
    // L is parsed only for a CO model, so an unreadable L does not spoil the labels of other
    // devices.
    const QString coDays = IsCOModelCaption(Element.Model()) ? QString::number(StrictInteger(newest.L()))
                                                             : TranslateText(QStringLiteral("N/A"));
    return {QString::number(StrictInteger(newest.D())), QString::number(StrictInteger(newest.Q())),
            FloatDateTextToDateTimeText(newest.DT()), coDays};
}

std::vector<THistoryRow> DeviceHistoryRows(const IDiagnostics::IXMLDeviceStatusType &Element, const TDataSet *StateLookup)
{
    const auto samples = Samples(Element);
    std::vector<THistoryRow> rows;
    for (auto sample = samples.crbegin(); sample != samples.crend(); ++sample) {
        // The cast keeps the bit pattern: -2147483648 becomes a mask with only bit 31 set.
        const quint32 bits = quint32(StateBitsOf(*sample));
        std::vector<int> set;
        for (int bit = 0; bit < 32; ++bit)
            if (TestBit(bits, bit))
                set.push_back(bit);
        // The -1 stands for "no bit set", so a sample with SB 0 still goes through the loop below
        // once and gets its row.
        if (set.empty())
            set.push_back(-1);
        // Bits come in ascending order. An SB of 5 gives two rows, for bits 0 and 2, which share
        // the sample's time and trouble bits.
        for (int bit : set) {
            const TBitStatus status = DeviceStateBitStatus(StateLookup, bit);
            THistoryRow row;
            row.Caption = TranslateText(status.Type);
            row.Condition = status.Condition;
            row.Time = FloatDateTextToDateTimeText(sample->DT(), QString::fromLatin1(LongDateTimeFormat));
            row.TroubleBits = sample->TB();
            // The image is chosen by the untranslated type name, so it does not depend on the
            // display language; a negative index falls back to 5.
            const int image = StatusTypeImageIndex(status.Type);
            row.ImageIndex = image < 0 ? 5 : image;
            rows.push_back(row);
        }
    }
    return rows;
}

std::vector<TTroubleBitRow> TroubleBitRows(const QString &TroubleBitsText, const QString &IsSensor,
                                           const TDataSet *SensorLookup, const TDataSet *ModuleLookup)
{
    const qint64 bits = StrictInteger(TroubleBitsText);
    if (bits == 0)
        return {{TranslateText(QStringLiteral("No Internal device troubles found")), QStringLiteral("-"), 5}};
    const TDataSet *lookup = IsSensor == QLatin1String("True") ? SensorLookup : ModuleLookup;
    std::vector<TTroubleBitRow> rows;
    for (int bit = 0; bit < 32; ++bit) {
        if (!TestBit(quint32(bits), bit))
            continue;
        // A missing lookup is treated like an unknown key, so each set bit keeps a row. Text "6"
        // gives two rows, for bits 1 and 2, whether or not they can be named.
        const int found = lookup ? lookup->FindKey(bit) : -1;
        if (found < 0)
            rows.push_back({TranslateText(QStringLiteral("Lookup not found")), QString(), 4});
        else
            rows.push_back({TranslateText(lookup->Value(found, QStringLiteral("Name"))),
                            TranslateText(lookup->Value(found, QStringLiteral("Description"))), 4});
    }
    return rows;
}

THistoryCharts HistoryChartPoints(const IDiagnostics::IXMLDeviceStatusType &Element)
{
    THistoryCharts charts;
    // Each sample adds one point to all three series, which therefore share their x values and
    // length. L is parsed here for every model, and one unreadable value abandons the whole
    // result.
    for (const auto &sample : Samples(Element)) {
        const double x = double(DayCountToDateTime(StrictUsNumber(sample.DT())).toMSecsSinceEpoch());
        charts.Dirty.append(QPointF(x, double(StrictInteger(sample.D()))));
        charts.Quality.append(QPointF(x, double(StrictInteger(sample.Q()))));
        charts.CoLife.append(QPointF(x, double(StrictInteger(sample.L()))));
    }
    return charts;
}

} // namespace qorv
