#pragma once
// The loop map window's rules as plain functions: the colour and text of a device cell, the grid's
// size and the devices per row of the plain layout, the releasing list, who may compare devices,
// the wire style of a connector code and where the comparison window docks.
#include "diagnostics/mapping/LoopMap.h"
#include "foundation/controls/GridTypes.h"
#include "properties/PropertyType.h"

#include <QString>
#include <QStringList>

namespace qorv {

class TPropDevice;
class TTovraPanel;

// The legend's colours.
inline constexpr TMapColor MapMatched = MapRgb(255, 255, 255);
inline constexpr TMapColor MapError = MapRgb(255, 0, 0);
inline constexpr TMapColor MapWarning = MapRgb(255, 255, 0);
inline constexpr TMapColor MapReconciled = MapRgb(0, 128, 255);
inline constexpr TMapColor MapUnconfigured = MapRgb(255, 0, 255);
inline constexpr TMapColor MapCommFault = MapRgb(128, 128, 128);
inline constexpr TMapColor MapReleasing = MapRgb(255, 128, 0);

// Editions 4 and 5 match devices by serial number and show serials on the map.
bool IsSerialEdition(quint8 Edition);

// The colour of a device's cell against its counterpart in the project (none: no counterpart).
TMapColor MapCellColour(TPropDevice &Actual, TPropDevice *Expected, bool SerialEdition);

// The text of a device's cell: the device address, the model caption and, in a serial edition,
// characters 7 to 10 of the serial number, on lines of their own.
QString MapCellText(TPropDevice &Device, bool SerialEdition);

// The serial numbers of the releasing modules (Wexo_M43) of every loop, sorted, each as
// "serial-n=serial" with n counting 1 to 6 over and over; empty unless the panel's database version
// is above 14 (a version that is no number counts as 1).
QStringList BuildReleasingList(TTovraPanel &Actual);
// The position of the entry whose name (the text before "=") is Name; -1 when there is none.
int IndexOfName(const QStringList &List, const QString &Name);
// The value (the text after "=") of the entry at Index; empty outside the list.
QString ValueAt(const QStringList &List, int Index);
// Whether the device is the first address of its releasing module ("serial-1" is listed).
bool IsFirstOfReleasingGroup(const QStringList &Releasing, const QString &Serial);

// Operators and Visitors may look at the map but neither compare devices nor use its commands.
bool MayEditMap(TAuthority Authority);

// The grid wire style of a connector code (0 to 9); wsNONE for any other.
TUlmWireStyle WireStyleOfCode(int Code);

// What a move of the comparison window asks of the map window's dock site.
enum class TDockAction { None, CloseSite, Dock };
// SiteHoldsWindow: the dock site holds the window already. Left: the window's left edge from the
// left of the screen. Docked is the window's flag: cleared when it moves away from the edge, set
// when it docks.
TDockAction DockRequestAction(bool SiteHoldsWindow, int Left, bool &Docked);

// The texts the map window shows.
QString IncompleteMappingWarning();
QString AcceptAllQuestion();
inline constexpr char16_t ModuleAgainstDetectorMessage[] = u"A module cannot be compared to a detector!";
inline constexpr char16_t MappingUploadSuccessful[] = u"Mapping upload successful";

} // namespace qorv
