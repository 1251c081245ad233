// Status polling and the diagnostics and mapping uploads of TTovraSessionManager.
#include "comm/TovraSessionManager.h"

#include "comm/TovraSessionText.h"

namespace qorv {

using session::Fmt;
using session::Joined;

namespace {
// These numbers tell the dispatcher which kind of reply it is given; the reply bytes themselves
// are passed on unchanged.
constexpr quint8 LoopProgressType = 0;
constexpr quint8 StatusRecordType = 1;
constexpr quint8 MappingErrorsType = 2;
constexpr quint8 AnalogStatusType = 4;
constexpr quint8 MessageCountersType = 5;
constexpr int LastCounterStart = 62; // 16 requests a loop: start devices 0, 4 ... 60
} // namespace

// ---- Status poll ----

void TTovraSessionManager::PollPanelStatus(TStep Polled)
{
    if (Refused())
        return;
    FOnStatusPolled = std::move(Polled);
    RunWhenConnected([this] { PollStart(); });
}

void TTovraSessionManager::PollTick()
{
    // A session that no longer reaches where the panel's settings lead is not polled: the user's
    // next job ends it.
    if (!FLink || HasContinuation() || !SessionServesCurrentPanel())
        return;
    // The empty step also replaces the callback of an earlier poll. PollDone leaves that callback
    // in place, so a timed poll would otherwise call it again.
    PollPanelStatus([] {});
}

QString TTovraSessionManager::PollText(const char *Text) const
{
    // Without a current panel the name is simply left blank.
    return Tx(Text) + Tx(" for ") + (FCurrent ? FCurrent->PanelName() : QString());
}

void TTovraSessionManager::PollStart()
{
    Display(PollText("Reading Panel Status"));
    // The handlers are set before the request goes out, so a reply cannot arrive without one. The
    // other steps of the polls and uploads keep the same order.
    Expect(&TTovraSessionManager::PollStatusReceived, &TTovraSessionManager::PollFailed);
    FLink->RequestStatus();
}

void TTovraSessionManager::PollStatusReceived(const QByteArray &Reply)
{
    Display(PollText("Reading Panel Status") + Tx(" Done"));
    FDispatcher.DispatchDiagnosticStream(StatusRecordType, Reply);
    // With this flag the poll is complete after the status reply; loop progress and analog status
    // are not requested.
    if (FStatusOnlyPolling) {
        PollDone();
        return;
    }
    FLoop = 1;
    Display(Joined({Tx("Reading Loop Progress"), Tx(" for "), Tx(" Loop ")}) + QString::number(FLoop));
    Expect(&TTovraSessionManager::PollLoopProgressReceived, &TTovraSessionManager::PollFailed);
    FLink->RequestLoopProgress(quint8(FLoop));
}

void TTovraSessionManager::PollLoopProgressReceived(const QByteArray &Reply)
{
    Display(Joined({Tx("Reading Loop Progress"), Tx(" for "), Tx(" Loop ")}) + QString::number(FLoop) + Tx(" Done"));
    FDispatcher.DispatchDiagnosticStream(LoopProgressType, Reply);
    ++FLoop;
    // The number of loops comes from FLoopStatus and not from the configured panel. It is read
    // after the reply has been dispatched.
    const int loops = FLoopStatus.SecondLoop() ? 2 : 1;
    if (FLoop <= loops) {
        Display(Joined({Tx("Reading Loop Progress"), Tx(" for "), Tx(" Loop ")}) + QString::number(FLoop));
        // The handlers set for loop 1 serve loop 2 as well, so there is no new Expect here.
        FLink->RequestLoopProgress(quint8(FLoop));
        return;
    }
    Display(PollText("Reading Analog Status"));
    Expect(&TTovraSessionManager::PollAnalogReceived, &TTovraSessionManager::PollFailed);
    FLink->RequestAnalogStatus();
}

void TTovraSessionManager::PollAnalogReceived(const QByteArray &Reply)
{
    Display(PollText("Reading Analog Status") + Tx(" Done"));
    FDispatcher.DispatchDiagnosticStream(AnalogStatusType, Reply);
    PollDone();
}

void TTovraSessionManager::PollDone()
{
    // The response is cleared before the callback runs, so the callback finds the link free and
    // may start a job.
    ClearResponse();
    // Reset only when a whole poll has succeeded, not after each reply.
    FPollFailureShown = false;
    // A copy is called, so the running function survives if it starts another poll and thereby
    // replaces the member.
    if (const TStep polled = FOnStatusPolled)
        polled();
}

// ---- Diagnostics upload ----

void TTovraSessionManager::ReadDiagnostics(TStep Done)
{
    if (Refused())
        return;
    // Noted before RunWhenConnected can open a connection. EndUpload compares it with ssIdle to
    // decide whether this job has to disconnect again.
    FStateAtJobStart = FState;
    JobStarted();
    FOnDiagnosticsDone = std::move(Done);
    Display(Tx("Checking Connection..."));
    RunWhenConnected([this] { BusyWait([this] { DiagnosticsConnected(); }); });
}

// Reads the panel image, then mapping errors for each loop, then message counters, and last the
// actual devices through the steps shared with the mapping upload. The phase set here stays in
// force to the end and selects the diagnostics copy there.
void TTovraSessionManager::DiagnosticsConnected()
{
    FPhase = jpDiagnostics;
    Display(Tx("Reading Panel Configuration"));
    // Devices of an earlier upload go first, so that the copy ends up with only what this one
    // reads.
    FDiagnostics->ClearAllDevices();
    Expect(&TTovraSessionManager::DiagnosticsPanelReceived, &TTovraSessionManager::StepFailed);
    FLink->RequestConfiguration(0, 0, 0);
}

void TTovraSessionManager::DiagnosticsPanelReceived(const QByteArray &Reply)
{
    Display(Tx("Reading Panel Configuration") + Tx(" Done"));
    FDiagnostics->SetDatabaseVersion(FRead->DatabaseVersion());
    // Has to precede the loop steps: from here on LoopCount of the diagnostics copy decides how
    // many loops are requested.
    FDiagnostics->DecodePanelImage(Reply);
    FLoop = 1;
    Display(Joined({Tx("Reading Mapping Errors"), Tx(" for "), Tx(" Loop ")}) + QString::number(FLoop));
    Expect(&TTovraSessionManager::MappingErrorsReceived, &TTovraSessionManager::StepFailed);
    FLink->RequestMappingErrors(quint8(FLoop));
}

void TTovraSessionManager::MappingErrorsReceived(const QByteArray &Reply)
{
    FDispatcher.DispatchDiagnosticStream(MappingErrorsType, Reply);
    ++FLoop;
    if (FLoop <= FDiagnostics->LoopCount()) {
        Display(Joined({Tx("Reading Mapping Errors"), Tx(" for "), Tx(" Loop ")}) + QString::number(FLoop));
        FLink->RequestMappingErrors(quint8(FLoop));
        return;
    }
    Display(Tx("Reading Mapping Errors") + Tx(" Done"));
    // Both counters start over because the message counters walk the loops again from the first,
    // four devices at a time.
    FLoop = 1;
    FCounterStart = 0;
    Expect(&TTovraSessionManager::MessageCountersReceived, &TTovraSessionManager::StepFailed);
    RequestCounters();
}

void TTovraSessionManager::RequestCounters()
{
    // The request carries a start counted from 0 while the text counts from 1: start 4 is shown as
    // devices 5-8.
    Display(Joined({Tx("Reading Message Counters"), Tx(" for "), Tx(" Loop ")}) + QString::number(FLoop) + Tx(" Device ")
            + QString::number(FCounterStart + 1) + QStringLiteral("-") + QString::number(FCounterStart + 4));
    FLink->RequestMessageCounters(quint8(FLoop), quint8(FCounterStart));
}

void TTovraSessionManager::MessageCountersReceived(const QByteArray &Reply)
{
    FDispatcher.DispatchDiagnosticStream(MessageCountersType, Reply);
    FCounterStart += 4;
    // Start 60 is still requested; the next value, 64, ends the loop. A panel with two loops
    // therefore takes 32 requests.
    if (FCounterStart <= LastCounterStart) {
        RequestCounters();
        return;
    }
    ++FLoop;
    FCounterStart = 0;
    if (FLoop <= FDiagnostics->LoopCount()) {
        RequestCounters();
        return;
    }
    Display(Tx("Reading Message Counters") + Tx(" Done"));
    FLoop = 1;
    Display(Tx("Reading Actual Devices") + QStringLiteral("..."));
    // From here the diagnostics upload follows the same handlers as the mapping upload, beginning
    // again with loop 1.
    Expect(&TTovraSessionManager::UploadValidListReceived, &TTovraSessionManager::StepFailed);
    FLink->RequestValidDeviceList(quint8(FLoop));
}

// ---- Mapping upload ----

void TTovraSessionManager::UploadMapping(TStep Done)
{
    if (Refused())
        return;
    FErrorSeen = false;
    JobStarted();
    // EndUpload judges the result by these two counts, so they must not carry over from an earlier
    // upload.
    FActualStored = 0;
    FActualFailed = 0;
    FOnMappingDone = std::move(Done);
    FStateAtJobStart = FState;
    ShowStatus();
    FStatusWindow.ResetProgress();
    Display(Tx("Begin Mapping Upload"));
    RunWhenConnected([this] {
        // Set before the first request of the upload, because UploadTarget, UploadNextActual and
        // EndUpload all choose by the phase.
        FPhase = jpMapping;
        BusyWait([this] { MappingConnected(); });
    });
}

void TTovraSessionManager::MappingConnected()
{
    // A fresh status is requested first, so that the question whether the panel is still mapping
    // is not answered from an old one.
    Expect(&TTovraSessionManager::MappingStatusReceived);
    FLink->RequestStatus();
}

void TTovraSessionManager::MappingStatusReceived(const QByteArray &)
{
    // The reply is not read here; the state is asked through MappingInProgress. If mapping is
    // running, nothing is requested and the mapping copy keeps its former devices.
    if (MappingInProgress()) {
        FErrorSeen = true;
        const bool discovery = EditionCode == 3 || EditionCode == 6;
        Alert((discovery ? Tx("New Device Discovery in progress... Please try again later.")
                         : Tx("Mapping in progress... Please try again later."))
              + QStringLiteral("\r")
              + (discovery ? Tx("Use \"Diagnostics -> Loop Status\" to monitor New Starts progress")
                           : Tx("Use \"Diagnostics -> Loop Status\" to monitor mapping progress")));
        // The refusal ends the job: the link is free for polling and the next job.
        ClearResponse();
        return;
    }
    Expect(&TTovraSessionManager::MappingPanelReceived);
    FLink->RequestConfiguration(0, 0, 0);
    Display(Tx("Getting Panel Configuration"));
}

void TTovraSessionManager::MappingPanelReceived(const QByteArray &Reply)
{
    Display(Tx("Panel Configuration Retrieved"));
    // Cleared only now, once the panel has answered with its configuration, so an upload that
    // stops earlier keeps the previous map.
    FMapping->ClearAllDevices();
    FMapping->DecodePanelImage(Reply);
    FLoop = 1;
    Expect(&TTovraSessionManager::UploadValidListReceived);
    FLink->RequestValidDeviceList(quint8(FLoop));
    Display(Fmt("Getting Valid Device List for Loop %d", {FLoop}));
}

// ---- Actual devices of both uploads ----

ITovraSessionPanel &TTovraSessionManager::UploadTarget() const
{
    // Any phase other than mapping leads to the diagnostics copy.
    return FPhase == jpMapping ? *FMapping : *FDiagnostics;
}

void TTovraSessionManager::UploadValidListReceived(const QByteArray &Reply)
{
    StoreValidDeviceList(Reply);
    UploadNextActual(true);
}

void TTovraSessionManager::UploadNextActual(bool First)
{
    // The two uploads ask for different devices from the same valid list reply: mapping takes the
    // Actual list, diagnostics the Union list.
    const QList<int> &list = FPhase == jpMapping ? FLists.Actual : FLists.Union;
    // An empty list falls through at once to the next loop, without a device request.
    if (FDeviceIndex < list.size()) {
        const int entry = list.at(FDeviceIndex);
        Expect(&TTovraSessionManager::UploadActualReceived);
        FLink->RequestActualDevice(quint8(FLoop), quint16(entry));
        if (First)
            Display(Fmt("Getting Actual Device Loop %d Device Index %d", {FLoop, entry + 1}));
        else
            Display(Fmt("Getting Actual Device Loop %d Device Index %d of %d",
                        {FLoop, FDeviceIndex + 1, int(list.size())}));
        return;
    }
    Display(Tx("No More Devices"));
    UploadNextLoop();
}

void TTovraSessionManager::UploadActualReceived(const QByteArray &Reply)
{
    StoreActualDevice(UploadTarget(), Reply);
    // Advances only after a reply has been stored, so one device is requested at a time and in
    // list order.
    ++FDeviceIndex;
    UploadNextActual(false);
}

void TTovraSessionManager::UploadNextLoop()
{
    FDeviceIndex = 0;
    ++FLoop;
    // The count comes from the copy being filled, so its panel image must have been decoded
    // before. With one loop, FLoop reaches 2 and the upload ends.
    if (FLoop > UploadTarget().LoopCount()) {
        Display(Tx("No more loops"));
        EndUpload();
        return;
    }
    Display(Fmt("Getting Valid Device List for Loop %d", {FLoop}));
    Expect(&TTovraSessionManager::UploadValidListReceived);
    FLink->RequestValidDeviceList(quint8(FLoop));
}

// Closes whichever upload was running. Both free the response and disconnect if the job began
// idle, but mapping can end as a failure and then keeps its callback from running.
void TTovraSessionManager::EndUpload()
{
    JobCompleted();
    if (FPhase == jpMapping && FOnMappingDone) {
        // Devices were listed but not one of them could be taken in: there is no map to show.
        const bool nothingStored = FActualFailed > 0 && FActualStored == 0;
        if (nothingStored) {
            FErrorSeen = true;
            Alert(Fmt("Mapping Upload Failed: none of the %d devices the panel listed could be read.",
                      {FActualFailed}));
            FinishStatus(QString());
            FStatusWindow.Reveal();
        } else {
            if (!FErrorSeen)
                Display(Tx("Mapping Upload Complete"));
            FinishStatus(Tx("Mapping Upload Complete"));
        }
        // nothingStored is captured by value because this may run after EndUpload has returned,
        // when the disconnect has finished.
        const auto complete = [this, nothingStored] {
            // Taken: an upload that ended is no job running any more.
            const TStep done = std::exchange(FOnMappingDone, nullptr);
            if (done && !nothingStored)
                done();
            ClearResponse();
        };
        // The job opened the connection itself, so it closes it, and the callback waits until that
        // is done. A connection that was already there is kept.
        if (FStateAtJobStart == ssIdle) {
            FHost.DisconnectThen([this, complete] {
                SayDisconnected();
                complete();
            });
        } else {
            complete();
        }
        return;
    }
    if (FPhase == jpDiagnostics && FOnDiagnosticsDone) {
        Display(Tx("Reading Actual Devices") + Tx(" Done"));
        FinishStatus(Tx("Diagnostics Upload Complete"));
        // Here the response is freed before the callback, and the disconnect is posted instead of
        // having the callback chained to it.
        ClearResponse();
        if (FStateAtJobStart == ssIdle)
            Post(&TTovraSessionManager::DisconnectRequested);
        // Taken out of the member before the call, so a callback that starts another diagnostics
        // upload does not lose the new one's callback.
        const TStep done = std::exchange(FOnDiagnosticsDone, nullptr);
        done();
    }
}

} // namespace qorv
