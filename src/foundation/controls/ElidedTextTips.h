#pragma once
// Item views whose column is narrower than some of its texts: the view cuts them with "…", and a
// tool tip over such an item shows its whole text. An item whose model gives a tool tip of its own
// keeps it; an item shown whole gets none.
class QAbstractItemView;

namespace qorv {

void ShowElidedTextsAsTips(QAbstractItemView *View);

} // namespace qorv
