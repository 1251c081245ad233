#pragma once
// The system's reports register their builders with the report service here, once, at start-up.

namespace qorv {

void RegisterReports();

} // namespace qorv
