#pragma once
// The byte pipe under an addressable link: a serial port, a TCP socket or a modem line. The link
// state machine sees only this, so tests run it over an in-memory pipe and the program over
// QSerialPort or QTcpSocket.
#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace qorv {

class IByteLink
{
public:
    virtual ~IByteLink();
    // Opens the pipe; on failure false with the reason in errorText.
    virtual bool Open(QString &errorText) = 0;
    // Hands the bytes to the pipe; false when they could not be written.
    virtual bool Write(const QByteArray &bytes) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;

    // Set by the link that uses the pipe (one user at a time).
    std::function<void(const QByteArray &bytes)> OnBytesArrived;
    // The far end closed the pipe or the line went away.
    std::function<void()> OnClosed;

protected:
    // For the implementations: raise the two events through a copy, because the handler may detach
    // itself (close the port) while it runs. While a question holds the job (JobHold.h) both wait,
    // in order, until it has been answered.
    void RaiseBytesArrived(const QByteArray &bytes);
    void RaiseClosed();

private:
    void HoldInput();

    QByteArray FHeldBytes;
    bool FHeldClose = false;
    bool FHeldInput = false;
};

// A byte link over a serial line: a COM port, or the port of a modem.
class ISerialLine : public IByteLink
{
public:
    // Both take effect at the next Open.
    virtual void SetDevice(const QString &device) = 0;
    virtual void SetBaudRate(int baud) = 0;
    virtual QString Device() const = 0;
    virtual int BaudRate() const = 0;
    // The modem's carrier (DCD); nothing where the line reports no modem signals (a pseudo-terminal).
    virtual std::optional<bool> CarrierDetect() const = 0;
};

// A byte link over a network connection. Its opening ends later: Open starts it (false only when it
// cannot even start) and OnOpenFinished tells how it ended.
class INetworkLine : public IByteLink
{
public:
    // Takes effect at the next Open.
    virtual void SetAddress(const QString &host, quint16 port) = 0;

    std::function<void(bool ok, const QString &errorText)> OnOpenFinished;

protected:
    void RaiseOpenFinished(bool ok, const QString &errorText)
    {
        if (const auto handler = OnOpenFinished)
            handler(ok, errorText);
    }
};

} // namespace qorv
