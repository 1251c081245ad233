#include "foundation/WorkAside.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace qorv {
namespace {

// The work runs until it is told to stop; the waiting thread is called meanwhile and decides when.
TEST(WorkAside, WaitIsCalledUntilTheWorkEndsAndItsAnswerStopsTheWork)
{
    std::thread::id worker;
    int waits = 0;
    RunAside(
        [&worker](const std::atomic_bool &Stop) {
            worker = std::this_thread::get_id();
            while (!Stop)
                std::this_thread::yield();
        },
        [&waits] { return ++waits >= 3; }, std::chrono::milliseconds(1));
    EXPECT_NE(worker, std::this_thread::get_id());
    EXPECT_GE(waits, 3);
}

// What the work throws reaches the caller; what the waiting throws does too, once the work has
// stopped.
TEST(WorkAside, FailuresReachTheCaller)
{
    EXPECT_THROW(RunAside([](const std::atomic_bool &) { throw std::runtime_error("work"); }, [] { return false; },
                          std::chrono::milliseconds(1)),
                 std::runtime_error);
    bool stopped = false;
    EXPECT_THROW(RunAside(
                     [&stopped](const std::atomic_bool &Stop) {
                         while (!Stop)
                             std::this_thread::yield();
                         stopped = true;
                     },
                     []() -> bool { throw std::logic_error("wait"); }, std::chrono::milliseconds(1)),
                 std::logic_error);
    EXPECT_TRUE(stopped);
}

} // namespace
} // namespace qorv
