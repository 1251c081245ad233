#pragma once
// The mapping data of the panel's loop-mapping copy (the ".AMP" panel: the devices the last mapping
// upload read from the loops) and its transfer into the project's devices before a write.
#include <QString>

#include <array>
#include <vector>

namespace qorv {

class TTovraPanel;
class TPropDevice;

// What the panel reported about one device of the loop-mapping copy.
struct TMappingInfo
{
    int Loop = 0;
    bool Mapped = false;
    bool Verified = false;
    int Node_Type = 0;
    bool Balanced = false;
    bool EOL_Anchor = false;
    // As read, the short address of the next device towards the panel; after Fill, that device's
    // device address (0 when no device of the loop holds it).
    int Next_Address = 0;
    int Level = 0;
    int M_Link_Id = 0;
    int Short_Address = 0;
    int Device_Address = 0;
    QString Serial_Number;
};

// The mapping records of the two loops (list 0 for loop 1, list 1 for loop 2), each in the order of
// the panel's loop list (ascending device address). A list index other than 0 or 1 finds nothing.
class TMappingInfoList
{
public:
    // Takes the devices of every loop of Panel; nothing without a panel.
    void Fill(TTovraPanel *Panel);
    // Writes the matching record's mapping fields into Device, its short address only when Device
    // is not waiting for a new one (bit 31). A device without a match is left as it is.
    void Apply(TPropDevice &Device, bool ByAddress) const;

    const TMappingInfo *FindByAddress(int List, int DeviceAddress) const;
    // Compared exactly, letter case included.
    const TMappingInfo *FindBySerial(int List, const QString &Serial) const;
    // The device address of the first record holding ShortAddress; 0 when none does.
    int DeviceAddressOfShort(int List, int ShortAddress) const;

    const std::vector<TMappingInfo> &Records(int List) const;

private:
    std::array<std::vector<TMappingInfo>, 2> FLists;
};

// Whether the edition in use matches devices by device address (editions 3 and 6) rather than by
// serial number.
bool MatchesByAddress(int Edition);

// Copies the mapping data of ReadPanel's devices into the matching devices of ProjectPanel: by
// device address in editions 3 and 6, by serial number in the others.
void TransferMappingInfo(TTovraPanel &ReadPanel, TTovraPanel &ProjectPanel);

} // namespace qorv
