#include "comm/links/QtLines.h"

namespace qorv {

// ---- Serial line ----

QString SerialOpenFailureText(const QString &Device, const QString &Reason)
{
    return QStringLiteral("Cannot open %1: %2").arg(Device, Reason);
}

TSerialLine::TSerialLine()
{
    QObject::connect(&FPort, &QSerialPort::readyRead, [this] { RaiseBytesArrived(FPort.readAll()); });
    QObject::connect(&FPort, &QSerialPort::errorOccurred, [this](QSerialPort::SerialPortError error) {
        // The device went away (a cable or adapter pulled, the far side of a pseudo-terminal closed).
        if (error != QSerialPort::ResourceError && error != QSerialPort::ReadError)
            return;
        if (!FPort.isOpen())
            return;
        FPort.close();
        RaiseClosed();
    });
}

bool TSerialLine::OpenPipe(QString &errorText)
{
    FPort.close();
    FPort.setPortName(FDevice);
    if (!FPort.open(QIODevice::ReadWrite)) {
        errorText = SerialOpenFailureText(FDevice, FPort.errorString());
        return false;
    }
    FPort.setBaudRate(FBaud);
    FPort.setDataBits(QSerialPort::Data8);
    FPort.setParity(QSerialPort::NoParity);
    FPort.setStopBits(QSerialPort::OneStop);
    FPort.setFlowControl(QSerialPort::NoFlowControl);
    // What came in while the port was let go of (a late answer to a job ended meanwhile) answers
    // nothing asked from now on.
    FPort.clear(QSerialPort::Input);
    return true;
}

bool TSerialLine::Write(const QByteArray &bytes)
{
    if (!FPort.isOpen() || FPort.write(bytes) != bytes.size())
        return false;
    // Out now rather than at the next turn of the event loop: what the caller does after sending
    // (logging the frame, writing a file) then overlaps the bytes' time on the line.
    FPort.flush();
    return true;
}

void TSerialLine::ClosePipe()
{
    if (!FPort.isOpen())
        return;
    FPort.flush();
    FPort.close();
}

void TSerialLine::SetBaudRate(int baud)
{
    FBaud = baud;
    if (FPort.isOpen())
        FPort.setBaudRate(baud);
}

std::optional<bool> TSerialLine::CarrierDetect() const
{
    if (!FPort.isOpen())
        return std::nullopt;
    FPort.clearError();
    const QSerialPort::PinoutSignals pins = FPort.pinoutSignals();
    if (FPort.error() != QSerialPort::NoError) {
        FPort.clearError();
        return std::nullopt;
    }
    return pins.testFlag(QSerialPort::DataCarrierDetectSignal);
}

// ---- TCP line ----

TTcpLine::TTcpLine()
{
    QObject::connect(&FSocket, &QTcpSocket::readyRead, [this] { RaiseBytesArrived(FSocket.readAll()); });
    QObject::connect(&FSocket, &QTcpSocket::connected, [this] {
        FUp = true;
        RaiseOpenFinished(true, QString());
    });
    QObject::connect(&FSocket, &QTcpSocket::errorOccurred, [this](QAbstractSocket::SocketError) {
        if (FUp)
            return; // a drop of an open connection ends in disconnected
        const QString text = FSocket.errorString();
        FSocket.abort();
        RaiseOpenFinished(false, text);
    });
    QObject::connect(&FSocket, &QTcpSocket::disconnected, [this] {
        if (!FUp)
            return;
        FUp = false;
        RaiseClosed();
    });
}

bool TTcpLine::OpenPipe(QString &errorText)
{
    Close();
    if (FHost.isEmpty() || FPort == 0) {
        errorText = QStringLiteral("No address");
        return false;
    }
    FSocket.connectToHost(FHost, FPort);
    return true;
}

bool TTcpLine::Write(const QByteArray &bytes)
{
    return FUp && FSocket.write(bytes) == bytes.size();
}

void TTcpLine::ClosePipe()
{
    FUp = false; // our own close is no drop by the peer
    FSocket.abort();
}

void TTcpLine::SetAddress(const QString &host, quint16 port)
{
    FHost = host;
    FPort = port;
}

} // namespace qorv
