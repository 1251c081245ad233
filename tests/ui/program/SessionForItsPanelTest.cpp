// An addressable session is made for one panel and the place its settings lead to, in the assembled
// program against two panel simulators over TCP on 127.0.0.1: once the panel's settings lead
// elsewhere, its next job does not run over the open session. The session ends, the user is asked
// to connect, and the job runs where the settings lead; the first panel gets nothing but the
// disconnection.
#include <gtest/gtest.h>

#include "AddressableSession.h"

namespace qorv {
namespace {

using namespace test;

class SessionForItsPanel : public TAddressableSession
{
protected:
    void SetUp() override
    {
        TAddressableSession::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(Other.Started());
        ASSERT_TRUE(Other.Control(QStringLiteral("set password 1234")));
        ASSERT_TRUE(Other.Control(QStringLiteral("set brand 2")));
    }

    // The requests a simulator has answered since Since of them.
    static QStringList RequestsSince(TPanelSim &Of, qsizetype Since) { return Of.Requests().mid(Since); }

    TPanelSim Other;
};

TEST_F(SessionForItsPanel, AJobAfterTheSettingsLeadElsewhereEndsTheSessionAndAsksToConnect)
{
    ASSERT_TRUE(ConnectFromTheMenu()) << StatusLog().toStdString();
    // The panel's port now leads to the other simulator while the session to the first is open.
    Panel().TCPIP().SetTCP_IP_Port(Other.TcpPort());
    const qsizetype first = Sim.Requests().size();

    // Yes to connecting, No to overwriting the project's data.
    Harness.Prompter.Answers = {TPromptAnswer::Yes, TPromptAnswer::No};
    Choose(QStringLiteral("TovraReadFromPanel"));
    ASSERT_TRUE(WaitUntil([&] { return ShownTexts().contains(QStringLiteral("Overwrite QORV data with panel data?")); },
                          30000))
        << StatusLog().toStdString() << ShownTexts().join('|').toStdString();
    EXPECT_TRUE(ShownTexts().contains(QStringLiteral("Not connected to the panel, would you like to connect?")))
        << ShownTexts().join('|').toStdString();
    // The first simulator was only told the session ended; the read ran on the other.
    const QStringList toFirst = RequestsSince(Sim, first);
    EXPECT_EQ(toFirst.size(), toFirst.filter(QStringLiteral(" cmd 133 ")).size()) << toFirst.join('|').toStdString();
    EXPECT_EQ(toFirst.filter(QStringLiteral(" cmd 133 ")).size(), 1) << toFirst.join('|').toStdString();
    EXPECT_FALSE(Other.Requests().isEmpty());
    EXPECT_EQ(Manager().State(), TTovraSessionManager::ssConnected);
}

TEST_F(SessionForItsPanel, AJobOnTheSamePlaceRunsOverTheOpenSession)
{
    ASSERT_TRUE(ConnectFromTheMenu()) << StatusLog().toStdString();
    Harness.Prompter.Answers = {TPromptAnswer::No};
    Choose(QStringLiteral("TovraReadFromPanel"));
    ASSERT_TRUE(WaitUntil([&] { return ShownTexts().contains(QStringLiteral("Overwrite QORV data with panel data?")); },
                          30000))
        << StatusLog().toStdString() << ShownTexts().join('|').toStdString();
    EXPECT_FALSE(ShownTexts().contains(QStringLiteral("Not connected to the panel, would you like to connect?")));
    EXPECT_EQ(RequestCount(133), 0);
    EXPECT_TRUE(Other.Requests().isEmpty());
}

} // namespace
} // namespace qorv
