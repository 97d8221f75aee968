// Sprites are painted on first use. A frame that shows many for the first time (the first frame
// of the game) has them painted side by side here, each on a thread of its own, rather than one
// after the other while the frame is drawn. Without threads (the web build) it paints none
// ahead.
#pragma once

#include <functional>
#include <vector>

#include "platform/draw/canvas.h"

namespace flagshot {

// Paints the frames of the sprites that the commands draw and that are not painted yet, then
// runs `alongside` (work that needs none of them, such as the bands of a background) on the
// same few threads: the largest sprite is started first and keeps its core, where threads of
// their own for both would share the cores with it and finish it last. Without threads only
// `alongside` runs, in order.
void paintAhead(const std::vector<DrawCommand>& commands,
                const std::vector<std::function<void()>>& alongside = {});

}  // namespace flagshot
