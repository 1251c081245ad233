/*
 * Decodes each analog answer into one sample of the held document; the document and the record
 * length are checked before the first change, so a failure there leaves the samples untouched.
 */
#include "diagnostics/AnalogStatus.h"

#include "diagnostics/DiagnosticsRegistry.h"

namespace qorv {

TAnalogStatus::TAnalogStatus() : FFile(DefaultAnalogStatusXml, IDiagnostics::LoadAnalogStatus) {}

TAnalogStatus &TAnalogStatus::Instance()
{
    auto &slot = DiagnosticsRegistry().AnalogStatus;
    if (!slot)
        slot = std::make_unique<TAnalogStatus>();
    return *slot;
}

void TAnalogStatus::AddFromStream(const QByteArray &Answer)
{
    const auto document = Document();
    const TAnswerRecord record(Answer, RecordSize);
    // With 14401 samples held, index 14400, the last and oldest, goes first, and the insert brings
    // the count back to 14401.
    if (document.Count() > MaxOldItems)
        document.Delete(document.Count() - 1);
    const QString now = NowDateTimeText();
    const auto sample = document.Insert(0);
    sample.SetDateTime(now);
    sample.SetAC(QString::number(record.Word(0)));
    sample.SetBV(QString::number(record.Word(2)));
    sample.SetCC(QString::number(record.Word(4)));
    sample.SetGI(QString::number(record.LongWord(6)));
    document.SetLastUpdate(now);
}

void TAnalogStatus::Clear()
{
    Document().Clear();
    Save();
}

} // namespace qorv
