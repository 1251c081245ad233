#pragma once
// The main window's conventional Communication menu, the modem picture's pop-up menu and the Reports
// menu: the communication log window "Communication", the link and window adapters under the two
// controllers (ui/conventional/ConvCommController.h, ConvCommReports.h), and the menu connections.
//
// What other parts of the main window do for the two menus is asked by signals; each one unheard
// leaves things as they are.
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

#include "comm/CommunicationLog.h"
#include "comm/windows/FormCommunication.h"
#include "properties/PropComPort.h"
#include "ui/conventional/ConvCommController.h"
#include "ui/conventional/ConvCommReports.h"
#include "ui/windows/ProjectViewRequests.h"

class QMainWindow;
class QMenu;

namespace qorv {

class TSeamRegistry;

class IOpenPanels;
class MainMessageBus;
class TAppContext;
class TCommunication;
class TFormObjectInspector;
class TMainWindowProject;
class TPropProject;

// What the log window drives of the link: the communication object itself, except that its errors
// also reach the controller, after the log.
class TLogWindowLink : public IConvCommunication
{
    Q_OBJECT
public:
    TLogWindowLink(TCommunication *Comm, IConvCommLink &Owner);
    void SetPanel(TPanelBase *Panel) override;
    void SetOperation(int Code) override;
    void Connect() override;
    void TerminateSession() override;
    void HangUp() override;
    bool UseComport() const override { return FOwner.UseComPort(); }

private:
    TCommunication *FComm;
    IConvCommLink &FOwner;
};

// The conventional communication object and the log window as the controller drives them.
class TConvCommLinkAdapter : public IConvCommLink
{
public:
    // Comm: none before the logon (every job then does nothing). What Comm says reaches the
    // controller by this adapter's signals.
    TConvCommLinkAdapter(TCommunication *Comm, TFormCommunication &Form, TPropComPort &ComPort, TSeamRegistry &Seams);
    ~TConvCommLinkAdapter() override;

    void SetPanel(TPanelBase *Panel) override;
    bool HasDialerPhoneNumber() const override;
    bool UseComPort() const override;
    void SetModemOnly(bool ModemOnly) override;
    void SetPendingOperation(int Code) override;
    void ShowLog() override;
    void HideLog() override;
    void LogLine(const QString &Text) override;
    void ClearLogAndConnect() override;
    void TerminateSession() override;
    void EndSession() override;
    bool CallUnderWay() const override;
    void HangUp() override;
    void HangUpForCallback() override;
    void SetSensitivitySelector(int Selector) override { FSensitivitySelector = Selector; }
    void SetDeviceStatusSelector(int Selector) override { FDeviceStatusSelector = Selector; }
    bool JobRunning() const override;
    void CancelJob() override;
    TPanelBase *JobPanel() const override;
    std::unique_ptr<TPanelBase> TakeReadCopy() override;

    int SensitivitySelector() const { return FSensitivitySelector; }
    int DeviceStatusSelector() const { return FDeviceStatusSelector; }

private:
    TCommunication *FComm;
    TFormCommunication &FForm;
    TPropComPort &FComPort;
    TLogWindowLink FLogSide;
    int FSensitivitySelector = 0;
    int FDeviceStatusSelector = 0;
};

class TMainWindowConvComm : public QObject, private IConvCommHost, private IPanelReportUploads, private IJobPanelGuard
{
    Q_OBJECT
public:
    TMainWindowConvComm(QMainWindow &Window, TMainWindowProject &View, TAppContext &Context, MainMessageBus &Bus,
                        TFormObjectInspector *Inspector);
    ~TMainWindowConvComm() override;

    TFormCommunication &LogWindow() const { return *FLogWindow; }
    TConvCommLinkAdapter &Link() { return *FLink; }
    TConvCommController &Commands() { return *FCommands; }
    TReportMenuController &ReportMenus() { return *FReportMenus; }
    QMenu *ModemPopup() const { return FModemPopup; }
    // The pop-up's items shown and greyed as their menu items are.
    void UpdateModemPopup();

    // The report operations (the report commands plug theirs in); none: no report is printed.
    void SetReportCommands(IReportCommands *Reports) { FReports = Reports; }
    IReportCommands *Reports() const { return FReports; }
    // Whether the shown panel was ever read from its panel (the project marks it "Read").
    bool ShownPanelWasRead() { return CurrentPanelWasRead(); }
    // The project commands' saving of the open panels; none: the current panel and its read and
    // diagnostics copies are saved here, and freed with Close.
    void SetOpenPanels(IOpenPanels *Panels) { FOpenPanels = Panels; }

signals:
    // Around the reports: the floating windows are hidden, then shown as they were.
    void HideFloatingWindowsRequested();
    void RestoreFloatingWindowsRequested();
    // A read's result was put into the panel: its replica shows its document again.
    void RefreshReplicaRequested(TPanelBase &Panel);
    // The difference report of an addressable panel reads the panel first: the read copy is emptied
    // and the configuration read started, whose end prints the report.
    void ReadForDifferenceRequested();

private:
    void ConnectMenus();
    void ConnectModemPicture();
    TPropProject *Project() const;

    // IConvCommHost
    TPanelBase *CurrentPanel() override;
    IReportCommands *ReportCommands() override { return FReports; }
    void HideInspector() override;
    void ModemLight(bool On) override;
    bool SaveOpenPanels(bool Close) override;
    void SaveProject() override;
    void ReloadProjectView() override;
    void RefreshReplica(TPanelBase &Panel) override;
    void ReshowMainWindow() override;
    void HideFloatingWindows() override;
    void RestoreFloatingWindows() override;
    void HideCommStatusWindow() override;
    void BusyCursor(bool On) override;
    void ShowComPortSettings() override;
    bool CurrentPanelWasRead() override;
    // IJobPanelGuard: another node of the job's own panel lets nothing go.
    bool LetGoOfJobPanel(const QString &PanelName) override;
    // IPanelReportUploads
    void OpenReportData(TReportUpload Report) override;
    void Upload(TReportUpload Report, int Selector, std::function<void()> Done) override;
    void ReadForDifference() override;

    QMainWindow &FWindow;
    TMainWindowProject &FView;
    TAppContext &FContext;
    TFormObjectInspector *FInspector;
    TPropComPort FComPort;
    QPointer<TFormCommunication> FLogWindow;
    std::unique_ptr<TConvCommLinkAdapter> FLink;
    std::unique_ptr<TConvCommController> FCommands;
    std::unique_ptr<TReportMenuController> FReportMenus;
    QMenu *FModemPopup = nullptr;
    IReportCommands *FReports = nullptr;
    IOpenPanels *FOpenPanels = nullptr;
};

} // namespace qorv
