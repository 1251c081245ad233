#pragma once
// The byte pipe under an addressable link: a serial port, a TCP socket or a modem line. The link
// state machine sees only this, so tests run it over an in-memory pipe and the program over
// QSerialPort or QTcpSocket.
#include <QByteArray>
#include <QString>

#include <functional>

namespace qorv {

class IByteLink
{
public:
    virtual ~IByteLink() = default;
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
    // itself (close the port) while it runs.
    void RaiseBytesArrived(const QByteArray &bytes)
    {
        if (const auto handler = OnBytesArrived)
            handler(bytes);
    }
    void RaiseClosed()
    {
        if (const auto handler = OnClosed)
            handler();
    }
};

} // namespace qorv
