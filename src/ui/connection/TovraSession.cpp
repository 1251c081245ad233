/*
 * Stands between the connection windows and TTovraSessionManager, forwarding most calls unchanged.
 * What it adds is the choice of panels: the manager gets slots instead of panels, and a slot asks
 * the panel set for its panel at each call, so panels may be closed or exchanged during a
 * connection. When the panel set gives notice that panels are being released, the manager is told
 * to let go of them. A read is also wrapped so that the panel set knows while the read copy is
 * incomplete.
 */
#include "ui/connection/TovraSession.h"

#include "comm/TovraSessionManager.h"
#include "comm/TovraSessionPanelAdapter.h"
#include "comm/images/ConfiguredDevice.h"
#include "foundation/Exception.h"
#include "panels/TovraPanel.h"
#include "ui/tree/PanelSet.h"

namespace qorv {

// One of the four panel roles, looked up in the panel set at every call: a panel that has been
// freed since the connection is never reached through a stale pointer. The link reads its panel's
// settings through the slot too; with no panel it reads none (an empty password, no number).
class TTovraSession::TSlot : public ITovraSessionPanel, public ITovraLinkPanel
{
public:
    // Lookup may return null or a different panel from one call to the next, so no method may rely
    // on an earlier result.
    explicit TSlot(std::function<TTovraPanel *()> Lookup) : FLookup(std::move(Lookup)) {}

    bool Present() const { return FLookup() != nullptr; }

    ITovraLinkPanel &LinkPanel() override { return *this; }
    // The link's settings go through Linked() and fall back to a neutral value without a panel,
    // whereas the session's calls further down go through Adapter(), which throws.
    QString Password() const override { return Linked() ? Linked()->Password() : QString(); }
    // Without a panel the value is dropped silently.
    void SetOld_Password(const QString &Value) override
    {
        if (ITovraLinkPanel *panel = Linked())
            panel->SetOld_Password(Value);
    }
    TConnectionType Connection_Type() const override
    {
        return Linked() ? Linked()->Connection_Type() : TConnectionType::ctComPort;
    }
    int Com_Port_Number() const override { return Linked() ? Linked()->Com_Port_Number() : 0; }
    std::array<int, 4> IP() const override { return Linked() ? Linked()->IP() : std::array<int, 4>{}; }
    int TCP_IP_Port() const override { return Linked() ? Linked()->TCP_IP_Port() : 0; }
    QString Phone_Number() const override { return Linked() ? Linked()->Phone_Number() : QString(); }
    // From here on a call without a panel throws "No Tovra Panel Selected", except for
    // ConnectionType and WriteCompleted, which check first.
    QString PanelName() override { return Adapter().PanelName(); }
    TPanelType Model() override { return Adapter().Model(); }
    // Gives the same COM port fallback as Connection_Type, so both interfaces agree when the panel
    // is gone.
    TConnectionType ConnectionType() override
    {
        return Present() ? Adapter().ConnectionType() : TConnectionType::ctComPort;
    }
    int RefreshRateSeconds() override { return Adapter().RefreshRateSeconds(); }
    QString DatabaseVersion() override { return Adapter().DatabaseVersion(); }
    void SetDatabaseVersion(const QString &Value) override { Adapter().SetDatabaseVersion(Value); }
    QString FirmwareVersion() override { return Adapter().FirmwareVersion(); }
    void SetFirmwareVersion(const QString &Value) override { Adapter().SetFirmwareVersion(Value); }
    int LoopCount() override { return Adapter().LoopCount(); }
    int DeviceCount(int Loop) override { return Adapter().DeviceCount(Loop); }
    int DeviceAddressAt(int Loop, int Index) override { return Adapter().DeviceAddressAt(Loop, Index); }
    bool DeviceExists(int Loop, int Address) override { return Adapter().DeviceExists(Loop, Address); }
    void ClearAllDevices() override { Adapter().ClearAllDevices(); }
    QString FirmwareRefusal(int DatabaseVersion) override { return Adapter().FirmwareRefusal(DatabaseVersion); }
    QByteArray EncodePanelImage() override { return Adapter().EncodePanelImage(); }
    // Does nothing when the panel has gone by the time a write ends, where Adapter() would throw.
    void WriteCompleted() override
    {
        if (Present())
            Adapter().WriteCompleted();
    }
    QByteArray EncodeDialerImage() override { return Adapter().EncodeDialerImage(); }
    QByteArray EncodeOffPremiseImage() override { return Adapter().EncodeOffPremiseImage(); }
    QByteArray EncodeIPDialerImage(int Account) override { return Adapter().EncodeIPDialerImage(Account); }
    QByteArray EncodeUserKeyImage(int Key) override { return Adapter().EncodeUserKeyImage(Key); }
    QByteArray EncodeConfigRecord(int Kind, int RecordNumber, bool FirstRecord, int Index) override
    {
        return Adapter().EncodeConfigRecord(Kind, RecordNumber, FirstRecord, Index);
    }
    QByteArray EncodeDeviceImage(int Loop, int Index) override { return Adapter().EncodeDeviceImage(Loop, Index); }
    QByteArray BlankDeviceImage(int Loop, int Address) override { return Adapter().BlankDeviceImage(Loop, Address); }
    void DecodePanelImage(const QByteArray &Reply) override { Adapter().DecodePanelImage(Reply); }
    void DecodeDialerImage(const QByteArray &Reply) override { Adapter().DecodeDialerImage(Reply); }
    void DecodeOffPremiseImage(const QByteArray &Reply) override { Adapter().DecodeOffPremiseImage(Reply); }
    void DecodeIPDialerImage(int Account, const QByteArray &Reply) override
    {
        Adapter().DecodeIPDialerImage(Account, Reply);
    }
    void DecodeUserKeyImage(int Key, const QByteArray &Reply) override { Adapter().DecodeUserKeyImage(Key, Reply); }
    void DecodeConfigRecord(int Kind, int RecordNumber, const QByteArray &Reply, int Index) override
    {
        Adapter().DecodeConfigRecord(Kind, RecordNumber, Reply, Index);
    }
    TDeviceRecordHead LoadDeviceRecord(const QByteArray &Reply) override { return Adapter().LoadDeviceRecord(Reply); }
    int NumberAddresses(int ModelId) override { return Adapter().NumberAddresses(ModelId); }
    void DecodeDevice(int Loop, int Address, int ModelId, int SubAddress, const QByteArray &Reply) override
    {
        Adapter().DecodeDevice(Loop, Address, ModelId, SubAddress, Reply);
    }
    void StoreActualDevice(int Loop, int Address, int ModelId, int SubAddress, const QByteArray &Reply,
                           bool MarkClean) override
    {
        Adapter().StoreActualDevice(Loop, Address, ModelId, SubAddress, Reply, MarkClean);
    }
    void RebuildLegacyUserKeys() override { Adapter().RebuildLegacyUserKeys(); }

private:
    // Null when the role has no panel, which each caller must check. The properties are ensured
    // first, because the callers read settings from the panel straight away.
    ITovraLinkPanel *Linked() const
    {
        TTovraPanel *panel = FLookup();
        if (panel)
            panel->EnsureProperties();
        return panel;
    }
    // The strict counterpart of Linked(): the result is a reference, so a missing panel has to be
    // an exception.
    TTovraPanel &Panel()
    {
        TTovraPanel *panel = FLookup();
        if (!panel)
            throw Exception(QStringLiteral("No Tovra Panel Selected"));
        panel->EnsureProperties();
        return *panel;
    }
    // The adapter keeps nothing but the panel: one made per call follows the panel set.
    TTovraSessionPanel &Adapter()
    {
        // Looked up before the stored adapter is considered, so an adapter left from a closed
        // panel is not handed out when the role is empty.
        TTovraPanel &panel = Panel();
        // The adapter is reused while the lookup gives the same panel; when the role moves from
        // one panel to another, the next call builds a new one.
        if (!FAdapter || FPanel != &panel) {
            FAdapter = std::make_unique<TTovraSessionPanel>(panel);
            FPanel = &panel;
        }
        return *FAdapter;
    }

    std::function<TTovraPanel *()> FLookup;
    std::unique_ptr<TTovraSessionPanel> FAdapter;
    // The panel FAdapter was made for. It is only compared, never followed, since that panel may
    // have been freed.
    TTovraPanel *FPanel = nullptr;
};

// Each slot's lookup captures the panel set by reference, so the panel set must outlive the
// session. The lookups run at each use, not here, so the roles may still be empty now.
TTovraSession::TTovraSession(TTovraSessionManager &Manager, TPanelSet &Panels)
    : FManager(Manager), FPanels(Panels), FCurrent(std::make_unique<TSlot>([&Panels] { return Panels.CurrentTovraPanel(); })),
      FRead(std::make_unique<TSlot>([&Panels] { return Panels.ReadPanel(); })),
      FMapping(std::make_unique<TSlot>([&Panels] { return Panels.MappingPanel(); })),
      FDiagnostics(std::make_unique<TSlot>([&Panels] { return Panels.DiagnosticsPanel(); }))
{
    HoldPanels();
}

void TTovraSession::HoldPanels()
{
    // The session follows whichever panels are open, so it joins again for the next notice.
    FPanels.Releasing().Hold(&FHolder, [this] {
        // The manager drops its panels before the session joins again, so the new hold starts with
        // nothing held from the old panels.
        FManager.LetGoOfPanels();
        HoldPanels();
    });
}

// Defined here because deleting the slots needs the complete TSlot class, which only this source
// has.
TTovraSession::~TTovraSession() = default;

int TTovraSession::State() const { return FManager.State(); }
void TTovraSession::SetState(int State) { FManager.SetState(State); }
bool TTovraSession::ErrorSeen() const { return FManager.ErrorSeen(); }
bool TTovraSession::PollTimerActive() const { return FManager.PollTimerActive(); }
void TTovraSession::StopPollTimer() { FManager.StopPollTimer(); }

// A role without a panel is passed as null, and that is decided once per connection: a panel
// opened later in such a role is not passed on until the next connect. The slots belong to the
// session, so the pointers given to the manager stay valid even when a panel closes; a call
// through such a slot then finds no panel.
void TTovraSession::ConnectToPanel(TStep AfterConnect, TDisplay Display)
{
    const auto present = [](TSlot &Slot) -> ITovraSessionPanel * { return Slot.Present() ? &Slot : nullptr; };
    FManager.ConnectToPanel(present(*FMapping), present(*FRead), std::move(AfterConnect), std::move(Display),
                            present(*FCurrent), present(*FDiagnostics));
}

void TTovraSession::DisconnectFromPanel(TStep AfterDisconnect) { FManager.DisconnectFromPanel(std::move(AfterDisconnect)); }
void TTovraSession::CancelConnect() { FManager.CancelConnect(); }
void TTovraSession::WriteConfigurationToPanel(TStep Done) { FManager.WriteConfigurationToPanel(std::move(Done)); }
void TTovraSession::ReadConfigurationFromPanel(TStep Done)
{
    // The read copy is emptied for the read: until the read completes, it is not the panel's.
    FPanels.SetReadIncomplete(true);
    // The mark is removed before Done runs, so Done already finds the read copy complete. If the
    // manager does not run this step, the mark stays set. The step captures this session, which
    // must still exist when the read ends. Done may be empty.
    FManager.ReadConfigurationFromPanel([this, Done = std::move(Done)] {
        FPanels.SetReadIncomplete(false);
        if (Done)
            Done();
    });
}
void TTovraSession::FinishJob() { FManager.FinishJob(); }
void TTovraSession::FinishRead() { FManager.FinishRead(); }
// Replaces the manager's read-done step with an empty function.
void TTovraSession::ClearReadDone() { FManager.SetOnConfigReadDone({}); }
// Works on the one shared TConfiguredDevice instance, not on this session's manager, so the effect
// is not limited to this session. TReadMerge calls it before it starts a read.
void TTovraSession::ClearConfiguredDeviceLists() { TConfiguredDevice::Instance().ClearUserKeyMembers(); }

} // namespace qorv
