// Where the furniture of every level stands, in room pixels: the power slider in the
// bottom-left column and the row of the result panel's buttons.
#pragma once

#include "platform/math/geometry.h"

namespace flagshot::layout {

inline constexpr double kSliderX = 64;
inline constexpr double kBoardY = 1558;  // the board's origin: the middle of its bottom edge
// The drag band: the knob follows a held touch strictly between these heights, so a finger
// (on whole pixels) puts it from kKnobTop (full power) down to kKnobBottom.
inline constexpr double kDragTop = 1280;
inline constexpr double kDragBottom = 1557;
inline constexpr double kKnobTop = kDragTop + 1, kKnobBottom = kDragBottom - 1;
inline constexpr double kFineStep = 0.5;  // what a fine button moves the knob
inline constexpr Vec2 kFineUp{kSliderX, 1256};
inline constexpr Vec2 kFineDown{kSliderX, 1582};
inline constexpr double kPowerDisplayAbove = 350;     // the number shown above the board
inline constexpr double kPowerDisplayWidth = 120;     // what the number may take of the column
inline constexpr double kDisplayPerPower = 1 / 2.75;  // the display shows tophizi / 2.75

inline constexpr double kPanelButtonRow = 985;
inline constexpr Vec2 kCoinBadge{480, 800};

}  // namespace flagshot::layout
