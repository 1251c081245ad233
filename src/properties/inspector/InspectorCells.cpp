/*
 * Turns one property of an object into the text or check state that a grid cell shows or an
 * assistive tool speaks. Each function reads the object anew and keeps nothing. The secret flag is
 * tested before the editor kind, and the kind then picks how the value is put together: from one
 * property, from four, or from a fixed text. Plain value reads go through TextOf, which turns a
 * failing getter into an empty text, while exceptions from the caption and kind lookups pass to
 * the caller.
 */
#include "properties/inspector/InspectorCells.h"
#include "foundation/UsFormat.h"

#include "foundation/Common.h"
#include "properties/PropBase.h"
#include "properties/inspector/EditorRules.h"
#include "properties/inspector/PropTextEditors.h"

#include <QStringList>

namespace qorv {

namespace {

QString TextOf(TPropBase &Object, const QString &Name)
{
    try {
        return Object.GetPropText(Name);
    } catch (...) {
        return QString();
    }
}

// A failed check counts as not empty, so the cell shows the mask and doesn't claim that no secret
// is set.
bool SecretEmpty(TPropBase &Object, const QString &Name)
{
    try {
        return Object.IsSecretEmpty(Name);
    } catch (...) {
        return false;
    }
}

} // namespace

int EditorKindOf(const TPropBase &Object, const QString &Name)
{
    // Drops bit 7: a kind byte of 137 gives 9, the subnet mask, just as 9 does.
    return Object.GetEditorKind(Name) % 128;
}

QString DaylightSavingText()
{
    return TranslateText(QStringLiteral("(Daylight Saving)"));
}

QString OctetPropertyName(const QString &Name, int Position)
{
    // Name must have at least one character to cut off. With "Mask1" and position 3 the result is
    // "Mask3".
    return Name.chopped(1) + QString::number(Position);
}

QString CaptionCellText(TPropBase &Object, const QString &Name)
{
    return TranslateText(Object.GetPropCaption(Name));
}

bool CheckBoxCellChecked(TPropBase &Object, const QString &Name)
{
    // A value that can't be read comes back empty and so counts as unchecked.
    return TextOf(Object, Name).toUpper() == QLatin1String("YES");
}

QString ValueCellText(TPropBase &Object, const QString &Name)
{
    // An empty secret is shown empty: masked, it would look like a password that is not there.
    if (Object.IsSecret(Name))
        return SecretEmpty(Object, Name) ? QString() : QString::fromUtf16(SecretCellText);
    switch (EditorKindOf(Object, Name)) {
    case ekMemo:
        return TPropMemoEditor::MemoText();
    case ekDate: {
        // A date the document does not hold (an older or hand-made file) is shown empty, not as an error.
        const QString stored = TextOf(Object, Name);
        return stored.isEmpty() ? QString() : FloatDateTextToDateText(stored);
    }
    case ekCoder: {
        QStringList numbers;
        // The four names are fixed, Coder1 to Coder4, and don't depend on Name.
        for (int i = 1; i <= 4; ++i)
            numbers.append(QString::number(IntegerOrZero(TextOf(Object, QStringLiteral("Coder%1").arg(i)))));
        return numbers.join(u'-');
    }
    case ekIPAddress:
    case ekSubnetMask: {
        QStringList octets;
        for (int i = 1; i <= 4; ++i)
            octets.append(TextOf(Object, OctetPropertyName(Name, i)));
        // An octet that can't be read still keeps its place, as in "10..0.1".
        return octets.join(u'.');
    }
    case ekDaylightSaving:
        return DaylightSavingText();
    case ekCheckBox:
        return QString();
    case ekObjectName:
        return TextOf(Object, Name);
    default:
        break;
    }
    const QString caption = Object.GetEnumCaption(Name, TextOf(Object, Name));
    const TPropInfo *info = Object.FindProperty(Name);
    // Text typed by the user must appear as stored: translated, an entry that happens to match a
    // known phrase would change on screen.
    const bool freeText = info && info->Kind == TPropKind::String && EditorKindOf(Object, Name) == ekByType &&
                          !Object.IsReadOnly(Name);
    return freeText ? caption : TranslateText(caption);
}

QString AccessibleCellText(TPropBase &Object, const QString &Name, bool Caption)
{
    const QString caption = CaptionCellText(Object, Name).trimmed();
    if (Caption)
        return caption;
    if (Object.IsSecret(Name))
        return caption + QStringLiteral(": ")
               + TranslateText(SecretEmpty(Object, Name) ? QStringLiteral("empty") : QStringLiteral("set"));
    // ValueCellText is empty for a check box, so its state has to be put into words here.
    if (EditorKindOf(Object, Name) == ekCheckBox)
        return caption + QStringLiteral(": ")
               + TranslateText(CheckBoxCellChecked(Object, Name) ? QStringLiteral("checked") : QStringLiteral("not checked"));
    return caption + QStringLiteral(": ") + ValueCellText(Object, Name);
}

} // namespace qorv
