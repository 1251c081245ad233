#pragma once
// What the inspector's two columns show for a property, as plain functions of the object.
#include <QString>

namespace qorv {

class TPropBase;

// The editor kinds of the registered kind byte (taken modulo 128: bit 7 may carry a flag).
enum TEditorKind : int {
    ekByType = 0, ekMemo = 1, ekPhone = 2, ekModemPhone = 3, ekHex = 4, ekDate = 5, ekTime = 6,
    ekCoder = 7, ekIPAddress = 8, ekSubnetMask = 9, ekHexWithZ = 11, ekCID = 12, ekCentred = 13,
    ekDaylightSaving = 14, ekCheckBox = 15, ekObjectName = 16, ekSerialNumber = 17, ekIPAccounts = 18
};
int EditorKindOf(const TPropBase &Object, const QString &Name);

// The caption column: the registered caption, translated.
QString CaptionCellText(TPropBase &Object, const QString &Name);
// The value column (empty for a check box); a secret shows "••••".
QString ValueCellText(TPropBase &Object, const QString &Name);
// What assistive tools hear of a cell: the caption, or caption and value ("checked" or "not
// checked" for a check box, never a secret's characters).
QString AccessibleCellText(TPropBase &Object, const QString &Name, bool Caption);
// Kind 15: the box is crossed when the value in capitals is "YES".
bool CheckBoxCellChecked(TPropBase &Object, const QString &Name);
// The four property names of an IP frame row: the row's name without its last character
// followed by "1" to "4".
QString OctetPropertyName(const QString &Name, int Position);

inline constexpr char16_t SecretCellText[] = u"\u2022\u2022\u2022\u2022";
QString DaylightSavingText();

} // namespace qorv
