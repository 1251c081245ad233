#pragma once
// The firmware server: a TFTP server (RFC 1350) that serves read requests for the files of one
// folder. It runs on the GUI thread: the requests come to the listening socket, and every transfer
// has a socket of its own (its own port, as the protocol asks), sends 512-byte blocks in lockstep
// with the peer's acknowledgements, and resends a block that is not acknowledged in time.
#include "comm/Clock.h"
#include "comm/links/LinkBackends.h"

#include <QObject>

#include <list>
#include <memory>

namespace qorv {

class TTftpServer : public QObject
{
    Q_OBJECT

public:
    static constexpr int ResendMs = 1000; // a block not acknowledged in this time is sent again
    static constexpr int Resends = 5;     // times a block is sent again before the transfer fails

    // The port of the setting "TftpPort", by default 69.
    static quint16 ConfiguredPort();

    explicit TTftpServer(IClock &clock = SystemClock(), QObject *parent = nullptr);
    ~TTftpServer() override;

    // Listens on the address ("127.0.0.1"; empty for every address of the machine) and port (port 0:
    // any free one); the port is not shared with another socket. False with the reason when it
    // cannot be bound.
    bool Listen(const QString &address, quint16 port, QString &errorText);
    void Close();
    bool IsListening() const;
    quint16 Port() const;

    void SetFolder(const QString &folder) { FFolder = folder; }
    QString Folder() const { return FFolder; }
    int RunningTransfers() const;

signals:
    // A read request arrived for this name (as the peer gave it).
    void ReadRequested(const QString &requestedName);
    // The bare name of a refused read: no such regular file in the folder.
    void FileNotFound(const QString &bareName);
    // A read that could not be served for another reason (the file could not be read).
    void RequestFailed(const QString &reason);
    void TransferEnded(bool succeeded);
    // A read was granted: its transfer runs.
    void TransferStarted();

private:
    struct TTransfer;
    void RequestArrived(const QByteArray &datagram, const TDatagramPeer &peer);
    void ServeRead(const QString &requestedName, const QString &mode, const TDatagramPeer &peer);
    void TransferDatagram(TTransfer *transfer, const QByteArray &datagram, const TDatagramPeer &peer);
    void SendBlock(TTransfer *transfer);
    void ResendOrFail(TTransfer *transfer);
    void EndTransfer(TTransfer *transfer, bool succeeded);

    IClock &FClock;
    std::unique_ptr<IUdpSocketBackend> FSocket;
    QString FAddress;
    QString FFolder;
    std::list<std::unique_ptr<TTransfer>> FTransfers;
};

} // namespace qorv
