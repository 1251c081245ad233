/*
 * Sends keystrokes to an X server as fake key events. The constructor asks the server once for its
 * keyboard map and keeps a keysym-to-keycode table; Send looks up each keysym there, Key builds a
 * whole stroke from Send calls, and Type goes through Key. When the constructor stops early the
 * table stays empty, so later sends only set Error. The connection is held by reference and must
 * outlive the object.
 */
#include "SyntheticInput.h"

#include <xcb/xtest.h>

#include <cstdlib>

namespace qorv::felt {

TSyntheticInput::TSyntheticInput(TXConnection &X) : FX(X)
{
    xcb_connection_t *c = FX.Handle();
    const xcb_query_extension_reply_t *test = xcb_get_extension_data(c, &xcb_test_id);
    if (!test || !test->present) {
        Error = "the X server has no test extension";
        return;
    }
    const xcb_setup_t *setup = xcb_get_setup(c);
    const uint8_t first = setup->min_keycode;
    // Both ends are inclusive: keycodes 8 to 255 give 248.
    const uint8_t count = uint8_t(setup->max_keycode - setup->min_keycode + 1);
    xcb_get_keyboard_mapping_reply_t *map =
        xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, first, count), nullptr);
    if (!map) {
        Error = "the X server gave no keyboard map";
        return;
    }
    const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(map);
    // The unshifted keysym of each key: the first key that gives it wins.
    for (int key = 0; key < count; ++key)
        if (const xcb_keysym_t sym = syms[key * map->keysyms_per_keycode]; sym && !FKeycodes.count(sym))
            FKeycodes[sym] = uint8_t(first + key);
    // syms points into this reply, so it is freed only after the loop.
    std::free(map);
}

void TSyntheticInput::Send(uint8_t Type, uint32_t Keysym)
{
    // A keysym without a key sends nothing, but the rest of its stroke still goes out.
    const auto key = FKeycodes.find(Keysym);
    if (key == FKeycodes.end()) {
        Error = "no key gives keysym " + QByteArray::number(Keysym, 16);
        return;
    }
    xcb_test_fake_input(FX.Handle(), Type, key->second, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
}

TClock::time_point TSyntheticInput::Key(uint32_t Keysym, const std::vector<uint32_t> &Held)
{
    for (uint32_t held : Held)
        Send(XCB_KEY_PRESS, held);
    // Flushing the modifiers first keeps their sending out of the time returned.
    xcb_flush(FX.Handle());
    const TClock::time_point pressed = TClock::now();
    Send(XCB_KEY_PRESS, Keysym);
    Send(XCB_KEY_RELEASE, Keysym);
    // Released in reverse, so the modifier pressed first is let go last.
    for (auto held = std::rbegin(Held); held != std::rend(Held); ++held)
        Send(XCB_KEY_RELEASE, *held);
    xcb_flush(FX.Handle());
    return pressed;
}

void TSyntheticInput::Type(const QString &Text)
{
    // Latin-1 characters are their own keysyms.
    for (const QChar character : Text)
        Key(character.toLower().unicode());
}

} // namespace qorv::felt
