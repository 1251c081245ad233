#pragma once
// Fakes of the session and the main window for the connection commands.
#include "panels/TovraPanel.h"
#include "ui/connection/ConnectionController.h"

#include <QStringList>

namespace qorv::test {

class TFakeTovraSession : public ITovraSession
{
public:
    int CurrentState = ssIdle;
    bool Error = false;
    bool Polling = false;
    QStringList Calls;
    // Each is empty until the matching request has been made. Done is shared by reading and
    // writing, so a second job replaces the step of the first.
    TStep AfterConnect, AfterDisconnect, Done;
    TDisplay Display;

    int State() const override { return CurrentState; }
    // Not logged in Calls; a test checks CurrentState instead.
    void SetState(int State) override { CurrentState = State; }
    bool ErrorSeen() const override { return Error; }
    bool PollTimerActive() const override { return Polling; }
    void StopPollTimer() override { Calls << "stop polling"; Polling = false; }
    void ConnectToPanel(TStep After, TDisplay Show) override
    {
        Calls << "connect";
        AfterConnect = std::move(After);
        Display = std::move(Show);
    }
    void DisconnectFromPanel(TStep After) override
    {
        Calls << "disconnect";
        AfterDisconnect = std::move(After);
    }
    void CancelConnect() override { Calls << "cancel connect"; }
    void WriteConfigurationToPanel(TStep Step) override
    {
        Calls << "write";
        Done = std::move(Step);
    }
    void ReadConfigurationFromPanel(TStep Step) override
    {
        Calls << "read";
        Done = std::move(Step);
    }
    void FinishJob() override { Calls << "finish job"; }
    void FinishRead() override { Calls << "finish read"; }
    void ClearReadDone() override { Calls << "clear read done"; }
    void ClearConfiguredDeviceLists() override { Calls << "clear lists"; }
};

// One object serves both as window and as prompter, so notices and window texts share a single
// ordered log.
class TFakeConnectionWindow : public IConnectionWindow, public TCollectingPrompter
{
public:
    TCommControls Controls;
    bool Visitor = false;
    // Indexed by the value of TFloating. The mixed start lets a test tell a true restore from
    // showing everything.
    bool Visible[3] = {true, false, true};
    bool HelpPane = true;
    QStringList Calls;
    QList<int> Posted;
    // Not owned: a test points these at panels that must live as long as the controller uses them.
    // A null Current means that there is no current panel.
    TTovraPanel *Current = nullptr, *Read = nullptr, *Mapping = nullptr;

    void ApplyControls(const TCommControls &State) override { Controls = State; }
    bool IsVisitor() override { return Visitor; }
    bool FloatingVisible(TFloating Window) override { return Visible[int(Window)]; }
    void SetFloatingVisible(TFloating Window, bool Shown) override { Visible[int(Window)] = Shown; }
    void SetUndockedHelpPaneVisible(bool Shown) override { HelpPane = Shown; }
    // The first argument is dropped, so tests cannot see it.
    void Information(const QString &, const QString &Text) override { Calls << "message " + Text; }
    void TellLater(const QString &Text) override { Calls << "later " + Text; }
    void SetStatusText(const QString &Text) override { Calls << "status " + Text; }
    void AddCommStatusLine(const QString &Text) override { Calls << "line " + Text; }
    void FinishCommStatus(const QString &Text) override { Calls << "closing " + Text; }
    void ShowDiagnosticsCommStatus(const QString &Text) override { Calls << "diagnostics " + Text; }
    void Post(MainMsg Msg) override { Posted << int(Msg); }
    TTovraPanel *CurrentTovraPanel() override { return Current; }
    TTovraPanel *ReadPanel() override { return Read; }
    TTovraPanel *MappingPanel() override { return Mapping; }
    bool HasCurrentPanel() override { return Current != nullptr; }
    void ShowConnectionSettings(int Type) override { Calls << QStringLiteral("settings %1").arg(Type); }
    void SelectPanelNode(int Code) override { Calls << QStringLiteral("node %1").arg(Code); }
};

} // namespace qorv::test
