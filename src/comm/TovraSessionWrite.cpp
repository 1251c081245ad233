// The configuration write of TTovraSessionManager, and the internal point ranges it shares with the
// read.
#include "comm/TovraSessionManager.h"

#include "comm/TovraSessionText.h"
#include "foundation/AtomicFile.h"
#include "foundation/Exception.h"
#include "foundation/TovraFiles.h"

namespace qorv {

using session::Fmt;

// Starts the write and returns before it has finished. From here on the job is a chain of replies:
// a step names its handler with Expect, sends something, and the handler starts the next step. The
// cursor fields FCategory, FAddress, FLoop, FDeviceIndex, FDeleteCursor, FAccount and FUserKey
// carry the position from one reply to the next.
void TTovraSessionManager::WriteConfigurationToPanel(TStep Done)
{
    // A refused call leaves before the job state is touched, so Done is not stored and a callback
    // kept from an earlier job stays as it was.
    if (Refused())
        return;
    FErrorSeen = false;
    ShowStatus();
    FStateAtJobStart = FState;
    JobStarted();
    FOnWriteDone = std::move(Done);
    Display(Tx("Starting Configuration Write To Panel"));
    RunWhenConnected([this] { BusyWait([this] { WriteConnected(); }); });
}

// The firmware check comes before the first image, so a panel that is refused gets no part of the
// configuration.
void TTovraSessionManager::WriteConnected()
{
    Display(Tx("Connection Complete"));
    // A version text that is not a number gives 0 here, which later takes the branches for old
    // databases.
    const QString refusal = FCurrent->FirmwareRefusal(FCurrent->DatabaseVersion().toInt());
    if (!refusal.isEmpty()) {
        Alert(refusal);
        FHost.ToggleConnection();
        return;
    }
    FPhase = jpWrite;
    Display(Tx("Sending Panel Configuration"));
    // The handler is named before the image goes out, so the reply cannot meet the handler of an
    // earlier step.
    Expect(&TTovraSessionManager::PanelImageAcknowledged);
    SendImage(0);
}

// Builds the image for the current cursor position, so callers must move the cursor fields first.
// A whole write sends the types in the order 0, 2 (repeated for points and devices), 3, 4, 1 and
// 5.
void TTovraSessionManager::SendImage(quint8 Type)
{
    QByteArray image;
    quint8 number = 0;
    int index = 0;
    switch (Type) {
    case 0: image = FCurrent->EncodePanelImage(); break;
    case 1: image = FCurrent->EncodeDialerImage(); break;
    case 3: image = FCurrent->EncodeOffPremiseImage(); break;
    case 4:
        image = FCurrent->EncodeIPDialerImage(FAccount);
        number = quint8(FAccount);
        break;
    case 5: // number and index 0: the image names its key in its first byte
        image = FCurrent->EncodeUserKeyImage(FUserKey);
        break;
    case 2:
        number = quint8(FLoop);
        // Loop 0 stands for the internal points. There FAddress is both the record number and the
        // index sent, and address 0 is marked as the first record.
        if (FLoop == 0) {
            image = FCurrent->EncodeConfigRecord(FCategory, FAddress, FAddress == 0, FDeviceIndex);
            index = FAddress;
        } else if (FDeleteMode) {
            // The valid list holds addresses counted from 0, while the configuration counts from
            // 1. An entry of 4 gives a blank image for address 5, sent with index 4.
            const int address = FLists.Valid.at(FDeleteCursor) + 1;
            image = FCurrent->BlankDeviceImage(FLoop, address);
            index = address - 1;
        } else {
            image = FCurrent->EncodeDeviceImage(FLoop, FDeviceIndex);
            // FDeviceIndex is a position in the configured list, not an address. The panel is
            // given the device's address less one.
            index = FCurrent->DeviceAddressAt(FLoop, FDeviceIndex) - 1;
        }
        break;
    default: return;
    }
    FLink->SendConfiguration(Type, image, number, quint16(index));
}

void TTovraSessionManager::PanelImageAcknowledged(const QByteArray &)
{
    Display(Tx("Panel Configuration Acknowledged"));
    InitInternalRanges(FCurrent->DatabaseVersion().toInt());
    FCategory = 0;
    Display(Fmt("Sending Internal PointRange for Category %d", {0}));
    Expect(&TTovraSessionManager::WriteRangeReceived);
    FLink->RequestInternalPointRange(0);
}

// ---- Internal point ranges ----

void TTovraSessionManager::InitInternalRanges(int DatabaseVersion)
{
    // Builds a fresh list, so ranges received in an earlier job cannot leak into this one. Its
    // length depends on the database version and sets how many categories are requested.
    FRanges = QList<TInternalRange>(InternalRangeCount(DatabaseVersion));
}

// Returns true while another range has been requested. After the last one it writes the table,
// puts the cursors on the first point in use and returns false. With 3 ranges, categories 1 and 2
// are requested here and the step to 3 ends the round.
bool TTovraSessionManager::NextInternalRange()
{
    ++FCategory;
    if (FCategory < FRanges.size()) {
        Display(Fmt("Retrieving Internal Point Range %d", {FCategory}));
        FLink->RequestInternalPointRange(quint8(FCategory));
        return true;
    }
    WriteInternalPointsTable();
    FLoop = 0;
    FDeviceIndex = 0;
    // If no category is in use, FCategory ends up equal to the number of ranges. Callers must test
    // for that before they use it as an index.
    FCategory = FirstCategoryInUse(0);
    FAddress = FCategory < FRanges.size() ? FRanges[FCategory].First : 0;
    return false;
}

// Counts From itself as a candidate and returns the number of ranges when nothing is found.
int TTovraSessionManager::FirstCategoryInUse(int From) const
{
    int category = From;
    while (category < FRanges.size() && !FRanges[category].InUse())
        ++category;
    return category;
}

// Moves to the next address, or to the start of the next category in use. Last is inclusive: a
// range of 10 to 12 sends addresses 10, 11 and 12 with device indexes 0, 1 and 2. FCategory must
// be a valid index on entry.
bool TTovraSessionManager::NextInternalPoint()
{
    ++FDeviceIndex;
    ++FAddress;
    if (FAddress <= FRanges[FCategory].Last)
        return true;
    FDeviceIndex = 0;
    FCategory = FirstCategoryInUse(FCategory + 1);
    if (FCategory >= FRanges.size())
        return false;
    FAddress = FRanges[FCategory].First;
    return true;
}

// A path set on the manager wins over the one from TovraFiles, and with neither the table is
// skipped. A failed write throws, which stops NextInternalRange before it sets the cursors for the
// points.
void TTovraSessionManager::WriteInternalPointsTable()
{
    const QString path = !FInternalPointsPath.isEmpty() ? FInternalPointsPath
                         : TovraFiles                   ? TovraFiles->InternalPointsPath()
                                                        : QString();
    if (path.isEmpty())
        return;
    QString error;
    if (!WriteFileAtomically(path, InternalPointsXml(FRanges), &error))
        throw Exception(QStringLiteral("Cannot create file %1: %2").arg(path, error));
}

// Returns true when the last range is in, the opposite of NextInternalRange. The reply must be
// stored first, because that call moves FCategory on.
bool TTovraSessionManager::StoreInternalRange(const QByteArray &Reply, int DatabaseVersion)
{
    FRanges[FCategory] = InternalRangeFromReply(Reply, FCategory, DatabaseVersion);
    Display(Fmt("Internal Point Range %d received", {FCategory}));
    return !NextInternalRange();
}

void TTovraSessionManager::RequestLoop1DeviceList(const char *Text, TResponse Step)
{
    FLoop = 1;
    FDeviceIndex = 0;
    Display(Fmt(Text, {FLoop}));
    Expect(Step);
    FLink->RequestValidDeviceList(quint8(FLoop));
}

void TTovraSessionManager::WriteRangeReceived(const QByteArray &Reply)
{
    // No new Expect is needed while ranges are outstanding: this handler stays in place and takes
    // the next reply too. The point, account and user key steps repeat in the same way.
    if (!StoreInternalRange(Reply, FCurrent->DatabaseVersion().toInt()))
        return;
    // With no internal point in use, loop 0 is skipped and the write goes straight to the devices.
    if (FCategory >= FRanges.size()) {
        RequestLoop1DeviceList("Getting Valid Device List for Loop %d", &TTovraSessionManager::WriteValidListReceived);
        return;
    }
    Display(Fmt("Downloading Loop %d, Device %d", {0, FAddress}));
    Expect(&TTovraSessionManager::InternalPointAcknowledged);
    SendImage(2);
}

void TTovraSessionManager::InternalPointAcknowledged(const QByteArray &)
{
    // Shown before NextInternalPoint, which would change the address named in the text.
    Display(Fmt("Device Configuration Loop %d, Address %d acknowledged", {FLoop, FAddress}));
    const int category = FCategory;
    if (NextInternalPoint()) {
        Display(Fmt(category == FCategory ? "Send Device Configuration for Loop %d, Address %d"
                                          : "Sending Device Configuration for Loop %d, Address %d",
                    {FLoop, FAddress}));
        SendImage(2);
        return;
    }
    RequestLoop1DeviceList("Getting Valid Device List for Loop %d", &TTovraSessionManager::WriteValidListReceived);
}

// ---- Loop devices ----

void TTovraSessionManager::WriteValidListReceived(const QByteArray &Reply)
{
    // The list must be stored before sending starts, since the search for stale devices compares
    // it with the configuration.
    StoreValidDeviceList(Reply);
    SendNextDeviceOrStale();
}

// Works through a loop in two passes: first the configured devices, then the addresses the panel
// listed but the configuration lacks. An empty valid list skips the second pass.
void TTovraSessionManager::SendNextDeviceOrStale()
{
    if (FCurrent->DeviceCount(FLoop) > FDeviceIndex) {
        Display(Fmt("Sending Device Configuration Loop %d Device Index %d ",
                    {FLoop, FCurrent->DeviceAddressAt(FLoop, FDeviceIndex)}));
        Expect(&TTovraSessionManager::DeviceAcknowledged);
        SendImage(2);
        return;
    }
    if (!FLists.Valid.isEmpty()) {
        // SendNextStale steps the cursor before it looks, so -1 makes it begin with entry 0.
        FDeleteCursor = -1;
        SendNextStale();
        return;
    }
    WriteNextLoop();
}

// Serves both passes, and FDeleteMode tells which one the acknowledgement belongs to.
void TTovraSessionManager::DeviceAcknowledged(const QByteArray &)
{
    if (FDeleteMode) {
        SendNextStale();
        return;
    }
    Display(Fmt("Device Configuration Loop %d Device Index %d Acknowledged", {FLoop, FDeviceIndex}));
    ++FDeviceIndex;
    SendNextDeviceOrStale();
}

// Sends one blank image per call and waits for its acknowledgement. If the panel lists 0, 1 and 4
// and the configuration has addresses 1 and 2, just address 5 is blanked.
void TTovraSessionManager::SendNextStale()
{
    for (++FDeleteCursor; FDeleteCursor < FLists.Valid.size(); ++FDeleteCursor) {
        const int n = FLists.Valid.at(FDeleteCursor);
        if (FCurrent->DeviceExists(FLoop, n + 1))
            continue;
        // Must be set before SendImage, which would otherwise encode a configured device instead
        // of a blank one.
        FDeleteMode = true;
        Display(Fmt("Deleting Device Configuration Loop %d Device Index %d", {FLoop, n + 1}));
        Expect(&TTovraSessionManager::DeviceAcknowledged);
        SendImage(2);
        return;
    }
    WriteNextLoop();
}

// Delete mode has to be cleared here, or the next loop's devices would go out as blank images.
// With two loops, the step to loop 3 ends the devices and sends image 3.
void TTovraSessionManager::WriteNextLoop()
{
    FDeviceIndex = 0;
    FDeleteMode = false;
    ++FLoop;
    if (FLoop > FCurrent->LoopCount()) {
        Display(Tx("No more loops"));
        Expect(&TTovraSessionManager::OPAcknowledged);
        SendImage(3);
        return;
    }
    Display(Fmt("Getting Valid Device List for Loop %d", {FLoop}));
    Expect(&TTovraSessionManager::WriteValidListReceived);
    FLink->RequestValidDeviceList(quint8(FLoop));
}

// ---- Dialer and user keys ----

void TTovraSessionManager::OPAcknowledged(const QByteArray &)
{
    Display(Tx("OP Notification Acknowledged"));
    // Accounts count from 1, and SendImage passes this value on as the image number.
    FAccount = 1;
    if (FCurrent->DatabaseVersion().toInt() > 14)
        Display(Fmt("Sending OH Notification for IP Account %d.", {FAccount}));
    else
        Display(Tx("Sending OH Notification."));
    Expect(&TTovraSessionManager::OHAcknowledged);
    SendImage(4);
}

// Above database 14 this runs through accounts 1 to 8, and the acknowledgement of account 8 falls
// through to the dialer image. At 14 and below, account 1 is the single one sent.
void TTovraSessionManager::OHAcknowledged(const QByteArray &)
{
    if (FAccount < 8 && FCurrent->DatabaseVersion().toInt() > 14) {
        Display(Fmt("OH Receiver Acknowledged for IP Account %d.", {FAccount}));
        ++FAccount;
        Display(Fmt("Sending OH Notification for IP Account %d.", {FAccount}));
        SendImage(4);
        return;
    }
    Display(Tx("OH Receiver Acknowledged"));
    Display(Tx("Sending DACT Configuration"));
    Expect(&TTovraSessionManager::DACTAcknowledged);
    SendImage(1);
}

void TTovraSessionManager::DACTAcknowledged(const QByteArray &)
{
    Display(Tx("DACT Configuration Acknowledged"));
    // User keys are sent from database 14 on; older databases end the write here.
    if (FCurrent->DatabaseVersion().toInt() > 13) {
        // Counts from 0, while the texts show the key number as one more.
        FUserKey = 0;
        Display(Fmt("Sending User Key %d Configuration", {1}));
        Expect(&TTovraSessionManager::UserKeyAcknowledged);
        SendImage(5);
        return;
    }
    ClearResponse();
    EndWrite();
}

// The second acknowledgement brings FUserKey to 2 and ends the job. The response is cleared first,
// so no handler of this write is left waiting.
void TTovraSessionManager::UserKeyAcknowledged(const QByteArray &)
{
    Display(Fmt("User Key %d Configuration Acknowledged", {FUserKey + 1}));
    ++FUserKey;
    if (FUserKey >= 2) {
        ClearResponse();
        EndWrite();
        return;
    }
    Display(Fmt("Sending User Key %d Configuration", {FUserKey + 1}));
    SendImage(5);
}

} // namespace qorv
