// The serial line over a pseudo-terminal of the test's own: what it writes is on the device when
// Write returns, without a turn of the event loop.
#include "comm/links/QtLines.h"

#include "LinkFixture.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

namespace qorv {
namespace {

// The master side of a new pseudo-terminal; its slave is opened by the line under test.
class TPseudoTerminal
{
public:
    TPseudoTerminal()
    {
        FMaster = posix_openpt(O_RDWR | O_NOCTTY);
        if (FMaster >= 0 && grantpt(FMaster) == 0 && unlockpt(FMaster) == 0)
            FSlavePath = QString::fromLocal8Bit(ptsname(FMaster));
    }
    ~TPseudoTerminal()
    {
        if (FMaster >= 0)
            ::close(FMaster);
    }
    QString SlavePath() const { return FSlavePath; }

    // The bytes the slave side sent, waiting up to `ms` for the first of them; the Qt event loop
    // does not run meanwhile.
    QByteArray ReadWithin(int ms)
    {
        pollfd ready{FMaster, POLLIN, 0};
        if (::poll(&ready, 1, ms) != 1)
            return {};
        char buffer[256];
        const ssize_t n = ::read(FMaster, buffer, sizeof buffer);
        return n > 0 ? QByteArray(buffer, qsizetype(n)) : QByteArray();
    }

private:
    int FMaster = -1;
    QString FSlavePath;
};

TEST(SerialLine, WrittenBytesAreOnTheDeviceWhenWriteReturns)
{
    TPseudoTerminal terminal;
    ASSERT_FALSE(terminal.SlavePath().isEmpty());
    TSerialLine line;
    line.SetDevice(terminal.SlavePath());
    line.SetBaudRate(9600);
    QString error;
    ASSERT_TRUE(line.Open(error)) << error.toStdString();
    const QByteArray frame = test::Hex("7E 04 81 4D 6D 7E");
    ASSERT_TRUE(line.Write(frame));
    EXPECT_EQ(terminal.ReadWithin(2000), frame);
    line.Close();
}

} // namespace
} // namespace qorv
