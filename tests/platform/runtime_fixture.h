// A small game for the runtime's tests: logging kinds, a ball, walls and a few shapes, paths,
// and a world over the headless platform.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "platform/math/numbers.h"
#include "platform/runtime/world.h"

namespace flagshot::runtime_test {

// Everything the test kinds report, in the order it happened.
struct Log : WorldState {
  std::vector<std::string> lines;
  int serials = 0;
  bool noteFrees = false;
  std::function<void(World&, Instance&)> onCreate;  // runs inside every probe's create
  std::vector<StateField> fields() override { return {}; }
};

// Logs each event as "<kind><serial> <event>"; serials count creations from 1.
class Probe : public Instance {
 public:
  ~Probe() override {
    if (log_ && log_->noteFrees) note("freed");
  }
  void create(World& w) override {
    log_ = &w.state<Log>();
    name_ = tag() + std::to_string(++log_->serials);
    note("create");
    if (log_->onCreate) log_->onCreate(w, *this);
  }
  void step(World& w) override {
    note("step");
    if (onStep) onStep(w, *this);
  }
  void draw(World& w) override {
    Instance::draw(w);
    note("draw");
    if (onDraw) onDraw(w, *this);
  }
  void timer(World& w, int index) override {
    note("timer" + std::to_string(index));
    if (onTimer) onTimer(w, *this, index);
  }
  void roomStart(World&) override { note("room start"); }
  void roomEnd(World&) override { note("room end"); }
  void gameStart(World&) override { note("game start"); }
  void gameEnd(World&) override { note("game end"); }

  const std::string& name() const { return name_; }
  void note(const std::string& event) const {
    if (log_) log_->lines.push_back(name_ + " " + event);
  }

  std::function<void(World&, Probe&)> onStep, onDraw;
  std::function<void(World&, Probe&, int)> onTimer;

 protected:
  virtual std::string tag() const = 0;

 private:
  Log* log_ = nullptr;
  std::string name_;  // kept, as the kind's tag cannot be asked for in the destructor
};

struct Alpha : Probe {
  static constexpr const char* kName = "a";
  static std::vector<FieldDef> fields() { return {field("value", &Alpha::value)}; }
  double value = 0;
  std::string tag() const override { return kName; }
};
struct Beta : Probe {
  static constexpr const char* kName = "b";
  static std::vector<FieldDef> fields() { return {field("value", &Beta::value)}; }
  double value = 0;
  std::string tag() const override { return kName; }
};

struct Wall : Instance {
  static constexpr const char* kName = "wall";
};
struct Slab : Instance {
  static constexpr const char* kName = "slab";
};
struct Gem : Instance {
  static constexpr const char* kName = "gem";
};
struct Flag : Instance {
  static constexpr const char* kName = "flag";
};
struct Pusher : Instance {
  static constexpr const char* kName = "pusher";
};

// Swept; by default it rebounds off every solid and takes `loss` off a positive speed.
struct Ball : Probe {
  static constexpr const char* kName = "ball";
  struct Hit {
    long long frame;
    int other;
  };
  std::string tag() const override { return kName; }
  void hitSolid(World& w, Instance& solid) {
    hit(w, solid);
    if (!bounce) return;
    w.rebound(*this, solid);
    if (definitelyGreater(speed(), 0)) setSpeed(speed() - loss);
  }
  void hitFlag(World& w, Instance& flag) { hit(w, flag); }
  void hit(World& w, Instance& other) {
    hits.push_back({w.frameCount(), other.id()});
    note("hit " + w.kinds().find(other.kind())->name);
  }
  bool bounce = true;
  double loss = 0;
  std::vector<Hit> hits;
};

inline constexpr double kBallRadius = 31.5;
inline constexpr double kWallThickness = 8;
inline constexpr double kWallLength = 512;

inline GameDefinition makeTestGame() {
  GameDefinition g;
  auto sprite = [&](const char* name, int w, int h, double ox, double oy, Shape shape) {
    g.sprites.add(Sprite(name, w, h, ox, oy, 1, std::move(shape), nullptr));
  };
  sprite("ball", 64, 64, 32, 32, Shape{{ConvexPart::circle({0, 0}, kBallRadius)}});
  // Empty shapes stand for the whole image: an upright bar and a flat rectangle.
  sprite("wall", 8, 512, 4, 256, Shape{});
  sprite("slab", 200, 40, 100, 20, Shape{});
  // A right triangle whose long side faces down and right.
  sprite("gem", 100, 100, 50, 50, Shape{{ConvexPart::polygon({{-50, -50}, {50, -50}, {-50, 50}})}});
  sprite("flag", 40, 40, 20, 20, Shape{{ConvexPart::circle({0, 0}, 20)}});

  g.kinds.add<Alpha>();
  g.kinds.add<Beta>();
  g.kinds.add<Ball>().sprite("ball").swept();
  g.kinds.add<Wall>().sprite("wall").solid();
  g.kinds.add<Slab>().sprite("slab").solid();
  g.kinds.add<Gem>().sprite("gem").solid();
  g.kinds.add<Flag>().sprite("flag");
  g.kinds.add<Pusher>().sprite("wall").solid();
  g.kinds.onTouch<Ball, Wall>(&Ball::hitSolid);
  g.kinds.onTouch<Ball, Slab>(&Ball::hitSolid);
  g.kinds.onTouch<Ball, Gem>(&Ball::hitSolid);
  g.kinds.onTouch<Ball, Pusher>(&Ball::hitSolid);
  g.kinds.onTouch<Ball, Flag>(&Ball::hitFlag);

  g.paths.add(Path("line", {{200, 400}, {300, 400}, {300, 450}}, false));   // 150 long
  g.paths.add(Path("square", {{0, 0}, {40, 0}, {40, 40}, {0, 40}}, true));  // 160 long
  return g;
}

class RuntimeTest : public ::testing::Test {
 protected:
  RuntimeTest() : game_(makeTestGame()) {}

  // Room start code logs "code <room>".
  void addRoom(const std::string& name, std::function<void(World&)> populate = nullptr) {
    RoomDef room;
    room.name = name;
    room.populate = std::move(populate);
    room.startCode = [name](World& w) { w.state<Log>().lines.push_back("code " + name); };
    game_.rooms.push_back(std::move(room));
  }

  // A fresh world, not started; an empty room is added when the test made none.
  World& makeWorld() {
    if (game_.rooms.empty()) addRoom("field");
    world_.reset();
    headless_ = std::make_unique<HeadlessPlatform>(
        game_.sounds, HeadlessOptions{.saveDir = ::testing::TempDir()});
    world_ = std::make_unique<World>(game_, headless_->platform(), std::make_unique<Log>());
    return *world_;
  }
  World& startWorld() {
    makeWorld().startGame();
    return *world_;
  }

  World& world() { return *world_; }
  Log& log() { return world_->state<Log>(); }
  std::vector<std::string> takeLog() {
    std::vector<std::string> out;
    out.swap(log().lines);
    return out;
  }
  void frames(int n) {
    for (int f = 0; f < n; ++f) world_->runFrame();
  }

  GameDefinition game_;
  std::unique_ptr<HeadlessPlatform> headless_;
  std::unique_ptr<World> world_;
};

}  // namespace flagshot::runtime_test
