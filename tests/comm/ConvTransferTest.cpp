// The write and read chains over an in-memory pipe, answered by a small scripted panel: the order
// and places of the blocks for each layout, the echo check, refusals and short answers.
#include "comm/ConvTransfer.h"

#include "ConvPanelFixture.h"
#include "FakeClock.h"
#include "LinkFixture.h"
#include "MemoryLink.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qorv {
namespace {

using test::Hex;

// A panel block of its own; the dialer blocks are those of a real panel, cut to the zone and NAC
// counts.
class TFakeTransferPanel : public IConvTransferPanel
{
public:
    // The family is taken from the real panel's type. With no panel set the cast gives null and
    // the answer is false, but DialerObjects dereferences Real, so Use has to be called first.
    bool SecondFamily() const override { return dynamic_cast<TBromPanel *>(Real) != nullptr; }
    TConvDialerObjects DialerObjects() override
    {
        TConvDialerObjects o = ConvDialerObjectsOf(*Real);
        // The minimum lets Zones and NACs only shorten the lists. A plain resize to a larger count
        // would add default-made entries that the panel does not have.
        o.Zones.resize(std::min<std::size_t>(o.Zones.size(), Zones));
        o.NACs.resize(std::min<std::size_t>(o.NACs.size(), NACs));
        return o;
    }
    QByteArray EncodePanelBlock() override { return Block; }
    void DecodePanelBlock(QByteArrayView block) override { Decoded = block.toByteArray(); }
    void DecodeRemoteModules(quint8 r1, quint8 r2) override { Remote = {r1, r2}; }

    TConvFamilyPanel *Real = nullptr;
    int Zones = 3;
    int NACs = 2;
    QByteArray Block = QByteArray(35, '\x7C');
    QByteArray Decoded;
    QList<int> Remote;
};

// A reply payload: the length byte (with the CRC bytes), then the body.
QByteArray Reply(const QByteArray &body) { return char(body.size() + 3) + body; }

class ConvTransferTest : public test::ConvPanelFixture
{
protected:
    void SetUp() override
    {
        ConvPanelFixture::SetUp();
        Use(KelmA());
        Link.SetUp(true);
        // Replies go from the link straight into the transfer, which sends its next request from
        // inside that call. Reply returns false for a request that is not its own.
        QObject::connect(&Link, &TConvLink::ReplyReceived, [this](quint8 pending, const QByteArray &payload) {
            if (!Transfer.Reply(pending, payload))
                Unhandled.append(pending);
        });
        QObject::connect(&Transfer, &TConvTransfer::ErrorReported,
                         [this](int code, const QString &text) { Errors.append(QStringLiteral("%1 %2").arg(code).arg(text)); });
        const auto display = [this](const QString &text) { Displayed.append(text); };
        QObject::connect(&Transfer, &TConvTransfer::Displayed, display);
        QObject::connect(&Link, &TConvLink::Displayed, display);
        QObject::connect(&Transfer, &TConvTransfer::ReadCompleted, [this] { ++Reads; });
        QObject::connect(&Transfer, &TConvTransfer::WriteCompleted, [this] { ++Writes; });
    }

    // Real owns the panel and the double holds a plain pointer to it. The assignment destroys the
    // previous panel, so the pointer has to be renewed at once.
    void Use(std::unique_ptr<TConvFamilyPanel> panel)
    {
        Real = std::move(panel);
        Panel.Real = Real.get();
    }

    // Starts the operation and answers every request as the panel does (or as `answer` says);
    // each request is logged as "w|r bank address length".
    void Run(int operation, const std::function<QByteArray(const QByteArray &)> &answer = nullptr)
    {
        ASSERT_TRUE(Transfer.Start(operation));
        // Delivering a reply makes the transfer append its next request to Line.Written, so the
        // list grows while the loop walks it, and the loop ends when the chain does. Counting
        // starts at 0 on each Run, so a test that runs twice has to clear Line.Written in between.
        for (qsizetype handled = 0; handled < Line.Written.size();) {
            const TConvFrameCheck check = ValidateFrame(Line.Written[handled++]);
            ASSERT_EQ(check.verdict, TConvFrameCheck::Good);
            const QByteArray &p = check.payload;
            const bool write = quint8(p[1]) == 0x83;
            const int bank = quint8(p[2]);
            // Writes carry bank, address and data; reads carry bank, length and address. Addresses
            // are low byte first: 13 01 hex is 19 + 256 = 275. The cast to quint8 matters because
            // a plain char may be negative.
            const int address = write ? quint8(p[3]) + 256 * quint8(p[4]) : quint8(p[4]) + 256 * quint8(p[5]);
            const int length = write ? p.size() - 5 : quint8(p[3]);
            Requests.append(QStringLiteral("%1 %2 %3 %4").arg(write ? "w" : "r").arg(bank).arg(address).arg(length));
            QByteArray reply = answer ? answer(p) : QByteArray();
            // A null array asks for the default answer, while an empty one that is not null leaves
            // the request unanswered. The default echoes a panel block followed by the two
            // remote-module bytes, acknowledges a dialer write with 00, and fills reads with 11
            // hex for the panel or zeros for the dialer.
            if (reply.isNull())
                reply = write ? (bank == 0 ? Reply(p.mid(5) + Hex("21 04")) : Reply(Hex("00")))
                              : Reply(bank == 0 ? QByteArray(length, '\x11') + Hex("21 04") : QByteArray(length, '\0'));
            if (!reply.isEmpty())
                Line.Deliver(ConvFrame(reply));
        }
    }

    test::TFakeClock Clock;
    test::TMemoryByteLink Line;
    TConvLink Link{Line, Clock};
    std::unique_ptr<TConvFamilyPanel> Real;
    TFakeTransferPanel Panel;
    TConvTransfer Transfer{Link, Panel};
    QStringList Requests;
    QStringList Errors;
    QStringList Displayed;
    QList<int> Unhandled;
    int Reads = 0;
    int Writes = 0;
};

// After the panel block in bank 0 come two accounts, the settings, two event blocks, three zones,
// two NACs, the restore codes and two LCD lines. The zone and NAC counts are the double's 3 and 2.
TEST_F(ConvTransferTest, FullWriteOfAFirstFamilyPanelWithItsOwnDialer)
{
    Run(2);
    EXPECT_EQ(Requests, (QStringList{"w 0 0 35", "w 1 116 24", "w 1 140 24", "w 1 164 20", "w 1 196 33",
                                     "w 1 229 30", "w 1 260 15", "w 1 275 15", "w 1 290 15", "w 1 485 3",
                                     "w 1 488 3", "w 1 497 1", "w 1 606 17", "w 1 623 17"}));
    // The nine extra bytes are two frame marks, five header bytes and two CRC bytes. An escaped
    // byte would make the frame longer.
    EXPECT_EQ(Line.Written.first().size(), 35 + 9); // 0x7C passes unescaped
    EXPECT_EQ(Panel.Remote, (QList<int>{0x21, 0x04}));
    EXPECT_EQ(Writes, 1);
    EXPECT_TRUE(Errors.isEmpty());
    EXPECT_TRUE(Displayed.contains("Panel Write Successful"));
    EXPECT_TRUE(Displayed.contains("This operation may take a minute.  Please wait!"));
    EXPECT_TRUE(Displayed.contains("Write To DIALER account 2"));
    EXPECT_TRUE(Displayed.contains("Write To DIALER NAC/IDC Restore Code"));
    EXPECT_EQ(Displayed.last(), "DIALER Download Successful");
}

// The same first-family panel gets the second family's addresses and block sizes once it has that
// dialer. The chain goes from the NACs at 561 and 569 straight to the LCD lines, with no one-byte
// block between them.
TEST_F(ConvTransferTest, SecondFamilyDialerOfAFirstFamilyPanelHasNoRestoreCodes)
{
    Use(KelmA(true));
    Run(5);
    EXPECT_EQ(Displayed.first(), "DIALER Download");
    EXPECT_EQ(Requests, (QStringList{"w 1 153 24", "w 1 177 24", "w 1 201 30", "w 1 233 44", "w 1 277 40",
                                     "w 1 321 24", "w 1 345 24", "w 1 369 24", "w 1 561 8", "w 1 569 8",
                                     "w 1 627 17", "w 1 644 17"}));
    EXPECT_TRUE(Displayed.contains("Write To Brom DIALER account 1"));
    EXPECT_TRUE(Displayed.contains("Write To Brom DIALER Settings"));
    EXPECT_EQ(Writes, 1);
}

TEST_F(ConvTransferTest, FullReadOfASecondFamilyPanelWithTenZones)
{
    Use(BromC());
    Panel.Zones = 10;
    Panel.NACs = 4;
    // Set beforehand so that the read has something to overwrite: the zeros answered for the
    // dialer blocks must clear it.
    Real->Banner().SetPropText("Line_1", "Before the read");
    Run(3);
    // One panel block, six blocks of accounts, settings and events, ten zones, four NACs, ten IDC
    // texts and two LCD lines. The first text therefore has index 1 + 6 + 10 + 4 = 21.
    ASSERT_EQ(Requests.size(), 1 + 6 + 10 + 4 + 10 + 2);
    EXPECT_EQ(Requests.first(), "r 0 0 47");
    EXPECT_EQ(Requests.mid(1, 6), (QStringList{"r 1 153 24", "r 1 177 24", "r 1 201 30", "r 1 233 40",
                                               "r 1 273 40", "r 1 313 8"}));
    EXPECT_EQ(Requests[21], "r 1 661 17"); // IDC text 1
    EXPECT_EQ(Requests.last(), "r 1 644 17");
    // The answer was 49 bytes long; the two remote-module bytes at its end are not part of the
    // block handed to the panel.
    EXPECT_EQ(Panel.Decoded, QByteArray(47, '\x11'));
    EXPECT_FALSE(Displayed.contains("Panel Read Successful")); // the second family shows nothing here
    EXPECT_EQ(Real->Banner().GetPropText("Line_1"), ""); // an empty line was read
    EXPECT_EQ(Displayed.last(), "DIALER Read Successful");
    EXPECT_EQ(Reads, 1);
}

TEST_F(ConvTransferTest, PanelBlockOnlyJobsEndAfterTheBlock)
{
    Run(132);
    EXPECT_EQ(Requests, QStringList{"r 0 0 35"});
    EXPECT_EQ(Displayed.last(), "Panel Read Successful");
    EXPECT_EQ(Reads, 1);
    // Both lists have to be emptied: Run would otherwise walk the old read request again and log
    // it before the write.
    Requests.clear();
    Line.Written.clear();
    Run(131);
    EXPECT_EQ(Requests, QStringList{"w 0 0 35"});
    EXPECT_EQ(Writes, 1);
}

TEST_F(ConvTransferTest, AnEchoDifferingInOneByteIsAPanelWriteError)
{
    Run(2, [](const QByteArray &p) {
        QByteArray echo = p.mid(5);
        // One flipped bit, 7C to 7D hex, with the length left right, so only a comparison of the
        // bytes can notice it. The chain stops before the first dialer block and ignores the
        // remote-module bytes.
        echo[20] = char(echo[20] ^ 1);
        return Reply(echo + Hex("21 04"));
    });
    EXPECT_EQ(Errors, QStringList{"9 Panel Write Error"});
    EXPECT_TRUE(Panel.Remote.isEmpty());
    EXPECT_EQ(Requests.size(), 1);
    EXPECT_EQ(Writes, 0);
}

TEST_F(ConvTransferTest, ShortEchoIsAPanelWriteError)
{
    Run(131, [](const QByteArray &p) { return Reply(p.mid(5, 30)); });
    EXPECT_EQ(Errors, QStringList{"9 Panel Write Error"});
}

TEST_F(ConvTransferTest, ReadRefusalAndShortAnswerAreReadErrors)
{
    Run(3, [](const QByteArray &) { return Hex("05 FF 02"); });
    EXPECT_EQ(Errors, QStringList{"10 Error Reading Panel"});
    Errors.clear();
    Line.Written.clear();
    // The block itself is complete, but 35 + 2 bytes are needed. Nothing is decoded from the
    // shorter answer.
    Run(3, [](const QByteArray &) { return Reply(QByteArray(35, '\0')); }); // no remote-module bytes
    EXPECT_EQ(Errors, QStringList{"10 Error Reading Panel"});
    EXPECT_TRUE(Panel.Decoded.isEmpty());
    EXPECT_EQ(Reads, 0);
}

// Each case spoils one request and lets the default answers carry the chain up to it. The index
// selects the block: in a write, 0 and 1 are the accounts, 2 the settings, 3 and 4 events, and 5
// to 7 the IDCs. A read has three event blocks, so its IDCs start at 6.
TEST_F(ConvTransferTest, DialerRefusalsEndTheChainWithTheBlocksError)
{
    const struct
    {
        int Operation;
        int RefusedRequest; // 0-based
        QByteArray Answer;
        QString Error;
    } cases[] = {
        {5, 1, Hex("05 FF 02"), "13 Error writing Dialer Account 2"},
        {5, 2, Hex("05 FF 02"), "12 Error writing Dialer settings"},
        {5, 6, Hex("05 FF 02"), "22 Error Writing IDC2"},
        {5, 8, Hex("05 FF 02"), "41 Error Writing NAC 1"},
        {5, 10, Hex("05 FF 02"), "94 Error Writing to NAC/IDC Restore Code"},
        {5, 12, Hex("05 FF 02"), "98 Error Writing LCD2"},
        {65, 5, Hex("05 FF 02"), "55 Error Reading System Event 3"},
        {65, 7, Hex("05 FF 02"), "62 Error reading IDC2"},
        {65, 11, Reply(QByteArray(0, '\0')), "95 Error Reading restore code "},
        {65, 13, Reply(QByteArray(16, '\0')), "100 Error Reading LCD 2"}, // one byte short
    };
    for (const auto &c : cases) {
        Errors.clear();
        Line.Written.clear();
        int n = 0;
        Run(c.Operation, [&](const QByteArray &) { return n++ == c.RefusedRequest ? c.Answer : QByteArray(); });
        EXPECT_EQ(Errors, QStringList{c.Error}) << c.Error.toStdString();
        // The refused request is the last one written: an error at index 5 leaves six frames and
        // nothing after them.
        EXPECT_EQ(Line.Written.size(), c.RefusedRequest + 1);
    }
    EXPECT_EQ(Writes + Reads, 0);
}

// A dialer write is acknowledged with 00 and refused with FF. The 07 is neither, so the third
// request ends the chain with no error and no completion.
TEST_F(ConvTransferTest, AnAcknowledgementOfNeitherKindEndsSilently)
{
    int n = 0;
    Run(5, [&](const QByteArray &) { return n++ == 2 ? Reply(Hex("07")) : QByteArray(); });
    EXPECT_TRUE(Errors.isEmpty());
    EXPECT_EQ(Line.Written.size(), 3);
    EXPECT_EQ(Writes, 0);
}

TEST_F(ConvTransferTest, OtherOperationsAreNotItsOwn)
{
    EXPECT_FALSE(Transfer.Start(129));
    EXPECT_FALSE(Transfer.Reply(66, Hex("05 00")));
    EXPECT_TRUE(Line.Written.isEmpty());
}

} // namespace
} // namespace qorv
