#pragma once
// The connection commands' view of the addressable session manager: its state, the connection and
// the configuration jobs. TTovraSession is the real one over TTovraSessionManager and the panel set
// of the main window; the tests give a fake.
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace qorv {

class TPanelSet;
class TTovraPanel;
class TTovraSessionManager;

class ITovraSession
{
public:
    using TStep = std::function<void()>;
    using TDisplay = std::function<void(const QString &Text, bool Show)>;
    // The session states: 0 connecting, 1 connected, 2 disconnecting, 3 idle.
    enum { ssConnecting = 0, ssConnected = 1, ssDisconnecting = 2, ssIdle = 3 };

    virtual ~ITovraSession() = default;
    virtual int State() const = 0;
    virtual void SetState(int State) = 0;
    // The failure flag: set when a session result or a refusal ended the job.
    virtual bool ErrorSeen() const = 0;
    virtual bool PollTimerActive() const = 0;
    virtual void StopPollTimer() = 0;
    // Connects with the current panel and its read, mapping and diagnostics copies.
    virtual void ConnectToPanel(TStep AfterConnect, TDisplay Display) = 0;
    virtual void DisconnectFromPanel(TStep AfterDisconnect) = 0;
    // Ends a connection being made; the step and the job waiting for it never run.
    virtual void CancelConnect() = 0;
    virtual void WriteConfigurationToPanel(TStep Done) = 0;
    virtual void ReadConfigurationFromPanel(TStep Done) = 0;
    // The after-disconnect steps of messages 1036 and 1035.
    virtual void FinishJob() = 0;
    virtual void FinishRead() = 0;
    virtual void ClearReadDone() = 0;
    // Both member lists of the shared configured-item record.
    virtual void ClearConfiguredDeviceLists() = 0;
};

class TTovraSession : public ITovraSession
{
public:
    // Panels: where the four panel objects are looked up at every call (they come and go with the
    // panel activation, so the session never keeps one of its own). Before the set frees a panel,
    // the manager lets go of its pending steps.
    TTovraSession(TTovraSessionManager &Manager, TPanelSet &Panels);
    ~TTovraSession() override;

    int State() const override;
    void SetState(int State) override;
    bool ErrorSeen() const override;
    bool PollTimerActive() const override;
    void StopPollTimer() override;
    void ConnectToPanel(TStep AfterConnect, TDisplay Display) override;
    void DisconnectFromPanel(TStep AfterDisconnect) override;
    void CancelConnect() override;
    void WriteConfigurationToPanel(TStep Done) override;
    void ReadConfigurationFromPanel(TStep Done) override;
    void FinishJob() override;
    void FinishRead() override;
    void ClearReadDone() override;
    void ClearConfiguredDeviceLists() override;

private:
    class TSlot;
    void HoldPanels();

    TTovraSessionManager &FManager;
    TPanelSet &FPanels;
    // The owner of the session's place in the panel set's notice.
    QObject FHolder;
    std::unique_ptr<TSlot> FCurrent, FRead, FMapping, FDiagnostics;
};

} // namespace qorv
