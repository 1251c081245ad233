#pragma once
// How the main window's client area is shared between the panel front on show and the object
// inspector beside it. The front keeps its own width while the inspector keeps at least its
// minimum (a narrower front area scrolls); the inspector takes the rest, so it follows the window's
// size. Without a front the inspector takes the whole area.
namespace qorv {

inline constexpr int MinimumInspectorWidth = 300;

struct TClientSplit
{
    int Front;
    int Inspector;
};

// Width: the client area's; FrontWidth: the front's with its frame, 0 when none is on show.
TClientSplit SplitClientArea(int Width, int FrontWidth);

} // namespace qorv
