// Sprites are painted on first use. A frame that shows many for the first time (the first frame
// of the game) has them painted side by side here, each on a thread of its own, rather than one
// after the other while the frame is drawn. Without threads (the web build) it does nothing.
#pragma once

#include <vector>

#include "platform/draw/canvas.h"

namespace flagshot {

// Paints the frames of the sprites that the commands draw and that are not painted yet.
void paintAhead(const std::vector<DrawCommand>& commands);

}  // namespace flagshot
