// Serving a 4 MiB firmware image to a client on 127.0.0.1, block by block in lockstep.
#include "comm/Tftp.h"
#include "comm/links/TftpServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QNetworkDatagram>
#include <QTemporaryDir>
#include <QUdpSocket>

#include <benchmark/benchmark.h>

namespace {

using namespace qorv;

void BM_TftpServe4MiB(benchmark::State &state)
{
    QTemporaryDir folder;
    const qsizetype size = 4 * 1024 * 1024;
    {
        // The enclosing block ends the file's life before the server starts, which flushes and
        // closes it; otherwise the end of the image could still sit in the write buffer.
        QFile file(folder.filePath("IMAGE.BIN"));
        if (!file.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write the image");
            return;
        }
        file.write(QByteArray(size, '\x5A'));
    }
    TTftpServer server;
    server.SetFolder(folder.path());
    QString error;
    // Port 0 lets the system pick a free port; the request below asks the server which one it got.
    if (!server.Listen(QStringLiteral("127.0.0.1"), 0, error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    for (auto _ : state) {
        QUdpSocket client;
        client.bind(QHostAddress::LocalHost, 0);
        qsizetype received = 0;
        bool done = false;
        QObject::connect(&client, &QUdpSocket::readyRead, [&] {
            // Takes all that is waiting, since one readyRead may stand for several datagrams.
            while (client.hasPendingDatagrams()) {
                const QNetworkDatagram d = client.receiveDatagram();
                const QByteArray data = d.data();
                // A data packet opens with four bytes, opcode and block number. Anything shorter
                // or of another kind, such as an error packet, ends the transfer, and the size
                // check below then reports it.
                if (data.size() < 4 || quint8(data[1]) != tftp::opDATA) {
                    done = true;
                    return;
                }
                received += data.size() - 4;
                // The block number is big-endian: bytes 0x01 0x02 give 258. The acknowledgement
                // goes to the port the block came from, which in TFTP may differ from the one the
                // request went to.
                client.writeDatagram(tftp::AckPacket(quint16((quint8(data[2]) << 8) | quint8(data[3]))),
                                     d.senderAddress(), quint16(d.senderPort()));
                // A block that is not full is the last. An image that fills its blocks exactly
                // ends with a packet of no data, which passes this test too.
                if (data.size() - 4 < tftp::BlockSize)
                    done = true;
            }
        });
        client.writeDatagram(tftp::RequestPacket(tftp::opRRQ, "IMAGE.BIN", "octet"), QHostAddress::LocalHost,
                             server.Port());
        const QDeadlineTimer deadline(30000);
        // The handler above runs only while events are processed here; the deadline ends the wait
        // if a datagram is lost for good.
        while (!done && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        if (received != size)
            state.SkipWithError("the image did not arrive whole");
    }
    // Lets the library report throughput in bytes per second beside the time.
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_TftpServe4MiB)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
