// Frame, swept move and rebound costs, on the real game kinds, headless.
#include <benchmark/benchmark.h>

#include "apps/common/headless_session.h"
#include "bench/frame_scene.h"
#include "content/pieces.h"
#include "level/balls.h"
#include "level/controller.h"
#include "level/result_panel.h"
#include "level/slider.h"

#include <sstream>
#include <string>

namespace flagshot {
namespace {

void BM_Frame(benchmark::State& state) {
  FrameScene scene;
  for (auto _ : state) {
    scene.reset();
    scene.session.world().runFrame();
  }
}
BENCHMARK(BM_Frame);

// The same frame without the draw phase, as the solver runs it.
void BM_FrameNoDraw(benchmark::State& state) {
  FrameScene scene;
  scene.session.world().setDrawing(false);
  for (auto _ : state) {
    scene.reset();
    scene.session.world().runFrame();
  }
}
BENCHMARK(BM_FrameNoDraw);

void BM_SweptMove(benchmark::State& state) {
  HeadlessSession session;
  World& w = session.world();
  session.enter("level1");
  fillWithSolids(w, 40);
  w.setDrawing(false);
  PlayerBall& ball = *w.first<PlayerBall>();
  for (auto _ : state) {
    ball.x = 160;
    ball.y = 1450;
    ball.setDirection(0);
    ball.setSpeed(static_cast<double>(state.range(0)));
    w.runFrame();
  }
}
BENCHMARK(BM_SweptMove)->Arg(6)->Arg(56);

void BM_Rebound(benchmark::State& state) {
  HeadlessSession session;
  World& w = session.world();
  session.enter("level1");
  Wall& wall = w.create<Wall>(400, 800);
  wall.xscale = 10;
  wall.angle = 30;
  PlayerBall& ball = *w.first<PlayerBall>();
  for (auto _ : state) {
    ball.x = 520;
    ball.y = 790;
    ball.setDirection(270);
    w.rebound(ball, wall);
    benchmark::DoNotOptimize(ball.x);
  }
}
BENCHMARK(BM_Rebound);

void BM_Shot(benchmark::State& state) {
  // A whole attempt on level 1, as the solver plays it.
  for (auto _ : state) {
    HeadlessSession session;
    World& w = session.world();
    w.setDrawing(false);
    session.enter("level1");
    session.platform().touch.queueDown(0, 700, 300);
    w.runFrame();
    session.platform().touch.queueUp(0);
    for (int f = 0; f < 600 && !w.exists<FailurePanel>(); ++f) w.runFrame();
  }
}
BENCHMARK(BM_Shot)->Unit(benchmark::kMicrosecond);

// The busiest level (the most instances once it has started) playing its designed shot from
// the strike to the result panel, without drawing, as the solver plays it: where a level asks
// the most of the frame. Reported per frame.
void BM_BusiestLevelShot(benchmark::State& state) {
  const GameBuild& build = sharedGame();
  HeadlessSession session;
  World& w = session.world();
  w.setDrawing(false);
  int busiest = 0;
  size_t most = 0;
  for (int level : build.levels) {
    session.globals().level = level;
    session.enter("level" + std::to_string(level));
    if (w.liveInstances().size() > most) {
      most = w.liveInstances().size();
      busiest = level;
    }
  }
  auto shot = build.levelProperties.find(busiest);
  if (!busiest || shot == build.levelProperties.end() || !shot->second.count("shot")) {
    state.SkipWithError("no level with a designed shot");
    return;
  }
  double knob = 0, x = 0, y = 0;
  int release = 0;
  std::istringstream(shot->second.at("shot")) >> knob >> x >> y >> release;
  long long frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    session.globals().level = busiest;
    session.enter("level" + std::to_string(busiest));
    for (PowerKnob& k : w.all<PowerKnob>()) k.y = knob;
    session.frames(release);
    session.platform().touch.queueDown(0, x, y);
    w.runFrame();
    session.platform().touch.queueUp(0);
    state.ResumeTiming();
    for (int f = 0; f < 900 && !resultShown(w); ++f, ++frames) w.runFrame();
  }
  state.SetLabel("level" + std::to_string(busiest) + ", " + std::to_string(most) + " instances");
  state.counters["per_frame"] = benchmark::Counter(
      static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BusiestLevelShot)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace flagshot
