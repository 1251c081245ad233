// The trace file and the packet dumps of the link.
#include "comm/TovraComTrace.h"

#include "comm/TovraBaseCommunication.h"
#include "FakeClock.h"
#include "LinkFixture.h"
#include "MemoryLink.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qorv {
namespace {

using namespace test;

class TraceTest : public ::testing::Test
{
protected:
    // Connects the link but does not start the trace, so a test can set Debug and DisplayPacket
    // first and then call StartTrace() itself.
    TraceTest()
    {
        Clock.SetNow(1234);
        Link.SetTrace(&Trace);
        Link.SetPanel(&Panel);
        Recorder.Attach(Link, Clock);
        Link.Connect();
    }

    QByteArray TraceText() const
    {
        QFile file(Folder.path() + "/TovraComTrace.txt");
        // A missing file reads as empty, just like one without content; TraceExists() tells the
        // two apart.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    bool TraceExists() const { return QFile::exists(Folder.path() + "/TovraComTrace.txt"); }

    QTemporaryDir Folder;
    TFakeClock Clock;
    bool Debug = true;
    bool DisplayPacket = false;
    // The two functions read the fixture's flags at the moment of the call, so a test can change
    // them after construction.
    TTovraComTrace Trace{Folder.path() + "/", Clock, [this] { return Debug; }, [this] { return DisplayPacket; }};
    TMemoryByteLink Port;
    TLinkPanelStandIn Panel;
    TOpenableLink Link{&Port, Clock};
    TLinkRecorder Recorder;
};

TEST_F(TraceTest, StartedAtConnectionWithOneLine)
{
    Trace.StartTrace();
    EXPECT_EQ(Trace.FileName(), Folder.path() + "/TovraComTrace.txt");
    EXPECT_EQ(TraceText(), "0000001234  \r\n");
    // Started afresh at the next connection.
    Trace.WriteTraceLine("Connect via ComPort", 0);
    Clock.SetNow(99);
    // Starting again discards the earlier lines instead of adding to them.
    Trace.StartTrace();
    EXPECT_EQ(TraceText(), "0000000099  \r\n");
}

TEST_F(TraceTest, LineFormatAndIndent)
{
    EXPECT_EQ(TTovraComTrace::FormatLine(1234, "", "x"), "0000001234  x");
    // The minus sign goes in front of the ten digits, making the time eleven characters wide.
    EXPECT_EQ(TTovraComTrace::FormatLine(-5, "", "x"), "-0000000005  x");
    Trace.StartTrace();
    // A positive change takes effect after its line and a negative one before it: "a" stands at 0,
    // "b" at 2, and "c" is back at 0.
    Trace.WriteTraceLine("a", 2);
    Trace.WriteTraceLine("b", 0);
    Trace.WriteTraceLine("c", -2);
    Trace.WriteTraceLine("d", -9); // longer than the indent: left as it is
    EXPECT_EQ(TraceText(), "0000001234  \r\n0000001234  a\r\n0000001234    b\r\n0000001234  c\r\n0000001234  d\r\n");
}

TEST_F(TraceTest, DebugOffAtConnectionWritesNothingAllRun)
{
    Debug = false;
    Trace.StartTrace();
    // The choice made in StartTrace() holds until the next start, so switching Debug on now
    // creates no file, although a request and its reply both pass through the link.
    Debug = true;
    Trace.WriteTraceLine("Connect via ComPort", 0);
    Link.RequestStatus();
    Port.Deliver(FramePacket(MakePacket(Link.SequenceNumber(), QByteArray(65, '\0'))));
    EXPECT_TRUE(Trace.FileName().isEmpty());
    EXPECT_FALSE(TraceExists());
}

TEST_F(TraceTest, ReceivedFrameIsDumped)
{
    Trace.StartTrace();
    Link.RequestAnalogStatus();
    // A 20-byte frame: 16 packet bytes without stuffing, CRC, start and end.
    const QByteArray frame = FramePacket(MakePacket(Link.SequenceNumber(), QByteArray(13, '\x01')));
    ASSERT_EQ(frame.size(), 20);
    Port.Deliver(frame);
    const QList<QByteArray> lines = TraceText().split('\n');
    // start line, "Analog System Status Report", its frame, "Received:", 16 bytes, 4 bytes, empty line
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[1], "0000001234  Analog System Status Report\r");
    EXPECT_EQ(lines[3], "0000001234  Received:\r");
    // mid(12) skips the ten digits and two spaces. A dump line holds 16 bytes, so the 20 of the
    // frame split into 16 and 4.
    EXPECT_EQ(lines[4].mid(12).count('['), 16);
    EXPECT_EQ(lines[5].mid(12).count('['), 4);
    EXPECT_EQ(lines[6], "0000001234  \r");
    EXPECT_EQ(lines[7], "");
}

TEST_F(TraceTest, DumpsGoToTheDisplayWithDisplayPacket)
{
    // The file and the display have separate switches; here just the display is on.
    Debug = false;
    DisplayPacket = true;
    Link.RequestStatus();
    EXPECT_EQ(Recorder.Displayed, (QStringList{"Status Request", "[7E][00][04][01][81][43][D5][7C]"}));
    EXPECT_FALSE(TraceExists());
}

TEST_F(TraceTest, PasswordAndItsCrcNeverShown)
{
    DisplayPacket = true;
    Trace.StartTrace();
    Panel.SetPassword("9876");
    Link.InitiateSession();
    // Six bytes are masked: the four password digits and the two CRC bytes, which are computed
    // from them.
    const QString line = "[7E][00][08][01][86][**][**][**][**][**][**][7C]";
    EXPECT_EQ(Recorder.Displayed, (QStringList{"Initiate Session", line}));
    EXPECT_TRUE(TraceText().contains(("0000001234  " + line + "\r\n").toLatin1()));
}

TEST_F(TraceTest, UnwritableTraceThrowsButTheDumpGoesOn)
{
    Trace.StartTrace();
    QFile::remove(Trace.FileName());
    ASSERT_TRUE(QDir(Folder.path()).mkdir("TovraComTrace.txt")); // a folder in the file's place
    // A direct write reports the failure to its caller, whereas a request that also dumps its
    // packet must still reach the port.
    EXPECT_THROW(Trace.WriteTraceLine("x", 0), Exception);
    Link.RequestStatus();
    EXPECT_EQ(Port.Written.size(), 1);
}

} // namespace
} // namespace qorv
