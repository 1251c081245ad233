/*
 * Stands between a communication job and the user's panel: a job works on a private copy, so a
 * transfer that breaks off does not leave half its values in the user's document. BeginWrite or
 * BeginRead makes the copy, and the block encoders and decoders reach it through Target. What the
 * panel reported of itself is held apart, put into each new copy, and given to the user's panel by
 * KeepPanelVersions or WriteCompleted. Status and history bypass the copy and go to their own
 * documents under the panel's name.
 */
#include "ConvJobPanel.h"

#include "comm/ConvPanelBlock.h"
#include "comm/ListenerFaults.h"
#include "comm/PropHistory.h"
#include "foundation/Exception.h"
#include "foundation/TovraFiles.h"
#include "panels/BromPanel.h"
#include "panels/ConvPanel.h"
#include "properties/PropStatus.h"

#include <QTemporaryDir>

#include <typeinfo>

namespace qorv {

namespace {

// The status objects hold ten zones.
constexpr int StatusZones = IStatus::IDCCount;

} // namespace

namespace {

// Makes a new panel of the very class of the given one. The typeid comparison is exact, so a class
// merely derived from a listed one matches nothing and gives null; a new panel class must be added
// to the list in CopyOfConvPanel.
template <class... Classes>
std::unique_ptr<TConvFamilyPanel> NewPanelOfClassOf(const TConvFamilyPanel &Panel)
{
    std::unique_ptr<TConvFamilyPanel> made;
    ((typeid(Panel) == typeid(Classes) ? void(made = std::make_unique<Classes>()) : void()), ...);
    return made;
}

} // namespace

// Copies by saving the panel to a temporary file and loading that into a new object of the same
// class. On failure it returns null with Error set, and the half-made copy is destroyed.
std::unique_ptr<TConvFamilyPanel> CopyOfConvPanel(TConvFamilyPanel &Panel, QString &Error)
{
    std::unique_ptr<TConvFamilyPanel> copy =
        NewPanelOfClassOf<TPanelKelmA, TPanelKelmB, TPanelKelmC, TPanelBromA, TPanelBromB, TPanelBromC>(Panel);
    // The folder and its file are deleted when this function returns, so the load has to finish
    // here.
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("copy.XML"));
    if (!copy || !folder.isValid()) {
        Error = QStringLiteral("No copy of the panel can be made");
        return nullptr;
    }
    if (!Panel.SaveAs(file) || !copy->LoadFromFile(file)) {
        Error = Panel.GetLastErrorText().isEmpty() ? copy->GetLastErrorText() : Panel.GetLastErrorText();
        return nullptr;
    }
    copy->CreateProperties();
    // The copy was loaded from "copy.XML", so it is given the source panel's name explicitly.
    copy->SetPanelName(Panel.GetPanelName());
    return copy;
}

TConvJobPanel::TConvJobPanel(TStatus &status) : FStatus(status) {}

TConvJobPanel::~TConvJobPanel() = default;

void TConvJobPanel::SetPanel(TConvFamilyPanel *panel)
{
    // Setting the same panel again keeps the versions and session passcode learnt from it; a
    // different panel clears them, since they describe the earlier one.
    if (panel == FPanel)
        return;
    DropReadCopy();
    FPanelVersions.reset();
    FPanelPasscode.reset();
    FPanel = panel;
    if (!panel)
        return;
    panel->Releasing().Hold(&FHolder, [this, panel] {
        // An entry left on a panel the job no longer runs on only goes.
        if (FPanel != panel)
            return;
        // Listeners are told while FPanel is still set, so they can still reach the panel.
        TellListeners(this, &TConvJobPanel::Releasing);
        DropReadCopy();
        FPanel = nullptr;
    });
}

namespace {

// The two families offer their settings through separate classes. The static cast relies on a
// panel that is no TBromPanel being a TConvPanel.
TPropPanel &SettingsOf(TConvFamilyPanel &Panel)
{
    if (auto *brom = dynamic_cast<TBromPanel *>(&Panel))
        return brom->PanelSettings();
    return static_cast<TConvPanel &>(Panel).PanelSettings();
}

// What the panel said of itself: its versions, and the passcode it opened the session with.
void SetLearnt(TConvFamilyPanel &Panel, const std::optional<std::array<QString, 3>> &Versions,
               const std::optional<QString> &Passcode)
{
    TPropPanel &settings = SettingsOf(Panel);
    // The passcode is stored even when no versions are known yet, as the two are learnt at
    // different moments.
    if (Passcode)
        settings.SetOld_Passcode(*Passcode);
    if (!Versions)
        return;
    // The array order is version, revision level, dialer version, as StoreStatus fills it.
    settings.SetVersion((*Versions)[0]);
    settings.SetRevision_Level((*Versions)[1]);
    settings.SetDialer_Version((*Versions)[2]);
}

} // namespace

// Takes a snapshot of the user's panel, so edits made during the write do not mix into the blocks
// being sent. Throws when no panel is set; returns false with the error text when the copy fails.
bool TConvJobPanel::BeginWrite(QString &error)
{
    FReadCopy.reset();
    FWriteCopy = CopyOfConvPanel(Require(), error);
    if (FWriteCopy)
        SetLearnt(*FWriteCopy, FPanelVersions, FPanelPasscode);
    return FWriteCopy != nullptr;
}

// The write copy is dropped first, which leaves the read copy as the only one Target can choose.
bool TConvJobPanel::BeginRead(QString &error)
{
    FWriteCopy.reset();
    FReadCopy = CopyOfConvPanel(Require(), error);
    // The copy holds the versions the panel check read; the user's document gets them only with
    // the rest of a read that completed.
    if (FReadCopy)
        SetLearnt(*FReadCopy, FPanelVersions, FPanelPasscode);
    // The panel's wiring rules must not rework the values as the blocks arrive.
    if (FReadCopy)
        FReadCopy->SetValidateOnChange(false);
    return FReadCopy != nullptr;
}

void TConvJobPanel::KeepPanelVersions()
{
    if (FPanel)
        SetLearnt(*FPanel, FPanelVersions, FPanelPasscode);
}

void TConvJobPanel::WriteCompleted()
{
    if (!FPanel || !FWriteCopy)
        return;
    KeepPanelVersions();
    // Only the remote modules come back from the write copy, because the panel's echo was decoded
    // into it. Copying more would overwrite edits the user made while the write ran.
    FPanel->RemoteModule().AssignFrom(FWriteCopy->RemoteModule());
}

// The object the running job encodes from and decodes into: the read copy, else the write copy,
// else the user's panel itself.
TConvFamilyPanel &TConvJobPanel::Target() const
{
    if (FReadCopy)
        return *FReadCopy;
    return FWriteCopy ? *FWriteCopy : Require();
}

TConvFamilyPanel &TConvJobPanel::Require() const
{
    if (!FPanel)
        throw Exception(QStringLiteral("No conventional panel is set"));
    return *FPanel;
}

TPropPanel &TConvJobPanel::Settings() const { return SettingsOf(Require()); }

QString TConvJobPanel::DialerPhoneNumber() const
{
    if (!FPanel)
        return {};
    const QString name = QStringLiteral("Phone_Number");
    // A first-family panel with the second-family dialer model keeps its number in the twin dialer
    // object. A second-family panel fails this cast and uses its ordinary dialer below.
    if (auto *kelm = dynamic_cast<TConvPanel *>(FPanel); kelm && SecondFamilyDialer())
        return kelm->BromDialer().GetPropText(name);
    return FPanel->Dialer().GetPropText(name);
}

void TConvJobPanel::SetValidateOnChange(bool enabled)
{
    if (FPanel)
        FPanel->SetValidateOnChange(enabled);
}

QString TConvJobPanel::ModelName() const { return EnumName(Require().GetModel()); }

bool TConvJobPanel::SecondFamily() const { return dynamic_cast<TBromPanel *>(&Require()) != nullptr; }

QString TConvJobPanel::FamilyName() const
{
    // The second family's models are a range name and a size letter: TarnA, BromB, DuntC.
    return SecondFamily() ? ModelName().chopped(1) : QString();
}

bool TConvJobPanel::SecondFamilyDialer() const
{
    // The family is tested first, so Dialer_Model matters only for a first-family panel.
    return SecondFamily() || Settings().Dialer_Model() == TDialerModel::BromDACT;
}

QString TConvJobPanel::Passcode() const { return Settings().Passcode(); }
// The passcode that opened the session wins over the stored one. The fallback argument is
// evaluated in either case, so a panel must be set even when a session passcode is held.
QString TConvJobPanel::OldPasscode() const { return FPanelPasscode.value_or(Settings().Old_Passcode()); }
void TConvJobPanel::SetOldPasscode(const QString &passcode)
{
    Settings().SetOld_Passcode(passcode);
    // Without this reset the earlier session passcode would go on hiding the one just set.
    FPanelPasscode.reset();
}

void TConvJobPanel::NoteSessionPasscode(const QString &passcode) { FPanelPasscode = passcode; }

void TConvJobPanel::StoreStatus(const TConvStatusReply &status)
{
    TConvFamilyPanel &panel = Require();
    if (!TovraFiles)
        throw Exception(QStringLiteral("No project folder is open"));
    panel.LoadStatus(TovraFiles->PanelStatusPath(panel.GetPanelName()));
    // The status document is bound before any setter runs, so the values below land in this
    // panel's document.
    FStatus.BindStatusDocument(panel.StatusDocument());

    TPropStatusPanel &part = FStatus.Panel();
    part.SetVersion(status.Version);
    part.SetRevision_Level(status.RevisionLevel);
    part.SetDialer_Version(status.DialerVersion);
    part.SetJumper(status.Jumper);
    part.SetUnattended_DownLoad(status.UnattendedDownload);
    // What the panel says of itself goes into the copy of the job that follows.
    FPanelVersions = {status.Version, QString::number(status.RevisionLevel), status.DialerVersion};

    // Each flag pairs a property name with its text, so one loop serves zones, NACs and the system
    // part.
    const auto store = [](TPropBase &object, const QList<TConvFlag> &flags) {
        for (const TConvFlag &flag : flags)
            object.SetPropText(flag.first, flag.second);
    };
    // A panel with more zones than the status objects hold stores only the first ten; zone 1 is
    // element 0 of the reply.
    for (int z = 1; z <= std::min(panel.IDCZoneCount(), StatusZones); ++z)
        store(FStatus.GetIDC(z), ConvZoneFlags(status.Zones[size_t(z - 1)]));
    for (int n = 1; n <= IStatus::NACCount; ++n)
        store(FStatus.GetNAC(n), ConvNACFlags(status.NACs[size_t(n - 1)]));
    store(FStatus.System(), ConvSystemFlags(status.System));
}

void TConvJobPanel::SaveStatus() { Require().SaveStatus(); }

namespace {

// The panel sends its whole history at every read, newest first: what an earlier read kept meets the
// new records where they end, record for record, and is kept once.
bool HoldsHistoryRecord(TPropHistory &History, int Number, const TConvHistoryRecord &Record)
{
    // A place outside the history holds nothing, so the caller goes on to insert there.
    if (Number < 1 || Number > History.RecordCount())
        return false;
    History.SetRecordNumber(Number);
    bool numeric = false;
    // A numeric ID is compared in its plain form, so "007" from the panel matches a kept "7";
    // other IDs are compared as they came.
    const int id = Record.ID.trimmed().toInt(&numeric);
    const std::pair<const char *, QString> fields[] = {
        {"Date", Record.Date},
        {"Time", Record.Time},
        {"State", Record.State},
        {"Code", Record.Code.value_or(QString())},
        {"ID", numeric ? QString::number(id) : Record.ID},
        {"Success", Record.Success},
        {"Delivery", Record.Delivery},
    };
    for (const auto &[name, value] : fields)
        if (History.GetPropText(QLatin1String(name)) != value)
            return false;
    return true;
}

} // namespace

// Merges the records into the history from firstRecordNumber on. With A, B kept and N, A, B
// arriving at 1, N differs from A and is inserted at 1; A and B are then found at 2 and 3 and
// skipped. Two identical records in one answer are both kept, because each is compared with its
// own place.
bool TConvJobPanel::StoreHistory(const QList<TConvHistoryRecord> &records, int firstRecordNumber)
{
    TPropHistory history;
    history.SetPanelName(Require().GetPanelName());
    int number = firstRecordNumber;
    for (const TConvHistoryRecord &record : records) {
        if (HoldsHistoryRecord(history, number, record)) {
            ++number;
            continue;
        }
        history.InsertEventHistory(number);
        // The setters below work on the current record, so the number must be set after the
        // insertion.
        history.SetRecordNumber(number);
        history.SetDate(record.Date);
        history.SetTime(record.Time);
        history.SetState(record.State);
        if (record.Code)
            history.SetCode(*record.Code);
        history.SetID(record.ID);
        history.SetSuccess(record.Success);
        history.SetDelivery(record.Delivery);
        ++number;
    }
    return history.Save();
}

void TConvJobPanel::Save() { Require().Save(); }

// The pointers lead into the current target and are not owned: fetch them again after BeginWrite
// or BeginRead, which replace the copies.
TConvDialerObjects TConvJobPanel::DialerObjects() { return ConvDialerObjectsOf(Target()); }

QByteArray TConvJobPanel::EncodePanelBlock()
{
    TConvFamilyPanel &panel = Target();
    if (auto *brom = dynamic_cast<TBromPanel *>(&panel))
        return EncodeBromPanelBlock(*brom);
    return EncodeKelmPanelBlock(static_cast<TConvPanel &>(panel));
}

void TConvJobPanel::DecodePanelBlock(QByteArrayView block)
{
    TConvFamilyPanel &panel = Target();
    if (auto *brom = dynamic_cast<TBromPanel *>(&panel))
        DecodeBromPanelBlock(*brom, block);
    else
        DecodeKelmPanelBlock(static_cast<TConvPanel &>(panel), block);
}

// The qorv:: prefix selects the free function; unqualified, the name would find this member
// instead. SecondFamily looks at the user's panel, whose class the copy shares.
void TConvJobPanel::DecodeRemoteModules(quint8 r1, quint8 r2)
{
    // What a write's echo says of the hardware is the panel's own: it waits in the write copy until
    // the write has completed.
    qorv::DecodeRemoteModules(Target().RemoteModule(), r1, r2, SecondFamily());
}

} // namespace qorv

#include "moc_ConvJobPanel.cpp"
