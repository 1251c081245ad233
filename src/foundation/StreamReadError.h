#pragma once
// The failure of decoding an answer or record shorter than its layout, wherever one is decoded.

namespace qorv {

inline constexpr const char *StreamReadError = "Stream read error";

} // namespace qorv
