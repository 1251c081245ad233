// TCommunication on real panels over an in-memory serial line and a fake clock: the set-up pause,
// the rights check, the status into the status holder and ".STA", the history into ".HST", the
// panel block into the panel, the settings it reads.
#include "PanelFixture.h"

#include "comm/Communication.h"
#include "comm/ConvHistoryFile.h"
#include "comm/JobHold.h"
#include "panels/BromPanel.h"
#include "properties/PropComPort.h"
#include "properties/PropStatus.h"

#include "FakeClock.h"
#include "LinkFixture.h"
#include "MemoryLink.h"
#include "ScopedSettings.h"
#include "TestFiles.h"

namespace qorv {
namespace {

using test::Hex;

// A status answer: model code, firmware 01 02 0A, revision 7, dialer version, jumper byte, zone 1
// byte 0x18, NAC 2 byte 0x02, S3 0x01.
QByteArray StatusPayload(int model, int dialer = 1, int jumper = 0x11)
{
    QByteArray payload(32, '\0');
    payload[0] = char(34);
    payload[1] = char(model);
    payload.replace(2, 3, Hex("01 02 0A"));
    payload[5] = char(7);
    payload[6] = char(dialer);
    payload[9] = char(jumper);
    payload[10] = char(0x18);
    payload[26] = char(0x02);
    payload[31] = char(0x01);
    return payload;
}

class CommunicationTest : public test::PanelFixture
{
protected:
    void SetUp() override
    {
        PanelFixture::SetUp();
        ComPort.SetUseComPort(TNoYes::Yes);
        ComPort.SetComPort(TComPort::COM2);
        Comm = std::make_unique<TCommunication>(Line, Clock, ComPort, Status);
        Comm->MayCommunicate = [this] { return Allowed; };
        QObject::connect(Comm.get(), &TCommunication::Error, [this](int code, bool, const QString &text) {
            Errors.append(QStringLiteral("%1 %2").arg(code).arg(text));
        });
        QObject::connect(Comm.get(), &TCommunication::Display, [this](const QString &text) { Displayed.append(text); });
        QObject::connect(Comm.get(), &TCommunication::ReportCompleted, [this] { ++Reports; });
        QObject::connect(Comm.get(), &TCommunication::ReadCompleted, [this] { ++Reads; });
        QObject::connect(Comm.get(), &TCommunication::StatusDecoded, [this](TStatus &) { ++Statuses; });
        Clock.Advance(TCommunication::SetupPauseMs);
    }

    // Answers each request: Initiate Session 00 01, status requests with `status`, bank-0 reads
    // with `block` and two remote-module bytes, history with `history` pages in turn.
    void Answer()
    {
        for (; Handled < Line.Written.size(); ++Handled) {
            const QByteArray p = ValidateFrame(Line.Written[Handled]).payload;
            ASSERT_GE(p.size(), 2);
            switch (quint8(p[1])) {
            case 0x86: Line.Deliver(ConvFrame(Hex("05 00 01"))); break;
            case 0x81: Line.Deliver(ConvFrame(StatusAnswer)); break;
            case 0x84: Line.Deliver(ConvFrame(char(Block.size() + 5) + Block + Hex("01 00"))); break;
            case 0x82: Line.Deliver(ConvFrame(History.isEmpty() ? Hex("04 00") : History.takeFirst())); break;
            default: break;
            }
        }
    }

    void Run(TConvFamilyPanel &panel, int operation)
    {
        Comm->SetPanel(&panel);
        Comm->SetOperation(operation);
        Comm->Connect();
        Answer();
    }

    test::TScopedSettings Settings;
    test::TFakeClock Clock;
    test::TMemorySerialLine Line;
    TPropComPort ComPort{Dir.path()};
    TStatus Status;
    std::unique_ptr<TCommunication> Comm;
    bool Allowed = true;
    QByteArray StatusAnswer = StatusPayload(5);
    QByteArray Block;
    QList<QByteArray> History;
    qsizetype Handled = 0;
    QStringList Errors;
    QStringList Displayed;
    int Reports = 0;
    int Reads = 0;
    int Statuses = 0;
};

TEST_F(CommunicationTest, SetUpConfiguresThePortAndPausesBeforeTheFirstJob)
{
    EXPECT_EQ(Line.Device(), "/dev/ttyS1");
    EXPECT_EQ(Line.BaudRate(), 9600);
    EXPECT_TRUE(Comm->IsLinkUp());
    const auto b = Open<TPanelKelmB>("B", DefaultKelmBPanelXml());
    Comm->SetPanel(b.get());
    Comm->SetOperation(129);
    Comm->SetupPort();
    Comm->Connect();
    EXPECT_TRUE(Line.Written.isEmpty());
    Clock.Advance(TCommunication::SetupPauseMs - 1);
    EXPECT_TRUE(Line.Written.isEmpty());
    Clock.Advance(1);
    ASSERT_EQ(Line.Written.size(), 1);
    EXPECT_EQ(quint8(ValidateFrame(Line.Written[0]).payload[1]), 0x86);
}

TEST_F(CommunicationTest, ADevicePathOfTheChoiceIsThePortOpened)
{
    ComPort.SetComPortPath("/dev/ttyUSB0");
    Comm->SetupPort();
    EXPECT_EQ(Line.Device(), "/dev/ttyUSB0");
    ComPort.SetComPortPath(QString());
    Comm->SetupPort();
    EXPECT_EQ(Line.Device(), "/dev/ttyS1");
}

TEST_F(CommunicationTest, AJobUsesThePortTheSettingsNameWhenItStarts)
{
    const auto b = Open<TPanelKelmB>("B", DefaultKelmBPanelXml());
    b->Dialer().SetPropText("Phone_Number", "5551234");
    Comm->SetPanel(b.get());
    Comm->SetOperation(129);
    const quint8 initiate = 0x86;
    const auto lastCommand = [&] { return quint8(ValidateFrame(Line.Written.last()).payload.at(1)); };

    // A direct-cable session on the port of the set-up.
    Comm->Connect();
    ASSERT_EQ(Line.Written.size(), 1);
    EXPECT_EQ(lastCommand(), initiate);
    EXPECT_TRUE(Line.IsOpen());

    // Another device chosen meanwhile: the old port is closed, the new one set up, then the job.
    ComPort.SetComPortPath("/dev/ttyUSB0");
    Comm->Connect();
    EXPECT_FALSE(Line.IsOpen());
    EXPECT_EQ(Line.Written.size(), 1);
    Clock.Advance(TCommunication::SetupPauseMs);
    EXPECT_EQ(Line.Device(), "/dev/ttyUSB0");
    ASSERT_EQ(Line.Written.size(), 2);
    EXPECT_EQ(lastCommand(), initiate);

    // The modem now (as for a first-family panel): it dials instead of talking on the cable.
    ComPort.SetUseComPort(TNoYes::No);
    Comm->Connect();
    Clock.Advance(2 * TCommunication::SetupPauseMs);
    EXPECT_EQ(Line.BaudRate(), 2400);
    EXPECT_EQ(Line.Written.last(), "ATDT5551234\r");
    EXPECT_EQ(Line.Written.size(), 3);
}

TEST_F(CommunicationTest, APortThatCannotBeOpenedEndsTheJobWithItsReason)
{
    const auto b = Open<TPanelKelmB>("B", DefaultKelmBPanelXml());
    Line.OpenError = "Cannot open /dev/ttyS1: Permission denied";
    Run(*b, 129);
    EXPECT_EQ(Errors, QStringList{"2 Cannot open /dev/ttyS1: Permission denied"});
    EXPECT_FALSE(Comm->IsWaiting());
}

TEST_F(CommunicationTest, ModemChoiceUsesTheModemRateAndKeepsTheLinkDown)
{
    ComPort.SetUseComPort(TNoYes::No);
    const auto b = Open<TPanelKelmB>("B", DefaultKelmBPanelXml());
    b->Dialer().SetPropText("Phone_Number", "5551234");
    Comm->SetPanel(b.get());
    Comm->SetupPort();
    EXPECT_EQ(Line.BaudRate(), 2400);
    EXPECT_FALSE(Comm->IsLinkUp());
    EXPECT_TRUE(Comm->HasDialerPhoneNumber());
    Comm->SetOperation(129);
    Comm->Connect();
    // The pause of the set-up above, then that of the set-up before dialling.
    Clock.Advance(2 * TCommunication::SetupPauseMs);
    EXPECT_EQ(Line.Written, QList<QByteArray>{"ATDT5551234\r"});
    EXPECT_TRUE(Displayed.contains("Dialing 5551234 . . .")) << Displayed.join('|').toStdString();
    EXPECT_FALSE(Comm->IsLinkUp());
}

TEST_F(CommunicationTest, ReplyTimeoutComesFromTheSetting)
{
    EXPECT_EQ(ConvReplyTimeoutMs(), 90000);
    test::TScopedSettings shorter({"ConvReplyTimeoutMs=1500"});
    EXPECT_EQ(ConvReplyTimeoutMs(), 1500);
    TCommunication comm(Line, Clock, ComPort, Status);
    comm.MayCommunicate = [] { return true; };
    QObject::connect(&comm, &TCommunication::Error, [this](int code, bool, const QString &text) {
        Errors.append(QStringLiteral("%1 %2").arg(code).arg(text));
    });
    const auto b = Open<TPanelKelmB>("B", DefaultKelmBPanelXml());
    comm.SetPanel(b.get());
    comm.SetOperation(129);
    Clock.Advance(TCommunication::SetupPauseMs);
    comm.Connect();
    Clock.Advance(1499);
    EXPECT_TRUE(Errors.isEmpty());
    Clock.Advance(1);
    EXPECT_EQ(Errors, QStringList{"2 Transmission Failed"});
}

TEST_F(CommunicationTest, WithoutTheRightNothingIsSent)
{
    const auto b = Open<TPanelKelmB>("B", DefaultKelmBPanelXml());
    Allowed = false;
    Run(*b, 129);
    Comm->MayCommunicate = nullptr; // unset refuses too
    Run(*b, 129);
    EXPECT_TRUE(Line.Written.isEmpty());
}

TEST_F(CommunicationTest, StatusGoesIntoTheHolderThePanelAndTheStatusFile)
{
    const auto b = Open<TPanelKelmB>("B", DefaultKelmBPanelXml());
    Run(*b, 129);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join('|').toStdString();
    EXPECT_EQ(Reports, 1);
    EXPECT_EQ(Statuses, 1);
    EXPECT_EQ(Status.Panel().Version(), "01.02.0A");
    EXPECT_EQ(Status.Panel().Dialer_Version(), "01.00.00");
    EXPECT_EQ(Status.Panel().Jumper(), "In");
    EXPECT_EQ(Status.Panel().Unattended_DownLoad(), "Enabled");
    EXPECT_EQ(Status.GetIDC(1).WaterFlow(), "Yes");
    EXPECT_EQ(Status.GetIDC(1).Trouble(), "Yes");
    EXPECT_EQ(Status.GetIDC(1).Alarm(), "No");
    EXPECT_EQ(Status.GetNAC(2).Shorted(), "Yes");
    EXPECT_EQ(Status.System().Remote_Disconnect(), "Yes");
    EXPECT_EQ(b->PanelSettings().Version(), "01.02.0A");
    EXPECT_EQ(b->PanelSettings().Revision_Level(), "7");
    const QByteArray saved = test::ReadBytes(Files->PanelStatusPath(b->GetPanelName()));
    EXPECT_TRUE(saved.contains("01.02.0A")) << saved.toHex().constData();
}

TEST_F(CommunicationTest, HistoryIsStoredInTheHistoryFile)
{
    const QByteArray record = Hex("03 0F 00 0E 05 97 0C 31");
    const auto b = Open<TPanelKelmB>("B", DefaultKelmBPanelXml());
    b->SetPanelName("B");
    History = {Hex("14 01") + record + record, Hex("0C 02") + record};
    Run(*b, 130);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join('|').toStdString();
    EXPECT_EQ(Displayed.last(), "Event History Read Successful") << Displayed.join('|').toStdString();
    EXPECT_EQ(Reports, 1);
    const TConvHistoryFile file(Files->PanelHistoryPath(b->GetPanelName()));
    ASSERT_EQ(file.RecordCount(), 3);
    const struct
    {
        const char *Name;
        const char *Value;
    } fields[] = {{"Date", "03/15/2001"}, {"Time", "14:05"}, {"State", "Activation"}, {"Code", "WaterFlow"},
                  {"ID", "12"}, {"Success", "Both"}, {"Delivery", "Account 1"}};
    for (const auto &f : fields)
        EXPECT_EQ(file.Attribute(3, f.Name), f.Value) << f.Name;

    const auto brom = Open<TPanelBromB>("C", DefaultBromBPanelXml("BromB"));
    brom->SetPanelName("C");
    StatusAnswer = StatusPayload(6);
    History = {Hex("0C 01") + record};
    Run(*brom, 130);
    EXPECT_EQ(TConvHistoryFile(Files->PanelHistoryPath("C")).Attribute(1, "Code"), "Alarm");
}

TEST_F(CommunicationTest, HistoryReadAgainKeepsEachRecordOnce)
{
    // The panel sends its whole history every time, newest first; two equal records of one read
    // are two events.
    const QByteArray older = Hex("03 0F 00 0E 05 97 0C 31");
    const QByteArray newer = Hex("03 0F 00 0E 06 97 0C 31");
    const auto b = Open<TPanelKelmB>("B", DefaultKelmBPanelXml());
    b->SetPanelName("B");
    History = {Hex("14 01") + older + older};
    Run(*b, 130);
    History = {Hex("14 01") + newer + older, Hex("0C 02") + older};
    Run(*b, 130);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join('|').toStdString();
    EXPECT_EQ(Reports, 2);
    const TConvHistoryFile file(Files->PanelHistoryPath("B"));
    QStringList times;
    for (int n = 1; n <= file.RecordCount(); ++n)
        times << file.Attribute(n, "Time");
    EXPECT_EQ(times, (QStringList{"14:06", "14:05", "14:05"}));
}

TEST_F(CommunicationTest, PanelBlockReadGoesIntoThePanel)
{
    const auto a = Open<TPanelKelmA>("A", DefaultKelmAPanelXml());
    StatusAnswer = StatusPayload(3);
    Block = QByteArray(35, '\0');
    Block[1] = char(0x80);
    Run(*a, 132);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join('|').toStdString();
    EXPECT_EQ(Reads, 1);
    EXPECT_EQ(Displayed.last(), "Panel Read Successful");
    // Into a copy of the panel, which the owner takes; the panel itself is as it was.
    const std::unique_ptr<TConvFamilyPanel> read = Comm->TakeReadCopy();
    ASSERT_TRUE(read);
    auto &r = dynamic_cast<TPanelKelmA &>(*read);
    EXPECT_EQ(r.IDCZoneAt(1).Zone_Type(), TZoneType::Monitor_nonLatching);
    EXPECT_EQ(r.RemoteModule().Brask_A(), TRemoteModule::Present);
    EXPECT_NE(a->IDCZoneAt(1).Zone_Type(), TZoneType::Monitor_nonLatching);
    EXPECT_FALSE(Comm->TakeReadCopy());
}

// A read whose panel block is still awaited, ended in each way a job can end early: the job is over,
// nothing of the read is kept, the log says how it ended, and the panel's late answer reaches
// nothing.
TEST_F(CommunicationTest, AReadEndedEarlyKeepsNothingAndSaysHow)
{
    struct TCase
    {
        const char *Name;
        std::function<void(std::unique_ptr<TPanelKelmA> &Panel)> End;
        const char *Line;
    };
    const auto other = Open<TPanelKelmA>("B", DefaultKelmAPanelXml());
    const TCase cases[] = {
        {"the panel goes", [](auto &Panel) { Panel->Releasing().Tell(); Panel.reset(); }, "Read from Panel cancelled"},
        {"another panel is set", [&](auto &) { Comm->SetPanel(other.get()); }, "Read from Panel cancelled"},
        {"hang up", [&](auto &) { Comm->HangUp(); }, "Read from Panel cancelled"},
        {"terminate", [&](auto &) { Comm->TerminateSession(); }, "Read from Panel cancelled"},
        {"refused", [&](auto &) { Line.Deliver(ConvFrame(Hex("05 FF 02"))); }, "Read from Panel failed"},
    };
    StatusAnswer = StatusPayload(3);
    Block = QByteArray(35, '\0');
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        auto a = Open<TPanelKelmA>("A", DefaultKelmAPanelXml());
        Displayed.clear();
        Comm->SetPanel(a.get());
        Comm->SetOperation(132);
        Comm->Connect();
        ASSERT_GE(Line.Written.size(), 1);
        Line.Deliver(ConvFrame(Hex("05 00 01")));
        Line.Deliver(ConvFrame(StatusAnswer));
        ASSERT_EQ(quint8(ValidateFrame(Line.Written.last()).payload[1]), 0x84);
        ASSERT_TRUE(Comm->JobRunning());
        c.End(a);
        EXPECT_FALSE(Comm->JobRunning());
        EXPECT_TRUE(Displayed.contains(c.Line)) << Displayed.join('|').toStdString();
        EXPECT_TRUE(Displayed.contains("QORV data unchanged"));
        Line.Deliver(ConvFrame(char(Block.size() + 5) + Block + Hex("01 00")));
        EXPECT_EQ(Reads, 0);
        EXPECT_FALSE(Comm->TakeReadCopy());
        Comm->SetPanel(nullptr);
        Line.Written.clear();
        Clock.Advance(TCommunication::SetupPauseMs);
    }
}

// A job whose panel answers in a way that neither leads on nor ends it (a refused or unknown answer
// at the session's start, the panel check or a later request) ends there and says it failed; a job
// that waits for the call back or ended with its result does not.
TEST_F(CommunicationTest, AJobStoppedByAnAnswerSaysItFailed)
{
    const QByteArray refused = Hex("05 FF 02");
    const QByteArray accepted = Hex("05 00 01");
    const QByteArray badRecord = Hex("0C 01 0D 0F 00 0E 05 97 0C 31"); // month 13
    struct TCase
    {
        const char *Name;
        int Operation;
        QList<QByteArray> Answers;
        const char *Line; // the line that says how the job ended; none where it did not fail
        bool GoesOn = false;
    };
    const TCase cases[] = {
        {"session refused", 129, {refused}, "Read Panel Status failed"},
        {"session in an unknown mode", 130, {Hex("05 00 03")}, "Read Panel History failed"},
        {"panel check refused", 132, {accepted, refused}, "Read from Panel failed"},
        {"no model", 129, {accepted, StatusPayload(255)}, "Read Panel Status failed"},
        {"status refused", 129, {accepted, StatusPayload(5), refused}, "Read Panel Status failed"},
        {"impossible history record", 130, {accepted, StatusPayload(5), badRecord}, "Read Panel History failed"},
        {"passcode changed", 4, {accepted, StatusPayload(5), Hex("05 00 00")}, nullptr},
        {"call back awaited", 129, {Hex("05 00 02")}, nullptr, true},
    };
    const auto b = Open<TPanelKelmB>("B", DefaultKelmBPanelXml());
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        Displayed.clear();
        Comm->SetPanel(b.get());
        Comm->SetOperation(c.Operation);
        Comm->Connect();
        for (const QByteArray &answer : c.Answers) {
            ASSERT_TRUE(Comm->IsWaiting());
            Line.Deliver(ConvFrame(answer));
        }
        EXPECT_EQ(Comm->JobRunning(), c.GoesOn);
        const QStringList failed = Displayed.filter(QStringLiteral(" failed"));
        if (c.Line)
            EXPECT_EQ(failed, QStringList{QLatin1String(c.Line)}) << Displayed.join('|').toStdString();
        else
            EXPECT_TRUE(failed.isEmpty()) << Displayed.join('|').toStdString();
        Comm->HangUp();
        Line.Written.clear();
    }
    EXPECT_EQ(Reports, 0);
}

// The port let go of (the addressable link took it over) is the direct cable's again at the next
// job: the panel's answers are heard.
TEST_F(CommunicationTest, ADirectJobAfterThePortWasLetGoIsAnswered)
{
    const auto b = Open<TPanelKelmB>("B", DefaultKelmBPanelXml());
    Comm->ClosePort();
    Run(*b, 129);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join('|').toStdString();
    EXPECT_EQ(Reports, 1);
    EXPECT_FALSE(Comm->JobRunning());
}

TEST_F(CommunicationTest, TerminateAndHangUpInDirectMode)
{
    const auto b = Open<TPanelKelmB>("B", DefaultKelmBPanelXml());
    int terminated = 0;
    QObject::connect(Comm.get(), &TCommunication::Terminated, [&] { ++terminated; });
    Comm->SetPanel(b.get());
    Comm->TerminateSession();
    ASSERT_EQ(Line.Written.size(), 1);
    EXPECT_EQ(Line.Written[0], Hex("7E 04 85 0D E9 7E"));
    Line.Deliver(ConvFrame(Hex("05 00 00")));
    EXPECT_EQ(terminated, 1);
    EXPECT_TRUE(Comm->IsLinkUp());
    Comm->HangUp();
    EXPECT_EQ(Displayed.last(), "Hang Up");
    EXPECT_EQ(Line.Written.size(), 1);
    EXPECT_TRUE(Comm->IsLinkUp());
    // The port is let go; the next job opens it again.
    EXPECT_FALSE(Line.IsOpen());
    Comm->ClosePort();
    EXPECT_FALSE(Comm->IsLinkUp());
    EXPECT_FALSE(Line.IsOpen());
}

// Hang Up during a job, then the next job, which waits for the port's pause: the panel's late answer
// to the Terminate belongs to the job hung up. It neither ends the new job nor hangs up under it.
TEST_F(CommunicationTest, TheAnswerToAnEndedJobsTerminateEndsNoLaterJob)
{
    const auto b = Open<TPanelKelmB>("B", DefaultKelmBPanelXml());
    int terminated = 0;
    QObject::connect(Comm.get(), &TCommunication::Terminated, [&] { ++terminated; });
    Comm->SetPanel(b.get());
    Comm->SetOperation(130);
    Comm->Connect();
    ASSERT_TRUE(Comm->JobRunning());
    Comm->TerminateSession();
    EXPECT_TRUE(Displayed.contains("Read Panel History cancelled")) << Displayed.join('|').toStdString();
    Comm->SetupPort();
    Comm->SetOperation(132);
    Comm->Connect();
    ASSERT_TRUE(Comm->JobRunning());
    const qsizetype sent = Line.Written.size();
    Line.Deliver(ConvFrame(Hex("05 00 00")));
    EXPECT_EQ(terminated, 0);
    EXPECT_TRUE(Comm->JobRunning());
    Clock.Advance(TCommunication::SetupPauseMs);
    ASSERT_GT(Line.Written.size(), sent);
    const QByteArray request = ValidateFrame(Line.Written.last()).payload;
    ASSERT_GE(request.size(), 2);
    EXPECT_EQ(quint8(request[1]), 0x86); // Initiate Session
    EXPECT_TRUE(Comm->JobRunning());
}

// A reply wait that ran out behind a question about the job still counts: the job runs, and Yes ends
// it as the user's Hang Up does, with a Terminate, as cancelled and not as failed.
TEST_F(CommunicationTest, AWaitThatRanOutBehindAQuestionStillRuns)
{
    const auto b = Open<TPanelKelmB>("B", DefaultKelmBPanelXml());
    Comm->SetPanel(b.get());
    Comm->SetOperation(129);
    Comm->Connect();
    ASSERT_TRUE(Comm->IsWaiting());
    {
        const TJobHold::TScope question;
        Clock.Advance(ConvReplyTimeoutMs() + 1);
        EXPECT_TRUE(Comm->IsWaiting());
        EXPECT_TRUE(Comm->JobRunning());
        const qsizetype sent = Line.Written.size();
        Comm->CancelJob();
        ASSERT_GT(Line.Written.size(), sent);
        const QByteArray request = ValidateFrame(Line.Written[sent]).payload;
        ASSERT_GE(request.size(), 2);
        EXPECT_EQ(quint8(request[1]), 0x85); // Terminate Communication
    }
    test::RunPostedEvents();
    Clock.Advance(ConvReplyTimeoutMs() + 1);
    EXPECT_FALSE(Comm->JobRunning());
    EXPECT_TRUE(Displayed.contains("Read Panel Status cancelled")) << Displayed.join('|').toStdString();
    EXPECT_FALSE(Displayed.contains("Read Panel Status failed")) << Displayed.join('|').toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join('|').toStdString();
}

} // namespace
} // namespace qorv
