// The metadata half of TPropBase: order, marks, captions, editor kinds, limits, error texts, help.
#include "properties/PropBase.h"

#include "foundation/Common.h"
#include "foundation/Exception.h"
#include "properties/EnumCaption.h"
#include "properties/HelpUrl.h"

#include <QMutex>

#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_map>

namespace qorv {

namespace {

bool SameName(QStringView a, QStringView b)
{
    return SamePropName(a, b);
}

// Searches in two steps: the stored key is compared first, and the names only when the keys may
// match. The caller passes the PropNameKey of name, so it is worked out once for the whole list.
bool ContainsName(const QList<TKeyedName> &list, QStringView name, std::size_t key)
{
    return std::any_of(list.begin(), list.end(), [&](const TKeyedName &item) {
        return PropNameKeysMayMatch(item.Key, key) && SamePropName(item.Name, name);
    });
}

QString UnderscoresAsBlanks(QString text)
{
    return text.replace(QLatin1Char('_'), QLatin1Char(' '));
}

// Every value name of an enumeration with its key, made once per enumeration: objects that exclude
// all values share one list until they include one again.
QList<TKeyedName> AllKeyedNames(const TEnumInfo &values)
{
    static QMutex lock;
    static std::unordered_map<const TEnumInfo *, QList<TKeyedName>> made;
    // The list is filled while the lock is held, so no second thread meets one half made. The
    // caller gets a copy that shares its items with the kept list.
    const QMutexLocker guard(&lock);
    auto [entry, inserted] = made.try_emplace(&values);
    if (inserted) {
        QList<TKeyedName> &names = entry->second;
        names.reserve(values.Count());
        for (int i = 0; i < values.Count(); ++i) {
            const QString value = values.Name(i);
            const std::size_t key = PropNameKey(value);
            if (!ContainsName(names, value, key))
                names.append(TKeyedName{key, value});
        }
    }
    return entry->second;
}

void ExcludeAll(QList<TKeyedName> &Excluded, const TEnumInfo &Values)
{
    // With nothing excluded yet the result is exactly the kept list, so its storage is shared and
    // no name is added one by one.
    if (Excluded.isEmpty()) {
        Excluded = AllKeyedNames(Values);
        return;
    }
    Excluded.reserve(Excluded.size() + Values.Count());
    for (int i = 0; i < Values.Count(); ++i) {
        const QString value = Values.Name(i);
        const std::size_t key = PropNameKey(value);
        if (!ContainsName(Excluded, value, key))
            Excluded.append(TKeyedName{key, value});
    }
}

// Asked before Include so that a caller can leave out the write: reaching a record for writing
// detaches shared records even when nothing would be removed.
bool WouldInclude(const QList<TKeyedName> &Excluded, const QList<TKeyedName> &Values)
{
    return std::any_of(Excluded.cbegin(), Excluded.cend(),
                       [&Values](const TKeyedName &v) { return ContainsName(Values, v.Name, v.Key); });
}

void Include(QList<TKeyedName> &Excluded, const QList<TKeyedName> &Values)
{
    Excluded.removeIf([&Values](const TKeyedName &v) { return ContainsName(Values, v.Name, v.Key); });
}

// Answers kept for the lists met before. A panel's objects are made by the hundred from a few
// prototypes and class defaults, so they meet the same few lists again and again. A list is known by
// where its items are held: each answer keeps the lists it came from, so that what they hold cannot
// change (a change detaches the changer's copy) and their place cannot be taken by other lists.
// Lists that are not shared are met once and would only fill the table: it is emptied when full.
template <class TKey, class TMade>
class TKeptAnswers
{
public:
    // Looks Key up and on a miss runs Made and keeps its result. Key must cover whatever the
    // result depends on, because a later hit returns the kept answer without running Made again.
    template <class Make>
    TMade Answer(const TKey &Key, Make &&Made)
    {
        {
            const QMutexLocker guard(&FLock);
            if (const auto found = FMade.find(Key); found != FMade.end())
                return found->second;
        }
        // Made outside the lock, as making one answer may ask for another. Two threads that make the
        // same answer at once make equal ones: the first kept stays.
        TMade made = Made();
        const QMutexLocker guard(&FLock);
        // Clearing drops the keys together with the lists that pin them, so no key outlives the
        // storage whose address it holds. Answers handed out before are copies and stay valid.
        if (FMade.size() >= MaxKept)
            FMade.clear();
        FMade.try_emplace(Key, made);
        return made;
    }

private:
    static constexpr std::size_t MaxKept = 512;
    QMutex FLock;
    std::map<TKey, TMade> FMade;
};

// What ExcludeAll and then Include make of an excluded list.
QList<TKeyedName> OfferedOnly(const QList<TKeyedName> &Excluded, const TEnumInfo &Enum,
                              const QList<TKeyedName> &Values)
{
    using TKey = std::tuple<const TKeyedName *, qsizetype, const TEnumInfo *, const TKeyedName *, qsizetype>;
    // Excluded and Values are held for their storage alone, as the key contains their addresses;
    // Offered is the part the caller reads.
    struct TMade
    {
        QList<TKeyedName> Excluded, Values, Offered;
    };
    static TKeptAnswers<TKey, TMade> kept;
    const TKey key{Excluded.constData(), Excluded.size(), &Enum, Values.constData(), Values.size()};
    return kept
        .Answer(key,
                [&] {
                    // With values A, B, C, A already excluded and B in Values: ExcludeAll makes A,
                    // B, C, then Include takes B out, so A and C end up excluded. An excluded name
                    // that the enumeration lacks also stays, unless Values has it.
                    QList<TKeyedName> offered = Excluded;
                    ExcludeAll(offered, Enum);
                    if (WouldInclude(offered, Values))
                        Include(offered, Values);
                    return TMade{Excluded, Values, offered};
                })
        .Offered;
}

// The caption registered for a value in any letter case; null when none is.
const QString *FindCaption(const QList<TEnumCaption> &list, QStringView value)
{
    // The pointer returned below leads into list, so it holds only as long as the list is
    // unchanged.
    const std::size_t key = PropNameKey(value);
    for (const TEnumCaption &entry : list)
        if (PropNameKeysMayMatch(entry.Key, key) && SameName(entry.Value, value))
            return &entry.Caption;
    return nullptr;
}

void SetCaption(QList<TEnumCaption> &list, const QString &value, const QString &caption)
{
    const std::size_t key = PropNameKey(value);
    for (qsizetype i = 0; i < list.size(); ++i) {
        // Read through as_const, because the plain operator[] would detach a shared list at each
        // look. Only a caption that differs goes on to the writing access.
        const TEnumCaption &entry = std::as_const(list)[i];
        if (PropNameKeysMayMatch(entry.Key, key) && SameName(entry.Value, value)) {
            if (entry.Caption != caption)
                list[i].Caption = caption;
            return;
        }
    }
    list.append(TEnumCaption{key, value, caption});
}

// Error codes match exactly.
const QString *FindErrorText(const QList<std::pair<int, QString>> &list, int code)
{
    for (const auto &[k, text] : list)
        if (k == code)
            return &text;
    return nullptr;
}

} // namespace

// Built through SetCaption, so each entry gets its key and a repeated name is merged: atNone with
// "None" followed by ATNONE with "Nothing" gives one entry, spelled atNone and captioned
// "Nothing".
QList<TEnumCaption> MakeEnumCaptions(const QList<std::pair<QString, QString>> &valuesAndCaptions)
{
    QList<TEnumCaption> list;
    list.reserve(valuesAndCaptions.size());
    for (const auto &[value, caption] : valuesAndCaptions)
        SetCaption(list, value, caption);
    return list;
}

// ---- The records ----

const TPropMetadata *TPropBase::FindMetadata(QStringView name) const
{
    // An unknown name gives null here, and the queries below turn that into a default. The
    // registering methods go through RequireProperty instead.
    const TPropInfo *info = FClass->Find(name);
    return info ? &RecordAt(*info) : nullptr;
}

const TPropMetadata &TPropBase::RecordAt(const TPropInfo &info) const
{
    // The index is the distance of info from the start of the class's property list, so info must
    // be the element of that list itself; a copy of it would give a meaningless index.
    return FMetadata.at(&info - FClass->Properties().data());
}

TPropMetadata &TPropBase::MetadataAt(const TPropInfo &info)
{
    // The non-const operator[] detaches FMetadata when it is shared. Callers that may have nothing
    // to change therefore look through RecordAt first and come here only to write.
    return FMetadata[&info - FClass->Properties().data()];
}

TPropMetadata &TPropBase::Metadata(const QString &name)
{
    return MetadataAt(RequireProperty(name));
}

void TPropBase::ShareMetadata(const TPropBase &Other)
{
    // Records are found by position alone, so those of another class would describe the wrong
    // properties.
    if (Other.FClass != FClass)
        throw Exception(QStringLiteral("%1 cannot share the metadata of %2").arg(FClass->ClassName(), Other.FClass->ClassName()));
    FMetadata = Other.FMetadata;
    // Visible() finishes a rebuild still due in Other before the list is copied, which is why the
    // stale flag can be cleared here.
    FVisible = Other.Visible();
    FVisibleStale = false;
    FOrder = Other.FOrder;
}

// ---- Registration ----

void TPropBase::AddPropertyOrder(const QString &name)
{
    RequireProperty(name);
    Visible(); // the list stays as the last rebuild made it
    // The new name shows only after the next RebuildPropertyList. Once FOrder has an entry, names
    // missing from it are no longer listed at all.
    FOrder.append(name);
}

// Sets a flag and leaves the work to the next Visible(), so a run of changes costs one rebuild.
void TPropBase::RebuildPropertyList()
{
    FVisibleStale = true;
}

// Builds the list on demand: the names of FOrder in their order, or the class's names when FOrder
// is empty, in both cases without the hidden ones. The reference returned leads to FVisible
// itself, whose content changes with a later rebuild.
const QStringList &TPropBase::Visible() const
{
    if (!FVisibleStale)
        return FVisible;
    FVisibleStale = false;
    FVisible.clear();
    if (!FOrder.isEmpty()) {
        for (const QString &name : std::as_const(FOrder))
            if (!IsHidden(name))
                FVisible.append(name);
        return FVisible;
    }
    const QStringList &names = FClass->Names();
    const auto hidden = [](const TPropMetadata &record) { return record.Marks.Hidden; };
    // With nothing hidden the list equals the class's names, so their storage is shared instead of
    // copied.
    if (std::none_of(FMetadata.cbegin(), FMetadata.cend(), hidden)) {
        FVisible = names;
        return FVisible;
    }
    FVisible.reserve(names.size());
    // Names and records run in parallel, so the position replaces a search by name. This works
    // only without FOrder, whose positions are its own.
    for (qsizetype i = 0; i < names.size(); ++i)
        if (!FMetadata.at(i).Marks.Hidden)
            FVisible.append(names.at(i));
    return FVisible;
}

void TPropBase::SetPropCaption(const QString &name, const QString &caption)
{
    Metadata(name).Marks.Caption = caption;
}

void TPropBase::SetEnumCaption(const QString &name, const QString &value, const QString &caption)
{
    SetCaption(Metadata(name).Marks.EnumCaptions, value, caption);
}

void TPropBase::SetEnumCaptions(const QString &name, const QList<TEnumCaption> &captions)
{
    SetEnumCaptions(RequireProperty(name), captions);
}

// Merges captions into those registered: an entry for a known value replaces its caption, others
// are added, and values that captions leaves out keep theirs.
void TPropBase::SetEnumCaptions(const TPropInfo &info, const QList<TEnumCaption> &captions)
{
    const QList<TEnumCaption> &current = RecordAt(info).Marks.EnumCaptions;
    // The same storage means the same entries, as when one static list is registered again; going
    // on would detach the records for nothing.
    if (current.isSharedWith(captions))
        return;
    // Into an empty record the list goes whole, so objects given the same list share it. Its keys
    // are taken as they are, so they must be the PropNameKey of each value.
    if (current.isEmpty()) {
        MetadataAt(info).Marks.EnumCaptions = captions;
        return;
    }
    QList<TEnumCaption> &list = MetadataAt(info).Marks.EnumCaptions;
    for (const TEnumCaption &entry : captions)
        SetCaption(list, entry.Value, entry.Caption);
}

void TPropBase::SetEditorKind(const QString &name, quint8 kind)
{
    Metadata(name).EditorKind = kind;
}

void TPropBase::SetReadOnly(const QString &name)
{
    // Unchanged records stay shared.
    const TPropInfo &info = RequireProperty(name);
    if (!RecordAt(info).Marks.ReadOnly)
        MetadataAt(info).Marks.ReadOnly = true;
}

// Takes back SetReadOnly but not SetAlwaysReadOnly: IsReadOnly stays true while the AlwaysReadOnly
// mark is set.
void TPropBase::SetWritable(const QString &name)
{
    const TPropInfo &info = RequireProperty(name);
    if (RecordAt(info).Marks.ReadOnly)
        MetadataAt(info).Marks.ReadOnly = false;
}

void TPropBase::SetAllReadOnly()
{
    // Rows that are hidden at this moment keep their mark. SetReadOnly leaves the visible list
    // alone, so walking it by reference holds.
    for (const QString &name : Visible())
        SetReadOnly(name);
}

void TPropBase::SetAllWritable()
{
    for (const QString &name : Visible())
        SetWritable(name);
}

void TPropBase::SetAlwaysReadOnly(const QString &name)
{
    Metadata(name).Marks.AlwaysReadOnly = true;
}

// Adds the name once, in whatever case it comes. The value is not compared with the enumeration,
// so a name it lacks is stored as well.
void TPropBase::ExcludeEnumValue(const QString &name, const QString &value)
{
    const TPropInfo &info = RequireProperty(name);
    const std::size_t key = PropNameKey(value);
    if (!ContainsName(RecordAt(info).Marks.ExcludedValues, value, key))
        MetadataAt(info).Marks.ExcludedValues.append(TKeyedName{key, value});
}

void TPropBase::IncludeEnumValue(const QString &name, const QString &value)
{
    const TPropInfo &info = RequireProperty(name);
    const std::size_t key = PropNameKey(value);
    if (ContainsName(RecordAt(info).Marks.ExcludedValues, value, key))
        MetadataAt(info).Marks.ExcludedValues.removeIf([&](const TKeyedName &v) {
            return PropNameKeysMayMatch(v.Key, key) && SameName(v.Name, value);
        });
}

void TPropBase::IncludeEnumValues(const QString &name, const QList<TKeyedName> &values)
{
    const TPropInfo &info = RequireProperty(name);
    if (WouldInclude(RecordAt(info).Marks.ExcludedValues, values))
        Include(MetadataAt(info).Marks.ExcludedValues, values);
}

void TPropBase::ExcludeAllEnumValues(const QString &name)
{
    const TPropInfo &info = RequireProperty(name);
    if (info.Enum)
        ExcludeAll(MetadataAt(info).Marks.ExcludedValues, *info.Enum);
}

void TPropBase::OfferOnlyEnumValues(const QString &name, const QList<TKeyedName> &values)
{
    OfferOnlyEnumValues(RequireProperty(name), values);
}

// Makes values the ones on offer by excluding the rest of the enumeration, whatever was excluded
// before. A property without an enumeration is left unchanged.
void TPropBase::OfferOnlyEnumValues(const TPropInfo &info, const QList<TKeyedName> &values)
{
    if (!info.Enum)
        return;
    const QList<TKeyedName> &excluded = RecordAt(info).Marks.ExcludedValues;
    QList<TKeyedName> offered = OfferedOnly(excluded, *info.Enum, values);
    if (!offered.isSharedWith(excluded))
        MetadataAt(info).Marks.ExcludedValues = std::move(offered);
}

void TPropBase::SetEnumSorted(const QString &name, bool on)
{
    Metadata(name).Marks.EnumSorted = on;
}

void TPropBase::HideProperty(const QString &name)
{
    SetPropertyVisible(name, false);
}

// Hides the rows as one kept change, known by the address of the array. The same address must
// therefore stand for the same rows each time; the length is not part of the key.
void TPropBase::HideRows(std::span<const char *const> Rows)
{
    // The rows live as long as the program: the recipe only points at them.
    ChangeMarks(std::shared_ptr<const void>(std::shared_ptr<const void>(), Rows.data()), [this, Rows] {
        for (const char *name : Rows)
            HideProperty(QString::fromLatin1(name));
    });
}

// Runs Change, or takes over the records an earlier run made from the same class, shared records
// and Recipe. Change may touch nothing but the records: anything else it sets on this object would
// be missing when a kept answer is used. Recipe's address must identify what Change does.
void TPropBase::ChangeMarks(const std::shared_ptr<const void> &Recipe, const std::function<void()> &Change)
{
    // A list of its own is met once; a handler is told of each row that changes.
    if (OnPropertyListChanged || FMetadata.isDetached()) {
        Change();
        return;
    }
    using TKey = std::tuple<const TPropClass *, const TPropMetadata *, const void *>;
    struct TMade
    {
        QList<TPropMetadata> Before, After;
        std::shared_ptr<const void> Recipe;
    };
    static TKeptAnswers<TKey, TMade> kept;
    // This copy keeps the old storage in place: the writes in Change then detach FMetadata, and
    // the address in the key still belongs to the unchanged list.
    const QList<TPropMetadata> before = FMetadata;
    FMetadata = kept.Answer(TKey{FClass, before.constData(), Recipe.get()}, [&] {
                        Change();
                        return TMade{before, FMetadata, Recipe};
                    }).After;
    // On a kept answer Change did not run, so nothing has marked the visible list stale yet.
    RebuildPropertyList();
}

void TPropBase::SetPropertyVisible(const QString &name, bool visible)
{
    SetPropertyVisible(RequireProperty(name), visible);
}

// Hidden is the opposite of visible, so the two differ exactly when the row is already as asked:
// Hidden false with visible true returns at once.
void TPropBase::SetPropertyVisible(const TPropInfo &info, bool visible)
{
    // Getters hide and show rows on every read: only a real change of the visible list is told, or
    // the inspector would read, reset and read again without end.
    if (RecordAt(info).Marks.Hidden != visible)
        return;
    MetadataAt(info).Marks.Hidden = !visible;
    RebuildPropertyList();
    // With an order set, a row missing from it is not shown either way, so its mark changes
    // without an event. The rebuild is marked before the event so that a handler reads the new
    // list.
    const bool listed = FOrder.isEmpty() || FOrder.contains(info.Name, Qt::CaseInsensitive);
    if (listed)
        FirePropertyListChanged();
}

// Sets the marks directly and rebuilds after the loop, so the list being walked stays as it is and
// OnPropertyListChanged is not called.
void TPropBase::HideAllProperties()
{
    for (const QString &name : Visible())
        Metadata(name).Marks.Hidden = true;
    RebuildPropertyList();
}

void TPropBase::FirePropertyListChanged()
{
    if (OnPropertyListChanged)
        OnPropertyListChanged(this);
}

void TPropBase::SetMaxLength(const QString &name, int limit)
{
    Metadata(name).MaxLength = limit;
}

void TPropBase::SetMinLength(const QString &name, int limit)
{
    Metadata(name).MinLength = limit;
}

void TPropBase::SetMinValue(const QString &name, int limit)
{
    Metadata(name).MinValue = limit;
}

void TPropBase::SetMaxValue(const QString &name, int limit)
{
    Metadata(name).MaxValue = limit;
}

void TPropBase::SetErrorText(const QString &name, int code, const QString &text)
{
    // One text per code: a second registration replaces the first, which lets a specific text
    // follow a general one.
    QList<std::pair<int, QString>> &texts = Metadata(name).ErrorTexts;
    for (auto &[k, old] : texts)
        if (k == code) {
            old = text;
            return;
        }
    texts.emplace_back(code, text);
}

void TPropBase::SetDigitsOnly(const QString &name)
{
    Metadata(name).DigitsOnly = true;
}

// A repeated call replaces the typing mode, so the last one counts.
void TPropBase::SetSecret(const QString &name, TSecretTyping typing)
{
    TPropMarks &marks = Metadata(name).Marks;
    marks.Secret = true;
    marks.TypedUnseen = typing == TSecretTyping::Unseen;
}

// ---- Queries ----

QString TPropBase::GetPropertyName(int index) const
{
    // The index counts visible rows, not the class's properties, so the same index can name
    // another row after one is hidden. An empty list refuses index 0 too.
    const QStringList &visible = Visible();
    if (index < 0 || index >= visible.size())
        throw Exception(QStringLiteral("List index out of bounds (%1)").arg(index));
    return visible.at(index);
}

// An unknown name counts as not hidden; the other yes-or-no queries answer false for it in the
// same way.
bool TPropBase::IsHidden(const QString &name) const
{
    const TPropMetadata *record = FindMetadata(name);
    return record && record->Marks.Hidden;
}

bool TPropBase::IsReadOnly(const QString &name) const
{
    const TPropMetadata *record = FindMetadata(name);
    return record && (record->Marks.AlwaysReadOnly || record->Marks.ReadOnly);
}

bool TPropBase::IsAlwaysReadOnly(const QString &name) const
{
    const TPropMetadata *record = FindMetadata(name);
    return record && record->Marks.AlwaysReadOnly;
}

bool TPropBase::IsEnumValueExcluded(const QString &name, const QString &value) const
{
    const TPropMetadata *record = FindMetadata(name);
    return record && ContainsName(record->Marks.ExcludedValues, value, PropNameKey(value));
}

bool TPropBase::IsEnumSorted(const QString &name) const
{
    const TPropMetadata *record = FindMetadata(name);
    return record && record->Marks.EnumSorted;
}

bool TPropBase::IsSecret(const QString &name) const
{
    const TPropMetadata *record = FindMetadata(name);
    return record && record->Marks.Secret;
}

bool TPropBase::IsTypedUnseen(const QString &name) const
{
    const TPropMetadata *record = FindMetadata(name);
    return record && record->Marks.TypedUnseen;
}

quint8 TPropBase::GetEditorKind(const QString &name) const
{
    const TPropMetadata *record = FindMetadata(name);
    return record ? record->EditorKind : 0;
}

// The fallback serves both an unknown name and a property without a registered limit. A registered
// 0 is returned as 0.
int TPropBase::GetMaxLength(const QString &name, int fallback) const
{
    const TPropMetadata *record = FindMetadata(name);
    return record ? record->MaxLength.value_or(fallback) : fallback;
}

int TPropBase::GetMinLength(const QString &name) const
{
    const TPropMetadata *record = FindMetadata(name);
    return record ? record->MinLength.value_or(NoMinLength) : NoMinLength;
}

// 0 can be a registered limit or the lack of one; HasValueRange tells whether either end of the
// range is set.
int TPropBase::GetMinValue(const QString &name) const
{
    const TPropMetadata *record = FindMetadata(name);
    return record ? record->MinValue.value_or(0) : 0;
}

int TPropBase::GetMaxValue(const QString &name) const
{
    const TPropMetadata *record = FindMetadata(name);
    return record ? record->MaxValue.value_or(0) : 0;
}

bool TPropBase::HasLengthLimit(const QString &name) const
{
    const TPropMetadata *record = FindMetadata(name);
    return record && (record->MinLength || record->MaxLength);
}

bool TPropBase::IsDigitsOnly(const QString &name) const
{
    const TPropMetadata *record = FindMetadata(name);
    return record && record->DigitsOnly;
}

bool TPropBase::HasValueRange(const QString &name) const
{
    const TPropMetadata *record = FindMetadata(name);
    return record && (record->MinValue || record->MaxValue);
}

QString TPropBase::GetErrorText(const QString &name, int code)
{
    const TPropMetadata *record = FindMetadata(name);
    const QString *text = record ? FindErrorText(record->ErrorTexts, code) : nullptr;
    return text ? *text : QString();
}

// A registered caption wins, even an empty one. Otherwise the name is shown with blanks,
// Telco_Account as "Telco Account", and that text is stored as the caption, so this getter can
// detach the records. A name without underscores is not stored, which keeps them shared.
QString TPropBase::GetPropCaption(const QString &name)
{
    const TPropInfo *info = FClass->Find(name);
    const TPropMetadata *record = info ? &RecordAt(*info) : nullptr;
    if (record && record->Marks.Caption)
        return *record->Marks.Caption;
    const QString caption = UnderscoresAsBlanks(name);
    if (record && caption != name)
        MetadataAt(*info).Marks.Caption = caption;
    return caption;
}

QString ShownEnumCaption(QString Text)
{
    // The edition 5 range sells this model under another name.
    if (EditionCode == 5 && Text == QLatin1String("M87"))
        Text = QStringLiteral("P87");
    return UnderscoresAsBlanks(std::move(Text));
}

// Takes the registered caption or else the value name, and passes it through ShownEnumCaption. For
// an unregistered value Group_1 the result is "Group 1", stored under Group_1, so
// EnumValueFromCaption turns "Group 1" back into Group_1.
QString TPropBase::GetEnumCaption(const QString &name, const QString &value)
{
    const TPropInfo *info = FClass->Find(name);
    const TPropMetadata *record = info ? &RecordAt(*info) : nullptr;
    const QString *registered = record ? FindCaption(record->Marks.EnumCaptions, value) : nullptr;
    const QString text = registered ? *registered : value;
    const QString caption = ShownEnumCaption(text);
    // Registered under the text itself, so that EnumValueFromCaption maps the caption back.
    if (record && caption != text) {
        // Later reads find the caption already stored and write nothing, so the records are
        // detached at most for the first one.
        const QString *known = FindCaption(record->Marks.EnumCaptions, text);
        if (!known || *known != caption)
            SetCaption(MetadataAt(*info).Marks.EnumCaptions, text, caption);
    }
    return caption;
}

// Captions are compared exactly, letter case included, and the first match wins when two values
// share a caption. A text that matches none comes back unchanged, so a plain value name passes
// through.
QString TPropBase::EnumValueFromCaption(const QString &name, const QString &caption) const
{
    if (const TPropMetadata *record = FindMetadata(name))
        for (const TEnumCaption &entry : record->Marks.EnumCaptions)
            if (entry.Caption == caption)
                return entry.Value;
    return caption;
}

// Blanks become underscores, so a name and its blank-separated form lead to the same topic: "Telco
// Account" with the prefix Event_ gives Event_Telco_Account after the folder.
QString TPropBase::GetHelpUrl(const QString &name)
{
    QString topic = name;
    topic.replace(QLatin1Char(' '), QLatin1Char('_'));
    return EmbeddedHelpUrl(FHelpFolder + FHelpTopicPrefix + topic);
}

} // namespace qorv
