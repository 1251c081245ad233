/*
 * Overwrites the counts of one loop's item with those of the latest record, then stamps the item
 * and the document with the same time.
 */
#include "diagnostics/LoopProgress.h"

#include "diagnostics/DiagnosticsRegistry.h"

namespace qorv {

TLoopProgress::TLoopProgress() : FFile(DefaultLoopProgressXml, IDiagnostics::LoadLoopProgress) {}

TLoopProgress &TLoopProgress::Instance()
{
    auto &slot = DiagnosticsRegistry().LoopProgress;
    if (!slot)
        slot = std::make_unique<TLoopProgress>();
    return *slot;
}

void TLoopProgress::AddFromStream(const QByteArray &Answer)
{
    const auto document = Document();
    const TAnswerRecord record(Answer, RecordSize);
    // Loops count from 1 and items from 0: loop 1 is item 0. A loop byte of 0 gives -1 and raises
    // like one past the end, before anything is set.
    const auto item = document.item(int(record.Byte(0)) - 1);
    const auto count = [&record](int offset) { return QString::number(record.Byte(offset)); };
    const QString now = NowDateTimeText();
    item.SetDateTime(now);
    item.SetActDevices(count(5));
    item.SetActSerial(count(6));
    item.SetactMapping(count(7));
    item.SetActEOL(count(8));
    item.SetexpDevices(count(9));
    item.SetexpMapping(count(10));
    item.SetexpEOL(count(11));
    document.SetLastUpdate(now);
}

} // namespace qorv
