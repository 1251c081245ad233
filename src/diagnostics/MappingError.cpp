/*
 * Turns each mapping-error record into eight document entries and looks up their descriptions.
 * Create() must have run before Instance() is used, because it also opens the lookup. Entries pile
 * up in memory until Save or Revert.
 */
#include "diagnostics/MappingError.h"

#include "diagnostics/DiagnosticsRegistry.h"

namespace qorv {

TMappingError::TMappingError() : FFile(DefaultMappingErrorsXml, IDiagnostics::LoadMappingErrors) {}

TMappingError &TMappingError::Create()
{
    auto &slot = DiagnosticsRegistry().MappingError;
    if (!slot)
        slot = std::make_unique<TMappingError>();
    // Tested apart from the manager: if reading the table raised, the manager stays without a
    // lookup and the next Create() tries again.
    if (!slot->FLookup)
        slot->FLookup = CreateLookupDataSet(QStringLiteral("MappingErrors_Lookup"), QStringLiteral("Value"));
    return *slot;
}

TMappingError &TMappingError::Instance()
{
    auto &slot = DiagnosticsRegistry().MappingError;
    if (!slot)
        throw Exception("Call Create() to instantiate TMappingError");
    return *slot;
}

void TMappingError::AddFromStream(const QByteArray &Answer)
{
    const auto document = Document();
    const TAnswerRecord record(Answer, RecordSize);
    const QString now = NowDateTimeText();
    const auto byte = [&record](int offset) { return QString::number(record.Byte(offset)); };
    for (int k = 0; k < EntriesPerRecord; ++k) {
        const auto entry = document.Add();
        entry.SetDateTime(now);
        entry.SetLoop(byte(0));
        // Entries are three bytes each from offset 6: k = 0 reads 6 to 8, k = 7 reads 27 to 29,
        // the last bytes of the record.
        entry.SetError(byte(6 + 3 * k));
        entry.SetData1(byte(7 + 3 * k));
        entry.SetData2(byte(8 + 3 * k));
    }
    document.SetLastUpdate(now);
}

void TMappingError::Clear() { Document().Clear(); }

QString TMappingError::GetDescription(const std::optional<IDiagnostics::IXMLMappingErrorType> &ListRow) const
{
    if (!ListRow || !FLookup)
        return QString();
    const int row = FLookup->FindKey(ListRow->Error().trimmed());
    return row < 0 ? QString() : FLookup->Value(row, QStringLiteral("Description"));
}

} // namespace qorv
