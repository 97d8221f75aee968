// The software rasterizer: draws a frame's triangles into pixels, the size of the room for
// screenshots and tests, the size of the display in the window. Bilinear sampling clamped at
// the edges, straight-alpha "over" blending, the top-left fill rule so that triangles sharing
// an edge cover each pixel once. Each pixel is a fold of the triangles over it in order, so a
// run of triangles drawn over a copy of what the earlier ones made gives the same bytes.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/draw/canvas.h"
#include "platform/draw/image.h"
#include "platform/draw/render_list.h"

namespace flagshot {

// Where the room's triangles land in a target: scaled, moved, and only inside the clip (pixels
// x0..x1-1, y0..y1-1; everything when x1 or y1 is 0).
struct RasterView {
  double scale = 1, offsetX = 0, offsetY = 0;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // Every pixel painted on its own, the plain way: what the quicker paths must equal (tests).
  bool onePixelAtATime = false;
};

// Draws the layer's triangles of indices [first, end) over what the target holds. For Rgba
// and Bgra pixels.
template <class Pixel>
void rasterize(const PixelRows<Pixel>& target, const RenderLayer& layer, size_t first, size_t end,
               const RasterView& view = {});
template <class Pixel>
void rasterize(const PixelRows<Pixel>& target, const RenderLayer& layer,
               const RasterView& view = {}) {
  rasterize(target, layer, 0, layer.indices.size(), view);
}

class RasterRenderer {
 public:
  explicit RasterRenderer(int width = 960, int height = 1704);

  // Clears to opaque black and draws the commands; the result stays in image().
  const Image& render(const std::vector<DrawCommand>& commands);
  const Image& render(const Canvas& canvas) { return render(canvas.commands()); }
  const Image& image() const { return target_; }

 private:
  Image target_;
  RenderList list_;
};

}  // namespace flagshot
