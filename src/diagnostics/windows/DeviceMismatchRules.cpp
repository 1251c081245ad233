/*
 * Lists the devices of one loop that exist in only one of two panels. Both lists use the same walk
 * with the panels swapped: Unconfigured goes through the actual panel, Uninstalled through the
 * expected one. The edition decides how devices are matched and, separately, whether serial
 * numbers are shown. The panels are held by plain pointers and not owned, so they must stay alive
 * while the lists are built.
 */
#include "diagnostics/windows/DeviceMismatchRules.h"

#include "diagnostics/mapping/MappingDevices.h"
#include "panels/TovraPanel.h"
#include "properties/EnumInfo.h"

#include <algorithm>

namespace qorv {

namespace {

// Pads with zeros to three digits: 7 becomes "007", and 1234 stays as it is. MismatchTotalText
// uses it for counts too.
QString AddressText(int Address)
{
    return QStringLiteral("%1").arg(Address, 3, 10, QLatin1Char('0'));
}

// Calls Add for every device of Loop in From that has no counterpart in Other.
template <class Visit>
void ForEachWithoutCounterpart(TTovraPanel &From, TTovraPanel &Other, int Loop, int Edition, const Visit &Add)
{
    const TMismatchMatch match = MismatchMatchOf(Edition);
    const TTovraDevices &devices = From.Devices();
    for (int i = 0; i < devices.DeviceCount(Loop); ++i) {
        TPropDevice *device = devices.DeviceAt(Loop, i);
        if (!device)
            continue;
        // With no matching rule the search is skipped and every device found in From is reported.
        if (match == TMismatchMatch::None
            || !FindCounterpart(Loop, *device, &Other, match == TMismatchMatch::ByAddress))
            Add(*device);
    }
}

} // namespace

TMismatchMatch MismatchMatchOf(int Edition)
{
    switch (Edition) {
    case 3:
    case 6:
        return TMismatchMatch::ByAddress;
    case 4:
    case 5:
        return TMismatchMatch::BySerial;
    default:
        return TMismatchMatch::None;
    }
}

QString MismatchTotalText(int Count)
{
    return QStringLiteral("Total = ") + AddressText(Count);
}

QList<int> TMismatchList::ColumnWidths(const std::function<int(const QString &)> &TextWidth) const
{
    QList<int> widths;
    for (int column = 0; column < Captions.size(); ++column) {
        int widest = TextWidth(Captions.at(column));
        // A row shorter than the captions is skipped for the columns it lacks. With a caption 40
        // wide and a widest cell of 65, the column becomes 75.
        for (const QStringList &row : Rows)
            if (column < row.size())
                widest = std::max(widest, TextWidth(row.at(column)));
        widths.append(widest + 10);
    }
    return widths;
}

TMismatchList TDeviceMismatches::Unconfigured(int Edition) const
{
    // Only edition 3 drops the serial column; edition 6 also matches by address but still shows
    // it.
    const bool serial = Edition != 3;
    TMismatchList list;
    list.Captions = {QStringLiteral("Address"), QStringLiteral("Model")};
    if (serial)
        list.Captions << QStringLiteral("Serial Number");
    // The captions are already set, so a list that is not ready still has its headings.
    if (!IsReady())
        return list;
    ForEachWithoutCounterpart(*FActual, *FExpected, FLoop, Edition, [&](TPropDevice &Device) {
        QStringList row{AddressText(Device.Device_Address()),
                        Device.GetEnumCaption(QStringLiteral("Model"), EnumName(Device.Model()))};
        if (serial)
            row << Device.Serial_Number();
        list.Rows.append(row);
    });
    return list;
}

TMismatchList TDeviceMismatches::Uninstalled(int Edition) const
{
    const bool serial = Edition != 3;
    TMismatchList list;
    list.Captions = {QStringLiteral("Address")};
    if (serial)
        list.Captions << QStringLiteral("Serial Number");
    list.Captions << QStringLiteral("Line 1") << QStringLiteral("Line 2");
    if (!IsReady())
        return list;
    ForEachWithoutCounterpart(*FExpected, *FActual, FLoop, Edition, [&](TPropDevice &Device) {
        // Cells must be added in the order of the captions above, since ColumnWidths pairs them by
        // index.
        QStringList row{AddressText(Device.Device_Address())};
        if (serial)
            row << Device.Serial_Number();
        row << Device.Message_Line_1() << Device.Message_Line_2();
        list.Rows.append(row);
    });
    return list;
}

} // namespace qorv
