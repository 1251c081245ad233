#pragma once
// The metadata of one published property: how the inspector shows it and the editors check it.
// TPropBase keeps one record per property of its class, in the class's order. The lists are Qt's
// shared containers: objects copied from one prototype share them until one of them changes.
#include <QList>
#include <QString>

#include <cstddef>
#include <optional>
#include <utility>

namespace qorv {

// A value name with its PropNameKey (PropClass.h), so that lists are searched by key first.
struct TKeyedName
{
    std::size_t Key;
    QString Name;
};

struct TEnumCaption
{
    std::size_t Key; // of Value
    QString Value;
    QString Caption;
};

// The captions of value names, keyed for TPropBase::SetEnumCaptions; a name given twice keeps the
// last caption.
QList<TEnumCaption> MakeEnumCaptions(const QList<std::pair<QString, QString>> &valuesAndCaptions);

// Captions and marks: what TPropBase::AssignFrom copies from an object of the same class.
struct TPropMarks
{
    std::optional<QString> Caption;
    QList<TEnumCaption> EnumCaptions; // values in any case
    QList<TKeyedName> ExcludedValues; // value names, in any case
    bool Hidden = false;
    bool ReadOnly = false;
    bool AlwaysReadOnly = false;
    bool EnumSorted = false;
    bool Secret = false;
    bool TypedUnseen = false;
};

struct TPropMetadata
{
    TPropMarks Marks;
    quint8 EditorKind = 0;
    std::optional<int> MaxLength;
    std::optional<int> MinLength;
    std::optional<int> MinValue;
    std::optional<int> MaxValue;
    QList<std::pair<int, QString>> ErrorTexts; // code, text
    bool DigitsOnly = false; // a code a keypad enters: a typed value of anything else is refused

    // Whether everything but the marks is the same.
    bool SameLimits(const TPropMetadata &other) const
    {
        return EditorKind == other.EditorKind && MaxLength == other.MaxLength && MinLength == other.MinLength &&
               MinValue == other.MinValue && MaxValue == other.MaxValue && ErrorTexts == other.ErrorTexts &&
               DigitsOnly == other.DigitsOnly;
    }
};

} // namespace qorv
