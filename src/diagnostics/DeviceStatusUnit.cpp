/*
 * Fills the device-status state in the registry: lookups are opened once and kept, while the
 * history document is replaced at each load.
 */
#include "diagnostics/DeviceStatusUnit.h"

#include "diagnostics/DiagnosticsGlobals.h"
#include "foundation/BuiltinFiles.h"

namespace qorv {

void OpenDeviceStatusLookups(const QString &HistoryFileName)
{
    TDeviceStatusUnit &unit = DiagnosticsRegistry().DeviceStatus;
    const QString key = QStringLiteral("BitPosition");
    const std::pair<std::unique_ptr<TDataSet> *, const char *> lookups[] = {
        {&unit.DeviceStateBitsLookup, "DeviceStateBits_Lookup"},
        {&unit.SensorTroubleBitsLookup, "InternalSensorTroubleBits_Lookup"},
        {&unit.ModuleTroubleBitsLookup, "InternalModuleTroubleBits_Lookup"},
    };
    // A slot is set only once its table was read, so a call after a failure opens just the lookups
    // still missing.
    for (const auto &[slot, name] : lookups)
        if (!*slot)
            *slot = CreateLookupDataSet(QString::fromLatin1(name), key);
    WriteTextFileIfMissing(HistoryFileName, DefaultDeviceStatusHistoryXml());
}

IDiagnostics::IXMLDeviceStatusHistoryType LoadDeviceStatusHistory(const QString &FileName)
{
    auto &document = DiagnosticsRegistry().DeviceStatus.DeviceStatusHistoryDoc;
    // Emptied first: if the loader raises, the previously loaded history must not stay behind.
    document = {};
    document = IDiagnostics::LoadDeviceStatusHistory(FileName);
    return document;
}

} // namespace qorv
