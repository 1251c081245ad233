#pragma once
// The device-status unit: the three lookups that name device state bits and internal trouble bits,
// and the device-status history document (.DSH) of the panel the diagnostics window shows. Its
// state lives in the diagnostics registry (DiagnosticsRegistry().DeviceStatus).
#include "diagnostics/DiagnosticsRegistry.h"

#include <QString>

namespace qorv {

// Opens each of DeviceStateBits_Lookup, InternalSensorTroubleBits_Lookup and
// InternalModuleTroubleBits_Lookup (key BitPosition) that is not open yet, then writes the empty
// history document to HistoryFileName when no such file exists. Does not load the file. A table that
// cannot be read raises; the lookups opened before it stay open.
void OpenDeviceStatusLookups(const QString &HistoryFileName);

// Loads the history file into the unit's DeviceStatusHistoryDoc (the loader's error when it cannot
// be read; the unit then holds no document).
IDiagnostics::IXMLDeviceStatusHistoryType LoadDeviceStatusHistory(const QString &FileName);

} // namespace qorv
