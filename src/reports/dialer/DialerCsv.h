#pragma once
// The CSV file of dialer events that the monitoring workstation (Vendral) imports: one row per event
// of every loop device, system event, zone and correlation group that reports to one IP account.
#include "reportengine/DataSet.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace qorv {

// "Contact ID Event Code,Label,...,Language Code": the file's first line.
QString DialerCsvHeader();
// The Label column: a label holding a comma, a double quote, CR or LF is enclosed in double quotes
// with its double quotes doubled; any other label stands as it is.
QString CsvLabel(const QString &Label);
// A section row's label: the record's name after the section word ("System Event", "Zone",
// "Correlation") unless the name already begins with it, then the event name.
QString SectionLabel(const QString &Word, const QString &Name, const QString &EventName);

// The rows of the file for one account, in file order, each without its line end.
class TDialerCsvRows
{
public:
    // The device type of the loop device at that loop and address; raises when there is none.
    using DeviceTypeOf = std::function<int(int Loop, int Address)>;

    // Panel: the panel document read through TovraPanel.xtr. Account: "1" to "8".
    TDialerCsvRows(const TDataSet &Panel, const QString &Account, DeviceTypeOf DeviceType);

    QStringList Rows();

private:
    enum class TSection { seSystemEvents, seZones, seCorrelations };

    bool Passes(const TDataSet &Events, int Row) const;
    void DeviceRows(const TDataSet &Devices, const QString &Loop, const QString &Kind);
    void SectionRows(const TDataSet &Records, TSection Section, int Limit);
    void SystemEventRow(int ID, const QString &Row);

    const TDataSet &FPanel;
    QChar FAccount;
    DeviceTypeOf FDeviceType;
    int FLoopCount = 0;
    QStringList FRows;
    std::optional<QString> FHeld1005, FHeld2005;
};

// The whole file: the header and the rows, each line ended by CR LF, as 8-bit Latin-1.
QByteArray DialerCsvBytes(const QString &Header, const QStringList &Rows);

} // namespace qorv
