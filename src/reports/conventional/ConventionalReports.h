#pragma once
// The conventional panels' reports and the project report with the report service.
namespace qorv {

// Registers the builders of the project, conventional history, status, difference and configuration
// reports. The difference reports take the panel's name (PanelName, else DataFile) and read its
// ".XML" and ".ORG" from the open version folder; they run OnStart as their last section is reached,
// and the configuration reports as their peripherals section is.
void RegisterConventionalReports();

} // namespace qorv
