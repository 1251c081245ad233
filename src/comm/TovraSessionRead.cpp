// The configuration read of TTovraSessionManager, with the device lists and actual devices that the
// uploads share.
#include "comm/TovraSessionManager.h"

#include "comm/TovraSessionText.h"

#include <exception>

namespace qorv {

using session::Fmt;

// The read runs as a chain: a step names its reply handler with Expect, sends one request and
// returns, and the handler starts the next step. When Refused() is true the method leaves before
// it stores Done, so Done is not run from here.
void TTovraSessionManager::ReadConfigurationFromPanel(TStep Done)
{
    if (Refused())
        return;
    FErrorSeen = false;
    ShowStatus();
    Display(Tx("Starting Configuration Read From Panel"));
    // Noted before RunWhenConnected, since connecting can change FState. EndReport compares this
    // same field with ssIdle to decide whether to disconnect.
    FStateAtJobStart = FState;
    JobStarted();
    FOnReadDone = std::move(Done);
    RunWhenConnected([this] { BusyWait([this] { ReadConnected(); }); });
}

void TTovraSessionManager::ReadConnected()
{
    Display(Tx("Connection Complete"));
    Display(Tx("Retrieving Panel Configuration"));
    // The handler goes in before the request is sent, so that it is in place whenever the reply
    // comes.
    Expect(&TTovraSessionManager::ReadPanelImageReceived);
    FLink->RequestConfiguration(0, 0, 0);
}

void TTovraSessionManager::ReadPanelImageReceived(const QByteArray &Reply)
{
    Display(Tx("Panel Configuration Received"));
    // Has to come before the decoding: FMapping is filled from this same reply below, and clearing
    // it later would drop what was just decoded.
    FMapping->ClearAllDevices();
    FRead->DecodePanelImage(Reply);
    FMapping->DecodePanelImage(Reply);
    Display(Tx("Retrieving DACT Configuration"));
    Expect(&TTovraSessionManager::ReadDACTReceived);
    FLink->RequestConfiguration(1, 0, 0);
}

void TTovraSessionManager::ReadDACTReceived(const QByteArray &Reply)
{
    Display(Tx("DACT Configuration Received"));
    FRead->DecodeDialerImage(Reply);
    InitInternalRanges(FRead->DatabaseVersion().toInt());
    FCategory = 0;
    Display(Fmt("Retrieving Internal Point Range %d", {0}));
    Expect(&TTovraSessionManager::ReadRangeReceived);
    FLink->RequestInternalPointRange(0);
}

void TTovraSessionManager::ReadRangeReceived(const QByteArray &Reply)
{
    if (!StoreInternalRange(Reply, FRead->DatabaseVersion().toInt()))
        return;
    if (FCategory >= FRanges.size()) {
        RequestLoop1DeviceList("Retrieving Valid Device List for loop %d", &TTovraSessionManager::ReadValidListReceived);
        return;
    }
    Display(Fmt("Retrieving Loop %d, Device %d", {0, FAddress}));
    Expect(&TTovraSessionManager::ReadInternalPointReceived);
    FLink->RequestConfiguration(2, 0, quint16(FAddress));
}

// No Expect is needed between points, as the handler set in ReadRangeReceived goes on serving.
// Once NextInternalPoint returns false, the read turns to the loops.
void TTovraSessionManager::ReadInternalPointReceived(const QByteArray &Reply)
{
    Display(Fmt("Loop %d, Device %d received", {FLoop, FAddress}));
    FRead->DecodeConfigRecord(FCategory, FAddress, Reply, FDeviceIndex);
    if (NextInternalPoint()) {
        Display(Fmt("Retrieving Loop %d, Device %d", {FLoop, FAddress}));
        FLink->RequestConfiguration(2, 0, quint16(FAddress));
        return;
    }
    RequestLoop1DeviceList("Retrieving Valid Device List for loop %d", &TTovraSessionManager::ReadValidListReceived);
}

void TTovraSessionManager::StoreValidDeviceList(const QByteArray &Reply)
{
    Display(Fmt("Loop %d Valid Device List Received", {FLoop}));
    FDeviceIndex = 0;
    FLists = DeviceListsFromReply(Reply);
}

void TTovraSessionManager::ReadValidListReceived(const QByteArray &Reply)
{
    StoreValidDeviceList(Reply);
    ReadNextValidDevice();
}

// Steps through FLists.Valid, with FDeviceIndex as the position in the list, not the panel's own
// index. With Valid = {4, 9}, position 0 requests entry 4 and shows it as 5, position 1 requests
// 9, and position 2 leads to ReadAfterLoopDevices.
void TTovraSessionManager::ReadNextValidDevice()
{
    if (FDeviceIndex < FLists.Valid.size()) {
        const int entry = FLists.Valid.at(FDeviceIndex);
        // A new loop starts a new count, so that a device left partly read at the end of the last
        // loop does not shift the sub-addresses here.
        if (FDeviceIndex == 0)
            FSubAddress = 0;
        Display(Fmt("Retrieving Device Configuration Loop %d Device Index %d", {FLoop, entry + 1}));
        Expect(&TTovraSessionManager::ReadDeviceReceived);
        FLink->RequestConfiguration(2, quint8(FLoop), quint16(entry));
        return;
    }
    // Without a valid device the loop is left at once: its actual devices are not fetched, even if
    // FLists.Actual has entries.
    if (FLists.Valid.isEmpty()) {
        Display(Tx("No More Devices"));
        ReadNextLoop(Tx("no more loops left"));
        return;
    }
    ReadAfterLoopDevices();
}

void TTovraSessionManager::ReadDeviceReceived(const QByteArray &Reply)
{
    Display(Fmt("Loop %d, Index %d Received", {FLoop, FLists.Valid.value(FDeviceIndex) + 1}));
    const TDeviceRecordHead head = FRead->LoadDeviceRecord(Reply);
    // Counts from 1 the records of one multi-address device. If NumberAddresses gives 3, they are
    // decoded as 1, 2 and 3, and the reset below lets the next device begin at 1 again.
    ++FSubAddress;
    Display(Fmt("Device Address %d received", {head.Address}));
    try {
        Display(Fmt("Transforming data for Loop %d Address %d", {FLoop, head.Address}));
        FRead->DecodeDevice(FLoop, head.Address, head.ModelId & 0xFF, FSubAddress, Reply);
    } catch (const std::exception &) {
        // A device that cannot be decoded is reported and skipped; the read goes on.
        Display(Tx("Exception during device configuration tranform."));
    }
    if (FSubAddress >= FRead->NumberAddresses(head.ModelId & 0xFF))
        FSubAddress = 0;
    // Moves on after a failed decode too, otherwise the same device would be requested again
    // without end.
    ++FDeviceIndex;
    ReadNextValidDevice();
}

bool TTovraSessionManager::MappingInProgress() { return FLoopStatus.InProgress(); }

void TTovraSessionManager::ReadAfterLoopDevices()
{
    // An empty Actual list is passed over silently. If it has entries but mapping is running, the
    // user is told why they are not fetched; both cases go on to the next loop.
    if (FLists.Actual.isEmpty() || MappingInProgress()) {
        if (!FLists.Actual.isEmpty())
            Display(EditionCode == 3 || EditionCode == 6
                        ? Tx("New Device Discovery In Progress. Actual data not retrieved.")
                        : Tx("Mapping In Progress. Mapping Data not retrieved."));
        ReadNextLoop(Tx("No more loops, Retrieving OP Notifier"));
        return;
    }
    FDeviceIndex = 0;
    Display(Fmt("Getting Actual Device Loop %d Device Index %d of %d", {FLoop, 1, int(FLists.Actual.size())}));
    Expect(&TTovraSessionManager::ReadActualDeviceReceived);
    FLink->RequestActualDevice(quint8(FLoop), quint16(FLists.Actual.first()));
}

void TTovraSessionManager::ReadActualDeviceReceived(const QByteArray &Reply)
{
    StoreActualDevice(*FMapping, Reply);
    // Advances whether or not the record could be stored, because StoreActualDevice catches
    // standard exceptions itself. The display counts positions: after the first of 3 replies it
    // shows 2 of 3, whatever the panel index is.
    ++FDeviceIndex;
    if (FDeviceIndex < FLists.Actual.size()) {
        const int entry = FLists.Actual.at(FDeviceIndex);
        Display(Fmt("Getting Actual Device Loop %d Device Index %d of %d",
                    {FLoop, FDeviceIndex + 1, int(FLists.Actual.size())}));
        FLink->RequestActualDevice(quint8(FLoop), quint16(entry));
        return;
    }
    Display(Tx("No More Devices"));
    ReadNextLoop(Tx("No more loops, Retrieving OP Notifier"));
}

void TTovraSessionManager::ReadNextLoop(const QString &LastLoopText)
{
    FDeviceIndex = 0;
    ++FLoop;
    // Loops are numbered from 1: with LoopCount 2, the read leaves the loops when FLoop reaches 3.
    // Otherwise the handler must be set back to the valid list, as the last one may have served
    // device records.
    if (FLoop > FRead->LoopCount()) {
        Display(LastLoopText);
        Expect(&TTovraSessionManager::ReadOPReceived);
        FLink->RequestConfiguration(3, 0, 0);
        return;
    }
    Display(Fmt("Getting Valid Device List for Loop %d", {FLoop}));
    Expect(&TTovraSessionManager::ReadValidListReceived);
    FLink->RequestValidDeviceList(quint8(FLoop));
}

void TTovraSessionManager::StoreActualDevice(ITovraSessionPanel &Target, const QByteArray &Reply)
{
    FStatusWindow.StepProgress();
    // The copy has the full 126 bytes, so the words at 7, 14 and 45 can be read from a short reply
    // as well. Target still gets the reply as it came.
    const QByteArray record = ZeroFilled(Reply, ActualDeviceSize);
    const auto word = [&](int at) { return (quint8(record[at]) << 8) | quint8(record[at + 1]); };
    const int address = word(7);
    Display(Fmt("Device Address %d received", {address}));
    try {
        Target.StoreActualDevice(FLoop, address, word(14), word(45), Reply, FPhase == jpMapping);
        ++FActualStored;
    } catch (const std::exception &) {
        ++FActualFailed;
        Display(Tx("Exception during actual device transform."));
    }
}

void TTovraSessionManager::ReadOPReceived(const QByteArray &Reply)
{
    Display(Tx("Op Notifier received"));
    FRead->DecodeOffPremiseImage(Reply);
    FAccount = 1;
    Display(Fmt("Retrieving OH Receiver for IP Account %d.", {FAccount}));
    Expect(&TTovraSessionManager::ReadOHReceived);
    FLink->RequestConfiguration(4, 0, 0);
}

// The database version picks the path. Above 14 there are eight replies, one per IP account, and
// then the user keys; at 14 one reply and then the user keys; at 13 or below one reply ends the
// read.
void TTovraSessionManager::ReadOHReceived(const QByteArray &Reply)
{
    const int database = FRead->DatabaseVersion().toInt();
    if (database > 14) {
        Display(Fmt("OH Receiver Acknowledged for IP Account %d.", {FAccount}));
        FRead->DecodeIPDialerImage(FAccount, Reply);
        if (FAccount < 8) {
            ++FAccount;
            Display(Fmt("Retrieving OH Receiver for IP Account %d.", {FAccount}));
            // The request is the same for each account, so FAccount, counted up with the replies,
            // is what tells them apart.
            FLink->RequestConfiguration(4, 0, 0);
            return;
        }
    } else {
        Display(Tx("OH Receiver received"));
        FRead->DecodeIPDialerImage(1, Reply);
        if (database <= 13) {
            ClearResponse();
            EndRead();
            return;
        }
    }
    FUserKey = 0;
    Display(Fmt("Retrieving User Key %d Configuration", {1}));
    Expect(&TTovraSessionManager::ReadUserKeyReceived);
    FLink->RequestConfiguration(5, 0, 0);
}

void TTovraSessionManager::ReadUserKeyReceived(const QByteArray &Reply)
{
    Display(Fmt("User Key Configuration %d received", {FUserKey + 1}));
    FRead->DecodeUserKeyImage(FUserKey, Reply);
    ++FUserKey;
    if (FUserKey >= 2) {
        ClearResponse();
        EndRead();
        return;
    }
    Display(Fmt("Retrieving User Key %d Configuration", {FUserKey + 1}));
    // Like the first, with number and index 0: the panel answers its keys in turn.
    FLink->RequestConfiguration(5, 0, 0);
}

} // namespace qorv
