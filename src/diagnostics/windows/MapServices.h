#pragma once
// What the loop map window needs from the layers around it: the session's mapping upload and its
// declined connections (IMapSession, over the session manager), and the main window's user, help,
// device configuration window and the mismatch window (IMapHost, set by the main window; a
// stand-in until it is).
#include "foundation/IPrompter.h"
#include "panels/PropDevice.h"
#include "properties/PropertyType.h"

#include <QString>

#include <exception>
#include <functional>

namespace qorv {

class TTovraPanel;
class TTovraSessionManager;

// Runs a window's handler; a failure is told as an error under Caption instead of reaching the
// event loop.
inline void RunGuarded(const std::function<void()> &Step, IPrompter &Prompter, const QString &Caption)
{
    try {
        Step();
    } catch (const std::exception &e) {
        Prompter.Error(Caption, QString::fromUtf8(e.what()));
    }
}

class IMapSession
{
public:
    virtual ~IMapSession() = default;
    // Reads the mapping data of the panel into Actual (Expected being the project's panel); Done runs
    // when the upload completed, never when the session refused it.
    virtual void UploadMapping(TTovraPanel &Expected, TTovraPanel &Actual, std::function<void()> Done) = 0;
    // While held, the status window closing or the user declining to connect is said to no one: the
    // map window holds it while it is open, for its uploads. Each hold is ended by one release.
    virtual void HoldConnectDeclined(bool Hold) = 0;
    // A line in the Communication Status window's log.
    virtual void AddCommStatusLine(const QString &Text) = 0;
};

// The session manager as the map window sees it. Its panel slots are the main window's current
// panel and loop-mapping copy, set when it connects: the same two panels the map shows.
class TSessionManagerMapping : public IMapSession
{
public:
    explicit TSessionManagerMapping(TTovraSessionManager &Manager) : FManager(Manager) {}
    void UploadMapping(TTovraPanel &Expected, TTovraPanel &Actual, std::function<void()> Done) override;
    void HoldConnectDeclined(bool Hold) override;
    void AddCommStatusLine(const QString &Text) override;

private:
    TTovraSessionManager &FManager;
};

class IMapHost
{
public:
    virtual ~IMapHost() = default;
    virtual TAuthority UserAuthority() = 0;
    virtual void OpenHelpContext(int Context) = 0;
    // The device configuration window's device-type check of a Wexo_M02 device while that window
    // exists; empty otherwise.
    virtual TBeforeChangeEvent<TDeviceTypes> ConfigDeviceTypeCheck() = 0;
    // Shows the device mismatch window modally for the two panels and the loop.
    virtual void ShowMismatches(TTovraPanel &Actual, TTovraPanel &Expected, int Loop) = 0;
};

// Stands in for the main window where there is none (the map's own tests): an administrator, no
// help file, no device configuration window, and no mismatch window; it keeps the last help
// context and the last mismatch request instead.
class TMapHostStandIn : public IMapHost
{
public:
    struct TMismatchRequest
    {
        TTovraPanel *Actual = nullptr;
        TTovraPanel *Expected = nullptr;
        int Loop = 0;
    };

    TAuthority Authority = TAuthority::Administrator;
    int LastHelpContext = 0;
    TMismatchRequest LastMismatches;

    TAuthority UserAuthority() override { return Authority; }
    void OpenHelpContext(int Context) override { LastHelpContext = Context; }
    TBeforeChangeEvent<TDeviceTypes> ConfigDeviceTypeCheck() override { return {}; }
    void ShowMismatches(TTovraPanel &Actual, TTovraPanel &Expected, int Loop) override
    {
        LastMismatches = {&Actual, &Expected, Loop};
    }
};

} // namespace qorv
