/*
 * Translates the stored port settings into the choice a dialog edits and back, and builds the list
 * of ports to offer. ReadComportChoice resolves path and number to one device path through
 * ConvPortDevice; WriteComportChoice reverses this with ComPortNumberOfDevice, so a path is stored
 * only when no COM number names it. Nothing is kept between calls.
 */
#include "ComportChoice.h"

#include "comm/TovraDirectLinks.h"
#include "foundation/Exception.h"

#include <algorithm>

namespace qorv {

QString ConvPortDevice(TPropComPort &setting)
{
    const QString path = setting.ComPortPath();
    return path.isEmpty() ? ComPortDevice(int(setting.ComPort())) : path;
}

std::optional<int> ComPortNumberOfDevice(const QString &Device)
{
    for (int number = 0; number < ComportNumbers; ++number)
        if (ComPortDevice(number) == Device)
            return number;
    return std::nullopt;
}

bool IsValidPortDevice(const QString &Device)
{
    return !Device.isEmpty() && std::none_of(Device.begin(), Device.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

QString MissingPortQuestion(const QString &Device)
{
    return QStringLiteral("There is no serial port %1 on this computer.\n\nKeep it as the port all the same?").arg(Device);
}

TComportChoice ReadComportChoice(TPropComPort &setting)
{
    TComportChoice choice;
    choice.UseComPort = setting.UseComPort() == TNoYes::Yes;
    choice.UseNetwork = setting.UseNetwork() == TNoYes::Yes;
    choice.Device = ConvPortDevice(setting);
    return choice;
}

void WriteComportChoice(TPropComPort &setting, const TComportChoice &choice)
{
    // Checked before the first setter, so an invalid path raises with the settings untouched.
    if (!IsValidPortDevice(choice.Device))
        throw Exception(QStringLiteral("Invalid serial port: %1").arg(choice.Device));
    setting.SetUseNetwork(choice.UseNetwork ? TNoYes::Yes : TNoYes::No);
    setting.SetUseComPort(choice.UseComPort ? TNoYes::Yes : TNoYes::No);
    const std::optional<int> number = ComPortNumberOfDevice(choice.Device);
    // If number 2 names the device, 2 is stored and the path is cleared; a leftover path would win
    // over the number in ConvPortDevice.
    setting.SetComPort(number ? TComPort(*number) : setting.ComPort());
    setting.SetComPortPath(number ? QString() : choice.Device);
}

QList<TPortChoiceItem> PortChoiceItems(const QList<TSerialPortEntry> &Ports, const QString &Current)
{
    QList<TSerialPortEntry> ports = Ports;
    std::sort(ports.begin(), ports.end(), [](const TSerialPortEntry &a, const TSerialPortEntry &b) { return a.Device < b.Device; });
    QList<TPortChoiceItem> items;
    for (const TSerialPortEntry &port : ports) {
        // Of two entries with the same path the first after sorting stays; std::sort leaves open
        // which one, and so whose description, that is.
        if (port.Device.isEmpty() || std::any_of(items.begin(), items.end(), [&](const TPortChoiceItem &i) { return i.Device == port.Device; }))
            continue;
        const QString description = port.Description.trimmed();
        items.append({port.Device, description.isEmpty() ? port.Device : QStringLiteral("%1 (%2)").arg(port.Device, description)});
    }
    // Prepended after the sort, so an unlisted current device heads the list.
    if (!Current.isEmpty() && std::none_of(items.begin(), items.end(), [&](const TPortChoiceItem &i) { return i.Device == Current; }))
        items.prepend({Current, Current});
    return items;
}

} // namespace qorv
