// The firmware server: its packets, the lookup of a requested name, and whole transfers on
// 127.0.0.1 with curl and with a scripted client (the server's resend timer on a fake clock).
#include "comm/Tftp.h"
#include "comm/links/TftpServerSession.h"

#include "FakeClock.h"
#include "LinkFixture.h"
#include "ScopedSettings.h"

#include <QDir>
#include <QFile>
#include <QNetworkDatagram>
#include <QProcess>
#include <QTemporaryDir>
#include <QUdpSocket>

#include <gtest/gtest.h>

namespace qorv {
namespace {

using namespace test;
using namespace tftp;

// ---- Packets and names ----

TEST(TftpPackets, Requests)
{
    // Whatever follows the mode's terminator does not stop the request from parsing. The name
    // keeps its folder and its case, while the mode comes back in lower case, so "OCTET" compares
    // equal to "octet".
    const auto rrq = ParseRequest(RequestPacket(opRRQ, "firmware/IMAGE.BIN", "OCTET") + "tsize\0" "0\0");
    ASSERT_TRUE(rrq);
    EXPECT_EQ(rrq->Opcode, opRRQ);
    EXPECT_EQ(rrq->FileName, "firmware/IMAGE.BIN");
    EXPECT_EQ(rrq->Mode, "octet");
    EXPECT_EQ(ParseRequest(RequestPacket(opWRQ, "X", "netascii"))->Opcode, opWRQ);
    // Truncated and malformed requests are no requests.
    const QByteArray whole = RequestPacket(opRRQ, "A.BIN", "octet");
    // Runs through each proper prefix, from the empty datagram up to the packet that lacks just
    // the zero byte closing the mode. The loop stops short of whole.size() because the complete
    // packet is valid.
    for (qsizetype n = 0; n < whole.size(); ++n)
        EXPECT_FALSE(ParseRequest(whole.left(n))) << n;
    EXPECT_FALSE(ParseRequest(RequestPacket(opRRQ, "A.BIN", "mail")));
    EXPECT_FALSE(ParseRequest(AckPacket(1)));
    // Three bytes are one short of an ACK, which is a two-byte opcode and a two-byte block number.
    EXPECT_FALSE(ParseAck(Hex("00 04 00")));
    EXPECT_EQ(ParseAck(AckPacket(0x1234)), 0x1234);
    // 0xFFFF is the highest block number the two-byte field can hold; the payload follows it
    // directly, with no length or terminator.
    EXPECT_EQ(DataPacket(0xFFFF, "ab"), Hex("00 03 FF FF 61 62"));
    EXPECT_EQ(ErrorPacket(2, "Access violation"), Hex("00 05 00 02") + "Access violation" + QByteArray(1, '\0'));
}

TEST(TftpPackets, Netascii)
{
    // The lengths are given because the result holds a zero byte, at which a QByteArray built from
    // a plain C string would end. LF becomes CR LF and a lone CR becomes CR NUL, so five bytes
    // grow to seven.
    EXPECT_EQ(ToNetascii(QByteArray("a\nb\rc", 5)), QByteArray("a\r\nb\r\0c", 7));
    // Translation goes byte by byte: a CR LF already in the file is not taken as a finished line
    // end, but becomes CR NUL CR LF.
    EXPECT_EQ(ToNetascii(QByteArray("\r\n", 2)), QByteArray("\r\0\r\n", 4));
}

TEST(TftpNames, BareFileName)
{
    // The cut comes after the last slash, backslash or drive colon. What remains can still be ".."
    // or empty, so refusing those names is left to the lookup, ResolveServedFile.
    const QList<std::pair<QString, QString>> cases = {
        {"firmware/IMAGE.BIN", "IMAGE.BIN"}, {"C:IMAGE.BIN", "IMAGE.BIN"}, {"a\\b\\c.bin", "c.bin"},
        {"a/../..", ".."}, {"..", ".."}, {"dir/", ""}, {"IMAGE.BIN", "IMAGE.BIN"},
    };
    for (const auto &[requested, bare] : cases)
        EXPECT_EQ(BareFileName(requested), bare) << requested.toStdString();
}

TEST(TftpNames, ResolveInTheFolderOnly)
{
    QTemporaryDir root;
    QDir(root.path()).mkpath("served/SUB");
    const QString folder = root.filePath("served");
    // The temporary QFile closes at the end of the statement and leaves an empty file behind,
    // which is enough for a lookup by name.
    QFile(folder + "/IMAGE.BIN").open(QIODevice::WriteOnly);
    QFile(root.filePath("SECRET.BIN")).open(QIODevice::WriteOnly);
    // The link itself lies in the served folder but its target does not, so a check of the name
    // alone would let it through.
    QFile::link(root.filePath("SECRET.BIN"), folder + "/LINK.BIN");
    EXPECT_EQ(ResolveServedFile(folder, "IMAGE.BIN"), folder + "/IMAGE.BIN");
    // The answer carries the name as it is spelled on disk, not as it was requested.
    EXPECT_EQ(ResolveServedFile(folder, "image.bin"), folder + "/IMAGE.BIN");
    // "../SECRET.BIN" names an existing file if it is simply appended to the folder, so its
    // refusal shows that the lookup does more than test for existence. SUB is refused in both
    // spellings because it is a folder.
    for (const QString name : {"", ".", "..", "SUB", "sub", "LINK.BIN", "NOPE.BIN", "../SECRET.BIN"})
        EXPECT_FALSE(ResolveServedFile(folder, name)) << name.toStdString();
}

// ---- Whole transfers ----

class TRecordedSounds : public ISoundPlayer
{
public:
    // Keeps the names in the order they were played, so a test can check a whole sequence or just
    // the last sound.
    void Play(const QString &name) override { Played.append(name); }
    QStringList Played;
};

// A TFTP client of the test: sends requests and ACKs, and collects what comes back.
class TScriptedClient
{
public:
    // Port 0 lets the system pick a free port, so two clients in one test have different ports and
    // the server can tell them apart.
    TScriptedClient() { FSocket.bind(QHostAddress::LocalHost, 0); }
    void Send(const QByteArray &datagram, quint16 port) { FSocket.writeDatagram(datagram, QHostAddress::LocalHost, port); }
    void Request(const QByteArray &name, const QByteArray &mode, quint16 serverPort)
    {
        Send(RequestPacket(opRRQ, name, mode), serverPort);
    }
    // The next datagram, waiting with a deadline; empty when none came.
    QByteArray Next()
    {
        // The deadline turns a missing answer into an empty array. That equals no expected packet,
        // so the comparison fails instead of the test hanging.
        WaitUntil([&] { return FSocket.hasPendingDatagrams(); }, 5000);
        if (!FSocket.hasPendingDatagrams())
            return {};
        const QNetworkDatagram d = FSocket.receiveDatagram();
        // A TFTP server answers from a port of its own for the transfer, not from the one it
        // listens on. Ack() sends to this port, so Next() must have received something before the
        // first Ack().
        FromPort = quint16(d.senderPort());
        return d.data();
    }
    void Ack(quint16 block) { Send(AckPacket(block), FromPort); }
    quint16 FromPort = 0; // the transfer's port

private:
    QUdpSocket FSocket;
};

class TftpServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir(Root.path()).mkpath("firmware");
        Folder = Root.filePath("firmware");
        // Has to be in place before Session.Open(), which runs further down with the folder taken
        // from these settings.
        Settings = std::make_unique<TScopedSettings>(QStringList{"FirmwarePath=" + Folder});
        // The texts shown, each once while it stays.
        QObject::connect(&Session, &TTftpServerSession::Changed, [this] {
            // Changed may arrive without a new text, so a text is added just when it differs from
            // the last one. The same text can still appear again later in the list. The connection
            // is made before Open() so that the first "Listening..." is caught.
            if (Statuses.isEmpty() || Statuses.last() != Session.StatusText())
                Statuses.append(Session.StatusText());
        });
        // Port 0 avoids a clash with a server already running on the machine and needs no rights
        // for a low port; the real number is read back into Port below.
        Session.Open(QStringLiteral("127.0.0.1"), 0);
        ASSERT_TRUE(Session.Server().IsListening());
        Port = Session.Server().Port();
    }
    QByteArray WriteFile(const QString &name, qsizetype size)
    {
        QByteArray bytes(size, '\0');
        // Byte 0 is 3, byte 1 is 10, and byte 37 wraps to 6 (262 & 0xFF). The pattern repeats
        // after 256 bytes, so full 512-byte blocks hold equal bytes and it is the block number in
        // the expected packet that tells them apart.
        for (qsizetype i = 0; i < size; ++i)
            bytes[i] = char((i * 7 + 3) & 0xFF);
        QFile file(Folder + "/" + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return bytes;
    }
    // Runs curl with the arguments; its exit code.
    int Curl(const QStringList &arguments)
    {
        QProcess curl;
        curl.start("curl", QStringList{"--silent", "--show-error", "--max-time", "20"} + arguments);
        // -1 stands for a curl that did not start or, below, that crashed; it cannot be mistaken
        // for one of curl's own exit codes.
        if (!curl.waitForStarted(5000))
            return -1;
        // The server runs in this same process and has to answer while curl waits, so the state is
        // polled rather than blocking in waitForFinished(). The 25 seconds leave room for curl to
        // give up by itself after its 20.
        WaitUntil([&] { return curl.state() == QProcess::NotRunning; }, 25000);
        CurlErrors = QString::fromUtf8(curl.readAllStandardError());
        return curl.exitStatus() == QProcess::NormalExit ? curl.exitCode() : -1;
    }
    QString Url(const QString &name) const { return QStringLiteral("tftp://127.0.0.1:%1/%2").arg(Port).arg(name); }

    QTemporaryDir Root;
    QString Folder;
    std::unique_ptr<TScopedSettings> Settings;
    TFakeClock Clock;
    TRecordedSounds Sounds;
    // Built from Sounds and Clock, so it must stay declared after them; members are destroyed in
    // reverse order, which lets both outlive the session.
    TTftpServerSession Session{Sounds, Clock};
    QStringList Statuses;
    quint16 Port = 0;
    QString CurlErrors;
};

TEST_F(TftpServerTest, CurlFetchesTheImageByteForByte)
{
    // 5000 bytes make nine full blocks of 512 (4608 bytes) and a tenth of 392, whose short length
    // ends the transfer.
    const QByteArray image = WriteFile("IMAGE.BIN", 5000);
    const QString out = Root.filePath("out.bin");
    ASSERT_EQ(Curl({Url("firmware/IMAGE.BIN"), "-o", out}), 0) << CurlErrors.toStdString();
    QFile fetched(out);
    ASSERT_TRUE(fetched.open(QIODevice::ReadOnly));
    EXPECT_EQ(fetched.readAll(), image);
    // curl can exit as soon as it has sent its last ACK, before the server has read it, so the
    // final state has to be waited for.
    ASSERT_TRUE(WaitUntil([&] { return Session.State() == TTftpState::Done; }));
    EXPECT_EQ(Statuses, (QStringList{"Listening...", "Transferring: firmware/IMAGE.BIN",
                                     "Transfer completed successfully"}));
    EXPECT_EQ(Sounds.Played, (QStringList{"DeviceConnect", "SystemAsterisk"}));
    // Checks both sides of the limit: one millisecond before RefreshMs the result is still shown,
    // and the next one brings back the listening text.
    Clock.Advance(TTftpServerSession::RefreshMs - 1);
    EXPECT_EQ(Session.StatusText(), "Transfer completed successfully");
    Clock.Advance(1);
    EXPECT_EQ(Session.StatusText(), "Listening...");
    EXPECT_FALSE(Session.TransferInProgress());
}

TEST_F(TftpServerTest, BlocksOf512AndAnEmptyLastOne)
{
    // 1024 bytes fill exactly two blocks. A client recognises the end by a block shorter than 512,
    // so a third one without data has to follow, or it would go on waiting.
    const QByteArray image = WriteFile("IMAGE.BIN", 1024);
    TScriptedClient client;
    client.Request("image.bin", "octet", Port); // the case-blind match
    EXPECT_EQ(client.Next(), DataPacket(1, image.left(512)));
    EXPECT_TRUE(Session.TransferInProgress());
    EXPECT_FALSE(Session.FolderEditable());
    client.Ack(1);
    EXPECT_EQ(client.Next(), DataPacket(2, image.mid(512)));
    client.Ack(2);
    EXPECT_EQ(client.Next(), DataPacket(3, {}));
    client.Ack(3);
    ASSERT_TRUE(WaitUntil([&] { return Session.State() == TTftpState::Done; }));
    // Sending the empty block is not the end: the flag clears and the folder becomes editable
    // after the ACK of block 3.
    EXPECT_FALSE(Session.TransferInProgress());
    EXPECT_TRUE(Session.FolderEditable());
}

TEST_F(TftpServerTest, NetasciiOnTheWire)
{
    QFile file(Folder + "/TEXT.TXT");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("a\nb\rc");
    // Closing flushes the buffered bytes to disk; without it the server could read an empty file.
    file.close();
    TScriptedClient client;
    client.Request("TEXT.TXT", "NETASCII", Port);
    EXPECT_EQ(client.Next(), DataPacket(1, QByteArray("a\r\nb\r\0c", 7)));
}

TEST_F(TftpServerTest, MissingFileIsError1)
{
    TScriptedClient client;
    // The requested folder part is dropped for the lookup, and the message shown below names just
    // NOPE.BIN.
    client.Request("sub/NOPE.BIN", "octet", Port);
    EXPECT_EQ(client.Next(), ErrorPacket(errFileNotFound, "File not found"));
    EXPECT_EQ(Session.StatusText(), "The file \"NOPE.BIN\" cannot be found at the specified location.");
    EXPECT_EQ(Sounds.Played.last(), "SystemExclamation");
    Clock.Advance(TTftpServerSession::RefreshMs);
    EXPECT_EQ(Session.StatusText(), "Listening...");
}

TEST_F(TftpServerTest, NothingOutsideTheFolderAndNoFolders)
{
    QFile secret(Root.filePath("SECRET.BIN"));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("secret");
    secret.close();
    QDir(Folder).mkdir("SUB");
    TScriptedClient client;
    // After the folder part is cut, these leave a dot name, an empty name, the folder SUB or a
    // file that is not in the served folder. Each answer is read before the next request, so it
    // belongs to the name reported on failure.
    for (const QByteArray name : {"..", ".", "a/../..", "../SECRET.BIN", "SUB", "/"}) {
        client.Request(name, "octet", Port);
        const QByteArray answer = client.Next();
        EXPECT_TRUE(IsError(answer)) << name.constData();
    }
    // "../SECRET.BIN" is looked up as SECRET.BIN in the folder, where there is none.
    EXPECT_EQ(Session.State(), TTftpState::FileNotFound);
}

TEST_F(TftpServerTest, MalformedDatagramsAreIgnored)
{
    const QByteArray image = WriteFile("IMAGE.BIN", 10);
    TScriptedClient client;
    const QByteArray request = RequestPacket(opRRQ, "IMAGE.BIN", "octet");
    // None of these may be answered, not even with an error: any reply would be queued ahead of
    // the data packet and be what the first Next() returns.
    for (qsizetype n = 0; n < request.size(); ++n)
        client.Send(request.left(n), Port);
    client.Send(AckPacket(1), Port);
    client.Send(QByteArray(600, '\xFF'), Port);
    client.Request("IMAGE.BIN", "octet", Port);
    EXPECT_EQ(client.Next(), DataPacket(1, image));
    // A stranger on the transfer's port is told off; the transfer goes on.
    TScriptedClient stranger;
    // The image fits in one block, so this ACK would complete the transfer if the server accepted
    // it from a foreign port.
    stranger.Send(AckPacket(1), client.FromPort);
    EXPECT_EQ(stranger.Next(), ErrorPacket(errUnknownTransferId, "Unknown transfer ID"));
    client.Ack(1);
    ASSERT_TRUE(WaitUntil([&] { return Session.State() == TTftpState::Done; }));
}

TEST_F(TftpServerTest, WriteRequestRefusedAndNothingCreated)
{
    // The source lies beside the served folder, not in it, so a file UP.BIN found in the folder
    // could only have come from the upload.
    QFile upload(Root.filePath("UP.BIN"));
    ASSERT_TRUE(upload.open(QIODevice::WriteOnly));
    upload.write("payload");
    upload.close();
    // curl's code for the TFTP "permission denied" (error 2) answer.
    EXPECT_EQ(Curl({"-T", upload.fileName(), Url("UP.BIN")}), 69) << CurlErrors.toStdString();
    EXPECT_FALSE(QFile::exists(Folder + "/UP.BIN"));

    TScriptedClient client;
    client.Send(RequestPacket(opWRQ, "UP.BIN", "octet"), Port);
    EXPECT_EQ(client.Next(), ErrorPacket(errAccessViolation, "Access violation"));
}

TEST_F(TftpServerTest, SilentClientGetsFiveResendsThenFails)
{
    const QByteArray image = WriteFile("IMAGE.BIN", 100);
    TScriptedClient client;
    client.Request("IMAGE.BIN", "octet", Port);
    EXPECT_EQ(client.Next(), DataPacket(1, image));
    // Each interval without an ACK brings the same block again under the same number. Reading the
    // copy in each round keeps old datagrams from hiding a missing resend.
    for (int i = 0; i < TTftpServer::Resends; ++i) {
        Clock.Advance(TTftpServer::ResendMs);
        EXPECT_EQ(client.Next(), DataPacket(1, image)) << i;
    }
    EXPECT_EQ(Session.State(), TTftpState::Transferring);
    // The last resend gets a full interval of its own to be acknowledged, so the failure comes
    // after Resends + 1 intervals, not after Resends.
    Clock.Advance(TTftpServer::ResendMs);
    EXPECT_EQ(Session.StatusText(), "Transfer failed!!");
    EXPECT_EQ(Sounds.Played.last(), "DeviceFail");
    EXPECT_FALSE(Session.TransferInProgress());
}

TEST_F(TftpServerTest, DuplicateAckSendsNoDuplicateData)
{
    // Splits into 512, 512 and 476 bytes.
    const QByteArray image = WriteFile("IMAGE.BIN", 1500);
    TScriptedClient client;
    client.Request("IMAGE.BIN", "octet", Port);
    EXPECT_EQ(client.Next(), DataPacket(1, image.left(512)));
    client.Ack(1);
    EXPECT_EQ(client.Next(), DataPacket(2, image.mid(512, 512)));
    // Block 2 is already out when this arrives. If the server answered it with another block 2,
    // that copy would be the next datagram and the comparison with block 3 would fail.
    client.Ack(1); // late copy
    client.Ack(2);
    EXPECT_EQ(client.Next(), DataPacket(3, image.mid(1024)));
}

TEST_F(TftpServerTest, FirstOfTwoTransfersToEndLeavesTheFlagSet)
{
    WriteFile("A.BIN", 10);
    WriteFile("B.BIN", 10);
    TScriptedClient first;
    TScriptedClient second;
    first.Request("A.BIN", "octet", Port);
    ASSERT_FALSE(first.Next().isEmpty());
    // Both transfers must be running before the first ACK. Ten bytes are one block, so a single
    // ACK ends either of them.
    second.Request("B.BIN", "octet", Port);
    ASSERT_FALSE(second.Next().isEmpty());
    first.Ack(1);
    ASSERT_TRUE(WaitUntil([&] { return Session.State() == TTftpState::Done; }));
    // State() already tells of the transfer that ended, while this flag and the close question
    // cover all running ones. A plain flag cleared by the first to end would fail here.
    EXPECT_TRUE(Session.TransferInProgress());
    EXPECT_FALSE(Session.CloseQuestion().isEmpty());
    second.Ack(1);
    ASSERT_TRUE(WaitUntil([&] { return !Session.TransferInProgress(); }));
}

TEST_F(TftpServerTest, CloseAsksWhileATransferRunsAndStoresTheFolder)
{
    WriteFile("A.BIN", 10);
    // An empty question means that closing needs no confirmation.
    EXPECT_EQ(Session.CloseQuestion(), "");
    TScriptedClient client;
    client.Request("A.BIN", "octet", Port);
    ASSERT_FALSE(client.Next().isEmpty());
    EXPECT_EQ(Session.CloseQuestion(), "A file transfer is in progress.  Are you sure that you want to exit?");

    const QString chosen = Root.filePath("other");
    // The folder is changed while a transfer runs, and the path is kept although this test does
    // not create it. The second session below shows that a later Open() starts from the stored
    // value.
    Session.SetFolder(chosen);
    Session.Close();
    EXPECT_EQ(Settings->Store().ReadFirmwarePath(), chosen);
    TTftpServerSession next(Sounds, Clock);
    next.Open(QStringLiteral("127.0.0.1"), 0);
    EXPECT_EQ(next.Folder(), chosen);
}

TEST(TftpServerPort, PortHeldElsewhereIsAnError)
{
    TScopedSettings settings;
    QUdpSocket holder;
    // DontShareAddress makes the binding exclusive, so the server's own attempt on this port is
    // bound to fail.
    ASSERT_TRUE(holder.bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress));
    TFakeClock clock;
    TRecordedSounds sounds;
    TTftpServerSession session(sounds, clock);
    session.Open(QStringLiteral("127.0.0.1"), holder.localPort());
    EXPECT_EQ(session.State(), TTftpState::Error);
    EXPECT_EQ(session.StatusText(), "Unexpected error!");
    EXPECT_TRUE(session.Message().contains(QString::number(holder.localPort())));
    EXPECT_EQ(sounds.Played, QStringList{"SystemHand"});
}

TEST(TftpServerPort, PortFromTheSettings)
{
    {
        // The inner block ends the first settings before the second are set up. Without a TftpPort
        // entry the standard TFTP port applies.
        TScopedSettings settings;
        EXPECT_EQ(TTftpServer::ConfiguredPort(), 69);
    }
    TScopedSettings settings({"TftpPort=6969"});
    EXPECT_EQ(TTftpServer::ConfiguredPort(), 6969);
}

} // namespace
} // namespace qorv
