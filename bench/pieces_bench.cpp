// What moving pieces cost a frame as their number grows: level 70's turning bar and a bar
// following a path, each copied N times into the level, drawing off (as the solver runs).
// Linear in N when the cost a piece stays the same from 1,000 to 5,000.
#include <benchmark/benchmark.h>

#include "apps/common/headless_session.h"
#include "content/pieces.h"

namespace flagshot {
namespace {

// Level 70's first piece of the kind, and N - 1 more like it.
template <class Kind>
void copyPiece(World& w, int n) {
  const Kind& placed = *w.first<Kind>();
  for (int k = 1; k < n; ++k) {
    Kind& copy = w.create<Kind>(200 + k % 600, 700 + k % 300);
    copy.pathName = placed.pathName;
    copy.pathSpeed = placed.pathSpeed;
    copy.turnStep = placed.turnStep;
    copy.spriteName = placed.spriteName;
    if (const Path* path = copy.pathName.empty() ? nullptr : w.path(copy.pathName))
      copy.startPath(*path, copy.pathSpeed, PathEnd::continue_, true);
  }
}

template <class Kind>
void framesWith(benchmark::State& state) {
  HeadlessSession session;
  World& w = session.world();
  w.setDrawing(false);
  session.enter("level70");
  copyPiece<Kind>(w, static_cast<int>(state.range(0)));
  for (auto _ : state) w.runFrame();
  state.SetComplexityN(state.range(0));
}

void BM_TurningBars(benchmark::State& state) {
  framesWith<Piece<"obj_engel">>(state);
}
BENCHMARK(BM_TurningBars)->Arg(1000)->Arg(5000)->Complexity();

void BM_PathBars(benchmark::State& state) {
  framesWith<Piece<"obj_catal">>(state);
}
BENCHMARK(BM_PathBars)->Arg(1000)->Arg(5000)->Complexity();

}  // namespace
}  // namespace flagshot
