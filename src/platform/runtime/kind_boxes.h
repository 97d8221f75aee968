// The broad phase: the boxes of one kind's instances, in the order of the kind's list, kept
// while nothing can have moved them. A pair loop tests these boxes, side by side in memory,
// and looks at an instance itself only where the boxes overlap; that skips the placement test
// of every instance of every pair the frame looks at. The loop still meets the pairs in the
// list's order: only pairs that cannot touch are left out.
#pragma once

#include <vector>

#include "platform/math/geometry.h"
#include "platform/runtime/instance.h"

namespace flagshot {

class KindBoxes {
 public:
  // The boxes as the instances stand, looked over again when `stamp` is not the one they were
  // taken at or the list changed its length. An instance that cannot touch anything (removed,
  // or without a sprite) has a box that overlaps none.
  const std::vector<Box>& of(const std::vector<Instance*>& list, long long stamp) {
    if (stamp != takenAt_ || boxes_.size() != list.size()) refresh(list, stamp);
    return boxes_;
  }
  // One of the kind's instances may have moved.
  void forget() { takenAt_ = -1; }

 private:
  // All that an instance's box depends on, as it stood when the box was taken.
  struct Placement {
    const Sprite* sprite = nullptr;
    double x = 0, y = 0, angle = 0, xscale = 0, yscale = 0;
    bool removed = false;
    bool taken = false;  // false for a place in the list that has held no box yet
  };
  static Placement placementOf(const Instance& i) {
    return {i.sprite, i.x, i.y, i.angle, i.xscale, i.yscale, i.removed(), true};
  }
  void refresh(const std::vector<Instance*>& list, long long stamp);
  std::vector<Box> boxes_;
  std::vector<Placement> placements_;
  long long takenAt_ = -1;
};

}  // namespace flagshot
