/*
 * Registers numeric limits together with the messages for breaking them, and holds two ready-made
 * registrations built on that. SetValueRange is the base step; it goes on to SetRangeErrorText
 * only when it has a text.
 */
#include "properties/PropLimits.h"

#include "foundation/Common.h"

#include "properties/TextFormat.h"

namespace qorv {

void SetValueRange(TPropBase &Object, const QString &Name, int Min, int Max, const QString &Format)
{
    Object.SetMinValue(Name, Min);
    Object.SetMaxValue(Name, Max);
    // An empty Format leaves the error texts alone, so a caller can set its own. Translation comes
    // before filling, while the placeholders are still in the text.
    if (!Format.isEmpty())
        SetRangeErrorText(Object, Name, FormatText(TranslateText(Format), {Min, Max}));
}

void SetRangeErrorText(TPropBase &Object, const QString &Name, const QString &Text)
{
    Object.SetErrorText(Name, 1, Text);
    Object.SetErrorText(Name, 2, Text);
}

void RegisterAddressRows(TPropBase &Object, const QString &Group, const QString &Caption, quint8 Kind,
                         int BoundedParts)
{
    // With BoundedParts 3, rows 1 to 3 get the limit 255 and row 4 only the three-character
    // length. Row 1 alone stays visible and stands for the whole address.
    for (int part = 1; part <= 4; ++part) {
        const QString name = Group + QString::number(part);
        Object.SetMaxLength(name, 3);
        if (part <= BoundedParts)
            Object.SetMaxValue(name, 255);
        if (part > 1)
            Object.HideProperty(name);
    }
    Object.SetPropCaption(Group + QLatin1Char('1'), Caption);
    Object.SetEditorKind(Group + QLatin1Char('1'), Kind);
}

void RegisterRefreshRate(TPropBase &Object)
{
    Object.SetPropCaption("Refresh_Rate", "Refresh Rate");
    SetValueRange(Object, "Refresh_Rate", 3, 30, "Refresh rate must be between %d and %d");
}

} // namespace qorv
