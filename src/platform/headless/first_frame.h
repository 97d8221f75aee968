// Start-up of the window: while SDL opens it, the first room's first frame is played here on the
// headless backends (storage in memory, no sound) and painted, sprites and all, into a
// painter's still picture at the display the window is expected to have. The window's own world
// then starts as always; its first frame, the same one, is a copy of that picture, and whatever
// this guessed wrong (the save file picks another ball, the window opened at another size) is
// painted as any change is.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/draw/screen_painter.h"
#include "platform/runtime/world.h"

namespace flagshot {

ScreenPainter paintFirstFrame(const GameDefinition& game, std::unique_ptr<WorldState> state,
                              const DisplayMetrics& display, uint64_t seed);

}  // namespace flagshot
