// Level scenes of our own: the real kinds, sprites, fonts and sounds, with paths and rooms
// made by the test, so a rule keyed on a level number can be tried without that level's file.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "art/art.h"
#include "art/sounds.h"
#include "content/catalogue.h"
#include "content/pieces.h"
#include "content/tutorial.h"
#include "game/game.h"
#include "level/balls.h"
#include "level/controller.h"
#include "level/cue.h"
#include "level/result_panel.h"
#include "level/slider.h"
#include "platform/draw/sprite.h"
#include "platform/headless/headless_platform.h"
#include "platform/rooms/room_file.h"

namespace flagshot {

// A game definition with an empty first room "start" and the rooms a test adds.
class TestGame {
 public:
  TestGame() : game_(std::make_unique<GameDefinition>()) {
    registerKinds(game_->kinds);
    registerFonts(game_->fonts, FLAGSHOT_BIN_DIR);
    registerSprites(game_->sprites, game_->fonts);
    registerSounds(game_->sounds);
    addRoom("start", [](World&) {});
  }

  // The game's own paths, from levels/paths.tmj, for rooms read from level files.
  void addGamePaths() {
    PathFile file = loadPathFile(std::string(FLAGSHOT_BIN_DIR) + "/levels/paths.tmj",
                                 game_->roomWidth, game_->roomHeight);
    ASSERT_TRUE(file.ok()) << file.error;
    for (Path& p : file.paths) game_->paths.add(std::move(p));
  }
  void addPath(const std::string& name, std::vector<Vec2> points, bool closed = false) {
    game_->paths.add(Path(name, std::move(points), closed));
  }
  // A straight path of the given length heading in `degrees` (counterclockwise, 0 right).
  void addStraightPath(const std::string& name, double degrees, double length = 5000) {
    double rad = degrees * std::numbers::pi / 180;
    addPath(name, {{0, 0}, {length * std::cos(rad), -length * std::sin(rad)}});
  }
  void addRoom(const std::string& name, std::function<void(World&)> populate) {
    RoomDef room;
    room.name = name;
    room.populate = std::move(populate);
    game_->rooms.push_back(std::move(room));
  }
  // Room "levelN" whose start code is the level's own.
  void addLevel(int level, std::function<void(World&)> populate) {
    addRoom(levelRoomName(level), std::move(populate));
    game_->rooms.back().startCode = [level](World& w) { levelStartCode(w, level); };
  }
  const GameDefinition& definition() const { return *game_; }
  GameDefinition& definition() { return *game_; }

 private:
  std::unique_ptr<GameDefinition> game_;
};

// One world over the headless backends, started in the room "start".
class Scene {
 public:
  explicit Scene(const TestGame& game)
      : platform_(game.definition().sounds, options()),
        world_(game.definition(), platform_.platform(), newGlobals()) {
    world_.startGame();
  }
  World& world() { return world_; }
  TouchInput& touch() { return platform_.touch; }
  HeadlessPlatform& platform() { return platform_; }
  Globals& globals() { return world_.state<Globals>(); }
  void enter(const std::string& room) { ASSERT_TRUE(world_.changeRoomNow(room)) << room; }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world_.runFrame();
  }

  // What the last frame drew.
  std::vector<DrawSpriteCmd> spritesDrawn() const {
    std::vector<DrawSpriteCmd> out;
    for (const DrawCommand& c : platform_.canvas.commands())
      if (const auto* s = std::get_if<DrawSpriteCmd>(&c)) out.push_back(*s);
    return out;
  }
  // The sprite drawn at (x, y) in the last frame, if any.
  std::optional<DrawSpriteCmd> drawnAt(double x, double y) const {
    for (const DrawSpriteCmd& s : spritesDrawn())
      if (std::fabs(s.x - x) < 1e-9 && std::fabs(s.y - y) < 1e-9) return s;
    return std::nullopt;
  }
  std::vector<DrawTextCmd> textsDrawn() const {
    std::vector<DrawTextCmd> out;
    for (const DrawCommand& c : platform_.canvas.commands())
      if (const auto* t = std::get_if<DrawTextCmd>(&c)) out.push_back(*t);
    return out;
  }
  std::vector<std::string> soundsPlayed() {
    std::vector<std::string> out;
    for (const auto& s : platform_.audio.takePlayed()) out.push_back(s.name);
    return out;
  }

 private:
  static HeadlessOptions options() {
    HeadlessOptions o;
    o.saveDir = ::testing::TempDir();
    return o;
  }
  HeadlessPlatform platform_;
  World world_;
};

// Creates an instance of a kind given by name, as a level file would place it.
inline Instance& place(World& w, const std::string& kind, double x, double y) {
  const KindInfo* k = w.kinds().find(kind);
  if (!k) throw std::invalid_argument("no kind " + kind);
  return w.create(k->id, x, y);
}

// The level template's furniture, in its creation order.
inline void furniture(World& w) {
  w.create<SliderBoard>(64, 1558);
  w.create<PowerKnob>(64, 1283);
  w.create<LevelController>(0, 0);
}

// Difference of two angles in degrees, folded into [-180, 180).
inline double angleDelta(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d < -180) d += 360;
  if (d >= 180) d -= 360;
  return d;
}

}  // namespace flagshot
