// A level room on the headless backends, with helpers to clear the field and take shots.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "apps/common/headless_session.h"
#include "content/pieces.h"
#include "content/tutorial.h"
#include "level/balls.h"
#include "level/controller.h"
#include "level/cue.h"
#include "level/result_panel.h"
#include "level/slider.h"

namespace flagshot {

class LevelTest : public ::testing::Test {
 protected:
  HeadlessSession session;
  World& w = session.world();
  TouchInput& touch = session.platform().touch;

  // Enters a room from the main menu; the menu's music is not the level's sound.
  void enter(const std::string& room = "level1") {
    ASSERT_TRUE(session.enter(room));
    session.platform().audio.takePlayed();
  }

  // Moves every wall, obstacle, flag and tutorial box out of the way.
  void clearField() {
    for (Instance* i : w.liveInstances()) {
      const KindInfo* k = w.kinds().find(i->kind());
      if (k->solid || k->name == "obj_bayrak" || k->name == "obj_bilgikutusu") {
        i->endPath();
        i->x = -5000;
      }
    }
  }
  LevelController& control() { return *w.first<LevelController>(); }
  PlayerBall& ball() { return *w.first<PlayerBall>(); }
  Cue& cue() { return *w.first<Cue>(); }
  PowerKnob& knob() { return *w.first<PowerKnob>(); }

  void setPower(double rawPower) {
    for (PowerKnob& k : w.all<PowerKnob>()) k.y = w.first<SliderBoard>()->y - rawPower;
  }
  void frames(int n) { session.frames(n); }
  // Finger down at (x, y) for one frame, then up: the release frame is the second.
  void tapAndRelease(int x, int y) {
    touch.queueDown(0, x, y);
    frames(1);
    touch.queueUp(0);
    frames(1);
  }
  // Aims straight up from the cue and shoots at the given raw power.
  void shootUp(double rawPower) {
    setPower(rawPower);
    tapAndRelease(static_cast<int>(cue().x), static_cast<int>(cue().y) - 400);
  }
  std::vector<std::string> sounds() {
    std::vector<std::string> names;
    for (const auto& s : session.platform().audio.takePlayed()) names.push_back(s.name);
    return names;
  }
  Wall& wall(double left, double top, double width, double height) {
    Wall& wall = w.create<Wall>(left, top);
    wall.xscale = width / wall.sprite->width();
    wall.yscale = height / wall.sprite->height();
    return wall;
  }
};

}  // namespace flagshot
