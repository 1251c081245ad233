#include "foundation/ReleaseNotice.h"

#include <algorithm>
#include <utility>

namespace qorv {

void TReleaseNotice::Hold(QObject *Owner, std::function<void()> LetGo)
{
    if (!Owner || !LetGo)
        return;
    // Windows come and go between two notices: the entries of those gone go with them.
    std::erase_if(FHolders, [](const THolder &Each) { return Each.Owner.isNull(); });
    for (THolder &holder : FHolders)
        if (holder.Owner == Owner) {
            holder.LetGo = std::move(LetGo);
            return;
        }
    FHolders.push_back({Owner, std::move(LetGo)});
}

void TReleaseNotice::Tell()
{
    // A step may destroy a later holder's owner (its entry is then skipped) or join again (for the
    // next notice).
    std::vector<THolder> holders = std::exchange(FHolders, {});
    for (THolder &holder : holders)
        if (holder.Owner)
            holder.LetGo();
}

int TReleaseNotice::HolderCount() const
{
    return int(std::count_if(FHolders.begin(), FHolders.end(), [](const THolder &Each) { return !Each.Owner.isNull(); }));
}

} // namespace qorv
