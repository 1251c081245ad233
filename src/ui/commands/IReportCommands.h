#pragma once
// The main window's report operations: each checks that the report's data file exists, has the
// current panel print the report, and adds the activity entry; the last three open the system
// reports behind the waiting window. The Reports menu, the conventional report menus and the
// completion of report uploads all end here.
namespace qorv {

class IReportCommands
{
public:
    virtual ~IReportCommands() = default;
    virtual void ReportHistory() = 0;
    virtual void ReportConfiguration() = 0;
    virtual void ReportReleasing() = 0;
    virtual void ReportDialer() = 0;
    virtual void ReportStatus() = 0;
    virtual void ReportDifference() = 0;
    virtual void ReportWalkTest() = 0;
    virtual void ReportSensitivity() = 0;
    virtual void ReportDeviceStatus() = 0;
    virtual void ReportProject() = 0;
    virtual void ReportUsers() = 0;
    virtual void ReportActivity() = 0;
};

} // namespace qorv
