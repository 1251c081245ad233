/*
 * Implements a loop device whose field values are exchanged as text with an owner. Reads and
 * changes go to a detector or a module handler, chosen by the device's kind and addressed by loop
 * number, field name and device address; a plain device has no such exchange. Type changes pass a
 * veto and may clear the zone. A device can be duplicated as a whole from another one, or have its
 * fields laid over an existing device, which first takes on the defaults of the new model where
 * the models differ.
 */
#include "panels/PropDevice.h"

#include "foundation/Exception.h"
#include "panels/DefaultDevices.h"
#include "properties/HelpUrl.h"
#include "properties/PropLimits.h"

#include <QScopeGuard>

#include <cstdlib>
#include <utility>

namespace qorv {

namespace {

// In document order; the device images map the reporting blocks by position.
constexpr TDefaultNotification DeviceRows[] = {
    {"Active", "110", AllIPAccounts},  {"Alarm Verify", "118", AllIPAccounts},
    {"Disable", "500", AllIPAccounts}, {"Maintenance Alert", "393", AllIPAccounts},
    {"Pre Alarm", "118", AllIPAccounts}, {"Test", "614", AllIPAccounts},
    {"Trouble", "373", AllIPAccounts}, {"Active3", "200", AllIPAccounts},
};

} // namespace

// Builds a device with its full metadata: captions, limits, editors and hidden rows. A device made
// from a prototype uses the other constructor, which shares this metadata instead of building it
// again.
TPropDevice::TPropDevice(const TPropClass &cls, TDeviceKind kind)
    : TPropTovraNotifications(cls, DeviceRows), FKind(kind)
{
    FHelpTopicPrefix = QStringLiteral("Device_");
    FSerial_Number = QStringLiteral("0000000000");
    FByte_Pool = QString(96, QLatin1Char('0'));
    NumberRows();

    SetReadOnly("Model");
    SetReadOnly("Operation");
    HideProperty("Byte_Pool");
    SetEditorKind("Coder1", 7);
    SetPropCaption("Coder1", "Coder");
    for (const char *name : {"Coder2", "Coder3", "Coder4"})
        HideProperty(name);
    SetPropCaption("Device_Address", "Device Address");
    // The limits cover all four coders, including the three hidden ones. Two characters are enough
    // for the upper bound of 99.
    for (const char *name : {"Coder1", "Coder2", "Coder3", "Coder4"}) {
        SetMaxLength(name, 2);
        SetValueRange(*this, name, 0, 99, "Value must be between %d and %d");
    }
    SetMaxLength("Message_Line_1", 20);
    SetMaxLength("Message_Line_2", 20);
    SetMaxLength("Serial_Number", 10);
    SetEditorKind("Serial_Number", 17);
    // Together with the maximum above this fixes the length at exactly 10, which the default of
    // ten zeros meets.
    SetMinLength("Serial_Number", 10);
    SetErrorText("Serial_Number", 0, "Serial number must be 10 digits");
    SetErrorText("Serial_Number", 3, "Duplicate Serial Number");
    SetEnumSorted("Device_Type", true);
}

// Takes the kind, the notifications and the metadata from Prototype. The serial number and byte
// pool start at the same defaults as in the other constructor; Prototype's own values for them are
// not copied here.
TPropDevice::TPropDevice(const TPropClass &cls, const TPropDevice &Prototype, TPrototypeTag)
    : TPropTovraNotifications(cls, TMarksSharedTag{}), FKind(Prototype.FKind)
{
    FHelpTopicPrefix = QStringLiteral("Device_");
    FSerial_Number = QStringLiteral("0000000000");
    FByte_Pool = QString(96, QLatin1Char('0'));
    CopyNotificationsOf(Prototype);
    ShareMetadata(Prototype);
    NumberRows();
}

// The owner is told on every call, also when the value stays the same. Without a bound handler
// only the cached flag and the visibility of Coder1 change.
void TPropDevice::SetIsInput(bool value)
{
    FIsInput = value;
    SetField(QStringLiteral("IsInput"), device_field::TrueText::Text(value));
    // Coders report inputs only.
    SetPropertyVisible(QStringLiteral("Coder1"), value);
}

// False means that no owner was asked, and Text is then untouched. Once a handler is bound the
// result is true whatever the handler does.
bool TPropDevice::GetField(const QString &Name, QString &Text)
{
    const TDeviceFieldGetEvent &handler = IsDetector() ? OnGetDetectorField : OnGetModuleField;
    if (FKind == TDeviceKind::Plain || !handler)
        return false;
    // Cleared first, so a handler that writes nothing yields an empty text and not what the caller
    // passed in.
    Text.clear();
    handler(this, FLoopNumber, Text, Name, FDevice_Address);
    return true;
}

// Null for a plain device or an unset handler; SetField and DoChange both use this as their test
// for being bound.
const TDeviceFieldSetEvent *TPropDevice::FieldSetter() const
{
    // Both events have the same type, so the reference binds to the member itself and its address
    // stays valid after the return. A copy here would leave the caller with a dangling pointer.
    const TDeviceFieldSetEvent &handler = IsDetector() ? OnSetDetectorField : OnSetModuleField;
    return FKind != TDeviceKind::Plain && handler ? &handler : nullptr;
}

void TPropDevice::SetField(const QString &Name, const QString &Text)
{
    if (const TDeviceFieldSetEvent *handler = FieldSetter())
        (*handler)(this, FLoopNumber, Text, Name, FDevice_Address);
}

void TPropDevice::DoChange(const QString &Name)
{
    // Unbound (a prototype and its copies while they are made), nothing is read back.
    if (FieldSetter())
        SetField(Name, GetPropText(Name));
}

bool TPropDevice::DoGetValue(const QString &Name, QString &ValueText)
{
    return GetField(Name, ValueText);
}

TDeviceTypes TPropDevice::ReadType(TDeviceTypes &field, const QString &name)
{
    // A value pulled from the owner is never refused.
    TBeforeChangeEvent<TDeviceTypes> veto = std::exchange(OnBeforeTypeChange, nullptr);
    // Puts the handler back on every way out, also when the read throws. One handler serves both
    // Device_Type and Operation.
    const auto reattach = qScopeGuard([&] { OnBeforeTypeChange = std::move(veto); });
    return Read(field, name);
}

// Common path of Device_Type and Operation. The handler receives the device and the new value but
// not the property name, so both properties are vetoed alike.
void TPropDevice::StoreType(TDeviceTypes &field, TDeviceTypes value, const QString &name)
{
    bool cancel = false;
    if (OnBeforeTypeChange)
        OnBeforeTypeChange(this, value, cancel);
    if (cancel)
        return;
    // Remembered before Store overwrites the field. Writing the same type again is still stored,
    // but it does not count as a change and leaves the zone alone.
    const TDeviceTypes old = field;
    Store(field, value, name);
    if (old != value)
        DeviceTypeChanged(old, value);
}

TDeviceTypes TPropDevice::Device_Type()
{
    return ReadType(FDevice_Type, QStringLiteral("Device_Type"));
}

void TPropDevice::SetDevice_Type(TDeviceTypes value)
{
    StoreType(FDevice_Type, value, QStringLiteral("Device_Type"));
}

TDeviceTypes TPropDevice::Operation()
{
    return ReadType(FOperation, QStringLiteral("Operation"));
}

void TPropDevice::SetOperation(TDeviceTypes value)
{
    StoreType(FOperation, value, QStringLiteral("Operation"));
}

void TPropDevice::DeviceTypeChanged(TDeviceTypes, TDeviceTypes NewType)
{
    // Remote controls and the unlatch input belong to no zone.
    const int type = Ord(NewType);
    // The range is tested by ordinal with both ends included, so the enumerators between
    // dtRemote_Reset and dtRemote_ACFail must stay together; one inserted among them would lose
    // its zone too.
    if ((type >= Ord(TDeviceTypes::dtRemote_Reset) && type <= Ord(TDeviceTypes::dtRemote_ACFail)) ||
        NewType == TDeviceTypes::dtUnlatchOutputs)
        SetZone(0);
}

// A source that is not a device gives only what the base class copies. From a device, the values
// are passed on through the setters, apart from the loop number, which is written straight to its
// field.
void TPropDevice::AssignFrom(TPropBase &Source)
{
    TPropTovraNotifications::AssignFrom(Source);
    auto *source = dynamic_cast<TPropDevice *>(&Source);
    if (!source)
        return;
    FLoopNumber = source->FLoopNumber;
    SetDevTypeListID(source->DevTypeListID());
    SetDependentAddress(source->DependentAddress());
    SetNumberAddresses(source->NumberAddresses());
    SetModel(source->Model());
    SetPanelModelID(source->PanelModelID());
    SetModelID(source->ModelID());
    SetIsInput(source->IsInput());
    // IsOutput is virtual: a detector with a relay or sounder base answers true even when its own
    // flag is false, and the copy receives that answer as its flag.
    SetIs_output(source->IsOutput());
    SetFamily_Type(source->Family_Type());
    SetHardware_Type(source->Hardware_Type());
    SetPersonality(source->Personality());
    SetInput_Type(source->Input_Type());
    SetTrouble_Type(source->Trouble_Type());
    SetInput_2_Type(source->Input_2_Type());
    SetInput_3_Type(source->Input_3_Type());
    SetMod_Timers(source->Mod_Timers());
    SetMapped(source->Mapped());
    SetVerified(source->Verified());
    SetNode_Type(source->Node_Type());
    SetBalanced(source->Balanced());
    SetEOL_Anchor(source->EOL_Anchor());
    SetNext_Address(source->Next_Address());
    SetLevel(source->Level());
    SetM_Link_Id(source->M_Link_Id());
    SetCard_Address(source->Card_Address());
    SetProduction_Date(source->Production_Date());
    SetMaintenance_Date(source->Maintenance_Date());
    SetDirty(source->Dirty());
    SetCommunicating(source->Communicating());
    SetProgrammed(source->Programmed());
    SetInternal_Trouble_Bits(source->Internal_Trouble_Bits());
    SetState_Bits(source->State_Bits());
    SetParent_Address(source->Parent_Address());
    SetChild_Address(source->Child_Address());
    SetShort_Address(source->Short_Address());
    SetAltOperation(source->AltOperation());
    SetAlt_Personality(source->Alt_Personality());
    SetCoLifeTime(source->CoLifeTime());
    SetAlt_Input_Type(source->Alt_Input_Type());
    SetAlt_Input_3_Type(source->Alt_Input_3_Type());
}

bool TPropDevice::IsValueInUse(const QString &Name, const QString &ValueText)
{
    // Only the serial number can be in use, and without a handler no number counts as a duplicate.
    return Name == QLatin1String("Serial_Number") && OnSerialInUse && OnSerialInUse(this, ValueText);
}

QString TPropDevice::GetHelpUrl(const QString &Name)
{
    FHelpTopicPrefix = QStringLiteral("Device_");
    if (Name != QLatin1String("Model") && Name != QLatin1String("Device_Type"))
        return TPropTovraNotifications::GetHelpUrl(Name);
    // The page of the model: its caption without the family's prefix.
    QString model = GetEnumCaption(QStringLiteral("Model"), EnumName(Model()));
    // Each prefix is looked for anywhere in the caption, in any letter case, and its first
    // occurrence is removed. A caption Wexo_M43 gives M43, so the Model page becomes
    // Device_Model_M43.
    for (const QLatin1String prefix : {QLatin1String("Wexo_"), QLatin1String("Tarn_")}) {
        const qsizetype at = model.indexOf(prefix, 0, Qt::CaseInsensitive);
        if (at >= 0)
            model.remove(at, prefix.size());
    }
    // The model sold as P87 keeps the device-type pages of M87.
    if (model == QLatin1String("P87") && Name == QLatin1String("Device_Type"))
        model = QStringLiteral("M87");
    // For the caption P87 the Device_Type page is Device_Device_Type_M87, while its Model page
    // keeps P87.
    return EmbeddedHelpUrl(FHelpFolder + QStringLiteral("Device_") + Name + QLatin1Char('_') + model);
}

// Compares the kinds only and lets a null Target pass, so callers still have to test for null
// before using it.
void TPropDevice::RequireSameClass(const TPropDevice *Target) const
{
    if (Target && Target->FKind != FKind)
        throw Exception(QStringLiteral("Invalid class typecast"));
}

void TPropDevice::CopyDeviceFields(TPropDevice *Target)
{
    if (!Target)
        return;
    // Another model turns the target into a fresh device of that model first. The defaults must
    // come before the copies further down, so that the source's values win where both set a field.
    if (Target->Model() != Model()) {
        Target->SetModel(Model());
        Target->SetModelID(ModelID());
        Target->SetPanelModelID(PanelModelID());
        Target->SetDevice_Type(Device_Type());
        Target->HideAllProperties();
        if (DefaultDevices) {
            // Tells ApplyDefaults which address of a multi-address device this is. An M43 starting
            // at 10 with device address 12 gives |12 - 10| + 1 = 3; another model gives 2 when it
            // has a parent and 1 otherwise. The target's own addresses are used, before the block
            // below can replace them.
            int address = 1;
            if (Target->Model() == TDeviceModel::Wexo_M43)
                address = std::abs(Target->Device_Address() - Target->Start_Address()) + 1;
            else if (Target->Parent_Address() != 0)
                address = 2;
            DefaultDevices->ApplyDefaults(*Target, address);
        }
    }
    // The target takes over the source's device address only when the parent or child link
    // differs. Between two devices with equal links, such as two without partners, the target
    // keeps its own address.
    if (Parent_Address() != Target->Parent_Address() || Child_Address() != Target->Child_Address()) {
        Target->SetChild_Address(Child_Address());
        Target->SetParent_Address(Parent_Address());
        Target->SetStart_Address(Parent_Address());
        Target->SetDevice_Address(Device_Address());
    }
    Target->SetModel(Model());
    Target->SetShort_Address(Short_Address());
    Target->SetFamily_Type(Family_Type());
    Target->SetHardware_Type(Hardware_Type());
    Target->SetPersonality(Personality());
    Target->SetLevel(Level());
    Target->SetM_Link_Id(M_Link_Id());
    Target->SetCommunicating(Communicating());
    Target->SetProgrammed(Programmed());
    Target->SetCard_Address(Card_Address());
    Target->SetLoopNumber(FLoopNumber);
    Target->SetProduction_Date(Production_Date());
    Target->SetMaintenance_Date(Maintenance_Date());
    Target->SetDirty(Dirty());
    Target->SetNext_Address(Next_Address());
    Target->SetMod_Timers(Mod_Timers());
    Target->SetSerial_Number(Serial_Number());
    Target->SetInternal_Trouble_Bits(Internal_Trouble_Bits());
    Target->SetState_Bits(State_Bits());
    // This passes StoreType, so the veto handler may refuse the type, and a change to a remote
    // control or the unlatch input sets the target's zone to 0.
    Target->SetDevice_Type(Device_Type());
    Target->SetMapped(Mapped());
    Target->SetVerified(Verified());
    Target->SetNode_Type(Node_Type());
    Target->SetBalanced(Balanced());
    Target->SetEOL_Anchor(EOL_Anchor());
    Target->SetMessage_Line_1(Message_Line_1());
    Target->SetMessage_Line_2(Message_Line_2());
    Target->SetMapping_Message_Counter(Mapping_Message_Counter());
    Target->SetResponse_Current(Response_Current());
    Target->SetDaily_Retries(Daily_Retries());
    Target->SetHourly_Retries(Hourly_Retries());
    Target->SetAltOperation(AltOperation());
    Target->SetCoLifeTime(CoLifeTime());
}

// Judges by the cached type without asking the owner. The test is an ordinal range with both ends
// included, so the latched types must stay together in the enumeration.
bool TPropDevice::IsLatchedOutput() const
{
    const int type = Ord(FDevice_Type);
    return type >= Ord(TDeviceTypes::dtContinuous_Non_Silenceable_Latched) &&
           type <= Ord(TDeviceTypes::dtRelay_Non_Silence_NC_Latched);
}

void TPropDevice::BindRowGetters(const TGetValueEvent &Handler)
{
    // The rows are numbered before the handler is bound, so the numbers are in place by the time
    // it can be called; BindRowSetters keeps the same order.
    NumberRows();
    TPropTovraNotifications::BindRowGetters(Handler);
}

void TPropDevice::BindRowSetters(const TChangeEvent &Handler)
{
    NumberRows();
    TPropTovraNotifications::BindRowSetters(Handler);
}

// Gives the address at which a pair starts; 0 stands for no partner. Address 6 with parent 5
// starts at 5, and address 5 with child 6 starts at 5 as well. The parent is tested first, so
// address 9 with parent 7 and child 3 gives 7.
int PairStartAddress(int Address, int Parent, int Child)
{
    if (Parent > 0 && Parent < Address)
        return Parent;
    if (Child > 0 && Child < Address)
        return Child;
    return Address;
}

// Reads from the stream's current position to its end and leaves it there; the caller must have
// opened it for reading. Each byte becomes two upper-case digits, so the bytes 10 and 255 give
// 0AFF, and no data gives an empty string.
QString StreamToHex(QIODevice &Stream)
{
    return QString::fromLatin1(Stream.readAll().toHex().toUpper());
}

namespace {

// One list of types serves both resets below, so the second input's correlation and the second
// zone are cleared for the same types.
bool ClearsSecondInputs(int DeviceType)
{
    return DeviceType == 5 || DeviceType == 6 || DeviceType == 15 || DeviceType == 16;
}

} // namespace

// Type 5 sets the second input correlation to "0", while type 7 leaves the relation as it is.
void ResetCorrelationIn2ForDeviceType(TPropRelation &Relation, int DeviceType)
{
    if (ClearsSecondInputs(DeviceType))
        Relation.SetCorrelation_IN2(QStringLiteral("0"));
}

// Does the same for the second zone, where 0 is the cleared value; the two resets are independent
// and can run in either order.
void ResetSecZoneForDeviceType(TPropRelation &Relation, int DeviceType)
{
    if (ClearsSecondInputs(DeviceType))
        Relation.SetSecZone(0);
}

} // namespace qorv
