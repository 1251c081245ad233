#pragma once
// The 16 x 16 status balls the diagnostics lists share (imgLoopStatus): 2 green, 3 yellow, 4 red,
// 5 grey; any other index has no picture.
#include <QIcon>

namespace qorv {

QIcon StatusIcon(int ImageIndex);

} // namespace qorv
