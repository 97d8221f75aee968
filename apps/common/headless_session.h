// One game running on the headless backends, as flagshot-sim, flagshot-solve and the tests
// run it: the game is built once per process, each session has its own world and facilities.
#pragma once

#include <memory>

#include "game/game.h"
#include "platform/headless/headless_platform.h"

namespace flagshot {

// The game as built from the program's data folder. A refused file stops the program: its
// message goes to standard error and the exit status is 2.
const GameBuild& sharedGame();

class HeadlessSession {
 public:
  explicit HeadlessSession(const HeadlessOptions& options = {});
  ~HeadlessSession();

  World& world() { return *world_; }
  HeadlessPlatform& platform() { return *platform_; }
  Globals& globals() { return world_->state<Globals>(); }
  void frames(int n);
  // Room end of the current room, then the named room's start, between frames.
  bool enter(const std::string& room) { return world_->changeRoomNow(room); }

 private:
  std::unique_ptr<HeadlessPlatform> platform_;
  std::unique_ptr<World> world_;
};

}  // namespace flagshot
