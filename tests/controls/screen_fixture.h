// The game's own screens, headless: enter one, find its controls by kind name and touch them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/common/headless_session.h"
#include "state/globals.h"

namespace flagshot {

class ScreenTest : public ::testing::Test {
 protected:
  explicit ScreenTest(const HeadlessOptions& options = {}) : session(options) {}

  HeadlessSession session;
  World& w = session.world();
  TouchInput& touch = session.platform().touch;
  Globals& g = session.globals();

  // Enters a room between frames; what the earlier room played is forgotten.
  void enter(const std::string& room) {
    ASSERT_TRUE(session.enter(room)) << room;
    sounds();
  }
  std::vector<Instance*> all(const std::string& kind) {
    std::vector<Instance*> out;
    for (Instance* i : w.liveInstances())
      if (w.kinds().find(i->kind())->name == kind) out.push_back(i);
    return out;
  }
  Instance& the(const std::string& kind) {
    auto found = all(kind);
    if (found.empty()) throw std::runtime_error("no " + kind + " in " + w.roomName());
    return *found.front();
  }
  double field(Instance& i, const std::string& name) {
    return w.kinds().find(i.kind())->findField(name)->get(i);
  }
  void frames(int n = 1) { session.frames(n); }
  void down(const Instance& i, int point = 0) {
    touch.queueDown(point, static_cast<int>(i.x), static_cast<int>(i.y));
  }
  // Down on the control for one frame, then up (the release is in the next frame).
  void tap(const Instance& i, int point = 0) {
    down(i, point);
    frames();
    touch.queueUp(point);
  }
  std::vector<std::string> sounds() {
    std::vector<std::string> names;
    for (const auto& s : session.platform().audio.takePlayed()) names.push_back(s.name);
    return names;
  }
  std::string room() { return w.roomName(); }
};

}  // namespace flagshot
