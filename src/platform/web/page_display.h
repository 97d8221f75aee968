// The page's canvas as the game's display, in place of SDL's renderer (whose web framebuffer is
// the canvas's CSS size, a half or a third of a phone's pixels): its backing store kept at its
// CSS size times the device's pixel ratio, the safe area read from the page's CSS
// (env(safe-area-inset-*), on the element #safe-area), and the painted picture put straight into
// it, only the rectangles painted again. Emscripten only; no SDL here.
#pragma once

#include <vector>

#include "platform/draw/canvas.h"
#include "platform/draw/image.h"
#include "platform/draw/screen_painter.h"

namespace flagshot::web {

// The canvas's pixels and safe area now; a canvas whose CSS size or pixel ratio changed gets
// its new backing store first (which clears it: the next picture is painted whole).
DisplayMetrics measureCanvas();

// Puts the changed rectangles of the picture, which is the canvas's size, into the canvas.
void showPicture(const Image& picture, const std::vector<PixelRect>& changed);

}  // namespace flagshot::web
