/*
 * Guards and follows up edits to a device on an addressable loop. Attach hooks a device up: the
 * checks run before a type, base or follow option changes and can cancel it, often after a
 * question to the user, while DeviceChanged runs afterwards and brings defaults, notification rows
 * and neighbouring serial numbers into line. The follow-up writes to devices that carry the same
 * hooks, so it detaches them first and puts them back when done. RememberType shares the last
 * known type with TypeChanged, which uses it to skip a type that did not really change. Signals
 * then tell the views what to redraw.
 */
#include "ui/loopdevices/DeviceChangeRules.h"

#include "foundation/BitArrayHelper.h"
#include "foundation/Common.h"
#include "panels/DefaultDevices.h"
#include "panels/DeviceEditRules.h"
#include "panels/NotificationDefaults.h"
#include "panels/PropDetector.h"
#include "panels/TovraPanel.h"
#include "panels/TovraTables.h"
#include "projects/ProjectUser.h"
#include "ui/Prompter.h"
#include "ui/loopdevices/SerialNumbers.h"

#include <QScopeGuard>

#include <bit>
#include <utility>

namespace qorv {

namespace {

constexpr int CorrelationBits = 199;

// Detaches the change hook of a device the rules write to, so that their own writes do not come
// back to them; put back when the guard goes.
class TDetachedHook
{
public:
    // The exchange leaves the device without a hook. Guards nested on one device are harmless,
    // since the inner one saves and restores an empty hook and the outer one brings back the real
    // one.
    explicit TDetachedHook(TPropDevice &Device) : FDevice(Device), FHook(std::exchange(Device.OnValidate, nullptr)) {}
    ~TDetachedHook() { FDevice.OnValidate = std::move(FHook); }
    // A copy would restore the hook a second time, from a source already moved out.
    TDetachedHook(const TDetachedHook &) = delete;
    TDetachedHook &operator=(const TDetachedHook &) = delete;

private:
    TPropDevice &FDevice;
    TPropBase::TValidateEvent FHook;
};

// Both ends count, and the test goes by ordinal, so it depends on the order in which TDeviceTypes
// declares its values.
bool InRange(int Value, TDeviceTypes Low, TDeviceTypes High)
{
    return Value >= Ord(Low) && Value <= Ord(High);
}

// The 1-based zone of the lowest bit of a zone mask; 0 for none.
int LowestZone(qint64 Mask)
{
    // Mask 12 (binary 1100) has two zero bits below its lowest set bit, giving zone 3. Zero is
    // handled apart because countr_zero would return 64 and make it zone 65; the cast is needed
    // because the function takes unsigned types only.
    return Mask == 0 ? 0 : std::countr_zero(quint64(Mask)) + 1;
}

// Writes the mask as text with bit 0 first, so the character at position n stands for bit n.
QString MaskBits(const QString &Hex)
{
    const TBitArrayHelper mask(Hex, CorrelationBits);
    QString bits;
    bits.reserve(CorrelationBits);
    for (int i = 0; i < CorrelationBits; ++i)
        bits += mask.GetBit(i) ? QLatin1Char('1') : QLatin1Char('0');
    return bits;
}

bool HasAnyBit(const QString &Hex)
{
    return MaskBits(Hex).contains(QLatin1Char('1'));
}

} // namespace

// A name such as "Wexo_M02" comes out as "M02-SMOKE".
QString SmokeElementName(TDeviceModel Model)
{
    QString name = EnumName(Model);
    name.remove(QStringLiteral("Wexo_")).remove(QStringLiteral("Tarn_"));
    return name + QStringLiteral("-SMOKE");
}

TDeviceChangeRules::TDeviceChangeRules(TTovraPanel &Panel, TDefaultDevices &Database, const IProjectUser *User)
    : FPanel(Panel), FDatabase(Database), FUser(User)
{
}

// Parent and child addresses can be passed in directly: zero or less means no such device and
// gives null, which callers must test for.
TPropDevice *TDeviceChangeRules::DeviceAt(int Loop, int Address) const
{
    return Address > 0 ? FPanel.Devices().DeviceByAddress(Loop, Address) : nullptr;
}

// The hooks capture this object by bare pointer, so it must outlive their use. The change hook
// always answers true, since refusing a change is left to the hooks that run before it.
void TDeviceChangeRules::Attach(TPropDevice &Device)
{
    TPropDevice *device = &Device;
    Device.SetValidateOnChange(true);
    Device.OnValidate = [this, device](const void *, const QString &Name) {
        guarded(QString(), [&] { DeviceChanged(*device, Name); });
        return true;
    };
    Device.OnBeforeTypeChange = [this](TPropDevice *Sender, TDeviceTypes Type, bool &Cancel) {
        // If the check itself fails, the change is cancelled rather than let through without an
        // answer.
        if (!guarded(QString(), [&] { CheckDeviceTypeChange(*Sender, Type, Cancel); }))
            Cancel = true;
    };
    if (auto *detector = dynamic_cast<TPropDetector *>(device)) {
        detector->OnBeforeBaseChange = [this, detector](TPropDevice *, TWexoBaseType Base, bool &Cancel) {
            if (!guarded(QString(), [&] { CheckBaseChange(*detector, Base, Cancel); }))
                Cancel = true;
        };
        detector->OnBeforeFollowChange = [this, detector](TPropDevice *, TWexoBaseFollowOption Option, bool &Cancel) {
            if (!guarded(QString(), [&] { CheckFollowOptionChange(*detector, Option, Cancel); }))
                Cancel = true;
        };
    }
}

// One remembered type serves all attached devices, so it has to be set for the device about to be
// edited; a value left from another device could make TypeChanged take a real change for none.
void TDeviceChangeRules::RememberType(TPropDevice &Device)
{
    FRemembered = Device.Device_Type();
}

// Without a prompter the answer is No, so a change that needs consent is cancelled when nobody can
// be asked.
bool TDeviceChangeRules::Ask(const QString &Text) const
{
    IPrompter *prompter = Prompter();
    return prompter && prompter->YesNo(MessageCaption(), Text);
}

void TDeviceChangeRules::SetNotificationDefaults(TPropDevice &Device, int DeviceType)
{
    if (Device.GetNotificationCount() < 1)
        return;
    TPropNotification &row = Device.GetNotification(1);
    TEventNotificationRec preset;
    DefaultNotificationByDeviceType(DeviceType, preset);
    row.SetPropText(QStringLiteral("Printer"), preset.Printer);
    row.SetPropText(QStringLiteral("LCD"), preset.LCD);
    // The preset holds the account without the prefix of the property's values: "Account_1"
    // becomes "atAccount_1".
    QString account = QStringLiteral("at") + preset.Account;
    // Text that is no number gives 0, so no bit is set.
    quint8 bits = quint8(preset.IPAccount.toUInt());
    // These types take account 1 and all eight IP account bits whatever the preset says; printer,
    // LCD and CID still come from the preset.
    if (InRange(DeviceType, TDeviceTypes::dtHeat_Smoke_Alarm, TDeviceTypes::dtHeat_Supv_Smoke_Non_Latching) ||
        InRange(DeviceType, TDeviceTypes::dtSmokeHeat_CO_Alarm, TDeviceTypes::dtHeat_ROR_CO_Monitor_Non_Latching) ||
        InRange(DeviceType, TDeviceTypes::dtSmokeSupvLatch_COAlarm, TDeviceTypes::dtSmoke_Verified_COMonitorNonLatch)) {
        account = QStringLiteral("atAccount_1");
        bits = 255;
    }
    row.SetPropText(QStringLiteral("Telco_Account"), account);
    row.SetPropText(QStringLiteral("CID"), preset.CID);
    row.SetPropText(QStringLiteral("IP_Account"), IPAccountBitsToStr(bits));
}

void TDeviceChangeRules::DeviceChanged(TPropDevice &Device, const QString &Name)
{
    if (Name == QLatin1String("Device_Type"))
        TypeChanged(Device);
    else if (Name == QLatin1String("Serial_Number"))
        SerialChanged(Device);
    else if (Name == QLatin1String("Message_Line_1") || Name == QLatin1String("Message_Line_2")) {
        emit GridChanged();
    } else if (Name == QLatin1String("AltOperation")) {
        // ApplyAltOperation works on the device whose change is being handled, so its writes must
        // not re-enter DeviceChanged.
        const TDetachedHook detached(Device);
        ApplyAltOperation(Device);
    }
}

// DependentAddress picks the path: 1 is a device that takes its defaults from its parent, 2 a
// device that passes defaults on to its child, and anything else is treated on its own. The
// notification rows are set afterwards for all three.
void TDeviceChangeRules::TypeChanged(TPropDevice &Device)
{
    const int loop = Device.LoopNumber();
    const TDetachedHook detached(Device);
    switch (Device.DependentAddress()) {
    case 1:
        if (TPropDevice *parent = DeviceAt(loop, Device.Parent_Address()))
            FDatabase.ApplyAddressDefaults(*parent, Device);
        ShowBasicDeviceFields(Device);
        break;
    case 2: {
        FDatabase.ApplyDeviceTypeDefaults(Device, true);
        emit InspectorChanged();
        TPropDevice *child = DeviceAt(loop, Device.Child_Address());
        const std::optional<int> key = FDatabase.FindMatchKey(Device);
        // The child is touched only if the device's new settings have a match key and it differs
        // from the one the child already has, so a fitting child keeps its settings.
        if (child && key && *key != child->DevTypeListID()) {
            const TDetachedHook childDetached(*child);
            const std::optional<int> type = FDatabase.GetDefaultDeviceType(child->ModelID(), 2);
            // The default type is a plain number, so it is checked against the enum's range before
            // the cast.
            if (type && *type >= 0 && *type < EnumInfoOf<TDeviceTypes>().Count())
                child->SetDevice_Type(TDeviceTypes(*type));
            FDatabase.ApplyAddressDefaults(Device, *child);
        }
        break;
    }
    default: {
        const TDeviceTypes type = Device.Device_Type();
        // This leaves the whole method, not just the switch, so notification rows the user has
        // edited are not reset when the type is the same as before.
        if (type == FRemembered)
            return;
        // The position within the module, from 1: an M43 starting at address 10 gives 4 for
        // address 13. For other models a device with a parent is the second, otherwise the first.
        const int offset = Device.Model() == TDeviceModel::Wexo_M43
                               ? std::abs(Device.Device_Address() - Device.Start_Address()) + 1
                               : (Device.Parent_Address() > 0 ? 2 : 1);
        auto *detector = dynamic_cast<TPropDetector *>(&Device);
        const TWexoBaseType base = detector ? detector->Base() : TWexoBaseType{};
        FDatabase.ApplyDefaults(Device, offset);
        // Stored after the defaults went in, so a repeated report of the same type ends at the
        // test above.
        FRemembered = type;
        if (detector && detector->Base() != base) {
            // The base stays what the user had; the rules' own write is no change to ask about.
            auto check = std::exchange(detector->OnBeforeBaseChange, nullptr);
            const auto reattach = qScopeGuard([&] { detector->OnBeforeBaseChange = std::move(check); });
            // With the hook off, this write also skips the reset of the follow option that
            // CheckBaseChange makes.
            detector->SetBase(base);
        }
        ShowBasicDeviceFields(Device);
        break;
    }
    }
    // The type is read again here because the defaults applied above may have changed it.
    const int type = Ord(Device.Device_Type());
    SetNotificationDefaults(Device, type);
    emit GridChanged();
    // Rows count from 1, so row 8 may be fetched only when there are at least eight.
    if (Device.GetNotificationCount() >= 8) {
        TEventNotificationRec preset;
        ApplyNotificationDefaults(type, Device.GetNotification(8), preset);
    }
    emit NotificationsChanged(Device);
}

// Numbers the other addresses of a multi-address device on from the serial just entered. A serial
// that fails validation stops here and leaves them untouched.
void TDeviceChangeRules::SerialChanged(TPropDevice &Device)
{
    if (!ValidateSerialNumber(Device, Prompter(), true))
        return;
    const int loop = Device.LoopNumber();
    QString serial = Device.Serial_Number();
    // Each next device takes the serial after the one before; the sequence stops where no next
    // serial exists.
    const auto follow = [&](TPropDevice *next) {
        // A missing device uses up no serial; the next one found takes it instead. Once the
        // sequence has run out, serial stays empty and the remaining calls do nothing.
        if (!next || serial.isEmpty())
            return;
        serial = NextSerialNumber(serial);
        if (serial.isEmpty())
            return;
        // Without this the write would count as an edit of that device and start a sequence of its
        // own.
        const TDetachedHook detached(*next);
        next->SetSerial_Number(serial);
    };
    const int count = Device.NumberAddresses();
    if (count == 2) {
        follow(DeviceAt(loop, Device.Child_Address()));
        if (IsZoneInterfaceOutputModel(Ord(Device.Model())))
            follow(DeviceAt(loop, Device.Device_Address() + 1));
    } else if (count == 6 && !Device.IsReadOnly(QStringLiteral("Serial_Number"))) {
        follow(DeviceAt(loop, Device.Child_Address()));
        const int start = Device.Start_Address();
        // Six addresses form three pairs. With start address 20, the device's own child comes
        // first, then 22 and its child, then 24 and its child.
        for (int pair : {start + 2, start + 4}) {
            TPropDevice *first = DeviceAt(loop, pair);
            follow(first);
            if (first)
                follow(DeviceAt(loop, first->Child_Address()));
        }
    } else if (count == 16 && !Device.IsReadOnly(QStringLiteral("Serial_Number"))) {
        // A start address of 33 ends at 48. The loop begins after the edited device, so addresses
        // before it keep their serials.
        const int end = Device.Start_Address() + count - 1;
        for (int a = Device.Device_Address() + 1; a <= end; ++a)
            follow(DeviceAt(loop, a));
    }
}

// Runs while the device still has its old type. Cancel is only ever set to true here, and up to
// two questions may follow one another; a No to either stops the change.
void TDeviceChangeRules::CheckDeviceTypeChange(TPropDevice &Device, TDeviceTypes NewType, bool &Cancel)
{
    if (!MayChangeProject(FUser)) {
        Cancel = true;
        return;
    }
    const TDeviceTypes old = Device.Device_Type();
    if (NewType == old)
        return;
    // Only the lowest zone is looked up, so a device in zones 3 and 5 is announced as leaving zone
    // 3.
    const int zone = LowestZone(Device.Zone());
    if (zone > 0) {
        const bool remote = NewType == TDeviceTypes::dtRemote_Reset || NewType == TDeviceTypes::dtRemote_Drill ||
                            NewType == TDeviceTypes::dtRemote_Signal_Silence ||
                            NewType == TDeviceTypes::dtRemote_ACFail || NewType == TDeviceTypes::dtUnlatchOutputs;
        const bool output = Device.IsModule() && FDatabase.IsOutputType(Device.PanelModelID(), Ord(NewType));
        if (remote || output) {
            const QString text = TranslateText(QStringLiteral("Device %s will be removed from Zone %d. Continue?"))
                                     .replace(QStringLiteral("%s"), Device.GetEnumCaption(QStringLiteral("Model"), EnumName(Device.Model())))
                                     .replace(QStringLiteral("%d"), QString::number(zone));
            if (!Ask(text)) {
                Cancel = true;
                return;
            }
        }
    }
    const bool smokeHeat = old == TDeviceTypes::dtHeat_Smoke_Alarm || old == TDeviceTypes::dtHeat_Supv_Smoke_Latching ||
                           old == TDeviceTypes::dtHeat_Supv_Smoke_Non_Latching;
    const bool noSecondElement = NewType == TDeviceTypes::dtSmoke_Heat || NewType == TDeviceTypes::dtSmoke_Verified ||
                                 NewType == TDeviceTypes::dtSupervisory_Latching ||
                                 NewType == TDeviceTypes::dtSupervisory_Non_Latching;
    // Only this model going from a combined smoke and heat type to one of the listed types loses
    // its second element, whose zone and correlation inputs are handled below.
    if (Device.Model() != TDeviceModel::Wexo_M02 || !smokeHeat || !noSecondElement)
        return;
    const int secZone = LowestZone(Device.SecZone());
    const QString in2 = Device.Correlation_IN2();
    const bool inGroups = HasAnyBit(in2);
    // The second element is in no zone and no group, so there is nothing to ask about.
    if (secZone == 0 && !inGroups)
        return;
    QString text = TranslateText(QStringLiteral("%s Device at address %s will be removed from "));
    // The two "%s" are filled one by one by position, as a plain replace would put the model name
    // into both. For address 7 and second zone 3 the untranslated text reads "M02-SMOKE Device at
    // address 7 will be removed from Zone Number 3 Continue?".
    text.replace(text.indexOf(QStringLiteral("%s")), 2, SmokeElementName(Device.Model()));
    text.replace(text.indexOf(QStringLiteral("%s")), 2, QString::number(Device.Device_Address()));
    if (secZone > 0)
        text += TranslateText(QStringLiteral("Zone Number %s ")).replace(QStringLiteral("%s"), QString::number(secZone));
    if (inGroups)
        text += TranslateText(QStringLiteral("Correlation Group %s "))
                    .replace(QStringLiteral("%s"), BitStringToNumberList(MaskBits(in2)));
    text += TranslateText(QStringLiteral("Continue?"));
    if (!Ask(text)) {
        Cancel = true;
        return;
    }
    // Cleared only after consent, so a No leaves the second element's groups and zone as they
    // were.
    Device.SetCorrelation_IN2(QStringLiteral("0"));
    if (secZone > 0)
        Device.SetSecZone(0);
}

void TDeviceChangeRules::CheckFollowOptionChange(TPropDetector &Detector, TWexoBaseFollowOption NewOption, bool &Cancel)
{
    if (!MayChangeProject(FUser)) {
        Cancel = true;
        return;
    }
    // Correlation_OUT of "0" means no output is assigned. The question comes only when one is and
    // the option really changes to following head or riser.
    if ((NewOption == TWexoBaseFollowOption::foFollow_Head || NewOption == TWexoBaseFollowOption::foFollow_Riser) &&
        Detector.Correlation_OUT() != QLatin1String("0") && NewOption != Detector.Follow_Option())
        Cancel = !Ask(TranslateText(QStringLiteral("Device %s Base Type will be removed from its current Correlation output. Continue?"))
                          .replace(QStringLiteral("%s"), Detector.GetEnumCaption(QStringLiteral("Model"), EnumName(Detector.Model()))));
}

void TDeviceChangeRules::CheckBaseChange(TPropDetector &Detector, TWexoBaseType NewBase, bool &Cancel)
{
    if (!MayChangeProject(FUser)) {
        Cancel = true;
        return;
    }
    if (NewBase == Detector.Base())
        return;
    // Relay and sounder bases may keep their correlation output; a change to another base asks
    // first if one is assigned.
    if (NewBase != TWexoBaseType::Relay && NewBase != TWexoBaseType::Sounder &&
        Detector.Correlation_OUT() != QLatin1String("0")) {
        Cancel = !Ask(TranslateText(QStringLiteral("Device %s Base Type will be removed from its current Correlation output. Continue?"))
                          .replace(QStringLiteral("%s"), Detector.GetEnumCaption(QStringLiteral("Model"), EnumName(Detector.Model()))));
        if (Cancel)
            return;
    }
    // An accepted base change resets the follow option, for relay and sounder bases too. Its hook
    // is taken off so that this write does not run CheckFollowOptionChange, and the guard puts it
    // back however the method ends.
    auto check = std::exchange(Detector.OnBeforeFollowChange, nullptr);
    const auto reattach = qScopeGuard([&] { Detector.OnBeforeFollowChange = std::move(check); });
    Detector.SetFollow_Option(TWexoBaseFollowOption::foFollow_None);
}

} // namespace qorv

#include "moc_DeviceChangeRules.cpp"
