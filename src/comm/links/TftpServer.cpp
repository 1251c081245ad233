/*
 * Serves reads of one folder's files over TFTP. The listening socket takes the requests, and each
 * granted read becomes a transfer with its own socket and timer, held in FTransfers. A transfer
 * moves on when its current block is acknowledged, repeats that block when the timer expires, and
 * ends after a short last block, an error packet or too many resends. Callbacks hold a raw pointer
 * to their transfer, so EndTransfer only marks and closes it and leaves the erasing to the event
 * loop.
 */
#include "comm/links/TftpServer.h"

#include "comm/Tftp.h"
#include "foundation/Exception.h"
#include "foundation/RegIniObj.h"

#include <QFile>

namespace qorv {

using namespace tftp;

struct TTftpServer::TTransfer
{
    std::unique_ptr<IUdpSocketBackend> Socket;
    TDatagramPeer Peer;
    QByteArray Data;   // the whole file as it goes on the wire
    // Counted apart from Block, whose number repeats in large files: the 65536th block has number
    // 0 but starts at offset 33553920.
    qsizetype At = 0;  // offset of the block being sent
    quint16 Block = 1; // wraps after 65535
    int ResendsLeft = Resends;
    std::unique_ptr<ITimer> Timer;
    bool Ended = false;

    // Empty once At reaches the end: a 1024-byte file goes out as 512, 512 and 0 bytes, and the
    // empty block tells the peer that the file is over.
    QByteArray CurrentChunk() const { return Data.mid(At, BlockSize); }
};

quint16 TTftpServer::ConfiguredPort()
{
    // Text that is no number, 0 and values above 65535 (such as "70000") all give 69.
    bool ok = false;
    const uint port = ReadSettingText(QStringLiteral("TftpPort"), QStringLiteral("69")).trimmed().toUInt(&ok);
    return ok && port > 0 && port <= 65535 ? quint16(port) : 69;
}

TTftpServer::TTftpServer(IClock &clock, QObject *parent) : QObject(parent), FClock(clock) {}

TTftpServer::~TTftpServer()
{
    // Keeps a timer from calling back into the server while its members are being destroyed.
    for (auto &transfer : FTransfers)
        transfer->Timer->OnExpired = nullptr;
}

bool TTftpServer::Listen(const QString &address, quint16 port, QString &errorText)
{
    // Ends running transfers too, even when the bind below then fails.
    Close();
    // The links module's socket, made when the server first listens.
    if (!FSocket) {
        try {
            FSocket = LinkBackends().NewUdpSocket();
        } catch (const Exception &e) {
            errorText = e.Message();
            return false;
        }
        FSocket->OnDatagram = [this](const QByteArray &Datagram, const TDatagramPeer &Peer) {
            RequestArrived(Datagram, Peer);
        };
    }
    if (!FSocket->Bind(address, port, errorText))
        return false;
    // Kept for the transfer sockets, which bind to the same address on ports of their own.
    FAddress = address;
    return true;
}

void TTftpServer::Close()
{
    // Closed but not freed: the next Listen binds the same object, its handler still set.
    if (FSocket)
        FSocket->Close();
    for (auto &transfer : FTransfers) {
        transfer->Timer->Stop();
        transfer->Socket->Close();
        // Freed from the event loop: this may run inside the transfer's own socket's event.
        transfer->Socket->OnDatagram = nullptr;
        // The lambda does nothing but own the socket, which is deleted along with the queued call.
        QMetaObject::invokeMethod(this, [socket = std::shared_ptr<IUdpSocketBackend>(std::move(transfer->Socket))] {},
                                  Qt::QueuedConnection);
    }
    FTransfers.clear();
}

bool TTftpServer::IsListening() const { return FSocket && FSocket->IsBound(); }

quint16 TTftpServer::Port() const { return FSocket ? FSocket->LocalPort() : 0; }

int TTftpServer::RunningTransfers() const
{
    // Ended transfers stay in the list until their queued removal, so they are left out here.
    int running = 0;
    for (const auto &transfer : FTransfers)
        running += transfer->Ended ? 0 : 1;
    return running;
}

void TTftpServer::RequestArrived(const QByteArray &datagram, const TDatagramPeer &peer)
{
    const auto request = ParseRequest(datagram);
    if (!request)
        return; // not a request: nothing to answer on this port
    if (request->Opcode == opWRQ) {
        // Files are only ever read: nothing is created or overwritten on a peer's request.
        FSocket->Send(ErrorPacket(errAccessViolation, "Access violation"), peer);
        return;
    }
    ServeRead(request->FileName, request->Mode, peer);
}

void TTftpServer::ServeRead(const QString &requestedName, const QString &mode, const TDatagramPeer &peer)
{
    emit ReadRequested(requestedName);
    const QString name = BareFileName(requestedName);
    const auto path = ResolveServedFile(FFolder, name);
    if (!path) {
        FSocket->Send(ErrorPacket(errFileNotFound, "File not found"), peer);
        emit FileNotFound(name);
        return;
    }
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly)) {
        FSocket->Send(ErrorPacket(errAccessViolation, "Access violation"), peer);
        emit RequestFailed(file.errorString());
        return;
    }
    auto transfer = std::make_unique<TTransfer>();
    // Held in memory as a whole, so a resend repeats the same bytes even if the file changes
    // meanwhile.
    transfer->Data = file.readAll();
    // Converted before the data is cut into blocks, so that At counts bytes as sent.
    if (mode == QLatin1String("netascii"))
        transfer->Data = ToNetascii(transfer->Data);
    transfer->Peer = peer;
    transfer->Socket = LinkBackends().NewUdpSocket();
    QString reason;
    if (!transfer->Socket->Bind(FAddress, 0, reason)) {
        FSocket->Send(ErrorPacket(errNotDefined, "Cannot open a transfer port"), peer);
        emit RequestFailed(reason);
        return;
    }
    // The object stays in place when its unique_ptr moves into the list, so the callbacks can
    // capture this pointer.
    TTransfer *t = transfer.get();
    transfer->Timer = FClock.CreateTimer();
    transfer->Timer->OnExpired = [this, t] { ResendOrFail(t); };
    t->Socket->OnDatagram = [this, t](const QByteArray &Datagram, const TDatagramPeer &From) {
        TransferDatagram(t, Datagram, From);
    };
    FTransfers.push_back(std::move(transfer));
    SendBlock(t);
    // Emitted once the transfer is in the list, so that a listener asking RunningTransfers finds
    // it counted.
    emit TransferStarted();
}

void TTftpServer::SendBlock(TTransfer *transfer)
{
    transfer->Socket->Send(DataPacket(transfer->Block, transfer->CurrentChunk()), transfer->Peer);
    transfer->Timer->Start(ResendMs);
}

// With Resends at 5, a silent peer gets a block six times, one second apart, and the transfer
// fails six seconds after the first send.
void TTftpServer::ResendOrFail(TTransfer *transfer)
{
    if (transfer->ResendsLeft-- > 0) {
        SendBlock(transfer);
        return;
    }
    EndTransfer(transfer, false);
}

void TTftpServer::TransferDatagram(TTransfer *transfer, const QByteArray &datagram, const TDatagramPeer &peer)
{
    if (transfer->Ended)
        return;
    // A datagram from another address or port gets an error, but the transfer goes on undisturbed.
    if (peer != transfer->Peer) {
        transfer->Socket->Send(ErrorPacket(errUnknownTransferId, "Unknown transfer ID"), peer);
        return;
    }
    if (IsError(datagram)) {
        EndTransfer(transfer, false);
        return;
    }
    const auto ack = ParseAck(datagram);
    // An ACK of an earlier block (a duplicate) is not answered: answering it would double every
    // block from then on.
    if (!ack || *ack != transfer->Block)
        return;
    // A block shorter than BlockSize was the last one: a 1000-byte file ends when block 2, of 488
    // bytes, is acknowledged.
    if (transfer->CurrentChunk().size() < BlockSize) {
        EndTransfer(transfer, true);
        return;
    }
    transfer->At += BlockSize;
    ++transfer->Block;
    // The limit counts per block, not per transfer.
    transfer->ResendsLeft = Resends;
    SendBlock(transfer);
}

void TTftpServer::EndTransfer(TTransfer *transfer, bool succeeded)
{
    transfer->Ended = true;
    transfer->Timer->Stop();
    transfer->Socket->Close();
    // The transfer is removed later: this may run inside its own socket's or timer's event.
    QMetaObject::invokeMethod(
        this,
        [this, transfer] {
            // Searched by pointer, since Close may have emptied the list before this call runs.
            for (auto it = FTransfers.begin(); it != FTransfers.end(); ++it)
                if (it->get() == transfer) {
                    FTransfers.erase(it);
                    return;
                }
        },
        Qt::QueuedConnection);
    emit TransferEnded(succeeded);
}

} // namespace qorv

#include "moc_TftpServer.cpp"
