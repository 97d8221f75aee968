#include "platform/runtime/world.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/math/numbers.h"

namespace flagshot {

namespace {
// Touching means overlapping by more than this; a ball pushed out to exact contact is clear.
constexpr double kTouchDepth = 1e-9;
constexpr int kSettleTries = 8;

const ConvexPart* circleOf(const Instance& i) {
  for (const ConvexPart& p : i.shape().parts)
    if (p.kind == ConvexPart::Kind::circle) return &p;
  return nullptr;
}
}  // namespace

int GameDefinition::roomIndex(const std::string& name) const {
  for (size_t i = 0; i < rooms.size(); ++i)
    if (rooms[i].name == name) return static_cast<int>(i);
  return -1;
}

World::World(const GameDefinition& game, Platform platform, std::unique_ptr<WorldState> state)
    : game_(game), platform_(platform), state_(std::move(state)) {
  for (const KindInfo* k : game_.kinds.all()) {
    size_t id = static_cast<size_t>(k->id);
    if (infoById_.size() <= id) infoById_.resize(id + 1, nullptr);
    infoById_[id] = k;
  }
  byKind_.resize(infoById_.size());
  boxes_.resize(infoById_.size());
  platform_.ads.setRoom(game_.roomWidth, game_.roomHeight);
  if (!platform_.canvas.textSettings().font && !game_.defaultFont.empty())
    platform_.canvas.setFont(game_.fonts.find(game_.defaultFont));
}

World::~World() = default;

const std::string& World::roomName() const {
  static const std::string none;
  return room_ >= 0 && room_ < static_cast<int>(game_.rooms.size()) ? game_.rooms[room_].name
                                                                    : none;
}

bool World::gotoRoom(const std::string& name) {
  int index = game_.roomIndex(name);
  if (index < 0) return false;
  pendingRoom_ = index;
  return true;
}
void World::gotoRoom(int index) {
  if (index >= 0 && index < static_cast<int>(game_.rooms.size())) pendingRoom_ = index;
}
void World::nextRoom() {
  gotoRoom(room_ + 1);
}
void World::previousRoom() {
  gotoRoom(room_ - 1);
}
void World::restartRoom() {
  pendingRoom_ = room_;
}
void World::endGame() {
  pendingEnd_ = true;
}

bool World::changeRoomNow(const std::string& name) {
  int index = game_.roomIndex(name);
  if (index < 0) return false;
  leaveRoom();
  enterRoom(index);
  return true;
}

void World::endGameNow() {
  if (ended_) return;
  announceGameEnd();
  ended_ = true;
}

void World::announceGameEnd() {
  if (ended_) return;
  for (Instance* i : liveInstances()) i->gameEnd(*this);
}

Instance& World::create(KindId kind, double x, double y) {
  const KindInfo* k = kind >= 0 && static_cast<size_t>(kind) < infoById_.size()
                          ? infoById_[static_cast<size_t>(kind)]
                          : nullptr;
  if (!k) throw std::logic_error("create: kind not registered");
  std::unique_ptr<Instance> owned = k->make();
  Instance& i = *owned;
  i.id_ = nextId_++;
  i.kind_ = kind;
  i.x = x;
  i.y = y;
  i.lastFreeX_ = x;
  i.lastFreeY_ = y;
  i.steps_ = k->steps;
  if (!k->sprite.empty()) i.sprite = game_.sprites.find(k->sprite);
  instances_.push_back(std::move(owned));
  byKind_[static_cast<size_t>(kind)].push_back(&i);
  if (!k->collisions.empty()) colliders_.push_back(&i);
  if (k->swept) sweptOnes_.push_back(&i);
  i.create(*this);
  return i;
}

void World::destroy(Instance& instance) {
  instance.removed_ = true;
  anyRemoved_ = true;
  mayHaveMoved(instance);
}

int World::count(KindId kind) const {
  int n = 0;
  if (const auto* list = listOf(kind))
    for (Instance* i : *list) n += i->removed() ? 0 : 1;
  return n;
}

std::vector<Instance*> World::liveInstances() const {
  std::vector<Instance*> out;
  for (const auto& i : instances_)
    if (!i->removed()) out.push_back(i.get());
  return out;
}

bool World::touching(const Instance& a, const Instance& b) const {
  if (!a.sprite || !b.sprite) return false;
  if (!a.bounds().overlaps(b.bounds())) return false;
  return overlapDepth(a.shape(), b.shape()) > kTouchDepth;
}

bool World::pointOn(const Instance& instance, double x, double y) const {
  if (!instance.sprite || instance.removed()) return false;
  return containsPoint(instance.shape(), {x, y});
}

void World::rebound(Instance& mover, const Instance& solid) {
  const ConvexPart* circle = circleOf(mover);
  if (!circle) return;
  Contact c = circleContact(circle->center, circle->radius, solid.shape());
  if (c.depth <= 0) return;
  Vec2 d{degCos(mover.direction_), -degSin(mover.direction_)};
  Vec2 mirrored = d - c.normal * (2 * dot(d, c.normal));
  mover.direction_ = pointDirection(0, 0, mirrored.x, mirrored.y);
  // Out along the normal; a shape of several parts may need more than one push.
  for (int tries = 0; tries < kSettleTries && c.depth > 0; ++tries) {
    mover.x += c.normal.x * c.depth;
    mover.y += c.normal.y * c.depth;
    const ConvexPart* moved = circleOf(mover);
    c = circleContact(moved->center, moved->radius, solid.shape());
  }
}

// ---- the frame ----

void World::startGame() {
  room_ = 0;
  const RoomDef& room = game_.rooms.at(0);
  if (room.populate) room.populate(*this);
  for (Instance* i : liveInstances()) i->gameStart(*this);
  if (room.startCode) room.startCode(*this);
  for (Instance* i : liveInstances()) i->roomStart(*this);
  sweepRemoved();
}

void World::enterRoom(int index) {
  room_ = index;
  ++roomEntries_;
  const RoomDef& room = game_.rooms.at(static_cast<size_t>(index));
  if (room.populate) room.populate(*this);
  if (room.startCode) room.startCode(*this);
  for (Instance* i : liveInstances()) i->roomStart(*this);
  sweepRemoved();
}

void World::leaveRoom() {
  for (Instance* i : liveInstances()) i->roomEnd(*this);
  for (auto& list : byKind_) list.clear();
  colliders_.clear();
  sweptOnes_.clear();
  instances_.clear();
  crossings_.clear();
  mayHaveMovedAny();
}

void World::runFrame() {
  if (ended_) return;
  platform_.touch.beginFrame();
  if (platform_.touch.backPressed() && game_.onBack) game_.onBack(*this);
  crossings_.clear();
  timersPhase();
  stepPhase();
  motionPhase();
  collisionPhase();
  settlePhase();
  if (drawing_) drawPhase();
  for (const auto& owned : instances_) {
    Instance& i = *owned;
    if (i.removed_ || !i.sprite || i.sprite->frameCount() <= 1) continue;
    i.frame = std::fmod(i.frame + i.frameSpeed, i.sprite->frameCount());
    if (i.frame < 0) i.frame += i.sprite->frameCount();
  }
  platform_.audio.advanceFrame();
  ++frames_;
  applyPendingChange();
}

void World::applyPendingChange() {
  sweepRemoved();
  if (pendingEnd_) {
    pendingEnd_ = false;
    pendingRoom_ = -1;
    endGameNow();
    return;
  }
  if (pendingRoom_ >= 0) {
    int next = pendingRoom_;
    pendingRoom_ = -1;
    leaveRoom();
    enterRoom(next);
  }
}

void World::sweepRemoved() {
  if (!anyRemoved_) return;
  anyRemoved_ = false;
  for (auto& list : byKind_) std::erase_if(list, [](Instance* i) { return i->removed(); });
  for (auto* list : {&colliders_, &sweptOnes_})
    std::erase_if(*list, [](Instance* i) { return i->removed(); });
  std::erase_if(instances_, [](const std::unique_ptr<Instance>& i) { return i->removed(); });
  mayHaveMovedAny();
}

void World::timersPhase() {
  for (size_t n = 0; n < instances_.size(); ++n) {
    const auto& timers = instances_[n]->timers;
    if (timers[0] <= 0 && timers[1] <= 0 && timers[2] <= 0 && timers[3] <= 0) continue;
    for (int t = 0; t < 4; ++t) {
      Instance& i = *instances_[n];
      if (i.removed_) break;
      if (i.timers[t] > 0 && --i.timers[t] == 0) {
        i.timers[t] = -1;
        i.timer(*this, t);
      }
    }
  }
}

void World::stepPhase() {
  for (size_t n = 0; n < instances_.size(); ++n) {
    Instance& i = *instances_[n];
    if (!i.removed_ && i.steps_) i.step(*this);
  }
}

// From here to the end of the settle pass, game code runs only in collision handlers; the
// runtime's own moves forget the boxes of the mover's kind.
void World::motionPhase() {
  mayHaveMovedAny();
  for (size_t n = 0; n < instances_.size(); ++n) {
    Instance& i = *instances_[n];
    // Most instances stand still: no path to follow, no speed for friction to take.
    if (i.removed_ || (!i.path_ && i.speed_ == 0)) continue;
    const double x = i.x, y = i.y;
    moveInstance(i);
    if (i.x != x || i.y != y) mayHaveMoved(i);
  }
}

void World::moveInstance(Instance& i) {
  if (i.friction != 0 && i.speed_ != 0) {
    if (std::fabs(i.speed_) <= i.friction + kTolerance) {
      i.speed_ = 0;
    } else {
      i.speed_ -= i.speed_ > 0 ? i.friction : -i.friction;
    }
  }
  if (i.path_) {
    const Path& p = *i.path_;
    i.pathPos_ += i.pathSpeed_;
    if (i.pathPos_ >= p.length() || i.pathPos_ < 0) {
      if (i.pathEnd_ == PathEnd::continue_ && p.length() > 0 && i.pathPos_ > 0) {
        while (i.pathPos_ >= p.length()) {
          i.pathOffset_ = i.pathOffset_ + (p.last() - p.first());
          i.pathPos_ -= p.length();
        }
      } else {
        i.pathPos_ = std::clamp(i.pathPos_, 0.0, p.length());
        Vec2 at = i.pathOffset_ + p.at(i.pathPos_);
        i.x = at.x;
        i.y = at.y;
        i.path_ = nullptr;
        return;
      }
    }
    Vec2 at = i.pathOffset_ + p.at(i.pathPos_);
    i.x = at.x;
    i.y = at.y;
    return;
  }
  if (i.speed_ == 0) return;
  const KindInfo& k = info(i);
  if (k.swept && !k.collisions.empty()) {
    sweptMove(i, k);
  } else {
    i.x += i.hspeed();
    i.y += i.vspeed();
  }
}

// Moves in equal sub-steps of at most a quarter of the mover's radius and stops at the first
// one that runs into a solid (or another swept mover) it reacts to. Overlaps it already had
// do not stop it while they grow no deeper, so touching movers can part. Non-solid kinds
// passed on the way count as touched in this frame.
void World::sweptMove(Instance& i, const KindInfo& k) {
  const ConvexPart* circle = circleOf(i);
  double radius = circle ? circle->radius : 8;
  double h = i.hspeed(), v = i.vspeed();
  double distance = std::fabs(i.speed_);
  int steps = std::max(1, static_cast<int>(std::ceil(distance / (radius / 4))));
  double x0 = i.x, y0 = i.y;

  struct Target {
    Instance* other;
    bool blocks;
    double startDepth;
    bool crossed;
  };
  // Only what the whole move's box reaches can be touched at any sub-step.
  Box start = i.bounds();
  Box sweep{std::min(start.left, start.left + h), std::min(start.top, start.top + v),
            std::max(start.right, start.right + h), std::max(start.bottom, start.bottom + v)};
  // Kept from move to move (one per thread: worlds may run side by side), so that a move does
  // not allocate.
  thread_local std::vector<Target> targets;
  targets.clear();
  // How deep the mover overlaps a target where it stands now; 0 where they do not touch. The
  // mover's shape is placed once for all targets.
  auto depthIn = [&](const Instance& o) {
    if (!i.sprite || !i.bounds().overlaps(o.bounds())) return 0.0;
    const double depth = overlapDepth(i.shape(), o.shape());
    return depth > kTouchDepth ? depth : 0.0;
  };
  for (const CollisionRule& rule : k.collisions) {
    const KindInfo* ok = infoById_[static_cast<size_t>(rule.other)];
    bool blocks = ok->solid || ok->swept;
    const auto& list = byKind_[static_cast<size_t>(rule.other)];
    const std::vector<Box>& boxes = boxesOf(rule.other);
    for (size_t n = 0; n < list.size(); ++n) {
      if (pruning_ && !boxes[n].overlaps(sweep)) continue;
      Instance* o = list[n];
      if (o == &i || o->removed_ || !o->sprite || !o->bounds().overlaps(sweep)) continue;
      targets.push_back({o, blocks, blocks ? depthIn(*o) : 0, false});
    }
  }
  for (int s = 1; s <= steps; ++s) {
    double t = static_cast<double>(s) / steps;
    i.x = x0 + h * t;
    i.y = y0 + v * t;
    for (Target& tg : targets) {
      const double depth = depthIn(*tg.other);
      if (depth <= 0) continue;
      if (!tg.blocks) {
        if (!tg.crossed) {
          tg.crossed = true;
          crossings_.emplace_back(i.id_, tg.other->id_);
        }
        continue;
      }
      if (tg.startDepth <= 0 || depth > tg.startDepth + kTouchDepth) return;
    }
  }
}

bool World::crossed(const Instance& a, const Instance& b) const {
  for (const auto& [m, o] : crossings_)
    if ((m == a.id_ && o == b.id_) || (m == b.id_ && o == a.id_)) return true;
  return false;
}

bool World::crossedAny(const Instance& i) const {
  for (const auto& [m, o] : crossings_)
    if (m == i.id_ || o == i.id_) return true;
  return false;
}

void World::collisionPhase() {
  for (size_t n = 0; n < colliders_.size(); ++n) {
    Instance* self = colliders_[n];
    if (self->removed_) continue;
    const KindInfo& k = info(*self);
    // Its box is taken again only after a handler ran, which may have moved it.
    Box mine;
    bool placed = false;
    // Where it has a sprite and crossed nothing in this frame's move, only an instance whose
    // box overlaps its own can run a handler.
    const bool prune = pruning_ && self->sprite && !crossedAny(*self);
    for (const CollisionRule& rule : k.collisions) {
      const auto& list = byKind_[static_cast<size_t>(rule.other)];
      const std::vector<Box>* boxes = nullptr;  // taken again after a handler
      for (size_t j = 0; j < list.size(); ++j) {
        if (self->removed_) break;
        if (prune) {
          if (!placed) mine = self->bounds();
          placed = true;
          if (!boxes) boxes = &boxesOf(rule.other);
          if (!mine.overlaps((*boxes)[j])) continue;
        }
        Instance* other = list[j];
        if (other == self || other->removed_) continue;
        bool touch = false;
        if (self->sprite && other->sprite) {
          if (!placed) mine = self->bounds();
          placed = true;
          touch = mine.overlaps(other->bounds()) &&
                  overlapDepth(self->shape(), other->shape()) > kTouchDepth;
        }
        if (touch || crossed(*self, *other)) {
          rule.handler(*this, *self, *other);
          mayHaveMovedAny();
          placed = false;
          boxes = nullptr;
        }
      }
    }
  }
}

// No swept mover ends a frame inside a solid: push it out of every solid it still overlaps,
// and where that cannot be done, put it back where it last stood clear.
void World::settlePhase() {
  for (size_t n = 0; n < sweptOnes_.size(); ++n) {
    Instance& i = *sweptOnes_[n];
    if (i.removed_) continue;
    settle(i, info(i));
    mayHaveMoved(i);
  }
}

void World::settle(Instance& i, const KindInfo& k) {
  const ConvexPart* circle = circleOf(i);
  if (!circle) return;
  const double radius = circle->radius;
  auto deepest = [&](Contact& out) {
    out.depth = 0;
    mayHaveMoved(i);  // pushed, or put back, since the last search
    const ConvexPart* at = circleOf(i);
    const Box mine = i.bounds();  // the mover stands still while the solids are searched
    for (const CollisionRule& rule : k.collisions) {
      if (!infoById_[static_cast<size_t>(rule.other)]->solid) continue;
      const auto& list = byKind_[static_cast<size_t>(rule.other)];
      const std::vector<Box>& boxes = boxesOf(rule.other);
      for (size_t n = 0; n < list.size(); ++n) {
        if (pruning_ && !mine.overlaps(boxes[n])) continue;
        Instance* o = list[n];
        if (o->removed_ || !o->sprite || !mine.overlaps(o->bounds())) continue;
        Contact c = circleContact(at->center, at->radius, o->shape());
        if (c.depth > kTouchDepth && c.depth > out.depth) out = c;
      }
    }
    return out.depth > kTouchDepth;
  };
  Contact c;
  Vec2 last;  // the normal of the previous push
  int tries = 0;
  while (deepest(c)) {
    if (++tries > kSettleTries) {
      placeNearestFree(i, k, deepest, radius);
      return;
    }
    Vec2 push = c.normal * c.depth;
    // Wedged between two solids, pushing straight out of one sinks it back into the other and
    // only creeps towards the way out; slide along the previous surface instead, but never
    // further than a radius at a time: near-parallel surfaces would send it across the room.
    if (dot(c.normal, last) < 0) {
      Vec2 along{-last.y, last.x};
      double rate = dot(c.normal, along);
      if (rate < 0) {
        along = along * -1;
        rate = -rate;
      }
      if (rate > 1e-6 && c.depth / rate <= radius) push = along * (c.depth / rate);
    }
    i.x += push.x;
    i.y += push.y;
    last = c.normal;
  }
  i.lastFreeX_ = i.x;
  i.lastFreeY_ = i.y;
}

// Where the overlaps cannot all be resolved (a moving obstacle closing a gap narrower than the
// ball), the ball goes back to where it last stood clear; if the obstacle has come there too,
// to the nearest clear place around it that it can reach without crossing a solid that stands
// still (it may slip past the mover, never through a wall), so that no ball ends a frame inside
// a solid.
template <class Overlap>
void World::placeNearestFree(Instance& i, const KindInfo& k, const Overlap& overlaps,
                             double radius) {
  Contact ignored;
  const Vec2 from{i.lastFreeX_, i.lastFreeY_};
  i.x = from.x;
  i.y = from.y;
  if (!overlaps(ignored)) return;
  auto crossesStill = [&](Vec2 to) {
    double distance = length(to - from);
    int samples = std::max(1, static_cast<int>(std::ceil(distance / 4)));
    for (const CollisionRule& rule : k.collisions) {
      if (!infoById_[static_cast<size_t>(rule.other)]->solid) continue;
      for (Instance* o : byKind_[static_cast<size_t>(rule.other)]) {
        if (o->removed_ || !o->sprite || o->path_) continue;
        for (int n = 1; n <= samples; ++n) {
          Vec2 p = from + (to - from) * (static_cast<double>(n) / samples);
          if (containsPoint(o->shape(), p)) return true;
        }
      }
    }
    return false;
  };
  constexpr int kDirections = 16;
  for (double reach = radius / 8; reach <= 4 * radius; reach += radius / 8) {
    for (int d = 0; d < kDirections; ++d) {
      double a = 360.0 * d / kDirections;
      Vec2 to{from.x + reach * degCos(a), from.y - reach * degSin(a)};
      i.x = to.x;
      i.y = to.y;
      if (!overlaps(ignored) && !crossesStill(to)) {
        i.lastFreeX_ = i.x;
        i.lastFreeY_ = i.y;
        return;
      }
    }
  }
  i.x = from.x;
  i.y = from.y;
}

void World::drawPhase() {
  Canvas& canvas = platform_.canvas;
  canvas.beginFrame();
  const RoomDef& room = game_.rooms.at(static_cast<size_t>(room_));
  const Sprite* bg = room.backgroundSprite.empty() ? nullptr : sprite(room.backgroundSprite);
  if (bg) {
    canvas.drawSprite(*bg, 0, 0, 0);
  } else {
    canvas.fillRect(0, 0, roomWidth(), roomHeight(), room.background);
  }
  for (size_t n = 0; n < instances_.size(); ++n) {
    Instance& i = *instances_[n];
    if (!i.removed_) i.draw(*this);
  }
  platform_.ads.draw(canvas, roomWidth(), roomHeight());
}

}  // namespace flagshot
