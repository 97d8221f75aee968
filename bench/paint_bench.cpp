// The window's painting, headless, at the default window's size and at a phone's (1440 x 2560):
// a whole frame of level 1 (what a change of room costs, in bands on up to four threads), a
// frame of the main menu, whose ball always rolls, and a frame of a rolling shot. A frame
// copies what changed from the painter's still picture and paints only what moves over it.
// And the rasterizer alone on the sprite most of a menu frame paints: its ball.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "apps/common/headless_session.h"
#include "platform/draw/raster_renderer.h"
#include "platform/draw/render_list.h"
#include "platform/draw/screen_painter.h"
#include "platform/draw/sprite.h"

namespace flagshot {
namespace {

DisplayMetrics displayOf(const benchmark::State& state) {
  return {static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), {}};
}

// Into a buffer in the window surface's byte order, as the desktop paints.
struct Surface {
  explicit Surface(const DisplayMetrics& d) : pixels(static_cast<size_t>(d.width) * d.height) {
    target = {pixels.data(), d.width, d.height, d.width, PixelTarget::Order::bgra};
  }
  std::vector<Bgra> pixels;
  PixelTarget target;
};

// A session at the display's size (so the banner stands where the window puts it), painted by
// the window's painter into a window surface.
struct PaintedSession {
  explicit PaintedSession(const DisplayMetrics& d)
      : display(d),
        session(optionsAt(d)),
        painter(session.world().roomWidth(), session.world().roomHeight()),
        surface(d) {}
  void runFrame() { session.world().runFrame(); }
  void paint() { painter.paint(session.platform().canvas.commands(), display, surface.target); }

  static HeadlessOptions optionsAt(const DisplayMetrics& d) {
    HeadlessOptions options;
    options.display = d;
    return options;
  }

  DisplayMetrics display;
  HeadlessSession session;
  ScreenPainter painter;
  Surface surface;
};

void BM_PaintWholeFrame(benchmark::State& state) {
  const DisplayMetrics display = displayOf(state);
  HeadlessSession session;
  session.enter("level1");
  session.world().runFrame();
  ScreenPainter painter(session.world().roomWidth(), session.world().roomHeight());
  Surface surface(display);
  const auto& commands = session.platform().canvas.commands();
  painter.paint(commands, display, surface.target);  // sprites painted
  // A room's first frame: its commands all new, the still picture painted whole.
  std::vector<DrawCommand> none;
  for (auto _ : state) {
    state.PauseTiming();
    painter.paint(none, display, surface.target);
    state.ResumeTiming();
    painter.paint(commands, display, surface.target);
  }
}
BENCHMARK(BM_PaintWholeFrame)
    ->Args({540, 960})
    ->Args({1440, 2560})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_PaintMenuFrame(benchmark::State& state) {
  PaintedSession p(displayOf(state));
  // Past the first frames, whose changes the still picture settles.
  for (int f = 0; f < 60; ++f) {
    p.runFrame();
    p.paint();
  }
  for (auto _ : state) {
    state.PauseTiming();
    p.runFrame();
    state.ResumeTiming();
    p.paint();
  }
}
BENCHMARK(BM_PaintMenuFrame)->Args({540, 960})->Args({1440, 2560})->Unit(benchmark::kMicrosecond);

void BM_PaintRollingFrame(benchmark::State& state) {
  PaintedSession p(displayOf(state));
  auto shoot = [&] {
    p.session.enter("level1");
    p.session.platform().touch.queueDown(0, 100, 300);
    p.runFrame();
    p.paint();
    p.session.platform().touch.queueUp(0);
    p.runFrame();
    p.paint();
  };
  shoot();
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // A shot rolls about 180 frames; a fresh one before it stops.
    if (++frames % 150 == 0) shoot();
    p.runFrame();
    state.ResumeTiming();
    p.paint();
  }
}
BENCHMARK(BM_PaintRollingFrame)
    ->Args({540, 960})
    ->Args({1440, 2560})
    ->Unit(benchmark::kMicrosecond);

// The rasterizer alone: the menu's ball (64 x 64 texels, a soft rim, clear corners) drawn at a
// phone's scale over an opaque picture, a part of a pixel further each time, as it rolls.
void BM_PaintBallSprite(benchmark::State& state) {
  const Sprite ball("ball", 64, 64, 32, 32, 1, Shape{}, [](int) {
    Image img(64, 64);
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) {
        const double rim = std::clamp(31.5 - std::hypot(x + 0.5 - 32, y + 0.5 - 32), 0.0, 1.0);
        img.at(x, y) = {static_cast<uint8_t>(200 + x / 2), static_cast<uint8_t>(180 + y),
                        static_cast<uint8_t>(x * 4), static_cast<uint8_t>(std::lround(rim * 255))};
      }
    }
    return img;
  });
  std::vector<Bgra> pixels(240 * 240, Bgra{40, 90, 30, 255});
  const PixelRows<Bgra> rows{pixels.data(), 240, 240, 240};
  double step = 0;
  for (auto _ : state) {
    Canvas canvas;
    step = step > 7 ? 0 : step + 0.37;
    canvas.drawSprite(ball, 0, 50 + step, 50 + step / 3, 1.5, 1.5);
    RenderList list;
    list.build(canvas.commands());
    rasterize(rows, list.room(), RasterView{1.5, 0.25, 0.5, 0, 0, 0, 0});
    benchmark::DoNotOptimize(pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * 144 * 144);
}
BENCHMARK(BM_PaintBallSprite)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace flagshot
