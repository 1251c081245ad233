#pragma once
// What happens while a loop device is edited in the loop device window: the database defaults
// follow a new device type, the two halves of a pair stay consistent, the further addresses of a
// block take the serials after the first one's, and a change that would take the device out of a
// zone or a correlation is asked about first (Yes and No through the prompter; No leaves the
// device as it was).
//
// The window attaches the rules to each device it selects or creates; ClearDeviceEditorHooks takes
// them out again before the window goes.
#include "properties/DeviceEnums.h"
#include "properties/PropertyType.h"

#include <QObject>
#include <QString>

namespace qorv {

class IProjectUser;
class TDefaultDevices;
class TPropDetector;
class TPropDevice;
class TTovraPanel;

class TDeviceChangeRules : public QObject
{
    Q_OBJECT
public:
    TDeviceChangeRules(TTovraPanel &Panel, TDefaultDevices &Database, const IProjectUser *User);

    // Hooks the rules into Device: the change hook (DeviceChanged after every stored property),
    // the device-type check and, for a detector, the base and follow-option checks.
    void Attach(TPropDevice &Device);
    // The type that DeviceChanged compares a new Device_Type with.
    void RememberType(TPropDevice &Device);
    TDeviceTypes RememberedType() const { return FRemembered; }

    void DeviceChanged(TPropDevice &Device, const QString &Name);
    void CheckDeviceTypeChange(TPropDevice &Device, TDeviceTypes NewType, bool &Cancel);
    void CheckFollowOptionChange(TPropDetector &Detector, TWexoBaseFollowOption NewOption, bool &Cancel);
    void CheckBaseChange(TPropDetector &Detector, TWexoBaseType NewBase, bool &Cancel);

    // The first notification row of Device takes the preset of DeviceType.
    static void SetNotificationDefaults(TPropDevice &Device, int DeviceType);

signals:
    // What the window shows changed with a rule's change: the grid's rows, the values of the device in
    // the inspector, the device's notification rows.
    void GridChanged();
    void InspectorChanged();
    void NotificationsChanged(TPropDevice &Device);

private:
    TPropDevice *DeviceAt(int Loop, int Address) const;
    void TypeChanged(TPropDevice &Device);
    void SerialChanged(TPropDevice &Device);
    bool Ask(const QString &Text) const;

    TTovraPanel &FPanel;
    TDefaultDevices &FDatabase;
    const IProjectUser *FUser;
    TDeviceTypes FRemembered = TDeviceTypes{};
};

// The model name as the secondary-element warning shows it: "Wexo_" and "Tarn_" left out, "-SMOKE"
// appended.
QString SmokeElementName(TDeviceModel Model);

} // namespace qorv
