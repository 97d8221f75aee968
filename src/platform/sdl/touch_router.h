// From the window's mouse and fingers to the ten touch points, in whole room pixels, through
// the letterbox the picture is painted with (Letterbox::fit of the output's safe area), so a
// finger lands on what it sees. No SDL here, so the mapping and the choice of points can be
// tested without a display.
#pragma once

#include <cstdint>
#include <map>

#include "platform/draw/canvas.h"
#include "platform/input/touch.h"

namespace flagshot {

struct ViewGeometry {
  int windowWidth = 540, windowHeight = 960;  // window coordinates (points on high-DPI)
  DisplayMetrics output;                      // the picture's pixels and safe area
  double roomWidth = 960, roomHeight = 1704;
};

struct RoomPixel {
  int x = 0, y = 0;
  friend bool operator==(RoomPixel, RoomPixel) = default;
};

// Window coordinates -> the picture's pixels -> the letterboxed room, rounded down. Positions
// on the bars fall outside the room (negative or past its size).
RoomPixel windowToRoom(const ViewGeometry& view, double windowX, double windowY);
// A finger's position given as fractions of the window.
RoomPixel fingerToRoom(const ViewGeometry& view, double fractionX, double fractionY);

// The mouse is point 0; each finger takes the lowest free point and keeps it until it lifts.
class TouchRouter {
 public:
  explicit TouchRouter(TouchInput& touch) : touch_(touch) {}
  void setView(const ViewGeometry& view) { view_ = view; }
  const ViewGeometry& view() const { return view_; }

  void mouseDown(double x, double y);
  void mouseMove(double x, double y);  // counts only while the button is held
  void mouseUp();
  void fingerDown(int64_t finger, double fx, double fy);
  void fingerMove(int64_t finger, double fx, double fy);
  void fingerUp(int64_t finger);
  // A modal dialog took the input: every point is up and held fingers are forgotten.
  void cancelAll();

 private:
  TouchInput& touch_;
  ViewGeometry view_;
  bool mouseHeld_ = false;
  std::map<int64_t, int> fingers_;  // finger id -> point
};

}  // namespace flagshot
