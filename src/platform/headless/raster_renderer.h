// The software rasterizer: draws a frame's triangles into an image the size of the room, for
// screenshots and tests. Bilinear sampling clamped at the edges, straight-alpha "over"
// blending, the top-left fill rule so that triangles sharing an edge cover each pixel once.
#pragma once

#include <vector>

#include "platform/draw/canvas.h"
#include "platform/draw/image.h"
#include "platform/draw/render_list.h"

namespace flagshot {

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
  void triangle(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c,
                const Image* texture);

  Image target_;
  RenderList list_;
};

}  // namespace flagshot
