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
  // The boxes as the instances stand, built again when `stamp` is not the one they were built
  // at or the list changed its length. An instance that cannot touch anything (removed, or
  // without a sprite) has a box that overlaps none.
  const std::vector<Box>& of(const std::vector<Instance*>& list, long long stamp) {
    if (stamp != builtAt_ || boxes_.size() != list.size()) build(list, stamp);
    return boxes_;
  }
  // One of the kind's instances may have moved.
  void forget() { builtAt_ = -1; }

 private:
  void build(const std::vector<Instance*>& list, long long stamp);
  std::vector<Box> boxes_;
  long long builtAt_ = -1;
};

}  // namespace flagshot
