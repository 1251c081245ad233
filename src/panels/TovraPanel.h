#pragma once
// The addressable panel: its document and extension document (zone and group long names), their
// files, and the property objects that show them. Every model of the addressable lines derives from
// it and only fixes its capacities (TovraModels.h).
#include "documents/ITovraPanel.h"
#include "documents/ITovraPanelExtension.h"
#include "panels/PanelBase.h"
#include "panels/TovraDevices.h"
#include "properties/PropTovraCorrelation.h"
#include "properties/PropTovraEvent.h"
#include "properties/PropTovraNACZone.h"
#include "properties/PropTovraPanel.h"
#include "properties/PropTovraZone.h"
#include "properties/PropUserKey.h"
#include "properties/PropTCPIP.h"
#include "properties/PropTovraAnnunciator.h"
#include "properties/PropTovraComPort.h"
#include "properties/PropTovraLoop.h"
#include "properties/PropTovraPrinter.h"
#include "properties/PropTovraQORVDialer.h"
#include "panels/TovraLinkPanel.h"
#include "panels/TovraReportFilters.h"
#include "properties/PropTovraAccount.h"
#include "properties/PropTovraDialer.h"
#include "properties/PropTovraIPAccount.h"
#include "properties/PropTovraIPDialer.h"
#include "properties/PropTovraOffPremiseDefaults.h"

namespace qorv {

class TTovraPanel : public TPanelBase, public ITovraCorrelations, public ITovraLinkPanel
{
public:
    // Tells the main window that a NAC zone of the panel changed (its pages show the NACs a class A
    // pair leaves); unset, nothing happens. Every panel tells, the copies too: the main window
    // knows which one it shows.
    static std::function<void(TTovraPanel &)> &ActivatePanel();

    // The capacities of the small models until a model sets its own.
    TTovraPanel() = default;
    TTovraPanel(int AddressesPerLoop, int NACZones, int Zones, bool LoopsSelectable, int MaxCorrelationIndex = 199)
        : FMaxCorrelationIndex(MaxCorrelationIndex), FAddressesPerLoop(AddressesPerLoop), FNACZoneCount(NACZones),
          FZoneCount(Zones), FLoopsSelectable(LoopsSelectable)
    {
    }
    template <class Spec>
    explicit TTovraPanel(const Spec &Model)
        : TTovraPanel(Model.AddressesPerLoop, Model.NACZones, Model.Zones, Model.LoopsSelectable,
                      Model.MaxCorrelationIndex)
    {
    }

    int NACZoneCount() const override { return int(FTovraNACZones.size()); }
    QString GetPanelName() override;
    void SetPanelName(const QString &Name) override;
    // Also the panel's own objects; zones, loops, modem, COM port, off-premise defaults, groups and
    // user keys keep theirs.
    void SetValidateOnChange(bool Enabled) override;
    TPanelType GetModel() override;
    void CreateNACZones() override;

    // Uniqueness, blank name and path-name checks come first; a refused rename touches no file.
    bool Rename(const QString &OldName, const QString &NewName) override;
    bool LoadFromFile(const QString &FileName) override { return LoadPanelFile(FileName, true); }
    // Loads the panel document; an ".XML" document also loads its ".EXT" when one lies beside it.
    // Read: the document already read from FileName, which is then not read again.
    bool LoadPanelFile(const QString &FileName, bool WithDevices, ITovraPanel::IXMLTovraPanel Read = {});
    bool Save() override;
    bool SaveAsked() override;
    bool SaveAs(const QString &FileName) override;
    // Whether the user changed a document since the panel's own files were read or written (what
    // opening completed in memory is not such a change).
    bool HasUnsavedChanges() const;
    // Whether opening completed the documents (zones, correlation groups, NAC circuits) where the
    // files lack them, and no save has written that yet.
    bool CompletedInMemory() const { return FCompletedInMemory; }
    // Documents that keep every device where it was (same loops, addresses and models) keep the
    // device objects, bound to their elements as they stand; any other builds the devices again.
    bool RestoreDocuments(const std::vector<XmlDocumentPtr> &Documents, const std::function<void()> &Move) override;
    std::vector<XmlDocumentPtr> EditedDocuments() const override;

    // Creates every property object and completes zones and correlation groups in both documents,
    // in memory (see CompletedInMemory). Needs a loaded document.
    void CreateProperties() override;
    // Whether CreateProperties has run (the read, mapping and diagnostics copies are loaded without).
    bool PropertiesCreated() const { return FPanel != nullptr; }
    // The read, mapping and diagnostics copies are loaded without their property objects; the
    // session, the read's end and the reports that compare two panels need them.
    void EnsureProperties()
    {
        if (!PropertiesCreated())
            CreateProperties();
    }

    bool ContactChanged(TPropBase *Sender, const QString &Name, const QString &Text) override;
    void ContactGetValue(TPropBase *Sender, const QString &Name, QString &Text) override;
    bool BannerChanged(int Index, const QString &Name, const QString &Text) override;
    void BannerGetValue(int Index, const QString &Name, QString &Text) override;
    bool PanelChanged(TPropBase *Sender, const QString &Name, const QString &Text) override;
    void PanelGetValue(TPropBase *Sender, const QString &Name, QString &Text) override;

    // Zones, correlation groups and user keys by their 1-based number; notification rows by the
    // owner and row numbers they carry. A number beyond the document's collection throws.
    virtual bool ZoneChanged(int Index, const QString &Name, const QString &Text);
    virtual void ZoneGetValue(int Index, const QString &Name, QString &Text);
    virtual bool CorrelationChanged(int Index, const QString &Name, const QString &Text);
    virtual void CorrelationGetValue(int Index, const QString &Name, QString &Text);
    virtual bool UserKeyChanged(int Index, const QString &Name, const QString &Text);
    virtual void UserKeyGetValue(int Index, const QString &Name, QString &Text);
    virtual bool ZoneNotificationChanged(const TPropNotification &Row, const QString &Name, const QString &Text);
    virtual void ZoneNotificationGetValue(const TPropNotification &Row, const QString &Name, QString &Text);
    virtual bool EventNotificationChanged(const TPropNotification &Row, const QString &Name, const QString &Text);
    virtual void EventNotificationGetValue(const TPropNotification &Row, const QString &Name, QString &Text);
    virtual bool CorrelationNotificationChanged(const TPropNotification &Row, const QString &Name,
                                                const QString &Text);
    virtual void CorrelationNotificationGetValue(const TPropNotification &Row, const QString &Name, QString &Text);
    virtual bool OffPremiseNotificationChanged(const TPropNotification &Row, const QString &Name,
                                               const QString &Text);
    virtual void OffPremiseNotificationGetValue(const TPropNotification &Row, const QString &Name, QString &Text);

    // Sets every group's input count to the number of IN1 and IN2 masks holding it, over loop devices,
    // zones and system events; a mask pair holding a group twice counts twice. Writes nothing.
    virtual void RecountCorrelationInputs();

    virtual bool AnnunciatorChanged(int Index, const QString &Name, const QString &Text);
    virtual void AnnunciatorGetValue(int Index, const QString &Name, QString &Text);
    virtual bool LoopChanged(int Index, const QString &Name, const QString &Text);
    virtual void LoopGetValue(int Index, const QString &Name, QString &Text);
    virtual bool TCPIPChanged(TPropBase *Sender, const QString &Name, const QString &Text);
    virtual void TCPIPGetValue(TPropBase *Sender, const QString &Name, QString &Text);
    virtual bool ComPortChanged(TPropBase *Sender, const QString &Name, const QString &Text);
    virtual void ComPortGetValue(TPropBase *Sender, const QString &Name, QString &Text);
    virtual bool PrinterChanged(TPropBase *Sender, const QString &Name, const QString &Text);
    virtual void PrinterGetValue(TPropBase *Sender, const QString &Name, QString &Text);
    virtual bool ModemChanged(TPropBase *Sender, const QString &Name, const QString &Text);
    virtual void ModemGetValue(TPropBase *Sender, const QString &Name, QString &Text);

    // Number_of_Loops as a count (1 or 2).
    int LoopCount();
    // The poll period in milliseconds of the connection in use; 3000 for an unknown connection.
    int RefreshRate();
    TPropTovraAnnunciator &AnnunciatorAt(int Index) { return ItemAt(FAnnunciators, Index, "Annunciator"); }
    TPropTovraLoop &LoopAt(int Index) { return ItemAt(FLoops, Index, "Loop"); }
    TPropTovraPrinter &Printer() { return *FPrinter; }
    TPropTCPIP &TCPIP() { return *FTCPIP; }
    TPropTovraComPort &ComPort() { return *FComPort; }
    TPropTovraQORVDialer &Modem() { return *FModem; }

    int UserKeyCount() const { return 2; }
    // 0-based; qorv::Exception outside 0 .. 1.
    TPropUserKey &UserKeyAt(int Index);

    int MaxCorrelationIndex() const override { return FMaxCorrelationIndex; }
    TPropTovraCorrelation &CorrelationAt(int Index) override; // 0-based
    virtual int ZoneCount() const { return FZoneCount; }
    // Whether loop Loop can take no more devices; only the Tarn line checks its capacity, the others
    // answer false with NextAddress 0.
    virtual bool IsLoopFull(int /*Loop*/, int &NextAddress)
    {
        NextAddress = 0;
        return false;
    }
    int AddressesPerLoop() const { return FAddressesPerLoop; }
    // The loop devices (TovraDevices.h).
    TTovraDevices &Devices() { return *FDevices; }
    const TTovraDevices &Devices() const { return *FDevices; }
    // Builds the devices of the loaded document; the number of device elements left without a device
    // because their model has no prototype.
    virtual int BuildDevices() { return FDevices->BuildDevices(); }

    TPropTovraPanel &Panel() { return *FPanel; }
    TPropTovraZone &ZoneAt(int Index) { return ItemAt(FZones, Index, "Zone"); }
    TPropTovraEvent &EventAt(int Index) { return ItemAt(FEvents, Index, "Event"); }
    TPropTovraNACZone &TovraNACZoneAt(int Index) { return ItemAt(FTovraNACZones, Index, "NAC zone"); }
    int EventCount() const { return int(FEvents.size()); }

    ITovraPanel::IXMLTovraPanel Document() const { return FRoot; }
    ITovraPanelExtension::IXMLTovraPanelExtensionType Extension() const { return FExtension; }

    // ---- The telephone dialer and its accounts, the IP dialers and IP accounts (TovraDialers.cpp) ----
    void CreateAccounts() override;
    void CreateDialer() override;
    bool DialerChanged(TPropBase *Sender, const QString &Name, const QString &Text) override;
    void DialerGetValue(TPropBase *Sender, const QString &Name, QString &Text) override;
    bool AccountChanged(int Index, const QString &Name, const QString &Text) override;
    void AccountGetValue(int Index, const QString &Name, QString &Text) override;
    // Accepts every name, also one it does not store.
    bool IPDialerChanged(int Index, TPropBase *Sender, const QString &Name, const QString &Text);
    void IPDialerGetValue(int Index, TPropBase *Sender, const QString &Name, QString &Text);
    bool IPAccountChanged(int Index, TPropBase *Sender, const QString &Name, const QString &Text);
    void IPAccountGetValue(int Index, TPropBase *Sender, const QString &Name, QString &Text);

    // ---- NAC zones, system events, off-premise defaults, banner, status ----
    void CreateBanner() override;
    bool LoadStatus(const QString &FileName) override;
    bool NACZoneChanged(int Index, const QString &Name, const QString &Text) override;
    // Hides NAC_Class of NAC zones 3 and 4 after every request, whatever the name.
    void NACZoneGetValue(int Index, const QString &Name, QString &Text) override;
    virtual bool NACZoneNotificationChanged(const TPropNotification &Row, const QString &Name, const QString &Text);
    virtual void NACZoneNotificationGetValue(const TPropNotification &Row, const QString &Name, QString &Text);
    virtual bool EventChanged(int Index, const QString &Name, const QString &Text);
    virtual void EventGetValue(int Index, const QString &Name, QString &Text);
    // The user-key and correlation fields are fixed for the off-premise defaults: read as constants,
    // accepted and not stored.
    virtual bool OffPremiseChanged(TPropBase *Sender, const QString &Name, const QString &Text);
    virtual void OffPremiseGetValue(TPropBase *Sender, const QString &Name, QString &Text);

    TPropTovraDialer &TelcoDialer() { return *FTelcoDialer; }
    TPropTovraOffPremiseDefaults &OffPremiseDefaults() { return *FOffPremise; }
    TPropTovraIPDialer &IPDialerAt(int Index) { return ItemAt(FIPDialers, Index, "IP dialer"); }
    TPropTovraIPAccount &IPAccountAt(int Index) { return ItemAt(FIPAccounts, Index, "IP account"); }
    TPropTovraNACZone &NACZoneAt(int Index) { return TovraNACZoneAt(Index); }

    // ---- The link's view (ITovraLinkPanel): PANEL, COM port, TCP/IP and modem settings ----
    QString Password() const override;
    void SetOld_Password(const QString &value) override;
    TConnectionType Connection_Type() const override;
    int Com_Port_Number() const override;
    std::array<int, 4> IP() const override;
    int TCP_IP_Port() const override;
    QString Phone_Number() const override;

    // ---- Reports (TovraReports.cpp); the file names come from the caller ----
    void PrintHistoryReport(const QString &FileName) override;
    void PrintPanelReport(const QString &FileName) override;
    bool PrintRELReport(const QString &FileName) override;
    void PrintStatusReport(const QString &) override {}
    void PrintDiffReport(const QString &PanelName) override;
    void PrintWalkTestReport(const QString &FileName) override;
    void PrintDeviceStatusReport(const QString &FileName) override;
    void PrintValidationReport() override;
    void PrintSensitivityReport(const QString &FileName) override;
    void PrintDialerReport(const QString &FileName) override;

protected:
    virtual void CreateIPAccounts();
    void CreateIPDialers();
    void CreateOffPremiseDefaults();
    void RefreshDeviceDatabase();
    // A report request of this panel: its kind, project caption, data file and firmware version.
    TPanelReportRequest ReportRequest(TReportKind Kind, const QString &ProjectName, const QString &DataFile);
    // Previews a filtered report of the current project; nothing without a filter.
    void PreviewFiltered(TReportKind Kind, const QString &FileName, const std::optional<TReportFilter> &Filter);
    // Every change handler ends here, handled or not: the document's node tree is synchronised again.
    bool Synced(bool Handled) const;

    std::unique_ptr<TPropTovraDialer> FTelcoDialer;
    std::unique_ptr<TPropTovraOffPremiseDefaults> FOffPremise;
    std::vector<std::unique_ptr<TPropTovraIPDialer>> FIPDialers;
    std::vector<std::unique_ptr<TPropTovraIPAccount>> FIPAccounts;

    virtual void CreatePanelProperties();
    virtual void CreateEvents();
    virtual void CreateCorrelations();
    virtual void CreateUserKeys();
    virtual void CreateAnnunciators();
    virtual void CreatePrinter();
    virtual void CreateLoops();
    void CreateZones();
    // Builds Count NAC zone objects bound to this panel.
    void BuildNACZones(int Count);

    QString PanelVersion() override;
    ITovraPanel::IXMLTovraPanel Root() const;

    int FMaxCorrelationIndex = 199;
    int FAddressesPerLoop = 64;
    int FNACZoneCount = 2;
    int FZoneCount = 16;
    bool FLoopsSelectable = false;
    ITovraPanel::IXMLTovraPanel FRoot;
    ITovraPanelExtension::IXMLTovraPanelExtensionType FExtension;
    // What the documents say now is what their files hold (loaded, or written by Save).
    void RememberSavedTexts();
    bool FCompletedInMemory = false;
    bool LacksZonesOrCircuits();
    bool WriteOwnFiles(bool WithCompletion);
    bool WriteFiles(const QString &FileName);
    std::unique_ptr<TPropTovraPanel> FPanel;
    std::vector<std::unique_ptr<TPropTovraZone>> FZones;
    std::vector<std::unique_ptr<TPropTovraEvent>> FEvents;
    std::vector<std::unique_ptr<TPropTovraNACZone>> FTovraNACZones;
    std::vector<std::unique_ptr<TPropTovraCorrelation>> FCorrelations;
    std::vector<std::unique_ptr<TPropUserKey>> FUserKeys;
    std::vector<std::unique_ptr<TPropTovraAnnunciator>> FAnnunciators;
    std::vector<std::unique_ptr<TPropTovraLoop>> FLoops;
    std::unique_ptr<TPropTovraPrinter> FPrinter;
    std::unique_ptr<TPropTCPIP> FTCPIP;
    std::unique_ptr<TPropTovraComPort> FComPort;
    std::unique_ptr<TPropTovraQORVDialer> FModem;
    // The loop devices; they die with the panel.
    std::unique_ptr<TTovraDevices> FDevices = std::make_unique<TTovraDevices>(*this);

private:
    // Binds every notification row of Owner to a handler pair taking the row.
    template <class Changed, class GetValue>
    void BindRows(TPropTovraNotifications &Owner, Changed &&OnChanged, GetValue &&OnGetValue);
};

// Whether some loop of the addressable document FileName holds a releasing module (Wexo_M43); the
// releasing report has nothing to show otherwise. A document that cannot be read throws.
bool DocumentHoldsReleasingModules(const QString &FileName);

// The name of the extension document of an addressable document: only a final ".XML" becomes ".EXT";
// empty for any other extension.
QString TovraExtensionPath(const QString &FileName);

} // namespace qorv
