#pragma once
// Where each dialer block lies in bank 1 of a conventional panel, for the three layouts, with the
// request codes, progress texts and error codes and texts of its write and read. The bytes inside
// the blocks come from a dialer codec (IConvDialerCodec).
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace qorv {

// K: first family with its own dialer (KelmDACT); KB: first family with the second-family dialer
// (BromDACT); B: second family.
enum class TConvLayout { K, KB, B };

enum class TConvDialerBlock {
    Account,       // number 1 or 2
    Settings,
    SystemEvents1,
    SystemEvents2,
    SystemEvents3, // read only
    IDCEventZone,  // number: zone
    NACEventZone,  // number: NAC
    RestoreCodes,  // K only
    IDCText,       // B only; number: zone
    LCDLine,       // number 1 or 2
};

struct TConvBlockPlace
{
    quint16 Address = 0;
    quint8 Length = 0;
};

struct TConvBlockStep
{
    TConvDialerBlock Block;
    int Number = 0; // account, zone, NAC or line; 0 where the block has none
};

// The place of a block's write (write = true) or read; nothing where the layout has no such block.
std::optional<TConvBlockPlace> ConvDialerPlace(TConvLayout layout, TConvDialerBlock block, int number, bool write);

// Pending request codes of a block's write and read.
quint8 ConvDialerPending(TConvDialerBlock block, bool write);
QString ConvDialerProgressText(TConvLayout layout, const TConvBlockStep &step, bool write);
// The error a refused write or read reports.
int ConvDialerErrorCode(const TConvBlockStep &step, bool write);
QString ConvDialerErrorText(const TConvBlockStep &step, bool write);

// The dialer blocks of a whole write or read, in order: accounts 1 and 2, settings, system events
// (1 and 2; 3 when reading), IDC event zones 1 to the zone count, NAC event zones 1 to the NAC count,
// then K: restore codes; B: IDC texts 1 to the zone count; then LCD lines 1 and 2.
QList<TConvBlockStep> ConvDialerSteps(TConvLayout layout, int zoneCount, int nacCount, bool write);

// The bytes inside the dialer blocks of a panel.
class IConvDialerCodec
{
public:
    virtual ~IConvDialerCodec() = default;
    // The data of a block's write: exactly its place's length.
    virtual QByteArray Encode(TConvLayout layout, const TConvBlockStep &step) = 0;
    // Stores the data of a block's read answer (exactly its place's length) into the panel.
    virtual void Decode(TConvLayout layout, const TConvBlockStep &step, QByteArrayView data) = 0;
};

// Stand-in until the dialer block codecs exist: writes zero bytes of each block's length and stores
// nothing that is read, so the chains run end to end.
class TConvDialerCodecStandIn : public IConvDialerCodec
{
public:
    QByteArray Encode(TConvLayout layout, const TConvBlockStep &step) override;
    void Decode(TConvLayout, const TConvBlockStep &, QByteArrayView) override {}
};

} // namespace qorv
