/*
 * Brings the project's (expected) devices of a loop into line with the devices actually found, and
 * applies defaults when a device is edited. The map context carries the loop, both device
 * collections, the matching mode and the releasing list through every function. Accepting a device
 * finds or creates its counterpart, moves it to the right address, copies the fields, and then
 * settles the module's second address the same way. TMapDeviceEditor works apart from this,
 * reacting to property changes on devices attached to it.
 */
#include "diagnostics/windows/MapActions.h"

#include "diagnostics/mapping/MappingDevices.h"
#include "diagnostics/windows/ActualExpectedRules.h"
#include "diagnostics/windows/MapRules.h"
#include "foundation/Common.h"
#include "panels/DefaultDevices.h"
#include "panels/DeviceEditRules.h"
#include "panels/NotificationDefaults.h"
#include "panels/PropDetector.h"
#include "panels/TovraPanel.h"
#include "panels/TovraTables.h"

#include <QScopeGuard>

#include <cstdlib>

namespace qorv {

namespace {

// Context.Expected must be set, which the callers check first. They also handle a null result, so
// a device that could not be created is passed over.
TPropDevice *CreateCounterpart(TMapContext &Context, TPropDevice &Actual)
{
    return Context.Expected->Devices().CreateDevice(
        {Context.Loop, Actual.Device_Address(), 1, true, Ord(Actual.Model())});
}

// Moves Expected to the actual device's address when it stands elsewhere and that address is free.
void MoveToActualAddress(TMapContext &Context, TPropDevice &Expected, int Address)
{
    TTovraDevices &devices = Context.Expected->Devices();
    // With Expected at 12 and the actual device at 15, Expected moves to 15 if that is free; if
    // another project device holds 15, it stays at 12.
    if (Expected.Device_Address() != Address && !devices.DeviceExists(Context.Loop, Address))
        devices.ChangeDeviceAddressAt(Context.Loop, Expected.Device_Address(), Address);
}

void HideCoder1(TPropDevice &A, TPropDevice &B)
{
    SetCoder1Visible(A, false);
    SetCoder1Visible(B, false);
}

void Recolour(TMapContext &Context, int ShortAddress)
{
    emit Context.RecolourDue(ShortAddress);
}

// Marks an actual device reconciled: dirty, recoloured, its second address settled without copying.
void MarkReconciled(TMapContext &Context, TPropDevice &Device)
{
    Device.MarkDirty(true);
    Recolour(Context, Device.Short_Address());
    CleanUpSecondAddress(Context, false, Device);
}

// Calls Do(actual, i) for each address pair of the releasing group whose first address is Actual
// (i = 0, 2, 4 ... below its number of addresses); a pair whose list entry names no device of the
// loop is skipped.
template <class Visit>
void ForEachReleasingPair(TMapContext &Context, TPropDevice &Actual, const Visit &Do)
{
    const int first = IndexOfName(Context.Releasing, Actual.Serial_Number() + QStringLiteral("-1"));
    if (first < 0)
        return;
    // With four addresses this reads the entries first and first + 2. The step i is also the
    // address offset that CopySelectedIdentity adds to the chosen device.
    for (int i = 0; i < Actual.NumberAddresses(); i += 2) {
        const QString serial = ValueAt(Context.Releasing, first + i);
        if (serial.isEmpty())
            continue;
        if (TPropDevice *device = Context.Actual->Devices().DeviceBySerial(Context.Loop, serial))
            Do(*device, i);
    }
}

// Guards the cast to the enum: with a count of 5, the values 0 to 4 pass.
bool InDeviceTypes(int Type)
{
    return Type >= 0 && Type < EnumInfoOf<TDeviceTypes>().Count();
}

// Gives a second address its model's default type for address 2 when the database has one.
void SetSecondAddressDefaultType(TPropDevice &Second)
{
    if (!DefaultDevices)
        return;
    const std::optional<int> type = DefaultDevices->GetDefaultDeviceType(Second.ModelID(), 2);
    if (type && InDeviceTypes(*type))
        Second.SetDevice_Type(TDeviceTypes(*type));
}

} // namespace

TPropDevice *TMapContext::Counterpart(TPropDevice &Device) const
{
    return FindCounterpart(Loop, Device, Expected, MatchByAddress);
}

// True only when a counterpart had to be created; copying fields into existing ones does not
// count. Step is called once per device accepted, not for those skipped, so it may run fewer times
// than the loop has devices.
bool AcceptAllDevices(TMapContext &Context, const std::function<void()> &Step)
{
    if (!Context.Expected || !Context.Actual)
        return false;
    bool added = false;
    TTovraDevices &actual = Context.Actual->Devices();
    for (int i = 0; i < actual.DeviceCount(Context.Loop); ++i) {
        TPropDevice *device = actual.DeviceAt(Context.Loop, i);
        if (!device || device->Model() == TDeviceModel::Wexo_M43)
            continue;
        TPropDevice *expected = Context.Counterpart(*device);
        if (!expected) {
            expected = CreateCounterpart(Context, *device);
            if (!expected)
                continue;
            added = true;
        }
        MoveToActualAddress(Context, *expected, device->Device_Address());
        device->CopyDeviceFields(expected);
        device->MarkDirty(true);
        HideCoder1(*device, *expected);
        if (Step)
            Step();
    }
    return added;
}

// Does nothing unless Device is a module with a second address and both device collections are
// there. It works on that second address only and does not go on from it.
void CleanUpSecondAddress(TMapContext &Context, bool Copy, TPropDevice &Device)
{
    if (!Device.IsModule() || Device.Child_Address() == 0 || !Context.Actual || !Context.Expected)
        return;
    TPropDevice *second = Context.Actual->Devices().DeviceByAddress(Context.Loop, Device.Child_Address());
    if (!second)
        return;
    // Marked before the counterpart is looked for, so the mark stays even when none can be
    // created.
    second->MarkDirty(true);
    TPropDevice *expected = Context.Counterpart(*second);
    if (!expected)
        expected = CreateCounterpart(Context, *second);
    if (!expected)
        return;
    // Without Copy a missing counterpart has still been created above, but an existing one keeps
    // its address and fields.
    if (Copy) {
        MoveToActualAddress(Context, *expected, second->Device_Address());
        second->CopyDeviceFields(expected);
    }
    HideCoder1(*second, *expected);
    Recolour(Context, second->Short_Address());
}

// A given Expected is used as it is; with null the counterpart is looked up and, failing that,
// created. Null comes back when there is no project or the creation failed.
TPropDevice *AcceptActualDevice(TMapContext &Context, TPropDevice &Actual, TPropDevice *Expected)
{
    if (!Context.Expected)
        return nullptr;
    if (!Expected) {
        Expected = Context.Counterpart(Actual);
        if (!Expected) {
            Actual.MarkDirty(true);
            Expected = CreateCounterpart(Context, Actual);
        }
    }
    if (!Expected)
        return nullptr;
    MoveToActualAddress(Context, *Expected, Actual.Device_Address());
    Actual.CopyDeviceFields(Expected);
    HideCoder1(Actual, *Expected);
    Actual.MarkDirty(true);
    Recolour(Context, 0);
    CleanUpSecondAddress(Context, true, Actual);
    return Expected;
}

// Context.Actual and Context.Expected must both be set, as they are used here untested. Second
// addresses are copied only when both devices are modules and both second addresses are found;
// otherwise the main address alone is copied.
void CopySelectedIdentity(TMapContext &Context, TPropDevice &Actual, TPropDevice &Chosen)
{
    const auto copyPair = [&](TPropDevice &From, TPropDevice &To) {
        CopyIdentity(From, To, Context.MatchByAddress);
        if (!From.IsModule() || !To.IsModule() || From.Child_Address() == 0)
            return;
        TPropDevice *fromSecond = Context.Actual->Devices().DeviceByAddress(Context.Loop, From.Child_Address());
        TPropDevice *toSecond = Context.Expected->Devices().DeviceByAddress(Context.Loop, To.Child_Address());
        if (fromSecond && toSecond)
            CopyIdentity(*fromSecond, *toSecond, Context.MatchByAddress);
    };
    if (Actual.Model() != TDeviceModel::Wexo_M43) {
        copyPair(Actual, Chosen);
        return;
    }
    // A releasing group is spread over pairs of addresses: with Chosen at 20, the pairs go to 20,
    // 22, 24 and so on. A pair with no project device at its address is skipped.
    ForEachReleasingPair(Context, Actual, [&](TPropDevice &From, int i) {
        if (TPropDevice *to = Context.Expected->Devices().DeviceByAddress(Context.Loop, Chosen.Device_Address() + i))
            copyPair(From, *to);
    });
}

// Returns the project device that matches Actual by address or by serial number, depending on the
// mode, or null if there is none. For a releasing group the devices of its pairs are marked
// instead of Actual itself. Context.Expected must be set.
TPropDevice *MarkSelectionReconciled(TMapContext &Context, TPropDevice &Actual)
{
    TTovraDevices &expected = Context.Expected->Devices();
    TPropDevice *found = Context.MatchByAddress ? expected.DeviceByAddress(Context.Loop, Actual.Device_Address())
                                                : expected.DeviceBySerial(Context.Loop, Actual.Serial_Number());
    if (Actual.Model() == TDeviceModel::Wexo_M43)
        ForEachReleasingPair(Context, Actual, [&](TPropDevice &Device, int) { MarkReconciled(Context, Device); });
    else
        MarkReconciled(Context, Actual);
    return found;
}

void ApplySecondAddressDefaults(TMapContext &Context, TPropDevice &Actual)
{
    if (!Context.Expected || !DefaultDevices)
        return;
    TTovraDevices &expected = Context.Expected->Devices();
    TPropDevice *counterpart = expected.DeviceByAddress(Context.Loop, Actual.Device_Address());
    if (!counterpart || !counterpart->IsModule() || counterpart->Child_Address() <= 0)
        return;
    TPropDevice *second = expected.DeviceByAddress(Context.Loop, counterpart->Child_Address());
    if (!second || !DefaultDevices->FindMatchKey(*counterpart))
        return;
    const TDeviceTypes remembered = second->Device_Type();
    // The second address takes its model's default type only while the defaults are applied. The
    // guard puts the earlier type back on every way out, an exception included, so the type the
    // device had is kept.
    const auto restore = qScopeGuard([&] { second->SetDevice_Type(remembered); });
    SetSecondAddressDefaultType(*second);
    DefaultDevices->ApplyAddressDefaults(*counterpart, *second);
}

// Notification rows count from 1, so a device without rows is left alone.
void ApplyRowOneNotificationDefaults(TPropDevice &Device)
{
    if (Device.GetNotificationCount() < 1)
        return;
    TPropNotification &row = Device.GetNotification(1);
    TEventNotificationRec preset;
    DefaultNotificationByDeviceType(Ord(Device.Device_Type()), preset);
    row.SetPropText(QStringLiteral("Printer"), preset.Printer);
    row.SetPropText(QStringLiteral("LCD"), preset.LCD);
    // The property takes the account with a prefix: account 3 is set as at3.
    row.SetPropText(QStringLiteral("Telco_Account"), QStringLiteral("at") + preset.Account);
    row.SetPropText(QStringLiteral("CID"), preset.CID);
    // Text that is not a number counts as 0, and only the low eight bits are kept.
    row.SetPropText(QStringLiteral("IP_Account"), IPAccountBitsToStr(quint8(preset.IPAccount.toUInt())));
}

// Replaces any handler already in OnValidate. The handler holds plain pointers to this editor and
// to the device, so both must exist for as long as the device can validate.
void TMapDeviceEditor::Attach(TPropDevice &Device)
{
    FAttached.insert(&Device);
    Device.OnValidate = [this, device = &Device](const void *, const QString &Name) { return Handle(*device, Name); };
}

bool TMapDeviceEditor::Handle(TPropDevice &Device, const QString &Name)
{
    if (!IsAttached(Device))
        return true;
    // Taken out before anything is changed: the defaults set properties of the same device, and a
    // validation they raise then returns at the test above instead of starting over.
    FAttached.erase(&Device);
    ApplyRowOneNotificationDefaults(Device);
    if (Name == QLatin1String("Device_Type")) {
        // Runs when this branch ends, also on an exception, and before the recolouring below. Row
        // 8 therefore gets its defaults from the device type as it stands after the change, and
        // the device is attached again for the next edit.
        const auto after = qScopeGuard([&] {
            FAttached.insert(&Device);
            if (Device.GetNotificationCount() >= 8) {
                TEventNotificationRec preset;
                ApplyNotificationDefaults(Ord(Device.Device_Type()), Device.GetNotification(8), preset);
            }
            emit CellReselectionDue();
        });
        DeviceTypeChanged(Device);
        AdjustSecondAddress(Device);
    } else if (Name == QLatin1String("AltOperation")) {
        ApplyAltOperation(Device);
    }
    Recolour(FContext, Device.Short_Address());
    return true;
}

// Chooses the defaults by the kind of address: 0 takes them from the database by offset, 1 from
// the parent device, and 2 takes the device type defaults only. Other values change nothing.
void TMapDeviceEditor::DeviceTypeChanged(TPropDevice &Device)
{
    if (!DefaultDevices)
        return;
    TTovraDevices *devices = FContext.Expected ? &FContext.Expected->Devices() : nullptr;
    switch (Device.DependentAddress()) {
    case 0: {
        auto *detector = dynamic_cast<TPropDetector *>(&Device);
        // The base is remembered here and set again after ApplyDefaults, so new defaults do not
        // replace it.
        const TWexoBaseType base = detector ? detector->Base() : TWexoBaseType{};
        // For the M43 model, address 23 with start address 20 gives offset 4. Other devices use 2
        // when they have a parent address and 1 when they have none.
        const int offset = Device.Model() == TDeviceModel::Wexo_M43
                               ? std::abs(Device.Device_Address() - Device.Start_Address()) + 1
                               : (Device.Parent_Address() != 0 ? 2 : 1);
        DefaultDevices->ApplyDefaults(Device, offset);
        if (detector)
            detector->SetBase(base);
        ShowBasicDeviceFields(Device);
        break;
    }
    case 1:
        // Without a project or a parent at that address the defaults are left out, and only the
        // basic fields are shown.
        if (TPropDevice *parent = devices ? devices->DeviceByAddress(FContext.Loop, Device.Parent_Address()) : nullptr)
            DefaultDevices->ApplyAddressDefaults(*parent, Device);
        ShowBasicDeviceFields(Device);
        break;
    case 2:
        DefaultDevices->ApplyDeviceTypeDefaults(Device, true);
        break;
    default:
        break;
    }
}

void TMapDeviceEditor::AdjustSecondAddress(TPropDevice &Device)
{
    if (!DefaultDevices || !FContext.Expected || !Device.IsModule() || Device.Child_Address() == 0)
        return;
    TPropDevice *second = FContext.Expected->Devices().DeviceByAddress(FContext.Loop, Device.Child_Address());
    if (!second)
        return;
    const std::optional<int> key = DefaultDevices->FindMatchKey(Device);
    // The default type is set before the address defaults are applied, and unlike in
    // ApplySecondAddressDefaults it stays. When no key is found, or the second address already has
    // it, the type is left alone but the address defaults still follow.
    if (key && *key != second->DevTypeListID())
        SetSecondAddressDefaultType(*second);
    DefaultDevices->ApplyAddressDefaults(Device, *second);
    ApplyRowOneNotificationDefaults(*second);
}

} // namespace qorv

#include "moc_MapActions.cpp"
