#pragma once
// The notice an object gives before it is freed: whatever keeps it (or objects it owns) across the
// event loop joins with Hold and lets go of it in its LetGo step, so nothing is left pointing at
// freed memory. An entry goes by itself when its owner is destroyed, so a window need not leave.
//
// The owner of the object tells (Tell) on its one path of freeing it; a holder that is told drops
// its pointers, closes its window or drops its pending step. LetGo runs while the object is still
// whole, and must not free it itself.
#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

namespace qorv {

class TReleaseNotice
{
public:
    TReleaseNotice() = default;
    TReleaseNotice(const TReleaseNotice &) = delete;
    TReleaseNotice &operator=(const TReleaseNotice &) = delete;

    // LetGo runs at the next Tell, as long as Owner lives; each entry runs once. An owner holds
    // once: joining again replaces its step.
    void Hold(QObject *Owner, std::function<void()> LetGo);
    // Runs every live holder's step, in the order they joined, and forgets them all. Holders that
    // join while it runs wait for the next notice.
    void Tell();
    // Live holders still waiting for the notice.
    int HolderCount() const;

private:
    struct THolder
    {
        QPointer<QObject> Owner;
        std::function<void()> LetGo;
    };
    std::vector<THolder> FHolders;
};

} // namespace qorv
