#pragma once
// Placement shared by the small windows.
class QWidget;

namespace qorv {

// Moves Window so that it stands in the middle of the primary screen's free area.
void CentreOnScreen(QWidget *Window);

} // namespace qorv
