#pragma once
// Reading the correlation masks of an addressable panel document for the reports: hexadecimal texts
// of 199 bits, bit i set when the owner belongs to correlation group i + 1.
#include "properties/PropRelation.h" // CorrelationMaskBits

#include <QString>

#include <vector>

namespace qorv {

class TDataSet;

// The group that the panel keeps for itself; no report lists it.
inline constexpr int ReservedCorrelationGroup = 200;

// The group numbers a mask names, ascending: position p of the mask's binary text read from its
// right end stands for group p. With Clip, only groups 1 to 199 count; without, every digit of the
// stored text does.
std::vector<int> MaskGroups(const QString &Mask, bool Clip);
// Whether group Number (from 1) is set in the mask read with 199 bits.
bool MaskHasGroup(const QString &Mask, int Number);
// Whether group Number is in either mask; never for group 200.
bool IsCorrelationMember(const QString &Mask1, const QString &Mask2, int Number);
// The reset option of group Number: "Activate" when the Reset event ("3003") of the system events
// names it in CorrelationIN1, else "Restore" when in CorrelationIN2, else "None".
QString ResetOptionText(const TDataSet &SystemEvents, int Number);

} // namespace qorv
