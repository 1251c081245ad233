// The report uploads of TTovraSessionManager: event history, walk test, device status and device
// sensitivity, each paged from where the last reply ended.
#include "comm/TovraSessionManager.h"

#include "comm/TovraSessionRules.h"
#include "comm/TovraSessionText.h"

namespace qorv {

using session::Joined;

namespace {

// What differs between the report kinds outside the requests: two display texts and the type
// number under which the dispatcher gets the pages. UploadJobName relies on Complete ending in "
// Complete".
struct TReportTexts
{
    const char *Reading;
    const char *Complete;
    quint8 DiagnosticType;
};

TReportTexts TextsOf(TReportUpload Report)
{
    switch (Report) {
    case TReportUpload::History: return {"Reading History Report", "History Report Upload Complete", 7};
    case TReportUpload::WalkTest: return {"Reading Walk Test Report", "Walk Test Report Upload Complete", 8};
    case TReportUpload::DeviceStatus:
        return {"Reading Device Status Report", "Device Status Report Upload Complete", 10};
    case TReportUpload::Sensitivity:
        return {"Reading Device Sensitivity Report", "Device Sensitivity Report Upload Complete", 9};
    }
    return {"", "", 0};
}

constexpr int FullEventPage = 237;       // three events
// A sensitivity page of any other size is taken as the last one of its loop.
constexpr int FullSensitivityPage = 235;
// Highest index requested on a loop in the sensitivity report; past it the next loop begins.
constexpr int LastDeviceIndex = 250;

} // namespace

// Cuts the nine characters of " Complete" before translating, so "History Report Upload Complete"
// becomes "History Report Upload", and that shorter text is what Tx gets.
QString TTovraSessionManager::UploadJobName(TReportUpload Report)
{
    const QByteArray complete(TextsOf(Report).Complete);
    return Tx(complete.chopped(int(qstrlen(" Complete"))).constData());
}

void TTovraSessionManager::ReadEventHistory(TStep Done)
{
    StartReport(TReportUpload::History, 0, std::move(Done), false);
}

void TTovraSessionManager::ReadEventHistoryQuiet(TStep Done)
{
    StartReport(TReportUpload::History, 0, std::move(Done), true);
}

void TTovraSessionManager::ReadWalkTest(TStep Done) { StartReport(TReportUpload::WalkTest, 0, std::move(Done), false); }

void TTovraSessionManager::ReadDeviceStatus(quint8 Selector, TStep Done)
{
    StartReport(TReportUpload::DeviceStatus, Selector, std::move(Done), false);
}

void TTovraSessionManager::ReadDeviceSensitivity(quint8 Selector, TStep Done)
{
    StartReport(TReportUpload::Sensitivity, Selector, std::move(Done), false);
}

// Done is stored per report kind, so reports of different kinds do not overwrite each other's
// callback. A quiet start shows no window and leaves FStateAtJobStart as it was, and EndReport
// then goes by that earlier value.
void TTovraSessionManager::StartReport(TReportUpload Report, quint8 Selector, TStep Done, bool Quiet)
{
    if (Refused())
        return;
    JobStarted();
    FOnReportDone[Report] = std::move(Done);
    if (!Quiet) {
        FStateAtJobStart = FState;
        ShowStatus();
        Display(Tx("Checking Connection..."));
    }
    RunWhenConnected([this, Report, Selector] {
        BusyWait([this, Report, Selector] { ReportConnected(Report, Selector); });
    });
}

void TTovraSessionManager::ReportConnected(TReportUpload Report, quint8 Selector)
{
    FReport = Report;
    FSelector = Selector;
    FDeviceIndex = 0;
    // Sensitivity is paged loop by loop from 1, while device status starts at 0 and then follows
    // the loop named in the replies.
    FLoop = FReport == TReportUpload::Sensitivity ? 1 : 0;
    Display(Tx(TextsOf(FReport).Reading));
    FReports.ClearReport(FReport);
    Expect(&TTovraSessionManager::ReportPageReceived);
    RequestReportPage();
}

// Asks for the page at the current position, so FDeviceIndex and FLoop must be set before the
// call. The event reports use neither the loop nor the selector.
void TTovraSessionManager::RequestReportPage()
{
    switch (FReport) {
    case TReportUpload::History: FLink->RequestEventHistory(quint16(FDeviceIndex)); break;
    case TReportUpload::WalkTest: FLink->RequestWalkTest(quint16(FDeviceIndex)); break;
    case TReportUpload::DeviceStatus:
        FLink->RequestDeviceStatus(FSelector, quint8(FLoop), quint16(FDeviceIndex));
        break;
    case TReportUpload::Sensitivity:
        FLink->RequestDeviceSensitivity(FSelector, quint8(FLoop), quint16(FDeviceIndex));
        break;
    }
}

// Serves the pages of all four reports: passes the page on, works out the next position and
// requests it, until an end is found. Device status has no size test, so it goes on until an empty
// reply.
void TTovraSessionManager::ReportPageReceived(const QByteArray &Reply)
{
    const TReportTexts texts = TextsOf(FReport);
    const bool events = FReport == TReportUpload::History || FReport == TReportUpload::WalkTest;
    if (Reply.isEmpty()) {
        if (FReport == TReportUpload::Sensitivity && FLoop + 1 <= FCurrent->LoopCount()) {
            ++FLoop;
            FDeviceIndex = 0;
            RequestReportPage();
            return;
        }
        EndReport();
        return;
    }
    const int index = ReplyWordAt(Reply, 0);
    // Comes before the size tests, so that the content of a short last page still reaches the
    // report.
    FDispatcher.DispatchDiagnosticStream(texts.DiagnosticType, Reply);
    if (events) {
        if (Reply.size() != FullEventPage) {
            EndReport();
            return;
        }
        Display(Joined({Tx(texts.Reading), Tx(" for "), Tx(" Event ")}) + QString::number(FDeviceIndex + 1)
                + QStringLiteral("-") + QString::number(FDeviceIndex + 3));
        FStatusWindow.SetProgressPosition(0);
        // The reply starts with the index of its first event: a full page at 6 holds 6, 7 and 8,
        // and the next request asks for 9.
        FDeviceIndex = index + 3;
        RequestReportPage();
        return;
    }
    const int pageLoop = Reply.size() > 2 ? quint8(Reply[2]) : 0;
    if (FReport == TReportUpload::Sensitivity && Reply.size() != FullSensitivityPage) {
        // A short page ends this loop, not the report, as long as another loop follows: with
        // LoopCount 2, loop 1 leads to loop 2 at index 0, and loop 2 ends the report.
        if (FLoop + 1 <= FCurrent->LoopCount()) {
            ++FLoop;
            FDeviceIndex = 0;
            RequestReportPage();
        } else {
            EndReport();
        }
        return;
    }
    Display(Joined({Tx(texts.Reading), Tx(" for "), Tx(" Loop ")}) + QString::number(FLoop) + Tx(" Device ")
            + QString::number(FDeviceIndex + 1) + QStringLiteral("-") + QString::number(FDeviceIndex + 4));
    FStatusWindow.SetProgressPosition(0);
    // Here the next request starts one past the index the reply names, on the loop from its third
    // byte, so the position follows the panel's answer.
    FDeviceIndex = index + 1;
    FLoop = pageLoop;
    // An index of 249 in the reply still leads to a request for 250; an index of 250 gives 251 and
    // moves to the next loop.
    if (FReport == TReportUpload::Sensitivity && FDeviceIndex > LastDeviceIndex) {
        ++FLoop;
        FDeviceIndex = 0;
        if (FLoop > FCurrent->LoopCount()) {
            EndReport();
            return;
        }
    }
    RequestReportPage();
}

void TTovraSessionManager::EndReport()
{
    JobCompleted();
    FReports.SaveReport(FReport);
    Display(Tx(TextsOf(FReport).Reading) + Tx(" Done"));
    // A session that was idle when the job began is disconnected again, and completion waits for
    // that. One that was already up stays connected.
    if (FStateAtJobStart == ssIdle)
        FHost.DisconnectThen([this] { CompleteReport(); });
    else
        CompleteReport();
}

void TTovraSessionManager::CompleteReport()
{
    ClearResponse();
    // Taken: a report that ended is no job running any more.
    if (const TStep done = std::exchange(FOnReportDone[FReport], nullptr))
        done();
    FinishStatus(Tx(TextsOf(FReport).Complete));
}

} // namespace qorv
