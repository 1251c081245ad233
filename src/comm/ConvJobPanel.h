#pragma once
// The conventional panel that a job runs on, as the session and the chains see it: a panel of
// either family and the status holder its status goes into.
#include "comm/ConvSession.h"
#include "comm/ConvTransfer.h"

namespace qorv {

class TConvFamilyPanel;
class TPropPanel;
class TStatus;

class TConvJobPanel : public IConvSessionPanel, public IConvTransferPanel
{
public:
    explicit TConvJobPanel(TStatus &status) : FStatus(status) {}

    // A panel of either conventional family, or none; the caller keeps it alive while it is set.
    void SetPanel(TConvFamilyPanel *panel) { FPanel = panel; }
    TConvFamilyPanel *Panel() const { return FPanel; }
    // The number the modem dials: the second-family dialer's for a first-family panel with the
    // BromDACT dialer, else the panel's own dialer's; empty without a panel.
    QString DialerPhoneNumber() const;
    void SetValidateOnChange(bool enabled);

    QString ModelName() const override;
    bool SecondFamily() const override;
    QString FamilyName() const override;
    bool SecondFamilyDialer() const override;
    QString Passcode() const override;
    QString OldPasscode() const override;
    void SetOldPasscode(const QString &passcode) override;
    // Loads the panel's ".STA" into the status holder, stores the flags and versions and copies the
    // versions into the panel settings.
    void StoreStatus(const TConvStatusReply &status) override;
    void SaveStatus() override;
    bool StoreHistory(const QList<TConvHistoryRecord> &records, int firstRecordNumber) override;
    void Save() override;

    TConvDialerObjects DialerObjects() override;
    QByteArray EncodePanelBlock() override;
    void DecodePanelBlock(QByteArrayView block) override;
    void DecodeRemoteModules(quint8 r1, quint8 r2) override;

private:
    // Throws while no panel is set.
    TConvFamilyPanel &Require() const;
    TPropPanel &Settings() const;

    TStatus &FStatus;
    TConvFamilyPanel *FPanel = nullptr;
};

} // namespace qorv
