/*
 * Turns the readings of one device into list rows, a tooltip and a stored history.
 * ReadDeviceFaultValues takes a snapshot first; DeviceFaultRows and UpdateDeviceHistory then work
 * from that snapshot and do not touch the device again. State bits become rows through one lookup
 * table, while internal trouble bits are spelled out only in the tooltip, through a table chosen
 * by device kind. TFaultCounters sums up finished rows, so it depends on the type that
 * DeviceFaultRows stores in them.
 */
#include "diagnostics/windows/DeviceFaultRules.h"

#include "diagnostics/DiagnosticsGlobals.h"
#include "diagnostics/windows/RuleHelpers.h"
#include "foundation/Common.h"
#include "foundation/UsFormat.h"
#include "panels/PropDevice.h"
#include "reportengine/DataSet.h"

#include <cmath>

namespace qorv {

namespace {

// Turns a failed read into an empty value. Only exceptions derived from std::exception are caught;
// others pass through.
std::optional<int> Tried(const std::function<int()> &Read)
{
    try {
        return Read();
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

QString NotAvailable() { return TranslateText(QStringLiteral("N/A")); }

QString OrNotAvailable(const std::optional<int> &Value)
{
    return Value ? QString::number(*Value) : NotAvailable();
}

// These words are not translated, so the flags in the stored history read the same in every
// language.
QString BoolText(bool Value) { return Value ? QStringLiteral("True") : QStringLiteral("False"); }

} // namespace

TDeviceFaultValues ReadDeviceFaultValues(TPropDevice &Device)
{
    TDeviceFaultValues values;
    values.StateBits = Device.State_Bits();
    values.TroubleBits = Device.Internal_Trouble_Bits();
    values.ResponseCurrent = Device.Response_Current();
    // Each counter has its own attempt, so one can show N/A while the other keeps its number. The
    // other reads are not wrapped: an exception from one of them leaves this function.
    values.HourlyRetries = Tried([&Device] { return Device.Hourly_Retries(); });
    values.DailyRetries = Tried([&Device] { return Device.Daily_Retries(); });
    values.Dirty = Device.Dirty();
    values.CoLifeTime = Device.CoLifeTime();
    values.ProductionDate = DayCountToDateTime(Device.Production_Date()).date();
    // The caption is kept instead of the raw value because IsCOModelCaption compares captions.
    values.Model = Device.GetEnumCaption(QStringLiteral("Model"), Device.GetValueText(QStringLiteral("Model")));
    values.Message1 = Device.GetValueText(QStringLiteral("Message_Line_1"));
    values.Message2 = Device.GetValueText(QStringLiteral("Message_Line_2"));
    values.Serial = Device.GetValueText(QStringLiteral("Serial_Number"));
    // Devices that are no detectors carry "_" as a placeholder; UpdateDeviceHistory relies on
    // IsSensor to keep it from replacing a stored sensitivity.
    values.Sensitivity = Device.IsDetector() ? Device.GetEnumCaption(QStringLiteral("Sensitivity"),
                                                                     Device.GetValueText(QStringLiteral("Sensitivity")))
                                             : QStringLiteral("_");
    values.Loop = Device.LoopNumber();
    // Text that is no number gives address 0.
    values.Address = Device.GetValueText(QStringLiteral("Device_Address")).toInt();
    values.IsSensor = Device.IsDetector();
    values.IsModule = Device.IsModule();
    return values;
}

// Expresses the current as a percentage of 38, rounded: 19 gives 50, and 20 gives 53 (52.63). The
// factor 100.0 forces floating-point division, which integers would cut to 52. The result is not
// capped, so 45 gives 118.
int LineQuality(int ResponseCurrent) { return int(std::nearbyint(ResponseCurrent * 100.0 / 38)); }

bool IsCOModelCaption(const QString &ModelCaption)
{
    static const QStringList models{QStringLiteral("M80"), QStringLiteral("M83"), QStringLiteral("M84"),
                                    QStringLiteral("M82")};
    return models.contains(ModelCaption);
}

QStringList DeviceFaultColumns()
{
    // Cells are matched to these titles by position alone. Adding, removing or moving a title
    // needs the same change in the cell list of DeviceFaultRows, or the tooltip labels values
    // wrongly.
    return {QStringLiteral("Status"),           QStringLiteral("Condition"),        QStringLiteral("Model"),
            QStringLiteral("Message 1"),        QStringLiteral("Message 2"),        QStringLiteral("Loop"),
            QStringLiteral("Quality"),          QStringLiteral("Retries(Current)"), QStringLiteral("Retries(24 Hours)"),
            QStringLiteral("% Dirty"),          QStringLiteral("CO Running Days"),  QStringLiteral("Device"),
            QStringLiteral("S/N"),              QStringLiteral("Production Date")};
}

TBitStatus DeviceStateBitStatus(const TDataSet *StateLookup, int Bit)
{
    // DeviceFaultRows passes -1 when no state bit is set. The type stays untranslated in each
    // result because the image and the counters are looked up by that name; only the condition is
    // translated here.
    if (Bit < 0)
        return {QStringLiteral("Normal"), TranslateText(QStringLiteral("No Faults"))};
    // A missing table is treated like a missing key, so the row still appears and its condition
    // says that no description was found.
    const int found = StateLookup ? StateLookup->FindKey(Bit) : -1;
    if (found < 0)
        return {QStringLiteral("Normal"), TranslateText(QStringLiteral("Trouble description not found"))};
    return {StateLookup->Value(found, QStringLiteral("Type")),
            TranslateText(StateLookup->Value(found, QStringLiteral("Description")))};
}

std::vector<TDeviceFaultRow> DeviceFaultRows(const TDeviceFaultValues &Values, const TDataSet *StateLookup)
{
    std::vector<int> bits;
    // One row is made per set bit, lowest first: state bits 0x5 give rows for bits 0 and 2.
    for (int bit = 0; bit < 32; ++bit)
        if (TestBit(Values.StateBits, bit))
            bits.push_back(bit);
    // The marker guarantees at least one row, so a device without faults is still listed.
    if (bits.empty())
        bits.push_back(-1);

    std::vector<TDeviceFaultRow> rows;
    for (int bit : bits) {
        const TBitStatus status = DeviceStateBitStatus(StateLookup, bit);
        TDeviceFaultRow row;
        // Type keeps the untranslated name for CountRow, while the first cell holds its
        // translation for display.
        row.Type = status.Type;
        // Quality is padded to three digits, so 53 reads "053". The CO running days appear only
        // for the models IsCOModelCaption knows; other models show N/A there.
        row.Cells = {TranslateText(status.Type),
                     status.Condition,
                     Values.Model,
                     Values.Message1,
                     Values.Message2,
                     QString::number(Values.Loop),
                     QStringLiteral("%1").arg(LineQuality(Values.ResponseCurrent), 3, 10, QLatin1Char('0')),
                     OrNotAvailable(Values.HourlyRetries),
                     OrNotAvailable(Values.DailyRetries),
                     QString::number(Values.Dirty),
                     IsCOModelCaption(Values.Model) ? QString::number(Values.CoLifeTime) : NotAvailable(),
                     QString::number(Values.Address),
                     Values.Serial,
                     Values.ProductionDate.toString(QStringLiteral("yyyy/MM/dd"))};
        // A type without an image gives a negative index; it is replaced by 5, so ImageIndex is
        // never negative.
        const int image = StatusTypeImageIndex(status.Type);
        row.ImageIndex = image < 0 ? 5 : image;
        rows.push_back(row);
    }
    return rows;
}

void TFaultCounters::CountRow(const TDeviceFaultRow &Row)
{
    // Rows are counted, not devices: a device with two fault bits adds 2 to FaultRows. A name that
    // is no known type matches neither branch. DeviceTotal is not changed here.
    const auto type = StatusTypeFromName(Row.Type);
    if (type == TStatusType::Fault)
        ++FaultRows;
    else if (type == TStatusType::Trouble)
        ++TroubleRows;
}

QString TFaultCounters::Text() const { return QStringLiteral("%1/%2/%3").arg(DeviceTotal).arg(FaultRows).arg(TroubleRows); }

QString DeviceFaultTooltip(const QStringList &Cells, quint32 TroubleBits, bool IsDetector,
                           const TDataSet *SensorLookup, const TDataSet *ModuleLookup)
{
    // Lines end with "\n" here: the tooltip shows plain text, where a lone carriage return breaks nothing.
    QString first;
    // An empty cell list or an unknown status name falls back to Undef, which leaves the first
    // sentence empty; the rest of the tooltip is still built.
    switch (StatusTypeFromName(Cells.value(0)).value_or(TStatusType::Undef)) {
    case TStatusType::Normal:
        first = QStringLiteral("This device is operating properly");
        break;
    case TStatusType::Trouble:
        first = QStringLiteral("This device has a trouble, double click for more details");
        break;
    case TStatusType::Fault:
        first = QStringLiteral("This device has a fault, double click for more details");
        break;
    case TStatusType::Active:
        first = QStringLiteral("This device is operating properly and is active");
        break;
    case TStatusType::Undef:
        break;
    }
    QString text = first + QLatin1String("\n\n");
    const QStringList columns = DeviceFaultColumns();
    // value(i) gives an empty text past the end, so a short cell list leaves titles without values
    // instead of failing.
    for (int i = 0; i < columns.size(); ++i)
        text += columns[i] + QLatin1String(": ") + Cells.value(i) + QLatin1Char('\n');
    text += QLatin1Char('\n');
    if (TroubleBits != 0) {
        text += QLatin1String("Internal device troubles detected:\n");
        const TDataSet *lookup = IsDetector ? SensorLookup : ModuleLookup;
        // Each set bit adds a line of its own: 0x6 lists bits 1 and 2. Without a table, or without
        // an entry for the bit, the line reads "Lookup not found", so no trouble is dropped
        // silently.
        for (int bit = 0; bit < 32; ++bit) {
            if (!TestBit(TroubleBits, bit))
                continue;
            const int found = lookup ? lookup->FindKey(bit) : -1;
            text += (found < 0 ? QStringLiteral("Lookup not found") : lookup->Value(found, QStringLiteral("Name"))) +
                    QLatin1Char('\n');
        }
    } else {
        text += QLatin1String("No Internal device troubles found");
    }
    return text + QLatin1String("\nDouble Click for more detail");
}

std::optional<IDiagnostics::IXMLDeviceStatusType>
FindDeviceHistory(const IDiagnostics::IXMLDeviceStatusHistoryType &Document, const QString &Serial)
{
    // The first element with exactly this serial number wins; later duplicates are not reached.
    for (const auto &element : diagnostics_rules::CollectionItems(Document))
        if (element.Serial() == Serial)
            return element;
    return std::nullopt;
}

IDiagnostics::IXMLDeviceStatusType UpdateDeviceHistory(const IDiagnostics::IXMLDeviceStatusHistoryType &Document,
                                                       const TDeviceFaultValues &Values, const QString &NowText)
{
    auto found = FindDeviceHistory(Document, Values.Serial);
    // The date is converted before Add, so an exception at this point leaves no half-filled
    // element in the document.
    const QString productionDate = DateToJulianText(Values.ProductionDate);
    const IDiagnostics::IXMLDeviceStatusType element = found ? *found : Document.Add();
    element.SetModel(Values.Model);
    // A found element already holds this serial, since it was the search key; only a new one needs
    // it written.
    if (!found)
        element.SetSerial(Values.Serial);
    // A new element always gets a sensitivity, even the "_" placeholder. A known one is updated
    // only from a detector, so its stored value is not overwritten by the placeholder.
    if (!found || Values.IsSensor)
        element.SetS(Values.Sensitivity);
    element.SetM1(Values.Message1);
    element.SetM2(Values.Message2);
    element.SetPD(productionDate);
    element.SetLoop(QString::number(Values.Loop));
    element.SetDevice(QString::number(Values.Address));
    element.SetIsSensor(BoolText(Values.IsSensor));
    element.SetIsModule(BoolText(Values.IsModule));
    // The prompt is written only once, when the element is created; later updates leave the
    // comments as they are.
    if (!found)
        element.SetComments(TranslateText(QStringLiteral("Add comments here")));

    // Every call appends another sample, even when nothing changed since the last one. The fields
    // set on the element above describe the latest state, while the samples keep the course over
    // time.
    const auto sample = element.Add();
    sample.SetDT(NowText);
    sample.SetD(QString::number(Values.Dirty));
    // State bits are stored as a signed number: bit 31 alone reads -2147483648, so whoever reads
    // it back must expect negative values.
    sample.SetSB(QString::number(qint32(Values.StateBits)));
    sample.SetTB(QString::number(Values.TroubleBits));
    sample.SetQ(QString::number(LineQuality(Values.ResponseCurrent)));
    sample.SetL(QString::number(Values.CoLifeTime));
    return element;
}

} // namespace qorv
