#pragma once
// The names the program is known by, the same for the window, the commands and the package.
namespace qorv {

// The application's name: the data folder is found under it (with the organisation's), and it is
// the class of every X11 window, which the desktop entry's StartupWMClass repeats.
inline constexpr const char *ApplicationName = "Quorvane Configuration Utility";
inline constexpr const char *OrganizationName = "Orvel";
// The desktop entry's file name without ".desktop": the Wayland application id, the icon's name in
// the icon theme and the base of the package's MIME type file.
inline constexpr const char *DesktopEntryName = "org.orvel.qorv";

} // namespace qorv
