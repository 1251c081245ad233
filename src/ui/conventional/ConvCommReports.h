#pragma once
// The Reports menu: the current panel's reports (asking an addressable panel for new data first
// where the report has an upload), the difference report, the system reports, and the handlers of
// the upload ends (messages 1056 to 1059). Every report ends in the report operations of
// IReportCommands.
#include "ui/conventional/ConvCommServices.h"

namespace qorv {

class IReportCommands;
class MainMessageBus;
class TPanelBase;
class TTovraPanel;

// The report's data object takes Panel and opens the panel's data file (".HST", ".WAT", ".SEN" or
// ".ADS" in the open project's version folder).
void OpenPanelReportData(TReportUpload Report, TTovraPanel &Panel);
// The data objects forget any panel other than Current (none: every panel): a panel they decode
// the upload against must not be kept once it is freed.
void ForgetReportDataPanels(const TPanelBase *Current);

class TReportMenuController
{
public:
    // Registers the handlers of 1056 to 1059 on the bus.
    TReportMenuController(IConvCommHost &Host, IPanelReportUploads &Uploads, MainMessageBus &Bus);
    ~TReportMenuController();
    TReportMenuController(const TReportMenuController &) = delete;
    TReportMenuController &operator=(const TReportMenuController &) = delete;

    void mnuReportPanelHistoryClick();
    void mnuReportPanelWalkTestClick();
    void mnuReportDeviceSensitivityClick();
    void mnuReportPanelDeviceStatusClick();
    void mnuPanelConfigurationClick();
    void mnuReportRELClick();
    void mnuDialerReportClick();
    void mnuReportPanelStatusClick();
    void mnuReportDifferenceClick();
    void mnuReportSystemProjectClick();
    void mnuReportSystemUserClick();
    void mnuReportSystemActivityClick();

    // Messages 1056 to 1059.
    void WMHistoryReportReady();
    void WMWalkTestReportReady();
    void WMSensitivityReportReady();
    void WMDeviceStatusReportReady();

private:
    using TReport = void (IReportCommands::*)();
    // An addressable panel's report with an upload: the data file opened, the question, then the
    // upload or at once the report's message.
    void UploadThenReport(TReportUpload Report, int Selector);
    // Saves the project and the open panels before a report of the panel's configuration.
    void SavedPanelReport(TReport Report);
    void FloatingReport(TReport Report);
    void UploadedReport(TReport Report);
    void Print(TReport Report);

    IConvCommHost &FHost;
    IPanelReportUploads &FUploads;
    MainMessageBus &FBus;
};

} // namespace qorv
