#include "comm/links/QtLines.h"

namespace qorv {

// ---- Serial line ----

QString SerialOpenFailureText(const QString &Device, const QString &Reason)
{
    return QStringLiteral("Cannot open %1: %2").arg(Device, Reason);
}

TSerialLine::TSerialLine() : FPort(LinkBackends().NewSerialPort())
{
    FPort->OnBytesArrived = [this](const QByteArray &Bytes) { RaiseBytesArrived(Bytes); };
    // The device went away (a cable or adapter pulled, the far side of a pseudo-terminal closed).
    FPort->OnGone = [this] { RaiseClosed(); };
}

bool TSerialLine::OpenPipe(QString &errorText)
{
    // What came in while the port was let go of (a late answer to a job ended meanwhile) answers
    // nothing asked from now on: the backend drops it.
    QString reason;
    if (!FPort->Open(FDevice, FBaud, reason)) {
        errorText = SerialOpenFailureText(FDevice, reason);
        return false;
    }
    return true;
}

bool TSerialLine::Write(const QByteArray &bytes)
{
    // Out now rather than at the next turn of the event loop: what the caller does after sending
    // (logging the frame, writing a file) then overlaps the bytes' time on the line.
    return FPort->Write(bytes);
}

void TSerialLine::ClosePipe()
{
    FPort->Close();
}

void TSerialLine::SetBaudRate(int baud)
{
    FBaud = baud;
    FPort->SetBaudRate(baud);
}

std::optional<bool> TSerialLine::CarrierDetect() const
{
    return FPort->CarrierDetect();
}

// ---- TCP line ----

TTcpLine::TTcpLine() : FSocket(LinkBackends().NewTcpSocket())
{
    FSocket->OnBytesArrived = [this](const QByteArray &Bytes) { RaiseBytesArrived(Bytes); };
    FSocket->OnConnected = [this] {
        FUp = true;
        RaiseOpenFinished(true, QString());
    };
    FSocket->OnError = [this] {
        if (FUp)
            return; // a drop of an open connection ends in disconnected
        const QString text = FSocket->ErrorString();
        FSocket->Abort();
        RaiseOpenFinished(false, text);
    };
    FSocket->OnDisconnected = [this] {
        if (!FUp)
            return;
        FUp = false;
        RaiseClosed();
    };
}

bool TTcpLine::OpenPipe(QString &errorText)
{
    Close();
    if (FHost.isEmpty() || FPort == 0) {
        errorText = QStringLiteral("No address");
        return false;
    }
    FSocket->ConnectToHost(FHost, FPort);
    return true;
}

bool TTcpLine::Write(const QByteArray &bytes)
{
    return FUp && FSocket->Write(bytes);
}

void TTcpLine::ClosePipe()
{
    FUp = false; // our own close is no drop by the peer
    FSocket->Abort();
}

void TTcpLine::SetAddress(const QString &host, quint16 port)
{
    FHost = host;
    FPort = port;
}

} // namespace qorv
