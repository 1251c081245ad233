#include "panels/TovraTables.h"

#include "foundation/BitArrayHelper.h"
#include "foundation/Exception.h"

#include <QStringList>

namespace qorv::TovraTables {

namespace {
constexpr TAttributeMap ZoneNames[] = {
    {"Correlation_IN1", "CorrelationIN1"},
    {"Trouble_Correlation", "TroubleCorrelation"},
    {"Pre_Alarm_Correlation", "PreAlarmCorrelation"},
    {"User_Key", "UserKey"},
    {"User_Key_Type", "UserKeyType"},
    {"User_Key_Function", "UserKeyFunction"},
    {"Zone_Type", "ZoneType", TStoredForm::Prefixed, "sz"},
    {"Message_Line_1", "MessageLine1"},
    {"Message_Line_2", "MessageLine2"},
    {"Coder1", "Coder1"},
    {"Coder2", "Coder2"},
    {"Coder3", "Coder3"},
    {"Coder4", "Coder4"},
    {"Correlation_IN2", "CorrelationIN2"},
    {"Correlation_OUT", "CorrelationOUT"},
};
constexpr TAttributeMap NotificationNames[] = {
    {"Event", "Name"},
    {"LCD", "LCD"},
    {"Printer", "Printer"},
    {"Telco_Account", "Account", TStoredForm::Prefixed, "at"},
    {"CID", "CID"},
};
constexpr TAttributeMap CorrelationNames[] = {
    {"Activation_Count", "ActivationCount"},
    {"Delay", "Delay"},
    {"InSuite_Signal_Silence", "InSuiteSignalSilence"},
};
constexpr TAttributeMap UserKeyNames[] = {
    {"User_Key_Function", "UserKeyFunction", TStoredForm::Prefixed, "uf"},
    {"Correlation_Groups", "CorrelationGroups"},
    {"Correlation_Devices", "CorrelationDevices"},
};
} // namespace

const TAttributeTable Zone = ZoneNames;
const TAttributeTable Notification = NotificationNames;
const TAttributeTable Correlation = CorrelationNames;
const TAttributeTable UserKey = UserKeyNames;

} // namespace qorv::TovraTables

namespace qorv {

QString IPAccountBitsToStr(quint8 Bits)
{
    QStringList accounts;
    for (int account = 1; account <= 8; ++account)
        if (Bits & (0x80 >> (account - 1)))
            accounts.append(QString::number(account));
    return accounts.isEmpty() ? QStringLiteral("None") : accounts.join(QLatin1Char(','));
}

quint8 StrToIPAccountBits(const QString &Text)
{
    const QString text = Text.trimmed();
    if (text.isEmpty() || text == QLatin1String("None"))
        return 0;
    quint8 bits = 0;
    for (const QString &item : text.split(QLatin1Char(','))) {
        bool ok = false;
        const int account = item.trimmed().toInt(&ok);
        if (!ok || account < 1 || account > 8)
            throw Exception(QStringLiteral("'%1' is not an IP account").arg(item.trimmed()));
        bits |= quint8(0x80 >> (account - 1));
    }
    return bits;
}

bool HexMaskHasGroup(const QString &Mask, int Index)
{
    if (Mask.trimmed().isEmpty())
        return false;
    const QString binary = TBitArrayHelper(Mask.trimmed(), 0).GetBinary();
    return Index >= 0 && Index < binary.size() && binary.at(binary.size() - 1 - Index) == QLatin1Char('1');
}

} // namespace qorv
