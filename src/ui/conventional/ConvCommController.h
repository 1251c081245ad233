#pragma once
// The conventional Communication menu (and the modem picture's popup): each command starts one job
// of the conventional link through StartConvJob and says what the link's completion of the job leads
// to; the completions post the main window's messages, whose handlers (1025, 1026, 1042, 1044 to
// 1049) are here too.
//
// The panel's wiring rules (validate-on-change) are off only while a configuration read decodes
// into the panel: every end of a job switches them on again, whether it ended well, with an error,
// by a hang-up or by closing the log window, and so does every panel load.
#include "comm/ConvSession.h"
#include "ui/conventional/ConvCommServices.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace qorv {

class MainMessageBus;
enum class MainMsg : int;

// The operation codes the commands hand to the conventional link.
namespace convop {
inline constexpr int Write = TConvSession::opWriteAll;
inline constexpr int Read = TConvSession::opReadAll;
inline constexpr int ChangeAccessCode = TConvSession::opAccessCode;
inline constexpr int Status = TConvSession::opStatus;
inline constexpr int History = TConvSession::opHistory;
inline constexpr int WalkTest = TConvSession::opWalkTest;
inline constexpr int DeviceStatus = TConvSession::opDeviceStatus;
inline constexpr int Sensitivity = TConvSession::opSensitivity;
inline constexpr int AnalogStatus = TConvSession::opAnalogStatus;
} // namespace convop

class TConvCommController : public QObject
{
public:
    // Registers the handlers of 1025, 1026, 1042 and 1044 to 1049 on the bus and listens to the link.
    TConvCommController(IConvCommLink &Link, IConvCommHost &Host, MainMessageBus &Bus, QObject *parent = nullptr);
    ~TConvCommController() override;

    // The common start of every command; true when the job was started.
    bool StartConvJob(int Operation);

    // ---- Commands ----
    void mnuReadPanelDialerClick();
    void mnuWritePanelDialerClick();
    void mnuReadPanelStatusClick();
    void mnuReadAddrAnalogSystemStatusClick();
    void mnuReadPanelHistoryClick();
    // Tag: the clicked item's tag (0 to 2 sensitivity, 3 to 9 device status).
    void mnuSensitivityDirtyClick(int Tag);
    void mnuDeviceStatusClick(int Tag);
    void mnuReadWalkTestClick();
    void mnuChangeAccessCodeClick();
    void mnuComPortClick();
    void mnuHangUpClick();

    // ---- Completions ----
    // The write's end: from the message loop, saves and closes the open panels and shows the panel
    // again from its saved files.
    void OnConvWriteDone();

    // ---- Message handlers ----
    void WMConvAutoAnswer();
    void WMConvHangUp();
    void WMConvReadDone();
    void WMConvHistoryDone();
    void WMConvPanelStatusDone();
    // 1046 to 1049: the reads the menus keep hidden have no report or window of their own; the
    // communication log says the job completed.
    void WMHiddenReadDone(int Operation);

    // A panel was loaded as the current one (none: no panel is current).
    void PanelLoaded(TPanelBase *Panel);
    // Before the job's panel is let go of: a running job ends once the user agrees (the log says
    // it was cancelled); false when the user keeps it. True when no job runs.
    bool EndJobFirst();

private:
    // The command's job with the modem light on once it has started.
    bool StartLitJob(int Operation);
    void ValidateOn();
    void ReportEnd(void (IReportCommands::*Report)());
    // What a completed read brought: the difference report, the question, and the panel's document
    // as the user chose.
    void TakeRead();
    // The one way a job's end is said: Line (when given) added to its log, and the log on show,
    // should the user have closed it while the job ran.
    void TellEnd(const QString &Line = QString());
    // Runs End, what a completed job's result leads to (it may hide the log meanwhile), then says
    // the end: with End's line (what went wrong after the job itself completed), or with the
    // reason End failed, before the failure goes on to its message.
    void EndShown(const std::function<QString()> &End);

    IConvCommLink &FLink;
    IConvCommHost &FHost;
    MainMessageBus &FBus;
    // What the link's completions lead to, as the command that started the job chose: a completed
    // read posts 1042, a report's read its own message, a write ends in OnConvWriteDone. Each runs
    // once; a completion that no command waits for does nothing.
    bool FReadArmed = false;
    std::optional<MainMsg> FReportDone;
    bool FWriteArmed = false;
};

} // namespace qorv
