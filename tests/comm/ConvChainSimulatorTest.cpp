// Whole conventional writes and reads of real panels through the simulator's conventional panel,
// over its pseudo-terminal at 9600 baud: what is written comes back when read, and the panel block
// faults end the job with their errors.
#include "PanelFixture.h"

#include "comm/Communication.h"
#include "comm/links/QtLines.h"
#include "panels/BromPanel.h"
#include "properties/PropComPort.h"
#include "properties/PropStatus.h"

#include "FakeClock.h"
#include "LinkFixture.h"
#include "PanelSim.h"
#include "ScopedSettings.h"

namespace qorv {
namespace {

using namespace test;

class ConvChainSimulatorTest : public PanelFixture
{
protected:
    void SetUp() override
    {
        PanelFixture::SetUp();
        ASSERT_TRUE(Sim.Started());
        Settings = std::make_unique<TScopedSettings>(QStringList{"ComPortDevice1=" + Sim.PtyPath()});
        ComPort.SetUseComPort(TNoYes::Yes);
        Comm = std::make_unique<TCommunication>(Port, Clock, ComPort, Status);
        Comm->MayCommunicate = [] { return true; };
        QObject::connect(Comm.get(), &TCommunication::Error, [this](int code, bool, const QString &) { Errors.append(code); });
        QObject::connect(Comm.get(), &TCommunication::ReadCompleted, [this] { ++Reads; });
        QObject::connect(Comm.get(), &TCommunication::WriteCompleted, [this] { ++Writes; });
        Clock.Advance(TCommunication::SetupPauseMs);
    }

    // Runs the job on the panel until it ends (a completion or an error).
    bool Run(TConvFamilyPanel &panel, int operation)
    {
        const int before = Reads + Writes + int(Errors.size());
        Comm->SetPanel(&panel);
        Comm->SetOperation(operation);
        Comm->Connect();
        return WaitUntil([&] { return Reads + Writes + int(Errors.size()) > before; }, 60000);
    }

    // The simulator's request lines that contain `what`, once `expected` of them have come (its
    // log is read as it arrives) or the deadline has passed.
    int Requests(const char *what, int expected)
    {
        const auto count = [&] { return int(Sim.Requests().filter(QLatin1String(what)).size()); };
        WaitUntil([&] { return count() >= expected; }, 5000);
        return count();
    }

    TPanelSim Sim{{QStringLiteral("--family"), QStringLiteral("conventional"), QStringLiteral("--baud"),
                   QStringLiteral("9600")}};
    std::unique_ptr<TScopedSettings> Settings;
    TFakeClock Clock;
    TSerialLine Port;
    TPropComPort ComPort{Dir.path()};
    TStatus Status;
    std::unique_ptr<TCommunication> Comm;
    QList<int> Errors;
    int Reads = 0;
    int Writes = 0;
};

TEST_F(ConvChainSimulatorTest, FirstFamilyWriteThenReadBringsTheConfigurationBack)
{
    const auto c = Open<TPanelKelmC>("C", DefaultKelmCPanelXml());
    ASSERT_TRUE(Sim.Control("set password " + c->PanelSettings().Passcode()));
    ASSERT_TRUE(Sim.Control("set model 10"));
    ASSERT_TRUE(Sim.Control("set remote 5 129"));
    c->IDCZoneAt(7).SetZone_Type(TZoneType::Supervisory_Latching);
    c->IDCZoneAt(7).SetNAC_Zone_4(TNoYes::Yes);
    c->NACZoneAt(4).SetOutput_Type(TOutputType::Temporal);
    c->PanelSettings().SetAux_Power_Reset(TNoYes::Yes);
    ASSERT_TRUE(Run(*c, 2));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.first();
    EXPECT_EQ(Writes, 1);
    // Panel block, accounts, settings, two system event blocks, 10 zones, 4 NACs, restore, 2 lines.
    constexpr int dialerWrites = 2 + 1 + 2 + 10 + 4 + 1 + 2;
    EXPECT_EQ(Requests("cmd 131 bank 1", dialerWrites), dialerWrites);
    EXPECT_EQ(Requests("cmd 131 bank 0", 1), 1);
    EXPECT_EQ(c->RemoteModule().Drimo1_A(), TRemoteModule::Present);
    EXPECT_EQ(c->RemoteModule().Holvo4_B(), TRemoteModule::Present);

    c->IDCZoneAt(7).SetZone_Type(TZoneType::Alarm_verified);
    c->IDCZoneAt(7).SetNAC_Zone_4(TNoYes::No);
    c->NACZoneAt(4).SetOutput_Type(TOutputType::Continuous);
    c->PanelSettings().SetAux_Power_Reset(TNoYes::No);
    ASSERT_TRUE(Run(*c, 3));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.first();
    EXPECT_EQ(Reads, 1);
    constexpr int dialerReads = 2 + 1 + 3 + 10 + 4 + 1 + 2;
    EXPECT_EQ(Requests("cmd 132 bank 1", dialerReads), dialerReads);
    // The read went into a copy of the panel; the user's panel is as it was.
    const std::unique_ptr<TConvFamilyPanel> read = Comm->TakeReadCopy();
    ASSERT_TRUE(read);
    auto &r = dynamic_cast<TPanelKelmC &>(*read);
    EXPECT_EQ(r.IDCZoneAt(7).Zone_Type(), TZoneType::Supervisory_Latching);
    EXPECT_EQ(r.IDCZoneAt(7).NAC_Zone_4(), TNoYes::Yes);
    EXPECT_EQ(r.NACZoneAt(4).Output_Type(), TOutputType::Temporal);
    EXPECT_EQ(r.PanelSettings().Aux_Power_Reset(), TNoYes::Yes);
    EXPECT_EQ(c->IDCZoneAt(7).Zone_Type(), TZoneType::Alarm_verified);
    EXPECT_EQ(c->PanelSettings().Aux_Power_Reset(), TNoYes::No);
}

TEST_F(ConvChainSimulatorTest, SecondFamilyWriteThenReadBringsTheConfigurationBack)
{
    const auto c = Open<TPanelBromC>("C", DefaultBromCPanelXml("DuntC"));
    ASSERT_TRUE(Sim.Control("set password " + c->PanelSettings().Passcode()));
    ASSERT_TRUE(Sim.Control("set model 11"));
    c->IDCZoneAt(10).SetCoder4(9);
    c->PanelSettings().SetDisable_Lockout(TDisableLockOut::loRemote_Disconnect);
    ASSERT_TRUE(Run(*c, 2));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.first();
    // Accounts, settings, two system event blocks, 10 zones, 4 NACs, 10 zone texts, 2 lines.
    constexpr int dialerWrites = 2 + 1 + 2 + 10 + 4 + 10 + 2;
    EXPECT_EQ(Requests("cmd 131 bank 1", dialerWrites), dialerWrites);
    c->IDCZoneAt(10).SetCoder4(1);
    c->PanelSettings().SetDisable_Lockout(TDisableLockOut::loNone);
    ASSERT_TRUE(Run(*c, 132));
    EXPECT_EQ(Reads, 1);
    const std::unique_ptr<TConvFamilyPanel> read = Comm->TakeReadCopy();
    ASSERT_TRUE(read);
    auto &r = dynamic_cast<TPanelBromC &>(*read);
    EXPECT_EQ(r.IDCZoneAt(10).Coder4(), 9);
    EXPECT_EQ(r.PanelSettings().Disable_Lockout(), TDisableLockOut::loRemote_Disconnect);
    EXPECT_EQ(c->IDCZoneAt(10).Coder4(), 1);
}

TEST_F(ConvChainSimulatorTest, PanelBlockFaults)
{
    const auto b = Open<TPanelKelmB>("B", DefaultKelmBPanelXml());
    ASSERT_TRUE(Sim.Control("set password " + b->PanelSettings().Passcode()));
    ASSERT_TRUE(Sim.Control("fault wrongecho cmd 131"));
    ASSERT_TRUE(Run(*b, 131));
    EXPECT_EQ(Errors, QList<int>{9});
    ASSERT_TRUE(Sim.Control("fault nack 2 cmd 132"));
    ASSERT_TRUE(Run(*b, 3));
    EXPECT_EQ(Errors, (QList<int>{9, 10}));
    EXPECT_EQ(Reads + Writes, 0);
}

} // namespace
} // namespace qorv
