/*
 * Keeps one entry per hook name, in a list that each lookup scans from the start. Record maintains
 * the Set and Times of an entry, and Unset and SetTwice only filter on them.
 */
#include "ui/SeamRegistry.h"

#include <algorithm>

namespace qorv {

void TSeamRegistry::Record(const QString &Name, bool Set)
{
    const auto it = std::find_if(FSeams.begin(), FSeams.end(), [&](const TSeam &Seam) { return Seam.Name == Name; });
    if (it == FSeams.end()) {
        FSeams.append({Name, Set, 1});
        return;
    }
    // A hook emptied is free for its next writer; one still held is written a second time.
    if (it->Set && Set)
        ++it->Times;
    else if (!it->Set)
        it->Times = 1;
    // Assigned last because the tests above need the previous value. Publishing true, true, false,
    // true under one name leaves Times at 1, 2, 2, 1.
    it->Set = Set;
}

void TSeamRegistry::Withdraw(const QString &Name)
{
    FSeams.removeIf([&](const TSeam &Seam) { return Seam.Name == Name; });
}

bool TSeamRegistry::Holds(const QString &Name) const
{
    return std::any_of(FSeams.begin(), FSeams.end(), [&](const TSeam &Seam) { return Seam.Name == Name; });
}

QStringList TSeamRegistry::Unset() const
{
    QStringList names;
    for (const TSeam &seam : FSeams)
        if (!seam.Set)
            names << seam.Name;
    return names;
}

QStringList TSeamRegistry::SetTwice() const
{
    QStringList names;
    for (const TSeam &seam : FSeams)
        if (seam.Times > 1)
            names << seam.Name;
    return names;
}

} // namespace qorv
