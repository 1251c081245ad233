#pragma once
// The loop devices of an addressable panel: two lists ordered by address, one per loop, and the
// device elements of the panel document that stand for them. The panel owns one of these; every
// device it holds is owned here and dies with the panel.
//
// The document is the only store of a device's values: a bound device reads and writes its fields
// and rows through the handlers below, which use the element the device was built from or written to.
#include "documents/ITovraPanel.h"
#include "panels/PanelBase.h"
#include "panels/PropDevice.h"

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace qorv {

class TTovraPanel;

// The zone-interface module models (output, NAC, input and active variants of both families), and
// the input ones among them; by TDeviceModel ordinal.
bool IsZoneInterfaceModel(int Model);
bool IsZoneInterfaceInput(int Model);

// Ties the two addresses of a pair together: First names Second as its child, Second names First as
// its parent.
void LinkPair(TPropDevice &First, TPropDevice &Second);

// What CreateDevice makes: a device of Model at Address of Loop; a module of a multi-address model
// takes the settings of its AddressOffset-th address (1 the first).
// A device element of a panel document where it stands: its loop's position, its list and kind,
// model and address.
struct TDevicePlace
{
    int Position = 0;
    const char *List = "";
    QString Kind, Model, Address;
    XmlElement Element;
    bool SamePlace(const TDevicePlace &Other) const;
};
using TDevicePlaces = QList<TDevicePlace>;

struct TCreateDeviceParams
{
    int Loop = 1;
    int Address = 0;
    int AddressOffset = 1;
    bool AddToDocument = true;
    int Model = 0; // a TDeviceModel ordinal
};

class TTovraDevices
{
public:
    explicit TTovraDevices(TTovraPanel &Panel);
    ~TTovraDevices();
    TTovraDevices(const TTovraDevices &) = delete;
    TTovraDevices &operator=(const TTovraDevices &) = delete;

    // ---- Lists (loops 1 and 2; positions 0-based, ascending by address) ----
    int DeviceCount(int Loop) const;
    int DetectorCount(int Loop) const;
    int ModuleCount(int Loop) const;
    // None for an index outside 0 .. DeviceCount - 1. Found by walking the list: a walk over every
    // device takes Devices instead.
    TPropDevice *DeviceAt(int Loop, int Index) const;
    // The loop's devices in list order, in one walk.
    std::vector<TPropDevice *> Devices(int Loop) const;
    TPropDevice *DeviceByAddress(int Loop, int Address) const;
    TPropDevice *DeviceByShortAddress(int Loop, int ShortAddress) const;
    // Compared exactly, letter case included.
    TPropDevice *DeviceBySerial(int Loop, const QString &Serial) const;
    bool FindDevice(int Loop, int Address, TPropDevice *&Device) const;
    bool DeviceExists(int Loop, int Address) const;
    bool FindDeviceIndex(int Loop, int Address, int &Index) const;

    // Registers Device at Address (the address must be free) with StartAddress, or its own address
    // when StartAddress is not above 0; with AddToDocument its element is written too. False when
    // writing the element failed (the device stays registered; LastElementError() says why).
    bool AddDevice(int Loop, int Address, int StartAddress, bool AddToDocument, std::unique_ptr<TPropDevice> Device);
    // A copy of the model's database prototype, placed at the address after removing what was
    // there, and bound to this panel. None, and nothing changed, when the model has no prototype.
    // With AddToDocument, LastElementError() is empty unless writing the element failed.
    TPropDevice *CreateDevice(const TCreateDeviceParams &Params);
    // Unregisters the device at Address and deletes its element. With FreeIt the device is freed;
    // without, it is handed to the caller. Nothing happens when the address is free.
    std::unique_ptr<TPropDevice> RemoveDevice(int Loop, int Address, bool FreeIt);
    // The Tarn line's capacity test: NextAddress is one above the highest address in use (1 for an
    // empty loop); full when that exceeds AddressesPerLoop.
    bool IsLoopFull(int Loop, int &NextAddress, int AddressesPerLoop) const;
    // Moves a registered device to a free address: list key, address fields, name, rows, and the
    // Next_Address of the loop's devices that pointed at the old one.
    void ChangeDeviceAddress(TPropDevice &Device, int NewAddress);
    void ChangeDeviceAddressAt(int Loop, int Address, int NewAddress);

    // ---- Devices and the document ----
    // Builds one device per device element of the loaded document. Elements whose model has no
    // prototype keep their place in the document and get no device; their number is returned.
    int BuildDevices();
    // Where the device elements of the panel's document stand now.
    TDevicePlaces DevicePlaces() const;
    // After the panel's document was replaced or brought to another state of its own, when it
    // holds device elements in the places Before gave (same loops, kinds, order, models and
    // addresses): every device is bound to its element as it stands now and true. Otherwise
    // nothing changes and false.
    bool RebindDevices(const TDevicePlaces &Before);
    // Writes Device as a new element of the loop with its fields and eight rows. False (the device
    // keeps what was written) when that failed; LastElementError() says why.
    bool AddDeviceElement(int Loop, TPropDevice &Device);
    bool DeleteDetectorElement(int Loop, int Address);
    bool DeleteModuleElement(int Loop, int Address);
    // Frees the loop's devices and empties its Detectors and Modules, elements without a device too.
    void ClearLoop(int Loop);
    void ClearAllDevices();
    // Gives multi-address devices their start address and pairs their parent and child.
    void LinkMultiAddressDevices();
    // After a read: the device at Address, read as address number SubAddress of its model, is the
    // second of a pair when SubAddress is even and the address before holds the same model (not a
    // zone interface, whose block is no pair). The two are linked and the second starts where the
    // first does. The panel's record names no partner, and the serials of a pair that was never
    // mapped tell none either.
    void LinkReadPair(int Loop, int Address, int SubAddress);
    QString LastElementError() const { return FLastElementError; }
    // The element that stands for Device; a null handle when it has none.
    XmlElement ElementOf(const TPropDevice &Device) const;

    // ---- Handlers of the devices ----
    bool DeviceFieldChanged(TPropDevice &Sender, const QString &Name, const QString &Text);
    void DeviceFieldGetValue(TPropDevice &Sender, const QString &Name, QString &Text);
    // A row of a device that is no longer on its loop reads empty and takes nothing (true).
    bool DeviceNotificationChanged(const TPropNotification &Row, const QString &Name, const QString &Text);
    void DeviceNotificationGetValue(const TPropNotification &Row, const QString &Name, QString &Text);

    // ---- Checks ----
    // Whether another device (any other object, on either loop) carries Serial.
    bool IsSerialNumberInUse(const TPropDevice *Device, const QString &Serial) const;
    // The releasing check of the Wexo_M43 pre-release circuits. Errors.First receives the warnings
    // (circuits in no group), Errors.Second the errors (no group restored by the Reset event);
    // each entry's First is the loop, Second the address. False when an error was added.
    bool CheckReleaseCircuits(TRELErrors &Errors) const;
    // The Correlation_IN1 and Correlation_IN2 masks of every device in list order.
    void AppendInputMasks(std::vector<QString> &Masks) const;

private:
    using TLoopList = std::map<int, std::unique_ptr<TPropDevice>>;

    TLoopList &List(int Loop);
    const TLoopList &List(int Loop) const;
    ITovraPanel::IXMLLoop LoopElement(int Loop) const;
    void Bind(TPropDevice &Device);
    void BindRows(TPropDevice &Device);
    void FreeAll();

    TTovraPanel &FPanel;
    TLoopList FLoops[2];
    std::unordered_map<const TPropDevice *, XmlElement> FElements;
    QString FLastElementError;
};

} // namespace qorv
