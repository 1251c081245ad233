#pragma once
// The data side of the CSV export of dialer events: reads the panel document, looks the loop devices
// up in the panel and writes the file.
#include "reports/dialer/DialerCsv.h"

#include <QString>

namespace qorv {

class TTovraPanel;

class TdmExport
{
public:
    // The panel whose loop devices give the device types (not owned; may be changed between
    // exports). Setting a panel replaces a lookup given with SetDeviceTypeOf.
    void SetPanel(TTovraPanel *Panel);
    void SetDeviceTypeOf(TDialerCsvRows::DeviceTypeOf DeviceType) { FDeviceType = std::move(DeviceType); }
    // The panel's configuration document.
    void SetDocumentPath(const QString &Path) { FDocumentPath = Path; }
    const QString &DocumentPath() const { return FDocumentPath; }

    // Writes the file for the IP account ("1" to "8") through the atomic writer. Any failure (a
    // document that cannot be read, a file that cannot be written, a device that cannot be found)
    // raises qorv::Exception with its reason, and an old file stays as it was.
    void ExportDialerEvents(const QString &FileName, const QString &Account);

private:
    QString FDocumentPath;
    TDialerCsvRows::DeviceTypeOf FDeviceType;
};

// The one data module of the program, made on first use.
TdmExport &dmExport();

} // namespace qorv
