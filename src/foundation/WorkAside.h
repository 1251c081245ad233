#pragma once
// Long work done on a thread of its own while the thread that asked for it goes on showing how far
// it got and answering the user.
#include <atomic>
#include <chrono>
#include <functional>

namespace qorv {

// Runs Work on a thread of its own and calls Wait on this thread until it ends, at once and then
// every Step: Wait shows the progress and lets the window's events run. Once Wait answers true,
// Stop is set, for Work to end early; Wait is called on until it has. What Work throws is thrown
// here; if Wait throws, Work is stopped and waited for first.
void RunAside(const std::function<void(const std::atomic_bool &Stop)> &Work, const std::function<bool()> &Wait,
              std::chrono::milliseconds Step);

} // namespace qorv
