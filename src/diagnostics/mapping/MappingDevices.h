#pragma once
// Device routines of the loop map windows: the counterpart of a device in the other panel, and the
// Coder1 row of input devices.
namespace qorv {

class TTovraPanel;
class TPropDevice;

// The device of Other on Loop at Device's device address (ByAddress), else the one with Device's
// serial number; none without another panel.
TPropDevice *FindCounterpart(int Loop, TPropDevice &Device, TTovraPanel *Other, bool ByAddress);
// Hides the Coder1 row; shows it again only on an input device (others keep theirs as it is).
void SetCoder1Visible(TPropDevice &Device, bool Visible);
// SetCoder1Visible on every device of every loop.
void SetCoder1VisibleOnPanel(TTovraPanel &Panel, bool Visible);

} // namespace qorv
