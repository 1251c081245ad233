#pragma once
// The loop-progress manager: keeps the latest start-up counts of each loop (.DLP, one item per
// loop) from the 28-byte Loop Progress records. Nothing is saved until Save.
#include "diagnostics/DiagnosticsFile.h"
#include "diagnostics/IDiagnostics.h"

namespace qorv {

class TLoopProgress
{
public:
    static constexpr int RecordSize = 28;

    // The manager of the process, created when there is none; never fails.
    static TLoopProgress &Instance();

    TLoopProgress();

    void SetFileName(const QString &Name) { FFile.SetFileName(Name); }
    QString FileName() const { return FFile.FileName(); }
    IDiagnostics::IXMLLoopProgressType Document() const { return FFile.Document(); }

    // Stores one record in the item of its loop (byte 0). A short record raises "Stream read
    // error", a loop without an item the list index error; neither changes anything.
    void AddFromStream(const QByteArray &Answer);
    void Save() const { FFile.Save(); }

private:
    TDiagnosticsFile<IDiagnostics::IXMLLoopProgressType> FFile;
};

} // namespace qorv
