/*
 * Calculates and checks serial numbers, and turns bit strings into lists of positions.
 * SerialCheckDigit is the common base: NextSerialNumber uses it to complete the number it has
 * counted up to, ValidateSerialNumber to test the tenth digit.
 */
#include "ui/loopdevices/SerialNumbers.h"

#include "foundation/Common.h"
#include "panels/PropDevice.h"
#include "panels/TovraDevices.h"
#include "ui/Prompter.h"

namespace qorv {

int SerialCheckDigit(const QString &Text)
{
    if (Text.size() < 9)
        return 0;
    // An even index is an odd position and weighs three. For 123456789 that is 3 * 25 + 20 = 95,
    // which gives 5; the outer modulo turns 10 into 0 when the sum ends in 0.
    int sum = 0;
    for (int i = 0; i < 9; ++i)
        sum += Text.at(i).digitValue() * (i % 2 == 0 ? 3 : 1);
    return (10 - sum % 10) % 10;
}

QString NextSerialNumber(const QString &Serial)
{
    bool ok = false;
    // The old check digit is cut off before counting: 1234567895 gives 123456789, then 123456790,
    // and with its own check digit 1234567901.
    const qint64 number = Serial.left(9).toLongLong(&ok);
    if (!ok || number + 1 > 999999999)
        return {};
    const QString first = QStringLiteral("%1").arg(number + 1, 9, 10, QLatin1Char('0'));
    return first + QString::number(SerialCheckDigit(first));
}

QString BitStringToNumberList(const QString &Bits)
{
    QString result;
    int lineLength = 0;
    for (int i = 0; i < Bits.size(); ++i) {
        if (Bits.at(i) != QLatin1Char('1'))
            continue;
        const QString number = QString::number(i + 1);
        if (!result.isEmpty()) {
            result += QLatin1Char(',');
            ++lineLength;
            // Room is kept for the comma that may follow the number.
            if (lineLength + number.size() + 1 > 75) {
                result += QStringLiteral("\r\n");
                lineLength = 0;
            }
        }
        result += number;
        lineLength += int(number.size());
    }
    return result;
}

bool IsZoneInterfaceOutputModel(int Model)
{
    return IsZoneInterfaceModel(Model) && !IsZoneInterfaceInput(Model);
}

namespace {

bool IsTenDigits(const QString &Serial)
{
    // isDigit also accepts the digits of other scripts, hence the limit to ASCII. The length is
    // not tested here; the caller has done so.
    for (QChar c : Serial)
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    return true;
}

} // namespace

bool ValidateSerialNumber(TPropDevice &Device, IPrompter *Prompter, bool Report)
{
    const QString serial = Device.Serial_Number();
    if (serial.size() != 10)
        return true;
    const TDeviceModel model = Device.Model();
    const bool familyChecked = model == TDeviceModel::Wexo_M78_OPT || model == TDeviceModel::Wexo_M78_IPT ||
                               model == TDeviceModel::Wexo_M78_ACT;
    // Only the device at the block's start address is held to the family code. Ten zeros are let
    // through here and pass the next test too, as their check digit is 0.
    if (familyChecked && Device.Device_Address() > 0 && serial != QLatin1String("0000000000") &&
        Device.Device_Address() == Device.Start_Address() &&
        serial.left(2) != QString::number(Device.Family_Type())) {
        // The family check always speaks: a mismatched block is never accepted quietly.
        if (Prompter)
            Prompter->Warning(MessageCaption(), TranslateText(QStringLiteral(
                "Serial number entered is not matching.Enter correct input and output serial number")));
        return false;
    }
    // A non-digit can never match a check digit.
    if (!IsTenDigits(serial) || serial.at(9).digitValue() != SerialCheckDigit(serial)) {
        if (Report && Prompter)
            Prompter->Warning(MessageCaption(), TranslateText(QStringLiteral("Serial Number contains bad check digit!")));
        return false;
    }
    return true;
}

} // namespace qorv
