#pragma once
// Ends the test program with a message when what the GUI thread does has not ended within its
// time: a hang (a nested modal loop that never returns, a spin in the window system's walk over
// transient parents) is reported, with what was going on, instead of waited for. It runs in a thread
// of its own: a timer of the GUI thread fires only inside a loop that still runs events, and a
// test's own waits do not run inside a nested modal loop at all.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace qorv::test {

class TWatchdog
{
public:
    TWatchdog() : FThread([this] { Watch(); }) {}
    TWatchdog(const TWatchdog &) = delete;
    TWatchdog &operator=(const TWatchdog &) = delete;
    ~TWatchdog()
    {
        {
            const std::lock_guard lock(FMutex);
            FStopping = true;
        }
        FChanged.notify_all();
        FThread.join();
    }

    // From now, What must end within Limit; What is printed should it not (say, the replay line).
    void Arm(std::chrono::milliseconds Limit, std::string What)
    {
        {
            const std::lock_guard lock(FMutex);
            FArmed = true;
            FDeadline = std::chrono::steady_clock::now() + Limit;
            FLimit = Limit;
            FWhat = std::move(What);
        }
        FChanged.notify_all();
    }
    void Disarm()
    {
        {
            const std::lock_guard lock(FMutex);
            FArmed = false;
        }
        FChanged.notify_all();
    }

private:
    void Watch()
    {
        std::unique_lock lock(FMutex);
        while (!FStopping) {
            if (!FArmed) {
                FChanged.wait(lock);
                continue;
            }
            if (FChanged.wait_until(lock, FDeadline) == std::cv_status::timeout && FArmed && !FStopping
                && std::chrono::steady_clock::now() >= FDeadline) {
                std::fprintf(stderr, "\nFailure (watchdog): hung, not ended within %lld s: %s\n",
                             static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(FLimit).count()),
                             FWhat.c_str());
                std::fflush(stderr);
                std::_Exit(3);
            }
        }
    }

    std::mutex FMutex;
    std::condition_variable FChanged;
    bool FArmed = false;
    bool FStopping = false;
    std::chrono::steady_clock::time_point FDeadline;
    std::chrono::milliseconds FLimit{0};
    std::string FWhat;
    std::thread FThread;
};

} // namespace qorv::test
