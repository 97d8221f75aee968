/*
 * Turns mouse and finger positions into room pixels and queues them on touch points. A press
 * claims a point, and later moves and releases count only while that claim is remembered in
 * mouseHeld_ or fingers_. Positions use the view last given to setView(), so it must be current
 * before events are routed.
 */
#include "platform/sdl/touch_router.h"

#include <cmath>

namespace flagshot {

RoomPixel windowToRoom(const ViewGeometry& view, double windowX, double windowY) {
  // A 540-wide window over a 1080-pixel output gives a scale of 2, so x 270 becomes pixel 540. A
  // window without size uses 1 instead of dividing by zero.
  double sx = view.windowWidth > 0 ? double(view.output.width) / view.windowWidth : 1;
  double sy = view.windowHeight > 0 ? double(view.output.height) / view.windowHeight : 1;
  Letterbox box = Letterbox::fit(view.roomWidth, view.roomHeight, view.output);
  // A place exactly on a pixel's edge must not drop to the pixel before by rounding error.
  auto whole = [](double v) { return static_cast<int>(std::floor(v + 1e-9)); };
  return {whole(box.toRoomX(windowX * sx)), whole(box.toRoomY(windowY * sy))};
}

RoomPixel fingerToRoom(const ViewGeometry& view, double fractionX, double fractionY) {
  return windowToRoom(view, fractionX * view.windowWidth, fractionY * view.windowHeight);
}

void TouchRouter::mouseDown(double x, double y) {
  // A finger already on point 0 keeps it.
  if (mouseHeld_ || touch_.inUse(0)) return;
  mouseHeld_ = true;
  RoomPixel p = windowToRoom(view_, x, y);
  touch_.queueDown(0, p.x, p.y);
}

void TouchRouter::mouseMove(double x, double y) {
  if (!mouseHeld_) return;
  RoomPixel p = windowToRoom(view_, x, y);
  touch_.queueMove(0, p.x, p.y);
}

void TouchRouter::mouseUp() {
  if (!mouseHeld_) return;
  mouseHeld_ = false;
  touch_.queueUp(0);
}

void TouchRouter::fingerDown(int64_t finger, double fx, double fy) {
  // A repeated down for a finger already tracked must not claim a second point.
  if (fingers_.count(finger)) return;
  for (int point = 0; point < TouchInput::kPoints; ++point) {
    if (touch_.inUse(point)) continue;
    fingers_[finger] = point;
    RoomPixel p = fingerToRoom(view_, fx, fy);
    touch_.queueDown(point, p.x, p.y);
    return;
  }
  // An eleventh finger goes unnoticed.
}

void TouchRouter::fingerMove(int64_t finger, double fx, double fy) {
  auto it = fingers_.find(finger);
  // Fingers that got no point, or were forgotten by cancelAll(), are ignored until they come down
  // again.
  if (it == fingers_.end()) return;
  RoomPixel p = fingerToRoom(view_, fx, fy);
  touch_.queueMove(it->second, p.x, p.y);
}

void TouchRouter::fingerUp(int64_t finger) {
  auto it = fingers_.find(finger);
  if (it == fingers_.end()) return;
  // The point is read before the erase, which invalidates the iterator.
  touch_.queueUp(it->second);
  fingers_.erase(it);
}

void TouchRouter::cancelAll() {
  mouseHeld_ = false;
  fingers_.clear();
  touch_.cancelAll();
}

}  // namespace flagshot
