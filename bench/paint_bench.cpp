// The window's painting, headless: a whole frame of level 1 at the default window's size (what
// a change of room costs, in bands on up to four threads), and a frame of a rolling shot, which
// paints only where the ball, the cue and the power display changed.
#include <benchmark/benchmark.h>

#include "apps/common/headless_session.h"
#include "platform/draw/screen_painter.h"

namespace flagshot {
namespace {

constexpr int kWidth = 540, kHeight = 960;

void BM_PaintWholeFrame(benchmark::State& state) {
  HeadlessSession session;
  session.enter("level1");
  session.world().runFrame();
  ScreenPainter painter(session.world().roomWidth(), session.world().roomHeight());
  painter.paint(session.platform().canvas.commands(), kWidth, kHeight);  // sprites painted
  for (auto _ : state) painter.paint(session.platform().canvas.commands(), kWidth, kHeight, true);
}
BENCHMARK(BM_PaintWholeFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PaintRollingFrame(benchmark::State& state) {
  HeadlessSession session;
  World& w = session.world();
  session.enter("level1");
  ScreenPainter painter(w.roomWidth(), w.roomHeight());
  auto shoot = [&] {
    session.enter("level1");
    session.platform().touch.queueDown(0, 100, 300);
    w.runFrame();
    session.platform().touch.queueUp(0);
    w.runFrame();
    painter.paint(session.platform().canvas.commands(), kWidth, kHeight);
  };
  shoot();
  int frames = 0;
  for (auto _ : state) {
    // A shot rolls about 180 frames; a fresh one before it stops.
    if (++frames % 150 == 0) {
      state.PauseTiming();
      shoot();
      state.ResumeTiming();
    }
    w.runFrame();
    painter.paint(session.platform().canvas.commands(), kWidth, kHeight);
  }
}
BENCHMARK(BM_PaintRollingFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace flagshot
