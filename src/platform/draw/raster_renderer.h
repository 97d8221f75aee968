// The software rasterizer: draws a frame's triangles into an image, the size of the room for
// screenshots and tests, the size of the display in the window. Bilinear sampling clamped at
// the edges, straight-alpha "over" blending, the top-left fill rule so that triangles sharing
// an edge cover each pixel once.
#pragma once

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
};

// Draws batches over what the target holds.
void rasterize(Image& target, const std::vector<RenderBatch>& batches, const RasterView& view = {});

class RasterRenderer {
 public:
  explicit RasterRenderer(int width = 960, int height = 1704);

  // Clears to opaque black and draws the commands; the result stays in image().
  const Image& render(const std::vector<DrawCommand>& commands);
  const Image& render(const Canvas& canvas) { return render(canvas.commands()); }
  const Image& image() const { return target_; }

  // Draws batches over what the image holds.
  void draw(const std::vector<RenderBatch>& batches);

 private:
  Image target_;
  RenderList list_;
};

}  // namespace flagshot
