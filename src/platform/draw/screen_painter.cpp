#include "platform/draw/screen_painter.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "platform/draw/paint_ahead.h"
#include "platform/draw/raster_renderer.h"

namespace flagshot {

namespace {

bool intersect(const PixelRect& a, const PixelRect& b, PixelRect& out) {
  int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  if (x0 >= x1 || y0 >= y1) return false;
  out = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

PixelRect unite(const PixelRect& a, const PixelRect& b) {
  int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

bool overBars(const DrawCommand& c) {
  const DrawRectCmd* rect = std::get_if<DrawRectCmd>(&c);
  return rect && rect->overBars;
}

}  // namespace

std::vector<PixelRect> ScreenPainter::damage(const std::vector<DrawCommand>& commands) const {
  const std::vector<Extent>& now = list_.extents();
  const size_t n = commands.size(), m = drawn_.size();
  size_t head = 0;
  while (head < n && head < m && commands[head] == drawn_[head]) ++head;
  size_t tail = 0;
  while (tail < n - head && tail < m - head && commands[n - 1 - tail] == drawn_[m - 1 - tail])
    ++tail;
  // Where a command drew, and whether it may reach the bars.
  std::vector<std::pair<Extent, bool>> changed;
  if (n == m) {
    for (size_t i = head; i < n - tail; ++i) {
      if (commands[i] == drawn_[i]) continue;
      changed.push_back({now[i], overBars(commands[i])});
      changed.push_back({drawnExtents_[i], overBars(drawn_[i])});
    }
  } else {
    for (size_t i = head; i < n - tail; ++i) changed.push_back({now[i], overBars(commands[i])});
    for (size_t i = head; i < m - tail; ++i)
      changed.push_back({drawnExtents_[i], overBars(drawn_[i])});
  }
  std::vector<PixelRect> rects;
  for (const auto& [e, anywhere] : changed) {
    if (e.empty) continue;
    // Whole pixels, with a margin for the edge pixels that filtering touches.
    constexpr int kMargin = 2;
    int x0 = static_cast<int>(std::floor(e.left * scale_ + offsetX_)) - kMargin;
    int y0 = static_cast<int>(std::floor(e.top * scale_ + offsetY_)) - kMargin;
    int x1 = static_cast<int>(std::ceil(e.right * scale_ + offsetX_)) + kMargin;
    int y1 = static_cast<int>(std::ceil(e.bottom * scale_ + offsetY_)) + kMargin;
    PixelRect clipped;
    if (intersect({x0, y0, x1 - x0, y1 - y0}, anywhere ? screen_ : room_, clipped))
      rects.push_back(clipped);
  }
  // Overlapping rectangles become one, so that no pixel is painted twice.
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < rects.size() && !merged; ++i) {
      for (size_t j = i + 1; j < rects.size() && !merged; ++j) {
        PixelRect common;
        if (!intersect(rects[i], rects[j], common)) continue;
        rects[i] = unite(rects[i], rects[j]);
        rects.erase(rects.begin() + static_cast<long>(j));
        merged = true;
      }
    }
  }
  return rects;
}

// Black, then the frame's triangles, inside the rectangle: the room's only on the room, what
// goes over the bars anywhere. A large one is cut into bands painted side by side; each pixel
// still sees the same triangles in the same order.
void ScreenPainter::fill(const PixelRect& rect) {
  for (int y = rect.y; y < rect.y + rect.height; ++y)
    std::fill_n(&picture_.at(rect.x, y), rect.width, Rgba{0, 0, 0, 255});
  PixelRect inRoom;
  const bool room = intersect(rect, room_, inRoom);
  auto band = [&](int top, int bottom) {
    if (room) {
      int y0 = std::max(top, inRoom.y), y1 = std::min(bottom, inRoom.y + inRoom.height);
      RasterView view{scale_, offsetX_, offsetY_, inRoom.x, y0, inRoom.x + inRoom.width, y1};
      if (y0 < y1) rasterize(picture_, list_.batches(), view);
    }
    if (!list_.overBatches().empty()) {
      RasterView view{scale_, offsetX_, offsetY_, rect.x, top, rect.x + rect.width, bottom};
      rasterize(picture_, list_.overBatches(), view);
    }
  };
  int bands = 1;
#ifndef __EMSCRIPTEN__
  constexpr long kBandPixels = 60'000;  // below that a thread costs more than it saves
  constexpr long kMostBands = 4;
  long pixels = static_cast<long>(rect.width) * rect.height;
  long cpus = std::max(1u, std::thread::hardware_concurrency());
  bands = static_cast<int>(std::clamp<long>(pixels / kBandPixels, 1, std::min(kMostBands, cpus)));
  std::vector<std::thread> helpers;
  for (int k = 1; k < bands; ++k)
    helpers.emplace_back(band, rect.y + rect.height * k / bands,
                         rect.y + rect.height * (k + 1) / bands);
#endif
  band(rect.y, rect.y + rect.height / bands);
#ifndef __EMSCRIPTEN__
  for (std::thread& t : helpers) t.join();
#endif
}

std::vector<PixelRect> ScreenPainter::paint(const std::vector<DrawCommand>& commands,
                                            const DisplayMetrics& display, bool whole) {
  const int width = display.width, height = display.height;
  if (width <= 0 || height <= 0) return {};
  if (picture_.width != width || picture_.height != height || !(display_ == display)) {
    if (picture_.width != width || picture_.height != height) picture_ = Image(width, height);
    display_ = display;
    whole = true;
  }
  if (!whole && commands == drawn_) return {};

  // The first frame shows a room's worth of sprites never drawn before.
  paintAhead(commands);
  list_.build(commands);
  Letterbox box = Letterbox::fit(roomW_, roomH_, display);
  scale_ = box.scale;
  offsetX_ = box.offsetX;
  offsetY_ = box.offsetY;
  // Whatever reaches past the room stays off the bars.
  screen_ = {0, 0, width, height};
  PixelRect fit{static_cast<int>(std::floor(box.offsetX)),
                static_cast<int>(std::floor(box.offsetY)),
                static_cast<int>(std::ceil(roomW_ * box.scale)),
                static_cast<int>(std::ceil(roomH_ * box.scale))};
  if (!intersect(fit, screen_, room_)) room_ = screen_;
  std::vector<PixelRect> rects;
  if (whole) {
    fill(screen_);
    rects = {screen_};
  } else {
    rects = damage(commands);
    for (const PixelRect& r : rects) fill(r);
  }
  drawn_ = commands;
  drawnExtents_ = list_.extents();
  return rects;
}

}  // namespace flagshot
