// The dialer blocks written to and read from the simulator's conventional panel over a
// pseudo-terminal at 9600 baud: the addresses of each layout, the round trip through the panel's
// memory, refusals and link faults. The link's time is a fake clock; the bytes travel for real.
#include "comm/ConvJobPanel.h"
#include "comm/ConvTransfer.h"
#include "comm/links/QtLines.h"
#include "properties/PropStatus.h"

#include "ConvPanelFixture.h"
#include "FakeClock.h"
#include "LinkFixture.h"
#include "PanelSim.h"

#include <QRegularExpression>

namespace qorv {
namespace {

using namespace test;

// The dialer part of a write (operation 5) or a read (65) of a panel through the chains.
class TDialerJob
{
public:
    // FTransfer is built on FPanel, and members are initialised in the order they are declared,
    // whatever this list says, so FPanel has to stay declared before it.
    TDialerJob(TConvLink &link, TStatus &status, TConvFamilyPanel &panel) : FLink(link), FPanel(status), FTransfer(link, FPanel)
    {
        FPanel.SetPanel(&panel);
        // Heard while the job lives: the link outlives it.
        QObject::connect(&FLink, &TConvLink::ReplyReceived, &FTransfer,
                         [this](quint8 pending, const QByteArray &payload) { FTransfer.Reply(pending, payload); });
        // An error of the link is only noted and does not end the job: a bad frame is reported and
        // then sent for again. The link's Failed signal is what ends it.
        QObject::connect(&FLink, &TConvLink::ErrorReported, &FTransfer,
                         [this](int code, bool, const QString &text) { Errors.append({code, text}); });
        QObject::connect(&FLink, &TConvLink::Displayed, &FTransfer, [this](const QString &text) { Texts.append(text); });
        QObject::connect(&FLink, &TConvLink::Failed, &FTransfer, [this] { Ended = true; });
        // An error of the transfer itself, such as a refused block, is final, so it sets Ended as
        // well. No receiver object is needed here: FTransfer is the sender and dies with this job.
        QObject::connect(&FTransfer, &TConvTransfer::ErrorReported, [this](int code, const QString &text) {
            Errors.append({code, text});
            Ended = true;
        });
        QObject::connect(&FTransfer, &TConvTransfer::Displayed, [this](const QString &text) { Texts.append(text); });
        // Either completion sets both flags. The other ways to end set Ended alone, so Succeeded
        // tells a finished job from a broken one.
        for (const auto completed : {&TConvTransfer::WriteCompleted, &TConvTransfer::ReadCompleted})
            QObject::connect(&FTransfer, completed, [this] { Succeeded = Ended = true; });
    }

    // Progress arrives through the signals connected in the constructor, so a caller waits for
    // Ended before it looks at the results.
    void Start(bool write) { FTransfer.Start(write ? 5 : 65); }
    // What a read decoded: the copy of its panel.
    TConvFamilyPanel &ReadCopy() const { return *FPanel.ReadCopy(); }

    struct TError
    {
        int Code;
        QString Text;
    };
    QList<TError> Errors;
    QStringList Texts;
    bool Ended = false;
    bool Succeeded = false;

private:
    TConvLink &FLink;
    TConvJobPanel FPanel;
    TConvTransfer FTransfer;
};

// Simulator, serial line and link are shared by all jobs of one test, so a test can write with one
// job and read the panel's memory back with the next.
class ConvDialerSim : public ConvPanelFixture
{
protected:
    void SetUp() override
    {
        ConvPanelFixture::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test waits on a
        // simulator that is not there.
        ASSERT_TRUE(Sim.Started());
        Port.SetDevice(Sim.PtyPath());
        Port.SetBaudRate(9600);
        // No session is opened in these tests; the link is declared up by hand, since it ignores
        // frames while down.
        Link.SetUp(true);
    }

    // Runs the dialer write or read to its end (or its failure) over the link.
    std::unique_ptr<TDialerJob> Run(TConvFamilyPanel &panel, bool write)
    {
        // The connected lambdas hold the job's address, so it lives on the heap and only the
        // pointer is handed back.
        auto job = std::make_unique<TDialerJob>(Link, Status, panel);
        job->Start(write);
        // EXPECT, not ASSERT, because a function that returns a value cannot use ASSERT. The fake
        // clock stands still here, so the link's reply time-out does not end the wait.
        EXPECT_TRUE(WaitUntil([&] { return job->Ended; }, 30000));
        return job;
    }

    // Takes the addresses from the simulator's own request log, in the order received. The log
    // covers the whole test, so a test with several writes would see them all in one list.
    QList<int> WrittenAddresses()
    {
        static const QRegularExpression write(QStringLiteral("^request cmd 131 bank 1 address (\\d+)"));
        QList<int> out;
        for (const QString &line : Sim.Requests())
            if (const auto m = write.match(line); m.hasMatch())
                out.append(m.captured(1).toInt());
        return out;
    }

    TPanelSim Sim{{QStringLiteral("--family"), QStringLiteral("conventional"), QStringLiteral("--baud"),
                   QStringLiteral("9600")}};
    TFakeClock Clock;
    TSerialLine Port;
    // The link works on Port and Clock, so both are declared before it and destroyed after it.
    // 5000 is the reply time-out the silence case steps over.
    TConvLink Link{Port, Clock, 5000};
    TStatus Status;
};

TEST_F(ConvDialerSim, KelmAWritesItsBlocksThenReadsThemBack)
{
    const auto source = KelmA();
    Dress(ConvDialerObjectsOf(*source));
    const auto write = Run(*source, true);
    EXPECT_TRUE(write->Succeeded);
    EXPECT_EQ(write->Texts.last(), "DIALER Download Successful");
    // The comparison covers the order of the blocks as well as their addresses.
    EXPECT_EQ(WrittenAddresses(), (QList<int>{116, 140, 164, 196, 229, 260, 275, 290, 485, 488, 497, 606, 623}));
    // A second panel from the default XML: values that match the source can then only have come
    // through the panel's memory.
    const auto target = Open<TPanelKelmA>("KA2", DefaultKelmAPanelXml());
    const auto read = Run(*target, false);
    ASSERT_TRUE(read->Succeeded);
    EXPECT_EQ(read->Texts.last(), "DIALER Read Successful");
    ExpectSameDialer(ConvDialerObjectsOf(*source), ConvDialerObjectsOf(read->ReadCopy()));
}

TEST_F(ConvDialerSim, KelmAWithTheSecondDialerWritesItsBlocksThenReadsThemBack)
{
    const auto source = KelmA(true);
    Dress(ConvDialerObjectsOf(*source));
    EXPECT_TRUE(Run(*source, true)->Succeeded);
    EXPECT_EQ(WrittenAddresses(), (QList<int>{153, 177, 201, 233, 277, 321, 345, 369, 561, 569, 627, 644}));
    const auto target = Open<TPanelKelmA>("KA2", DefaultKelmAPanelXml());
    // The target comes from the default XML, so the dialer model is set on it by hand before the
    // read.
    target->PanelSettings().SetPropText("Dialer_Model", "BromDACT");
    const auto read = Run(*target, false);
    ASSERT_TRUE(read->Succeeded);
    // The dialer, accounts, zones and NACs come back; the system events are read into the
    // second-family twins, so they are compared by what a second write would send.
    const TConvDialerObjects from = ConvDialerObjectsOf(*source), to = ConvDialerObjectsOf(read->ReadCopy());
    for (const TConvDialerStep &s : ConvDialerWritePlan(TConvDialerLayout::KB, 3, 2))
        if (s.Block != TConvDialerBlock::SystemEvents1 && s.Block != TConvDialerBlock::SystemEvents2) {
            // Compares the bytes each step would send; the step's text names the block that
            // differs.
            EXPECT_EQ(EncodeConvDialerStep(from, s), EncodeConvDialerStep(to, s)) << s.Text.toStdString();
        }
}

TEST_F(ConvDialerSim, BromCWritesTenZoneTextsBeforeTheLCDLinesThenReadsThemBack)
{
    const auto source = BromC();
    Dress(ConvDialerObjectsOf(*source));
    EXPECT_TRUE(Run(*source, true)->Succeeded);
    const QList<int> written = WrittenAddresses();
    // Ten zone texts and two LCD lines make the 12 entries cut from the end of the list below.
    ASSERT_GE(written.size(), 12);
    QList<int> texts;
    // Texts lie 17 apart: zone 1 at 661, zone 2 at 678, zone 10 at 814. The LCD lines at 627 and
    // 644 lie lower but are written last, so the order is not that of the addresses.
    for (int z = 1; z <= 10; ++z)
        texts.append(661 + 17 * (z - 1));
    texts << 627 << 644;
    EXPECT_EQ(written.mid(written.size() - 12), texts);
    const auto target = Open<TPanelBromC>("BC2", DefaultBromCPanelXml("BromC"));
    const auto read = Run(*target, false);
    ASSERT_TRUE(read->Succeeded);
    ExpectSameDialer(ConvDialerObjectsOf(*source), ConvDialerObjectsOf(read->ReadCopy()));
}

TEST_F(ConvDialerSim, ARefusedBlockEndsTheJobWithItsOwnError)
{
    const auto panel = KelmA();
    ASSERT_TRUE(Sim.Control("fault nack 5 cmd 131"));
    const auto account = Run(*panel, true);
    ASSERT_EQ(account->Errors.size(), 1);
    EXPECT_EQ(account->Errors[0].Code, 12);
    EXPECT_EQ(account->Errors[0].Text, "Error writing Dialer Account 1");
    // One write request in the log: a refusal is a good answer, so the block is not sent again and
    // the next one is not tried.
    EXPECT_EQ(WrittenAddresses().size(), 1);
    EXPECT_FALSE(account->Succeeded);
}

TEST_F(ConvDialerSim, LinkFaultsEndTheWriteWithTransmissionFailed)
{
    // Codes lists the errors in order. Each of three bad answers is reported, 3 for the CRC or 4
    // for the size, then 2 as the request is given up. Silence is not retried and gives the 2
    // alone.
    struct
    {
        const char *Fault;
        QList<int> Codes;
    } cases[] = {
        {"fault badcrc always", {3, 3, 3, 2}},
        {"fault badlength always", {4, 4, 4, 2}},
        {"fault silence", {2}},
    };
    const auto panel = KelmA();
    for (const auto &c : cases) {
        ASSERT_TRUE(Sim.Control(c.Fault));
        const qsizetype before = Sim.Requests().size();
        // Lives for one turn of the loop, so its connections to the shared link are gone before
        // the next case reports errors.
        TDialerJob chain(Link, Status, *panel);
        chain.Start(true);
        // For the silence case, the request must have reached the simulator before the clock
        // moves; the bad-frame cases may already have ended by then.
        ASSERT_TRUE(WaitUntil([&] { return chain.Ended || Sim.Requests().size() > before; }));
        if (QLatin1String(c.Fault) == QLatin1String("fault silence"))
            Clock.Advance(5000); // the reply time-out
        ASSERT_TRUE(WaitUntil([&] { return chain.Ended; })) << c.Fault;
        QList<int> codes;
        for (const auto &e : chain.Errors)
            codes.append(e.Code);
        EXPECT_EQ(codes, c.Codes) << c.Fault;
        EXPECT_FALSE(chain.Succeeded);
        ASSERT_TRUE(Sim.Control("clear"));
    }
}

TEST_F(ConvDialerSim, DisconnectEndsTheWrite)
{
    const auto panel = KelmA();
    ASSERT_TRUE(Sim.Control("fault disconnect cmd 131"));
    TDialerJob chain(Link, Status, *panel);
    chain.Start(true);
    // The clock is not advanced, so the end has to come from the lost line and not from the reply
    // time-out.
    ASSERT_TRUE(WaitUntil([&] { return chain.Ended; }));
    ASSERT_FALSE(chain.Errors.isEmpty());
    EXPECT_EQ(chain.Errors.last().Code, 2);
    EXPECT_FALSE(chain.Succeeded);
}

} // namespace
} // namespace qorv
