#pragma once
// The property-object base: a view onto values that its owner keeps.
//
// Each published property is backed by a field. A getter first pulls the current value from the
// owner (Refresh), a setter stores and then reports the value (Changed); values cross to the owner
// as text, addressed by name. Besides the values the object carries the metadata that the
// inspector and the editors read: display order, captions, marks, limits, error texts, help pages.
// Property objects are plain C++ objects: the creator owns them.
#include "properties/PropClass.h"
#include "properties/PropMetadata.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace qorv {

class TPropBase
{
public:
    // Sender is the property object.
    using TChangeEvent = std::function<void(TPropBase *Sender, const QString &Name, const QString &ValueText)>;
    using TGetValueEvent = std::function<void(TPropBase *Sender, const QString &Name, QString &ValueText)>;
    // Sender is the property object, or the editor that asks.
    using TValidateEvent = std::function<bool(const void *Sender, const QString &Name)>;
    using TNotifyEvent = std::function<void(TPropBase *Sender)>;

    // Subclasses pass their own Class() down, so the object knows its published properties from
    // the start (the visible list is built here).
    explicit TPropBase(const TPropClass &cls = Class());
    virtual ~TPropBase();
    TPropBase(const TPropBase &) = delete;
    TPropBase &operator=(const TPropBase &) = delete;

    // The base publishes nothing of its own.
    static const TPropClass &Class();
    const TPropClass &PropClass() const { return *FClass; }

    // The object's name (the inspector's title) and a free integer of the creator's.
    const QString &Name() const { return FName; }
    void SetName(const QString &name) { FName = name; }
    int Tag() const { return FTag; }
    void SetTag(int tag) { FTag = tag; }

    // ---- Binding to the owner ----
    TChangeEvent OnChange;
    TGetValueEvent OnGetValue;
    TValidateEvent OnValidate;
    TNotifyEvent OnPropertyListChanged;

    // Reports the property Name, read back as text, to the owner.
    virtual void DoChange(const QString &Name);
    // Asks the owner for the value of Name; false when no owner callback is bound.
    virtual bool DoGetValue(const QString &Name, QString &ValueText);
    // Reports a stored value; the result of validation (true when it is off or fails).
    virtual bool Changed(const QString &Name);
    // Pulls the value of Name from the owner into its field; failures keep the field.
    virtual void Refresh(const QString &Name);
    // The OnValidate check of a changed property (true when there is none).
    virtual bool Validate(const QString &Name);
    // Copies the values and the captions and marks of an object of the same class.
    virtual void AssignFrom(TPropBase &Source);
    virtual bool NeedsUniqueCheck(const QString &Name);
    virtual bool IsValueInUse(const QString &Name, const QString &ValueText);
    virtual QString GetHelpUrl(const QString &Name);
    virtual QString GetErrorText(const QString &Name, int Code);

    bool ValidateOnChange() const { return FValidateOnChange; }
    void SetValidateOnChange(bool enabled) { FValidateOnChange = enabled; }
    const QString &LastChangedName() const { return FLastChangedName; }

    // ---- Name-addressed access (names match without regard to case) ----
    const TPropInfo *FindProperty(QStringView Name) const { return FClass->Find(Name); }
    // The value as text, through the published getter (what DoChange reports). Throws
    // qorv::Exception for a name that is not published.
    QString GetPropText(const QString &Name);
    // Sets the property from text through its setter. Throws EConvertError for a text that does
    // not convert, qorv::Exception for a name that is not published or has no setter.
    void SetPropText(const QString &Name, const QString &Text);
    // Appends the published names: ancestors first, each class in declaration order.
    void ListPublishedProperties(QStringList &List) const;

    // ---- Metadata: registration (throws qorv::Exception for a name the class does not publish) ----
    void AddPropertyOrder(const QString &Name);
    void RebuildPropertyList();
    void SetPropCaption(const QString &Name, const QString &Caption);
    void SetEnumCaption(const QString &Name, const QString &Value, const QString &Caption);
    void SetEditorKind(const QString &Name, quint8 Kind);
    void SetReadOnly(const QString &Name);
    void SetWritable(const QString &Name);
    void SetAllReadOnly();
    void SetAllWritable();
    void SetAlwaysReadOnly(const QString &Name);
    void ExcludeEnumValue(const QString &Name, const QString &Value);
    void IncludeEnumValue(const QString &Name, const QString &Value);
    void ExcludeAllEnumValues(const QString &Name);
    void SetEnumSorted(const QString &Name, bool On);
    void HideProperty(const QString &Name);
    void SetPropertyVisible(const QString &Name, bool Visible);
    void HideAllProperties();
    void SetMaxLength(const QString &Name, int N);
    void SetMinLength(const QString &Name, int N);
    void SetMinValue(const QString &Name, int N);
    void SetMaxValue(const QString &Name, int N);
    void SetErrorText(const QString &Name, int Code, const QString &Text);

    // ---- Metadata: queries (defaults for a name that has nothing registered or is not published) ----
    static constexpr int NoMinLength = -2147483647;

    int GetPropertyCount() const { return int(FVisible.size()); }
    // Throws qorv::Exception outside 0 .. GetPropertyCount() - 1.
    QString GetPropertyName(int I) const;
    bool IsHidden(const QString &Name) const;
    bool IsReadOnly(const QString &Name) const;
    bool IsAlwaysReadOnly(const QString &Name) const;
    bool IsEnumValueExcluded(const QString &Name, const QString &Value) const;
    bool IsEnumSorted(const QString &Name) const;
    quint8 GetEditorKind(const QString &Name) const;
    int GetMaxLength(const QString &Name, int Default) const;
    int GetMinLength(const QString &Name) const;
    int GetMinValue(const QString &Name) const;
    int GetMaxValue(const QString &Name) const;
    bool HasLengthLimit(const QString &Name) const;
    bool HasValueRange(const QString &Name) const;
    // The registered caption, else Name with "_" shown as blanks (then registered).
    QString GetPropCaption(const QString &Name);
    // The registered caption of a value, else the value with "_" shown as blanks (then registered).
    QString GetEnumCaption(const QString &Name, const QString &Value);
    // The value whose registered caption is exactly Caption; else Caption itself.
    QString EnumValueFromCaption(const QString &Name, const QString &Caption) const;

protected:
    // The getter and setter of a published property (what the generated accessors do).
    template <class F>
    F Read(const F &field, const QString &ownerName)
    {
        Refresh(ownerName);
        return field;
    }
    template <class F>
    void Store(F &field, std::type_identity_t<F> value, const QString &ownerName)
    {
        field = std::move(value);
        Changed(ownerName);
    }
    QString FHelpFolder;      // "Tovra\", "Kelm_CONV\", ...
    QString FHelpTopicPrefix; // "Panel_", "Dialer_", ...

private:
    const TPropClass *FClass;
    QString FName;
    int FTag = 0;

    QStringList FVisible;
    QStringList FOrder;
    std::vector<TPropMetadata> FMetadata; // one record per published property, in the class's order

    bool FValidateOnChange = true;
    bool FInChange = false;
    bool FLoading = false;
    QString FLastChangedName;

    const TPropInfo &RequireProperty(const QString &Name) const;
    // The record of a published property (any letter case); registration throws qorv::Exception
    // naming the class and the name for a name the class does not publish, queries get null.
    TPropMetadata &Metadata(const QString &Name);
    const TPropMetadata *FindMetadata(QStringView Name) const;
    TPropMetadata *FindMetadata(QStringView Name);
    void FirePropertyListChanged();
};

} // namespace qorv
