/*
 * Turns each Message Counters answer into four elements appended to the counters document, using
 * one instance in the diagnostics registry that Create must make before Instance is asked for it.
 */
#include "diagnostics/MessageCounter.h"

#include "diagnostics/DiagnosticsRegistry.h"

namespace qorv {

TMessageCounter::TMessageCounter() : FFile(DefaultMessageCountersXml, IDiagnostics::LoadMessageCounters) {}

TMessageCounter &TMessageCounter::Create()
{
    auto &slot = DiagnosticsRegistry().MessageCounter;
    if (!slot)
        slot = std::make_unique<TMessageCounter>();
    if (!slot->FLookup)
        slot->FLookup = CreateLookupDataSet(QStringLiteral("MessageCounters_Lookup"), QStringLiteral("Value"));
    return *slot;
}

TMessageCounter &TMessageCounter::Instance()
{
    auto &slot = DiagnosticsRegistry().MessageCounter;
    if (!slot)
        throw Exception("Call Create() to instantiate TMessageCounter");
    return *slot;
}

void TMessageCounter::AddFromStream(const QByteArray &Answer)
{
    const auto document = Document();
    const TAnswerRecord record(Answer, RecordSize);
    for (int k = 0; k < EntriesPerRecord; ++k) {
        const auto counter = document.Add();
        // Entries are 8 bytes apart from offset 7: ID, count and error sit at 7, 9 and 13 for k =
        // 0, and at 31, 33 and 37 for k = 3. The loop in byte 0 is shared by all four.
        counter.SetID(QString::number(record.Word(7 + 8 * k)));
        counter.SetLoop(QString::number(record.Byte(0)));
        counter.SetCount(QString::number(record.LongWord(9 + 8 * k)));
        counter.SetError(QString::number(record.Word(13 + 8 * k)));
    }
    document.SetLastUpdate(NowDateTimeText());
}

void TMessageCounter::Clear() { Document().Clear(); }

} // namespace qorv
