#pragma once
// When the windows of one process were last painted, from the X server's damage events: every
// top-level window gets a damage object as it is made, and a window counts as the process's when
// it was made by the same client as a window that names the process (_NET_WM_PID). The window
// manager's frames are another client's, so its paints never count.
#include "XConnection.h"

#include <chrono>
#include <functional>
#include <optional>
#include <set>

namespace qorv::felt {

using TClock = std::chrono::steady_clock;

// What a wait saw: the last paint of the watched process and the window it was in.
struct TPaint
{
    TClock::time_point At;
    xcb_window_t Window = 0;
};

class TDamageWatch
{
public:
    // Empty Error when the server has the damage extension and the watch runs.
    explicit TDamageWatch(TXConnection &X);
    QByteArray Error;

    // The process whose windows count from now on.
    void Watch(uint32_t Pid);
    // Waits for the watched process's first paint after Since, then until Quiet has passed with
    // no paint while the process used under a twentieth of that time on its processors (CpuMs),
    // so that a pause in long work is not taken for its end. The last paint, or none by Deadline.
    std::optional<TPaint> LastPaint(TClock::time_point Since, std::chrono::milliseconds Quiet,
                                    const std::function<double()> &CpuMs, TClock::time_point Deadline);
    // Handles the events that arrived by Until.
    void Pump(TClock::time_point Until);

private:
    void Track(xcb_window_t Window);
    bool Counts(xcb_window_t Window);
    void Handle(xcb_generic_event_t *Event);

    TXConnection &FX;
    uint8_t FDamageEvent = 0;
    uint32_t FPid = 0;
    std::set<uint32_t> FWatchedClients;
    std::set<uint32_t> FOtherClients;
    std::optional<TPaint> FLastPaint;
};

} // namespace qorv::felt
