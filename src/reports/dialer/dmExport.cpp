/*
 * Runs the CSV export: it reads the panel document, has the rows built with a device type lookup
 * and writes the bytes to the chosen file. The document path must be set first, and a lookup is
 * needed once the rows ask for a device type.
 */
#include "reports/dialer/dmExport.h"

#include "documents/XmlDocument.h"
#include "foundation/AtomicFile.h"
#include "foundation/Exception.h"
#include "panels/TovraPanel.h"
#include "reportengine/DataSetReader.h"

namespace qorv {

namespace {

[[noreturn]] void DeviceNotFound(int Loop, int Address)
{
    throw Exception(QStringLiteral("Loop %1 has no device at address %2").arg(Loop).arg(Address));
}

int NoDevices(int Loop, int Address)
{
    DeviceNotFound(Loop, Address);
}

} // namespace

void TdmExport::SetPanel(TTovraPanel *Panel)
{
    // The lookup keeps the bare pointer, so the panel must live until the last export that uses
    // it. A null panel raises at the first device looked up.
    FDeviceType = [Panel](int Loop, int Address) {
        TPropDevice *device = Panel ? Panel->Devices().DeviceByAddress(Loop, Address) : nullptr;
        if (!device)
            DeviceNotFound(Loop, Address);
        return static_cast<int>(device->Device_Type());
    };
}

void TdmExport::ExportDialerEvents(const QString &FileName, const QString &Account)
{
    const TDataSet panel = ReadDataSetFromFile(FDocumentPath, QStringLiteral("TovraPanel.xtr"));
    // The rows object holds a reference to panel, so panel must outlive it. All rows are built
    // before the file is written, so a failed lookup leaves the target untouched.
    TDialerCsvRows rows(panel, Account, FDeviceType ? FDeviceType : TDialerCsvRows::DeviceTypeOf(NoDevices));
    const QByteArray bytes = DialerCsvBytes(DialerCsvHeader(), rows.Rows());
    QString error;
    // The export goes where the user saves it, with the modes any saved file gets there.
    if (!WriteFileAtomically(FileName, bytes, &error, TNewFileAccess::AsUmask))
        throw Exception(error);
}

TdmExport &dmExport()
{
    static TdmExport module;
    return module;
}

} // namespace qorv
