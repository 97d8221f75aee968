// The broad phase may leave out only pairs that cannot touch: every scene plays the same, to
// the bit and with its events in the same order, as it does with every pair walked in full.
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "runtime_fixture.h"

namespace flagshot::runtime_test {
namespace {

// A ball whose handlers change the room as they run: each hit moves a wall into its way, turns
// a slab, removes a gem, makes one where it is heading, stretches a wall or changes a gem's
// sprite, so that boxes taken earlier in the frame are out of date for the pairs after it. Every
// fifth step it brings the last slab to where it is going.
struct Meddler : Ball {
  static constexpr const char* kName = "meddler";
  std::string tag() const override { return kName; }
  void step(World& w) override {
    Ball::step(w);
    if (w.frameCount() % 5 != 0) return;
    Slab* last = nullptr;
    for (Slab& slab : w.all<Slab>()) last = &slab;
    if (!last) return;
    last->x = x + hspeed();
    last->y = y + vspeed();
  }
  void hitAndMeddle(World& w, Instance& other) {
    hitSolid(w, other);
    switch (meddles++ % 6) {
      case 0:
        for (Wall& wall : w.all<Wall>()) {
          if (&wall == &other) continue;
          wall.x = x + 2 * hspeed();
          wall.y = y + 2 * vspeed();
          break;
        }
        break;
      case 1:
        if (int n = w.count<Slab>()) {
          int pick = meddles % n;
          for (Slab& slab : w.all<Slab>())
            if (pick-- == 0) slab.angle += 37;
        }
        break;
      case 2:
        if (&other != w.first<Gem>())
          if (Gem* gem = w.first<Gem>()) w.destroy(*gem);
        break;
      case 3:
        w.create<Gem>(x + hspeed(), y + vspeed());
        break;
      case 4:
        for (Wall& wall : w.all<Wall>()) {
          if (&wall == &other) continue;
          if (meddles % 12 < 6) {
            wall.xscale = wall.xscale == 1 ? 12 : 1;
          } else {
            wall.yscale = wall.yscale == 1 ? 0.3 : 1;
          }
          break;
        }
        break;
      case 5:
        for (Gem& gem : w.all<Gem>())
          gem.sprite = gem.sprite == w.sprite("gem") ? w.sprite("slab") : w.sprite("gem");
        break;
    }
  }
  int meddles = 0;
};

GameDefinition meddlingGame() {
  GameDefinition g = makeTestGame();
  g.kinds.add<Meddler>().sprite("ball").swept();
  g.kinds.onTouch<Meddler, Wall>(&Meddler::hitAndMeddle);
  g.kinds.onTouch<Meddler, Slab>(&Meddler::hitAndMeddle);
  g.kinds.onTouch<Meddler, Gem>(&Meddler::hitAndMeddle);
  g.kinds.onTouch<Meddler, Pusher>(&Meddler::hitAndMeddle);
  g.kinds.onTouch<Meddler>(kindId<Flag>(), &Meddler::hitFlag);
  g.kinds.onTouch<Meddler>(kindId<Ball>(), &Meddler::hitSolid);
  g.kinds.onTouch<Meddler>(kindId<Meddler>(), &Meddler::hit);
  RoomDef room;
  room.name = "field";
  g.rooms.push_back(std::move(room));
  return g;
}

using Scene = std::function<void(World&)>;

void launch(Ball& ball, double direction, double speed) {
  ball.setDirection(direction);
  ball.setSpeed(speed);
}

// Walls, slabs and gems at random, pushers on paths, flags, balls and meddlers launched fast
// and slow, inside a closed field.
Scene randomScene(unsigned seed) {
  return [seed](World& w) {
    std::mt19937 random(seed);
    auto uniform = [&](double lo, double hi) {
      return std::uniform_real_distribution<double>(lo, hi)(random);
    };
    for (double y : {-10.0, 1714.0}) w.create<Slab>(480, y).xscale = 5;
    for (double x : {-10.0, 970.0}) {
      Slab& side = w.create<Slab>(x, 852);
      side.angle = 90;
      side.xscale = 9;
    }
    for (int n = 0; n < 14; ++n) {
      Wall& wall = w.create<Wall>(uniform(0, 960), uniform(0, 1704));
      wall.angle = uniform(0, 360);
      wall.yscale = uniform(0.1, 1.2);
    }
    for (int n = 0; n < 8; ++n) w.create<Slab>(uniform(0, 960), uniform(0, 1704)).angle = n * 23;
    for (int n = 0; n < 6; ++n) w.create<Gem>(uniform(0, 960), uniform(0, 1704)).angle = n * 61;
    for (int n = 0; n < 4; ++n) w.create<Flag>(uniform(0, 960), uniform(0, 1704));
    for (int n = 0; n < 3; ++n) {
      Pusher& pusher = w.create<Pusher>(uniform(100, 860), uniform(100, 1600));
      pusher.startPath(*w.path(n % 2 ? "square" : "line"), uniform(1, 9), PathEnd::continue_, true);
    }
    for (int n = 0; n < 4; ++n) {
      Ball& ball = w.create<Ball>(uniform(100, 860), uniform(100, 1600));
      ball.loss = n % 2 ? 0.5 : 0;
      ball.friction = n % 2 ? 0.05 : 0;
      launch(ball, uniform(0, 360), uniform(3, 75));
    }
    for (int n = 0; n < 2; ++n)
      launch(w.create<Meddler>(uniform(100, 860), uniform(100, 1600)), uniform(0, 360),
             uniform(10, 60));
  };
}

class RuntimeBroadPhase : public ::testing::Test {
 protected:
  struct Run {
    std::unique_ptr<HeadlessPlatform> platform;
    std::unique_ptr<World> world;
    size_t hits = 0;
  };
  Run start(bool pruning, const Scene& scene) {
    Run run;
    run.platform = std::make_unique<HeadlessPlatform>(
        game_.sounds, HeadlessOptions{.saveDir = ::testing::TempDir()});
    run.world = std::make_unique<World>(game_, run.platform->platform(), std::make_unique<Log>());
    run.world->setPruning(pruning);
    run.world->startGame();
    scene(*run.world);
    return run;
  }
  // Plays the scene both ways and holds them together frame by frame; returns how many hits
  // the balls logged, so that a case can show it reached what it is about.
  size_t playBothWays(const Scene& scene, int frames) {
    Run pruned = start(true, scene), full = start(false, scene);
    for (int f = 0; f < frames; ++f) {
      // Between frames, as a tool may: a gem put in another place.
      if (f % 13 == 12)
        for (Run* run : {&pruned, &full})
          if (Gem* gem = run->world->first<Gem>()) gem->x += 50;
      pruned.world->runFrame();
      full.world->runFrame();
      SCOPED_TRACE("frame " + std::to_string(f));
      expectSame(*pruned.world, *full.world);
      // What the frame logged, then set aside: the logs of a long play are not compared again
      // and again.
      for (Run* run : {&pruned, &full}) {
        for (const std::string& line : run->world->state<Log>().lines)
          run->hits += line.find(" hit ") != std::string::npos;
        run->world->state<Log>().lines.clear();
      }
      if (::testing::Test::HasFailure()) return 0;
    }
    return pruned.hits;
  }
  static void expectSame(World& pruned, World& full) {
    EXPECT_EQ(pruned.state<Log>().lines, full.state<Log>().lines);
    const std::vector<Instance*> a = pruned.liveInstances(), b = full.liveInstances();
    ASSERT_EQ(a.size(), b.size());
    for (size_t n = 0; n < a.size(); ++n) {
      SCOPED_TRACE(pruned.kinds().find(a[n]->kind())->name + " " + std::to_string(a[n]->id()));
      ASSERT_EQ(a[n]->id(), b[n]->id());
      EXPECT_EQ(a[n]->x, b[n]->x);
      EXPECT_EQ(a[n]->y, b[n]->y);
      EXPECT_EQ(a[n]->angle, b[n]->angle);
      EXPECT_EQ(a[n]->speed(), b[n]->speed());
      EXPECT_EQ(a[n]->direction(), b[n]->direction());
    }
  }

  GameDefinition game_ = meddlingGame();
};

TEST_F(RuntimeBroadPhase, ScenesMadeToCatchAMissedPairPlayAsTheFullWalkDoes) {
  struct Case {
    const char* what;
    Scene scene;
  };
  const Case cases[] = {
      {"a fast ball against a thin wall, seen edge on",
       [](World& w) {
         w.create<Wall>(480, 850).angle = 90;  // 512 wide, 8 thick
         w.create<Wall>(480, 300);
         launch(w.create<Ball>(480, 1500), 90, 75);
       }},
      {"a wall moved into the way by the handler of the pair before",
       [](World& w) {
         w.create<Wall>(400, 850);
         w.create<Wall>(900, 200);  // far away until the first hit brings it
         w.create<Wall>(100, 200);
         launch(w.create<Meddler>(300, 850), 0, 40);
       }},
      {"a gem removed, and one made where the ball is heading, mid-frame",
       [](World& w) {
         for (int n = 0; n < 8; ++n) w.create<Gem>(200 + 80 * n, 850);
         launch(w.create<Meddler>(120, 850), 0, 30);
         launch(w.create<Ball>(800, 700), 260, 20);
       }},
      {"a pusher on a path sweeping through resting balls",
       [](World& w) {
         Pusher& pusher = w.create<Pusher>(100, 850);
         pusher.angle = 90;
         pusher.startPath(*w.path("square"), 8, PathEnd::continue_, true);
         for (int n = 0; n < 5; ++n) w.create<Ball>(120 + 14 * n, 820 + 9 * n);
       }},
      {"balls crossing flags on the way to a wall",
       [](World& w) {
         for (int n = 0; n < 4; ++n) w.create<Flag>(300 + 50 * n, 850);
         w.create<Wall>(700, 850);
         launch(w.create<Meddler>(200, 850), 0, 60);
         launch(w.create<Ball>(200, 900), 0, 45);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_GT(playBothWays(c.scene, 90), 0u);
  }
}

TEST_F(RuntimeBroadPhase, RandomScenesWithMeddlingHandlersPlayAsTheFullWalkDoes) {
  size_t hits = 0;
  for (unsigned seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    hits += playBothWays(randomScene(seed), 200);
    if (HasFailure()) return;
  }
  EXPECT_GT(hits, 200u);
}

}  // namespace
}  // namespace flagshot::runtime_test
