#pragma once
// What every job of either family says when it ends before it completed: its name and how it
// ended ("Read from Panel cancelled", "Write to Panel failed"); and a write, which changes the
// panel block by block, says too that the panel now holds part of the new configuration.

namespace qorv {

// Said in two lines, each short enough to show whole: the status window's log does not wrap.
inline constexpr const char *PartlyWrittenLines[] = {"The panel now holds a partly written configuration.",
                                                     "Write to Panel again to complete it."};

} // namespace qorv
