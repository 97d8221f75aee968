// The rows of the level tables as they stand in the real level files: the moving flag of level
// 3, the turnstiles, the dressed obstacles, the zones' sprites, and the next-level button's way
// from one mode to the next.
#include <gtest/gtest.h>

#include <cmath>

#include "apps/common/headless_session.h"
#include "content/level_tables.h"
#include "content/pieces.h"
#include "level/balls.h"
#include "level/controller.h"
#include "level/result_panel.h"
#include "level/slider.h"
#include "platform/runtime/numbers.h"

namespace flagshot {
namespace {

class LevelRows : public ::testing::Test {
 protected:
  HeadlessSession session;
  World& w = session.world();
  void enter(int level) {
    session.globals().level = level;
    ASSERT_TRUE(session.enter("level" + std::to_string(level)));
    session.globals().level = level;
  }
  std::vector<Instance*> ofKind(const std::string& kind) {
    std::vector<Instance*> out;
    for (Instance* i : w.liveInstances())
      if (w.kinds().find(i->kind())->name == kind) out.push_back(i);
    return out;
  }
};

TEST_F(LevelRows, Level3sFlagMovesSixAFrameAndStandsStillOnceThePanelShows) {
  enter(3);
  Flag& flag = *w.first<Flag>();
  for (int f = 0; f < 20; ++f) {
    double x = flag.x, y = flag.y;
    session.frames(1);
    EXPECT_NEAR(std::hypot(flag.x - x, flag.y - y), 6, 1e-9) << "frame " << f;
  }
  // A miss ends the attempt: from the frame the panel shows the flag stands.
  for (PowerKnob& k : w.all<PowerKnob>()) k.y = 1556;
  session.platform().touch.queueDown(0, 100, 1650);
  session.frames(1);
  session.platform().touch.queueUp(0);
  for (int f = 0; f < 600 && !w.exists<FailurePanel>(); ++f) session.frames(1);
  ASSERT_TRUE(w.exists<FailurePanel>()) << "the miss never ended the attempt";
  double x = flag.x, y = flag.y;
  session.frames(30);
  EXPECT_EQ(flag.x, x);
  EXPECT_EQ(flag.y, y);
}

// Each turns its step once for every instance of its kind, the later ones a step further on.
TEST_F(LevelRows, TurnstilesTurnTheirStepTimesTheirNumberEachFrame) {
  for (int level : {29, 37, 43, 63, 67, 70, 87, 90}) {
    enter(level);
    int turning = 0;
    for (std::string_view kind : levelPieceKinds()) {
      auto rule = turnRule(kind, level);
      if (!rule) continue;
      ++turning;
      auto pieces = ofKind(std::string(kind));
      ASSERT_FALSE(pieces.empty()) << level;
      session.frames(2);
      std::vector<double> before;
      for (Instance* p : pieces) before.push_back(p->angle);
      session.frames(1);
      double k = static_cast<double>(pieces.size());
      for (size_t j = 0; j < pieces.size(); ++j) {
        double turned = normalizeDegrees(pieces[j]->angle - before[j]);
        EXPECT_NEAR(turned, normalizeDegrees(rule->step * k), 1e-9) << level << " " << kind;
        double offset = normalizeDegrees(pieces[j]->angle - pieces[0]->angle);
        EXPECT_NEAR(offset, normalizeDegrees(rule->step * static_cast<double>(j)), 1e-9)
            << level << " " << kind;
      }
    }
    EXPECT_GT(turning, 0) << "level " << level << " has lost its turning row";
  }
}

TEST_F(LevelRows, DressedObstaclesAndZonesWearTheirLevelsSprite) {
  enter(15);
  session.frames(1);
  for (Instance* small : ofKind("obj_engelkucuk")) EXPECT_EQ(small->sprite->name(), "spr_engel");
  for (Instance* bar : ofKind("obj_engel")) EXPECT_EQ(bar->sprite->name(), "spr_engeluzun");
  for (int level = 46; level <= 70; ++level) {
    enter(level);
    session.frames(1);
    ASSERT_TRUE(zoneSprite(level).has_value()) << level;
    EXPECT_EQ(w.first<GreenZone>()->sprite->name(), *zoneSprite(level)) << level;
  }
}

TEST_F(LevelRows, TheNextLevelButtonLeadsAcrossTheModes) {
  for (auto [from, to] : {std::pair{45, "level46"}, {70, "level71"}, {89, "level90"}}) {
    enter(from);
    session.frames(1);
    // A cleared attempt, as the ball's report makes it.
    for (LevelController& c : w.all<LevelController>()) {
      if (from >= 46 && from <= 70) {
        c.zoneOutcome = 1;
      } else {
        c.flagOutcome = 1;
      }
    }
    session.frames(1);
    ASSERT_TRUE(w.exists<SuccessPanel>()) << from;
    const NextLevelButton& next = *w.first<NextLevelButton>();
    session.platform().touch.queueDown(0, static_cast<int>(next.x), static_cast<int>(next.y));
    session.frames(1);
    session.platform().touch.queueUp(0);
    session.frames(24);
    EXPECT_EQ(w.roomName(), to);
  }
}

}  // namespace
}  // namespace flagshot
