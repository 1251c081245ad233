/*
 * Works out what the loop map shows from the devices and values handed in; nothing is kept between
 * calls except the caller's Docked flag. A cell's colour compares an actual device with its
 * counterpart, while its text comes from the device alone. The releasing list is built as
 * "name=value" texts, which the lookups after it search by name or read by position. The other
 * functions turn an authority, a connector code or a window position into a decision, or supply
 * message texts.
 */
#include "diagnostics/windows/MapRules.h"

#include "diagnostics/mapping/LoopDevices.h"
#include "diagnostics/windows/ActualExpectedRules.h"
#include "panels/TovraPanel.h"

#include <algorithm>

namespace qorv {

bool IsSerialEdition(quint8 Edition) { return Edition == 4 || Edition == 5; }

// The order of the checks is the rule, as the first that applies decides: a dirty device is blue
// even when it does not communicate. Expected is tested for null before the checks that use it.
TMapColor MapCellColour(TPropDevice &Actual, TPropDevice *Expected, bool SerialEdition)
{
    if (Actual.IsDirty())
        return MapReconciled;
    if (!Actual.Communicating())
        return MapCommFault;
    if (!Expected)
        return Actual.Model() == TDeviceModel::Wexo_M43 ? MapReleasing : MapUnconfigured;
    if (Actual.IsDetector() != Expected->IsDetector() || Actual.IsModule() != Expected->IsModule())
        return MapError;
    // Red is final and yellow is not. If Model differs after another property has turned the cell
    // yellow, it becomes red; if Model differs first, the later difference leaves it red.
    TMapColor colour = MapMatched;
    for (int i = 0; i < Actual.GetPropertyCount(); ++i) {
        const QString name = Actual.GetPropertyName(i);
        const QString actual = DisplayText(Actual, name);
        const QString expected = DisplayText(*Expected, name);
        if (actual == expected || IsRelayForSounder(name, actual, expected))
            continue;
        if (name == QLatin1String("Device_Address") || name == QLatin1String("Model")
            || name == QLatin1String("Device_Type"))
            colour = MapError;
        else if (name == QLatin1String("Serial_Number")) {
            // In other editions a differing serial number leaves the colour as it is.
            if (SerialEdition)
                colour = MapError;
        } else if (colour != MapError)
            colour = MapWarning;
    }
    return colour;
}

QString MapCellText(TPropDevice &Device, bool SerialEdition)
{
    const QString model = Device.GetEnumCaption(QStringLiteral("Model"), Device.GetPropText(QStringLiteral("Model")));
    QString text = QString::number(Device.Device_Address()) + QStringLiteral("\r\n") + model;
    if (SerialEdition)
        text += QStringLiteral("\r\n") + Device.Serial_Number().mid(6, 4);
    return text;
}

QStringList BuildReleasingList(TTovraPanel &Actual)
{
    QStringList list;
    bool ok = false;
    int version = Actual.Panel().Database_Version().trimmed().toInt(&ok);
    if (!ok)
        version = 1;
    if (version <= 14)
        return list;
    ForEachLoopDevice(Actual, [&](int, TPropDevice &Device) {
        if (Device.Model() == TDeviceModel::Wexo_M43)
            list.append(Device.Serial_Number());
    });
    list.sort();
    // The number follows the position in the sorted list, not the serial, so the count relies on
    // six entries per serial. Six entries "A" and six "B" give A-1 to A-6, then B-1 to B-6.
    for (int j = 0; j < list.size(); ++j)
        list[j] = QStringLiteral("%1-%2=%1").arg(list[j]).arg(j % 6 + 1);
    return list;
}

int IndexOfName(const QStringList &List, const QString &Name)
{
    for (int i = 0; i < List.size(); ++i)
        if (List[i].section(QLatin1Char('='), 0, 0) == Name)
            return i;
    return -1;
}

QString ValueAt(const QStringList &List, int Index)
{
    if (Index < 0 || Index >= List.size())
        return {};
    const QString &entry = List[Index];
    // Only the first "=" separates, so a value may hold more of them.
    const qsizetype equals = entry.indexOf(QLatin1Char('='));
    return equals < 0 ? QString() : entry.mid(equals + 1);
}

bool IsFirstOfReleasingGroup(const QStringList &Releasing, const QString &Serial)
{
    return IndexOfName(Releasing, Serial + QStringLiteral("-1")) >= 0;
}

bool MayEditMap(TAuthority Authority)
{
    return Authority != TAuthority::Operator && Authority != TAuthority::Visitor;
}

TUlmWireStyle WireStyleOfCode(int Code)
{
    static constexpr TUlmWireStyle styles[] = {wsVERT_BAR,    wsHORI_BAR,    wsT,
                                               wsT_NO_RIGHT,  wsT_NO_BOTTOM, wsSIDEWAYS_T,
                                               wsSIDEWAYS_T_NO_RIGHT, wsSIDEWAYS_T_NO_BOTTOM, wsSIDEWAYS_L,
                                               wsMULTI_LINK};
    return Code >= 0 && Code < int(std::size(styles)) ? styles[Code] : wsNONE;
}

TDockAction DockRequestAction(bool SiteHoldsWindow, int Left, bool &Docked)
{
    if (SiteHoldsWindow)
        return TDockAction::None;
    // A left edge at 9 or less docks, 10 or more closes the site. Once Docked is set, further
    // moves near the edge ask for nothing until a move away clears it.
    if (Left > 9) {
        Docked = false;
        return TDockAction::CloseSite;
    }
    if (Docked)
        return TDockAction::None;
    Docked = true;
    return TDockAction::Dock;
}

QString IncompleteMappingWarning()
{
    return QStringLiteral("Although Mapping is enabled for this loop, ")
           + QStringLiteral("the mapping information retrieved from the panel is incomplete. ")
           + QStringLiteral("The loop devices will be displayed in an unmapped format.") + QStringLiteral("\r\r")
           + QStringLiteral("Wait for the panel to finish mapping and retrieve data again ")
           + QStringLiteral("to display loop devices in a mapped format.");
}

QString AcceptAllQuestion()
{
    return QStringLiteral("Accepting All may result in the modification of expected devices.") + QStringLiteral("\n")
           + QStringLiteral("Do you wish to proceed?");
}

} // namespace qorv
