#include "ui/conventional/ConvCommController.h"
#include "properties/EditObserver.h"

#include "foundation/AtomicFile.h"
#include "foundation/Common.h"
#include "foundation/Exception.h"
#include "foundation/TovraFiles.h"
#include "panels/BromPanel.h"
#include "panels/ConvPanel.h"
#include "projects/Formatted.h"
#include "properties/PropRemoteModule.h"
#include "ui/MainMessageBus.h"
#include "ui/JobQuestion.h"
#include "ui/Prompter.h"
#include "ui/commands/IReportCommands.h"

#include <QFile>
#include <QTimer>

#include <optional>
#include <utility>

namespace qorv {

namespace {

const char *const KeptPanelTexts[] = {"Version", "Revision_Level", "Dialer_Version", "Old_Passcode"};

void Tell(const QString &Text)
{
    if (IPrompter *prompter = Prompter())
        prompter->Information(MessageCaption(), Text);
}

bool Ask(const QString &Text)
{
    IPrompter *prompter = Prompter();
    return prompter && prompter->YesNo(MessageCaption(), Text);
}

// The panel settings of either conventional family; none for another panel.
TPropPanel *ConvPanelSettings(TPanelBase *Panel)
{
    if (auto *kelm = dynamic_cast<TConvPanel *>(Panel))
        return &kelm->PanelSettings();
    if (auto *brom = dynamic_cast<TBromPanel *>(Panel))
        return &brom->PanelSettings();
    return nullptr;
}

// What a file holds; none when it cannot be read (it does not exist yet).
std::optional<QByteArray> FileBytes(const QString &Path)
{
    QFile file(Path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// Puts the panel's document back as it was before the read's result was put there: the bytes it
// held, or, where it held none, the backup taken before the read.
void RestoreOriginal(const QString &Name, const std::optional<QByteArray> &Before)
{
    TTovraFiles &files = StartedTovraFiles();
    std::optional<QByteArray> bytes = Before;
    if (!bytes) {
        bytes = FileBytes(files.PanelOriginalPath(Name));
        if (!bytes)
            throw Exception(files.PanelOriginalPath(Name) + QStringLiteral(": cannot be read"));
    }
    QString error;
    if (!WriteFileAtomically(files.PanelXmlPath(Name), *bytes, &error))
        throw Exception(error);
}

} // namespace

TConvCommController::TConvCommController(IConvCommLink &Link, IConvCommHost &Host, MainMessageBus &Bus,
                                         QObject *parent)
    : QObject(parent), FLink(Link), FHost(Host), FBus(Bus)
{
    FBus.SetHandler(MainMsg::ConvAutoAnswer, [this] { WMConvAutoAnswer(); });
    FBus.SetHandler(MainMsg::ConvHangUp, [this] { WMConvHangUp(); });
    FBus.SetHandler(MainMsg::ConvReadDone, [this] { WMConvReadDone(); });
    FBus.SetHandler(MainMsg::ConvHistoryDone, [this] { WMConvHistoryDone(); });
    FBus.SetHandler(MainMsg::ConvPanelStatusDone, [this] { WMConvPanelStatusDone(); });
    FBus.SetHandler(MainMsg::ConvAnalogStatusDone, [this] { WMHiddenReadDone(convop::AnalogStatus); });
    FBus.SetHandler(MainMsg::ConvDeviceStatusDone, [this] { WMHiddenReadDone(convop::DeviceStatus); });
    FBus.SetHandler(MainMsg::ConvSensitivityDone, [this] { WMHiddenReadDone(convop::Sensitivity); });
    FBus.SetHandler(MainMsg::ConvWalkTestDone, [this] { WMHiddenReadDone(convop::WalkTest); });
    connect(&FLink, &IConvCommLink::CallbackRequested, this, [this] { FBus.Post(MainMsg::ConvAutoAnswer); });
    connect(&FLink, &IConvCommLink::Terminated, this, [this] { FBus.Post(MainMsg::ConvHangUp); });
    connect(&FLink, &IConvCommLink::ErrorReported, this, [this](int Code) {
        if (ConvErrorEndsJob(Code))
            ValidateOn();
    });
    connect(&FLink, &IConvCommLink::LogClosed, this, [this] { ValidateOn(); });
    connect(&FLink, &IConvCommLink::CallEnded, this, [this] {
        FHost.ModemLight(false);
        ValidateOn();
    });
    // However a job ends (completed, or early: the panel, a hang-up, its panel let go of, a closed
    // log), the lines that say how are in a log the user sees.
    connect(&FLink, &IConvCommLink::JobEnded, this, [this] { TellEnd(); });
    connect(&FLink, &IConvCommLink::ReadCompleted, this, [this] {
        if (std::exchange(FReadArmed, false))
            FBus.Post(MainMsg::ConvReadDone);
    });
    connect(&FLink, &IConvCommLink::ReportCompleted, this, [this] {
        if (const std::optional<MainMsg> done = std::exchange(FReportDone, std::nullopt))
            FBus.Post(*done);
    });
    connect(&FLink, &IConvCommLink::WriteCompleted, this, [this] {
        if (std::exchange(FWriteArmed, false))
            OnConvWriteDone();
    });
}

TConvCommController::~TConvCommController()
{
    JobHold().Forget(this);
    for (MainMsg msg : {MainMsg::ConvAutoAnswer, MainMsg::ConvHangUp, MainMsg::ConvReadDone, MainMsg::ConvHistoryDone,
                        MainMsg::ConvPanelStatusDone, MainMsg::ConvAnalogStatusDone, MainMsg::ConvDeviceStatusDone,
                        MainMsg::ConvSensitivityDone, MainMsg::ConvWalkTestDone})
        FBus.SetHandler(msg, nullptr);
}

void TConvCommController::ValidateOn()
{
    if (TPanelBase *panel = FHost.CurrentPanel())
        panel->SetValidateOnChange(true);
}

bool TConvCommController::StartConvJob(int Operation)
{
    TPanelBase *panel = FHost.CurrentPanel();
    if (!panel)
        return false;
    // Kelm panels are reached only by modem; the user's choice of line stays for the next panel.
    FLink.SetModemOnly(dynamic_cast<TConvPanel *>(panel) != nullptr);
    FLink.SetPanel(panel);
    if (!FLink.HasDialerPhoneNumber() && !FLink.UseComPort()) {
        Tell(Tx("Please enter phone number"));
        return false;
    }
    FReadArmed = true;
    FLink.SetPendingOperation(Operation);
    FHost.HideInspector();
    FLink.ShowLog();
    FLink.ClearLogAndConnect();
    return true;
}

bool TConvCommController::StartLitJob(int Operation)
{
    const bool started = StartConvJob(Operation);
    if (started)
        FHost.ModemLight(true);
    return started;
}

// ---- Commands ----

void TConvCommController::mnuReadPanelDialerClick()
{
    // The read decodes into a copy of the panel: the user's document and its backup stay as they
    // are until the read has completed and the user agreed.
    const bool started = StartLitJob(convop::Read);
    FReadArmed = true;
    if (!started)
        ValidateOn();
}

void TConvCommController::mnuWritePanelDialerClick()
{
    StartLitJob(convop::Write);
    FReportDone.reset();
    FReadArmed = false;
    FWriteArmed = true;
}

void TConvCommController::mnuReadPanelStatusClick()
{
    StartLitJob(convop::Status);
    FReportDone = MainMsg::ConvPanelStatusDone;
}

void TConvCommController::mnuReadAddrAnalogSystemStatusClick()
{
    StartConvJob(convop::AnalogStatus);
    FReportDone = MainMsg::ConvAnalogStatusDone;
}

void TConvCommController::mnuReadPanelHistoryClick()
{
    StartLitJob(convop::History);
    FReportDone = MainMsg::ConvHistoryDone;
}

void TConvCommController::mnuSensitivityDirtyClick(int Tag)
{
    FLink.SetSensitivitySelector(Tag);
    StartConvJob(convop::Sensitivity);
    FReportDone = MainMsg::ConvSensitivityDone;
}

void TConvCommController::mnuDeviceStatusClick(int Tag)
{
    FLink.SetDeviceStatusSelector(Tag);
    StartConvJob(convop::DeviceStatus);
    FReportDone = MainMsg::ConvDeviceStatusDone;
}

void TConvCommController::mnuReadWalkTestClick()
{
    StartConvJob(convop::WalkTest);
    FReportDone = MainMsg::ConvWalkTestDone;
}

void TConvCommController::mnuChangeAccessCodeClick() { StartLitJob(convop::ChangeAccessCode); }

void TConvCommController::mnuComPortClick() { FHost.ShowComPortSettings(); }

void TConvCommController::mnuHangUpClick()
{
    FHost.ModemLight(false);
    // A call, the wait for a call back or a job is ended as the log window's Hang Up ends it, and
    // the log stays in view so that the user sees it end.
    const bool call = FLink.CallUnderWay() || FLink.JobRunning();
    FLink.EndSession();
    if (call)
        FLink.ShowLog();
    else
        FLink.HideLog();
    ValidateOn();
}

// ---- Completions ----

void TConvCommController::OnConvWriteDone()
{
    // The link calls this from inside its reply handling and still holds the panel: the panel is
    // closed only once that handling has returned. The end frees the open panels and rebuilds the
    // tree, so it waits, as every job's end does, while a question or a panel's loading holds them
    // or a window shows their objects.
    QTimer::singleShot(0, this, [this] {
        JobHold().RunEndOrDefer(this, [this] {
            guarded(QString(), [this] {
                EndShown([this] {
                    // The panel holds what was written whether or not the project could be saved
                    // after: the log says both.
                    const bool saved = FHost.SaveOpenPanels(true);
                    FLink.SetPanel(nullptr);
                    FHost.ReloadProjectView();
                    return saved ? QString() : Tx("Write to Panel completed, but the project could not be saved");
                });
            });
        });
    });
}

// ---- Message handlers ----

void TConvCommController::WMConvAutoAnswer() { FLink.HangUpForCallback(); }

void TConvCommController::WMConvHangUp()
{
    // The panel acknowledged the end of a session, and a job started since owns the line now.
    if (FLink.JobRunning())
        return;
    FLink.HangUp();
    // The modem is no longer in use.
    FHost.ModemLight(false);
    ValidateOn();
}

void TConvCommController::WMConvReadDone()
{
    // The rules come back on however this ends.
    struct TValidateOnAtEnd
    {
        TConvCommController &Controller;
        ~TValidateOnAtEnd() { Controller.ValidateOn(); }
    } validateOnAtEnd{*this};
    EndShown([this] {
        TakeRead();
        return QString();
    });
}

void TConvCommController::TakeRead()
{
    // The read's own panel and the copy its blocks went into; none when the panel went meanwhile
    // (the log said so).
    const std::unique_ptr<TPanelBase> read = FLink.TakeReadCopy();
    auto *copy = dynamic_cast<TConvFamilyPanel *>(read.get());
    auto *panel = dynamic_cast<TConvFamilyPanel *>(FLink.JobPanel());
    if (!copy || !panel)
        return;
    const QString name = panel->GetPanelName();
    const TTovraFiles &files = StartedTovraFiles();
    FLink.HideLog();
    FHost.HideInspector();
    // What the read found of the hardware stays, whichever data the user keeps.
    TPropRemoteModule modules;
    modules.AssignFrom(copy->RemoteModule());
    QStringList kept;
    TPropPanel *settings = ConvPanelSettings(copy);
    for (const char *text : KeptPanelTexts)
        kept.append(settings ? settings->GetPropText(QLatin1String(text)) : QString());

    // The backup holds the user's document as it stands, whole; the document then holds what the
    // read found, for the difference report. What the document's file held is kept for No.
    const std::optional<QByteArray> before = FileBytes(files.PanelXmlPath(name));
    const QString original = files.PanelOriginalPath(name);
    if (!panel->SaveAs(original))
        throw Exception(panel->GetLastErrorText().isEmpty() ? original : panel->GetLastErrorText());
    if (!copy->SaveAs(files.PanelXmlPath(name)))
        throw Exception(copy->GetLastErrorText().isEmpty() ? files.PanelXmlPath(name) : copy->GetLastErrorText());
    if (IReportCommands *reports = FHost.ReportCommands())
        reports->ReportDifference();
    const bool overwrite = Ask(Tx("Overwrite QORV data with panel data?"));
    // No keeps the user's document as it is, in memory and in its file: nothing is written for it.
    if (!overwrite)
        RestoreOriginal(name, before);

    // The report and the question ran event loops of their own: the panel is looked up again.
    panel = dynamic_cast<TConvFamilyPanel *>(FLink.JobPanel());
    if (panel && panel->GetPanelName() == name) {
        if (overwrite) {
            // What the read brought is one step of the panel's history, undone to the document before.
            NamePanelStep(Tx("Read from Panel"));
            if (!panel->LoadFromFile(files.PanelXmlPath(name)))
                throw Exception(panel->GetLastErrorText());
        }
        panel->RemoteModule().AssignFrom(modules);
        if ((settings = ConvPanelSettings(panel)))
            for (int i = 0; i < kept.size(); ++i)
                settings->SetPropText(QLatin1String(KeptPanelTexts[i]), kept[i]);
        FHost.RefreshReplica(*panel);
    }
    FHost.ReshowMainWindow();
}

void TConvCommController::ReportEnd(void (IReportCommands::*Report)())
{
    EndShown([this, Report] {
        FLink.HideLog();
        FHost.HideInspector();
        if (IReportCommands *reports = FHost.ReportCommands())
            (reports->*Report)();
        FHost.ReshowMainWindow();
        return QString();
    });
}

void TConvCommController::WMConvHistoryDone() { ReportEnd(&IReportCommands::ReportHistory); }

void TConvCommController::WMConvPanelStatusDone() { ReportEnd(&IReportCommands::ReportStatus); }

void TConvCommController::WMHiddenReadDone(int Operation)
{
    // The data the read stored stay as they are; no report is made of them.
    TellEnd(ConvJobName(Operation) + QStringLiteral(" completed"));
}

void TConvCommController::TellEnd(const QString &Line)
{
    if (!Line.isEmpty())
        FLink.LogLine(Line);
    FLink.ShowLog();
}

void TConvCommController::EndShown(const std::function<QString()> &End)
{
    QString line;
    try {
        line = End();
    } catch (const std::exception &e) {
        // The message that follows says it too; the log is not left saying only that the job
        // completed.
        TellEnd(QString::fromUtf8(e.what()));
        throw;
    }
    TellEnd(line);
}

bool TConvCommController::EndJobFirst()
{
    if (!FLink.JobRunning())
        return true;
    TPanelBase *panel = FLink.JobPanel();
    const QString name = panel ? panel->GetPanelName() : QString();
    // The job waits for the answer, and a job ended on Yes sees nothing of what it held.
    const TJobQuestion question(
        Formatted(QStringLiteral("Communication with panel %s is running. Do you want to end it?"), name));
    if (!question.Yes())
        return false;
    if (FLink.JobRunning())
        FLink.CancelJob();
    FHost.ModemLight(false);
    ValidateOn();
    return true;
}

void TConvCommController::PanelLoaded(TPanelBase *Panel)
{
    FLink.SetPanel(Panel);
    if (Panel)
        Panel->SetValidateOnChange(true);
}

} // namespace qorv
