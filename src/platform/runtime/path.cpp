/*
 * Sums the segment lengths once, so that a distance along the path is later turned into a point by
 * binary search and interpolation.
 */
#include "platform/runtime/path.h"

#include <algorithm>

namespace flagshot {

Path::Path(std::string name, std::vector<Vec2> points, bool closed)
    : name_(std::move(name)), points_(std::move(points)), closed_(closed) {
  // At least one point must exist, or n - 1 below would wrap around.
  if (points_.empty()) points_.push_back({0, 0});
  cumulative_.push_back(0);
  size_t n = points_.size();
  size_t segments = closed_ ? n : n - 1;
  for (size_t i = 0; i < segments; ++i) {
    Vec2 a = points_[i], b = points_[(i + 1) % n];
    length_ += flagshot::length(b - a);
    cumulative_.push_back(length_);
  }
}

Vec2 Path::at(double s) const {
  if (length_ <= 0) return points_.front();
  s = std::clamp(s, 0.0, length_);
  // Cumulative lengths 0, 5, 11 and s = 8 find 11: segment 2, t = 3/6. At s = length_ the search
  // runs off the end and the last segment serves.
  auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), s);
  size_t seg = static_cast<size_t>(it - cumulative_.begin());
  if (seg == 0) seg = 1;
  if (seg >= cumulative_.size()) seg = cumulative_.size() - 1;
  size_t i = seg - 1;
  Vec2 a = points_[i % points_.size()], b = points_[(i + 1) % points_.size()];
  double segLength = cumulative_[seg] - cumulative_[i];
  double t = segLength > 0 ? (s - cumulative_[i]) / segLength : 0;
  return a + (b - a) * t;
}

const Path& PathRegistry::add(Path path) {
  auto owned = std::make_unique<Path>(std::move(path));
  auto& slot = paths_[owned->name()];
  // Reusing a name destroys the earlier path, so pointers to it dangle.
  slot = std::move(owned);
  return *slot;
}

const Path* PathRegistry::find(const std::string& name) const {
  auto it = paths_.find(name);
  return it == paths_.end() ? nullptr : it->second.get();
}

}  // namespace flagshot
