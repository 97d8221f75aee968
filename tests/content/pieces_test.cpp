// Flags and obstacles as their objects' properties make them: the paths they follow, stopping
// behind a result panel, the sprites they take, turning with their kind, the green zone's
// sprite, and a level file's properties reaching the pieces of its room.
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "game/rooms.h"
#include "scene.h"

namespace flagshot {
namespace {

// A piece of the named kind, as a level file places it with these properties.
LevelPiece& piece(World& w, const std::string& kind, double x, double y,
                  const std::string& path = "", double speed = 0, double turn = 0,
                  const std::string& sprite = "") {
  auto& p = dynamic_cast<LevelPiece&>(place(w, kind, x, y));
  p.pathName = path;
  p.pathSpeed = speed;
  p.turnStep = turn;
  p.spriteName = sprite;
  return p;
}

TEST(PiecePath, MovesItsSpeedAFrameFromWhereItStandsAndCarriesOnPastTheEnd) {
  TestGame game;
  // An open path of length 300 that does not end where it begins, drawn away from the flag.
  game.addPath("p_yduz", {{100, 100}, {400, 100}});
  game.addLevel(3, [](World& w) {
    piece(w, "obj_bayrak", 200, 500, "p_yduz", 6);
    furniture(w);
  });
  Scene scene(game);
  scene.enter("level3");
  const Flag& flag = *scene.world().first<Flag>();
  for (int frame = 1; frame <= 80; ++frame) {
    scene.frames(1);
    ASSERT_NEAR(flag.x, 200 + 6 * frame, 1e-9) << "frame " << frame;
    ASSERT_EQ(flag.y, 500) << "frame " << frame;
  }
}

class PanelStopsPaths : public ::testing::TestWithParam<std::string> {};

TEST_P(PanelStopsPaths, FromTheFrameItExistsAndForTheRestOfTheRoom) {
  TestGame game;
  game.addStraightPath("p_26", 0);
  game.addStraightPath("p_yengel", 90);
  game.addLevel(26, [](World& w) {
    piece(w, "obj_engel", 480, 1000, "p_yengel", 13);
    piece(w, "obj_bayrak", 200, 500, "p_26", 9);
    furniture(w);
  });
  Scene scene(game);
  scene.enter("level26");
  World& w = scene.world();
  scene.frames(10);
  const Flag& flag = *w.first<Flag>();
  const Instance& obstacle = *w.first(w.kinds().find("obj_engel")->id);
  ASSERT_NEAR(flag.x, 290, 1e-9);
  ASSERT_NEAR(obstacle.y, 1000 - 130, 1e-9);

  Instance& panel = place(w, GetParam(), 480, 852);
  scene.frames(15);
  EXPECT_NEAR(flag.x, 290, 1e-9);
  EXPECT_NEAR(obstacle.y, 870, 1e-9);
  w.destroy(panel);
  scene.frames(15);
  EXPECT_NEAR(flag.x, 290, 1e-9) << "a path came back after the panel went";
  EXPECT_NEAR(obstacle.y, 870, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Panels, PanelStopsPaths,
                         ::testing::Values("obj_tebriklerpanel", "obj_failpanel"),
                         [](const auto& info) { return info.param; });

// Each piece follows its own path at its own speed; a piece without one stands still.
TEST(PiecePath, EachPieceAlongItsOwnPathAndNothingElse) {
  struct Mover {
    const char* kind;
    const char* path;  // "" stands still
    double heading;    // of the test's path (all are straight)
    double speed;
  };
  const Mover movers[] = {{"obj_bayrak", "p_26", 270, 9},
                          {"obj_engel", "p_yengel", 53.13010235415598, 13},
                          {"obj_engelkucuk", "p_42", 180, 8},
                          {"obj_catal", "", 0, 0},
                          {"obj_engeldikey", "", 0, 0}};
  TestGame game;
  for (const Mover& m : movers)
    if (*m.path) game.addStraightPath(m.path, m.heading);
  game.addLevel(5, [&](World& w) {
    for (size_t n = 0; n < std::size(movers); ++n)
      piece(w, movers[n].kind, 200 + 150.0 * n, 800, movers[n].path, movers[n].speed);
    furniture(w);
  });
  Scene scene(game);
  scene.enter("level5");
  scene.frames(10);
  World& w = scene.world();
  for (size_t n = 0; n < std::size(movers); ++n) {
    const Mover& m = movers[n];
    const Instance& i = *w.first(w.kinds().find(m.kind)->id);
    double rad = m.heading * std::numbers::pi / 180;
    EXPECT_NEAR(i.x, 200 + 150.0 * n + 10 * m.speed * std::cos(rad), 1e-6) << m.kind;
    EXPECT_NEAR(i.y, 800 - 10 * m.speed * std::sin(rad), 1e-6) << m.kind;
  }
}

// Sprites, shown from the first drawn frame and without turning the piece.
struct SpriteCase {
  const char* kind;
  const char* sprite;  // "": keeps the kind's own
};
void PrintTo(const SpriteCase& c, std::ostream* os) {
  *os << c.kind << " " << c.sprite;
}

class PieceSprites : public ::testing::TestWithParam<SpriteCase> {};

TEST_P(PieceSprites, ShowFromTheFirstFrame) {
  const SpriteCase& c = GetParam();
  TestGame game;
  std::string kind = c.kind, sprite = c.sprite;
  game.addLevel(15, [&](World& w) {
    piece(w, kind, 400, 900, "", 0, 0, sprite);
    furniture(w);
  });
  Scene scene(game);
  scene.enter("level15");
  scene.frames(1);
  const Instance& i = *scene.world().first(scene.world().kinds().find(c.kind)->id);
  std::optional<DrawSpriteCmd> drawn = scene.drawnAt(i.x, i.y);
  ASSERT_TRUE(drawn);
  std::string expected = *c.sprite ? c.sprite : scene.world().kinds().find(c.kind)->sprite;
  EXPECT_EQ(drawn->sprite->name(), expected);
  EXPECT_EQ(drawn->angle, 0) << "a sprite change is not a turn";
}

INSTANTIATE_TEST_SUITE_P(Pieces, PieceSprites,
                         ::testing::Values(SpriteCase{"obj_engelkucuk", "spr_engel"},
                                           SpriteCase{"obj_engelkucuk", "spr_engeluzun"},
                                           SpriteCase{"obj_engel", "spr_engeluzun"},
                                           SpriteCase{"obj_engel", ""},
                                           SpriteCase{"obj_engelkucuk", ""}),
                         [](const auto& info) {
                           return std::string(info.param.kind) + "_" +
                                  (*info.param.sprite ? info.param.sprite : "own");
                         });

// Turning: every instance writes the turn step into the whole kind each frame.
struct TurnCase {
  const char* kind;
  int count;
  double step;         // per instance and frame, counterclockwise
  const char* sprite;  // what the kind shows while it turns
};
void PrintTo(const TurnCase& c, std::ostream* os) {
  *os << c.count << " x " << c.kind;
}

class Turning : public ::testing::TestWithParam<TurnCase> {};

TEST_P(Turning, KindWideFromAngleZeroAndOnBehindAPanel) {
  const TurnCase& c = GetParam();
  TestGame game;
  game.addLevel(29, [&](World& w) {
    for (int j = 0; j < c.count; ++j)
      piece(w, c.kind, 200 + 250.0 * j, 800, "", 0, c.step).angle = 45;
    furniture(w);
  });
  Scene scene(game);
  scene.enter("level29");
  World& w = scene.world();
  for (int frame = 1; frame <= 30; ++frame) {
    if (frame == 11) w.create<SuccessPanel>(480, 852);
    scene.frames(1);
    for (int j = 0; j < c.count; ++j) {
      std::optional<DrawSpriteCmd> drawn = scene.drawnAt(200 + 250.0 * j, 800);
      ASSERT_TRUE(drawn) << "instance " << j << " moved or was not drawn, frame " << frame;
      double expected = c.step * (c.count * (frame - 1) + j);
      ASSERT_NEAR(angleDelta(drawn->angle, expected), 0, 1e-6)
          << "instance " << j << " frame " << frame << " drawn at " << drawn->angle;
      ASSERT_EQ(drawn->sprite->name(), c.sprite);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, Turning,
    ::testing::Values(TurnCase{"obj_engel", 1, -2.5, "spr_engeluzun"},
                      TurnCase{"obj_engel", 2, -2.5, "spr_engeluzun"},
                      TurnCase{"obj_engel", 3, -2.5, "spr_engeluzun"},
                      TurnCase{"obj_engel", 8, -2.5, "spr_engeluzun"},
                      TurnCase{"obj_engel", 1, 2.6, "spr_engeluzun"},
                      TurnCase{"obj_engel", 4, 2.6, "spr_engeluzun"},
                      TurnCase{"obj_engelenkucuk", 5, -2.5, "spr_engelenkucuk"},
                      TurnCase{"obj_engelenkucuk", 2, -1.5, "spr_engelenkucuk"}),
    [](const auto& info) {
      return std::string(info.param.kind) + "_x" + std::to_string(info.param.count) + "_" +
             (info.param.step < 0 ? "clockwise" : "counterclockwise");
    });

// The zone takes the sprite its object names, every frame, and never moves.
TEST(GreenZone, TakesTheSpriteItsObjectNamesOrKeepsItsOwn) {
  for (const char* named : {"spr_yesilbolge7", ""}) {
    TestGame game;
    std::string sprite = named;
    game.addLevel(61, [&](World& w) {
      // Placed with a sprite no zone would take, to tell "kept" from "taken".
      auto& zone = w.create<GreenZone>(480, 700);
      zone.sprite = w.sprite("spr_engel");
      zone.spriteName = sprite;
      furniture(w);
    });
    Scene scene(game);
    scene.enter("level61");
    scene.frames(5);
    std::optional<DrawSpriteCmd> drawn = scene.drawnAt(480, 700);
    ASSERT_TRUE(drawn) << named;
    EXPECT_EQ(drawn->sprite->name(), *named ? named : "spr_engel");
  }
}

// A scratch copy of a real level file with one property changed: the piece of the room made
// from it does what the changed file says, so nothing of it comes from anywhere else.
struct ChangedCase {
  const char* name;
  int level;
  const char* kind;
  const char* property;
  const char* value;                                   // JSON
  std::function<void(Scene&, const Instance&)> check;  // in the room's first frames
};
void PrintTo(const ChangedCase& c, std::ostream* os) {
  *os << c.name;
}

std::string levelFileWith(const ChangedCase& c) {
  std::ifstream in(FLAGSHOT_SOURCE_DIR "/levels/level" + std::to_string(c.level) + ".tmj");
  nlohmann::json map = nlohmann::json::parse(in);
  int changed = 0;
  for (nlohmann::json& o : map["layers"][0]["objects"]) {
    if (o["type"] != c.kind || !o.contains("properties")) continue;
    for (nlohmann::json& p : o["properties"]) {
      if (p["name"] != c.property) continue;
      p["value"] = nlohmann::json::parse(c.value);
      ++changed;
    }
  }
  EXPECT_GT(changed, 0) << "level " << c.level << " has no " << c.kind << " " << c.property;
  return map.dump(1);
}

class ChangedLevelFile : public ::testing::TestWithParam<ChangedCase> {};

TEST_P(ChangedLevelFile, ChangesThePiece) {
  const ChangedCase& c = GetParam();
  TestGame game;
  game.addGamePaths();
  std::string name = "scratch/level" + std::to_string(c.level) + ".tmj";
  RoomFile room = readLevelFile(levelFileWith(c), name, c.level, game.definition());
  ASSERT_TRUE(room.ok()) << room.error;
  game.definition().rooms.push_back(levelRoom(c.level, std::move(room)));
  Scene scene(game);
  scene.enter(levelRoomName(c.level));
  const World& w = scene.world();
  const Instance* piece = w.first(w.kinds().find(c.kind)->id);
  ASSERT_NE(piece, nullptr);
  c.check(scene, *piece);
}

// Level 3's flag follows p_yduz (400 px right and back) at 6; level 29's bar turns -2.5 a
// frame; level 15's small bar shows spr_engel, level 47's zone spr_yesilbolge2.
INSTANTIATE_TEST_SUITE_P(
    Properties, ChangedLevelFile,
    ::testing::Values(ChangedCase{"speed", 3, "obj_bayrak", "speed", "11",
                                  [](Scene& scene, const Instance& flag) {
                                    double x = flag.x;
                                    scene.frames(3);
                                    EXPECT_NEAR(flag.x - x, 33, 1e-9);
                                  }},
                      ChangedCase{"path", 3, "obj_bayrak", "path", R"("p_25")",
                                  [](Scene& scene, const Instance& flag) {
                                    double x = flag.x, y = flag.y;
                                    scene.frames(3);
                                    EXPECT_EQ(flag.x, x);
                                    EXPECT_NEAR(flag.y - y, 18, 1e-9) << "p_25 runs down";
                                  }},
                      ChangedCase{"turn", 29, "obj_engel", "turn", "4",
                                  [](Scene& scene, const Instance& bar) {
                                    scene.frames(3);
                                    EXPECT_NEAR(angleDelta(bar.direction(), 12), 0, 1e-9);
                                    EXPECT_NEAR(angleDelta(bar.angle, 8), 0, 1e-9);
                                  }},
                      ChangedCase{"sprite", 15, "obj_engelkucuk", "sprite", R"("spr_engelenkucuk")",
                                  [](Scene& scene, const Instance& bar) {
                                    scene.frames(1);
                                    EXPECT_EQ(bar.sprite->name(), "spr_engelenkucuk");
                                  }},
                      ChangedCase{"zone", 47, "obj_yesilbolge", "sprite", R"("spr_yesilbolge8")",
                                  [](Scene& scene, const Instance& zone) {
                                    scene.frames(1);
                                    EXPECT_EQ(zone.sprite->name(), "spr_yesilbolge8");
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace flagshot
