#include "platform/draw/screen_painter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <thread>

#include "platform/draw/paint_ahead.h"
#include "platform/draw/raster_renderer.h"
#include "platform/draw/sprite.h"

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

// Overlapping rectangles become one where that paints no more than the two would: a ball's
// box before and after a step, not two pieces of a slanting line whose common box is mostly
// empty. What still overlaps is painted twice, which is only work where a region is painted
// from scratch (a copy of the still picture and the same triangles over it); rectangles that
// are painted over what they hold must not overlap at all (`disjoint`).
void merge(std::vector<PixelRect>& rects, bool disjoint = false) {
  auto area = [](const PixelRect& r) { return static_cast<long>(r.width) * r.height; };
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < rects.size() && !merged; ++i) {
      for (size_t j = i + 1; j < rects.size() && !merged; ++j) {
        PixelRect common;
        if (!intersect(rects[i], rects[j], common)) continue;
        const PixelRect both = unite(rects[i], rects[j]);
        if (!disjoint && area(both) > area(rects[i]) + area(rects[j])) continue;
        rects[i] = both;
        rects.erase(rects.begin() + static_cast<long>(j));
        merged = true;
      }
    }
  }
}

bool overBars(const DrawCommand& c) {
  const DrawRectCmd* rect = std::get_if<DrawRectCmd>(&c);
  return rect && rect->overBars;
}

size_t commonPrefix(const std::vector<DrawCommand>& a, const std::vector<DrawCommand>& b) {
  size_t n = 0;
  while (n < a.size() && n < b.size() && a[n] == b[n]) ++n;
  return n;
}

// Calls band(top, bottom) for rows of `rect`: side by side in bands when it is large. Each
// pixel still sees the same triangles in the same order.
template <class Band>
void inBands(const PixelRect& rect, const Band& band) {
  int bands = 1;
#ifndef __EMSCRIPTEN__
  constexpr long kBandPixels = 60'000;  // below that a thread costs more than it saves
  constexpr long kMostBands = 4;
  long pixels = static_cast<long>(rect.width) * rect.height;
  // Asked once: the C library reads it from a file each time.
  static const long cpus = std::max(1u, std::thread::hardware_concurrency());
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

#ifndef __EMSCRIPTEN__
// How many bands a background painted in parts is cut into at start: each big enough to be
// worth a job, enough of them that the threads finish at nearly the same time.
int backgroundBands(const PixelRect& rect) {
  constexpr long kBandPixels = 60'000;
  constexpr long kMostBands = 16;
  const long pixels = static_cast<long>(rect.width) * rect.height;
  return static_cast<int>(std::clamp<long>(pixels / kBandPixels, 1, kMostBands));
}
#endif

template <class Pixel>
PixelRows<Pixel> rowsOf(const PixelTarget& t) {
  return {static_cast<Pixel*>(t.data), t.width, t.height, t.stride};
}

// The still picture's rows into the target's, in the target's order.
void copyRows(const Image& from, const PixelTarget& to, int x, int y0, int y1, int width) {
  for (int y = y0; y < y1; ++y) {
    const Rgba* in = &from.at(x, y);
    if (to.order == PixelTarget::Order::rgba) {
      std::memcpy(&rowsOf<Rgba>(to).at(x, y), in, static_cast<size_t>(width) * sizeof(Rgba));
    } else {
      Bgra* out = &rowsOf<Bgra>(to).at(x, y);
      if constexpr (std::endian::native == std::endian::little) {
        // Red and blue swapped in each pixel as one 32-bit word, four pixels at a time, where
        // they were moved a byte at a time: the first frame copies the whole picture so.
        using Four = uint32_t __attribute__((vector_size(16)));
        auto swap = [](auto v) {
          return (v & 0xFF00FF00u) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16);
        };
        int i = 0;
        for (; i + 4 <= width; i += 4) {
          Four v;
          std::memcpy(&v, &in[i], sizeof v);
          v = swap(v);
          std::memcpy(static_cast<void*>(&out[i]), &v, sizeof v);
        }
        for (; i < width; ++i) {
          uint32_t v;
          std::memcpy(&v, &in[i], sizeof v);
          v = swap(v);
          std::memcpy(static_cast<void*>(&out[i]), &v, sizeof v);
        }
      } else {
        for (int i = 0; i < width; ++i) out[i] = {in[i].b, in[i].g, in[i].r, in[i].a};
      }
    }
  }
}

}  // namespace

void ScreenPainter::fit(const DisplayMetrics& display) {
  display_ = display;
  fitted_ = true;
  Letterbox box = Letterbox::fit(roomW_, roomH_, display);
  scale_ = box.scale;
  offsetX_ = box.offsetX;
  offsetY_ = box.offsetY;
  // Whatever reaches past the room stays off the bars.
  screen_ = {0, 0, display.width, display.height};
  PixelRect fit{static_cast<int>(std::floor(box.offsetX)),
                static_cast<int>(std::floor(box.offsetY)),
                static_cast<int>(std::ceil(roomW_ * box.scale)),
                static_cast<int>(std::ceil(roomH_ * box.scale))};
  if (!intersect(fit, screen_, room_)) room_ = screen_;
}

// Where commands [from, to) drew, in whole display pixels with a margin for the edge pixels
// that filtering touches: the room's on the room, what goes over the bars anywhere (or
// nowhere, `roomOnly`: the still picture holds none of it).
std::vector<PixelRect> ScreenPainter::rectsOf(const Reach& reach, size_t from, size_t to,
                                              const std::vector<DrawCommand>& commands,
                                              bool roomOnly) const {
  std::vector<PixelRect> rects;
  for (size_t i = from; i < to && i < reach.ends.size(); ++i) {
    const bool anywhere = overBars(commands[i]);
    if (anywhere && roomOnly) continue;
    for (size_t b = i ? reach.ends[i - 1] : 0; b < reach.ends[i]; ++b) {
      const Extent& e = reach.boxes[b];
      if (e.empty) continue;
      constexpr int kMargin = 2;
      int x0 = static_cast<int>(std::floor(e.left * scale_ + offsetX_)) - kMargin;
      int y0 = static_cast<int>(std::floor(e.top * scale_ + offsetY_)) - kMargin;
      int x1 = static_cast<int>(std::ceil(e.right * scale_ + offsetX_)) + kMargin;
      int y1 = static_cast<int>(std::ceil(e.bottom * scale_ + offsetY_)) + kMargin;
      PixelRect clipped;
      if (intersect({x0, y0, x1 - x0, y1 - y0}, anywhere ? screen_ : room_, clipped))
        rects.push_back(clipped);
    }
  }
  return rects;
}

std::vector<PixelRect> ScreenPainter::damage(const std::vector<DrawCommand>& commands) const {
  const size_t n = commands.size(), m = drawn_.size();
  const size_t head = commonPrefix(commands, drawn_);
  size_t tail = 0;
  while (tail < n - head && tail < m - head && commands[n - 1 - tail] == drawn_[m - 1 - tail])
    ++tail;
  std::vector<PixelRect> rects;
  auto add = [&](const Reach& reach, size_t from, size_t to,
                 const std::vector<DrawCommand>& record) {
    std::vector<PixelRect> more = rectsOf(reach, from, to, record);
    rects.insert(rects.end(), more.begin(), more.end());
  };
  if (n == m) {
    for (size_t i = head; i < n - tail; ++i) {
      if (commands[i] == drawn_[i]) continue;
      add(now_, i, i + 1, commands);
      add(drawnReach_, i, i + 1, drawn_);
    }
  } else {
    add(now_, head, n - tail, commands);
    add(drawnReach_, head, m - tail, drawn_);
  }
  merge(rects);
  return rects;
}

// Black and the room's triangles of the first `upTo` commands; or, not `fromBlack`, those of
// the commands from stillCount_ to `upTo` over what the still picture holds.
void ScreenPainter::repaintStill(const PixelRect& rect, size_t upTo, bool fromBlack) {
  const std::pair<size_t, size_t> span = list_.roomSpan(fromBlack ? 0 : stillCount_, upTo);
  inBands(rect, [&](int top, int bottom) { repaintStillRows(rect, span, fromBlack, top, bottom); });
}

void ScreenPainter::repaintStillRows(const PixelRect& rect, std::pair<size_t, size_t> span,
                                     bool fromBlack, int top, int bottom) {
  if (fromBlack) {
    for (int y = top; y < bottom; ++y)
      std::fill_n(&still_.at(rect.x, y), rect.width, Rgba{0, 0, 0, 255});
  }
  PixelRect inRoom;
  if (!intersect({rect.x, top, rect.width, bottom - top}, room_, inRoom)) return;
  rasterize(flagshot::rowsOf(still_), list_.room(), span.first, span.second, viewOf(inRoom));
}

void ScreenPainter::updateStill(const std::vector<DrawCommand>& commands, bool wholeFrame) {
  const size_t n = commands.size();
  if (still_.width != screen_.width || still_.height != screen_.height) {
    still_ = Image(screen_.width, screen_.height);
    wholeFrame = true;
  }
  const size_t unchanged = commonPrefix(commands, drawn_);
  // A new background (a room's first frame) changes every pixel: all of the frame, as it
  // stands, at once.
  if (wholeFrame || unchanged == 0) {
    repaintStill(screen_, n, true);
    stillCount_ = settled_ = n;
    settling_ = 0;
    return;
  }
  // What it holds of the commands that changed leaves it.
  if (unchanged < stillCount_) {
    std::vector<PixelRect> rects = rectsOf(drawnReach_, unchanged, stillCount_, drawn_, true);
    merge(rects);
    for (const PixelRect& r : rects) repaintStill(r, unchanged, true);
    stillCount_ = unchanged;
  }
  // Commands that have stood still for a while join it.
  settled_ = std::min(settled_, unchanged);
  if (++settling_ < kSettleFrames) return;
  if (settled_ > stillCount_) {
    std::vector<PixelRect> rects = rectsOf(now_, stillCount_, settled_, commands, true);
    merge(rects, true);  // drawn over what the picture holds: each pixel once
    for (const PixelRect& r : rects) repaintStill(r, settled_, false);
    stillCount_ = settled_;
  }
  settled_ = n;
  settling_ = 0;
}

// The still picture copied into the target, the later commands over it.
void ScreenPainter::show(const PixelRect& rect, const PixelTarget& target) {
  const std::pair<size_t, size_t> span = list_.roomSpan(stillCount_, list_.placed().size());
  const size_t first = span.first, end = span.second;
  inBands(rect, [&](int top, int bottom) {
    copyRows(still_, target, rect.x, top, bottom, rect.width);
    PixelRect inRoom;
    const bool room =
        first < end && intersect({rect.x, top, rect.width, bottom - top}, room_, inRoom);
    auto draw = [&](const auto& rows) {
      if (room) {
        rasterize(rows, list_.room(), first, end, viewOf(inRoom));
      }
      if (!list_.over().indices.empty()) {
        rasterize(rows, list_.over(), viewOf({rect.x, top, rect.width, bottom - top}));
      }
    };
    if (target.order == PixelTarget::Order::rgba) {
      draw(rowsOf<Rgba>(target));
    } else {
      draw(rowsOf<Bgra>(target));
    }
  });
}

std::vector<PixelRect> ScreenPainter::paint(const std::vector<DrawCommand>& commands,
                                            const DisplayMetrics& display,
                                            const PixelTarget& target, bool whole) {
  if (display.width <= 0 || display.height <= 0 || target.width != display.width ||
      target.height != display.height || !target.data)
    return {};
  const bool resized = !fitted_ || !(display_ == display);
  if (resized) fit(display);
  const bool freshTarget = resized || whole || !(target == target_);
  if (!freshTarget && commands == drawn_) return {};

  // The first frame shows a room's worth of sprites never drawn before.
  paintAhead(commands);
  list_.build(commands);
  now_.boxes = list_.boxes();
  now_.ends = list_.boxEnds();
  std::vector<PixelRect> changed = resized ? std::vector<PixelRect>{screen_} : damage(commands);
  updateStill(commands, resized);
  drawn_ = commands;
  std::swap(drawnReach_, now_);
  target_ = target;
  std::vector<PixelRect> rects = freshTarget ? std::vector<PixelRect>{screen_} : changed;
  for (const PixelRect& r : rects) show(r, target);
  return rects;
}

std::vector<PixelRect> ScreenPainter::paint(const std::vector<DrawCommand>& commands,
                                            const DisplayMetrics& display, bool whole) {
  if (display.width <= 0 || display.height <= 0) return {};
  if (picture_.width != display.width || picture_.height != display.height)
    picture_ = Image(display.width, display.height);
  return paint(commands, display,
               {picture_.pixels.data(), picture_.width, picture_.height, picture_.width,
                PixelTarget::Order::rgba},
               whole);
}

void ScreenPainter::prepare(const std::vector<DrawCommand>& commands,
                            const DisplayMetrics& display) {
  if (display.width <= 0 || display.height <= 0) return;
  fit(display);
#ifndef __EMSCRIPTEN__
  const DrawSpriteCmd* first =
      commands.empty() ? nullptr : std::get_if<DrawSpriteCmd>(&commands.front());
  if (first && first->sprite && first->sprite->paintsInParts()) {
    // A background painted in parts needs no sprite painted ahead: it is painted into the
    // still picture in bands, on the threads that paint the other sprites once each has one
    // started, then the rest over it.
    if (still_.width != screen_.width || still_.height != screen_.height)
      still_ = Image(screen_.width, screen_.height);
    list_.build({commands.front()});
    const std::pair<size_t, size_t> background = list_.roomSpan(0, 1);
    std::vector<std::function<void()>> bands;
    const int count = backgroundBands(screen_);
    for (int k = 0; k < count; ++k) {
      const int top = screen_.y + screen_.height * k / count;
      const int bottom = screen_.y + screen_.height * (k + 1) / count;
      bands.emplace_back([this, background, top, bottom] {
        repaintStillRows(screen_, background, true, top, bottom);
      });
    }
    paintAhead(commands, bands);
    paintOverBackground(commands);
    return;
  }
#endif
  paintAhead(commands);
  list_.build(commands);
  updateStill(commands, true);
  drawn_ = commands;
  drawnReach_.boxes = list_.boxes();
  drawnReach_.ends = list_.boxEnds();
  target_ = {};
}

void ScreenPainter::prepareOver(const std::vector<DrawCommand>& commands,
                                const DisplayMetrics& display, Image still,
                                const std::vector<std::pair<int, int>>& done) {
  if (display.width <= 0 || display.height <= 0) return;
  fit(display);
  if (commands.empty() || still.width != screen_.width || still.height != screen_.height) {
    prepare(commands, display);
    return;
  }
  still_ = std::move(still);
  list_.build({commands.front()});
  const std::pair<size_t, size_t> background = list_.roomSpan(0, 1);
  std::vector<std::pair<int, int>> bands = done;
  std::sort(bands.begin(), bands.end());
  int row = 0;  // rows above it are painted
  for (const auto& [top, bottom] : bands) {
    if (top > row) repaintStillRows(screen_, background, true, row, std::min(top, screen_.height));
    row = std::max(row, std::min(bottom, screen_.height));
  }
  if (row < screen_.height) repaintStillRows(screen_, background, true, row, screen_.height);
  paintOverBackground(commands);
}

void ScreenPainter::paintOverBackground(const std::vector<DrawCommand>& commands) {
  list_.build(commands);
  stillCount_ = 1;
  repaintStill(screen_, commands.size(), false);
  stillCount_ = settled_ = commands.size();
  settling_ = 0;
  drawn_ = commands;
  drawnReach_.boxes = list_.boxes();
  drawnReach_.ends = list_.boxEnds();
  target_ = {};
}

const Image& ScreenPainter::paintBackgroundRows(const DrawCommand& background,
                                                const DisplayMetrics& display, int top,
                                                int bottom) {
  fit(display);
  if (still_.width != screen_.width || still_.height != screen_.height)
    still_ = Image(screen_.width, screen_.height);
  list_.build({background});
  top = std::clamp(top, 0, screen_.height);
  bottom = std::clamp(bottom, top, screen_.height);
  repaintStillRows(screen_, list_.roomSpan(0, 1), true, top, bottom);
  return still_;
}

}  // namespace flagshot
