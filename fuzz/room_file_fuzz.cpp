// The room and path file loader on any bytes: a refused file is fine, a crash, a sanitizer
// report or an accepted file whose instances break the limits is a fault. The first byte
// chooses what the rest is read as: a level file (the level's number), a screen or paths.tmj.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "art/art.h"
#include "content/level_tables.h"
#include "game/game.h"
#include "game/rooms.h"
#include "platform/rooms/room_limits.h"

namespace {

using namespace flagshot;

const GameDefinition& definition() {
  static const std::unique_ptr<GameDefinition> game = [] {
    auto g = std::make_unique<GameDefinition>();
    registerKinds(g->kinds);
    registerFonts(g->fonts, programDataDir());
    registerSprites(g->sprites, g->fonts);
    return g;
  }();
  return *game;
}

void fault(const char* what, double value) {
  std::fprintf(stderr, "accepted file breaks a limit: %s = %g\n", what, value);
  std::abort();
}

void checkPlace(const GameDefinition& game, double x, double y) {
  if (!(std::fabs(x) <= limits::kRoomsReach * game.roomWidth)) fault("x", x);
  if (!(std::fabs(y) <= limits::kRoomsReach * game.roomHeight)) fault("y", y);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const GameDefinition& game = definition();
  std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  int choice = data[0] % (kLevelCount + 2);
  if (choice == kLevelCount + 1) {
    PathFile paths = readPathFile(text, "paths.tmj", game.roomWidth, game.roomHeight);
    for (const Path& p : paths.paths) {
      if (!(p.length() >= limits::kMinPathLength)) fault("path length", p.length());
      for (Vec2 v : p.points()) checkPlace(game, v.x, v.y);
    }
    return 0;
  }
  RoomFile room = choice == 0 ? readRoomLayout(text, "room1.tmj", RoomSort::screen, game)
                              : readLevelFile(text, "level.tmj", choice, game);
  for (const PlacedObject& o : room.objects) {
    checkPlace(game, o.x, o.y);
    if (!(o.angle >= 0 && o.angle < 360)) fault("angle", o.angle);
    for (double scale : {o.xscale, o.yscale}) {
      if (!(scale >= limits::kMinScale && scale <= limits::kMaxScale)) fault("scale", scale);
    }
    if (!game.kinds.find(o.kind)) fault("kind", 0);
  }
  return 0;
}
