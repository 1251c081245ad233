#pragma once
// One connection to the X server the benchmark drives, with the few questions it asks of windows.
#include <QByteArray>
#include <QSize>

#include <xcb/xcb.h>

#include <optional>
#include <vector>

namespace qorv::felt {

// What the floor needs to know of a window: its kind, inner size, and whether it is maximised.
struct TWindowShape
{
    bool Dialog = false;
    QSize Size;
    bool Maximised = false;
    QByteArray Title;
    // "dialog:382x216" or "main:1024x720:max", as the floor program reads it.
    QByteArray Spec() const;
};

class TXConnection
{
public:
    explicit TXConnection(const QByteArray &Display);
    ~TXConnection();
    TXConnection(const TXConnection &) = delete;
    TXConnection &operator=(const TXConnection &) = delete;

    bool Ok() const { return FConnection && !xcb_connection_has_error(FConnection); }
    xcb_connection_t *Handle() const { return FConnection; }
    xcb_window_t Root() const { return FRoot; }
    // The part of a resource id that names the client that made it.
    uint32_t ClientOf(uint32_t Id) const { return Id & ~FIdMask; }

    xcb_atom_t Atom(const char *Name);
    // The 32-bit values of a window's property (CARDINAL, WINDOW or ATOM), empty when it has none.
    std::vector<uint32_t> Values(xcb_window_t Window, const char *Property);
    std::optional<uint32_t> Value(xcb_window_t Window, const char *Property);
    QByteArray Text(xcb_window_t Window, const char *Property);
    TWindowShape Shape(xcb_window_t Window);
    // Waits until the server has handled every request sent so far.
    void Sync();

private:
    xcb_connection_t *FConnection = nullptr;
    xcb_window_t FRoot = 0;
    uint32_t FIdMask = 0;
};

} // namespace qorv::felt
