#pragma once
// The pointer's way across the panel front while a macro presses a button: one step per timer tick
// along the line from the start to the target, the pointer's top-left corner in screen pixels.
#include <QPoint>

#include <optional>

namespace qorv {

struct TPointerPath
{
    int X = 0, Y = 0;             // current point
    int StartX = 0, StartY = 0;
    int TargetX = 0, TargetY = 0;

    // Starts at From with the target To.
    static TPointerPath Between(QPoint From, QPoint To);
};

// One tick with the step (pixels): advances the current point and gives where the pointer goes, or
// nothing when the moving coordinate has reached its target (the timer then stops, the pointer
// staying less than one step short). A straight vertical or mostly vertical way moves y by the step,
// a mostly horizontal one x; the other coordinate follows the line, rounded up.
std::optional<QPoint> PointerTick(TPointerPath &Path, int Step);

} // namespace qorv
