#pragma once
// The conventional panel that a job runs on, as the session and the chains see it: a panel of
// either family and the status holder its status goes into.
//
// The job holds its panel on the panel's notice: before the panel is freed, it says Releasing (the
// owner ends the job there) and the panel is forgotten. A read decodes into a copy of the panel,
// never into the panel itself: the user's document changes only when the owner takes the copy of a
// completed read and the user agrees.
#include "comm/ConvSession.h"
#include "comm/ConvTransfer.h"

#include <QObject>

#include <array>
#include <optional>
#include <memory>

namespace qorv {

class TConvFamilyPanel;
class TPropPanel;
class TStatus;

class TConvJobPanel : public QObject, public IConvSessionPanel, public IConvTransferPanel
{
    Q_OBJECT
public:
    explicit TConvJobPanel(TStatus &status);
    ~TConvJobPanel() override;

    // A panel of either conventional family, or none; held on its notice while it is set.
    void SetPanel(TConvFamilyPanel *panel);
    TConvFamilyPanel *Panel() const { return FPanel; }

    // The copy a read decodes into, until the owner takes or drops it (none: no read made one).
    TConvFamilyPanel *ReadCopy() const { return FReadCopy.get(); }
    std::unique_ptr<TConvFamilyPanel> TakeReadCopy() { return std::move(FReadCopy); }
    // Drops the read's copy and the write's.
    void DropReadCopy()
    {
        FReadCopy.reset();
        FWriteCopy.reset();
    }
    // The number the modem dials: the second-family dialer's for a first-family panel with the
    // BromDACT dialer, else the panel's own dialer's; empty without a panel.
    QString DialerPhoneNumber() const;
    void SetValidateOnChange(bool enabled);

    QString ModelName() const override;
    bool SecondFamily() const override;
    QString FamilyName() const override;
    bool SecondFamilyDialer() const override;
    QString Passcode() const override;
    // The passcode the last session opened with, else the panel settings' old passcode.
    QString OldPasscode() const override;
    void SetOldPasscode(const QString &passcode) override;
    void NoteSessionPasscode(const QString &passcode) override;
    // Loads the panel's ".STA" into the status holder and stores the flags and versions there; the
    // versions go into the copy of the job that follows, never straight into the panel settings.
    void StoreStatus(const TConvStatusReply &status) override;
    void KeepPanelVersions() override;
    void SaveStatus() override;
    bool StoreHistory(const QList<TConvHistoryRecord> &records, int firstRecordNumber) override;
    void Save() override;

    // Makes the read copy from the panel as it stands, with the versions the panel check read.
    bool BeginRead(QString &error) override;
    // Makes the write copy from the panel as it stands, with the versions the panel check read.
    bool BeginWrite(QString &error) override;
    // The write completed: the panel settings take what the panel said of itself (its versions and,
    // from the write's echo, its remote modules). A write that did not complete changes nothing.
    void WriteCompleted();
    TConvDialerObjects DialerObjects() override;
    QByteArray EncodePanelBlock() override;
    void DecodePanelBlock(QByteArrayView block) override;
    void DecodeRemoteModules(quint8 r1, quint8 r2) override;

signals:
    // Said on the panel's notice, while the panel is still whole.
    void Releasing();

private:
    // Throws while no panel is set.
    TConvFamilyPanel &Require() const;
    TPropPanel &Settings() const;
    // What the chains read from and decode into: the read copy while there is one, else the write
    // copy, else the panel.
    TConvFamilyPanel &Target() const;

    TStatus &FStatus;
    TConvFamilyPanel *FPanel = nullptr;
    std::unique_ptr<TConvFamilyPanel> FReadCopy;
    // What a write encodes its blocks from: the panel as it was when the write started.
    std::unique_ptr<TConvFamilyPanel> FWriteCopy;
    // The version texts the last panel check read of the panel: Version, Revision_Level,
    // Dialer_Version.
    std::optional<std::array<QString, 3>> FPanelVersions;
    // The passcode a session opened with since, while no job completed.
    std::optional<QString> FPanelPasscode;
    // The owner of the entries on the panels' notices.
    QObject FHolder;
};

// A panel of the same class as Panel holding a copy of its document, named as it is; none, with
// the reason, when the copy could not be made.
std::unique_ptr<TConvFamilyPanel> CopyOfConvPanel(TConvFamilyPanel &Panel, QString &Error);

} // namespace qorv
