#pragma once
// The published properties of a property-object class: one table per class, made from one list.
//
// A class lists its published properties once, in declaration order, just before the class
// (a macro definition, so each line but the last ends with a backslash):
/*
    #define QORV_PROPERTIES_TPropZone(P, C, R)            \
        P(QString,        Zone_Name)                       \
        P(TTovraZoneType, Zone_Type)                       \
        P(TNoYes,         Reset_Inhibit, "Reset_inhibit")  \
        C(TNoYes,         Daylight_Saving_Time)            \
        R(TNoYes,         DST)

    class TPropZone : public TPropBase
    {
        QORV_PUBLISHED(TPropZone, TPropBase)
    public:
        explicit TPropZone(const TPropClass &cls = Class()); // passes cls on to its base
    };
*/
// P: a field FName and the accessors Name() (Refresh, then the field) and SetName(v) (store, then
//    Changed); the name given to the owner is the property's own, or the third argument.
// C: the same field; the class writes Name() and SetName(v) itself (side effects, other names).
// R: the same field; the class writes Name() itself and there is no setter.
// Types: QString, WideString, int, qint64, quint16 (Word), bool, or an enumeration (EnumInfo.h).
// Every class gets a static Class() with its table: the ancestors' properties first, then its own.
#include "properties/PropMetadata.h"
#include "properties/PropValue.h"

#include <QString>
#include <QStringView>

#include <initializer_list>
#include <vector>

namespace qorv {

class TPropBase;

struct TPropInfo
{
    QString Name;
    TPropKind Kind;
    const TEnumInfo *Enum;                     // value names of enumerations and Boolean
    QString (*Get)(TPropBase &);               // through the published getter
    void (*Set)(TPropBase &, const QString &); // through the setter; null: no setter
    // Set(target, Get(source)) between objects of the class without the text in between (what
    // FromText(ToText(v)) gives is known); null: no setter.
    void (*Copy)(TPropBase &target, TPropBase &source);
};

class TPropClass
{
public:
    TPropClass(QString className, const TPropClass *parent, std::initializer_list<TPropInfo> own);

    const QString &ClassName() const { return FClassName; }
    const TPropClass *Parent() const { return FParent; }
    // Ancestors' properties first, each class's in declaration order.
    const std::vector<TPropInfo> &Properties() const { return FProperties; }
    // The property whose name matches without regard to case; null when none does.
    const TPropInfo *Find(QStringView name) const;
    // What a new object of the class starts with: every property visible, no metadata registered.
    // Shared by the objects until one registers something.
    const QStringList &Names() const { return FNames; }
    const QList<TPropMetadata> &DefaultMetadata() const { return FDefaultMetadata; }

private:
    QString FClassName;
    const TPropClass *FParent;
    std::vector<TPropInfo> FProperties;
    // Find's hash table: positions in FProperties by PropNameKey, -1 for a free slot; empty when a
    // name is not plain ASCII (then Find scans).
    std::vector<int> FSlots;
    std::vector<std::size_t> FKeys; // PropNameKey of each property
    QStringList FNames;
    QList<TPropMetadata> FDefaultMetadata;
};

// Whether two property names (or metadata keys) match without regard to case.
bool SamePropName(QStringView a, QStringView b);
// A key of a name, equal for names that SamePropName matches; 0 for a name that is not plain ASCII,
// which may match anything. Lists of names compare keys before names.
std::size_t PropNameKey(QStringView name);
inline bool PropNameKeysMayMatch(std::size_t a, std::size_t b)
{
    return a == b || a == 0 || b == 0;
}

template <class T>
TPropInfo MakePropInfo(QString name, QString (*get)(TPropBase &), void (*set)(TPropBase &, const QString &),
                       void (*copy)(TPropBase &, TPropBase &))
{
    return TPropInfo{std::move(name), TPropTraits<T>::Kind, TPropTraits<T>::Enum(), get, set, copy};
}

} // namespace qorv

// ---- The expansion of a class's property list ----

#define QORV_PROP_FIRST_(first, ...) first
#define QORV_PROP_OWNER_NAME_(Name, ...) QORV_PROP_FIRST_(__VA_ARGS__ __VA_OPT__(, ) #Name)

#define QORV_PROP_FIELD_(Type, Name, ...) ::qorv::PropField<Type> F##Name{};

#define QORV_PROP_ACCESSORS_(Type, Name, ...)                                                       \
    ::qorv::PropField<Type> Name()                                                                  \
    {                                                                                               \
        return Read(F##Name, QStringLiteral(QORV_PROP_OWNER_NAME_(Name, __VA_ARGS__)));             \
    }                                                                                               \
    void Set##Name(::qorv::PropField<Type> value)                                                   \
    {                                                                                               \
        Store(F##Name, std::move(value), QStringLiteral(QORV_PROP_OWNER_NAME_(Name, __VA_ARGS__))); \
    }
#define QORV_PROP_CUSTOM_ACCESSORS_(Type, Name)                                                     \
    ::qorv::PropField<Type> Name();                                                                 \
    void Set##Name(::qorv::PropField<Type> value);
#define QORV_PROP_GETTER_ONLY_(Type, Name) ::qorv::PropField<Type> Name();

#define QORV_PROP_ENTRY_(Type, Name, ...)                                                           \
    ::qorv::MakePropInfo<Type>(                                                                     \
        QStringLiteral(#Name),                                                                      \
        [](::qorv::TPropBase &o) {                                                                  \
            return ::qorv::TPropTraits<Type>::ToText(static_cast<Self &>(o).Name());                \
        },                                                                                          \
        [](::qorv::TPropBase &o, const QString &text) {                                             \
            static_cast<Self &>(o).Set##Name(::qorv::TPropTraits<Type>::FromText(text));            \
        },                                                                                          \
        [](::qorv::TPropBase &t, ::qorv::TPropBase &s) {                                            \
            if (auto value = ::qorv::TPropTraits<Type>::ThroughText(static_cast<Self &>(s).Name()))   \
                static_cast<Self &>(t).Set##Name(std::move(*value));                                \
        }),
#define QORV_PROP_GETTER_ONLY_ENTRY_(Type, Name)                                                    \
    ::qorv::MakePropInfo<Type>(                                                                     \
        QStringLiteral(#Name),                                                                      \
        [](::qorv::TPropBase &o) {                                                                  \
            return ::qorv::TPropTraits<Type>::ToText(static_cast<Self &>(o).Name());                \
        },                                                                                          \
        nullptr, nullptr),

// Declares the fields, the accessors and the property table of Cls from QORV_PROPERTIES_<Cls>.
// Leaves the class body in the public section.
#define QORV_PUBLISHED(Cls, Base)                                                                   \
protected:                                                                                          \
    QORV_PROPERTIES_##Cls(QORV_PROP_FIELD_, QORV_PROP_FIELD_, QORV_PROP_FIELD_)                     \
public:                                                                                             \
    QORV_PROPERTIES_##Cls(QORV_PROP_ACCESSORS_, QORV_PROP_CUSTOM_ACCESSORS_,                        \
                          QORV_PROP_GETTER_ONLY_)                                                   \
    static const ::qorv::TPropClass &Class()                                                        \
    {                                                                                               \
        using Self [[maybe_unused]] = Cls; /* unused when the class adds nothing */                 \
        static const ::qorv::TPropClass table(                                                      \
            QStringLiteral(#Cls), &Base::Class(),                                                   \
            {QORV_PROPERTIES_##Cls(QORV_PROP_ENTRY_, QORV_PROP_ENTRY_,                              \
                                   QORV_PROP_GETTER_ONLY_ENTRY_)});                                 \
        return table;                                                                               \
    }
