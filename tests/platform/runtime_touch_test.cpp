/*
 * Feeds a TouchInput with queued downs, moves and ups and reads its points after beginFrame(), the
 * call that applies the queue. A point goes down or up at most once a frame and the rest waits for
 * later frames, so that a tap shorter than a frame is still seen as a press and a release. The
 * tests also check that points don't affect each other and that cancelAll() drops held points and
 * waiting events alike.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/input/touch.h"

namespace flagshot {
namespace {

// The state of point 0 as "p" (pressed), "h" (held), "r" (released) and its position.
std::string state(const TouchInput& t) {
  std::string s;
  if (t.pressed(0)) s += 'p';
  if (t.held(0)) s += 'h';
  if (t.released(0)) s += 'r';
  // A point that is up still has a position: the last one it had, or 0,0 before its first down.
  if (s.empty()) s = "-";
  return s + " " + std::to_string(t.x(0)) + "," + std::to_string(t.y(0));
}

TEST(RuntimeTouch, PointsChangeStateAtMostOncePerFrame) {
  struct Case {
    const char* what;
    std::vector<std::vector<std::string>> events;  // queued before each frame
    std::vector<std::string> states;               // after each frame
  };
  // "down 1 1", "up", "down 2 2" queued in one frame take three: pressed at 1,1, released there,
  // then pressed at 2,2. A move queued behind an up doesn't shift the release.
  const Case cases[] = {
      {"press, hold, release",
       {{"down 10 20"}, {}, {"up"}, {}},
       {"ph 10,20", "h 10,20", "r 10,20", "- 10,20"}},
      {"a quick tap is spread over two frames",
       {{"down 5 6", "up"}, {}, {}},
       {"ph 5,6", "r 5,6", "- 5,6"}},
      {"down, up, down in one frame",
       {{"down 1 1", "up", "down 2 2"}, {}, {}},
       {"ph 1,1", "r 1,1", "ph 2,2"}},
      {"moves while held; the last one of a frame counts",
       {{"down 10 10", "move 11 11"}, {"move 12 12", "move 13 14"}, {"up", "move 50 50"}},
       {"ph 11,11", "h 13,14", "r 13,14"}},
      {"moves while up are ignored, also after a waiting up",
       {{"move 40 40"}, {"down 1 2", "up", "move 9 9"}, {}},
       {"- 0,0", "ph 1,2", "r 1,2"}},
      {"a repeated down and a stray up change nothing",
       {{"up"}, {"down 3 3"}, {"down 4 4"}},
       {"- 0,0", "ph 3,3", "h 3,3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TouchInput t;
    std::vector<std::string> states;
    for (const auto& frame : c.events) {
      for (const std::string& e : frame) {
        int x = 0, y = 0;
        if (e.starts_with("down")) {
          std::sscanf(e.c_str(), "down %d %d", &x, &y);
          t.queueDown(0, x, y);
        } else if (e.starts_with("move")) {
          std::sscanf(e.c_str(), "move %d %d", &x, &y);
          t.queueMove(0, x, y);
        } else {
          t.queueUp(0);
        }
      }
      t.beginFrame();
      states.push_back(state(t));
    }
    EXPECT_EQ(states, c.states);
  }
}

TEST(RuntimeTouch, PointsAreIndependent) {
  TouchInput t;
  t.queueDown(0, 1, 1);
  t.queueDown(3, 7, 8);
  // This up waits one frame behind its own down, while point 3 stays held.
  t.queueUp(0);
  t.beginFrame();
  EXPECT_TRUE(t.pressed(0) && t.pressed(3));
  t.beginFrame();
  EXPECT_TRUE(t.released(0));
  EXPECT_TRUE(t.held(3) && !t.pressed(3));
  EXPECT_EQ(t.x(3), 7);
  EXPECT_FALSE(t.held(TouchInput::kPoints));  // out of range reads as up
}

TEST(RuntimeTouch, CancelAllGivesNoReleaseEvent) {
  TouchInput t;
  t.queueDown(0, 1, 1);
  t.beginFrame();
  EXPECT_TRUE(t.inUse(0));
  // A dialog takes the fingers: what they were about to do is dropped with them.
  t.queueUp(0);
  t.queueDown(1, 5, 5);
  t.cancelAll();
  EXPECT_FALSE(t.held(0));
  EXPECT_FALSE(t.inUse(0));
  EXPECT_FALSE(t.inUse(1));
  // A frame runs after the cancel to show that the up and the down queued before it don't surface
  // late.
  t.beginFrame();
  EXPECT_FALSE(t.released(0));
  EXPECT_FALSE(t.held(0));
  EXPECT_FALSE(t.pressed(1));
  t.queueDown(0, 2, 2);
  t.beginFrame();
  EXPECT_TRUE(t.pressed(0));
}

}  // namespace
}  // namespace flagshot
