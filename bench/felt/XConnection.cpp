/*
 * Wraps an xcb connection and reads window properties through it. Each query sends its request and
 * blocks for the reply, which is freed before returning. Values and Text fetch raw properties,
 * Value takes the first of Values, and Shape combines them with the window's geometry into a
 * TWindowShape. A missing property or a failed request gives an empty result rather than an error.
 */
#include "XConnection.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace qorv::felt {

QByteArray TWindowShape::Spec() const
{
    // A maximised main window of 1024 by 720 gives "main:1024x720:max"; Title is left out.
    return QByteArray(Dialog ? "dialog:" : "main:") + QByteArray::number(Size.width()) + 'x'
           + QByteArray::number(Size.height()) + (Maximised ? ":max" : "");
}

TXConnection::TXConnection(const QByteArray &Display)
{
    int screen = 0;
    FConnection = xcb_connect(Display.constData(), &screen);
    // xcb_connect returns an object even on failure, so Ok() tests its error state and the
    // destructor still disconnects it.
    if (xcb_connection_has_error(FConnection))
        return;
    const xcb_setup_t *setup = xcb_get_setup(FConnection);
    FIdMask = setup->resource_id_mask;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
    // Steps to the screen that the display name selected; screen 0 takes no step.
    for (int i = 0; i < screen && it.rem; ++i)
        xcb_screen_next(&it);
    FRoot = it.data->root;
}

TXConnection::~TXConnection()
{
    if (FConnection)
        xcb_disconnect(FConnection);
}

xcb_atom_t TXConnection::Atom(const char *Name)
{
    // The 0 makes the server create an unknown name, so XCB_ATOM_NONE comes back only when the
    // request fails.
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(FConnection, xcb_intern_atom(FConnection, 0, uint16_t(std::strlen(Name)), Name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

std::vector<uint32_t> TXConnection::Values(xcb_window_t Window, const char *Property)
{
    std::vector<uint32_t> values;
    // The length 64 counts 4-byte units, so at most 64 values are read.
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        FConnection, xcb_get_property(FConnection, 0, Window, Atom(Property), XCB_GET_PROPERTY_TYPE_ANY, 0, 64), nullptr);
    if (reply && reply->format == 32) {
        const auto *data = static_cast<const uint32_t *>(xcb_get_property_value(reply));
        // The length is in bytes: 12 bytes give 3 values.
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

std::optional<uint32_t> TXConnection::Value(xcb_window_t Window, const char *Property)
{
    const std::vector<uint32_t> values = Values(Window, Property);
    return values.empty() ? std::nullopt : std::optional<uint32_t>(values.front());
}

QByteArray TXConnection::Text(xcb_window_t Window, const char *Property)
{
    QByteArray text;
    // 256 units of 4 bytes: text beyond 1024 bytes is cut off.
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        FConnection, xcb_get_property(FConnection, 0, Window, Atom(Property), XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr);
    if (reply && reply->format == 8)
        text = QByteArray(static_cast<const char *>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
    std::free(reply);
    return text;
}

TWindowShape TXConnection::Shape(xcb_window_t Window)
{
    TWindowShape shape;
    shape.Title = Text(Window, "_NET_WM_NAME");
    const std::vector<uint32_t> types = Values(Window, "_NET_WM_WINDOW_TYPE");
    shape.Dialog = std::find(types.begin(), types.end(), Atom("_NET_WM_WINDOW_TYPE_DIALOG")) != types.end();
    const std::vector<uint32_t> states = Values(Window, "_NET_WM_STATE");
    // A window maximised in one direction only does not count as maximised.
    shape.Maximised = std::find(states.begin(), states.end(), Atom("_NET_WM_STATE_MAXIMIZED_VERT")) != states.end()
                      && std::find(states.begin(), states.end(), Atom("_NET_WM_STATE_MAXIMIZED_HORZ")) != states.end();
    if (xcb_get_geometry_reply_t *geometry = xcb_get_geometry_reply(FConnection, xcb_get_geometry(FConnection, Window), nullptr)) {
        shape.Size = QSize(geometry->width, geometry->height);
        std::free(geometry);
    }
    return shape;
}

void TXConnection::Sync()
{
    // The server handles a connection's requests in order, so this reply proves the earlier ones
    // are done; its content is not needed.
    std::free(xcb_get_input_focus_reply(FConnection, xcb_get_input_focus(FConnection), nullptr));
}

} // namespace qorv::felt
