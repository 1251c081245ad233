#pragma once
// A loop device of an addressable panel: the common part of detectors and modules.
//
// Its published properties are the inspector rows of a device; its device fields (DeviceFields.def)
// are never shown but travel to and from the device's element through the owner's field callbacks,
// which also carry the loop number and the device address. A device without owner (a database
// prototype, a validation finding) works on its cached values alone.
#include "panels/DeviceFieldKinds.h"
#include "properties/DeviceEnums.h"
#include "properties/PropTovraNotifications.h"

#include <QIODevice>

#include <functional>

namespace qorv {

#define QORV_PROPERTIES_TPropDevice(P, C, R)  \
    P(TDeviceModel, Model)                    \
    C(TDeviceTypes, Device_Type)              \
    P(int, Device_Address)                    \
    P(QString, Serial_Number)                 \
    P(QString, Message_Line_1)                \
    P(QString, Message_Line_2)                \
    P(int, Coder1)                            \
    P(int, Coder2)                            \
    P(int, Coder3)                            \
    P(int, Coder4)                            \
    P(QString, Byte_Pool)                     \
    C(TDeviceTypes, Operation)                \
    P(TNoYes, AltOperation)

class TPropDevice;

// The owner's field callbacks: (device, loop, text, name, device address).
using TDeviceFieldGetEvent =
    std::function<void(TPropDevice *Sender, int Loop, QString &Text, const QString &Name, int Address)>;
// Returns true when the owner handled the name; the device ignores it.
using TDeviceFieldSetEvent =
    std::function<bool(TPropDevice *Sender, int Loop, const QString &Text, const QString &Name, int Address)>;
// Asked before a new value is stored; Cancel true refuses it.
template <class V>
using TBeforeChangeEvent = std::function<void(TPropDevice *Sender, V NewValue, bool &Cancel)>;
using TSerialInUseEvent = std::function<bool(TPropDevice *Sender, const QString &SerialText)>;

class TPropDevice : public TPropTovraNotifications
{
    QORV_PUBLISHED(TPropDevice, TPropTovraNotifications)
public:
    enum class TDeviceKind { Plain, Detector, Module };

    explicit TPropDevice(const TPropClass &cls = Class(), TDeviceKind kind = TDeviceKind::Plain);
    // Marks the constructors of a device that is about to be made a copy of a prototype (AssignFrom).
    struct TPrototypeTag
    {
    };

    // ---- Device fields ----
#define QORV_DEVICE_FIELD(Kind, Name)                                                               \
    device_field::Kind::T Name() { return ReadField<device_field::Kind>(QStringLiteral(#Name), F##Name); } \
    void Set##Name(device_field::Kind::T value)                                                     \
    {                                                                                               \
        F##Name = value;                                                                            \
        if (FieldSetter())                                                                          \
            SetField(QStringLiteral(#Name), device_field::Kind::Text(value));                       \
    }
#include "panels/DeviceFields.def"
#undef QORV_DEVICE_FIELD
    // Whether the device type reports as an input; writing it shows Coder1 (true) or hides it.
    bool IsInput() { return ReadField<device_field::TrueText>(QStringLiteral("IsInput"), FIsInput); }
    void SetIsInput(bool value);

    // ---- Binding ----
    TDeviceFieldGetEvent OnGetDetectorField;
    TDeviceFieldSetEvent OnSetDetectorField;
    TDeviceFieldGetEvent OnGetModuleField;
    TDeviceFieldSetEvent OnSetModuleField;
    TBeforeChangeEvent<TDeviceTypes> OnBeforeTypeChange;
    TSerialInUseEvent OnSerialInUse;

    int LoopNumber() const { return FLoopNumber; }
    void SetLoopNumber(int Loop) { FLoopNumber = Loop; }
    bool IsDetector() const { return FKind == TDeviceKind::Detector; }
    bool IsModule() const { return FKind == TDeviceKind::Module; }

    // Asks the owner for a field through the callback of the device's class; false when none is bound.
    bool GetField(const QString &Name, QString &Text);
    // Tells the owner a field's new text; nothing when no callback is bound.
    void SetField(const QString &Name, const QString &Text);
    // The published property Name as text, as DoChange reads it.
    QString GetValueText(const QString &Name) { return GetPropText(Name); }

    void DoChange(const QString &Name) override;
    bool DoGetValue(const QString &Name, QString &ValueText) override;
    // Copies a device of the same class: the published properties and marks, then the device fields
    // through their setters (the mapping counters and the start address excepted).
    void AssignFrom(TPropBase &Source) override;
    bool IsValueInUse(const QString &Name, const QString &ValueText) override;
    QString GetHelpUrl(const QString &Name) override;

    virtual bool IsOutput() { return Is_output(); }
    // Runs after Device_Type or Operation took another value.
    virtual void DeviceTypeChanged(TDeviceTypes OldType, TDeviceTypes NewType);
    // Copies what this device reported about itself onto Target (the loop map accepting a mapped
    // device into the configured one). Throws qorv::Exception, before anything is written, when
    // Target is a detector or a module and this device is not of the same class.
    virtual void CopyDeviceFields(TPropDevice *Target);

    void MarkDirty(bool Flag) { SetDirty(Flag ? 1 : 0); }
    bool IsDirty() { return Dirty() == 1; }
    // The option byte the panel last reported for the device (a sounder or relay base's follow
    // code): kept with the object while it lives, never written to the document.
    quint8 OptionByte = 0;
    // The cached device type is one of the latched outputs.
    bool IsLatchedOutput() const;
    // Numbers every row (loop, device address, position) and binds Handler as its getter or setter.
    void BindRowGetters(const TGetValueEvent &Handler);
    void BindRowSetters(const TChangeEvent &Handler);

protected:
    // A device of class cls (Prototype's, or the registrations fail) that takes the prototype's
    // registrations and notification rows as they stand instead of making its own: what AssignFrom
    // would leave of them in any case. Devices are made from their model's prototype by the hundred.
    TPropDevice(const TPropClass &cls, const TPropDevice &Prototype, TPrototypeTag);
    bool CachedIs_output() const { return FIs_output; }
    // The class check of CopyDeviceFields.
    void RequireSameClass(const TPropDevice *Target) const;

private:
    template <class Kind>
    typename Kind::T ReadField(const QString &name, typename Kind::T &cache)
    {
        QString text;
        if (GetField(name, text))
            cache = Kind::Read(text, cache);
        return cache;
    }
    const TDeviceFieldSetEvent *FieldSetter() const;
    TDeviceTypes ReadType(TDeviceTypes &field, const QString &name);
    void StoreType(TDeviceTypes &field, TDeviceTypes value, const QString &name);
    // Numbers every row: the device's loop, its address and the row's position.
    void NumberRows() { TPropTovraNotifications::NumberRows(FLoopNumber, FDevice_Address); }

#define QORV_DEVICE_FIELD(Kind, Name) device_field::Kind::T F##Name{};
#include "panels/DeviceFields.def"
#undef QORV_DEVICE_FIELD
    bool FIsInput = false;
    int FLoopNumber = 0;
    TDeviceKind FKind;
};

// Parent when 0 < Parent < Address, else Child when 0 < Child < Address, else Address: the lower
// address of a two-address pair.
int PairStartAddress(int Address, int Parent, int Child);
// Every byte from the stream's position to its end as two upper-case hex digits.
QString StreamToHex(QIODevice &Stream);
// The device types 5, 6, 15 and 16 have no second input: Correlation_IN2 "0", SecZone 0.
void ResetCorrelationIn2ForDeviceType(TPropRelation &Relation, int DeviceType);
void ResetSecZoneForDeviceType(TPropRelation &Relation, int DeviceType);

} // namespace qorv
