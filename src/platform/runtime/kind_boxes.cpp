#include "platform/runtime/kind_boxes.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace flagshot {

namespace {
constexpr double kFar = std::numeric_limits<double>::infinity();
// Its left edge lies right of every right edge: it overlaps no box.
constexpr Box kNowhere{kFar, kFar, -kFar, -kFar};

// std::bit_cast is not in every standard library the game builds with (emscripten's).
std::uint64_t bits(double v) {
  std::uint64_t out;
  std::memcpy(&out, &v, sizeof out);
  return out;
}
}  // namespace

// Most refreshes follow game code that moved nothing of the kind: an instance whose placement
// is the same to the bit keeps its box without asking its shape (whichever instance now
// stands at its place in the list: the box is the placement's alone).
void KindBoxes::refresh(const std::vector<Instance*>& list, long long stamp) {
  boxes_.resize(list.size());
  placements_.resize(list.size());
  for (size_t n = 0; n < list.size(); ++n) {
    const Instance& i = *list[n];
    Placement& was = placements_[n];
    const std::uint64_t changed =
        std::uint64_t{!was.taken} | std::uint64_t{was.sprite != i.sprite} |
        std::uint64_t{was.removed != i.removed()} | (bits(was.x) ^ bits(i.x)) |
        (bits(was.y) ^ bits(i.y)) | (bits(was.angle) ^ bits(i.angle)) |
        (bits(was.xscale) ^ bits(i.xscale)) | (bits(was.yscale) ^ bits(i.yscale));
    if (!changed) continue;
    was = placementOf(i);
    boxes_[n] = i.removed() || !i.sprite ? kNowhere : i.bounds();
  }
  takenAt_ = stamp;
}

}  // namespace flagshot
