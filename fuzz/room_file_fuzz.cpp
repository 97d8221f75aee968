// The room and path file loader on any bytes: a refused file is fine, a crash, a sanitizer
// report, an accepted file whose instances break the limits, or a refusal a person cannot use
// (long, or in the JSON library's words) is a fault. The first byte chooses what the rest is
// read as: a level file (the level's number), a screen or paths.tmj. An accepted level is then
// played for a second with a shot, as its template completes it: no value of the file may leave
// a NaN or an infinity in the game.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "apps/common/invariants.h"
#include "art/art.h"
#include "art/sounds.h"
#include "content/catalogue.h"
#include "game/game.h"
#include "game/rooms.h"
#include "platform/headless/headless_platform.h"
#include "platform/rooms/room_limits.h"

namespace {

using namespace flagshot;

// The game's own definition (its paths included), whose rooms are replaced by the level played.
GameDefinition& definition() {
  static const std::unique_ptr<GameDefinition> game = [] {
    GameBuild build = buildGame(programDataDir());
    return std::move(build.game);
  }();
  return *game;
}

void play(GameDefinition& game, int level, RoomFile layout) {
  game.rooms.clear();
  game.rooms.push_back(levelRoom(level, std::move(layout)));
  HeadlessPlatform platform(game.sounds, HeadlessOptions{});
  World world(game, platform.platform(), newGlobals());
  world.startGame();
  for (int frame = 0; frame < 60 && !world.ended(); ++frame) {
    if (frame == 2) platform.touch.queueDown(0, 480, 300);
    if (frame == 4) platform.touch.queueUp(0);
    world.runFrame();
    if (std::string broken = brokenInvariant(world, PlayedBy::script); !broken.empty()) {
      std::fprintf(stderr, "an accepted level breaks the game: %s\n", broken.c_str());
      std::abort();
    }
  }
}

void fault(const char* what, double value) {
  std::fprintf(stderr, "accepted file breaks a limit: %s = %g\n", what, value);
  std::abort();
}

// A refusal quotes short excerpts of the file, never the whole of a text, and is in the game's
// own words (the library's words in it come from the file's own text, if anywhere).
void checkMessage(const std::string& error, std::string_view text) {
  constexpr std::size_t kLongest = 1024;
  constexpr std::string_view kLibrary = "json.exception";
  bool library = error.find(kLibrary) != std::string::npos && text.find(kLibrary) == text.npos;
  if (error.size() > kLongest || library) {
    std::fprintf(stderr, "a refusal a person cannot use (%zu bytes): %.300s\n", error.size(),
                 error.c_str());
    std::abort();
  }
}

void checkPlace(const GameDefinition& game, double x, double y) {
  if (!(std::fabs(x) <= limits::kRoomsReach * game.roomWidth)) fault("x", x);
  if (!(std::fabs(y) <= limits::kRoomsReach * game.roomHeight)) fault("y", y);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  GameDefinition& game = definition();
  std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  int choice = data[0] % (kLevelCount + 2);
  if (choice == kLevelCount + 1) {
    PathFile paths = readPathFile(text, "paths.tmj", game.roomWidth, game.roomHeight);
    checkMessage(paths.error, text);
    for (const Path& p : paths.paths) {
      if (!(p.length() >= limits::kMinPathLength)) fault("path length", p.length());
      for (Vec2 v : p.points()) checkPlace(game, v.x, v.y);
    }
    return 0;
  }
  RoomFile room = choice == 0 ? readRoomLayout(text, "room1.tmj", RoomSort::screen, game)
                              : readLevelFile(text, "level.tmj", choice, game);
  checkMessage(room.error, text);
  for (const PlacedObject& o : room.objects) {
    checkPlace(game, o.x, o.y);
    if (!(o.angle >= 0 && o.angle < 360)) fault("angle", o.angle);
    for (double scale : {o.xscale, o.yscale}) {
      if (!(scale >= limits::kMinScale && scale <= limits::kMaxScale)) fault("scale", scale);
    }
    if (!game.kinds.find(o.kind)) fault("kind", 0);
  }
  if (room.ok() && choice != 0) play(game, choice, std::move(room));
  return 0;
}
