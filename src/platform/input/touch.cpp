/*
 * Queue functions only append events; beginFrame() replays them into each point's held, pressed
 * and released flags, and the getters read those flags. cancelAll() drops both the queue and the
 * flags, so nothing queued earlier can surface later.
 */
#include "platform/input/touch.h"

namespace flagshot {

void TouchInput::queueDown(int point, int x, int y) {
  if (valid(point)) points_[point].queue.push_back({Event::Type::down, x, y});
}
void TouchInput::queueMove(int point, int x, int y) {
  if (valid(point)) points_[point].queue.push_back({Event::Type::move, x, y});
}
void TouchInput::queueUp(int point) {
  if (valid(point)) points_[point].queue.push_back({Event::Type::up, 0, 0});
}

bool TouchInput::inUse(int point) const {
  // An index out of range counts as taken, so a search for a free point passes over it.
  if (!valid(point)) return true;
  const Point& p = points_[point];
  bool down = p.held;
  for (const Event& e : p.queue) {
    if (e.type == Event::Type::down) down = true;
    if (e.type == Event::Type::up) down = false;
  }
  return down;
}

void TouchInput::beginFrame() {
  back_ = backQueued_;
  backQueued_ = false;
  for (Point& p : points_) {
    p.pressed = false;
    p.released = false;
    bool changed = false;
    // With down, move, up queued, one frame takes the down and the move and stops at the up, which
    // the next frame takes.
    while (!p.queue.empty()) {
      Event e = p.queue.front();
      if (e.type == Event::Type::move) {
        // A move for a point that is up is dropped.
        if (p.held) {
          p.x = e.x;
          p.y = e.y;
        }
        p.queue.pop_front();
        continue;
      }
      if (changed) break;  // the next down or up waits for the next frame
      bool down = e.type == Event::Type::down;
      if (down == p.held) {  // a repeated down or a stray up changes nothing
        p.queue.pop_front();
        continue;
      }
      changed = true;
      p.queue.pop_front();
      if (down) {
        p.held = p.pressed = true;
        p.x = e.x;
        p.y = e.y;
      } else {
        p.held = false;
        p.released = true;
      }
    }
  }
}

void TouchInput::cancelAll() {
  for (Point& p : points_) {
    p.queue.clear();
    p.held = p.pressed = p.released = false;
  }
}

}  // namespace flagshot
