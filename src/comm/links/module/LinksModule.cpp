// The links module: the serial port and sockets of LinkBackends.h over Qt's own. Built as a library
// of its own, loaded by the program when it first makes a link or the firmware server.
#include "comm/links/LinkBackends.h"

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <QTcpSocket>
#include <QUdpSocket>

namespace qorv {

namespace {

// Wraps a QSerialPort and turns its signals into the two callbacks. On a closed port Write returns
// false, CarrierDetect returns nothing, and SetBaudRate and Close have no effect; the next Open
// brings its own baud rate.
class TQtSerialPort : public ISerialPortBackend
{
public:
    TQtSerialPort()
    {
        QObject::connect(&FPort, &QSerialPort::readyRead, [this] {
            // Without a handler the bytes stay in Qt's buffer.
            if (OnBytesArrived)
                OnBytesArrived(FPort.readAll());
        });
        QObject::connect(&FPort, &QSerialPort::errorOccurred, [this](QSerialPort::SerialPortError Error) {
            // Just these two errors are taken as the loss of the device; a failed open or pin
            // query is reported by the return value of its own call.
            if (Error != QSerialPort::ResourceError && Error != QSerialPort::ReadError)
                return;
            // A failed Open, or a further error after the close below, must not raise OnGone.
            if (!FPort.isOpen())
                return;
            // Closed before the callback, so that the handler finds IsOpen false.
            FPort.close();
            if (OnGone)
                OnGone();
        });
    }

    bool Open(const QString &Device, int Baud, QString &Reason) override
    {
        // QSerialPort refuses to open a port that is already open, so a repeated Open closes it
        // first.
        FPort.close();
        FPort.setPortName(Device);
        if (!FPort.open(QIODevice::ReadWrite)) {
            Reason = FPort.errorString();
            return false;
        }
        FPort.setBaudRate(Baud);
        FPort.setDataBits(QSerialPort::Data8);
        FPort.setParity(QSerialPort::NoParity);
        FPort.setStopBits(QSerialPort::OneStop);
        FPort.setFlowControl(QSerialPort::NoFlowControl);
        FPort.clear(QSerialPort::Input);
        return true;
    }
    bool IsOpen() const override { return FPort.isOpen(); }
    void SetBaudRate(int Baud) override
    {
        if (FPort.isOpen())
            FPort.setBaudRate(Baud);
    }
    bool Write(const QByteArray &Bytes) override
    {
        if (!FPort.isOpen() || FPort.write(Bytes) != Bytes.size())
            return false;
        // write only fills Qt's buffer; flush passes on what the device takes at once, and the
        // rest follows from the event loop. True therefore means accepted, not yet transmitted.
        FPort.flush();
        return true;
    }
    void Close() override
    {
        if (!FPort.isOpen())
            return;
        FPort.flush();
        FPort.close();
    }
    std::optional<bool> CarrierDetect() override
    {
        if (!FPort.isOpen())
            return std::nullopt;
        // Clears an older error, so that the check below sees the outcome of this query alone.
        FPort.clearError();
        const QSerialPort::PinoutSignals pins = FPort.pinoutSignals();
        if (FPort.error() != QSerialPort::NoError) {
            // A device without modem signals fails the query; that is reported as no answer, not
            // as a carrier that is off.
            FPort.clearError();
            return std::nullopt;
        }
        return pins.testFlag(QSerialPort::DataCarrierDetectSignal);
    }

private:
    QSerialPort FPort;
};

// Passes a QTcpSocket's signals on one to one and leaves their meaning to the owner. When the peer
// closes an open connection, Qt raises the error before the disconnect, whereas a refused
// connection raises the error alone; TTcpLine tells the two apart by its FUp flag.
class TQtTcpSocket : public ITcpSocketBackend
{
public:
    TQtTcpSocket()
    {
        QObject::connect(&FSocket, &QTcpSocket::readyRead, [this] {
            if (OnBytesArrived)
                OnBytesArrived(FSocket.readAll());
        });
        QObject::connect(&FSocket, &QTcpSocket::connected, [this] {
            if (OnConnected)
                OnConnected();
        });
        QObject::connect(&FSocket, &QTcpSocket::errorOccurred, [this](QAbstractSocket::SocketError) {
            if (OnError)
                OnError();
        });
        QObject::connect(&FSocket, &QTcpSocket::disconnected, [this] {
            if (OnDisconnected)
                OnDisconnected();
        });
    }

    void ConnectToHost(const QString &Host, quint16 Port) override { FSocket.connectToHost(Host, Port); }
    bool Write(const QByteArray &Bytes) override { return FSocket.write(Bytes) == Bytes.size(); }
    // Drops unsent bytes and closes at once, where disconnectFromHost would first wait for them to
    // be written.
    void Abort() override { FSocket.abort(); }
    // A socket still looking up the host or connecting does not count as unconnected, so
    // TTcpLine::IsOpen is already true then.
    bool IsUnconnected() const override { return FSocket.state() == QAbstractSocket::UnconnectedState; }
    QString ErrorString() const override { return FSocket.errorString(); }

private:
    QTcpSocket FSocket;
};

// Wraps a QUdpSocket. Addresses cross the interface as text, made by toString on arrival and
// parsed again in Send, so a received TDatagramPeer can be handed back as the destination of the
// answer.
class TQtUdpSocket : public IUdpSocketBackend
{
public:
    TQtUdpSocket()
    {
        QObject::connect(&FSocket, &QUdpSocket::readyRead, [this] {
            // The handler may close the socket: what is pending then stays unread.
            while (FSocket.state() == QAbstractSocket::BoundState && FSocket.hasPendingDatagrams()) {
                // Read even when no handler is set: Qt does not raise readyRead again while an
                // earlier datagram is left unread.
                const QNetworkDatagram datagram = FSocket.receiveDatagram();
                if (OnDatagram)
                    OnDatagram(datagram.data(),
                               {datagram.senderAddress().toString(), quint16(datagram.senderPort())});
            }
        });
    }

    bool Bind(const QString &Address, quint16 Port, QString &Reason) override
    {
        // An empty text would make a null address, so it is mapped to Any, which covers IPv4 and,
        // where the system has it, IPv6.
        const QHostAddress address = Address.isEmpty() ? QHostAddress(QHostAddress::Any) : QHostAddress(Address);
        if (!FSocket.bind(address, Port, QAbstractSocket::DontShareAddress)) {
            Reason = FSocket.errorString();
            return false;
        }
        return true;
    }
    bool IsBound() const override { return FSocket.state() == QAbstractSocket::BoundState; }
    quint16 LocalPort() const override { return FSocket.localPort(); }
    void Close() override { FSocket.close(); }
    void Send(const QByteArray &Datagram, const TDatagramPeer &To) override
    {
        FSocket.writeDatagram(Datagram, QHostAddress(To.Address), To.Port);
    }

private:
    QUdpSocket FSocket;
};

QList<TSerialPortEntry> MachinePorts()
{
    QList<TSerialPortEntry> ports;
    for (const QSerialPortInfo &port : QSerialPortInfo::availablePorts()) {
        // The manufacturer stands in for a missing description; with neither, the text stays
        // empty.
        const QString description = port.description().isEmpty() ? port.manufacturer() : port.description();
        // systemLocation gives the full path, such as /dev/ttyUSB0, where portName would give
        // ttyUSB0.
        ports.append({port.systemLocation(), description});
    }
    return ports;
}

} // namespace

} // namespace qorv

// C linkage keeps the exported name unmangled, so it must match LinkBackendsEntryName, by which
// the program looks it up. The lambdas capture nothing and so convert to the table's plain
// function pointers. The caller owns the objects they make, but the code of those objects lies in
// this module, which has to stay mapped as long as they live.
extern "C" Q_DECL_EXPORT void QorvLinkBackends(qorv::TLinkBackends &Backends)
{
    Backends.NewSerialPort = [] { return std::unique_ptr<qorv::ISerialPortBackend>(new qorv::TQtSerialPort); };
    Backends.NewTcpSocket = [] { return std::unique_ptr<qorv::ITcpSocketBackend>(new qorv::TQtTcpSocket); };
    Backends.NewUdpSocket = [] { return std::unique_ptr<qorv::IUdpSocketBackend>(new qorv::TQtUdpSocket); };
    Backends.MachinePorts = qorv::MachinePorts;
}
