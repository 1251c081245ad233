#pragma once
// The modem of the conventional link: the byte pipe under TConvLink when the panel is reached by
// telephone. It dials the panel with AT commands on the serial port of the QORV.INI choice at
// 2400 baud (three attempts 5 s apart), hangs up, and takes the panel's call back: after the
// hang-up it arms the modem for auto-answer, answers each "RING" with "ATA" and, once the carrier is
// there, hands the call to the owner 3000 ms later, who sends Check Panel Type. Whatever the panel
// sends before another 2000 ms have passed is read after them.
//
// Every wait is a timer of the clock; nothing blocks the GUI thread.
#include "comm/AtCommands.h"
#include "comm/ByteLink.h"
#include "comm/Clock.h"

#include <QList>

#include <functional>
#include <memory>

namespace qorv {

class TConvModem : public IByteLink
{
    Q_OBJECT
public:
    static constexpr int DirectBaudRate = 9600;
    static constexpr int BaudRate = 2400;
    static constexpr int MaxAttempts = 3;
    static constexpr int RetryWaitMs = 5000;
    static constexpr int SilenceMs = 60000;    // no result from the modem: the attempt failed
    static constexpr int GuardMs = 1000;       // before and after "+++"
    static constexpr int AnswerWaitMs = 3000;  // carrier of an answered call to Check Panel Type
    static constexpr int SettleWaitMs = 2000;  // after Check Panel Type, before replies are read

    // RetryWait: an attempt failed, the next one follows after RetryWaitMs.
    enum class TState { Idle, Dialling, RetryWait, Connected, HangingUp, Armed, Answering, AnsweredWait, AnsweredCall };

    TConvModem(ISerialLine &line, IClock &clock);
    ~TConvModem() override;

    // The device and rate of the port: 9600 baud for a direct cable, 2400 for the modem. On a direct cable the pipe is the port itself: it
    // opens with the port and passes every byte through.
    void Configure(const QString &device, bool directCable);

    // Frames travel only while a call is up; the pipe opens with the call.
    bool Write(const QByteArray &bytes) override;
    bool IsOpen() const override;

    // Shows "Dialing %s . . ." and dials; Connected or, after the third failed attempt, the
    // modem's last result line and Failed.
    void Dial(const QString &number);
    // Shows a blank line and "Hang Up" and ends whatever the modem is doing, then closes its port.
    // A call that may be online (dialled, being dialled or answered) goes back to command mode
    // between guard times ("+++") and on hook ("ATH0"; an answered one is also reset with "ATZ"). A
    // modem armed for the call back is put on hook and reset ("ATH0", "ATZ"), which ends its
    // auto-answer: a panel calling later is not answered. Done runs once the modem is on hook (at
    // once when nothing was under way); a later hang-up replaces the Done of one still under way.
    void HangUp(std::function<void()> done = {});
    // Hangs up, then waits for the panel's call on the same port.
    void HangUpForCallback();

    TState State() const { return FState; }
    // Whether the last Configure was for this device and kind of line.
    bool ConfiguredFor(const QString &device, bool directCable) const
    {
        return FLine.Device() == device && FDirect == directCable;
    }
    bool DirectCable() const { return FDirect; }
    // The number of the last dial.
    const QString &Number() const { return FNumber; }
    bool AnswerMode() const { return FAnswerMode; }
    bool CallUp() const { return FState == TState::Connected || FState == TState::AnsweredCall; }
    // A call, a dial, the wait for the call back or a hang-up is under way.
    bool Busy() const { return !FDirect && FState != TState::Idle; }

signals:
    // A line for the log.
    void Displayed(const QString &text);
    // A dialled call is up at `rate`.
    void Connected(int rate);
    // Every attempt failed; the link stays down.
    void Failed();
    // An answered call back is ready for Check Panel Type.
    void Answered();
    // The call, or the wait for the call back, ended without a hang-up: the modem said `reason`
    // ("NO CARRIER") or the port went away. The pipe has closed.
    void CallDropped(const QString &reason);

protected:
    bool OpenPipe(QString &errorText) override;
    void ClosePipe() override;

private:
    void Display(const QString &text);
    void Wait(int ms, std::function<void()> then);
    void Send(const QByteArray &bytes);
    bool Carrier() const;
    void StartAttempt();
    void AttemptFailed();
    void LinesArrived(const QByteArray &bytes);
    void Line(const QString &line);
    // Back to command mode between guard times, then the on-hook commands.
    void Escape(const QByteArray &onHook, const QByteArray &reset = {});
    void OnHook(const QList<QByteArray> &commands);
    void Dropped(const QString &reason);
    void Arm();
    void CallAnswered();

    ISerialLine &FLine;
    TClockWait FWait;
    TAtLineReader FLines;
    TState FState = TState::Idle;
    bool FAnswerMode = false;
    bool FDirect = false;
    bool FCarrierLine = false;
    QString FNumber;
    QString FLastResult;
    int FAttempt = 0;
    QByteArray FHeld; // bytes of an answered call received during its waits
    std::function<void()> FAfterHangUp;
};

} // namespace qorv
