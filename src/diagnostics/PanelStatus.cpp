/*
 * Each status answer passes through AddFromStream, which dumps the raw record to disk, compares
 * its eight status bytes with the newest history item and puts a new item in front when they
 * differ. The mapping flag, the second-loop flag and the LED word live in members, so they
 * describe the last answer decoded and not the saved history. FillChangeList reads the history
 * back and looks up each changed bit in the table that Create loads. Create has to run before
 * Instance.
 */
#include "diagnostics/PanelStatus.h"

#include "diagnostics/DiagnosticsRegistry.h"
#include "foundation/AtomicFile.h"
#include "foundation/Common.h"
#include "foundation/UsFormat.h"
#include "projects/ProjectNames.h"

#include <QDir>

namespace qorv {

namespace {

constexpr int StatusBytesOffset = 32; // B1 to B8
constexpr int LedWordOffset = 47;
constexpr const char *ChangeDateFormat = "yyyy/MM/dd HH:mm:ss";

// The bits that show mapping in progress, mapping suspended or device new starts on either loop
// (IDs 8, 9, 32, 33, 40, 41): record offset and bit.
constexpr std::array<std::pair<int, int>, 6> MappingBusyBits{{{32, 0}, {33, 7}, {35, 0}, {36, 7}, {36, 0}, {37, 7}}};

// Writes each record to the same file name, so the file holds the last answer. A failed write
// raises with the writer's error text.
void WriteStatusDump(const QByteArray &Record)
{
    const QString folder = AppFolder + QStringLiteral("Uploaded");
    QDir().mkpath(folder);
    const QString fileName = folder + QStringLiteral("/Status.bin");
    QString error;
    if (!WriteFileAtomically(fileName, Record, &error))
        throw Exception(error);
}

} // namespace

TPanelStatus::TPanelStatus() : FFile(DefaultLoopStatusXml, IDiagnostics::LoadLoopStatus) {}

TPanelStatus &TPanelStatus::Create()
{
    auto &slot = DiagnosticsRegistry().PanelStatus;
    if (!slot)
        slot = std::make_unique<TPanelStatus>();
    if (!slot->FLookup)
        slot->FLookup = CreateLookupDataSet(QStringLiteral("LoopStatus_Lookup"), QStringLiteral("ID"));
    return *slot;
}

TPanelStatus &TPanelStatus::Instance()
{
    auto &slot = DiagnosticsRegistry().PanelStatus;
    if (!slot)
        throw Exception("Call TPanelStatus.Create() to instantiate object");
    return *slot;
}

bool TPanelStatus::AddFromStream(const QByteArray &Answer)
{
    const auto document = Document();
    TAnswerRecord record(Answer, RecordSize);
    // A failed dump raises here, before the flags, the document or the LED word change.
    WriteStatusDump(record.Bytes());

    TStatusBytes bytes{};
    for (int n = 0; n < 8; ++n)
        bytes[n] = record.Byte(StatusBytesOffset + n);
    // Flipped before the comparison and the storing, so history items hold the corrected value: a
    // received 0x60 is kept as 0x00. The dump was written before this step.
    bytes[1] ^= 0x60; // B2 bits 5 and 6 arrive inverted

    // Offsets count from the start of the record: offset 33, bit 7 is bit 7 of bytes[1], which is
    // ID 8 * 1 + 8 - 7 = 9.
    const auto statusBit = [&bytes](int offset, int bit) { return TestBit(bytes[offset - StatusBytesOffset], bit); };
    FMappingBusy = std::any_of(MappingBusyBits.begin(), MappingBusyBits.end(),
                               [&](const auto &b) { return statusBit(b.first, b.second); });
    FLoop2Available = statusBit(39, 3);

    const QString now = NowDateTimeText();
    document.SetLastUpdate(now);
    // A document edited by hand may hold no item: the answer is then a change.
    const bool changed = document.Count() == 0 || !IsSameStatus(document.item(0), bytes);
    if (changed) {
        // Makes room before the insertion: at 2001 items the last and oldest one goes, and the new
        // item brings the count back to 2001.
        if (document.Count() > MaxOldItems)
            document.Delete(document.Count() - 1);
        const auto item = document.Insert(0);
        item.SetDateTime(now);
        SetItemBytes(bytes, item);
    }
    FLedBits = record.Word(LedWordOffset);
    // Saved even when no item was added, because LastUpdate has moved.
    Save();
    return changed;
}

bool TPanelStatus::IsSameStatus(const IDiagnostics::IXMLLoopStatusItemType &Item, const TStatusBytes &Bytes)
{
    return GetItemBytes(Item) == Bytes;
}

TStatusBytes TPanelStatus::GetItemBytes(const IDiagnostics::IXMLLoopStatusItemType &Item)
{
    const QString texts[8] = {Item.B1(), Item.B2(), Item.B3(), Item.B4(), Item.B5(), Item.B6(), Item.B7(), Item.B8()};
    TStatusBytes bytes{};
    for (int n = 0; n < 8; ++n)
        bytes[n] = quint8(CounterValue(texts[n]));
    return bytes;
}

void TPanelStatus::SetItemBytes(const TStatusBytes &Bytes, const IDiagnostics::IXMLLoopStatusItemType &Item)
{
    const auto text = [&Bytes](int n) { return QString::number(Bytes[n]); };
    Item.SetB1(text(0));
    Item.SetB2(text(1));
    Item.SetB3(text(2));
    Item.SetB4(text(3));
    Item.SetB5(text(4));
    Item.SetB6(text(5));
    Item.SetB7(text(6));
    Item.SetB8(text(7));
}

void TPanelStatus::ClearHistory()
{
    const auto document = Document();
    // Runs downward so that a deletion does not shift the indexes still to come. Of five items, 3,
    // 2 and 1 go and 0 and 4 stay; with two or fewer nothing is deleted.
    for (int i = document.Count() - 2; i >= 1; --i)
        document.Delete(i);
    Save();
}

void TPanelStatus::FillChangeList(std::vector<TStatusChangeRow> &Rows) const
{
    Rows.clear();
    const auto document = Document();
    const bool addressByLocation = EditionCode == 3 || EditionCode == 6;
    // Item k is the older neighbour of item k - 1, so n items give n - 1 comparisons and a single
    // item gives no rows.
    for (int k = 1; k < document.Count(); ++k) {
        const auto newer = document.item(k - 1);
        const TStatusBytes newBytes = GetItemBytes(newer);
        const TStatusBytes oldBytes = GetItemBytes(document.item(k));
        for (int n = 0; n < 8; ++n) {
            for (int j = 0; j < 8; ++j) {
                const bool isSet = TestBit(newBytes[n], j);
                if (isSet == TestBit(oldBytes[n], j))
                    continue;
                // For B2 (n = 1), bit 6 gives 10 and bit 5 gives 11, the two bits that
                // AddFromStream inverts.
                const int id = LoopStatusBitId(n, j);
                if (addressByLocation && (id == 10 || id == 11))
                    continue; // mapping is not enabled by the user in these editions
                TStatusChangeRow row;
                const int found = FLookup ? FLookup->FindKey(id) : -1;
                if (found < 0) {
                    // This row carries just its caption: SubItems stays empty and ImageIndex stays
                    // -1, so a reader must check the list's size.
                    row.Caption = TranslateText(QStringLiteral("Lookup item not found"));
                    Rows.push_back(row);
                    continue;
                }
                const QString type = FLookup->Value(found, QStringLiteral("StatusType"));
                const QString loop = FLookup->Value(found, QStringLiteral("Loop"));
                row.Caption = type;
                row.SubItems = {loop.trimmed() == QLatin1String("0") ? QStringLiteral("Card") : QStringLiteral("Loop") + loop,
                                FLookup->Value(found, QStringLiteral("Description")),
                                FloatDateTextToDateTimeText(newer.DateTime(), QString::fromLatin1(ChangeDateFormat)),
                                isSet ? QStringLiteral("Active") : QStringLiteral("Restore")};
                row.ImageIndex = StatusTypeImageIndex(type);
                Rows.push_back(row);
            }
        }
    }
}

} // namespace qorv
