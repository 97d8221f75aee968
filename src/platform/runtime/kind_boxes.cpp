#include "platform/runtime/kind_boxes.h"

#include <limits>

namespace flagshot {

namespace {
constexpr double kFar = std::numeric_limits<double>::infinity();
// Its left edge lies right of every right edge: it overlaps no box.
constexpr Box kNowhere{kFar, kFar, -kFar, -kFar};
}  // namespace

void KindBoxes::build(const std::vector<Instance*>& list, long long stamp) {
  boxes_.resize(list.size());
  for (size_t n = 0; n < list.size(); ++n) {
    const Instance& i = *list[n];
    boxes_[n] = i.removed() || !i.sprite ? kNowhere : i.bounds();
  }
  builtAt_ = stamp;
}

}  // namespace flagshot
