// Start-up of the window: while SDL opens it, the first room's first frame is played here on the
// headless backends (storage in memory, no sound), only to paint ahead the sprites it shows.
// The window's own world then starts as always and finds them painted; a sprite this guessed
// wrong (the save file picks another ball) is painted when first drawn, as any other.
#pragma once

#include <memory>

#include "platform/runtime/world.h"

namespace flagshot {

void paintFirstFrame(const GameDefinition& game, std::unique_ptr<WorldState> state);

}  // namespace flagshot
