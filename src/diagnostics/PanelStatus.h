#pragma once
// The loop-status manager: decodes the 65-byte status record of every status answer, keeps the
// panel's history of the eight loop-status bytes (.DLS, newest first, an item only when they
// change, at most 2001 items), the LED word and the mapping-busy flag, and turns the history into a
// list of bit changes with the texts of LoopStatus_Lookup.
#include "diagnostics/DiagnosticsFile.h"
#include "diagnostics/IDiagnostics.h"

#include <QStringList>

#include <array>
#include <memory>
#include <vector>

namespace qorv {

using TStatusBytes = std::array<quint8, 8>; // B1 to B8

// One row of the change list: the caption, sub-items 1 to 4 and the status icon (-1: none).
struct TStatusChangeRow
{
    QString Caption;
    QStringList SubItems; // "Loop1" or "Card", description, date-time, "Active" or "Restore"
    int ImageIndex = -1;
};

class TPanelStatus
{
public:
    static constexpr int RecordSize = 65;
    static constexpr int MaxOldItems = 2000; // plus the newest

    // The manager of the process, created when there is none; then its lookup when it has none
    // (raising when the table cannot be read; the next Create tries again).
    static TPanelStatus &Create();
    // The manager; raises "Call TPanelStatus.Create() to instantiate object" when there is none.
    static TPanelStatus &Instance();

    TPanelStatus();

    void SetFileName(const QString &Name) { FFile.SetFileName(Name); }
    QString FileName() const { return FFile.FileName(); }
    IDiagnostics::IXMLLoopStatusType Document() const { return FFile.Document(); }
    const TDataSet *Lookup() const { return FLookup.get(); }

    quint16 LedBits() const { return FLedBits; }
    bool MappingBusy() const { return FMappingBusy; }
    bool Loop2Available() const { return FLoop2Available; }

    // Decodes one status answer and saves the document; true when a history item was added. A
    // short answer raises "Stream read error" and changes nothing; so does a manager without a
    // document, which also writes nothing.
    bool AddFromStream(const QByteArray &Answer);

    static bool IsSameStatus(const IDiagnostics::IXMLLoopStatusItemType &Item, const TStatusBytes &Bytes);
    static TStatusBytes GetItemBytes(const IDiagnostics::IXMLLoopStatusItemType &Item);
    static void SetItemBytes(const TStatusBytes &Bytes, const IDiagnostics::IXMLLoopStatusItemType &Item);

    void Save() const { FFile.Save(); }
    // Keeps the newest and the oldest item, then saves (also when nothing was deleted).
    void ClearHistory();
    // The bit changes between neighbouring items, newest pair first.
    void FillChangeList(std::vector<TStatusChangeRow> &Rows) const;

private:
    TDiagnosticsFile<IDiagnostics::IXMLLoopStatusType> FFile;
    std::unique_ptr<TDataSet> FLookup;
    quint16 FLedBits = 0;
    bool FMappingBusy = false;
    bool FLoop2Available = false;
};

// The loop-status bit identifier of bit Bit (0 = least significant) of byte ByteIndex (0 = B1).
constexpr int LoopStatusBitId(int ByteIndex, int Bit) { return 8 * ByteIndex + 8 - Bit; }

} // namespace qorv
