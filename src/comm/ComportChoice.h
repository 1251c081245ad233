#pragma once
// The rules of the dialog "COM Port Setting": what it shows of the stored choice and what OK
// writes back. The port is a serial device: a COM number's device ("/dev/ttyS<n-1>" unless the
// settings name another, ComPortDevice) or any other device path, kept beside the number in
// "ComPortPath". A device that a COM number names is stored as that number alone, so files that
// hold a number read and write as they always did.
#include "properties/PropComPort.h"

#include <QList>
#include <QString>

#include <optional>

namespace qorv {

struct TComportChoice
{
    bool UseComPort = false;
    bool UseNetwork = false;
    QString Device; // the device path of the port
};

// The COM numbers a device path can be stored as: COM1 .. COM8.
inline constexpr int ComportNumbers = 8;

// The device the conventional link opens: the stored path, else the stored COM number's device.
QString ConvPortDevice(TPropComPort &setting);
// The COM number (0-based) whose device is Device; none when no number names it.
std::optional<int> ComPortNumberOfDevice(const QString &Device);
// A device path the user may choose: not empty, no control characters.
bool IsValidPortDevice(const QString &Device);
// What the dialog asks at OK when no device of that path exists.
QString MissingPortQuestion(const QString &Device);

TComportChoice ReadComportChoice(TPropComPort &setting);
// Writes UseNetwork, then UseComport, then ComPort (and ComPortPath for a device no number names;
// the stored number then stays as it was). Raises for an invalid device path.
void WriteComportChoice(TPropComPort &setting, const TComportChoice &choice);

// ---- The port list ----

// A serial port of the machine as the system lists it.
struct TSerialPortEntry
{
    QString Device;      // "/dev/ttyUSB0"
    QString Description; // "FT232R USB UART"; may be empty
};

struct TPortChoiceItem
{
    QString Device;
    QString Text; // "/dev/ttyUSB0 (FT232R USB UART)", or the path alone
};

// The items the dialog offers: the machine's ports sorted by path, each once; the current device
// first when the system does not list it (a pseudo-terminal, an unplugged adapter).
QList<TPortChoiceItem> PortChoiceItems(const QList<TSerialPortEntry> &Ports, const QString &Current);

} // namespace qorv
