/*
 * Runs one job at a time over a conventional panel link: it opens a session, checks that the panel
 * answering is the configured one, then sends the job's first request. SetOperation comes before
 * Connect, because StartJob picks the request from the code kept there. Answers arrive through the
 * link, and Reply routes them by the pending code of the request they answer. The handlers store
 * results through FPanel and then either send the next request or tell the listeners how the job
 * ended. Write and read jobs are handed to a TConvTransfer, whose signals are relayed as the
 * session's own.
 */
#include "ConvSession.h"

#include "comm/ListenerFaults.h"

namespace qorv {

namespace {
// Errors shown in a message box; every other one goes to the log.
bool ShownAsMessage(int code) { return code == 0 || code == 5 || code == 6 || code == 10000; }
} // namespace

bool ConvErrorEndsJob(int code) { return code != 3 && code != 4; }

// The whole-panel, dialer and panel-block jobs share one name per direction. A code without a
// case, such as the initial 0, gets the general name.
QString ConvJobName(int operation)
{
    switch (operation) {
    case TConvSession::opWriteAll:
    case TConvSession::opWriteDialer:
    case TConvSession::opWritePanel: return QStringLiteral("Write to Panel");
    case TConvSession::opReadAll:
    case TConvSession::opReadDialer:
    case TConvSession::opReadPanel: return QStringLiteral("Read from Panel");
    case TConvSession::opAccessCode: return QStringLiteral("Change Passcode");
    case TConvSession::opStatus: return QStringLiteral("Read Panel Status");
    case TConvSession::opHistory: return QStringLiteral("Read Panel History");
    case TConvSession::opWalkTest: return QStringLiteral("Read Walk Test");
    case TConvSession::opDeviceStatus: return QStringLiteral("Read Device Status");
    case TConvSession::opSensitivity: return QStringLiteral("Read Device Sensitivity");
    case TConvSession::opAnalogStatus: return QStringLiteral("Read Analog System Status");
    default: return QStringLiteral("Communication");
    }
}

bool ConvJobReads(int operation)
{
    return operation == TConvSession::opReadAll || operation == TConvSession::opReadDialer
           || operation == TConvSession::opReadPanel;
}

TConvSession::TConvSession(TConvLink &link, IConvSessionPanel &panel) : FLink(link), FPanel(panel)
{
    ListenTo(&FLink, &TConvLink::ReplyReceived, this,
             [this](quint8 pending, const QByteArray &payload) { Reply(pending, payload); });
    // The link has already decided whether its error is shown as a message, so its flag is passed
    // on and ShownAsMessage is not asked.
    ListenTo(&FLink, &TConvLink::ErrorReported, this, [this](int code, bool asMessage, const QString &text) {
        TellListeners(this, &TConvSession::ErrorReported, code, asMessage, text);
    });
    ListenTo(&FLink, &TConvLink::Displayed, this, [this](const QString &text) { Display(text); });
}

void TConvSession::SetTransfer(TConvTransfer *transfer)
{
    // Without this the former transfer would still report through the session, and setting the
    // same one twice would deliver its signals twice. The pointer is borrowed: clear it with
    // nullptr before the transfer is destroyed.
    if (FTransfer)
        disconnect(FTransfer, nullptr, this, nullptr);
    FTransfer = transfer;
    if (!transfer)
        return;
    // Transfer errors carry no message flag, so they go through Error, which adds it: the
    // panel-block codes 9 and 10 end up in the log.
    ListenTo(transfer, &TConvTransfer::ErrorReported, this,
             [this](int code, const QString &text) { Error(code, text); });
    ListenTo(transfer, &TConvTransfer::Displayed, this, [this](const QString &text) { Display(text); });
    ListenTo(transfer, &TConvTransfer::ReadCompleted, this, [this] { TellListeners(this, &TConvSession::ReadCompleted); });
    ListenTo(transfer, &TConvTransfer::WriteCompleted, this, [this] { TellListeners(this, &TConvSession::WriteCompleted); });
}

void TConvSession::SetOperation(int code)
{
    FOperation = code;
    FLink.ResetTries();
}

void TConvSession::Connect()
{
    // An unset MayCommunicate allows the job. A refusal returns without any signal, so the caller
    // hears nothing from the session.
    if (MayCommunicate && !MayCommunicate())
        return;
    // Each connection starts with the old passcode again, even if the last one had fallen back to
    // the current passcode.
    FUseOldPasscode = true;
    SendSession();
}

void TConvSession::TerminateSession()
{
    if (FLink.IsUp())
        FLink.SendRequest(conv::CmdTerminate, convrequest::Terminate(),
                          QStringLiteral("Terminating Communication"));
}

void TConvSession::CheckPanelType()
{
    // The request is the same as that of the status job; only the pending code differs. It makes
    // Reply route the answer to PanelCheck, which starts the job, instead of StatusReply, which
    // ends it.
    FLink.SendRequest(conv::PendingCheckPanelType, convrequest::Status(), QStringLiteral("Check Panel Type"));
}

void TConvSession::SendSession()
{
    const QString passcode = FUseOldPasscode ? FPanel.OldPasscode() : FPanel.Passcode();
    FLink.SendRequest(conv::CmdInitiateSession, convrequest::InitiateSession(passcode),
                      QStringLiteral("Initiating Session"));
}

void TConvSession::Reply(quint8 pending, const QByteArray &payload)
{
    switch (pending) {
    case conv::CmdInitiateSession: SessionReply(payload); break;
    case conv::PendingCheckPanelType: PanelCheck(payload); break;
    case conv::CmdStatus: StatusReply(payload); break;
    case conv::CmdEventHistory: HistoryReply(payload); break;
    case conv::PendingChangeAccessCode: AccessCodeReply(payload); break;
    case conv::CmdTerminate: TerminateReply(payload); break;
    default:
        // Dialer steps have pending codes that only the transfer knows, so it is asked last and
        // says whether the answer was its own.
        if (!FTransfer || !FTransfer->Reply(pending, payload))
            FLink.ClearPending(); // no handler: the reply is ignored
        break;
    }
    // Sent after the handler has run, so listeners get its error or completion signals before this
    // one, and get this one for an ignored reply too.
    TellListeners(this, &TConvSession::Answered);
}

void TConvSession::SessionReply(const QByteArray &payload)
{
    const int result = ConvReplyResult(payload);
    const int detail = ConvReplyDetail(payload);
    if (result == 0) {
        // Reaching here with the flag off means the panel refused the old passcode and took the
        // current one, so the panel records that. When the old one was accepted there is nothing
        // to update.
        if (!FUseOldPasscode)
            FPanel.NoteSessionPasscode(FPanel.Passcode());
        if (detail == 1) {
            Display(QStringLiteral("Session initiated"));
            CheckPanelType();
        } else if (detail == 2) {
            Display(QStringLiteral("Waiting for callback"));
            // The job resumes at CheckPanelType when the panel calls, so the session request must
            // not stay pending while the line is down.
            FLink.ResetTries();
            FLink.ClearPending();
            TellListeners(this, &TConvSession::CallbackRequested);
        }
        return;
    }
    // Result 0xFF with detail 3 is the passcode refusal. The first one turns the flag off and
    // sends the current passcode; the second finds it off and ends with error 6, so one Connect
    // tries at most two passcodes.
    if (result == 0xFF && detail == 3) {
        if (FUseOldPasscode) {
            FUseOldPasscode = false;
            SendSession();
        } else {
            FLink.ClearPending();
            Error(ErrorPasscodeIncorrect, QStringLiteral("Passcode Incorrect"));
        }
        return;
    }
    FLink.ClearPending();
}

void TConvSession::PanelCheck(const QByteArray &payload)
{
    // Cleared before anything else: StartJob below makes a new request pending, and clearing after
    // it would drop that one.
    FLink.ClearPending();
    const auto status = DecodeConvStatus(payload);
    if (!status)
        return; // a short answer ends the job as an unknown model does
    FPanel.StoreStatus(*status);
    TellListeners(this, &TConvSession::StatusReceived, *status);
    // The status file is written once the job's first request is on the line: the disk's time then
    // overlaps the request's way to the panel instead of adding to the job.
    try {
        if (PanelAccepted(*status))
            StartJob();
    } catch (...) {
        // The status was stored before the checks, so it is written even when starting the job
        // throws; the exception then goes on to the caller.
        FPanel.SaveStatus();
        throw;
    }
    FPanel.SaveStatus();
}

bool TConvSession::PanelAccepted(const TConvStatusReply &status)
{
    // Model code 255 ends the job quietly, with no error and no Terminate request.
    if (status.ModelCode == 255)
        return false;
    const QString family = FPanel.FamilyName();
    const int expected = ExpectedConvModelCode(FPanel.ModelName());
    if (status.ModelCode != expected) {
        Error(5, ConvPanelMismatchText(ConvModelDesignation(expected, family),
                                       ConvModelDesignation(status.ModelCode, family)));
        TerminateSession();
        return false;
    }
    Display(ConvModelDesignation(status.ModelCode, family));
    // Only a first-family panel can have either dialer, so only there is it compared. A first byte
    // of 1 means the first dialer and 2 or more the second; a 2 from a panel configured without
    // the second-family dialer is reported as error 10000.
    if (!FPanel.SecondFamily()) {
        const bool panelSecondDialer = status.DialerFirstByte >= 2;
        if (panelSecondDialer != FPanel.SecondFamilyDialer()) {
            Error(10000, ConvDialerMismatchText(FPanel.SecondFamilyDialer(), panelSecondDialer));
            TerminateSession();
            return false;
        }
    }
    // Either condition is enough: unattended download enabled, or the jumper in. The job is
    // refused only when both are missing.
    if (status.UnattendedDownload != QLatin1String("Enabled") && status.Jumper != QLatin1String("In")) {
        Error(0, ConvJumperText());
        return false;
    }
    return true;
}

void TConvSession::StartJob()
{
    switch (FOperation) {
    case opAccessCode:
        FLink.SendRequest(conv::PendingChangeAccessCode,
                          convrequest::ChangeAccessCode(FPanel.Passcode(), FPanel.SecondFamilyDialer()),
                          QStringLiteral("Change Access Code"));
        break;
    case opStatus:
        FLink.SendRequest(conv::CmdStatus, convrequest::Status(), QStringLiteral("Status Request"));
        break;
    case opHistory:
        // Numbering restarts with each history job, so records of a repeated read are not numbered
        // on from the last one.
        FHistoryRecord = 1;
        FLink.SendRequest(conv::CmdEventHistory, convrequest::EventHistory(0), QStringLiteral("Event History"));
        break;
    case opWalkTest:
        FLink.SendRequest(conv::CmdWalkTest, convrequest::WalkTest(1), QStringLiteral("Walk Test"));
        break;
    default:
        // Start ignores codes it does not know, which is how the three operations without a
        // request stop here.
        if (FTransfer)
            FTransfer->Start(FOperation); // any other code: nothing is sent after the panel check
        break;
    }
}

void TConvSession::StatusReply(const QByteArray &payload)
{
    FLink.ClearPending();
    const auto status = DecodeConvStatus(payload);
    if (!status)
        return;
    FPanel.StoreStatus(*status);
    // The order matters: KeepPanelVersions and SaveStatus both work on what StoreStatus stored
    // last. PanelCheck does not keep the versions, because its job has not completed yet.
    FPanel.KeepPanelVersions();
    FPanel.SaveStatus();
    Display(QStringLiteral("Status Requested"));
    TellListeners(this, &TConvSession::ReportCompleted);
}

void TConvSession::HistoryReply(const QByteArray &payload)
{
    if (IsConvRefusal(payload)) {
        FLink.ClearPending();
        Error(16, QStringLiteral("Error Reading event History"));
        return;
    }
    const auto reply = DecodeConvHistory(payload, FPanel.SecondFamily());
    if (!reply) {
        FLink.ClearPending();
        Error(16, QStringLiteral("Error Reading event History") + QLatin1Char('\n')
                      + QStringLiteral("The answer is shorter than its length says."));
        return;
    }
    if (!reply->Records.isEmpty()) {
        if (!FPanel.StoreHistory(reply->Records, FHistoryRecord)) {
            // Going on would report a history that was never kept.
            FLink.ClearPending();
            Error(16, QStringLiteral("Error Reading event History"));
            return;
        }
        // Holds the number of the next record, counted from 1. After a first reply of 8 records it
        // is 9, so a refusal in that reply names record 9 and says that 8 are kept.
        FHistoryRecord += int(reply->Records.size());
    }
    if (!reply->Refused.isEmpty()) {
        // The records before an impossible one are kept; the job ends saying which record it refused.
        FLink.ClearPending();
        FPanel.Save();
        Error(16, QStringLiteral("Error Reading event History") + QLatin1Char('\n')
                      + QStringLiteral("Record %1 was refused: %2.").arg(FHistoryRecord).arg(reply->Refused)
                      + QLatin1Char('\n')
                      + QStringLiteral("The %1 records before it are kept.").arg(FHistoryRecord - 1));
        return;
    }
    // Any reply with records leads to another request, from the index the reply gave. The chain
    // ends at the first reply that has neither records nor a refusal.
    if (!reply->Records.isEmpty()) {
        FLink.SendRequest(conv::CmdEventHistory, convrequest::EventHistory(reply->NextIndex),
                          QStringLiteral("Event History"));
        return;
    }
    FLink.ClearPending();
    FPanel.Save();
    Display(QStringLiteral("Event History Read Successful"));
    TellListeners(this, &TConvSession::ReportCompleted);
}

void TConvSession::AccessCodeReply(const QByteArray &payload)
{
    FLink.ClearPending();
    const int result = ConvReplyResult(payload);
    if (result == 0) {
        // The panel now answers to the new passcode, and Connect tries the old one first, so the
        // two must be equal for the next session to open at once.
        FPanel.SetOldPasscode(FPanel.Passcode());
        Display(QStringLiteral("Access Code Changed"));
        TellListeners(this, &TConvSession::AccessCodeChanged);
    } else if (result == 0xFF) {
        Error(15, QStringLiteral("Error changing access code"));
    }
}

void TConvSession::TerminateReply(const QByteArray &payload)
{
    FLink.ClearPending();
    // Any other result leaves Terminated unsent, so the owner is not told to hang up by this
    // answer.
    if (ConvReplyResult(payload) == 0)
        TellListeners(this, &TConvSession::Terminated);
}

void TConvSession::Error(int code, const QString &text)
{
    // For example, a model mismatch (5) is flagged for a message box, while a history error (16)
    // goes to the log.
    TellListeners(this, &TConvSession::ErrorReported, code, ShownAsMessage(code), text);
}

void TConvSession::Display(const QString &text)
{
    TellListeners(this, &TConvSession::Displayed, text);
}

} // namespace qorv

#include "moc_ConvSession.cpp"
