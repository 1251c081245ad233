#include "comm/links/TftpServer.h"

#include "comm/Tftp.h"
#include "foundation/RegIniObj.h"

#include <QFile>
#include <QNetworkDatagram>
#include <QUdpSocket>

namespace qorv {

using namespace tftp;

struct TTftpServer::TTransfer
{
    QUdpSocket *Socket = nullptr;
    QHostAddress Peer;
    quint16 PeerPort = 0;
    QByteArray Data;   // the whole file as it goes on the wire
    qsizetype At = 0;  // offset of the block being sent
    quint16 Block = 1; // wraps after 65535
    int ResendsLeft = Resends;
    std::unique_ptr<ITimer> Timer;
    bool Ended = false;

    QByteArray CurrentChunk() const { return Data.mid(At, BlockSize); }
};

quint16 TTftpServer::ConfiguredPort()
{
    bool ok = false;
    const uint port = ReadSettingText(QStringLiteral("TftpPort"), QStringLiteral("69")).trimmed().toUInt(&ok);
    return ok && port > 0 && port <= 65535 ? quint16(port) : 69;
}

TTftpServer::TTftpServer(IClock &clock, QObject *parent) : QObject(parent), FClock(clock), FSocket(new QUdpSocket(this))
{
    connect(FSocket, &QUdpSocket::readyRead, this, &TTftpServer::RequestArrived);
}

TTftpServer::~TTftpServer()
{
    for (auto &transfer : FTransfers)
        transfer->Timer->OnExpired = nullptr;
}

bool TTftpServer::Listen(const QHostAddress &address, quint16 port, QString &errorText)
{
    Close();
    if (!FSocket->bind(address, port, QAbstractSocket::DontShareAddress)) {
        errorText = FSocket->errorString();
        return false;
    }
    FAddress = address;
    return true;
}

void TTftpServer::Close()
{
    FSocket->close();
    for (auto &transfer : FTransfers) {
        transfer->Timer->Stop();
        transfer->Socket->close();
        transfer->Socket->deleteLater();
    }
    FTransfers.clear();
}

bool TTftpServer::IsListening() const { return FSocket->state() == QAbstractSocket::BoundState; }

quint16 TTftpServer::Port() const { return FSocket->localPort(); }

int TTftpServer::RunningTransfers() const
{
    int running = 0;
    for (const auto &transfer : FTransfers)
        running += transfer->Ended ? 0 : 1;
    return running;
}

void TTftpServer::RequestArrived()
{
    while (FSocket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = FSocket->receiveDatagram();
        const auto request = ParseRequest(datagram.data());
        if (!request)
            continue; // not a request: nothing to answer on this port
        if (request->Opcode == opWRQ) {
            // Files are only ever read: nothing is created or overwritten on a peer's request.
            FSocket->writeDatagram(ErrorPacket(errAccessViolation, "Access violation"), datagram.senderAddress(),
                                   quint16(datagram.senderPort()));
            continue;
        }
        ServeRead(request->FileName, request->Mode, datagram.senderAddress(), quint16(datagram.senderPort()));
    }
}

void TTftpServer::ServeRead(const QString &requestedName, const QString &mode, const QHostAddress &peer,
                            quint16 peerPort)
{
    emit ReadRequested(requestedName);
    const QString name = BareFileName(requestedName);
    const auto path = ResolveServedFile(FFolder, name);
    if (!path) {
        FSocket->writeDatagram(ErrorPacket(errFileNotFound, "File not found"), peer, peerPort);
        emit FileNotFound(name);
        return;
    }
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly)) {
        FSocket->writeDatagram(ErrorPacket(errAccessViolation, "Access violation"), peer, peerPort);
        emit RequestFailed(file.errorString());
        return;
    }
    auto transfer = std::make_unique<TTransfer>();
    transfer->Data = file.readAll();
    if (mode == QLatin1String("netascii"))
        transfer->Data = ToNetascii(transfer->Data);
    transfer->Peer = peer;
    transfer->PeerPort = peerPort;
    transfer->Socket = new QUdpSocket(this);
    if (!transfer->Socket->bind(FAddress, 0)) {
        const QString reason = transfer->Socket->errorString();
        transfer->Socket->deleteLater();
        FSocket->writeDatagram(ErrorPacket(errNotDefined, "Cannot open a transfer port"), peer, peerPort);
        emit RequestFailed(reason);
        return;
    }
    TTransfer *t = transfer.get();
    transfer->Timer = FClock.CreateTimer();
    transfer->Timer->OnExpired = [this, t] { ResendOrFail(t); };
    connect(t->Socket, &QUdpSocket::readyRead, this, [this, t] { TransferDatagrams(t); });
    FTransfers.push_back(std::move(transfer));
    SendBlock(t);
    emit TransferStarted();
}

void TTftpServer::SendBlock(TTransfer *transfer)
{
    transfer->Socket->writeDatagram(DataPacket(transfer->Block, transfer->CurrentChunk()), transfer->Peer,
                                    transfer->PeerPort);
    transfer->Timer->Start(ResendMs);
}

void TTftpServer::ResendOrFail(TTransfer *transfer)
{
    if (transfer->ResendsLeft-- > 0) {
        SendBlock(transfer);
        return;
    }
    EndTransfer(transfer, false);
}

void TTftpServer::TransferDatagrams(TTransfer *transfer)
{
    while (!transfer->Ended && transfer->Socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = transfer->Socket->receiveDatagram();
        if (datagram.senderAddress() != transfer->Peer || quint16(datagram.senderPort()) != transfer->PeerPort) {
            transfer->Socket->writeDatagram(ErrorPacket(errUnknownTransferId, "Unknown transfer ID"),
                                            datagram.senderAddress(), quint16(datagram.senderPort()));
            continue;
        }
        if (IsError(datagram.data())) {
            EndTransfer(transfer, false);
            return;
        }
        const auto ack = ParseAck(datagram.data());
        // An ACK of an earlier block (a duplicate) is not answered: answering it would double every
        // block from then on.
        if (!ack || *ack != transfer->Block)
            continue;
        if (transfer->CurrentChunk().size() < BlockSize) {
            EndTransfer(transfer, true);
            return;
        }
        transfer->At += BlockSize;
        ++transfer->Block;
        transfer->ResendsLeft = Resends;
        SendBlock(transfer);
    }
}

void TTftpServer::EndTransfer(TTransfer *transfer, bool succeeded)
{
    transfer->Ended = true;
    transfer->Timer->Stop();
    transfer->Socket->close();
    // The transfer is removed later: this may run inside its own socket's or timer's event.
    QMetaObject::invokeMethod(
        this,
        [this, transfer] {
            for (auto it = FTransfers.begin(); it != FTransfers.end(); ++it)
                if (it->get() == transfer) {
                    (*it)->Socket->deleteLater();
                    FTransfers.erase(it);
                    return;
                }
        },
        Qt::QueuedConnection);
    emit TransferEnded(succeeded);
}

} // namespace qorv

#include "moc_TftpServer.cpp"
