// The reference for the frame benchmarks: Box2D 2.4 (Debian's libbox2d-dev, needed only here)
// stepping the very scene BM_Frame plays, built from that world's own pieces: the 40 walls
// and obstacles as static bodies inside four walls closing the field, the three
// path-following bars as kinematic ones, the two balls as dynamic bullets. Room pixels map to
// 1/100 metre; a frame is a 1/60 s step. bench/frame.sh also runs the team's shared reference
// program (box2d_scene.cpp) beside it.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>

#include "bench/frame_scene.h"
#include "platform/math/numbers.h"

namespace flagshot {
namespace {

constexpr float kPixelsPerMetre = 100;
constexpr float kFramesPerSecond = 60;

b2Vec2 metres(Vec2 p) {
  return {static_cast<float>(p.x) / kPixelsPerMetre, static_cast<float>(p.y) / kPixelsPerMetre};
}
// px per frame to m/s
b2Vec2 velocity(double h, double v) {
  return {static_cast<float>(h) * kFramesPerSecond / kPixelsPerMetre,
          static_cast<float>(v) * kFramesPerSecond / kPixelsPerMetre};
}

// A body of the instance's placed shape, its polygons relative to the instance's position.
b2Body* bodyOf(b2World& world, const Instance& i, b2BodyType type) {
  b2BodyDef def;
  def.type = type;
  def.position = metres({i.x, i.y});
  b2Body* body = world.CreateBody(&def);
  for (const ConvexPart& part : i.shape().parts) {
    if (part.kind != ConvexPart::Kind::polygon || part.points.size() > b2_maxPolygonVertices)
      continue;
    b2Vec2 points[b2_maxPolygonVertices];
    for (size_t n = 0; n < part.points.size(); ++n)
      points[n] = metres(part.points[n] - Vec2{i.x, i.y});
    b2PolygonShape shape;
    shape.Set(points, static_cast<int32>(part.points.size()));
    body->CreateFixture(&shape, 0.0f);
  }
  return body;
}

b2Body* ballOf(b2World& world, const Instance& i) {
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.bullet = true;
  def.position = metres({i.x, i.y});
  def.linearDamping = 0.3f;
  b2Body* body = world.CreateBody(&def);
  b2CircleShape circle;
  circle.m_radius = 31.5f / kPixelsPerMetre;
  b2FixtureDef fixture;
  fixture.shape = &circle;
  fixture.density = 1;
  fixture.restitution = 1;
  fixture.friction = 0;
  body->CreateFixture(&fixture);
  return body;
}

void BM_Box2DFrame(benchmark::State& state) {
  FrameScene scene;
  b2World world(b2Vec2(0, 0));
  for (const Instance* solid : scene.solids) bodyOf(world, *solid, b2_staticBody);
  // The field closed by four walls, as the shared reference closes its own (the scene's walls
  // made room for the grid): the ball stays in play.
  constexpr float kW = 960, kH = 1704;
  const float walls[4][4] = {{kW / 2, -12, kW / 2, 12},
                             {kW / 2, kH + 12, kW / 2, 12},
                             {-12, kH / 2, 12, kH / 2},
                             {kW + 12, kH / 2, 12, kH / 2}};
  for (const auto& w : walls) {
    b2BodyDef def;
    def.position.Set(w[0] / kPixelsPerMetre, w[1] / kPixelsPerMetre);
    b2PolygonShape box;
    box.SetAsBox(w[2] / kPixelsPerMetre, w[3] / kPixelsPerMetre);
    world.CreateBody(&def)->CreateFixture(&box, 0.0f);
  }
  std::vector<b2Body*> movers;
  for (const Instance* bar : scene.movers) {
    b2Body* body = bodyOf(world, *bar, b2_kinematicBody);
    body->SetLinearVelocity(velocity(FrameScene::kMoverSpeed, 0));
    movers.push_back(body);
  }
  b2Body* ball = ballOf(world, *scene.ball);
  b2Body* black = ballOf(world, *scene.black);
  ball->SetTransform(metres({FrameScene::kBallX, FrameScene::kBallY}), 0);
  black->SetTransform(metres({FrameScene::kBlackX, FrameScene::kBlackY}), 0);
  ball->SetLinearVelocity(velocity(FrameScene::kBallSpeed * degCos(FrameScene::kBallDirection),
                                   -FrameScene::kBallSpeed * degSin(FrameScene::kBallDirection)));
  long long step = 0;
  for (auto _ : state) {
    world.Step(1.0f / kFramesPerSecond, 8, 3);
    ++step;
    // Kept at about 40 px a frame, in a new direction every second, as the shared reference
    // keeps it: the bodies are never moved by hand, which would make Box2D find every contact
    // anew each step (twice the step it takes in play).
    if (step % 60 == 0) {
      const double a = 0.7 * static_cast<double>(step) / 60 * 180 / 3.14159265358979;
      ball->SetLinearVelocity(
          velocity(FrameScene::kBallSpeed * degCos(a), FrameScene::kBallSpeed * degSin(a)));
    }
    // The bars swing back and forth, so they stay in the field.
    if (step % 120 == 0)
      for (b2Body* m : movers) m->SetLinearVelocity(-m->GetLinearVelocity());
  }
  benchmark::DoNotOptimize(ball->GetPosition());
}
BENCHMARK(BM_Box2DFrame);

}  // namespace
}  // namespace flagshot
