// The scene of the frame benchmarks: level 1's room with its walls replaced by a grid of 40
// walls and obstacles, a black ball and three bars following a path, the player's ball put back
// at 40 px per frame before every frame. Shared by the game's frame and Box2D's step of it.
#pragma once

#include <vector>

#include "apps/common/headless_session.h"
#include "content/pieces.h"
#include "level/balls.h"

namespace flagshot {

// Level 1's room cleared of its solids and filled with `walls` wall and obstacle pieces in a
// grid; returns the pieces.
inline std::vector<Instance*> fillWithSolids(World& w, int walls) {
  for (Instance* i : w.liveInstances())
    if (w.kinds().find(i->kind())->solid) w.destroy(*i);
  std::vector<Instance*> solids;
  for (int n = 0; n < walls; ++n) {
    double x = 180 + (n % 8) * 95, y = 200 + (n / 8) * 250;
    if (n % 2) {
      Wall& wall = w.create<Wall>(x, y);
      wall.xscale = 2;
      wall.yscale = 0.75;
      solids.push_back(&wall);
    } else {
      auto& bar = w.create<Piece<"obj_engelkucuk">>(x, y);
      bar.angle = n * 7;
      solids.push_back(&bar);
    }
  }
  return solids;
}

struct FrameScene {
  static constexpr double kBallX = 480, kBallY = 1400, kBallDirection = 80, kBallSpeed = 40;
  static constexpr double kBlackX = 300, kBlackY = 1000;
  static constexpr double kMoverSpeed = 6;  // px per frame along the path

  FrameScene() {
    World& w = session.world();
    session.enter("level1");
    solids = fillWithSolids(w, 40);
    black = &w.create<BlackBall>(kBlackX, kBlackY);
    const Path* path = w.path("p_yduz");
    for (int n = 0; n < 3; ++n) {
      auto& moving = w.create<Piece<"obj_engel">>(200 + n * 200, 150);
      moving.startPath(*path, kMoverSpeed, PathEnd::continue_, true);
      movers.push_back(&moving);
    }
    ball = w.first<PlayerBall>();
  }
  // Before every frame.
  void reset() {
    ball->x = kBallX;
    ball->y = kBallY;
    ball->setDirection(kBallDirection);
    ball->setSpeed(kBallSpeed);
    black->x = kBlackX;
    black->y = kBlackY;
  }

  HeadlessSession session;
  std::vector<Instance*> solids, movers;
  PlayerBall* ball = nullptr;
  BlackBall* black = nullptr;
};

}  // namespace flagshot
