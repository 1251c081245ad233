#pragma once
// The message-counter manager: appends the four counters of each 55-byte Message Counters record
// to the panel's message-counter document (.DMC). The diagnostics upload clears it first and saves
// it at the end; the window names the kinds from MessageCounters_Lookup.
#include "diagnostics/DiagnosticsFile.h"
#include "diagnostics/IDiagnostics.h"

#include <memory>

namespace qorv {

class TMessageCounter
{
public:
    static constexpr int RecordSize = 55;
    static constexpr int EntriesPerRecord = 4;

    // The manager of the process, created when there is none; then its lookup when it has none.
    static TMessageCounter &Create();
    // The manager; raises "Call Create() to instantiate TMessageCounter" when there is none.
    static TMessageCounter &Instance();

    TMessageCounter();

    void SetFileName(const QString &Name) { FFile.SetFileName(Name); }
    QString FileName() const { return FFile.FileName(); }
    IDiagnostics::IXMLMessageCountersType Document() const { return FFile.Document(); }
    const TDataSet *Lookup() const { return FLookup.get(); }

    // Appends four elements; a short record raises "Stream read error" and appends none.
    void AddFromStream(const QByteArray &Answer);
    // Removes every counter in memory, keeping LastUpdate: the file keeps what it holds until an
    // upload that completed saves (Save), or the memory goes back to it (Revert).
    void Clear();
    void Save() const { FFile.Save(); }
    void Revert() { FFile.Revert(); }

private:
    TDiagnosticsFile<IDiagnostics::IXMLMessageCountersType> FFile;
    std::unique_ptr<TDataSet> FLookup;
};

} // namespace qorv
