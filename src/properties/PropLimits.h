#pragma once
// Registrations that several property sets make alike: value ranges with their error text, the
// four octet rows of an address, the refresh rate of a connection.
#include "properties/PropBase.h"

#include <QString>

namespace qorv {

// Registers Min and Max for Name and, when Format is given, Format (translated) filled with Min and Max as the
// text of codes 1 (below the minimum) and 2 (above the maximum).
void SetValueRange(TPropBase &Object, const QString &Name, int Min, int Max, const QString &Format = {});
// Registers Text for codes 1 and 2 of Name.
void SetRangeErrorText(TPropBase &Object, const QString &Name, const QString &Text);

// Registers the four octet rows Group1 to Group4 (max length 3; max value 255 on the rows up to
// BoundedParts) with the address frame of Kind on the first row, captioned Caption, and the other
// three hidden.
void RegisterAddressRows(TPropBase &Object, const QString &Group, const QString &Caption, quint8 Kind,
                         int BoundedParts = 4);

// The refresh-rate row of the three connections: 3 to 30 seconds.
void RegisterRefreshRate(TPropBase &Object);

} // namespace qorv
