// The picture a window shows, painted by our own rasterizer at the display's size: the room
// letterboxed into its safe area (black bars; only what is drawn over the bars, the banner,
// reaches them), each frame painted again only where its record differs from the last frame's.
// The commands that match at the start and at the end of both records draw the same pixels in
// the same order; of those in between, pairs that match one for one are left out too when both
// records are as long; what is left reaches only so far (its triangles' extent, and a margin
// for filtering).
//
// A changed region is not painted from the felt up: the painter keeps a still picture of the
// frame's first commands, those that have not changed for a while (the background, the walls,
// the pieces that stay put), copies the region from it and paints only the later commands over
// the copy. Every pixel is the same fold of the same triangles as in a whole repaint, so the
// bytes are the same. The still picture drops commands as soon as they change and takes them
// back once they have stood still for kSettleFrames painted frames. Large areas are painted in
// bands, side by side.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/draw/canvas.h"
#include "platform/draw/image.h"
#include "platform/draw/raster_renderer.h"
#include "platform/draw/render_list.h"

namespace flagshot {

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Pixels the painter paints into that it does not own (a window's surface), in either order.
struct PixelTarget {
  enum class Order { rgba, bgra };
  void* data = nullptr;
  int width = 0, height = 0;
  ptrdiff_t stride = 0;  // pixels from one row to the next
  Order order = Order::rgba;
  friend bool operator==(const PixelTarget&, const PixelTarget&) = default;
};

class ScreenPainter {
 public:
  // Painted frames a command must stay unchanged before the still picture takes it.
  static constexpr int kSettleFrames = 30;

  ScreenPainter(double roomWidth, double roomHeight) : roomW_(roomWidth), roomH_(roomHeight) {}

  // Brings `target` (the display's size) up to the frame's commands. Returns the rectangles
  // painted again: none when the record is the last one's; all of it the first time, for a new
  // target, size or safe area, or when `whole`.
  std::vector<PixelRect> paint(const std::vector<DrawCommand>& commands,
                               const DisplayMetrics& display, const PixelTarget& target,
                               bool whole = false);
  // The same into a picture of the painter's own, picture().
  std::vector<PixelRect> paint(const std::vector<DrawCommand>& commands,
                               const DisplayMetrics& display, bool whole = false);
  std::vector<PixelRect> paint(const std::vector<DrawCommand>& commands, int width, int height,
                               bool whole = false) {
    return paint(commands, DisplayMetrics{width, height, {}}, whole);
  }
  const Image& picture() const { return picture_; }

  // Paints the frame into the still picture alone, before there is anything to paint it into
  // (while a window opens): a first paint of the same frame at the same display then copies it.
  void prepare(const std::vector<DrawCommand>& commands, const DisplayMetrics& display);
  // As prepare(), where `still` (the display's size) already holds the rows `done` of the
  // frame's first command as paintBackgroundRows() paints them for the same command and
  // display (elsewhere: a page's workers, each running this code): the other rows of it are
  // painted here, then the rest of the frame over all of them. The same bytes as prepare().
  void prepareOver(const std::vector<DrawCommand>& commands, const DisplayMetrics& display,
                   Image still, const std::vector<std::pair<int, int>>& done);
  // Rows [top, bottom) of the still picture of a frame whose only command is `background`:
  // black, and its room triangles over it. Only those rows of what it returns are painted; the
  // painter is left for nothing else.
  const Image& paintBackgroundRows(const DrawCommand& background, const DisplayMetrics& display,
                                   int top, int bottom);
  // How many of the last frame's commands the still picture holds (for tests and benchmarks).
  size_t stillCommands() const { return stillCount_; }

 private:
  void fit(const DisplayMetrics& display);
  // Where a frame's commands drew: RenderList's boxes, kept with the frame.
  struct Reach {
    std::vector<Extent> boxes;
    std::vector<size_t> ends;
  };
  std::vector<PixelRect> rectsOf(const Reach& reach, size_t from, size_t to,
                                 const std::vector<DrawCommand>& commands,
                                 bool roomOnly = false) const;
  std::vector<PixelRect> damage(const std::vector<DrawCommand>& commands) const;
  void updateStill(const std::vector<DrawCommand>& commands, bool wholeFrame);
  void repaintStill(const PixelRect& rect, size_t upTo, bool fromBlack);
  // The first frame's other commands over its background, already in the still picture; the
  // frame then counts as shown.
  void paintOverBackground(const std::vector<DrawCommand>& commands);
  // Rows [top, bottom) of `rect` in the still picture: the layer's triangles `span` over it.
  void repaintStillRows(const PixelRect& rect, std::pair<size_t, size_t> span, bool fromBlack,
                        int top, int bottom);
  void show(const PixelRect& rect, const PixelTarget& target);
  // The room's triangles at the display's size, clipped to `rect`.
  RasterView viewOf(const PixelRect& rect) const {
    return {scale_, offsetX_, offsetY_, rect.x, rect.y, rect.x + rect.width, rect.y + rect.height};
  }

  double roomW_, roomH_;
  DisplayMetrics display_;
  bool fitted_ = false;
  PixelRect screen_, room_;                       // the whole picture, and the room's pixels in it
  double scale_ = 1, offsetX_ = 0, offsetY_ = 0;  // room to display pixels
  RenderList list_;
  Image picture_;
  PixelTarget target_;              // what the last paint went into
  std::vector<DrawCommand> drawn_;  // the record the target shows
  Reach drawnReach_;                // and where each of its commands drew
  Reach now_;                       // where this frame's commands draw

  // Black, then the room's triangles of the first stillCount_ commands of `still_` (the record
  // they come from) at the display's size.
  Image still_;
  size_t stillCount_ = 0;
  size_t settled_ = 0;  // the fewest commands at the start left unchanged lately
  int settling_ = 0;    // painted frames since settled_ was last taken
};

}  // namespace flagshot
