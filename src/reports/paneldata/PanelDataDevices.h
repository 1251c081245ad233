#pragma once
// The panel's devices as the panel-data reports see them. Kept apart from the report builders so
// that they need not know the panel classes.
#include <functional>

namespace qorv {

class TPanelBase;
class TPropDevice;
class TTovraPanel;

// The device at Address of Loop, when Loop is one of the panel's two loops and a device is there;
// none for any other loop (the panel reports loops 1 and 2) or without a panel.
TPropDevice *ReportDevice(const TTovraPanel *Panel, int Loop, int Address);

// Whether a device's model is one of the carbon-monoxide models (Wexo2_M80, M82, M83, M84).
bool IsCOModel(int Model);

// A test of (loop, address) that answers true where the sensitivity report prints "N/A" for the
// cell life: a detector whose model is no carbon-monoxide model. Without an addressable panel it
// answers false everywhere (every row prints its stored text).
std::function<bool(int Loop, int Address)> NonCODetectorTest(TPanelBase *Panel);

} // namespace qorv
