// Paths: polylines in room pixels, optionally closed, followed by arc length.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/geometry.h"

namespace flagshot {

class Path {
 public:
  Path(std::string name, std::vector<Vec2> points, bool closed);
  const std::string& name() const { return name_; }
  const std::vector<Vec2>& points() const { return points_; }
  bool closed() const { return closed_; }
  double length() const { return length_; }
  Vec2 first() const { return points_.front(); }
  Vec2 last() const { return closed_ ? points_.front() : points_.back(); }
  // The point at arc length s, clamped to [0, length].
  Vec2 at(double s) const;

 private:
  std::string name_;
  std::vector<Vec2> points_;
  bool closed_;
  std::vector<double> cumulative_;  // arc length at each vertex (and the closing one)
  double length_ = 0;
};

// What happens at the end of a path.
enum class PathEnd {
  stop,      // stand at the last point
  continue_  // follow it again from where the instance stands, the path placed anew there
};

class PathRegistry {
 public:
  const Path& add(Path path);
  const Path* find(const std::string& name) const;

 private:
  std::map<std::string, std::unique_ptr<Path>> paths_;
};

}  // namespace flagshot
