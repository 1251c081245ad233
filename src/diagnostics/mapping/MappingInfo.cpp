/*
 * Carries mapping results from one panel's devices to another's in two steps. Fill copies the
 * fields of each device into per-loop records and then resolves the links between them; Apply
 * finds the record of one target device and writes its fields back. TransferMappingInfo runs both
 * in that order on a list that lives only for the call. The searches are linear scans that go
 * through Records, so a bad list index ends as an ordinary miss.
 */
#include "diagnostics/mapping/MappingInfo.h"

#include "diagnostics/mapping/LoopDevices.h"
#include "diagnostics/mapping/ShortAddresses.h"
#include "foundation/Common.h"
#include "panels/TovraPanel.h"

namespace qorv {

namespace {

TMappingInfo Snapshot(int Loop, TPropDevice &Device)
{
    TMappingInfo info;
    info.Loop = Loop;
    info.Mapped = Device.Mapped();
    info.Verified = Device.Verified();
    info.Node_Type = Device.Node_Type();
    info.Balanced = Device.Balanced();
    info.EOL_Anchor = Device.EOL_Anchor();
    info.Next_Address = Device.Next_Address();
    info.Level = Device.Level();
    info.M_Link_Id = Device.M_Link_Id();
    info.Short_Address = Device.Short_Address();
    info.Device_Address = Device.Device_Address();
    info.Serial_Number = Device.Serial_Number();
    return info;
}

// Records returns a reference, so its empty answer must be an object that outlives the call.
const std::vector<TMappingInfo> NoRecords;

} // namespace

const std::vector<TMappingInfo> &TMappingInfoList::Records(int List) const
{
    return List == 0 || List == 1 ? FLists[List] : NoRecords;
}

void TMappingInfoList::Fill(TTovraPanel *Panel)
{
    if (!Panel)
        return;
    const TTovraDevices &devices = Panel->Devices();
    // FLists has a fixed size, so loops of the panel beyond it are skipped instead of being
    // written past its end.
    const int loops = std::min(Panel->LoopCount(), int(FLists.size()));
    for (int list = 0; list < loops; ++list) {
        std::vector<TMappingInfo> &records = FLists[list];
        records.clear();
        // The whole loop is recorded before a link is resolved, since the next device may stand
        // later in the list than the device that points to it.
        for (int i = 0; i < devices.DeviceCount(list + 1); ++i)
            if (TPropDevice *device = devices.DeviceAt(list + 1, i))
                records.push_back(Snapshot(list + 1, *device));
        // The lookup reads only short and device addresses, which this loop does not change. A
        // device wired straight to the panel (next 0) stays at 0, whatever device lacks a short address.
        for (TMappingInfo &record : records)
            if (record.Next_Address != 0)
                record.Next_Address = DeviceAddressOfShort(list, record.Next_Address);
    }
}

void TMappingInfoList::Apply(TPropDevice &Device, bool ByAddress) const
{
    // Loop 1 becomes list 0. A device with loop number 0 gives -1, for which the search finds
    // nothing, so the device stays unchanged.
    const int list = Device.LoopNumber() - 1;
    const TMappingInfo *info = ByAddress ? FindByAddress(list, Device.Device_Address())
                                         : FindBySerial(list, Device.Serial_Number());
    if (!info)
        return;
    Device.SetMapped(info->Mapped);
    Device.SetVerified(info->Verified);
    Device.SetNode_Type(info->Node_Type);
    Device.SetBalanced(info->Balanced);
    Device.SetEOL_Anchor(info->EOL_Anchor);
    // By now this is a device address: Fill has replaced the short address that was read.
    Device.SetNext_Address(info->Next_Address);
    Device.SetLevel(info->Level);
    Device.SetM_Link_Id(info->M_Link_Id);
    // A flagged value must survive until AssignShortAddresses, which uses the flag to give the
    // device a new number and release the old one; overwriting it would lose the request.
    if (!IsMovedShortAddress(Device.Short_Address()))
        Device.SetShort_Address(info->Short_Address);
}

const TMappingInfo *TMappingInfoList::FindByAddress(int List, int DeviceAddress) const
{
    for (const TMappingInfo &record : Records(List))
        if (record.Device_Address == DeviceAddress)
            return &record;
    return nullptr;
}

const TMappingInfo *TMappingInfoList::FindBySerial(int List, const QString &Serial) const
{
    for (const TMappingInfo &record : Records(List))
        if (record.Serial_Number == Serial)
            return &record;
    return nullptr;
}

// Resolves one link. If the device at address 12 holds short address 5, a record that was read
// with next 5 ends up with next 12.
int TMappingInfoList::DeviceAddressOfShort(int List, int ShortAddress) const
{
    for (const TMappingInfo &record : Records(List))
        if (record.Short_Address == ShortAddress)
            return record.Device_Address;
    return 0;
}

bool MatchesByAddress(int Edition)
{
    return Edition == 3 || Edition == 6;
}

void TransferMappingInfo(TTovraPanel &ReadPanel, TTovraPanel &ProjectPanel)
{
    TMappingInfoList list;
    list.Fill(&ReadPanel);
    const bool byAddress = MatchesByAddress(EditionCode);
    ForEachLoopDevice(ProjectPanel, [&](int, TPropDevice &Device) { list.Apply(Device, byAddress); });
}

} // namespace qorv
