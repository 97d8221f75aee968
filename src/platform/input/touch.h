// Touch input with ten points (0..9). Backends queue downs, moves and ups as they arrive; the
// frame loop calls beginFrame() once per frame. A point is pressed and held in the frame it
// goes down, held while down, released (and not held) in the frame it goes up. Each point
// changes state at most once per frame, so a down and an up inside one frame are spread over
// two frames and a quick tap still aims and strikes. Positions are whole room pixels.
#pragma once

#include <array>
#include <deque>

namespace flagshot {

class TouchInput {
 public:
  static constexpr int kPoints = 10;

  void queueDown(int point, int x, int y);
  void queueMove(int point, int x, int y);
  void queueUp(int point);
  // The back key (Escape on a desktop): seen for one frame, the next one that begins.
  void queueBack() { backQueued_ = true; }
  void beginFrame();
  // Every point counts as up from now on, with no release event (a modal dialog took it).
  void cancelAll();

  bool pressed(int point) const { return valid(point) && points_[point].pressed; }
  bool held(int point) const { return valid(point) && points_[point].held; }
  bool released(int point) const { return valid(point) && points_[point].released; }
  bool backPressed() const { return back_; }
  int x(int point) const { return valid(point) ? points_[point].x : 0; }
  int y(int point) const { return valid(point) ? points_[point].y : 0; }
  // Down now or queued to go down: a backend looking for a free point asks this.
  bool inUse(int point) const;

 private:
  static bool valid(int p) { return p >= 0 && p < kPoints; }
  struct Event {
    enum class Type { down, move, up } type;
    int x = 0, y = 0;
  };
  struct Point {
    bool pressed = false, held = false, released = false;
    int x = 0, y = 0;
    std::deque<Event> queue;
  };
  std::array<Point, kPoints> points_{};
  bool backQueued_ = false, back_ = false;
};

}  // namespace flagshot
