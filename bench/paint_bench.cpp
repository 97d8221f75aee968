// The window's painting, headless, at the default window's size and at a phone's (1440 x 2560):
// a whole frame of level 1 (what a change of room costs, in bands on up to four threads), a
// frame of the main menu, whose ball always rolls, and a frame of a rolling shot. A frame
// copies what changed from the painter's still picture and paints only what moves over it.
#include <benchmark/benchmark.h>

#include <vector>

#include "apps/common/headless_session.h"
#include "platform/draw/screen_painter.h"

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
  const DisplayMetrics display = displayOf(state);
  HeadlessOptions options;
  options.display = display;
  HeadlessSession session(options);
  World& w = session.world();
  ScreenPainter painter(w.roomWidth(), w.roomHeight());
  Surface surface(display);
  // Past the first frames, whose changes the still picture settles.
  for (int f = 0; f < 60; ++f) {
    w.runFrame();
    painter.paint(session.platform().canvas.commands(), display, surface.target);
  }
  for (auto _ : state) {
    state.PauseTiming();
    w.runFrame();
    state.ResumeTiming();
    painter.paint(session.platform().canvas.commands(), display, surface.target);
  }
}
BENCHMARK(BM_PaintMenuFrame)->Args({540, 960})->Args({1440, 2560})->Unit(benchmark::kMicrosecond);

void BM_PaintRollingFrame(benchmark::State& state) {
  const DisplayMetrics display = displayOf(state);
  HeadlessOptions options;
  options.display = display;
  HeadlessSession session(options);
  World& w = session.world();
  ScreenPainter painter(w.roomWidth(), w.roomHeight());
  Surface surface(display);
  auto shoot = [&] {
    session.enter("level1");
    session.platform().touch.queueDown(0, 100, 300);
    w.runFrame();
    painter.paint(session.platform().canvas.commands(), display, surface.target);
    session.platform().touch.queueUp(0);
    w.runFrame();
    painter.paint(session.platform().canvas.commands(), display, surface.target);
  };
  shoot();
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // A shot rolls about 180 frames; a fresh one before it stops.
    if (++frames % 150 == 0) shoot();
    w.runFrame();
    state.ResumeTiming();
    painter.paint(session.platform().canvas.commands(), display, surface.target);
  }
}
BENCHMARK(BM_PaintRollingFrame)
    ->Args({540, 960})
    ->Args({1440, 2560})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace flagshot
