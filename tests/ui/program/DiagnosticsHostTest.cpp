// The diagnostics window opened from the assembled program: its Connect button reaches the main
// window's connection commands, and it follows their communication controls and status texts.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "../windows/ProjectWindowFixture.h"
#include "ModalDriver.h"
#include "diagnostics/windows/FormDiagnostics.h"
#include "ui/connection/ConnectionController.h"
#include "ui/program/MainWindowDiagnosticsHost.h"
#include "ui/program/ProgramAssembly.h"
#include "ui/windows/MainWindowConnection.h"
#include "ui/windows/PanelWindowLauncher.h"

namespace qorv {
namespace {

// Each test opens a one-panel project and selects that panel, then works on the diagnostics window
// from inside a callback, since the window is modal and is gone once the menu command returns.
class DiagnosticsFromMainWindow : public test::TProjectWindowFixture
{
protected:
    void SetUp() override
    {
        OpenProject({{TPanelType::RuvoA, QStringLiteral("PANEL1")}});
        Select(QStringLiteral("PANEL1"));
    }
    TMainWindowConnection &Connection() { return Harness.Window().Connection(); }
    TConnectionController &Controller() { return Connection().Controller(); }

    // Runs Inside on the diagnostics window opened from "Status / Diagnostic", then closes it.
    void WithDiagnosticsWindow(const std::function<void(TFormDiagnostics &Window)> &Inside)
    {
        bool opened = false;
        // Has to be registered before the menu click below, which does not return until the modal
        // window closes. Inside runs while the window is up, and reject() then lets the click
        // return.
        test::OnModalOf<TFormDiagnostics>([&](TFormDiagnostics *Window) {
            opened = true;
            Inside(*Window);
            Window->reject();
        });
        Harness.Window().PanelWindows().mnuStatusDiagnosticClick();
        // Without this check a window that never came would skip Inside, and with it whatever the
        // test expects in there.
        EXPECT_TRUE(opened);
    }
};

// A copy of the window's state, so that it can be compared after the window has closed.
struct TSeen
{
    bool Pages, Connect, Refresh;
    QString Caption;
};

TSeen Seen(TFormDiagnostics &Window)
{
    // True only if all three refresh buttons are enabled; one disabled button makes it false.
    bool refresh = true;
    for (int i = 0; i < 3; ++i)
        refresh = refresh && Window.btnRefresh(i)->isEnabled();
    // The values follow the field order of TSeen. The first three are all bool, so a swap would
    // still compile.
    return {Window.pcDiagnostics()->isEnabled(), Window.btnConnect()->isEnabled(), refresh,
            Window.btnConnect()->text()};
}

TEST_F(DiagnosticsFromMainWindow, TheWindowFollowsTheCommunicationControlsAndTexts)
{
    const TProgramAssembly assembly(Harness.Window());
    ASSERT_TRUE(View().Panels().DiagnosticsPanel());
    // Both start with everything false and an empty caption, so the caption checks below tell a
    // real reading from one never taken.
    TSeen connecting{}, reset{};
    QString status;
    WithDiagnosticsWindow([&](TFormDiagnostics &Window) {
        Controller().TovraCommunicationDisplayInfo(QStringLiteral("Dialing..."), false);
        status = Window.lblCommStatusValue()->text();
        Controller().ShowConnecting();
        connecting = Seen(Window);
        Controller().ResetToDisconnected();
        reset = Seen(Window);
    });
    EXPECT_EQ(status, QStringLiteral("Dialing..."));
    EXPECT_FALSE(connecting.Pages || connecting.Connect || connecting.Refresh);
    EXPECT_EQ(connecting.Caption, QStringLiteral("Disconnect"));
    EXPECT_TRUE(reset.Pages && reset.Connect && reset.Refresh);
    EXPECT_EQ(reset.Caption, QStringLiteral("Connect"));
}

TEST_F(DiagnosticsFromMainWindow, ConnectGoesToTheConnectionCommands)
{
    const TProgramAssembly assembly(Harness.Window());
    ITovraSession &session = Controller().Session();
    int state = -1;
    WithDiagnosticsWindow([&](TFormDiagnostics &Window) {
        // While a connection is being made, its Disconnect ends it.
        session.SetState(ITovraSession::ssConnecting);
        Window.ConnectClick();
        // Read before the session is put back to idle by the test itself, so the value shows what
        // ConnectClick did.
        state = session.State();
        session.SetState(ITovraSession::ssIdle);
    });
    EXPECT_EQ(state, ITovraSession::ssIdle);
}

TEST_F(DiagnosticsFromMainWindow, TheHostSeesTheMainWindowsPanelsAndUser)
{
    TMainWindowDiagnosticsHost host(Harness.Window());
    EXPECT_EQ(host.CurrentPanel(), View().Panels().CurrentTovraPanel());
    EXPECT_EQ(host.DiagnosticsCopy(), View().Panels().DiagnosticsPanel());
    // Rules out that the first comparison held merely because both sides were null.
    EXPECT_NE(host.CurrentPanel(), nullptr);
    EXPECT_EQ(host.UserAuthority(), TAuthority::Administrator);
}

TEST_F(DiagnosticsFromMainWindow, TheAssemblysEndLeavesTheConnectionAlone)
{
    // How many of the two signals the diagnostics window follows were heard (what was, is cut).
    const auto cut = [this] {
        // With a null receiver, disconnect cuts every connection of the signal and returns true if
        // there was one, so the sum is 0 to 2. Counting therefore removes what it counts.
        return int(QObject::disconnect(&Connection(), &TMainWindowConnection::DiagnosticsControlsChanged, nullptr, nullptr))
               + int(QObject::disconnect(&Connection(), &TMainWindowConnection::DiagnosticsCommStatusChanged, nullptr,
                                         nullptr));
    };
    {
        const TProgramAssembly assembly(Harness.Window());
        EXPECT_EQ(cut(), 2);
    }
    {
        // A second assembly is needed because the count above cut the first one's connections.
        // This one is left connected, so the final 0 comes from its destruction.
        const TProgramAssembly assembly(Harness.Window());
    }
    EXPECT_EQ(cut(), 0);
}

} // namespace
} // namespace qorv
