#pragma once
// A window that hooks its own checks into the panel's device objects must take them out again before
// it closes: the devices outlive the window.
namespace qorv {

class TTovraPanel;

// Sets OnValidate, OnPropertyListChanged and the checks before a type, base or follow-option change
// to none on every device of every loop of the panel.
void ClearDeviceEditorHooks(TTovraPanel &Panel);

} // namespace qorv
