#include "foundation/FreedMemory.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace qorv {

void KeepFreedMemory()
{
#ifdef __GLIBC__
    // Buffers up to the largest mapping threshold glibc allows come from the heap, and the heap keeps
    // up to twice that at its top when freed.
    constexpr int Threshold = 32 * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, Threshold);
    mallopt(M_TRIM_THRESHOLD, 2 * Threshold);
    // Every thread takes its memory from the one heap. A thread's heap of its own keeps the free
    // end of its last 64 MB for good (neither the trim threshold nor GiveBackFreedMemory reaches
    // it): a large project read on a thread of its own kept some 60 MB after it was closed. Set
    // before the program starts any thread, which alone makes it hold.
    mallopt(M_ARENA_MAX, 1);
#endif
}

void GiveBackFreedMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

} // namespace qorv
