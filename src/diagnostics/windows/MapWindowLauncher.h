#pragma once
// The main window's loop map command after its own checks: create the map window, give it the
// project's panel and the panel's loop-mapping copy, show it modally and release it.
#include "diagnostics/windows/MapServices.h"

class QWidget;

namespace qorv {

class TTovraPanel;

void ShowLoopMapWindow(IMapHost &Host, IMapSession &Session, IPrompter &Prompter, TTovraPanel &Expected,
                       TTovraPanel &Actual, QWidget *Parent = nullptr);

} // namespace qorv
