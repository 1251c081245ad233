#pragma once
// Stand-in for the dialer part of the conventional write and read jobs (TCommunication's chains)
// until they exist: walks a dialer plan over the link, one request at a time, as the jobs do:
// an accepted write or a read answer goes on with the next step, a refusal ends the job with the
// step's error, a test-call time that is no time ends it without one.
#include "comm/ConvDialerBlocks.h"
#include "comm/ConvLink.h"

namespace qorv::test {

class TConvDialerChainStandIn
{
public:
    TConvDialerChainStandIn(TConvLink &link, const TConvDialerObjects &objects) : FLink(link), FObjects(objects)
    {
        FLink.OnReply = [this](quint8, const QByteArray &payload) { Reply(payload); };
        FLink.OnError = [this](int code, bool, const QString &text) { Errors.append({code, text}); };
        FLink.OnDisplay = [this](const QString &text) { Texts.append(text); };
        FLink.OnFailed = [this] { Ended = true; };
    }

    void Run(const QList<TConvDialerStep> &plan)
    {
        FPlan = plan;
        FStep = 0;
        Ended = false;
        Send();
    }

    struct TError
    {
        int Code;
        QString Text;
    };
    QList<TError> Errors;
    QStringList Texts;
    bool Ended = false;
    bool Succeeded = false;

private:
    void Send()
    {
        const TConvDialerStep &step = FPlan[FStep];
        FLink.SendRequest(step.PendingCode, ConvDialerRequest(FObjects, step), step.Text);
    }
    void Reply(const QByteArray &payload)
    {
        FLink.ClearPending();
        const TConvDialerStep &step = FPlan[FStep];
        if (step.Write ? ConvReplyResult(payload) == 0xFF : IsConvRefusal(payload)) {
            Errors.append({step.ErrorCode, step.ErrorText});
            Ended = true;
            return;
        }
        if (step.Write && ConvReplyResult(payload) != 0) {
            Ended = true;
            return;
        }
        if (!step.Write) {
            const TConvDialerDecode result = DecodeConvDialerStep(FObjects, step, QByteArrayView(payload).sliced(1));
            if (result == TConvDialerDecode::Short)
                Errors.append({step.ErrorCode, step.ErrorText});
            if (result != TConvDialerDecode::Ok) {
                Ended = true;
                return;
            }
        }
        if (++FStep < FPlan.size()) {
            Send();
            return;
        }
        Texts.append(step.Write ? QStringLiteral("DIALER Download Successful") : QStringLiteral("DIALER Read Successful"));
        Succeeded = true;
        Ended = true;
    }

    TConvLink &FLink;
    TConvDialerObjects FObjects;
    QList<TConvDialerStep> FPlan;
    qsizetype FStep = 0;
};

} // namespace qorv::test
