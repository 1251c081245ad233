/*
 * Fills a device's third-input notification row from two presets, the one of its device type and
 * the third-input one. The second is written over the first, except where it holds KeepValue.
 */
#include "panels/NotificationDefaults.h"

#include "panels/TovraTables.h"
#include "properties/PropNotification.h"

namespace qorv {

namespace {

bool Kept(const QString &Text)
{
    return Text == QStringView(KeepValue);
}

// Puts the account into the form the row takes: "Account_1" becomes "atAccount_1".
QString AccountName(const QString &Account)
{
    return QStringLiteral("at") + Account;
}

} // namespace

void DefaultNotificationByZoneType(int ZoneType, TEventNotificationRec &Rec)
{
    DefaultNotificationByDeviceType(ZoneTypeDeviceType(ZoneType), Rec);
}

void ApplyNotificationDefaults(int DeviceType, TPropNotification &Row, TEventNotificationRec &Rec)
{
    // Replaces the whole of Rec, so nothing the caller had in it survives.
    DefaultNotificationByDeviceType(DeviceType, Rec);
    Row.SetPropText(QStringLiteral("Printer"), Rec.Printer);
    Row.SetPropText(QStringLiteral("Telco_Account"), AccountName(Rec.Account));

    const TThirdInputPreset &third = ThirdInputPreset(DeviceType);
    Row.SetPropText(QStringLiteral("CID"), third.CID);
    Row.SetPropText(QStringLiteral("Telco_Account"), AccountName(third.Account));
    Row.SetPropText(QStringLiteral("IP_Account"), IPAccountBitsToStr(quint8(third.IPAccount.toUInt())));
    if (!Kept(third.LCD))
        Row.SetPropText(QStringLiteral("LCD"), third.LCD);
    // When kept, the row still has the printer text written from the type's preset above.
    if (!Kept(third.Printer))
        Row.SetPropText(QStringLiteral("Printer"), third.Printer);
    // From here on Rec alone changes, so its IP accounts and CID can differ from those written to
    // Row.
    if (!Kept(third.PresetIPAccount))
        Rec.IPAccount = third.PresetIPAccount;
    Rec.CID = third.PresetCID;
}

} // namespace qorv
