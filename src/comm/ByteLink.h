#pragma once
// The byte pipe under an addressable link: a serial port, a TCP socket or a modem line. The link
// state machine sees only this, so tests run it over an in-memory pipe and the program over
// QSerialPort or QTcpSocket.
#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace qorv {

class IByteLink : public QObject
{
    Q_OBJECT
public:
    ~IByteLink() override;
    // Opens the pipe; on failure false with the reason in errorText. Both Open and Close drop what a
    // question held for the pipe before (JobHold.h): it answers nothing asked from now on.
    bool Open(QString &errorText);
    // Hands the bytes to the pipe; false when they could not be written.
    virtual bool Write(const QByteArray &bytes) = 0;
    void Close();
    virtual bool IsOpen() const = 0;

    // At most this much of what a panel sends waits behind a question; what comes beyond is lost,
    // as on a line that drops bytes (the largest frame of either family fits several times).
    static constexpr qsizetype MaxHeldBytes = 1024 * 1024;

signals:
    // Heard by the link that uses the pipe (one user at a time), through ListenTo (ListenerFaults.h).
    void BytesArrived(const QByteArray &bytes);
    // The far end closed the pipe or the line went away.
    void Closed();

protected:
    virtual bool OpenPipe(QString &errorText) = 0;
    virtual void ClosePipe() = 0;
    // For the implementations: raise the events. While a question holds the job (JobHold.h) they
    // wait, in order (an opening's end, the bytes, the close), until it has been answered.
    void RaiseBytesArrived(const QByteArray &bytes);
    void RaiseClosed();
    // The end of an opening (INetworkLine): Tell runs now, or once nothing holds the job.
    void RaiseOpening(std::function<void()> tell);

private:
    void HoldInput();
    void DropHeldInput();

    std::function<void()> FHeldOpening;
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
// cannot even start) and OpenFinished tells how it ended.
class INetworkLine : public IByteLink
{
    Q_OBJECT
public:
    // Takes effect at the next Open.
    virtual void SetAddress(const QString &host, quint16 port) = 0;

signals:
    void OpenFinished(bool ok, const QString &errorText);

protected:
    void RaiseOpenFinished(bool ok, const QString &errorText);
};

} // namespace qorv
