// The modem connection of the assembled program against the panel simulator's scripted modem on a
// pseudo-terminal: a panel that asks for a call back is hung up on and answered when it calls, and
// Disconnect hangs the modem up ("+++", "ATH0"), closes the port and says "Disconnected..." once.
#include <gtest/gtest.h>

#include "PanelSimProgram.h"
#include "comm/TovraDialerCommunication.h"
#include "ui/windows/replicas/ReplicaDragging.h"

namespace qorv {
namespace {

using namespace test;
using TDialerState = TTovraDialerCommunication::TState;

class ModemConnection : public TPanelSimProgram
{
protected:
    ModemConnection() : TPanelSimProgram({QStringLiteral("--modem")}) {}

    void SetUp() override
    {
        TPanelSimProgram::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        // The modem is the second serial port's device.
        ASSERT_NO_FATAL_FAILURE(AddProgramSettings({QStringLiteral("ComPortDevice2=") + Sim.PtyPath()}));
        ASSERT_NO_FATAL_FAILURE(ChooseMethod(TConnectionType::ctModem));
        Panel().Modem().SetPropText(QStringLiteral("Phone_Number"), QStringLiteral("5551234"));
    }

    TTovraDialerCommunication *Modem() { return dynamic_cast<TTovraDialerCommunication *>(Manager().Link()); }
    QStringList AtLog() { return Sim.Log().filter(QRegularExpression(QStringLiteral("^(at |escape)"))); }
    // Disconnect from the menu; true once the modem is on hook and its port closed.
    bool DisconnectFromTheMenu()
    {
        Choose(QStringLiteral("TovraDisconnect"));
        return WaitUntil([&] { return Modem()->State() == TDialerState::Idle; }, 15000);
    }
};

TEST_F(ModemConnection, DisconnectHangsUpTheDialledCall)
{
    ASSERT_TRUE(ConnectFromTheMenu(20000)) << StatusLog().toStdString();
    ASSERT_EQ(Modem()->State(), TDialerState::Connected);

    ASSERT_TRUE(DisconnectFromTheMenu()) << AtLog().join('|').toStdString();
    ASSERT_TRUE(WaitUntil([&] { return AtLog().contains(QStringLiteral("at ATH0")); }));
    EXPECT_EQ(AtLog(), (QStringList{"at ATZ", "at ATDT5551234", "escape", "at ATH0"}));
    EXPECT_EQ(RequestCount(133), 1);
    EXPECT_FALSE(Modem()->Connected());
    EXPECT_TRUE(View().ModemLight().TimerModemLight.isActive());
    // The modem's disconnection is said at once and not again when the panel's answer comes.
    ASSERT_TRUE(WaitUntil([&] { return Manager().State() == TTovraSessionManager::ssIdle; }));
    RunPostedEvents();
    EXPECT_EQ(StatusLog().split(u'\n').count(QStringLiteral("Disconnected...")), 1) << StatusLog().toStdString();
}

TEST_F(ModemConnection, APanelThatCallsBackIsAnsweredAndTheSessionGoesOn)
{
    ASSERT_TRUE(Sim.Control(QStringLiteral("modem callback on")));
    ASSERT_TRUE(ConnectFromTheMenu(30000)) << StatusLog().toStdString();
    EXPECT_EQ(Modem()->State(), TDialerState::CallbackConnected);
    EXPECT_EQ(AtLog(), (QStringList{"at ATZ", "at ATDT5551234", "escape", "at ATH0", "at AT&C1", "at ATS0=2",
                                    "at ATE1", "at ATA"}));
    for (const char *line : {"Waiting for callback", "Auto Answering . . .", "Answering call . . .", "Connected to PANEL1"})
        EXPECT_TRUE(StatusLog().contains(QLatin1String(line))) << line;
    // The session opened on the call back: the panel's status was read over it.
    EXPECT_GE(RequestCount(129), 1);

    ASSERT_TRUE(DisconnectFromTheMenu());
    EXPECT_FALSE(Modem()->Connected());
    EXPECT_FALSE(Modem()->CallbackFlag());
}

} // namespace
} // namespace qorv
