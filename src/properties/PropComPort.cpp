/*
 * Keeps the PC's communication choice in QORV.INI. Getters build a new IniFile for every call, so
 * the F fields only hold the value last read or set and are no cache to rely on. Setters turn
 * their value into text and pass it to WriteValue, the one place that changes the file and that
 * throws when the update fails.
 */
#include "properties/PropComPort.h"

#include "foundation/Exception.h"
#include "foundation/IniFile.h"

#include <QDir>

namespace qorv {

namespace {
const QString Section = QStringLiteral("Communication");
const QString ComPortKey = QStringLiteral("ComPort");
// Spelled with a small "p", unlike the property UseComPort; reading and writing share this
// constant, so they agree on the key.
const QString UseComPortKey = QStringLiteral("UseComport");
const QString UseNetworkKey = QStringLiteral("UseNetwork");
const QString ComPortPathKey = QStringLiteral("ComPortPath");

QString NoYesText(TNoYes value)
{
    return value == TNoYes::Yes ? QStringLiteral("Yes") : QStringLiteral("No");
}
} // namespace

TPropComPort::TPropComPort(const QString &Folder, const TPropClass &cls)
    : TPropBase(cls), FFileName(QDir(Folder).filePath(QStringLiteral("QORV.INI")))
{
}

// A missing key counts as No. Of the texts found, just "no" in any mix of cases gives No, so "0"
// or "off" reads as Yes.
TNoYes TPropComPort::ReadFlag(const QString &Key) const
{
    const QString text = IniFile(FFileName).ReadString(Section, Key, QStringLiteral("No"));
    return text.toUpper() == QLatin1String("NO") ? TNoYes::No : TNoYes::Yes;
}

void TPropComPort::WriteValue(const QString &Key, const QString &Value)
{
    IniFile file(FFileName);
    if (Value.isEmpty()) {
        // Leaves before UpdateFile, so removing a key that is not there does not write the file.
        if (!file.ValueExists(Section, Key))
            return;
        file.DeleteKey(Section, Key);
    } else {
        file.WriteString(Section, Key, Value);
    }
    if (!file.UpdateFile())
        throw Exception(QStringLiteral("Cannot write %1").arg(FFileName));
}

TNoYes TPropComPort::UseComPort()
{
    FUseComPort = ReadFlag(UseComPortKey);
    return FUseComPort;
}

void TPropComPort::SetUseComPort(TNoYes value)
{
    FUseComPort = value;
    WriteValue(UseComPortKey, NoYesText(value));
}

TNoYes TPropComPort::UseNetwork()
{
    FUseNetwork = ReadFlag(UseNetworkKey);
    return FUseNetwork;
}

void TPropComPort::SetUseNetwork(TNoYes value)
{
    FUseNetwork = value;
    WriteValue(UseNetworkKey, NoYesText(value));
}

TComPort TPropComPort::ComPort()
{
    // Only the fourth character counts ("COM10" is port 1); a port outside COM1..COM8 reads as COM1.
    const QString text = IniFile(FFileName).ReadString(Section, ComPortKey, QStringLiteral("COM1"));
    // A text of fewer than four characters gives the null character, which lies below '0' and so
    // ends in the exception, with an empty part in its message.
    const QChar digit = text.size() >= 4 ? text.at(3) : QChar();
    if (digit < QLatin1Char('0') || digit > QLatin1Char('9'))
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text.mid(3, 1)));
    // "COM8" gives index 7, the last one accepted; "COM0" gives -1 and "COM9" gives 8, and both
    // fall back to COM1.
    const int index = digit.digitValue() - 1;
    FComPort = index >= 0 && index <= int(TComPort::COM8) ? TComPort(index) : TComPort::COM1;
    return FComPort;
}

void TPropComPort::SetComPort(TComPort value)
{
    FComPort = value;
    // The enum counts from 0, so the value 2 is written as "COM3".
    WriteValue(ComPortKey, QStringLiteral("COM") + QString::number(int(value) + 1));
}

QString TPropComPort::ComPortPath() const
{
    return IniFile(FFileName).ReadString(Section, ComPortPathKey, QString());
}

void TPropComPort::SetComPortPath(const QString &Path)
{
    WriteValue(ComPortPathKey, Path);
}

} // namespace qorv
