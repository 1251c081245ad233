// A large buffer the program frees stays in its heap for the next one: Qt's PDF writer takes one of
// 10 MB for every page, and each given back to the system had to be faulted in again.
#include "foundation/FreedMemory.h"

#include <gtest/gtest.h>

#include <memory>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace qorv {
namespace {

TEST(FreedMemory, ALargeFreedBufferStaysInTheHeap)
{
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers' allocator keeps its own rules";
#else
    KeepFreedMemory();
    constexpr std::size_t Size = 10 * 1024 * 1024;
    const std::size_t mapped = mallinfo2().hblkhd;
    {
        const auto buffer = std::make_unique<char[]>(Size);
        buffer[0] = 1;
        buffer[Size - 1] = 1;
        // From the heap, not a mapping of its own that the free would unmap.
        EXPECT_EQ(mallinfo2().hblkhd, mapped);
    }
    EXPECT_GE(mallinfo2().arena, Size);
#endif
}

} // namespace
} // namespace qorv
