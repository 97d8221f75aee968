// Glass is shown before a level needs it: in the first level with glass, the plain shot
// straight at the flag meets the glass and stops there (it is solid for the player's ball), and
// in the first black-ball level with glass, the plain shot straight at the black ball sends it
// through the glass.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "apps/common/headless_session.h"
#include "content/catalogue.h"
#include "level/balls.h"
#include "level/result_panel.h"
#include "level/slider.h"
#include "state/globals.h"

namespace flagshot {
namespace {

constexpr int kShotFrames = 600;

bool isGlass(const std::string& kind) {
  return kind.rfind("obj_cam", 0) == 0;
}

struct Room {
  HeadlessSession session;
  World& w = session.world();
  explicit Room(int level) {
    session.globals().level = level;
    session.enter(levelRoomName(level));
  }
  std::vector<const Instance*> glass() {
    std::vector<const Instance*> out;
    for (const Instance* i : w.liveInstances())
      if (isGlass(w.kinds().find(i->kind())->name)) out.push_back(i);
    return out;
  }
  const Instance* firstOf(const std::string& kind) {
    for (const Instance* i : w.liveInstances())
      if (w.kinds().find(i->kind())->name == kind) return i;
    return nullptr;
  }
};

// The designed shot's knob: a power the level's own shot is struck with.
double designedKnob(int level) {
  const auto& props = sharedGame().levelProperties;
  double knob = 1283;
  if (auto f = props.find(level); f != props.end())
    if (auto s = f->second.find("shot"); s != f->second.end())
      std::istringstream(s->second) >> knob;
  return knob;
}

int firstLevelWithGlass(int from) {
  for (int n = from; n <= kLevelCount; ++n)
    if (!Room(n).glass().empty()) return n;
  return 0;
}

// Plays the straight shot at `target`'s place and reports whether `mover` overlapped any glass
// piece on its way before the attempt ended.
bool straightShotMeetsGlass(int level, const std::string& target, bool blackBallMoves) {
  Room room(level);
  const Instance* aim = room.firstOf(target);
  if (!aim) return false;
  for (PowerKnob& k : room.w.all<PowerKnob>()) k.y = designedKnob(level);
  TouchInput& touch = room.session.platform().touch;
  touch.queueDown(0, static_cast<int>(aim->x), static_cast<int>(aim->y));
  room.w.runFrame();
  touch.queueUp(0);
  for (int f = 0; f < kShotFrames; ++f) {
    room.w.runFrame();
    const Instance* mover = blackBallMoves ? static_cast<const Instance*>(room.w.first<BlackBall>())
                                           : room.w.first<PlayerBall>();
    for (const Instance* g : room.glass()) {
      bool against = room.w.touching(*mover, *g) ||
                     circleContact({mover->x, mover->y}, 33, g->shape()).depth > 0;
      if (against) return true;
    }
    if (room.w.exists<SuccessPanel>() || room.w.exists<FailurePanel>()) break;
  }
  return false;
}

TEST(LevelTeaching, TheFirstGlassStopsThePlainShotAtTheFlag) {
  int level = firstLevelWithGlass(1);
  ASSERT_GT(level, 0);
  EXPECT_TRUE(straightShotMeetsGlass(level, "obj_bayrak", false))
      << "level " << level << ": the straight shot at the flag never meets the glass";
}

TEST(LevelTeaching, TheFirstBlackBallGlassLetsThePlainShotsBlackBallThrough) {
  int level = firstLevelWithGlass(71);
  ASSERT_GT(level, 0);
  EXPECT_TRUE(straightShotMeetsGlass(level, "obj_balldiger", true))
      << "level " << level << ": the black ball, shot straight at, never crosses the glass";
}

}  // namespace
}  // namespace flagshot
