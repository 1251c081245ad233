// The session manager against the panel simulator over TCP on 127.0.0.1: a whole write, then the
// read of what the simulator stored.
#include "comm/links/QtLines.h"

#include "PanelSim.h"
#include "SessionFixture.h"

#include "foundation/Common.h"

#include <QTemporaryDir>

namespace qorv {
namespace {

using namespace test;

// "request seq <s> cmd <c> type <t> number <n> index <i> length <l>" as "c" or "c/t/n/i".
QStringList Commands(const QStringList &requests)
{
    QStringList out;
    for (const QString &line : requests) {
        const QStringList w = line.split(QLatin1Char(' '));
        // Word 6 is the type, and "-" there means that the request addresses no image. "request
        // seq 1 cmd 131 type 2 number 1 index 258 length 128" gives "131/2/1/258", while a 129
        // gives just "129".
        out << (w.value(6) == QLatin1String("-") ? w.value(4)
                                                  : QStringLiteral("%1/%2/%3/%4").arg(w.value(4), w.value(6),
                                                                                       w.value(8), w.value(10)));
    }
    return out;
}

// Members are built in the order of their declaration and destroyed in reverse, and that order
// matters here. Manager takes Dispatcher and Fakes in its constructor and its links point at Line,
// so all three stand before it, and Host refers into Fakes.
class SessionSimulator : public ::testing::Test
{
protected:
    SessionSimulator()
        : Manager(Dispatcher, Fakes.Services(),
                  [this](TConnectionType) -> std::unique_ptr<TTovraBaseCommunication> {
                      return std::make_unique<TTovraTcpIpCommunication>(&Line);
                  })
    {
        EditionCode = 3;
        Host.Manager = &Manager;
        // A write or read started from idle reaches the panel through this callback. The step it
        // gets is the rest of the job and has to be handed on, or the job would stop once
        // connected.
        Host.Connect = [this](TTovraSessionManager::TStep step) {
            Manager.ConnectToPanel(&Mapping, &Read, std::move(step), {}, &Current, &Diagnostics);
        };
        // FinishRead is the step given to the disconnect, so the read is finished after the link
        // has been let go.
        QObject::connect(&Manager, &TTovraSessionManager::ReadEndRequested,
                         [this] { Manager.DisconnectFromPanel([this] { Manager.FinishRead(); }); });
        Current.Link.SetIP({127, 0, 0, 1});
        Current.Link.SetTCP_IP_Port(Sim.TcpPort());
        Current.Addresses[1] = {1, 2};
        Manager.SetInternalPointsPath(Dir.filePath("InternatlPoints.XML"));
    }
    ~SessionSimulator() override { EditionCode = 0; }

    TPanelSim Sim{{QStringLiteral("--family"), QStringLiteral("addressable")}};
    TTcpLine Line;
    TRecordingDispatcher Dispatcher;
    TFakeSessionServices Fakes{SystemClock()};
    TFakeHost &Host = Fakes.Host;
    TFakeSessionPanel Current, Read, Mapping, Diagnostics;
    TTovraSessionManager Manager;
    QTemporaryDir Dir;
};

TEST_F(SessionSimulator, WritesAWholeConfigurationAndReadsItBack)
{
    ASSERT_TRUE(Sim.Started());
    ASSERT_TRUE(Sim.Control("load " QORV_TEST_FIXTURES "/sim/addressable/write-one-loop"));
    int written = 0;
    Manager.WriteConfigurationToPanel([&] { ++written; });
    ASSERT_TRUE(WaitUntil([&] { return written == 1; }));
    QStringList expected = {"134", "129", "131/0/0/0"};
    for (int c = 0; c < 11; ++c)
        expected << "159";
    // The four records 131/2/0 are the points of the internal ranges just read. In 131/2/1 the
    // last number is the device index, one below the address, so the addresses 1 and 2 of loop 1
    // are the indices 0 and 1.
    expected << "131/2/0/1" << "131/2/0/2" << "131/2/0/3" << "131/2/0/4" << "156" << "131/2/1/0" << "131/2/1/1"
             << "131/2/1/9" << "131/3/0/0";
    for (int a = 1; a <= 8; ++a)
        expected << QStringLiteral("131/4/%1/0").arg(a);
    expected << "131/1/0/0" << "131/5/0/0" << "131/5/0/0" << "133";
    // The simulator's list of requests is fetched apart from the write's own end, so its length is
    // waited for. The comparison after it is exact and also catches a request too many.
    ASSERT_TRUE(WaitUntil([&] { return Commands(Sim.Requests()).size() >= expected.size(); }));
    EXPECT_EQ(Commands(Sim.Requests()), expected);
    EXPECT_FALSE(Manager.ErrorSeen());

    // The read asks for the same images and gets the bytes that were written.
    int read = 0;
    Manager.ReadConfigurationFromPanel([&] { ++read; });
    ASSERT_TRUE(WaitUntil([&] { return read == 1; }));
    EXPECT_EQ(Read.Decoded.first(), "panel panel");
    EXPECT_TRUE(Read.Decoded.contains("dact dact"));
    EXPECT_TRUE(Read.Decoded.contains("op op"));
    for (int a = 1; a <= 8; ++a)
        EXPECT_TRUE(Read.Decoded.contains(QStringLiteral("oh %1 oh%1").arg(a))) << a;
    // Both keys are written to 131/5/0/0, and their first byte, 1 or 2, tells them apart. The
    // escape ends before the k, which is no hex digit.
    EXPECT_TRUE(Read.Decoded.contains("key 0 \x01key0"));
    EXPECT_TRUE(Read.Decoded.contains("key 1 \x02key1"));
    EXPECT_TRUE(Read.Decoded.contains("point 3 1 0 point 3 1 0 0"));
}

} // namespace
} // namespace qorv
