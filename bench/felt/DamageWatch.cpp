#include "DamageWatch.h"

#include <xcb/damage.h>

#include <poll.h>

#include <cstdlib>

namespace qorv::felt {

TDamageWatch::TDamageWatch(TXConnection &X) : FX(X)
{
    xcb_connection_t *c = FX.Handle();
    const xcb_query_extension_reply_t *damage = xcb_get_extension_data(c, &xcb_damage_id);
    if (!damage || !damage->present) {
        Error = "the X server has no damage extension";
        return;
    }
    FDamageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
    std::free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
    // Windows made later are seen as they are made; those there now are tracked at once.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, FX.Root(), XCB_CW_EVENT_MASK, &mask);
    if (xcb_query_tree_reply_t *tree = xcb_query_tree_reply(c, xcb_query_tree(c, FX.Root()), nullptr)) {
        const xcb_window_t *children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i)
            Track(children[i]);
        std::free(tree);
    }
    xcb_flush(c);
}

void TDamageWatch::Watch(uint32_t Pid)
{
    // The server gives a finished client's ids to the next one: what was learnt of clients ends.
    FPid = Pid;
    FWatchedClients.clear();
    FOtherClients.clear();
    FLastPaint.reset();
}

void TDamageWatch::Track(xcb_window_t Window)
{
    // Each drawing is reported as it happens: only its time is wanted. The server frees the
    // damage object with its window, whose id a later window may have again (a window manager's
    // frame takes the window from the root, so its end is not seen here).
    xcb_damage_create(FX.Handle(), xcb_generate_id(FX.Handle()), Window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
}

bool TDamageWatch::Counts(xcb_window_t Window)
{
    const uint32_t client = FX.ClientOf(Window);
    if (FWatchedClients.count(client))
        return true;
    if (FOtherClients.count(client))
        return false;
    const std::optional<uint32_t> pid = FX.Value(Window, "_NET_WM_PID");
    if (!pid)
        return false;
    (*pid == FPid ? FWatchedClients : FOtherClients).insert(client);
    return *pid == FPid;
}

void TDamageWatch::Handle(xcb_generic_event_t *Event)
{
    const uint8_t type = Event->response_type & 0x7f;
    if (type == XCB_CREATE_NOTIFY) {
        const auto *created = reinterpret_cast<xcb_create_notify_event_t *>(Event);
        if (created->parent == FX.Root())
            Track(created->window);
    } else if (type == FDamageEvent) {
        const TClock::time_point now = TClock::now();
        const xcb_window_t window = reinterpret_cast<xcb_damage_notify_event_t *>(Event)->drawable;
        if (FPid && Counts(window))
            FLastPaint = TPaint{now, window};
    }
    // Errors (a window gone before its damage object was made) are left alone.
}

void TDamageWatch::Pump(TClock::time_point Until)
{
    xcb_connection_t *c = FX.Handle();
    xcb_flush(c);
    for (;;) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(c)) {
            Handle(event);
            std::free(event);
        }
        xcb_flush(c);
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(Until - TClock::now()).count();
        if (left <= 0 || xcb_connection_has_error(c))
            return;
        pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
        ::poll(&fd, 1, int(left));
    }
}

std::optional<TPaint> TDamageWatch::LastPaint(TClock::time_point Since, std::chrono::milliseconds Quiet,
                                              const std::function<double()> &CpuMs, TClock::time_point Deadline)
{
    const double idleShare = 0.05;
    TClock::time_point quietFrom = Since;
    double cpuFrom = CpuMs();
    std::optional<TPaint> seen;
    for (;;) {
        if (TClock::now() >= Deadline)
            return std::nullopt;
        Pump(std::min(Deadline, seen ? quietFrom + Quiet : TClock::now() + Quiet));
        if (FLastPaint && FLastPaint->At >= Since && (!seen || FLastPaint->At != seen->At)) {
            seen = FLastPaint;
            quietFrom = seen->At;
            cpuFrom = CpuMs();
            continue;
        }
        if (!seen || TClock::now() < quietFrom + Quiet)
            continue;
        const double cpu = CpuMs();
        if (cpu - cpuFrom < idleShare * double(Quiet.count()))
            return seen;
        // Still working without painting: the quiet starts again.
        quietFrom = TClock::now();
        cpuFrom = cpu;
    }
}

} // namespace qorv::felt
