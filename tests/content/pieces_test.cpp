// Flags and obstacles by level: the paths they follow, stopping behind a result panel, the
// sprites they take, turning, and the green zone's sprite.
#include <map>

#include "scene.h"

namespace flagshot {
namespace {

TEST(FlagPath, Level3MovesSixAFrameFromTheFlagAndCarriesOnPastTheEnd) {
  TestGame game;
  // An open path of length 300 that does not end where it begins, drawn away from the flag.
  game.addPath("p_yduz", {{100, 100}, {400, 100}});
  game.addLevel(3, [](World& w) {
    w.create<Flag>(200, 500);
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
    w.create<Bar>(480, 1000);
    w.create<Flag>(200, 500);
    furniture(w);
  });
  Scene scene(game);
  scene.enter("level26");
  World& w = scene.world();
  scene.frames(10);
  const Flag& flag = *w.first<Flag>();
  const Bar& obstacle = *w.first<Bar>();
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

// Several kinds follow their own paths in one level, each at its own speed.
struct Mover {
  const char* kind;
  double heading;  // of the test's path for that kind (all paths are straight)
  double speed;
};
struct MovesCase {
  int level;
  std::vector<Mover> movers;
  std::vector<const char*> still;
};
void PrintTo(const MovesCase& c, std::ostream* os) {
  *os << "level " << c.level;
}

class LevelMoves : public ::testing::TestWithParam<MovesCase> {};

TEST_P(LevelMoves, EveryListedKindAlongItsPathAndNothingElse) {
  const MovesCase& c = GetParam();
  TestGame game;
  // Each path its own heading, so a piece on the wrong path goes the wrong way.
  const std::map<std::string, double> headings = {
      {"p_yduz", 0}, {"p_26", 270}, {"p_yengel", 53.13010235415598}, {"p_42", 180}};
  for (const auto& [name, heading] : headings) game.addStraightPath(name, heading);
  std::vector<std::string> kinds;
  for (const Mover& m : c.movers) kinds.push_back(m.kind);
  for (const char* k : c.still) kinds.push_back(k);
  game.addLevel(c.level, [kinds](World& w) {
    for (size_t n = 0; n < kinds.size(); ++n) place(w, kinds[n], 200 + 150.0 * n, 800);
    furniture(w);
  });
  Scene scene(game);
  scene.enter(levelRoomName(c.level));
  scene.frames(10);
  World& w = scene.world();
  for (size_t n = 0; n < kinds.size(); ++n) {
    const Instance& i = *w.first(w.kinds().find(kinds[n])->id);
    double dx = 0, dy = 0;
    if (n < c.movers.size()) {
      double rad = c.movers[n].heading * std::numbers::pi / 180;
      dx = 10 * c.movers[n].speed * std::cos(rad);
      dy = -10 * c.movers[n].speed * std::sin(rad);
    }
    EXPECT_NEAR(i.x, 200 + 150.0 * n + dx, 1e-6) << kinds[n];
    EXPECT_NEAR(i.y, 800 + dy, 1e-6) << kinds[n];
  }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LevelMoves,
    ::testing::Values(MovesCase{26,
                                {{"obj_bayrak", 270, 9}, {"obj_engel", 53.13010235415598, 13}},
                                {"obj_engelkucuk", "obj_catal"}},
                      MovesCase{42,
                                {{"obj_bayrak", 180, 8}, {"obj_engelkucuk", 53.13010235415598, 9}},
                                {"obj_engel"}},
                      MovesCase{5, {}, {"obj_bayrak", "obj_engel", "obj_engelkucuk"}}),
    [](const auto& info) { return "level" + std::to_string(info.param.level); });

// Sprites by level, shown from the first drawn frame.
struct SpriteCase {
  int level;
  const char* kind;
  const char* sprite;  // nullptr: keeps the kind's own
};
void PrintTo(const SpriteCase& c, std::ostream* os) {
  *os << "level " << c.level << " " << c.kind;
}

class LevelSprites : public ::testing::TestWithParam<SpriteCase> {};

TEST_P(LevelSprites, ShowFromTheFirstFrame) {
  const SpriteCase& c = GetParam();
  TestGame game;
  for (const char* p : {"p_yduz", "p_yengel", "p_42"}) game.addStraightPath(p, 0);
  std::string kind = c.kind;
  game.addLevel(c.level, [kind](World& w) {
    place(w, kind, 400, 900);
    furniture(w);
  });
  Scene scene(game);
  scene.enter(levelRoomName(c.level));
  scene.frames(1);
  const Instance& i = *scene.world().first(scene.world().kinds().find(c.kind)->id);
  std::optional<DrawSpriteCmd> drawn = scene.drawnAt(i.x, i.y);
  ASSERT_TRUE(drawn);
  std::string expected = c.sprite ? c.sprite : scene.world().kinds().find(c.kind)->sprite;
  EXPECT_EQ(drawn->sprite->name(), expected);
  EXPECT_EQ(drawn->angle, 0) << "a sprite change is not a turn";
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelSprites,
                         ::testing::Values(SpriteCase{15, "obj_engelkucuk", "spr_engel"},
                                           SpriteCase{15, "obj_engel", "spr_engeluzun"},
                                           SpriteCase{42, "obj_engelkucuk", "spr_engeluzun"},
                                           SpriteCase{42, "obj_engel", "spr_engeluzun"},
                                           SpriteCase{9, "obj_engel", "spr_engeluzun"},
                                           SpriteCase{9, "obj_engelkucuk", nullptr},
                                           SpriteCase{16, "obj_engel", nullptr}),
                         [](const auto& info) {
                           return "level" + std::to_string(info.param.level) + "_" +
                                  info.param.kind;
                         });

// Turning: every instance writes the turn step into the whole kind each frame.
struct TurnCase {
  int level;
  const char* kind;
  int count;
  double step;  // per instance and frame, counterclockwise
};
void PrintTo(const TurnCase& c, std::ostream* os) {
  *os << "level " << c.level << " " << c.count << " x " << c.kind;
}

class Turning : public ::testing::TestWithParam<TurnCase> {};

TEST_P(Turning, KindWideFromAngleZeroAndOnBehindAPanel) {
  const TurnCase& c = GetParam();
  TestGame game;
  std::string kind = c.kind;
  int count = c.count;
  game.addLevel(c.level, [kind, count](World& w) {
    for (int j = 0; j < count; ++j) place(w, kind, 200 + 250.0 * j, 800).angle = 45;
    furniture(w);
  });
  Scene scene(game);
  scene.enter(levelRoomName(c.level));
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
      if (kind == "obj_engel") {
        ASSERT_EQ(drawn->sprite->name(), "spr_engeluzun");
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, Turning,
    ::testing::Values(TurnCase{29, "obj_engel", 1, -2.5}, TurnCase{29, "obj_engel", 2, -2.5},
                      TurnCase{29, "obj_engel", 3, -2.5}, TurnCase{29, "obj_engel", 8, -2.5},
                      TurnCase{70, "obj_engel", 1, 2.6}, TurnCase{70, "obj_engel", 4, 2.6},
                      TurnCase{43, "obj_engelenkucuk", 2, -2.5},
                      TurnCase{87, "obj_engelenkucuk", 2, -1.5}),
    [](const auto& info) {
      return "level" + std::to_string(info.param.level) + "_" + info.param.kind + "_x" +
             std::to_string(info.param.count);
    });

// The green zone's sprite in every level, and no flag path in a green-zone level.
TEST(GreenZone, TakesItsLevelsSpriteInExactly46To70WhereNoFlagMoves) {
  const std::map<int, std::string> zones = {
      {46, "spr_yesilbolge1"},    {47, "spr_yesilbolge2"},    {48, "spr_yesilbolge3"},
      {49, "spr_yesilbolge3"},    {50, "spr_yesilbolge4"},    {51, "spr_yesilbolge4"},
      {52, "spr_yesilbolge5"},    {53, "spr_yesilbolge5"},    {54, "spr_yesilbolge5"},
      {55, "spr_yesilbolge5"},    {56, "spr_yesilbolge8"},    {57, "spr_yesilbolge125x"},
      {58, "spr_yesilbolge125x"}, {59, "spr_yesilbolge6"},    {60, "spr_yesilbolge125x"},
      {61, "spr_yesilbolge7"},    {62, "spr_yesilbolge6"},    {63, "spr_yesilbolge7"},
      {64, "spr_yesilbolge6"},    {65, "spr_yesilbolge125x"}, {66, "spr_yesilbolge6"},
      {67, "spr_yesilbolge7"},    {68, "spr_yesilbolge6"},    {69, "spr_yesilbolge6"},
      {70, "spr_yesilbolge7"}};
  TestGame game;
  // Every path the tables name heads right, so any flag path would show.
  for (std::string_view p : pathNames()) game.addStraightPath(std::string(p), 0);
  for (int level = 1; level <= kLevelCount; ++level) {
    game.addLevel(level, [](World& w) {
      // Placed with a sprite no level gives it, to tell "kept" from "taken".
      w.create<GreenZone>(480, 700).sprite = w.sprite("spr_engel");
      w.create<Flag>(300, 400);
      furniture(w);
    });
  }
  for (int level = 1; level <= kLevelCount; ++level) {
    Scene scene(game);
    scene.enter(levelRoomName(level));
    scene.frames(5);
    World& w = scene.world();
    std::optional<DrawSpriteCmd> drawn = scene.drawnAt(480, 700);
    ASSERT_TRUE(drawn) << "level " << level;
    auto it = zones.find(level);
    EXPECT_EQ(drawn->sprite->name(), it == zones.end() ? "spr_engel" : it->second)
        << "level " << level;
    if (it != zones.end()) {
      EXPECT_EQ(w.first<Flag>()->x, 300) << "flag path in green-zone level " << level;
      EXPECT_EQ(w.first<GreenZone>()->x, 480) << "the zone moved in level " << level;
    }
  }
}

}  // namespace
}  // namespace flagshot
