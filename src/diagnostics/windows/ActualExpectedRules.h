#pragma once
// The comparison window's rules as plain functions: the display text of a property, the colour of
// a description row, the state of its two buttons, the devices the select-expected list offers and
// the copying of a device's identity.
#include <QString>
#include <QStringList>

#include <vector>

namespace qorv {

class TPropDevice;
class TTovraPanel;

// "N/A" reads "No" (translated) for AltOperation on the two supervisory heat/smoke types and for
// Verification and Alt_Verification of a verified smoke detector; any other text is unchanged.
QString NotApplicableText(const QString &Name, const QString &Text, TPropDevice &Device);
// The enumeration caption of the property's value with "N/A" replaced as above; empty when the
// device does not publish the property.
QString DisplayText(TPropDevice &Device, const QString &Name);

// The text of a value cell: "(Memo)" for a memo, "(Daylight Saving)", nothing for a check box,
// the translated display text for a property that is no string or is read-only, else the raw value.
// Empty when the device does not publish the property.
QString ComparisonValueText(TPropDevice &Device, const QString &Name);
// A check-box cell's box is ticked when the value, upper-cased, is "YES"; a click writes the other.
bool ComparisonBoxTicked(TPropDevice &Device, const QString &Name);
QString ComparisonBoxClickValue(TPropDevice &Device, const QString &Name);

// Whether a Base that reads "Relay" on the panel and "Sounder" in the project is a difference that
// does not count.
bool IsRelayForSounder(const QString &Name, const QString &Actual, const QString &Expected);

// The background of a description row.
enum class TDescriptionColour { Grid, Red, Yellow, Silver };
TDescriptionColour DescriptionColour(const QString &Name, const QString &Actual, const QString &Expected);

// "Accept Actual" and "Select Expected" for the actual device shown (none: both enabled). A
// second address and a releasing module that is not the first of its group disable both; the first
// of its group may only be selected.
struct TComparisonButtons
{
    bool AcceptActual = true;
    bool SelectExpected = true;
};
TComparisonButtons ComparisonButtons(TPropDevice *Actual, const QStringList &Releasing);

// The project devices of the loop that the actual device may be: the same model; of modules no
// second address, of releasing modules only a group's first address, of zone interfaces only the
// one at the actual device's address.
std::vector<TPropDevice *> SelectExpectedCandidates(int Loop, TTovraPanel &Expected, TPropDevice &Actual);
// A row of the select-expected list: address, serial number, line 1, line 2.
QStringList SelectExpectedRow(TPropDevice &Device);

// Gives Expected the identity of Actual: serial number and short address. Matching by serial, a
// device at another address gets its short address flagged for a new assignment (bit 31).
void CopyIdentity(TPropDevice &Actual, TPropDevice &Expected, bool MatchByAddress);

} // namespace qorv
