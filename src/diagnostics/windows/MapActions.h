#pragma once
// What the loop map and comparison windows do to the two panels, without a screen: accepting the
// panel's devices into the project, settling second addresses, copying a chosen device's identity,
// the defaults after an edit of a compared device and the second-address defaults after a rebuild.
#include <QObject>
#include <QStringList>

#include <functional>
#include <set>

namespace qorv {

class TPropDevice;
class TTovraPanel;

// The state both windows share: the panels, the loop, the match rule and the releasing list; it
// says which cell the rules changed, for the map to recolour.
struct TMapContext : public QObject
{
    Q_OBJECT
public:
    TTovraPanel *Expected = nullptr; // the project's panel
    TTovraPanel *Actual = nullptr;   // the panel's loop-mapping copy
    int Loop = 1;
    bool MatchByAddress = true;
    QStringList Releasing;

    TPropDevice *Counterpart(TPropDevice &Actual) const;

signals:
    // The cell of a short address is to be recoloured; below 1 the map's current cell.
    void RecolourDue(int ShortAddress);
};

// Accept All: every actual device of the loop but releasing modules gets a counterpart (created
// when missing, moved to the actual address when that is free) holding its fields, and is marked
// reconciled. Step runs after each device. True when devices were added to the project.
bool AcceptAllDevices(TMapContext &Context, const std::function<void()> &Step);

// Settles the second address of an actual module with a Child_Address: marks it reconciled, finds or
// creates its counterpart and, with Copy, moves it to the second address when free and copies the
// fields; then recolours its cell.
void CleanUpSecondAddress(TMapContext &Context, bool Copy, TPropDevice &Device);

// Accept Actual of the comparison window; Expected may be none (it is found, or created at the
// actual address). The expected device that took the fields, or none.
TPropDevice *AcceptActualDevice(TMapContext &Context, TPropDevice &Actual, TPropDevice *Expected);

// Select-expected OK: copies the identity of Actual (for a releasing module, of each address pair
// of its group) to Chosen, and of their second addresses.
void CopySelectedIdentity(TMapContext &Context, TPropDevice &Actual, TPropDevice &Chosen);
// After that OK: the actual side is marked reconciled (each address pair of a releasing group); the
// expected device found again for Actual, or none.
TPropDevice *MarkSelectionReconciled(TMapContext &Context, TPropDevice &Actual);

// The second-address defaults of the counterpart (by device address) of an actual device.
void ApplySecondAddressDefaults(TMapContext &Context, TPropDevice &Actual);

// The device-edit handler: the OnValidate of the expected device being compared. Only the device
// it was last attached to is handled; any change but a Device_Type change detaches it.
class TMapDeviceEditor : public QObject
{
    Q_OBJECT
public:
    explicit TMapDeviceEditor(TMapContext &Context) : FContext(Context) {}

    // Hooks the handler into Device (its OnValidate) and attaches it.
    void Attach(TPropDevice &Device);
    bool IsAttached(const TPropDevice &Device) const { return FAttached.count(&Device) != 0; }
    // Handles a change of Name on Device; always accepts it.
    bool Handle(TPropDevice &Device, const QString &Name);
signals:
    // A Device_Type change was handled: the remembered cell is to be selected again.
    void CellReselectionDue();

private:
    void DeviceTypeChanged(TPropDevice &Device);
    void AdjustSecondAddress(TPropDevice &Device);

    TMapContext &FContext;
    std::set<const TPropDevice *> FAttached;
};

// Row 1 of a device's notifications takes its device type's defaults.
void ApplyRowOneNotificationDefaults(TPropDevice &Device);

} // namespace qorv
