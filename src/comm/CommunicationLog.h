#pragma once
// The rules of the window "Communication" (TFormCommunication): the log of the conventional link's
// progress texts, errors and frame dumps (the last 5000 lines), and what Hang Up does. The window
// only shows the lines and forwards its buttons here.
#include "comm/Clock.h"
#include "foundation/IPrompter.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace qorv {

class TPanelBase;

// What the log window drives of the conventional communication object (TCommunication implements
// it), and what the link says for the log by its signals.
class IConvCommunication : public QObject
{
    Q_OBJECT
public:
    ~IConvCommunication() override = default;
    virtual void SetPanel(TPanelBase *panel) = 0;
    virtual void SetOperation(int code) = 0;
    virtual void Connect() = 0;
    virtual void TerminateSession() = 0;
    virtual void HangUp() = 0;
    // The stored QORV.INI choice: a direct cable (true) or the modem.
    virtual bool UseComport() const = 0;

signals:
    // A progress text of the link.
    void Display(const QString &text);
    // An error (code as the link gives it), for a message box when showAsMessage.
    void Error(int code, bool showAsMessage, const QString &text);
    // A frame as it travelled.
    void Packet(const QByteArray &frame, bool received);
};

// "[7E][04][81][4D][6D][7E]": every byte of the frame as it travelled. In the frames this program
// sends, the passcode bytes of Initiate Session and of the access-code write show as "[**]", and so
// do those frames' CRC bytes, from which a short passcode could be worked back. A received frame
// carries no passcode and shows whole, whatever its first data byte.
QString ConvFrameDump(QByteArrayView frame, bool received);

class TCommunicationLog : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaxLines = 5000;
    static constexpr int HangUpWaitMs = 2000;

    // Errors shown as messages are told through prompter.
    TCommunicationLog(IClock &clock, IPrompter &prompter);
    ~TCommunicationLog();

    const QStringList &Lines() const { return FLines; }
    void AddLine(const QString &text);
    void Clear();

    void Display(const QString &text) { AddLine(text); }
    // Shown as a message box when asked, else logged.
    void Error(int code, bool showAsMessage, const QString &text);
    void Packet(const QByteArray &frame, bool received);

    // Lets go of the communication object before (its texts no longer reach this log).
    void SetCommunication(IConvCommunication *communication);
    IConvCommunication *Communication() const { return FComm; }
    void SetPanel(TPanelBase *panel);
    TPanelBase *Panel() const { return FPanel; }
    void SetPendingOperation(int code);
    void ClearLogAndConnect();
    // The window is shown: the link's texts, errors and frames reach this log from now on.
    void Shown();
    // Terminate Communication, then the hang-up 2000 ms later (which ends a job still waiting for
    // an answer), with the modem also the modem light off. The panel's validation is switched back
    // on first.
    void HangUpClick();

signals:
    // The modem line was hung up: the modem light goes off.
    void ModemLightOff();
    // The window's memo follows the log.
    void LineAdded(const QString &line);
    void Cleared();

private:
    std::unique_ptr<ITimer> FHangUpTimer;
    IPrompter &FPrompter;
    IConvCommunication *FComm = nullptr;
    TPanelBase *FPanel = nullptr;
    QStringList FLines;
};

} // namespace qorv
