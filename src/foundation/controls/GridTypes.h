#pragma once
// The value types of the colour string grid's per-cell events.
#include <QFlags>

namespace qorv {

// Where a cell's bitmap goes.
enum TOrvelAlign {
    bLeft, bRight, bTop, bBottom, bLeftCenter, bRightCenter, bTopCenter, bBottomCenter,
    bTopLeft, bTopRight, bBottomLeft, bBottomRight
};

enum TTextAlign { tLeft, tCenter, tRight };

// The connector lines of the loop wiring map.
enum TUlmWireStyle {
    wsNONE, wsT, wsVERT_BAR, wsSIDEWAYS_T, wsSIDEWAYS_L, wsHORI_BAR, wsMULTI_LINK, wsEXPAND, wsSQUARE,
    wsT_NO_RIGHT, wsT_NO_BOTTOM, wsSIDEWAYS_T_NO_RIGHT, wsSIDEWAYS_T_NO_BOTTOM
};

// The parts of a bracket box that binds several rows together.
enum TUlmBindFlag { bsBOX_TOP = 0x1, bsBOX_MIDDLE = 0x2, bsBOX_BOTTOM = 0x4, bsEOL = 0x8 };
Q_DECLARE_FLAGS(TUlmBindStyle, TUlmBindFlag)

enum TGridDrawFlag { gdSelected = 0x1, gdFocused = 0x2, gdFixed = 0x4 };
Q_DECLARE_FLAGS(TGridDrawState, TGridDrawFlag)

} // namespace qorv

Q_DECLARE_OPERATORS_FOR_FLAGS(qorv::TUlmBindStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(qorv::TGridDrawState)
