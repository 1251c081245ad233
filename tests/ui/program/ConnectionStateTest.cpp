// The addressable connection of the assembled program against the panel simulator over TCP on
// 127.0.0.1, as a user drives it from the menus: which communication commands are offered in each
// state, Project > Close while connected, the Communication Status window once the user closes it,
// the trace file of the Debug setting, and a status poll whose answer cannot be read.
#include <gtest/gtest.h>

#include <QFile>
#include <QStatusBar>
#include <QTest>

#include "PanelSimProgram.h"
#include "diagnostics/windows/FormDiagnostics.h"

namespace qorv {
namespace {

using namespace test;

// Which Communication commands the user can choose.
struct TOffered
{
    bool Connect, Disconnect, Read, Write;
    bool operator==(const TOffered &) const = default;
};

constexpr TOffered NotConnected{true, false, true, true};
constexpr TOffered Connected{false, true, true, true};

class ConnectionState : public TPanelSimProgram
{
protected:
    void SetUp() override
    {
        TPanelSimProgram::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NO_FATAL_FAILURE(ChooseTcpIpToTheSimulator());
    }

    TOffered Commands()
    {
        return {Offered(QStringLiteral("TovraConnect")), Offered(QStringLiteral("TovraDisconnect")),
                Offered(QStringLiteral("TovraReadFromPanel")), Offered(QStringLiteral("TovraWriteToPanel"))};
    }
    // The page's controls a user reaches: Connect, the connection-method choice, Read and Write.
    bool PageControlsEnabled()
    {
        bool enabled = true;
        for (const char *name : {"btnConnect", "rgTovraConnectionMethod", "btnReadFromPanel", "btnWriteToPanel"})
            enabled = enabled && Control(name)->isEnabled();
        return enabled;
    }
    // Write To Panel from the menu, the validation's warnings answered Yes; true once it is written.
    bool WriteFromTheMenu()
    {
        Harness.Prompter.Answers = {TPromptAnswer::Yes, TPromptAnswer::Yes};
        OnModalOf<ReportPreviewDialog>([](ReportPreviewDialog *Report) { Report->reject(); });
        Choose(QStringLiteral("TovraWriteToPanel"));
        return WaitUntil([&] { return StatusLog().contains(QStringLiteral("Write to panel complete")); }, 30000);
    }
};

TEST_F(ConnectionState, EachCommandIsOfferedWhenItCanWork)
{
    EXPECT_EQ(Commands(), NotConnected);
    EXPECT_TRUE(PageControlsEnabled());

    ASSERT_TRUE(ConnectFromTheMenu()) << StatusLog().toStdString();
    EXPECT_EQ(Commands(), Connected);

    Choose(QStringLiteral("TovraDisconnect"));
    ASSERT_TRUE(WaitUntil([&] { return RequestCount(133) == 1 && !Manager().Link()->Connected(); }));
    EXPECT_EQ(Commands(), NotConnected);
    EXPECT_TRUE(PageControlsEnabled());
}

TEST_F(ConnectionState, AConnectionThatCannotStartLeavesEveryCommandUsable)
{
    // As when the panel's mapping copy (".AMP") could not be opened.
    View().Panels().FreeMappingPanel();
    Choose(QStringLiteral("TovraConnect"));
    EXPECT_TRUE(StatusLog().contains(QStringLiteral("No Tovra Panel Selected"))) << StatusLog().toStdString();
    EXPECT_EQ(Manager().State(), TTovraSessionManager::ssIdle);
    EXPECT_EQ(Commands(), NotConnected);
    EXPECT_TRUE(PageControlsEnabled());
    EXPECT_EQ(Control<QAbstractButton>("btnConnect")->text(), QStringLiteral("Connect"));
}

TEST_F(ConnectionState, WithNoProjectOpenNoCommunicationIsOffered)
{
    Choose(QStringLiteral("mnuClose"));
    ASSERT_EQ(View().Panels().CurrentPanel(), nullptr);
    EXPECT_EQ(Commands(), (TOffered{false, false, false, false}));
}

TEST_F(ConnectionState, ProjectCloseWhileConnectedAsksAndDisconnectsFirst)
{
    ASSERT_TRUE(ConnectFromTheMenu()) << StatusLog().toStdString();

    Harness.Prompter.Answers = {TPromptAnswer::No};
    Choose(QStringLiteral("mnuClose"));
    EXPECT_EQ(ShownTexts(), QStringList{QStringLiteral("Do you want to disconnect from communication?")});
    EXPECT_EQ(Manager().State(), TTovraSessionManager::ssConnected);
    EXPECT_NE(View().Panels().CurrentPanel(), nullptr);

    Harness.Prompter.Answers = {TPromptAnswer::Yes};
    Choose(QStringLiteral("mnuClose"));
    ASSERT_TRUE(WaitUntil([&] { return View().Panels().CurrentPanel() == nullptr; }));
    EXPECT_EQ(RequestCount(133), 1);
    EXPECT_FALSE(Manager().Link()->Connected());
    EXPECT_EQ(Manager().State(), TTovraSessionManager::ssIdle);
    EXPECT_FALSE(Offered(QStringLiteral("TovraConnect")));
    EXPECT_FALSE(Offered(QStringLiteral("mnuSave")));
}

TEST_F(ConnectionState, TheStatusWindowStaysClosedOnceTheUserClosesIt)
{
    TCommStatusForm &status = GetCommStatusForm();
    // It belongs to the main window: a question or report opened later comes in front of it.
    EXPECT_EQ(status.parentWidget(), &Window());
    EXPECT_FALSE(status.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    const std::vector<std::pair<const char *, std::function<void()>>> closings = {
        {"its Close button", [&] { QTest::mouseClick(status.MultiButton(), Qt::LeftButton); }},
        {"the window manager", [&] { status.close(); }},
    };
    for (const auto &[how, close] : closings) {
        // After a write the window is shown again with its closing line.
        ASSERT_TRUE(WriteFromTheMenu()) << how << ' ' << ShownTexts().join('|').toStdString();
        ASSERT_TRUE(WaitUntil([&] { return status.isVisible() && status.Finished(); })) << how;
        close();
        RunPostedEvents();
        EXPECT_FALSE(status.isVisible()) << how;
    }
}

TEST_F(ConnectionState, TheTraceFileOfTheDebugSettingHoldsNoSecret)
{
    AddProgramSettings({QStringLiteral("Debug=1"), QStringLiteral("DisplayPacket=1")});
    ASSERT_TRUE(ConnectFromTheMenu()) << StatusLog().toStdString();
    // The packet dumps of DisplayPacket reach the Communication Status log.
    EXPECT_TRUE(StatusLog().contains(QStringLiteral("Received:")));
    Choose(QStringLiteral("TovraDisconnect"));
    ASSERT_TRUE(WaitUntil([&] { return RequestCount(133) == 1 && !Manager().Link()->Connected(); }));

    QFile file(Harness.AppFolder() + QStringLiteral("TovraComTrace.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString trace = QString::fromLatin1(file.readAll());
    for (const char *line : {"Connect via TCPIP", "Status Request", "Received:", "Terminate Communications"})
        EXPECT_TRUE(trace.contains(QLatin1String(line))) << line;
    // Initiate Session carries the password "1234" packed as 21 43 00 00: its bytes are masked.
    const QRegularExpression initiate(
        QStringLiteral("Initiate Session\r\n-?\\d{10}  \\[00\\]\\[08\\]\\[[0-9A-F]{2}\\]\\[86\\](\\[\\*\\*\\]){4}\r\n"));
    EXPECT_TRUE(initiate.match(trace).hasMatch()) << trace.toStdString();
    EXPECT_FALSE(trace.contains(QStringLiteral("[86][21][43]")));
}

TEST_F(ConnectionState, AStatusAnswerThatCannotBeReadIsReportedOnce)
{
    ASSERT_TRUE(ConnectFromTheMenu()) << StatusLog().toStdString();
    // From now on the panel answers the status request with one byte of its 65.
    ASSERT_TRUE(Sim.Control(QStringLiteral("answer 129 00")));
    bool opened = false;
    OnModalOf<TFormDiagnostics>([&](TFormDiagnostics *Diagnostics) {
        opened = true;
        // The polls come faster than the panel's refresh rate would have them.
        Manager().SetPollIntervalMs(50);
        const int before = RequestCount(129);
        EXPECT_TRUE(WaitUntil([&] { return RequestCount(129) >= before + 4; }, 20000));
        Diagnostics->reject();
    });
    Choose(QStringLiteral("mnuStatusDiagnostic"));
    ASSERT_TRUE(opened);
    EXPECT_EQ(ShownTexts().count(QStringLiteral("Stream read error")), 1) << ShownTexts().join('|').toStdString();
    EXPECT_EQ(Manager().State(), TTovraSessionManager::ssConnected);
    EXPECT_TRUE(Manager().PollTimerActive());
}

} // namespace
} // namespace qorv
