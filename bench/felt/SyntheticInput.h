#pragma once
// Keys as a user presses them, sent through the X server's test extension: the server delivers
// them to the focused window as it would a keyboard's.
#include "DamageWatch.h"

#include <QString>

#include <vector>
#include <map>

namespace qorv::felt {

class TSyntheticInput
{
public:
    // Empty Error when the server has the test extension and a keyboard map.
    explicit TSyntheticInput(TXConnection &X);
    QByteArray Error;

    // Presses and lets go the key of Keysym, the modifier keysyms held down around it; the time the
    // press left for the server. Empty Error when every keysym has a key.
    TClock::time_point Key(uint32_t Keysym, const std::vector<uint32_t> &Held = {});
    // Types Text, of letters, digits, spaces and dots, one key after another.
    void Type(const QString &Text);

private:
    void Send(uint8_t Type, uint32_t Keysym);

    TXConnection &FX;
    std::map<uint32_t, uint8_t> FKeycodes;
};

// The keysyms the benchmark uses.
namespace keys {
inline constexpr uint32_t Tab = 0xff09, Return = 0xff0d, Escape = 0xff1b, Home = 0xff50, Right = 0xff53,
                          Down = 0xff54, End = 0xff57, Control = 0xffe3, Alt = 0xffe9;
} // namespace keys

} // namespace qorv::felt
