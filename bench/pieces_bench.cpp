// What moving pieces cost a frame as their number grows: level 70's turning bar and a bar
// following a path, each copied N times into the level, drawing off (as the solver runs).
// Linear in N when the cost a piece stays the same from 1,000 to 5,000.
#include <benchmark/benchmark.h>

#include "apps/common/headless_session.h"
#include "content/pieces.h"

namespace flagshot {
namespace {

void BM_TurningBars(benchmark::State& state) {
  HeadlessSession session;
  World& w = session.world();
  w.setDrawing(false);
  session.enter("level70");
  for (int n = 1; n < state.range(0); ++n) w.create<Bar>(200 + n % 600, 700 + n % 300);
  for (auto _ : state) w.runFrame();
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TurningBars)->Arg(1000)->Arg(5000)->Complexity();

void BM_PathBars(benchmark::State& state) {
  HeadlessSession session;
  World& w = session.world();
  w.setDrawing(false);
  session.enter("level70");
  const Path* path = w.path("p_cataly");
  for (int n = 0; n < state.range(0); ++n) {
    Fork& fork = w.create<Fork>(200 + n % 600, 700 + n % 300);
    fork.startPath(*path, 8.5, PathEnd::continue_, true);
  }
  for (auto _ : state) w.runFrame();
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PathBars)->Arg(1000)->Arg(5000)->Complexity();

}  // namespace
}  // namespace flagshot
