/*
 * Splits a width, negative counting as 0, in two.
 */
#include "ui/ClientSplit.h"

#include <algorithm>

namespace qorv {

TClientSplit SplitClientArea(int Width, int FrontWidth)
{
    const int width = std::max(0, Width);
    // Width 1000 with a front of 800 gives 700 and 300.
    const int front = FrontWidth <= 0 ? 0 : std::clamp(width - MinimumInspectorWidth, 0, FrontWidth);
    return TClientSplit{front, width - front};
}

} // namespace qorv
