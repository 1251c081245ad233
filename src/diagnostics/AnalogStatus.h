#pragma once
// The analog-status manager: keeps the samples of the 10-byte Analog System Status records (mains
// and battery voltage, charge current, GI) newest first in the panel's analog-status document
// (.DAS), at most 14401 of them. Adding a sample saves nothing; the window saves on closing.
#include "diagnostics/DiagnosticsFile.h"
#include "diagnostics/IDiagnostics.h"

namespace qorv {

class TAnalogStatus
{
public:
    static constexpr int RecordSize = 10;
    static constexpr int MaxOldItems = 14400; // plus the newest

    // The manager of the process, created when there is none; never fails.
    static TAnalogStatus &Instance();

    TAnalogStatus();

    void SetFileName(const QString &Name) { FFile.SetFileName(Name); }
    QString FileName() const { return FFile.FileName(); }
    IDiagnostics::IXMLAnalogStatusType Document() const { return FFile.Document(); }

    // Inserts one sample first; a short record raises "Stream read error" and adds none.
    void AddFromStream(const QByteArray &Answer);
    // Removes every sample, keeping LastUpdate, and saves.
    void Clear();
    void Save() const { FFile.Save(); }

private:
    TDiagnosticsFile<IDiagnostics::IXMLAnalogStatusType> FFile;
};

} // namespace qorv
