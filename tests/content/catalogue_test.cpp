// The level catalogue: the start code's number and mode, the level badge, and what a retry
// gives back.
#include "scene.h"

namespace flagshot {
namespace {

// One level number with the two flags its start code has to leave on the controller. Both flags
// false stands for a level in neither mode.
struct ModeCase {
  int level;
  bool greenZoneMode, blackBallMode;
};
// gtest finds this overload by argument-dependent lookup, so it has to stay in the namespace of
// ModeCase.
void PrintTo(const ModeCase& c, std::ostream* os) {
  *os << "level " << c.level;
}

class StartCode : public ::testing::TestWithParam<ModeCase> {};

// The controller is read straight after enter(), with no frame run, so a start code that waited
// for the first step would fail here.
TEST_P(StartCode, WritesTheNumberAndOnlyTheFlagOfItsMode) {
  const ModeCase& c = GetParam();
  TestGame game;
  game.addLevel(c.level, [](World& w) { furniture(w); });
  Scene scene(game);
  scene.enter(levelRoomName(c.level));
  // Before any step: the start code has already run.
  const LevelController& control = *scene.world().first<LevelController>();
  EXPECT_EQ(control.levelNumber, c.level);
  EXPECT_EQ(control.greenZoneMode, c.greenZoneMode);
  EXPECT_EQ(control.blackBallMode, c.blackBallMode);
}

// 45 and 46, and 70 and 71, sit on either side of a mode change, so a boundary moved by one breaks
// a case: were the green zone to begin at 47, level 46 would fail.
INSTANTIATE_TEST_SUITE_P(ModeEdges, StartCode,
                         ::testing::Values(ModeCase{1, false, false}, ModeCase{45, false, false},
                                           ModeCase{46, true, false}, ModeCase{70, true, false},
                                           ModeCase{71, false, true}, ModeCase{90, false, true}),
                         [](const auto& info) {
                           return "level" + std::to_string(info.param.level);
                         });

// With two controllers in the room, a start code that wrote to just the first one found would
// leave the second without its number and flag.
TEST(StartCode, ReachesEveryControllerOfTheRoom) {
  TestGame game;
  game.addLevel(50, [](World& w) {
    w.create<LevelController>(0, 0);
    w.create<LevelController>(0, 0);
  });
  Scene scene(game);
  scene.enter("level50");
  for (const LevelController& c : scene.world().all<LevelController>()) {
    EXPECT_EQ(c.levelNumber, 50);
    EXPECT_TRUE(c.greenZoneMode);
  }
}

// A null sprite means that the badge must draw nothing.
struct BadgeCase {
  int level;  // 0: a room without a level number
  const char* sprite;
};
void PrintTo(const BadgeCase& c, std::ostream* os) {
  *os << "level " << c.level;
}

class Badge : public ::testing::TestWithParam<BadgeCase> {};

TEST_P(Badge, ShowsItsLevelsSpriteAtScale055FromTheFirstFrame) {
  const BadgeCase& c = GetParam();
  TestGame game;
  auto populate = [](World& w) {
    w.create<LevelBadge>(890, 62);
    w.create<LevelController>(0, 0);  // after the badge, as in the template
  };
  if (c.level > 0) {
    game.addLevel(c.level, populate);
  } else {
    // The room without a number has no controller either. Its name still fits the "level" + number
    // pattern, so the same enter() call serves both branches.
    game.addRoom("level0", [](World& w) { w.create<LevelBadge>(890, 62); });
  }
  Scene scene(game);
  scene.enter("level" + std::to_string(c.level));
  scene.frames(1);
  const LevelBadge& badge = *scene.world().first<LevelBadge>();
  std::optional<DrawSpriteCmd> drawn = scene.drawnAt(890, 62);
  if (!c.sprite) {
    EXPECT_EQ(badge.sprite, nullptr);
    // The streamed text runs only when the check fails, which is when `drawn` holds a value, so
    // dereferencing it here is sound.
    EXPECT_FALSE(drawn) << "drew " << drawn->sprite->name();
    return;
  }
  ASSERT_TRUE(drawn);
  EXPECT_EQ(drawn->sprite->name(), c.sprite);
  EXPECT_DOUBLE_EQ(drawn->xscale, 0.55);
  EXPECT_DOUBLE_EQ(drawn->yscale, 0.55);
}

INSTANTIATE_TEST_SUITE_P(Levels, Badge,
                         ::testing::Values(BadgeCase{9, "spr_level9"}, BadgeCase{90, "spr_level90"},
                                           BadgeCase{0, nullptr}),
                         [](const auto& info) {
                           return "level" + std::to_string(info.param.level);
                         });

// A retry is a restart of the room: a new controller, the start code again, paths again from
// where the pieces were placed.
struct RetryCase {
  int level;
  const char* kind;
  double speed;  // along the test's path, which heads right
  bool greenZoneMode, blackBallMode;
};
void PrintTo(const RetryCase& c, std::ostream* os) {
  *os << "level " << c.level << " " << c.kind;
}

class Retry : public ::testing::TestWithParam<RetryCase> {};

TEST_P(Retry, GivesTheSameNumberAndModeAndRestartsPathsFromThePlacedPositions) {
  const RetryCase& c = GetParam();
  TestGame game;
  // Direction 0 heads right, so x grows by the speed in each frame while y stays at 700.
  game.addStraightPath("p_yduz", 0);
  std::string kind = c.kind;
  double speed = c.speed;
  game.addLevel(c.level, [kind, speed](World& w) {
    // The cast to a reference throws std::bad_cast if the kind is not a LevelPiece, so a wrong
    // kind in the table stops the test here.
    auto& piece = dynamic_cast<LevelPiece&>(place(w, kind, 300, 700));
    piece.pathName = "p_yduz";
    piece.pathSpeed = speed;
    furniture(w);
  });
  Scene scene(game);
  scene.enter(levelRoomName(c.level));
  scene.frames(20);
  Instance* piece = scene.world().first(scene.world().kinds().find(c.kind)->id);
  // For speed 6 this is 300 + 20 * 6 = 420. The piece must have moved first, or finding it at 300
  // after the restart would prove nothing.
  ASSERT_NEAR(piece->x, 300 + 20 * c.speed, 1e-9);
  // Set by hand so that finding it false after the restart shows the controller's state was not
  // carried over.
  scene.world().first<LevelController>()->shotFired = true;

  scene.world().restartRoom();
  scene.frames(1);  // the restart takes effect at the end of this frame
  // Controller and piece are looked up afresh, since the restart replaces the instances that
  // earlier pointers referred to.
  const LevelController& control = *scene.world().first<LevelController>();
  EXPECT_EQ(control.levelNumber, c.level);
  EXPECT_EQ(control.greenZoneMode, c.greenZoneMode);
  EXPECT_EQ(control.blackBallMode, c.blackBallMode);
  EXPECT_FALSE(control.shotFired);
  piece = scene.world().first(scene.world().kinds().find(c.kind)->id);
  // An exact comparison: the frame that carries out the restart must not also move the new piece
  // along its path.
  EXPECT_EQ(piece->x, 300);
  scene.frames(3);
  EXPECT_NEAR(piece->x, 300 + 3 * c.speed, 1e-9);
  EXPECT_EQ(piece->y, 700);
}

// One level from each mode: 3 has neither flag, 53 the green zone and 78 the black ball.
INSTANTIATE_TEST_SUITE_P(Levels, Retry,
                         ::testing::Values(RetryCase{3, "obj_bayrak", 6, false, false},
                                           RetryCase{53, "obj_engel", 8, true, false},
                                           RetryCase{78, "obj_bayrak", 6, false, true}),
                         [](const auto& info) {
                           return "level" + std::to_string(info.param.level);
                         });

}  // namespace
}  // namespace flagshot
