#pragma once
// The "Loop Status" page without a screen: the loop-progress gauges, the rows of the set loop-status
// bits with the date each condition began, and the mapping rule (the "Mapping Enabled" bits of
// loops 1 and 2 show that loop's Mapping and Checking EOL gauges and the "Mapping Errors" tab; not in
// editions 3 and 6, where the panel maps by itself).
#include "diagnostics/IDiagnostics.h"
#include "diagnostics/PanelStatus.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace qorv {

class TDataSet;

// The long date-time form of the diagnostics lists, and the column caption that names it.
inline constexpr const char *LongDateTimeFormat = "yyyy/MM/dd HH:mm:ss";
QString TimeColumnCaption(bool TwoDigitYear = false);

struct TGauge
{
    int Position = 0;
    int Maximum = 0;
    QString Label; // "position/maximum"
};
// The four gauges of one loop: Communicating, Device Information, Mapping, Checking EOL.
struct TLoopGauges
{
    int Loop = 1;
    TGauge Communicating, DeviceInformation, Mapping, CheckingEol;
};
// One entry per item of loop 1 or 2, in document order; other loop numbers are skipped.
std::vector<TLoopGauges> LoopProgressGauges(const IDiagnostics::IXMLLoopProgressType &Document);

struct TLoopStatusRow
{
    int Id = 0;
    QString Caption;
    QString Loop; // "Loop2" or "Card"
    QString Description;
    QString Time;
    int ImageIndex = -1;
    bool operator==(const TLoopStatusRow &) const = default;
};

// The row of bit Id dated with DateTimeText; none when its loop is not shown (a loop above 1 while
// loop 2 is not available, except ID 29, or -1). An unknown ID gives a row "Lookup not found".
std::optional<TLoopStatusRow> MakeLoopStatusRow(const TDataSet *Lookup, int Id, const QString &DateTimeText,
                                                bool Loop2Available);

// The index of the item that dates a set bit: walking from the newest, the first item whose older
// neighbour has the bit clear; the oldest when none has (at most 2000 steps).
int ActiveBitItemIndex(const std::vector<TStatusBytes> &History, int ByteIndex, int Bit);

// What the page shows of the rule's decisions.
class ILoopStatusView
{
public:
    virtual ~ILoopStatusView() = default;
    virtual void AddRow(const TLoopStatusRow &Row) = 0;
    virtual void RemoveRow(int Id) = 0; // the first row of Id; nothing when there is none
    virtual void ShowLoop2(bool Visible) = 0;
    virtual void ShowLoopMappingProgress(bool Visible, int Loop) = 0;
    virtual void ShowMappingArea(bool Visible) = 0; // top area 140 or 95, the "Mapping Errors" tab
};

class TLoopStatusDisplay
{
public:
    explicit TLoopStatusDisplay(ILoopStatusView &View) : FView(View) {}

    // The first fill from the newest item, each set bit dated by its walk. Progress gets 0..63.
    void ShowLoopStatus(const TPanelStatus &Manager, int Edition, const std::function<void(int)> &Progress = {});
    // Rows added and removed for the bits that differ between the two newest items.
    void ShowLoopStatusChanges(const TPanelStatus &Manager, int Edition);

    bool MappingShown(int Loop) const { return FMappingShown[Loop == 2 ? 1 : 0]; }

private:
    void ApplyMappingRule(int Id, bool Set, int Edition);
    void ShowMappingArea();

    ILoopStatusView &FView;
    bool FMappingShown[2] = {false, false};
};

// In editions 3 and 6 the mapping is the panel's own: no gauges, no "Mapping Enabled" rows at first.
inline bool PanelMapsItself(int Edition) { return Edition == 3 || Edition == 6; }

} // namespace qorv
