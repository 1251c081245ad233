#pragma once
// The assembled program with project "Harbour" and its addressable PANEL1 current, and the panel
// simulator answering as PANEL1 (brand and password set): over TCP on 127.0.0.1 or, with the
// simulator's modem, through a pseudo-terminal. The user connects through the menus and buttons.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QRegularExpression>
#include <QTextEdit>

#include "LinkFixture.h"
#include "PanelSim.h"
#include "ProgramFixture.h"
#include "comm/TovraSessionManager.h"
#include "comm/windows/CommStatusForm.h"
#include "diagnostics/PanelStatus.h"
#include "ui/windows/replicas/ReplicaPageControl.h"
#include "ui/windows/replicas/ReplicaRegistry.h"

namespace qorv::test {

class TPanelSimProgram : public TProgramFixture
{
protected:
    explicit TPanelSimProgram(const QStringList &SimArguments = {}) : Sim(SimArguments) {}
    // The program started as Setup says.
    explicit TPanelSimProgram(THarnessSetup Setup) : TProgramFixture(std::move(Setup)) {}

    void SetUp() override
    {
        TProgramFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(Sim.Started());
        ASSERT_NO_FATAL_FAILURE(OpenProjectWithDetector());
        // A write gives the panel its level 2 password as the password of the next session.
        for (const char *name : {"Password", "Level_2_Password"})
            Panel().Panel().SetPropText(QLatin1String(name), QStringLiteral("1234"));
        ASSERT_TRUE(Sim.Control(QStringLiteral("set password 1234")));
        ASSERT_TRUE(Sim.Control(QStringLiteral("set brand 2")));
        TPanelStatus::Create().SetFileName(TovraFiles->PanelLoopStatusPath(QStringLiteral("PANEL1")));
    }
    void TearDown() override
    {
        if (Manager().State() != TTovraSessionManager::ssIdle) {
            Manager().DisconnectFromPanel({});
            WaitUntil([&] { return Manager().State() == TTovraSessionManager::ssIdle && !Manager().Link()->Connected(); });
        }
        TProgramFixture::TearDown();
    }

    TTovraPanel &Panel() { return *View().Panels().CurrentTovraPanel(); }
    TTovraSessionManager &Manager() { return *Window().Context().SessionManager(); }
    QString StatusLog() { return GetCommStatusForm().EventLog()->toPlainText(); }
    template <class W = QWidget>
    W *Control(const char *Name)
    {
        W *control = View().Replicas().Find<W>(QLatin1String(Name));
        EXPECT_TRUE(control) << Name;
        return control;
    }

    // The connection method chosen on the Communication page, as a click on its radio button.
    void ChooseMethod(TConnectionType Type)
    {
        ASSERT_TRUE(View().Replicas().Tovra()->ShowSheet(QStringLiteral("tsTovraCommunication")));
        auto *methods = Control<QGroupBox>("rgTovraConnectionMethod")->findChild<QButtonGroup *>();
        ASSERT_TRUE(methods);
        methods->button(int(Type))->click();
        ASSERT_EQ(Panel().Connection_Type(), Type);
    }
    // TCP/IP chosen on the Communication page, to the simulator on 127.0.0.1.
    void ChooseTcpIpToTheSimulator()
    {
        ASSERT_NO_FATAL_FAILURE(ChooseMethod(TConnectionType::ctTcpIp));
        for (const char *octet : {"IP2", "IP3"})
            Panel().TCPIP().SetPropText(QLatin1String(octet), QStringLiteral("0"));
        Panel().TCPIP().SetPropText(QStringLiteral("IP1"), QStringLiteral("127"));
        Panel().TCPIP().SetPropText(QStringLiteral("IP4"), QStringLiteral("1"));
        Panel().TCPIP().SetTCP_IP_Port(Sim.TcpPort());
    }
    // Communication > Connect; true once the session is open.
    bool ConnectFromTheMenu(int DeadlineMs = 10000)
    {
        Choose(QStringLiteral("TovraConnect"));
        return WaitUntil([&] { return Manager().State() == TTovraSessionManager::ssConnected; }, DeadlineMs);
    }
    // How many requests of a command the simulator has answered.
    int RequestCount(int Command)
    {
        return Sim.Requests().filter(QRegularExpression(QStringLiteral(" cmd %1 ").arg(Command))).size();
    }

    TPanelSim Sim;
};

} // namespace qorv::test
