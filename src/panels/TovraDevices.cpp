/*
 * Keeps the devices of two loops in address-ordered lists and ties them to their elements in the
 * panel document. BuildDevices makes them from a loaded document; CreateDevice copies a prototype
 * and, if asked, has AddDeviceElement write a new element. Bind routes field reads and writes to
 * handlers that find the element in FElements and the attribute in DevicePropNames. FElements is
 * keyed by device pointer, so its entries must go when devices do. RebindDevices carries the
 * entries over to a replaced document when its devices stand in the same places.
 */
#include "panels/TovraDevices.h"

#include "foundation/Common.h"
#include "documents/XmlDocument.h"
#include "foundation/TovraFiles.h"
#include "panels/DefaultDevices.h"
#include "panels/DeviceTables.h"
#include "panels/NotificationPresets.h"
#include "panels/PropDetector.h"
#include "panels/PropModule.h"
#include "panels/SerialKeys.h"
#include "panels/TovraPanel.h"
#include "panels/TovraTables.h"
#include "panels/TovraTables.h"
#include "properties/Conversions.h"
#include "properties/TextFormat.h"

#include <QScopeGuard>

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string_view>
#include <utility>

namespace qorv {

namespace {

// ---- The device-field table: the names a device passes and the attributes behind them ----

enum TFieldRule : unsigned {
    frPlain = 0,
    frDetectorOnly = 1, // a module neither reads nor writes it
    frZeroIfEmpty = 2,  // an empty attribute reads "0"
};

// One row links a device's value name to a document attribute. The prefix is taken off on writing
// and put back on reading, so the Sensitivity text "sg3" is stored as "3".
struct TDeviceField
{
    std::string_view Name; // its length known, so that a look-up compares lengths first
    const char *Attribute;
    const char *Prefix = nullptr; // the value name's prefix, which the document omits
    unsigned Rule = frPlain;
};

// FindDeviceField stops at the first match, so a name may stand here once. Several attributes are
// spelled differently from their names (Next_Address is NextAddr, Level is level), and changing
// one would make existing documents read as empty for that field.
constexpr TDeviceField DevicePropNames[] = {
    {"DevTypeListID", "DevTypeListID"},
    {"DependentAddress", "DependentAddress"},
    {"NumberAddresses", "NumberAddresses"},
    {"PanelModelID", "PanelModelID"},
    {"ModelID", "ModelID"},
    {"IsInput", "IsInput"},
    {"Is_output", "IsOutput"},
    {"Family_Type", "FamilyType"},
    {"Hardware_Type", "HardwareType"},
    {"Personality", "Personality"},
    {"Input_Type", "InputType"},
    {"Trouble_Type", "TroubleType"},
    {"Input_2_Type", "Input2Type"},
    {"Mod_Timers", "ModTimers"},
    {"Mapped", "Mapped"},
    {"Verified", "Verified"},
    {"Node_Type", "NodeType"},
    {"Balanced", "Balanced"},
    {"EOL_Anchor", "EOLAnchor"},
    {"Next_Address", "NextAddr"},
    {"Level", "level"},
    {"M_Link_Id", "MLinkId"},
    {"Card_Address", "CardAddr"},
    {"Production_Date", "ProductionDate"},
    {"Maintenance_Date", "MaintenanceDate"},
    {"Dirty", "Dirty"},
    {"Communicating", "Communicating"},
    {"Programmed", "Programmed"},
    {"Internal_Trouble_Bits", "InternalTroubleBits"},
    {"State_Bits", "StateBits"},
    {"Short_Address", "ShortAddress", nullptr, frZeroIfEmpty},
    {"Parent_Address", "ParentAddress", nullptr, frZeroIfEmpty},
    {"Child_Address", "ChildAddress", nullptr, frZeroIfEmpty},
    {"Device_Address", "Address"},
    {"Serial_Number", "SerialNumber"},
    {"Message_Line_1", "MessageLine1"},
    {"Message_Line_2", "MessageLine2"},
    {"Model", "Model"},
    {"Device_Type", "DeviceType", "dt"},
    {"Sensitivity", "Sensitivity", "sg", frDetectorOnly},
    {"Alt_Sensitivity", "AltSensitivity", "sg", frDetectorOnly},
    {"Pre_Alarm", "PreAlarm", "pa", frDetectorOnly},
    {"Alt_Pre_Alarm", "AltPreAlarm", "pa", frDetectorOnly},
    {"Verification", "Verification"},
    {"Alt_Verification", "AltVerification"},
    {"Base", "BaseType", nullptr, frDetectorOnly},
    // Written under its own attribute but read as the device type.
    {"Operation", "Operation", "dt"},
    {"AltOperation", "AltOperation"},
    {"Follow_Option", "FollowOption", "fo", frDetectorOnly},
    {"Latched", "Latched", nullptr, frDetectorOnly},
    {"Correlation_IN1", "CorrelationIN1"},
    {"Trouble_Correlation", "TroubleCorrelation"},
    {"Pre_Alarm_Correlation", "PreAlarmCorrelation"},
    {"Zone", "Zone"},
    {"User_Key", "UserKey"},
    {"User_Key_Type", "UserKeyType"},
    {"User_Key_Function", "UserKeyFunction"},
    {"Mapping_Message_Counter", "MappingMessageCounter"},
    {"Response_Current", "ResponseCurrent"},
    {"Daily_Retries", "DailyRetries"},
    {"Hourly_Retries", "HourlyRetries"},
    {"Coder1", "Coder1"},
    {"Coder2", "Coder2"},
    {"Coder3", "Coder3"},
    {"Coder4", "Coder4"},
    {"Byte_Pool", "BytePool"},
    {"Correlation_IN2", "CorrelationIN2"},
    {"Correlation_OUT", "CorrelationOUT"},
    {"Start_Address", "StartAddress", nullptr, frZeroIfEmpty},
    {"Input_3_Type", "Input3Type"},
    {"Alt_Input_Type", "AltInputType"},
    {"Alt_Personality", "AltPersonality"},
    {"CoLifeTime", "CoLifeTime"},
    {"Alt_Input_3_Type", "AltInput3Type"},
    {"SecZone", "SecZone"},
};
// A new row needs this count raised, and its name added to the element orders below if new
// elements are to carry the value.
static_assert(std::size(DevicePropNames) == 75);

// The device's own handled entry of Name; none for a name outside the table or a detector-only
// name of a module.
const TDeviceField *FindDeviceField(const TPropDevice &Device, const QString &Name)
{
    // The comparison is case-sensitive. A matching name ends the search even when the rule refuses
    // it: "Base" gives its row for a detector and null for a module.
    for (const TDeviceField &field : DevicePropNames)
        if (Name == QLatin1StringView(field.Name.data(), qsizetype(field.Name.size())))
            return (field.Rule & frDetectorOnly) && !Device.IsDetector() ? nullptr : &field;
    return nullptr;
}

// The order in which a new element receives the values.
constexpr const char *DetectorElementOrder[] = {
    "DevTypeListID", "DependentAddress", "NumberAddresses", "PanelModelID", "ModelID", "IsInput", "Family_Type",
    "Hardware_Type", "Personality", "Input_Type", "Trouble_Type", "Input_2_Type", "Input_3_Type", "Mod_Timers",
    "Mapped", "Verified", "Node_Type", "Balanced", "EOL_Anchor", "Next_Address", "Level", "M_Link_Id",
    "Card_Address", "Production_Date", "Maintenance_Date", "Dirty", "CoLifeTime", "Communicating", "Programmed",
    "Internal_Trouble_Bits", "State_Bits", "Mapping_Message_Counter", "Response_Current", "Daily_Retries",
    "Hourly_Retries", "Parent_Address", "Child_Address", "Start_Address", "Short_Address", "Device_Address",
    "Model", "Device_Type", "Serial_Number", "Correlation_IN1", "Correlation_IN2", "Correlation_OUT",
    "Trouble_Correlation", "Pre_Alarm_Correlation", "Zone", "SecZone", "Message_Line_1", "Message_Line_2",
    "Sensitivity", "Alt_Sensitivity", "Pre_Alarm", "Alt_Pre_Alarm", "Verification", "Alt_Verification", "Base",
    "Operation", "AltOperation", "Alt_Input_Type", "Alt_Input_3_Type", "Alt_Personality", "Latched",
    "Follow_Option", "User_Key", "User_Key_Type", "User_Key_Function", "Coder1", "Coder2", "Coder3", "Coder4",
    "Byte_Pool",
};
// Differs from the detector order in more than sequence: it has Is_output, and it leaves out the
// detector-only names, which FindDeviceField would refuse for a module anyway.
constexpr const char *ModuleElementOrder[] = {
    "DevTypeListID", "DependentAddress", "NumberAddresses", "PanelModelID", "ModelID", "IsInput", "Is_output",
    "Family_Type", "Hardware_Type", "Personality", "Input_Type", "Trouble_Type", "Input_2_Type", "Input_3_Type",
    "Mod_Timers", "Alt_Input_Type", "Alt_Input_3_Type", "Alt_Personality", "Operation", "AltOperation", "Mapped",
    "Verified", "Node_Type", "Balanced", "EOL_Anchor", "Next_Address", "Level", "M_Link_Id", "Card_Address",
    "Production_Date", "Maintenance_Date", "Dirty", "CoLifeTime", "Communicating", "Programmed",
    "Internal_Trouble_Bits", "State_Bits", "Mapping_Message_Counter", "Response_Current", "Daily_Retries",
    "Hourly_Retries", "Parent_Address", "Child_Address", "Start_Address", "Short_Address", "Device_Address",
    "Model", "Device_Type", "Serial_Number", "Correlation_IN1", "Correlation_IN2", "Correlation_OUT",
    "Trouble_Correlation", "Pre_Alarm_Correlation", "Zone", "SecZone", "Message_Line_1", "Message_Line_2",
    "Verification", "Alt_Verification", "User_Key", "User_Key_Type", "User_Key_Function", "Coder1", "Coder2",
    "Coder3", "Coder4", "Byte_Pool",
};

// A value of an unbound device as a new element stores it: device fields in their text forms
// ("True"/"False" for the two directions), published properties as their text.
QString ElementText(TPropDevice &Device, const QString &Name)
{
    // The two directions are answered before the generated comparisons, because a new element
    // stores them as BooleanToStr spells them and not in the text form of their field kind.
    if (Name == QLatin1String("IsInput"))
        return BooleanToStr(Device.IsInput());
    if (Name == QLatin1String("Is_output"))
        return BooleanToStr(Device.Is_output());
// Expands to one comparison per device field, each returning the field's value in the text form of
// its kind. A name that matches none of them falls through to the published property of that name.
#define QORV_DEVICE_FIELD(Kind, Field)                                                                          \
    if (Name == QLatin1String(#Field))                                                                          \
        return device_field::Kind::Text(Device.Field());
#include "panels/DeviceFields.def"
#undef QORV_DEVICE_FIELD
    return Device.GetValueText(Name);
}

// The directions are booleans in any spelling: "True" as a new element stores it, "TRUE" as the
// setters write it, nothing for false. A text that says what the element already says is not
// written: opening a panel sets its devices' directions again, and that changes nothing.
bool SaysTheSame(const XmlElement &Element, const TDeviceField &Field, const QString &Text)
{
    // Other fields are not compared at all, so they are written again even when the text is
    // unchanged.
    if (Field.Name != "IsInput" && Field.Name != "Is_output")
        return false;
    return device_field::TrueText::Read(Element.AttributeValue(Field.Attribute), false)
           == device_field::TrueText::Read(Text, false);
}

void WriteField(const XmlElement &Element, const TDeviceField &Field, const QString &Text)
{
    // The prefix is cut off by its length and not compared, so Text must carry it: "dt106" is
    // stored as "106", while a bare "106" would lose its first two digits.
    Element.SetText(Field.Attribute, Field.Prefix ? Text.mid(qsizetype(qstrlen(Field.Prefix))) : Text);
}

// ---- Rows of a new element ----

// The classes of the rows after "Active", which takes the device type's preset.
constexpr int RowClasses[] = {1, 2, 3, 5, 7, 8, 9};
// Positions count here: row 0 takes the device type's preset and row r takes RowClasses[r - 1], so
// "Active3" at position 7 gets class 9. This list must stay exactly one longer than RowClasses.
constexpr const char *RowNames[] = {"Active", "Alarm Verify", "Disable", "Maintenance Alert",
                                    "Pre Alarm", "Test", "Trouble", "Active3"};

constexpr int CoSupervisoryLatching = 106;

// The CO and heat-smoke types whose "Active" and "Active3" rows always report to account 1.
bool ReportsToAccount1(int Type)
{
    // The ranges include both ends. Types 106, 130 and 131 fall outside; 106 has a branch of its
    // own in AddRows.
    return Type == 103 || Type == 104 || (Type >= 110 && Type <= 129) || (Type >= 132 && Type <= 146);
}

void AddRows(const ITovraPanel::IXMLEvents &Events, bool Detector, int DeviceType)
{
    const int count = int(std::size(RowNames));
    for (int r = 0; r < count; ++r) {
        // A fresh preset for each row, so that nothing set for the row before carries over.
        TNotificationPreset preset;
        if (r == 0)
            DefaultNotificationByDeviceType(DeviceType, preset);
        else
            DefaultNotificationByClass(RowClasses[r - 1], preset);
        const bool first = r == 0, last = r == count - 1;
        // For a detector of type 110, the first and last rows get Account_1 and IP account 255 but
        // keep the printer and CID of their presets. This test must come before the two for the
        // last row, or the final branch would set that row's account to None.
        if (Detector && (first || last) && ReportsToAccount1(DeviceType)) {
            preset.Account = QStringLiteral("Account_1");
            preset.IPAccount = QStringLiteral("255");
        } else if (last && Detector && DeviceType == CoSupervisoryLatching) {
            // Type 106 is not in ReportsToAccount1, so only its last row is changed here; its
            // "Active" row keeps the device type's preset.
            preset.Account = QStringLiteral("Account_1");
            preset.IPAccount = QStringLiteral("255");
            preset.Printer = QStringLiteral("Yes");
            preset.CID = QStringLiteral("200");
        } else if (last) {
            // For the remaining devices, modules included, the last row starts without account,
            // printer or CID. Only its LCD setting still comes from the class 9 preset.
            preset.Account = TranslateText(QStringLiteral("None"));
            preset.IPAccount = QStringLiteral("0");
            preset.Printer = QStringLiteral("No");
            preset.CID = QStringLiteral("000");
        }
        // The rows must be added in this order: the notification handlers find a row again by its
        // position alone.
        auto row = Events.Add();
        row.SetName(TranslateText(QLatin1String(RowNames[r])));
        row.SetLCD(preset.LCD);
        row.SetPrinter(preset.Printer);
        row.SetAccount(preset.Account);
        row.SetIPAccount(preset.IPAccount);
        row.SetCID(preset.CID);
    }
}

int DeviceFieldInt(const QString &Text)
{
    return device_field::Strict::Read(Text, 0);
}

QString DeviceName(int Loop, int Address)
{
    // Made for every device of a panel as it loads: joined, not formatted.
    return QStringLiteral("Device_") + QString::number(Loop) + u'_' + QString::number(Address);
}

// Removes the first item of Items whose Address is Address; false when none is.
template <class Items>
bool DeleteByAddress(const Items &Collection, int Address)
{
    // Addresses are compared as numbers, not as text. Returning right after the deletion means the
    // loop does not go on with indexes that have shifted.
    for (int i = 0; i < Collection.Count(); ++i) {
        if (DeviceFieldInt(Collection.item(i).GetText("Address")) == Address) {
            Collection.Delete(i);
            return true;
        }
    }
    return false;
}

// The group a circuit's mask shares with the Reset event: activated by it, restored by it, or neither.
enum class TGroupAction { None, Activate, Restore };

// CheckReleaseCircuits drops group numbers from this value upwards.
constexpr int MaskBits = 199;
// The Reset event, by its position among the system events.
constexpr int ResetEventIndex = 23;
const QLatin1Char LineBreak('\n');

} // namespace

bool IsZoneInterfaceModel(int Model)
{
    // BuildDevices groups these models itself, and LinkMultiAddressDevices and LinkReadPair pass
    // them over. A model added here changes all three.
    return Model == 72 || Model == 73 || Model == 75 || Model == 76 || Model == 78 || Model == 79 || Model == 85 ||
           Model == 86;
}

void LinkPair(TPropDevice &First, TPropDevice &Second)
{
    // Zero stands for no partner. For devices at 12 and 13, the first gets child 13 and the second
    // parent 12; the other two fields are set to 0 so that no earlier link survives.
    First.SetParent_Address(0);
    First.SetChild_Address(Second.Device_Address());
    Second.SetParent_Address(First.Device_Address());
    Second.SetChild_Address(0);
}

bool IsZoneInterfaceInput(int Model)
{
    // Must remain a subset of IsZoneInterfaceModel. The other four models there (72, 73, 78 and
    // 79) count as outputs in BuildDevices.
    return Model == 75 || Model == 76 || Model == 85 || Model == 86;
}

TTovraDevices::TTovraDevices(TTovraPanel &Panel) : FPanel(Panel) {}

TTovraDevices::~TTovraDevices() = default;

TTovraDevices::TLoopList &TTovraDevices::List(int Loop)
{
    // Loops are numbered from 1. The methods that take a loop number reach FLoops through here, so
    // a wrong number throws instead of reading past the array.
    if (Loop < 1 || Loop > 2)
        throw Exception(QStringLiteral("Loop %1 does not exist").arg(Loop));
    return FLoops[Loop - 1];
}

const TTovraDevices::TLoopList &TTovraDevices::List(int Loop) const
{
    // The cast only borrows the range check of the other overload; the list is handed back const.
    return const_cast<TTovraDevices *>(this)->List(Loop);
}

ITovraPanel::IXMLLoop TTovraDevices::LoopElement(int Loop) const
{
    const auto root = FPanel.Document();
    // Throws instead of returning a null element, because the callers go on to add to the loop or
    // delete from it.
    if (root.IsNull())
        throw Exception(QStringLiteral("No panel document is loaded"));
    return root.Devices().Loops().item(Loop - 1);
}

// ---- Lists ----

int TTovraDevices::DeviceCount(int Loop) const
{
    return int(List(Loop).size());
}

int TTovraDevices::DetectorCount(int Loop) const
{
    int count = 0;
    for (const auto &[address, device] : List(Loop))
        count += device->IsDetector() ? 1 : 0;
    return count;
}

int TTovraDevices::ModuleCount(int Loop) const
{
    int count = 0;
    for (const auto &[address, device] : List(Loop))
        count += device->IsModule() ? 1 : 0;
    return count;
}

TPropDevice *TTovraDevices::DeviceAt(int Loop, int Index) const
{
    const TLoopList &list = List(Loop);
    if (Index < 0 || Index >= int(list.size()))
        return nullptr;
    // Walks Index entries from the start on each call. To visit a whole loop, Devices() does the
    // walk once.
    return std::next(list.begin(), Index)->second.get();
}

std::vector<TPropDevice *> TTovraDevices::Devices(int Loop) const
{
    // A snapshot in address order. The list still owns the devices, so a pointer taken from here
    // dangles once its device is removed; on the other hand, a caller may add or remove devices
    // while going through the vector.
    std::vector<TPropDevice *> devices;
    devices.reserve(List(Loop).size());
    for (const auto &[address, device] : List(Loop))
        devices.push_back(device.get());
    return devices;
}

TPropDevice *TTovraDevices::DeviceByAddress(int Loop, int Address) const
{
    TPropDevice *device = nullptr;
    FindDevice(Loop, Address, device);
    return device;
}

TPropDevice *TTovraDevices::DeviceByShortAddress(int Loop, int ShortAddress) const
{
    // Goes in address order, so among devices with the same short address the lowest device
    // address wins. Reading the value asks the bound device's element, not just the object.
    for (const auto &[address, device] : List(Loop))
        if (device->Short_Address() == ShortAddress)
            return device.get();
    return nullptr;
}

TPropDevice *TTovraDevices::DeviceBySerial(int Loop, const QString &Serial) const
{
    for (const auto &[address, device] : List(Loop))
        if (device->Serial_Number() == Serial)
            return device.get();
    return nullptr;
}

bool TTovraDevices::FindDevice(int Loop, int Address, TPropDevice *&Device) const
{
    const TLoopList &list = List(Loop);
    const auto found = list.find(Address);
    // Device is overwritten on a miss as well, with null, so a caller's earlier pointer does not
    // survive a failed search.
    Device = found == list.end() ? nullptr : found->second.get();
    return Device != nullptr;
}

bool TTovraDevices::DeviceExists(int Loop, int Address) const
{
    return List(Loop).contains(Address);
}

bool TTovraDevices::FindDeviceIndex(int Loop, int Address, int &Index) const
{
    const TLoopList &list = List(Loop);
    // On a miss, Index is the place where the address would be inserted. With devices at 3, 7 and
    // 9, address 7 gives index 1 and true, and address 8 gives index 2 and false.
    const auto found = list.lower_bound(Address);
    Index = int(std::distance(list.begin(), found));
    return found != list.end() && found->first == Address;
}

// ---- Maintenance ----

bool TTovraDevices::AddDevice(int Loop, int Address, int StartAddress, bool AddToDocument,
                              std::unique_ptr<TPropDevice> Device)
{
    TLoopList &list = List(Loop);
    if (!Device)
        throw Exception(QStringLiteral("No device to add"));
    // The refusals come before the first change to the device or the list. To replace a device,
    // the caller has to remove the old one first, as CreateDevice does.
    if (list.contains(Address))
        throw Exception(QStringLiteral("Loop %1 already holds a device at address %2").arg(Loop).arg(Address));
    // Device is empty once it has been moved into the list, so the object is reached through this
    // reference afterwards.
    TPropDevice &device = *Device;
    device.SetLoopNumber(Loop);
    device.SetDevice_Address(Address);
    device.SetName(DeviceName(Loop, Address));
    // A StartAddress of 0 or below means that the device does not belong to an earlier one and
    // starts at its own address.
    device.SetStart_Address(StartAddress > 0 ? StartAddress : Address);
    list.emplace(Address, std::move(Device));
    // False means that writing the element failed, with the reason in FLastElementError. The
    // device is in the list by then and stays there.
    return !AddToDocument || AddDeviceElement(Loop, device);
}

TPropDevice *TTovraDevices::CreateDevice(const TCreateDeviceParams &Params)
{
    if (!DefaultDevices)
        return nullptr;
    TPropDevice *prototype = DefaultDevices->FindPrototype(Params.Model);
    if (!prototype)
        return nullptr;
    // Called only for its range check: a wrong loop throws here, before a copy is made or an
    // existing device is removed.
    List(Params.Loop);
    std::unique_ptr<TPropDevice> device = DefaultDevices->CopyPrototype(Params.Model);
    if (device->IsModule() && Params.AddressOffset > 1)
        DefaultDevices->ApplyModelAddress(prototype->ModelID(), *device, Params.AddressOffset);
    // Creating a device replaces whatever is at the address, along with its element. Without this,
    // AddDevice would throw for an occupied address.
    RemoveDevice(Params.Loop, Params.Address, true);
    TPropDevice &created = *device;
    AddDevice(Params.Loop, Params.Address, 0, Params.AddToDocument, std::move(device));
    // Binding waits until the device is in its list and has any new element, because from here on
    // its fields are read from and written to the element found in FElements.
    Bind(created);
    // The devices of a loading panel share the marks this leaves, and so go on sharing them through
    // their property lists. A serial number shows where the edition has them.
    static const auto withSerial = std::make_shared<const int>(1), withoutSerial = std::make_shared<const int>(0);
    const bool serial = EditionCode != 3 && EditionCode != 6;
    // The two cases need separate tags: devices under one tag share their marks, and the marks
    // differ in whether Serial_Number is visible.
    created.ChangeMarks(serial ? withSerial : withoutSerial, [&created, serial] {
        for (const QString &name : {QStringLiteral("Model"), QStringLiteral("Device_Type"),
                                    QStringLiteral("Message_Line_1"), QStringLiteral("Message_Line_2")})
            created.SetPropertyVisible(name, true);
        if (serial)
            created.SetPropertyVisible(QStringLiteral("Serial_Number"), true);
    });
    return &created;
}

void TTovraDevices::Bind(TPropDevice &Device)
{
    // The loop and address arguments are left out because Sender itself is the key into FElements.
    // The same two handlers serve detectors and modules, as FindDeviceField already tells them
    // apart. The lambdas hold this, so a device given away by RemoveDevice must not use its fields
    // after this object is destroyed.
    const auto get = [this](TPropDevice *Sender, int, QString &Text, const QString &Name, int) {
        DeviceFieldGetValue(*Sender, Name, Text);
    };
    const auto set = [this](TPropDevice *Sender, int, const QString &Text, const QString &Name, int) {
        return DeviceFieldChanged(*Sender, Name, Text);
    };
    Device.OnGetDetectorField = get;
    Device.OnSetDetectorField = set;
    Device.OnGetModuleField = get;
    Device.OnSetModuleField = set;
    Device.OnSerialInUse = [this](TPropDevice *Sender, const QString &Serial) {
        return IsSerialNumberInUse(Sender, Serial);
    };
}

void TTovraDevices::BindRows(TPropDevice &Device)
{
    // The handlers are bound to notification rows, which is what makes the cast from TPropBase
    // valid.
    Device.BindRowGetters([this](TPropBase *Sender, const QString &Name, QString &Text) {
        DeviceNotificationGetValue(static_cast<TPropNotification &>(*Sender), Name, Text);
    });
    Device.BindRowSetters([this](TPropBase *Sender, const QString &Name, const QString &Text) {
        return DeviceNotificationChanged(static_cast<TPropNotification &>(*Sender), Name, Text);
    });
}

std::unique_ptr<TPropDevice> TTovraDevices::RemoveDevice(int Loop, int Address, bool FreeIt)
{
    TLoopList &list = List(Loop);
    const auto found = list.find(Address);
    if (found == list.end())
        return nullptr;
    // The element goes before the device does. If no document is loaded, LoopElement throws here
    // and the device is still listed and bound.
    if (found->second->IsDetector())
        DeleteDetectorElement(Loop, Address);
    else
        DeleteModuleElement(Loop, Address);
    std::unique_ptr<TPropDevice> device = std::move(found->second);
    list.erase(found);
    // A stale entry would be dangerous: a device allocated later at the same memory address would
    // find the deleted element as its own.
    FElements.erase(device.get());
    // On this return the local pointer frees the device. Otherwise ownership passes to the caller,
    // and the device works without an element from then on.
    if (FreeIt)
        return nullptr;
    return device;
}

bool TTovraDevices::IsLoopFull(int Loop, int &NextAddress, int AddressesPerLoop) const
{
    const TLoopList &list = List(Loop);
    // Looks only past the highest address and does not search for gaps: devices at 1 and 7 give 8.
    // With a limit of 159, one device at 159 gives 160 and the loop counts as full.
    NextAddress = list.empty() ? 1 : list.rbegin()->first + 1;
    return NextAddress > AddressesPerLoop;
}

void TTovraDevices::ChangeDeviceAddress(TPropDevice &Device, int NewAddress)
{
    const int oldAddress = Device.Device_Address();
    const int loop = Device.LoopNumber();
    TLoopList &list = List(loop);
    const auto found = list.find(oldAddress);
    // The identity is checked too, as another object could be listed under the address this device
    // reports.
    if (found == list.end() || found->second.get() != &Device)
        throw Exception(QStringLiteral("The device is not at address %1 of loop %2").arg(oldAddress).arg(loop));
    if (NewAddress == oldAddress)
        return;
    if (list.contains(NewAddress))
        throw Exception(QStringLiteral("Loop %1 already holds a device at address %2").arg(loop).arg(NewAddress));
    // Changing the key of the extracted node moves the entry without making a new device, so
    // pointers to it, including its key in FElements, remain valid.
    auto node = list.extract(found);
    node.key() = NewAddress;
    list.insert(std::move(node));
    Device.SetDevice_Address(NewAddress);
    // The start address follows as well, so a device that belonged to a group now starts at its
    // own new address.
    Device.SetStart_Address(NewAddress);
    // The panel's short address belongs to the old address: bit 31 marks it stale.
    Device.SetShort_Address(int(quint32(Device.Short_Address()) | 0x80000000u));
    Device.SetName(DeviceName(loop, NewAddress));
    // The rows find their device through this address in the notification handlers. With the old
    // one they would reach no device, or whichever device takes that address next.
    Device.SetRowsAddress(NewAddress);
    // Devices that name the moved one as their next follow it: after a move from 7 to 12, a
    // Next_Address of 7 becomes 12. Only this loop is searched.
    for (const auto &[address, other] : list)
        if (other->Next_Address() == oldAddress)
            other->SetNext_Address(NewAddress);
}

void TTovraDevices::ChangeDeviceAddressAt(int Loop, int Address, int NewAddress)
{
    // An address without a device is passed over without an error.
    if (TPropDevice *device = DeviceByAddress(Loop, Address))
        ChangeDeviceAddress(*device, NewAddress);
}

// ---- Devices and the document ----

void TTovraDevices::FreeAll()
{
    // Drops the objects and their bindings but leaves the document's elements in place. The map is
    // cleared first, so at no point does it hold a pointer to a freed device.
    FElements.clear();
    for (TLoopList &list : FLoops)
        list.clear();
}

namespace {

// The device elements of a panel document in one walk, loop by loop, detectors before modules,
// without adding anything to the document.
TDevicePlaces DevicePlacesOf(const XmlElement &Root)
{
    TDevicePlaces places;
    if (Root.IsNull())
        return places;
    const XmlElement loops = Root.FindChild(QStringLiteral("Devices")).FindChild(QStringLiteral("Loops"));
    if (loops.IsNull())
        return places;
    int position = 0;
    for (const XmlElement &loop : loops.ChildElements()) {
        // Loops are counted from 1 by their order in the document, not by an attribute.
        ++position;
        for (const char *list : {"Detectors", "Modules"}) {
            const XmlElement items = loop.FindChild(QLatin1String(list));
            if (!items.IsNull())
                for (const XmlElement &item : items.ChildElements())
                    places.append({position, list, item.NodeName(), item.AttributeValue("Model"), item.AttributeValue("Address"), item});
        }
    }
    return places;
}

} // namespace

bool TDevicePlace::SamePlace(const TDevicePlace &Other) const
{
    // List points to a literal, so its text is compared and not the pointer. Element is left out,
    // because RebindDevices looks for equal places whose elements differ.
    return Position == Other.Position && std::strcmp(List, Other.List) == 0 && Kind == Other.Kind
           && Model == Other.Model && Address == Other.Address;
}

TDevicePlaces TTovraDevices::DevicePlaces() const
{
    return DevicePlacesOf(FPanel.Document());
}

bool TTovraDevices::RebindDevices(const TDevicePlaces &Before)
{
    // Before must have been taken while the elements in FElements were still those of the
    // document. Each return of false leaves FElements as it was, and the bindings are then not
    // carried over.
    if (FElements.empty())
        return false;
    const TDevicePlaces after = DevicePlaces();
    if (Before.size() != after.size())
        return false;
    bool moved = false;
    for (qsizetype i = 0; i < Before.size(); ++i) {
        // One device added, removed, reordered or given another address or model refuses the whole
        // attempt, since position is the only link between an old element and its new one.
        if (!Before[i].SamePlace(after[i]))
            return false;
        moved = moved || !(Before[i].Element == after[i].Element);
    }
    // The same elements where they were: every device is bound already.
    if (!moved)
        return true;
    // The new bindings are gathered apart from FElements, so a device that cannot be matched does
    // not leave the map half old and half new.
    std::vector<std::pair<const TPropDevice *, XmlElement>> rebound;
    for (const auto &[device, element] : FElements) {
        // Stays -1 for a bound element that is not in Before. One such device is enough to give
        // up.
        qsizetype at = -1;
        for (qsizetype i = 0; i < Before.size() && at < 0; ++i)
            if (Before[i].Element == element)
                at = i;
        if (at < 0)
            return false;
        rebound.emplace_back(device, after[at].Element);
    }
    for (auto &[device, element] : rebound)
        FElements[device] = element;
    return true;
}

int TTovraDevices::BuildDevices()
{
    // Runs before the null check, so that without a document no device of an earlier one is left.
    FreeAll();
    const auto root = FPanel.Document();
    if (root.IsNull())
        return 0;
    const bool current = root.QORVDBVersion() == QLatin1String("5");
    // Counts the elements for which CreateDevice made no device, such as those whose model has no
    // prototype. They stay in the document, and the number is the method's result.
    int skipped = 0;
    int start = 0;
    int inputCount = 1, outputCount = 1;
    const auto loops = root.Devices().Loops();
    for (int k = 1; k <= 2 && k <= loops.Count(); ++k) {
        const auto loop = loops.item(k - 1);
        // A device that replaces one at the same address deletes that one's element: the items
        // are counted again then (counting walks the whole list).
        bool replaced = false;
        const auto place = [&](const XmlElement &Element, int Offset) -> TPropDevice * {
            const TDeviceModel model = StrToDeviceModel(Element.GetText("Model"));
            const int address = DeviceFieldInt(Element.GetText("Address"));
            const std::size_t before = List(k).size();
            // The element already exists, so CreateDevice must not add another; FElements takes
            // the existing one below.
            TPropDevice *device = CreateDevice({k, address, Offset, false, Ord(model)});
            if (!device) {
                ++skipped;
                return nullptr;
            }
            // A new address makes the list grow by one. An unchanged size means that CreateDevice
            // removed a device at this address and put the new one in its place.
            replaced = List(k).size() == before;
            FElements[device] = Element;
            BindRows(*device);
            return device;
        };
        const auto detectors = loop.Detectors();
        for (int i = 0, count = detectors.Count(); i < count; ++i) {
            place(detectors.item(i), 1);
            // Reading and resetting the flag in one step keeps a replacement from causing a
            // recount for later items as well.
            if (std::exchange(replaced, false))
                count = detectors.Count();
        }
        const auto modules = loop.Modules();
        for (int i = 0, count = modules.Count(); i < count; ++i) {
            // Runs at the end of each pass, also when the pass ends early through continue.
            const auto refresh = qScopeGuard([&] {
                if (std::exchange(replaced, false))
                    count = modules.Count();
            });
            const auto element = modules.item(i);
            int offset = 1;
            // Documents of another version keep offset 1. In this one, a module with other than
            // two addresses counts from its start address: address 13 with start address 10 gives
            // offset 4, which CreateDevice passes to ApplyModelAddress.
            if (current) {
                const int startAddress = DeviceFieldInt(element.GetText("StartAddress"));
                const int address = DeviceFieldInt(element.GetText("Address"));
                const int parent = DeviceFieldInt(element.GetText("ParentAddress"));
                DeviceFieldInt(element.GetText("ChildAddress"));
                if (DeviceFieldInt(element.GetText("NumberAddresses")) == 2)
                    offset = startAddress < parent ? 2 : 1;
                else
                    offset = std::abs(startAddress - address) + 1;
            }
            TPropDevice *device = place(element, offset);
            if (!device)
                continue;
            const int model = Ord(device->Model());
            if (IsZoneInterfaceModel(model)) {
                // Consecutive interfaces of one kind form groups that share the first one's address.
                const bool input = IsZoneInterfaceInput(model);
                int &count = input ? inputCount : outputCount;
                // Number of interfaces in one group. For three output interfaces in a row at 20,
                // 21 and 22, the first two start at 20; the third finds count at 3, opens a new
                // group and starts at 22.
                const int size = input ? 16 : 2;
                if (count == 1) {
                    start = device->Device_Address();
                } else if (count > size) {
                    start = device->Device_Address();
                    count = 1;
                }
                device->SetStart_Address(start);
                // The first interface of a group keeps an editable serial number; count is above 1
                // for those after it.
                if (count > 1)
                    device->SetReadOnly(QStringLiteral("Serial_Number"));
                ++count;
            } else if (device->Parent_Address() != 0) {
                // A parent address other than 0 marks the second half of a pair, so only the first
                // half's serial number can be edited.
                device->SetReadOnly(QStringLiteral("Serial_Number"));
            }
        }
    }
    return skipped;
}

bool TTovraDevices::AddDeviceElement(int Loop, TPropDevice &Device)
{
    // Emptied at the start, so that after a success no message from an earlier failure remains.
    // Exceptions derived from std::exception do not leave the method; they end as false with their
    // text kept here.
    FLastElementError.clear();
    try {
        const auto loop = LoopElement(Loop);
        const bool detector = Device.IsDetector();
        const XmlElement element = detector ? XmlElement(loop.Detectors().Add()) : XmlElement(loop.Modules().Add());
        // The values come from the device itself, not from an element it may still be bound to.
        TDeviceFieldGetEvent detectorGetter = std::exchange(Device.OnGetDetectorField, nullptr);
        TDeviceFieldGetEvent moduleGetter = std::exchange(Device.OnGetModuleField, nullptr);
        // Puts the getters back however the block is left, so a failed write does not leave the
        // device cut off from its element.
        const auto rebind = qScopeGuard([&] {
            Device.OnGetDetectorField = std::move(detectorGetter);
            Device.OnGetModuleField = std::move(moduleGetter);
        });
        const auto write = [&](const char *Name) {
            const QString name = QLatin1String(Name);
            // Names that the device's class does not handle are skipped, so an entry in the order
            // arrays does not by itself put an attribute on the element.
            if (const TDeviceField *field = FindDeviceField(Device, name))
                WriteField(element, *field, ElementText(Device, name));
        };
        if (detector)
            for (const char *name : DetectorElementOrder)
                write(name);
        else
            for (const char *name : ModuleElementOrder)
                write(name);
        FElements[&Device] = element;
        // The detector interface is used for a module's element too, as a way to its events. The
        // notification handlers below do the same.
        AddRows(element.As<ITovraPanel::IXMLDetector>().Events(), detector, Ord(Device.Device_Type()));
        element.Resync();
        // The rows are bound last, when the element is registered in FElements and has the event
        // rows the handlers look for.
        BindRows(Device);
        return true;
    } catch (const std::exception &e) {
        FLastElementError = QString::fromUtf8(e.what());
        return false;
    }
}

bool TTovraDevices::DeleteDetectorElement(int Loop, int Address)
{
    return DeleteByAddress(LoopElement(Loop).Detectors(), Address);
}

bool TTovraDevices::DeleteModuleElement(int Loop, int Address)
{
    return DeleteByAddress(LoopElement(Loop).Modules(), Address);
}

void TTovraDevices::ClearLoop(int Loop)
{
    TLoopList &list = List(Loop);
    // By the list's key: an element whose Address was changed behind the device's back must not
    // keep the device registered.
    while (!list.empty())
        RemoveDevice(Loop, list.rbegin()->first, true);
    // Removes what the list did not know of, such as elements that BuildDevices skipped or whose
    // address no longer matched.
    const auto loop = LoopElement(Loop);
    loop.Detectors().Clear();
    loop.Modules().Clear();
}

void TTovraDevices::ClearAllDevices()
{
    // Relies on LoopCount() being 2 at most, because List throws for a higher loop number.
    for (int n = 1; n <= FPanel.LoopCount(); ++n)
        ClearLoop(n);
}

void TTovraDevices::LinkMultiAddressDevices()
{
    // Below, only the presence of a model in this map is used; the number of addresses itself is
    // taken from the device.
    std::map<int, int> multiAddress; // ModelID to its number of addresses
    for (const TModelRow &row : LoadModels(TovraFiles->ModelsTablePath()))
        if (row.NumberAddresses > 1)
            multiAddress.emplace(row.ModelID, row.NumberAddresses);
    for (int n = 1; n <= FPanel.LoopCount(); ++n) {
        int start = 0;
        int relays = 0;
        for (int i = 0; i < DeviceCount(n); ++i) {
            TPropDevice &device = *DeviceAt(n, i);
            const int model = Ord(device.Model());
            if (IsZoneInterfaceModel(model))
                continue;
            const bool relay = device.Model() == TDeviceModel::Wexo_M43;
            // Relays share the address of the first one in their group. If NumberAddresses is 5,
            // relays at 10 to 14 all get start address 10, and the one at 15 opens the next group.
            if (!relay || relays == 0)
                start = device.Device_Address();
            // The second address of a pair starts where its first does, also when it lies above it.
            TPropDevice *parent = relay ? nullptr : DeviceByAddress(n, device.Parent_Address());
            // A device at 13 whose parent is at 12 takes the parent's start address. The loop runs
            // in address order, so a lower parent has its final value by now.
            device.SetStart_Address(parent && parent->Device_Address() < device.Device_Address() ? parent->Start_Address()
                                                                                                  : start);
            if (relay)
                ++relays;
            const QString serial = device.Serial_Number();
            // An even serial number belongs to the first half, and its partner's number is one
            // higher: 1234566 goes with 1234567. An odd one is passed over here and linked when
            // the even half's turn comes.
            if (multiAddress.contains(device.ModelID()) && (SerialKeyNumber(SerialNumberKey(serial)) & 1u) == 0) {
                if (TPropDevice *partner = DeviceBySerial(n, PartnerSerialNumber(serial))) {
                    partner->SetStart_Address(start);
                    device.SetChild_Address(partner->Device_Address());
                    device.SetParent_Address(0);
                    partner->SetParent_Address(device.Device_Address());
                    partner->SetChild_Address(0);
                }
            }
            // The group is complete, so the next relay sets a new start address.
            if (relay && relays == device.NumberAddresses())
                relays = 0;
        }
    }
}

void TTovraDevices::LinkReadPair(int Loop, int Address, int SubAddress)
{
    TPropDevice *second = DeviceByAddress(Loop, Address);
    TPropDevice *first = DeviceByAddress(Loop, Address - 1);
    // Needs an even SubAddress and a device of the same model directly below. Address 13 with
    // SubAddress 2 is linked to the device at 12; with SubAddress 1 nothing happens. The null
    // tests stand before the model comparison because it reads both devices.
    if (SubAddress % 2 != 0 || !second || !first || first->Model() != second->Model()
        || IsZoneInterfaceModel(Ord(second->Model())))
        return;
    LinkPair(*first, *second);
    // Copied from the first half and not set to its address, so a pair inside a larger group keeps
    // the group's start.
    second->SetStart_Address(first->Start_Address());
}

XmlElement TTovraDevices::ElementOf(const TPropDevice &Device) const
{
    const auto found = FElements.find(&Device);
    // A null element stands for a device without an entry; the callers test for it before reading
    // or writing.
    return found == FElements.end() ? XmlElement() : found->second;
}

// ---- Handlers ----

bool TTovraDevices::DeviceFieldChanged(TPropDevice &Sender, const QString &Name, const QString &Text)
{
    // False is returned only for a name this device does not handle. A value that is not written,
    // for lack of an element or because nothing changed, still counts as handled.
    const TDeviceField *field = FindDeviceField(Sender, Name);
    if (!field)
        return false;
    // A device without element (never written, or removed) keeps its value to itself.
    const XmlElement element = ElementOf(Sender);
    if (element.IsNull() || SaysTheSame(element, *field, Text))
        return true;
    WriteField(element, *field, Text);
    element.Resync();
    return true;
}

void TTovraDevices::DeviceFieldGetValue(TPropDevice &Sender, const QString &Name, QString &Text)
{
    // Cleared first, so an unknown name or a device without an element gives an empty text and not
    // the caller's old one.
    Text.clear();
    const TDeviceField *field = FindDeviceField(Sender, Name);
    const XmlElement element = ElementOf(Sender);
    if (!field || element.IsNull())
        return;
    // Must be tested before the prefix branch: Operation has a prefix too and would otherwise be
    // read from its own attribute. A DeviceType of "12" gives "dt12" here.
    if (Name == QLatin1String("Operation"))
        Text = QStringLiteral("dt") + element.GetText("DeviceType");
    else if (field->Prefix)
        Text = QLatin1String(field->Prefix) + element.GetText(field->Attribute);
    else
        Text = element.GetText(field->Attribute);
    // The names with this rule have no prefix, so an empty attribute still shows as an empty text
    // at this point.
    if ((field->Rule & frZeroIfEmpty) && Text.isEmpty())
        Text = QStringLiteral("0");
}

bool TTovraDevices::DeviceNotificationChanged(const TPropNotification &Row, const QString &Name, const QString &Text)
{
    // For a device's row, OwnerIndex is the device address. A row whose device or element is gone
    // reports the change as handled, though nothing is written.
    TPropDevice *device = nullptr;
    if (!FindDevice(Row.LoopNumber, Row.OwnerIndex, device))
        return true;
    const XmlElement element = ElementOf(*device);
    if (element.IsNull())
        return true;
    const auto events = element.As<ITovraPanel::IXMLDetector>().Events();
    // RowIndex counts from 1 and the event nodes from 0.
    const bool handled = WriteNotificationRow(events.Nodes(Row.RowIndex - 1), Name, Text);
    element.Resync();
    return handled;
}

void TTovraDevices::DeviceNotificationGetValue(const TPropNotification &Row, const QString &Name, QString &Text)
{
    TPropDevice *device = nullptr;
    if (!FindDevice(Row.LoopNumber, Row.OwnerIndex, device))
        return;
    const XmlElement element = ElementOf(*device);
    if (element.IsNull())
        return;
    ReadNotificationRow(element.As<ITovraPanel::IXMLDetector>().Events().Nodes(Row.RowIndex - 1), Name, Text);
}

// ---- Checks ----

bool TTovraDevices::IsSerialNumberInUse(const TPropDevice *Device, const QString &Serial) const
{
    // The device asking is left out by its pointer, so it may keep its own serial number. With a
    // null Device, all devices are compared. The texts must match exactly, and both loops count.
    for (int n = 1; n <= FPanel.LoopCount(); ++n)
        for (const auto &[address, other] : List(n))
            if (other.get() != Device && other->Serial_Number() == Serial)
                return true;
    return false;
}

bool TTovraDevices::CheckReleaseCircuits(TRELErrors &Errors) const
{
    const int loops = FPanel.LoopCount();
    bool anyRelay = false;
    for (int n = 1; n <= loops && !anyRelay; ++n)
        for (const auto &[address, device] : List(n))
            anyRelay = anyRelay || device->Model() == TDeviceModel::Wexo_M43;
    // Without a relay of this model there is nothing to check, and the document is not read.
    if (!anyRelay)
        return true;
    bool result = true;
    for (int n = 1; n <= loops; ++n) {
        for (const auto &[key, device] : List(n)) {
            if (device->Model() != TDeviceModel::Wexo_M43)
                continue;
            // Only the relay four addresses above its group's start is checked: in a group
            // starting at 10, that is the one at 14. This depends on the start addresses having
            // been set beforehand.
            const int address = device->Device_Address();
            if (address != device->Start_Address() + 4)
                continue;
            std::vector<int> groups = THexGroupMask(device->Correlation_OUT()).Groups();
            std::erase_if(groups, [](int Group) { return Group >= MaskBits; });
            if (groups.empty()) {
                // A relay without groups is listed in First but leaves the result true; only
                // entries in Second make it false. The continue keeps it from being listed in
                // both.
                Errors.First.push_back(
                    {n, address,
                     FormatText(TranslateText(QStringLiteral(
                                    "REL pre-release with Loop Number: %d, and Address: %d is NOT in any correlations.")),
                                {n, address}) +
                         LineBreak});
                continue;
            }
            const auto reset = FPanel.Document().SystemEvents().item(ResetEventIndex - 1);
            const QString in1 = reset.CorrelationIN1(), in2 = reset.CorrelationIN2();
            bool restored = false;
            for (int group : groups) {
                // The Reset event's first mask is tested before its second, so a group set in both
                // counts as activated and not as restored.
                const TGroupAction action = HexMaskHasGroup(in1, group)   ? TGroupAction::Activate
                                            : HexMaskHasGroup(in2, group) ? TGroupAction::Restore
                                                                          : TGroupAction::None;
                if (action == TGroupAction::Restore) {
                    // One restored group is enough for the relay, so the remaining groups need no
                    // look.
                    restored = true;
                    break;
                }
            }
            if (!restored) {
                Errors.Second.push_back(
                    {n, address,
                     FormatText(TranslateText(QStringLiteral("REL pre-release with Loop Number: %d, and Address: %d is not ")),
                                {n, address}) +
                         LineBreak + TranslateText(QStringLiteral("in any Correlation Group with Reset-Restore setting.")) +
                         LineBreak});
                result = false;
            }
        }
    }
    return result;
}

void TTovraDevices::AppendInputMasks(std::vector<QString> &Masks) const
{
    // Adds two masks per device, first IN1 and then IN2, behind whatever Masks already holds. Both
    // lists are visited whatever the panel's loop count is, and empty masks are included.
    for (const TLoopList &list : FLoops) {
        for (const auto &[address, device] : list) {
            Masks.push_back(device->Correlation_IN1());
            Masks.push_back(device->Correlation_IN2());
        }
    }
}

} // namespace qorv
