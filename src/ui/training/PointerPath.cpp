#include "ui/training/PointerPath.h"

#include <cmath>
#include <cstdlib>

namespace qorv {

namespace {

// Moves Value by Step toward Target; true when it has reached it (not short of it any more).
bool MoveToward(int &Value, int Target, int Step)
{
    if (Value < Target) {
        Value += Step;
        return Value >= Target;
    }
    if (Value > Target) {
        Value -= Step;
        return Value <= Target;
    }
    return true;
}

int RoundUp(double Value) { return static_cast<int>(std::ceil(Value)); }

} // namespace

TPointerPath TPointerPath::Between(QPoint From, QPoint To)
{
    TPointerPath path;
    path.X = path.StartX = From.x();
    path.Y = path.StartY = From.y();
    path.TargetX = To.x();
    path.TargetY = To.y();
    return path;
}

std::optional<QPoint> PointerTick(TPointerPath &P, int Step)
{
    const double dx = P.TargetX - P.StartX;
    const double dy = P.TargetY - P.StartY;
    // The line through start and target: y = c + m * x (no slope on a vertical way).
    const double m = dx != 0 ? dy / dx : 1.0;
    const double c = dx != 0 ? P.StartY - (P.StartY - P.TargetY) / double(P.StartX - P.TargetX) * P.StartX : 0.0;

    if (P.StartX == P.TargetX) {
        if (MoveToward(P.Y, P.TargetY, Step))
            return std::nullopt;
        return QPoint(P.StartX, P.Y);
    }
    if (std::abs(P.StartY - P.TargetY) < std::abs(P.StartX - P.TargetX)) {
        if (MoveToward(P.X, P.TargetX, Step))
            return std::nullopt;
        return QPoint(P.X, RoundUp(c + m * P.X));
    }
    if (MoveToward(P.Y, P.TargetY, Step))
        return std::nullopt;
    return QPoint(RoundUp((P.Y - c) / m), P.Y);
}

} // namespace qorv
