#pragma once
// What the byte links and the firmware server need of a serial port and of TCP and UDP sockets. Qt's
// serial port and network libraries (with the proxy, Kerberos and device libraries they bring) are
// mapped only once a link or the server is first made: the program's start and its commands that
// never talk to a panel do without them. The links module (module/, loaded from beside the program)
// makes these over QSerialPort, QTcpSocket and QUdpSocket; the classes here are the whole of its
// interface, so that it shares no code with the program.
#include "comm/ComportChoice.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace qorv {

// Every event is raised on the thread the object lives on, from the Qt event loop.
class ISerialPortBackend
{
public:
    virtual ~ISerialPortBackend() = default;
    // Opens Device at Baud, 8 data bits, no parity, one stop bit, no flow control, dropping what
    // came in before; false with the system's reason.
    virtual bool Open(const QString &Device, int Baud, QString &Reason) = 0;
    virtual bool IsOpen() const = 0;
    virtual void SetBaudRate(int Baud) = 0;
    // Hands all the bytes to the device and flushes; false when they could not all be written.
    virtual bool Write(const QByteArray &Bytes) = 0;
    // Flushes what is buffered, then closes.
    virtual void Close() = 0;
    // The carrier (DCD); nothing when the port is closed or reports no modem signals.
    virtual std::optional<bool> CarrierDetect() = 0;

    std::function<void(const QByteArray &Bytes)> OnBytesArrived;
    // The device went away while open (an adapter pulled, a pseudo-terminal's far end closed): the
    // port is closed when this is raised.
    std::function<void()> OnGone;
};

class ITcpSocketBackend
{
public:
    virtual ~ITcpSocketBackend() = default;
    virtual void ConnectToHost(const QString &Host, quint16 Port) = 0;
    // False when not all the bytes were taken.
    virtual bool Write(const QByteArray &Bytes) = 0;
    virtual void Abort() = 0;
    // Neither connecting nor connected.
    virtual bool IsUnconnected() const = 0;
    virtual QString ErrorString() const = 0;

    std::function<void(const QByteArray &Bytes)> OnBytesArrived;
    std::function<void()> OnConnected;
    std::function<void()> OnError;
    std::function<void()> OnDisconnected;
};

// A datagram's sender, or where one goes: an address in text ("127.0.0.1", "::1") and a port.
struct TDatagramPeer
{
    QString Address;
    quint16 Port = 0;
    bool operator==(const TDatagramPeer &) const = default;
};

class IUdpSocketBackend
{
public:
    virtual ~IUdpSocketBackend() = default;
    // Binds to Address ("" for any address of the machine) and Port (0: any free one), the port not
    // shared with another socket; false with the reason.
    virtual bool Bind(const QString &Address, quint16 Port, QString &Reason) = 0;
    virtual bool IsBound() const = 0;
    virtual quint16 LocalPort() const = 0;
    virtual void Close() = 0;
    virtual void Send(const QByteArray &Datagram, const TDatagramPeer &To) = 0;

    std::function<void(const QByteArray &Datagram, const TDatagramPeer &From)> OnDatagram;
};

// The links module's functions.
struct TLinkBackends
{
    std::unique_ptr<ISerialPortBackend> (*NewSerialPort)() = nullptr;
    std::unique_ptr<ITcpSocketBackend> (*NewTcpSocket)() = nullptr;
    std::unique_ptr<IUdpSocketBackend> (*NewUdpSocket)() = nullptr;
    // The machine's serial ports, as the system lists them.
    QList<TSerialPortEntry> (*MachinePorts)() = nullptr;
};

// The module's one exported function fills the table.
using TLinkBackendsEntry = void (*)(TLinkBackends &Backends);
inline constexpr const char *LinkBackendsEntryName = "QorvLinkBackends";

// The table, the module loaded on first use. Throws qorv::Exception when the module cannot be loaded.
const TLinkBackends &LinkBackends();

} // namespace qorv
