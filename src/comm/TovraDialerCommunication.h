#pragma once
// The modem transport of the addressable link: dials the panel with AT commands on the modem's
// serial port (COM2's device, 2400 baud), then speaks the serial frame of the base class. It also
// takes the panel's call back: when the panel answers Initiate Session with its call-back code, the
// link hangs up, puts the modem into auto-answer, answers the panel's call and goes on.
//
// Every wait (modem silence, the pause between attempts, guard times, the settling after a connect)
// is a single-shot timer of the link's clock; nothing blocks the GUI thread.
#include "comm/AtCommands.h"
#include "comm/TovraBaseCommunication.h"

namespace qorv {

class TTovraDialerCommunication : public TTovraBaseCommunication
{
    Q_OBJECT

public:
    static constexpr int ModemComPort = 1; // COM2
    static constexpr int BaudRate = 2400;
    static constexpr int MaxAttempts = 3;
    static constexpr int RetryWaitMs = 5000;
    static constexpr int SilenceMs = 60000;   // no answer from the modem: the attempt failed
    static constexpr int GuardMs = 1000;      // before and after "+++"
    static constexpr int ConnectWaitMs = 1000; // after a dialled connect
    static constexpr int AnswerWaitMs = 3000;  // after an answered call back connects

    enum class TState { Idle, Dialling, Connected, HangingUp, CallbackWait, CallbackConnected };

    explicit TTovraDialerCommunication(ISerialLine *port, IClock &clock = SystemClock(), QObject *parent = nullptr);
    ~TTovraDialerCommunication() override;

    // Dials the panel's Phone_Number: the init string (setting "ModemInitString", "ATZ"), then
    // "ATDT" and the number; up to three attempts 5 s apart, then "Call Cancelled" and result 3.
    void Connect() override;
    TConnectionType ConnectionType() const override { return TConnectionType::ctModem; }
    void ConfigurePort();
    void EnterCallbackWait() override;
    void HangUp() override;
    void DataAvailable(const QByteArray &bytes) override;

    TState State() const { return FState; }
    bool CallbackFlag() const { return FCallback; }
    int Attempt() const { return FAttempt; }
    // A failed attempt waits for the next one.
    bool RedialPending() const { return FRedialPending; }

private:
    void Wait(int ms, std::function<void()> then);
    void Write(const QByteArray &bytes);
    bool Carrier() const;
    void StartAttempt();
    void AttemptFailed();
    void CommandLine(const QString &line);
    void DialLine(const TAtResultLine &result);
    void RingWatcher(const TAtResultLine &result);
    void CallConnected(int rate);
    void CallFailed();
    void ClosePortNow();
    void PortReleased();

    ISerialLine *FLine;
    TAtLineReader FLines;
    TClockWait FWait;
    TState FState = TState::Idle;
    bool FCallback = false;
    bool FWaitingForOk = false; // dialling: the init string is sent, OK not yet seen
    bool FAnswering = false;    // "ATA" is sent for the ring of this call
    bool FCarrierLine = false;  // carrier as the modem's result lines tell it
    int FAttempt = 0;
    bool FRedialPending = false;
};

} // namespace qorv
