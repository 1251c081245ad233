#pragma once
// The mapping-error manager: appends the eight entries of each 30-byte Mapping Errors record to
// the panel's mapping-error document (.DME) and gives an entry's long description from
// MappingErrors_Lookup. The diagnostics upload clears it in memory first and saves it once it has
// completed.
#include "diagnostics/DiagnosticsFile.h"
#include "diagnostics/IDiagnostics.h"

#include <memory>
#include <optional>

namespace qorv {

class TMappingError
{
public:
    static constexpr int RecordSize = 30;
    static constexpr int EntriesPerRecord = 8;

    // The manager of the process, created when there is none; then its lookup when it has none.
    static TMappingError &Create();
    // The manager; raises "Call Create() to instantiate TMappingError" when there is none.
    static TMappingError &Instance();

    TMappingError();

    void SetFileName(const QString &Name) { FFile.SetFileName(Name); }
    QString FileName() const { return FFile.FileName(); }
    IDiagnostics::IXMLMappingErrorsType Document() const { return FFile.Document(); }
    const TDataSet *Lookup() const { return FLookup.get(); }

    // Appends eight elements; a short record raises "Stream read error" and appends none.
    void AddFromStream(const QByteArray &Answer);
    // Removes every entry in memory, keeping LastUpdate: the file keeps what it holds until an
    // upload that completed saves (Save), or the memory goes back to it (Revert).
    void Clear();
    void Save() const { FFile.Save(); }
    void Revert() { FFile.Revert(); }
    // The lookup's description of the entry a list row carries; "" for no entry or an unknown code.
    QString GetDescription(const std::optional<IDiagnostics::IXMLMappingErrorType> &ListRow) const;

private:
    TDiagnosticsFile<IDiagnostics::IXMLMappingErrorsType> FFile;
    std::unique_ptr<TDataSet> FLookup;
};

} // namespace qorv
