#pragma once
// The tables of project validation (data/reports/ValidationFindings.txt): the finding texts and the
// device types that count as alarm inputs and as signaling outputs.
#include "properties/DeviceEnums.h"

#include <QString>

#include <optional>

namespace qorv {

// The English sentence of a finding code (before translation); none for a code not in the table.
std::optional<QString> FindingText(int Code);
bool IsAlarmInputType(TDeviceTypes Type);
bool IsSignalingOutputType(TDeviceTypes Type);

} // namespace qorv
