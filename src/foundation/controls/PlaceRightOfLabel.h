#pragma once
// Lays a control out beside its label.

namespace qorv {

// Puts control's left edge gap pixels right of label's right edge (any two widgets).
template <class TLabel, class TControl>
void PlaceRightOfLabel(const TLabel *label, TControl *control, int gap)
{
    control->move(label->x() + label->width() + gap, control->y());
}

} // namespace qorv
