#pragma once
// The conventional dialer's memory blocks (bank 1): the accounts, the settings, the system-event
// slots, the zone and NAC event blocks, the restore codes, the zone texts and the LCD lines, and the
// order in which a full write and a full read go through them.
//
// A job walks the plan of its layout step by step: it sends ConvDialerRequest(step), and on an
// accepted write or a read answer goes to the next step; a refusal ends the job with the step's
// error. The encoders read the panel's objects through their getters, the decoders store through
// their setters, so every value reaches the panel's document.
//
// Layouts: K, a first-family panel with its own dialer model; KB, a first-family panel with the
// second-family dialer model (its dialer, timing, account and event twins); B, a second-family panel.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <array>
#include <vector>

namespace qorv {

class TPanelBase;
class TPropBase;

enum class TConvDialerLayout { K, KB, B };

// The objects the dialer blocks are built from and read into (not owned).
struct TConvDialerObjects
{
    TConvDialerLayout Layout = TConvDialerLayout::K;
    TPropBase *PanelSettings = nullptr;
    TPropBase *Dialer = nullptr;
    TPropBase *Timing = nullptr;
    std::array<TPropBase *, 2> Accounts{};
    TPropBase *Banner = nullptr;
    std::vector<TPropBase *> Zones;
    std::vector<TPropBase *> NACs;
    // System events in the panel's list order (element 0 is event 1). A KB panel writes its
    // first-family events and reads into their second-family twins.
    std::vector<TPropBase *> WriteSystemEvents;
    std::vector<TPropBase *> ReadSystemEvents;
    std::vector<TPropBase *> ZoneEvents;
    std::vector<TPropBase *> NACEvents;
    TPropBase *RestoreEvent = nullptr; // first family only: restore event 1
};

// The objects of a conventional panel, by its family and Dialer_Model; qorv::Exception for any
// other panel.
TConvDialerObjects ConvDialerObjectsOf(TPanelBase &panel);

enum class TConvDialerBlock {
    Account, Settings, SystemEvents1, SystemEvents2, SystemEvents3, IDCEventZone, NACEventZone,
    RestoreCodes, IDCText, LCDLine,
};

struct TConvDialerStep
{
    TConvDialerBlock Block = TConvDialerBlock::Account;
    int Number = 0;          // account, zone, NAC or line number; 0 where the block has none
    bool Write = true;
    quint8 PendingCode = 0;  // the pending request code the answer is dispatched by
    quint16 Address = 0;
    int Size = 0;            // bytes written or read
    QString Text;            // progress text
    int ErrorCode = 0;       // a refusal of the block
    QString ErrorText;
};

// The dialer part of a full write or read, in order: accounts 1 and 2, settings, system events,
// event zones 1..zoneCount, NAC event zones 1..nacCount, then the restore codes (K) or the zone
// texts 1..zoneCount (B), then LCD lines 1 and 2.
QList<TConvDialerStep> ConvDialerWritePlan(TConvDialerLayout layout, int zoneCount, int nacCount);
QList<TConvDialerStep> ConvDialerReadPlan(TConvDialerLayout layout, int zoneCount, int nacCount);

// The data of a write step (Size bytes), from the objects.
QByteArray EncodeConvDialerStep(const TConvDialerObjects &objects, const TConvDialerStep &step);
// The request payload of a step: a write with its data, or a read of Size bytes (bank 1).
QByteArray ConvDialerRequest(const TConvDialerObjects &objects, const TConvDialerStep &step);

enum class TConvDialerDecode {
    Ok,
    Short,   // fewer bytes than the block: nothing is stored
    BadTime, // the settings' test-call time is no time: the fields before it keep their new values
};
// Stores a read answer's data (the answer from offset 1, after the length byte) into the objects.
TConvDialerDecode DecodeConvDialerStep(const TConvDialerObjects &objects, const TConvDialerStep &step,
                                       QByteArrayView data);

// The bytes of one event record: 3 for K, 4 otherwise.
int ConvEventRecordSize(TConvDialerLayout layout);

} // namespace qorv
