/*
 * Decides what a comparison of a panel device with its project counterpart displays and permits;
 * the functions keep no state between calls. A value's text goes from the property through its
 * caption and the N/A replacement to translation, while check boxes take a separate path through
 * their ticked state. Row colours are chosen from the two texts passed in. The remaining rules
 * narrow the project devices that can be chosen and hand the panel device's identity to one of
 * them.
 */
#include "diagnostics/windows/ActualExpectedRules.h"

#include "diagnostics/mapping/ShortAddresses.h"
#include "diagnostics/windows/MapRules.h"
#include "foundation/Common.h"
#include "panels/TovraPanel.h"
#include "properties/inspector/InspectorCells.h"

namespace qorv {

namespace {

const QString NotApplicable = QStringLiteral("N/A");

bool IsIdentityProperty(const QString &Name)
{
    return Name == QLatin1String("Device_Address") || Name == QLatin1String("Serial_Number")
           || Name == QLatin1String("Model") || Name == QLatin1String("Device_Type");
}

} // namespace

QString NotApplicableText(const QString &Name, const QString &Text, TPropDevice &Device)
{
    const TDeviceTypes type = Device.Device_Type();
    const bool supervisoryHeat = type == TDeviceTypes::dtHeat_Supv_Smoke_Latching
                                 || type == TDeviceTypes::dtHeat_Supv_Smoke_Non_Latching;
    const bool verifiedSmoke = type == TDeviceTypes::dtSmoke_Verified;
    if ((Name == QLatin1String("AltOperation") && supervisoryHeat)
        || ((Name == QLatin1String("Verification") || Name == QLatin1String("Alt_Verification")) && verifiedSmoke))
        return TranslateText(QStringLiteral("No"));
    return Text;
}

QString DisplayText(TPropDevice &Device, const QString &Name)
{
    if (!Device.FindProperty(Name))
        return {};
    const QString caption = Device.GetEnumCaption(Name, Device.GetPropText(Name));
    // The test needs the caption before translation, because NotApplicable holds the untranslated
    // text. Translating is therefore left to ComparisonValueText, after this call.
    return caption == NotApplicable ? NotApplicableText(Name, caption, Device) : caption;
}

QString ComparisonValueText(TPropDevice &Device, const QString &Name)
{
    const TPropInfo *info = Device.FindProperty(Name);
    if (!info)
        return {};
    // The editor kind is checked before the property kind, so a memo shows its placeholder even
    // when it is a writable string. A check box gives no text because ComparisonBoxTicked supplies
    // its state.
    switch (EditorKindOf(Device, Name)) {
    case ekMemo:
        return TranslateText(QStringLiteral("(Memo)"));
    case ekDaylightSaving:
        return DaylightSavingText();
    case ekCheckBox:
        return {};
    default:
        break;
    }
    // Only a writable string skips caption and translation, so text entered by the user appears
    // exactly as stored.
    const bool isString = info->Kind == TPropKind::String || info->Kind == TPropKind::WideString;
    if (!isString || Device.IsReadOnly(Name))
        return TranslateText(DisplayText(Device, Name));
    return Device.GetPropText(Name);
}

bool ComparisonBoxTicked(TPropDevice &Device, const QString &Name)
{
    // A property the device lacks counts as unticked, and so does any value other than yes in
    // whatever letter case; ComparisonBoxClickValue then answers "Yes".
    return Device.FindProperty(Name) && Device.GetPropText(Name).toUpper() == QLatin1String("YES");
}

QString ComparisonBoxClickValue(TPropDevice &Device, const QString &Name)
{
    return ComparisonBoxTicked(Device, Name) ? QStringLiteral("No") : QStringLiteral("Yes");
}

bool IsRelayForSounder(const QString &Name, const QString &Actual, const QString &Expected)
{
    // The rule works in one direction only: Sounder on the panel against Relay in the project
    // remains a counted difference.
    return Name == QLatin1String("Base") && Actual == QLatin1String("Relay") && Expected == QLatin1String("Sounder");
}

TDescriptionColour DescriptionColour(const QString &Name, const QString &Actual, const QString &Expected)
{
    // The order matters: equal texts end the check first, then the tolerated Base pair, and only
    // real differences are split by kind. Differing Serial_Number texts give Red, Base with Relay
    // against Sounder gives Silver, and the same pair swapped gives Yellow.
    if (Actual == Expected)
        return TDescriptionColour::Grid;
    if (IsRelayForSounder(Name, Actual, Expected))
        return TDescriptionColour::Silver;
    return IsIdentityProperty(Name) ? TDescriptionColour::Red : TDescriptionColour::Yellow;
}

TComparisonButtons ComparisonButtons(TPropDevice *Actual, const QStringList &Releasing)
{
    TComparisonButtons buttons;
    // Detectors and other objects that are no modules leave here too, with both buttons enabled by
    // default.
    if (!Actual || !Actual->IsModule())
        return buttons;
    const bool secondAddress = Actual->Parent_Address() != 0;
    const bool releasing = Actual->Model() == TDeviceModel::Wexo_M43;
    buttons.AcceptActual = !secondAddress && !releasing;
    // The group list is consulted only for a releasing module that is no second address; other
    // modules do not depend on Releasing.
    buttons.SelectExpected =
        !secondAddress && (!releasing || IsFirstOfReleasingGroup(Releasing, Actual->Serial_Number()));
    return buttons;
}

std::vector<TPropDevice *> SelectExpectedCandidates(int Loop, TTovraPanel &Expected, TPropDevice &Actual)
{
    std::vector<TPropDevice *> list;
    const TTovraDevices &devices = Expected.Devices();
    const TDeviceModel model = Actual.Model();
    for (int i = 0; i < devices.DeviceCount(Loop); ++i) {
        TPropDevice *device = devices.DeviceAt(Loop, i);
        if (!device || device->Model() != model)
            continue;
        // These limits apply to modules alone. A detector of the same model is offered whatever
        // its address.
        if (device->IsModule()) {
            if (device->Parent_Address() != 0)
                continue;
            if (model == TDeviceModel::Wexo_M43 && device->Device_Address() != device->Start_Address())
                continue;
            if (IsZoneInterfaceModel(Ord(model)) && device->Device_Address() != Actual.Device_Address())
                continue;
        }
        list.push_back(device);
    }
    return list;
}

QStringList SelectExpectedRow(TPropDevice &Device)
{
    return {QString::number(Device.Device_Address()), Device.Serial_Number(), Device.Message_Line_1(),
            Device.Message_Line_2()};
}

void CopyIdentity(TPropDevice &Actual, TPropDevice &Expected, bool MatchByAddress)
{
    int shortAddress = Actual.Short_Address();
    // With serial matching, short address 5 moved from device address 12 to 20 is stored as
    // 0x80000005, and AssignShortAddresses later looks for a new number and releases 5. The flag
    // is the sign bit of an int, hence the detour through unsigned.
    if (!MatchByAddress && Expected.Device_Address() != Actual.Device_Address())
        shortAddress = int(unsigned(shortAddress) | ShortAddressMovedFlag);
    Expected.SetSerial_Number(Actual.Serial_Number());
    Expected.SetShort_Address(shortAddress);
}

} // namespace qorv
