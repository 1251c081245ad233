#pragma once
// How the program's heap treats large buffers it frees.

namespace qorv {

// Keeps memory the program frees for its next large buffers rather than handing it back to the
// system at once. Qt's PDF writer reads every page through a buffer of 10 MB: given back on each
// free, it was faulted in again for the next page, which doubled the time of a report's PDF. Called
// once at the start of the program (and of a benchmark that measures such work).
void KeepFreedMemory();

} // namespace qorv
