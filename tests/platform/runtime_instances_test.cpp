/*
 * Runs small rooms of logging probes and compares the lines they write, so the order of events in
 * a frame and the instances taking part are checked as one list. The frame order tests add a room,
 * start the world, empty the log with takeLog and run one frame. Names such as a1 or ball2 use one
 * creation count shared by the logging kinds; walls write nothing and take no number. Other tests
 * read ids, timers and kind-wide queries directly.
 */
#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "runtime_fixture.h"

namespace flagshot::runtime_test {
namespace {

using Lines = std::vector<std::string>;

Lines matching(const Lines& lines, const std::string& word) {
  Lines out;
  std::copy_if(lines.begin(), lines.end(), std::back_inserter(out),
               [&](const std::string& l) { return l.find(word) != std::string::npos; });
  return out;
}

using RuntimeInstances = RuntimeTest;

TEST_F(RuntimeInstances, IdsGrowWithCreationAcrossRooms) {
  addRoom("one", [](World& w) {
    w.create<Alpha>(0, 0);
    w.create<Ball>(0, 0);
    w.create<Beta>(0, 0);
  });
  startWorld();
  std::vector<int> ids;
  for (Instance* i : world().liveInstances()) ids.push_back(i->id());
  // Entering the only room again populates it again: three ids from the start, three from here and
  // the wall's make seven.
  world().changeRoomNow("one");
  for (Instance* i : world().liveInstances()) ids.push_back(i->id());
  ids.push_back(world().create<Wall>(0, 0).id());
  ASSERT_EQ(ids.size(), 7u);
  // adjacent_find with greater_equal stops at a pair that fails to rise, so reaching the end means
  // strictly growing ids without repeats.
  EXPECT_TRUE(std::adjacent_find(ids.begin(), ids.end(), std::greater_equal<int>()) == ids.end());
}

TEST_F(RuntimeInstances, FramePhasesRunTimersStepsMotionCollisionsDrawing) {
  addRoom("field", [](World& w) {
    w.create<Alpha>(0, 0);
    // One move of 3 takes the ball from 462 to 465, past the 464.5 at which it would just rest
    // against the wall. The step therefore still sees it clear, and the hit follows only after
    // motion.
    auto& ball = w.create<Ball>(462, 850);
    ball.setSpeed(3);
    ball.timers[0] = 1;
    ball.onStep = [](World& w, Probe& self) {
      self.note(w.touching(self, *w.first<Wall>()) ? "touching" : "clear");
    };
    w.create<Wall>(500, 850);
  });
  startWorld();
  takeLog();
  world().runFrame();
  EXPECT_EQ(takeLog(), (Lines{"ball2 timer0", "a1 step", "ball2 step", "ball2 clear",
                              "ball2 hit wall", "a1 draw", "ball2 draw"}));
}

TEST_F(RuntimeInstances, TimerSetInAStepFiresThatManyFramesLater) {
  addRoom("field", [](World& w) {
    w.create<Alpha>(0, 0).onStep = [](World& w, Probe& self) {
      // Timers are handled before steps, so a 1 set here waits for the next frame: the values 3,
      // 1, 4, 2 fire in frames 3, 1, 4 and 2.
      if (w.frameCount() == 0) self.timers = {3, 1, 4, 2};
    };
  });
  startWorld();
  std::vector<Lines> timersByFrame;
  for (int f = 0; f < 6; ++f) {
    world().runFrame();
    timersByFrame.push_back(matching(takeLog(), "timer"));
  }
  EXPECT_EQ(
      timersByFrame,
      (std::vector<Lines>{{}, {"a1 timer1"}, {"a1 timer3"}, {"a1 timer0"}, {"a1 timer2"}, {}}));
  // A timer that has fired rests at -1, not at 0.
  EXPECT_EQ(world().first<Alpha>()->timers, (std::array<int, 4>{-1, -1, -1, -1}));
}

TEST_F(RuntimeInstances, InstanceRemovingItselfTakesNoFurtherPartAndIsFreedAtFrameEnd) {
  addRoom("field", [](World& w) {
    auto& gone = w.create<Ball>(200, 850);
    w.create<Wall>(200, 850);  // it would collide, were it still there
    auto& watcher = w.create<Beta>(0, 0);
    w.create<Ball>(600, 850);
    // The function being run is a member of the instance it removes, so the instance has to
    // outlive this call.
    gone.onStep = [](World& w, Probe& self) { w.destroy(self); };
    // Reads the removed ball, which is valid only within the frame of its removal; the test runs
    // just that one.
    watcher.onStep = [&gone](World& w, Probe&) {
      EXPECT_TRUE(gone.removed());  // still readable: freed only at the frame's end
      EXPECT_EQ(w.count<Ball>(), 1);
      EXPECT_NE(w.first<Ball>(), &gone);
      for (Ball& b : w.all<Ball>()) EXPECT_NE(&b, &gone);
      EXPECT_FALSE(w.pointOnAny<Ball>(200, 850));
      EXPECT_EQ(w.liveInstances().size(), 3u);
    };
  });
  startWorld();
  log().noteFrees = true;
  takeLog();
  world().runFrame();
  EXPECT_EQ(takeLog(),
            (Lines{"ball1 step", "b2 step", "ball3 step", "b2 draw", "ball3 draw", "ball1 freed"}));
  EXPECT_EQ(world().liveInstances().size(), 3u);
}

TEST_F(RuntimeInstances, InstanceCreatedDuringAPhaseRunsItsCreateAtOnceAndJoinsThatPhase) {
  addRoom("field", [](World& w) {
    w.create<Alpha>(0, 0).onStep = [](World& w, Probe&) {
      if (w.frameCount() == 0) w.create<Beta>(0, 0);
    };
    w.create<Beta>(0, 0).onDraw = [](World& w, Probe&) {
      if (w.frameCount() == 0) w.create<Alpha>(0, 0);
    };
  });
  startWorld();
  takeLog();
  world().runFrame();
  // b3, made in a1's step, still steps after b2. a4 is made while drawing, when the steps are
  // over, so it only draws.
  EXPECT_EQ(takeLog(), (Lines{"a1 step", "b3 create", "b2 step", "b3 step", "a1 draw", "b2 draw",
                              "a4 create", "b3 draw", "a4 draw"}));
}

TEST_F(RuntimeInstances, KindWideReadsAndWrites) {
  addRoom("field", [](World& w) {
    w.create<Alpha>(0, 0);
    w.create<Beta>(0, 0);
    w.create<Alpha>(0, 0);
    w.create<Alpha>(0, 0);
  });
  World& w = startWorld();
  for (Alpha& a : w.all<Alpha>()) a.value = 5;
  EXPECT_EQ(w.first<Beta>()->value, 0);  // no kind reaches another
  EXPECT_EQ(w.first<Alpha>()->name(), "a1");
  EXPECT_EQ(w.count<Alpha>(), 3);
  EXPECT_EQ(w.count<Beta>(), 1);
  EXPECT_FALSE(w.exists<Ball>());
  EXPECT_EQ(w.first<Ball>(), nullptr);
  EXPECT_EQ(w.count<Ball>(), 0);

  // The same field by its declared name.
  const FieldDef* value = w.kinds().find("a")->findField("value");
  ASSERT_NE(value, nullptr);
  // Creation order is a1, b2, a3, a4, so index 2 is a3, which the loop above set to 5.
  Instance& second = *w.liveInstances()[2];
  EXPECT_EQ(value->get(second), 5);
  EXPECT_EQ(w.kinds().find("a")->findField("nothing"), nullptr);

  // Iteration goes on over instances created while it runs, and skips removed ones at once.
  auto& a4 = static_cast<Alpha&>(*w.liveInstances()[3]);
  Lines seen;
  // At a1 the loop adds a5 and removes a4, so the walk gives a1, a3, a5 and the count stays at
  // three.
  for (Alpha& a : w.all<Alpha>()) {
    seen.push_back(a.name());
    if (&a == w.first<Alpha>()) {
      w.create<Alpha>(0, 0);
      w.destroy(a4);
    }
  }
  EXPECT_EQ(seen, (Lines{"a1", "a3", "a5"}));
  EXPECT_EQ(w.count<Alpha>(), 3);
}

}  // namespace
}  // namespace flagshot::runtime_test
