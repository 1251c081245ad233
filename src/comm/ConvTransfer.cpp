/*
 * Carries out the write and read jobs as a chain in which each answer triggers the next request.
 * Start asks the panel to prepare, then sends the panel block or, for a dialer job, goes straight
 * to the dialer steps. Reply matches an answer to its request by the pending code; the whole-panel
 * jobs go on from the panel block to the dialer plan. The chain ends in Finish or Fail, which
 * clear the job's state before telling the listeners, or in a plain Reset without a signal.
 */
#include "ConvTransfer.h"

#include "comm/ConvProtocol.h"
#include "comm/ListenerFaults.h"

namespace qorv {

namespace {

// TConvSession passes its operation code to Start unchanged, so these values must stay equal to
// those in its own enum.
enum Operation : int {
    opWriteAll = 2, opReadAll = 3, opWriteDialer = 5, opReadDialer = 65, opWritePanel = 131, opReadPanel = 132,
};

constexpr quint8 PendingWritePanel = conv::CmdWrite;
constexpr quint8 PendingReadPanel = conv::CmdRead;
// The two remote-module bytes after the data of every panel-block answer.
constexpr int RemoteModuleBytes = 2;

} // namespace

TConvTransfer::TConvTransfer(TConvLink &link, IConvTransferPanel &panel) : FLink(link), FPanel(panel)
{
}

bool TConvTransfer::Start(int operation)
{
    FOperation = operation;
    FWrote = false;
    switch (operation) {
    case opWriteAll:
    case opWritePanel:
        // A failed preparation still returns true, because the code was recognised; the failure is
        // told through ErrorReported.
        if (BeginWrite())
            WritePanelBlock();
        return true;
    case opReadAll:
    case opReadPanel:
        if (BeginRead())
            ReadPanelBlock();
        return true;
    case opWriteDialer:
        Display(QStringLiteral("DIALER Download"));
        if (BeginWrite())
            StartDialer(true);
        return true;
    case opReadDialer:
        Display(QStringLiteral("DIALER UpLoad"));
        if (BeginRead())
            StartDialer(false);
        return true;
    default:
        return false;
    }
}

bool TConvTransfer::Reply(quint8 pending, const QByteArray &payload)
{
    if (pending == PendingWritePanel) {
        PanelWriteAnswer(payload);
        return true;
    }
    if (pending == PendingReadPanel) {
        PanelReadAnswer(payload);
        return true;
    }
    // After Reset the plan is empty, so a late dialer answer matches nothing and is handed back as
    // not handled.
    if (FStep < FSteps.size() && pending == FSteps[FStep].PendingCode) {
        DialerAnswer(payload);
        return true;
    }
    return false;
}

bool TConvTransfer::BeginRead()
{
    QString error;
    if (FPanel.BeginRead(error))
        return true;
    Fail(ErrorPanelRead, QStringLiteral("Error Reading Panel") + (error.isEmpty() ? QString() : QStringLiteral(": ") + error));
    return false;
}

bool TConvTransfer::BeginWrite()
{
    QString error;
    if (FPanel.BeginWrite(error))
        return true;
    Fail(ErrorPanelWrite, QStringLiteral("Panel Write Error") + (error.isEmpty() ? QString() : QStringLiteral(": ") + error));
    return false;
}

void TConvTransfer::Reset()
{
    // FWrote is left alone, so the owner can still ask WroteSome after the job has failed.
    FSteps.clear();
    FStep = 0;
    FObjects = {};
    FBlockSent.clear();
}

void TConvTransfer::WritePanelBlock()
{
    FBlockSent = FPanel.EncodePanelBlock();
    // Set before the request goes out, since from then on the panel may have changed even if no
    // answer comes.
    FWrote = true;
    FLink.SendRequest(PendingWritePanel, convrequest::WritePanelBlock(FBlockSent), QStringLiteral("Write To Panel"));
    Display(QStringLiteral("This operation may take a minute.  Please wait!"));
}

void TConvTransfer::ReadPanelBlock()
{
    FLink.SendRequest(PendingReadPanel, convrequest::ReadPanelBlock(SecondFamily()), QStringLiteral("Read From Panel"));
}

void TConvTransfer::PanelWriteAnswer(const QByteArray &payload)
{
    FLink.ClearPending();
    // The echo must hold every byte sent, then the two remote-module bytes; a short echo confirms
    // nothing.
    const qsizetype size = FBlockSent.size();
    // The length byte counts five more than the block: 35 bytes sent need a length of 40 and a
    // payload of at least 1 + 35 + 2 = 38 bytes. The remote-module bytes are then at 36 and 37.
    const int length = quint8(payload.isEmpty() ? 0 : payload[0]);
    if (length - 5 != size || payload.size() < 1 + size + RemoteModuleBytes
        || payload.mid(1, size) != FBlockSent) {
        Fail(ErrorPanelWrite, QStringLiteral("Panel Write Error"));
        return;
    }
    FPanel.DecodeRemoteModules(quint8(payload[1 + size]), quint8(payload[2 + size]));
    Display(QStringLiteral("Panel Write Successful"));
    if (FOperation == opWriteAll)
        StartDialer(true);
    else
        Finish(true);
}

void TConvTransfer::PanelReadAnswer(const QByteArray &payload)
{
    FLink.ClearPending();
    const int size = SecondFamily() ? conv::SecondFamilyBlockSize : conv::FirstFamilyBlockSize;
    // The size check comes before any decoding, as the slice and the two indexes below rely on it.
    if (IsConvRefusal(payload) || payload.size() < 1 + size + RemoteModuleBytes) {
        Fail(ErrorPanelRead, QStringLiteral("Error Reading Panel"));
        return;
    }
    FPanel.DecodePanelBlock(QByteArrayView(payload).sliced(1, size));
    FPanel.DecodeRemoteModules(quint8(payload[1 + size]), quint8(payload[2 + size]));
    if (!SecondFamily())
        Display(QStringLiteral("Panel Read Successful"));
    if (FOperation == opReadAll)
        StartDialer(false);
    else
        Finish(false);
}

void TConvTransfer::StartDialer(bool write)
{
    FWriting = write;
    // Objects and plan are fetched once and kept for the whole chain, so requests and answers work
    // on the same layout and counts.
    FObjects = FPanel.DialerObjects();
    const int zones = int(FObjects.Zones.size());
    const int nacs = int(FObjects.NACs.size());
    FSteps = write ? ConvDialerWritePlan(FObjects.Layout, zones, nacs) : ConvDialerReadPlan(FObjects.Layout, zones, nacs);
    FStep = 0;
    SendStep();
}

void TConvTransfer::SendStep()
{
    const TConvDialerStep &step = FSteps[FStep];
    // Stays true once set; read steps leave it as it was.
    FWrote = FWrote || FWriting;
    FLink.SendRequest(step.PendingCode, ConvDialerRequest(FObjects, step), step.Text);
}

void TConvTransfer::DialerAnswer(const QByteArray &payload)
{
    FLink.ClearPending();
    // A copy, because Fail clears FSteps before it passes the step's error text to the listeners;
    // a reference would then point to a destroyed step.
    const TConvDialerStep step = FSteps[FStep];
    if (FWriting) {
        const int result = ConvReplyResult(payload);
        if (result == 0xFF)
            Fail(step.ErrorCode, step.ErrorText);
        if (result != 0) {
            Reset(); // refused, or an answer that means nothing: the job ends
            return;
        }
    } else {
        // A refusal, or an answer shorter than the block, is the block's read error; a test-call
        // time that is no time ends the job without one.
        const TConvDialerDecode result = payload.isEmpty() || IsConvRefusal(payload)
                                             ? TConvDialerDecode::Short
                                             : DecodeConvDialerStep(FObjects, step, QByteArrayView(payload).sliced(1));
        if (result == TConvDialerDecode::Short)
            Fail(step.ErrorCode, step.ErrorText);
        if (result != TConvDialerDecode::Ok) {
            Reset();
            return;
        }
    }
    // With three steps, the answers to steps 0 and 1 send the next one; the third answer raises
    // FStep to 3 and the job completes.
    if (++FStep < FSteps.size()) {
        SendStep();
        return;
    }
    Display(FWriting ? QStringLiteral("DIALER Download Successful") : QStringLiteral("DIALER Read Successful"));
    Finish(FWriting);
}

void TConvTransfer::Finish(bool write)
{
    // Reset comes before the signal, so a listener that starts another job from it does not have
    // the new state wiped.
    Reset();
    TellListeners(this, write ? &TConvTransfer::WriteCompleted : &TConvTransfer::ReadCompleted);
}

void TConvTransfer::Fail(int code, const QString &text)
{
    // As in Finish, the state is cleared first. The text must therefore not be a reference into
    // FSteps.
    Reset();
    TellListeners(this, &TConvTransfer::ErrorReported, code, text);
}

void TConvTransfer::Display(const QString &text)
{
    TellListeners(this, &TConvTransfer::Displayed, text);
}

} // namespace qorv

#include "moc_ConvTransfer.cpp"
