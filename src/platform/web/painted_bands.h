// The first frame's background painted beside the page: the felt at a phone's pixels is most of
// the first frame's work, and the page has one thread. Web workers (web/paint_worker.js, started
// by web/bands.js as soon as the code is compiled) each run this same code on one band of rows
// (apps/flagshot-web/paint_band.cpp: the same bytes as the page would paint) and hand the rows
// back; the page paints the frame's other sprites meanwhile, then the rest of the frame over the
// bands. A band that does not come (no workers, one that failed or took too long) the page paints
// itself. Emscripten only; no SDL here.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/draw/canvas.h"
#include "platform/draw/image.h"

namespace flagshot::web {

// What a worker is asked to paint: a background command (its sprite by name), the display and
// the room's size, and a band of rows; as numbers and a name, the way it travels to the worker.
struct BandJob {
  static constexpr int kNumbers = 18;
  std::string sprite;
  double numbers[kNumbers] = {};
  // Of the frame's first command, when that is a background (a sprite painted in parts).
  static bool describe(const DrawCommand& background, const DisplayMetrics& display,
                       double roomWidth, double roomHeight, BandJob& out);
  // The command again, with `sprite` for the name's; its display, room size and rows.
  DrawCommand command(const Sprite& sprite) const;
  DisplayMetrics display() const;
  double roomWidth() const { return numbers[14]; }
  double roomHeight() const { return numbers[15]; }
  int top() const { return static_cast<int>(numbers[16]); }
  int bottom() const { return static_cast<int>(numbers[17]); }
};

// Asks the page's workers for the bands of the job's background (its rows are left to the
// page to cut); `in` runs once, from the page's event loop, when every band asked for came or
// failed or the wait ran out. False (and `in` never runs) when no worker is there to ask.
bool askForBands(const BandJob& job, std::function<void()> in);
// The bands that came, copied into their rows of `still` (the display's size): which rows.
std::vector<std::pair<int, int>> takeBands(Image& still);
// No band will be asked for again (the first frame is shown, or the game cannot start): the
// workers go, and their memory with them.
void endBands();

}  // namespace flagshot::web
