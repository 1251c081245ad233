/*
 * Pairs a worker thread with a polling loop on the caller; the worker uses a stop flag on the
 * caller's stack, so neither way out is taken before the worker has ended.
 */
#include "foundation/WorkAside.h"

#include <future>

namespace qorv {

void RunAside(const std::function<void(const std::atomic_bool &Stop)> &Work, const std::function<bool()> &Wait,
              std::chrono::milliseconds Step)
{
    std::atomic_bool stop = false;
    std::future<void> done = std::async(std::launch::async, [&Work, &stop] { Work(stop); });
    try {
        do {
            if (Wait())
                stop = true;
        } while (done.wait_for(Step) != std::future_status::ready);
    } catch (...) {
        stop = true;
        done.wait();
        throw;
    }
    done.get();
}

} // namespace qorv
