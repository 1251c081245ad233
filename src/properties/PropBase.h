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
#include <memory>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

namespace qorv {

// Editor kinds a property set registers with SetEditorKind (0, the kind chosen by type, is the default).
namespace EditorKind {
inline constexpr quint8 Memo = 1;
inline constexpr quint8 ModemPhone = 3;
inline constexpr quint8 Hex = 4;
inline constexpr quint8 Date = 5;
inline constexpr quint8 Time = 6;
inline constexpr quint8 Coder = 7;
inline constexpr quint8 HexWithZ = 11;
inline constexpr quint8 Cid = 12;
inline constexpr quint8 DaylightSaving = 14;
inline constexpr quint8 ObjectName = 16;
} // namespace EditorKind


class TPropBase
{
public:
    // Sender is the property object. A change handler answers true when it knew the name; the
    // setters do not look at the answer.
    using TChangeEvent = std::function<bool(TPropBase *sender, const QString &name, const QString &valueText)>;
    using TGetValueEvent = std::function<void(TPropBase *sender, const QString &name, QString &valueText)>;
    // Sender is the property object, or the editor that asks.
    using TValidateEvent = std::function<bool(const void *sender, const QString &name)>;
    using TNotifyEvent = std::function<void(TPropBase *sender)>;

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
    virtual void DoChange(const QString &name);
    // Asks the owner for the value of Name; false when no owner callback is bound.
    virtual bool DoGetValue(const QString &name, QString &valueText);
    // Reports a stored value; the result of validation (true when it is off or fails).
    virtual bool Changed(const QString &name);
    // Pulls the value of Name from the owner into its field; failures keep the field.
    virtual void Refresh(const QString &name);
    // The OnValidate check of a changed property (true when there is none).
    virtual bool Validate(const QString &name);
    // Copies the values and the captions and marks of an object of the same class.
    virtual void AssignFrom(TPropBase &source);
    // AssignFrom for an object being made, that no owner or edit observer knows yet: its stores
    // are not reported (they are no edit of anything), as a value read back from the owner is not.
    void AssignWhileMade(TPropBase &source);
    virtual bool NeedsUniqueCheck(const QString &name);
    virtual bool IsValueInUse(const QString &name, const QString &valueText);
    virtual QString GetHelpUrl(const QString &name);
    virtual QString GetErrorText(const QString &name, int code);
    // Whether the secret Name holds nothing: shown empty then, not masked. An object that never
    // gives its secret out answers from where it keeps it.
    virtual bool IsSecretEmpty(const QString &name) { return GetPropText(name).isEmpty(); }

    bool ValidateOnChange() const { return FValidateOnChange; }
    void SetValidateOnChange(bool enabled) { FValidateOnChange = enabled; }
    const QString &LastChangedName() const { return FLastChangedName; }

    // ---- Name-addressed access (names match without regard to case) ----
    const TPropInfo *FindProperty(QStringView name) const { return FClass->Find(name); }
    // The value as text, through the published getter (what DoChange reports). Throws
    // qorv::Exception for a name that is not published.
    QString GetPropText(const QString &name);
    // Sets the property from text through its setter. Throws EConvertError for a text that does
    // not convert, qorv::Exception for a name that is not published or has no setter.
    void SetPropText(const QString &name, const QString &text);
    // Appends the published names: ancestors first, each class in declaration order.
    void ListPublishedProperties(QStringList &list) const;

    // ---- Metadata: registration (throws qorv::Exception for a name the class does not publish) ----
    void AddPropertyOrder(const QString &name);
    void RebuildPropertyList();
    void SetPropCaption(const QString &name, const QString &caption);
    void SetEnumCaption(const QString &name, const QString &value, const QString &caption);
    // Many captions at once (MakeEnumCaptions); a property without captions yet shares the list, so
    // that every object given one table's captions holds one copy of them.
    void SetEnumCaptions(const QString &name, const QList<TEnumCaption> &captions);
    // The calls by a property found already (FindProperty of this object), which a caller that
    // marks many rows of many objects finds once.
    void SetEnumCaptions(const TPropInfo &info, const QList<TEnumCaption> &captions);
    void SetEditorKind(const QString &name, quint8 kind);
    void SetReadOnly(const QString &name);
    void SetWritable(const QString &name);
    void SetAllReadOnly();
    void SetAllWritable();
    void SetAlwaysReadOnly(const QString &name);
    void ExcludeEnumValue(const QString &name, const QString &value);
    void IncludeEnumValue(const QString &name, const QString &value);
    // IncludeEnumValue of each value, at once.
    void IncludeEnumValues(const QString &name, const QList<TKeyedName> &values);
    void ExcludeAllEnumValues(const QString &name);
    // ExcludeAllEnumValues and then IncludeEnumValues, at once.
    void OfferOnlyEnumValues(const QString &name, const QList<TKeyedName> &values);
    void OfferOnlyEnumValues(const TPropInfo &info, const QList<TKeyedName> &values);
    void SetEnumSorted(const QString &name, bool on);
    // Both tell OnPropertyListChanged only when the visible list changes.
    void HideProperty(const QString &name);
    void SetPropertyVisible(const QString &name, bool visible);
    void SetPropertyVisible(const TPropInfo &info, bool visible);
    void HideAllProperties();
    // Runs Change, which changes no more than this object's marks (rows shown, values offered,
    // captions). Objects of a class that run the same Recipe from the same marks share the marks it
    // leaves: a panel's hundreds of devices apply a few lists. Recipe stands for one change for as
    // long as it lives. An object with marks of its own, or with a handler for its row list, runs
    // Change itself.
    void ChangeMarks(const std::shared_ptr<const void> &Recipe, const std::function<void()> &Change);
    void SetMaxLength(const QString &name, int n);
    void SetMinLength(const QString &name, int n);
    void SetMinValue(const QString &name, int n);
    void SetMaxValue(const QString &name, int n);
    void SetErrorText(const QString &name, int code, const QString &text);
    // Passcodes and access codes: a typed value must be digits only (a stored value still loads);
    // it is refused with the row's length text (error code 0).
    void SetDigitsOnly(const QString &name);
    // Passwords and pass codes: shown masked while they are not being edited, never logged. A
    // secret typed unseen (a user's own password, as at the logon) stays masked while it is edited.
    enum class TSecretTyping { InClear, Unseen };
    void SetSecret(const QString &name, TSecretTyping typing = TSecretTyping::InClear);

    // ---- Metadata: queries (defaults for a name that has nothing registered or is not published) ----
    static constexpr int NoMinLength = -2147483647;

    int GetPropertyCount() const { return int(Visible().size()); }
    // Throws qorv::Exception outside 0 .. GetPropertyCount() - 1.
    QString GetPropertyName(int i) const;
    bool IsHidden(const QString &name) const;
    bool IsReadOnly(const QString &name) const;
    bool IsAlwaysReadOnly(const QString &name) const;
    bool IsEnumValueExcluded(const QString &name, const QString &value) const;
    bool IsEnumSorted(const QString &name) const;
    bool IsSecret(const QString &name) const;
    bool IsTypedUnseen(const QString &name) const;
    quint8 GetEditorKind(const QString &name) const;
    int GetMaxLength(const QString &name, int fallback) const;
    int GetMinLength(const QString &name) const;
    int GetMinValue(const QString &name) const;
    int GetMaxValue(const QString &name) const;
    bool HasLengthLimit(const QString &name) const;
    bool IsDigitsOnly(const QString &name) const;
    bool HasValueRange(const QString &name) const;
    // The registered caption, else Name with "_" shown as blanks (then registered).
    QString GetPropCaption(const QString &name);
    // The registered caption of a value, else the value with "_" shown as blanks (then registered).
    QString GetEnumCaption(const QString &name, const QString &value);
    // The value whose registered caption is exactly Caption; else Caption itself.
    QString EnumValueFromCaption(const QString &name, const QString &caption) const;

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
    // Takes the order, visible list and metadata of Other, an object of the same class (shared until
    // either changes them): for objects that are made by the thousand with the same registrations.
    void ShareMetadata(const TPropBase &Other);
    // Hides the properties Rows names, as HideProperty does one by one. Objects of a class that hide
    // the same rows from the same marks (as they do from their start) share the marks this leaves.
    // Rows lives as long as the program: it is known by its place.
    void HideRows(std::span<const char *const> Rows);

private:
    const TPropClass *FClass;
    QString FName;
    int FTag = 0;

    // Built when it is next read after RebuildPropertyList: an object set up row by row hides and
    // shows many properties before anyone looks.
    mutable QStringList FVisible;
    mutable bool FVisibleStale = false;
    QStringList FOrder;
    QList<TPropMetadata> FMetadata; // one record per published property, in the class's order

    bool FValidateOnChange = true;
    bool FInChange = false;
    bool FLoading = false;
    QString FLastChangedName;

    const TPropInfo &RequireProperty(const QString &name) const;
    const QStringList &Visible() const;
    // The record of a published property (any letter case); registration throws qorv::Exception
    // naming the class and the name for a name the class does not publish, queries get null.
    TPropMetadata &Metadata(const QString &name);
    const TPropMetadata *FindMetadata(QStringView name) const;
    // The record at the position of Info; to be changed (this object's own copy).
    const TPropMetadata &RecordAt(const TPropInfo &info) const;
    TPropMetadata &MetadataAt(const TPropInfo &info);
    void FirePropertyListChanged();
};

} // namespace qorv
