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
#endif
}

void GiveBackFreedMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

} // namespace qorv
