#pragma once
// The metadata of one published property: how the inspector shows it and the editors check it.
// TPropBase keeps one record per property of its class, in the class's order.
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace qorv {

// Captions and marks: what TPropBase::AssignFrom copies from an object of the same class.
struct TPropMarks
{
    std::optional<QString> Caption;
    std::vector<std::pair<QString, QString>> EnumCaptions; // value name, caption; values in any case
    QStringList ExcludedValues;                            // value names, in any case
    bool Hidden = false;
    bool ReadOnly = false;
    bool AlwaysReadOnly = false;
    bool EnumSorted = false;
    bool Secret = false;
};

struct TPropMetadata
{
    TPropMarks Marks;
    quint8 EditorKind = 0;
    std::optional<int> MaxLength;
    std::optional<int> MinLength;
    std::optional<int> MinValue;
    std::optional<int> MaxValue;
    std::vector<std::pair<int, QString>> ErrorTexts; // code, text
};

} // namespace qorv
