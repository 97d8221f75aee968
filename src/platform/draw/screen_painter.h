// The picture a window shows, painted by our own rasterizer at the display's size: the room
// letterboxed into its safe area (black bars; only what is drawn over the bars, the banner,
// reaches them), each frame painted again only where its record differs from the last frame's. The
// commands that match at the start and at the end of both records draw the same pixels in the same
// order; of those in between, pairs that match one for one are left out too when both records are
// as long; what is left reaches only so far (its triangles' extent, and a margin for filtering).
// Large areas are painted in bands, side by side.
#pragma once

#include <vector>

#include "platform/draw/canvas.h"
#include "platform/draw/image.h"
#include "platform/draw/render_list.h"

namespace flagshot {

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
};

class ScreenPainter {
 public:
  ScreenPainter(double roomWidth, double roomHeight) : roomW_(roomWidth), roomH_(roomHeight) {}

  // Brings the picture (display pixels) up to the frame's commands. Returns the rectangles
  // painted again: none when the record is the last one's; all of it the first time, for a
  // new size or safe area, or when `whole`.
  std::vector<PixelRect> paint(const std::vector<DrawCommand>& commands,
                               const DisplayMetrics& display, bool whole = false);
  std::vector<PixelRect> paint(const std::vector<DrawCommand>& commands, int width, int height,
                               bool whole = false) {
    return paint(commands, DisplayMetrics{width, height, {}}, whole);
  }
  const Image& picture() const { return picture_; }

 private:
  std::vector<PixelRect> damage(const std::vector<DrawCommand>& commands) const;
  void fill(const PixelRect& rect);

  double roomW_, roomH_;
  DisplayMetrics display_;
  PixelRect screen_, room_;                       // the whole picture, and the room's pixels in it
  double scale_ = 1, offsetX_ = 0, offsetY_ = 0;  // room to display pixels
  RenderList list_;
  Image picture_;
  std::vector<DrawCommand> drawn_;    // the record the picture shows
  std::vector<Extent> drawnExtents_;  // and where each of its commands drew
};

}  // namespace flagshot
