// What moving pieces cost a frame as their number grows: level 70's turning bar and a bar
// following a path, each copied N times into the level, drawing off (as the solver runs).
// Linear in N when the cost a piece stays the same from 1,000 to 5,000. And the same for a
// level file that a designer filled with bars on a path, up to the most objects a file holds:
// the loader's read of it, and a frame of the room it makes.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "apps/common/headless_session.h"
#include "content/pieces.h"
#include "game/rooms.h"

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

// Level 10's file with its bar on a path (object 9) copied until the file holds n objects.
std::string level10WithBars(int n) {
  std::ifstream in(programDataDir() / "levels" / "level10.tmj");
  nlohmann::json map = nlohmann::json::parse(in);
  nlohmann::json& objects = map["layers"][0]["objects"];
  nlohmann::json bar = objects[8];
  for (int k = 0; static_cast<int>(objects.size()) < n; ++k) {
    bar["id"] = 1000 + k;
    bar["x"] = 200 + k % 600;
    objects.insert(objects.begin() + 9, bar);
  }
  return map.dump(1);
}

// The game's own definition, whose rooms the benchmark replaces with the level it reads.
GameDefinition& gameToChange() {
  static const std::unique_ptr<GameDefinition> game = buildGame(programDataDir()).game;
  return *game;
}

void BM_ReadLevelOfBars(benchmark::State& state) {
  std::string text = level10WithBars(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    RoomFile room = readLevelFile(text, "level10.tmj", 10, gameToChange());
    if (!room.ok()) state.SkipWithError(room.error.c_str());
    benchmark::DoNotOptimize(room);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadLevelOfBars)->Arg(100)->Arg(1000)->Complexity();

void BM_FrameOfALevelOfBars(benchmark::State& state) {
  GameDefinition& game = gameToChange();
  RoomFile room =
      readLevelFile(level10WithBars(static_cast<int>(state.range(0))), "level10.tmj", 10, game);
  if (!room.ok()) {
    state.SkipWithError(room.error.c_str());
    return;
  }
  game.rooms.clear();
  game.rooms.push_back(levelRoom(10, std::move(room)));
  HeadlessPlatform platform(game.sounds, HeadlessOptions{});
  World w(game, platform.platform(), newGlobals());
  w.setDrawing(false);
  w.startGame();
  for (auto _ : state) w.runFrame();
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FrameOfALevelOfBars)->Arg(100)->Arg(1000)->Complexity();

}  // namespace
}  // namespace flagshot
