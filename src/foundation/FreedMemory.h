#pragma once
// How the program's heap treats large buffers it frees.

namespace qorv {

// Keeps memory the program frees for its next large buffers rather than handing it back to the
// system at once. Qt's PDF writer reads every page through a buffer of 10 MB, and libzip sets up a
// compressor of some 400 KB for each entry of an archive: given back on each free, their pages were
// faulted in again for the next page or entry, which doubled a report's PDF and made an export
// several times slower. All threads share one heap, so that what GiveBackFreedMemory gives back is
// all there is. Called once at the start of the program (and of every benchmark), before any thread.
void KeepFreedMemory();

// Hands what the heap keeps freed back to the system: after a large project is let go, its memory
// is the system's again, not the program's until the next project of that size.
void GiveBackFreedMemory();

} // namespace qorv
