#include "comm/links/QtLines.h"

#include "foundation/Exception.h"

namespace qorv {

namespace {

// The links module's part, made on the first opening; false with the reason when the module cannot
// be loaded.
template <typename TBackend>
bool MadeBackend(std::unique_ptr<TBackend> &Backend, std::unique_ptr<TBackend> (*TLinkBackends::*Make)(),
                 QString &ErrorText)
{
    if (Backend)
        return true;
    try {
        Backend = (LinkBackends().*Make)();
    } catch (const Exception &e) {
        ErrorText = e.Message();
        return false;
    }
    return true;
}

} // namespace

// ---- Serial line ----

QString SerialOpenFailureText(const QString &Device, const QString &Reason)
{
    return QStringLiteral("Cannot open %1: %2").arg(Device, Reason);
}

TSerialLine::TSerialLine() = default;

bool TSerialLine::OpenPipe(QString &errorText)
{
    if (!FPort) {
        if (!MadeBackend(FPort, &TLinkBackends::NewSerialPort, errorText))
            return false;
        FPort->OnBytesArrived = [this](const QByteArray &Bytes) { RaiseBytesArrived(Bytes); };
        // The device went away (a cable or adapter pulled, the far side of a pseudo-terminal closed).
        FPort->OnGone = [this] { RaiseClosed(); };
    }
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
    return FPort && FPort->Write(bytes);
}

void TSerialLine::ClosePipe()
{
    if (FPort)
        FPort->Close();
}

void TSerialLine::SetBaudRate(int baud)
{
    FBaud = baud;
    if (FPort)
        FPort->SetBaudRate(baud);
}

std::optional<bool> TSerialLine::CarrierDetect() const
{
    return FPort ? FPort->CarrierDetect() : std::nullopt;
}

// ---- TCP line ----

TTcpLine::TTcpLine() = default;

void TTcpLine::ListenToSocket()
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
    if (!FSocket) {
        if (!MadeBackend(FSocket, &TLinkBackends::NewTcpSocket, errorText))
            return false;
        ListenToSocket();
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
    if (FSocket)
        FSocket->Abort();
}

void TTcpLine::SetAddress(const QString &host, quint16 port)
{
    FHost = host;
    FPort = port;
}

} // namespace qorv
