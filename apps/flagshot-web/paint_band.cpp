// What a worker of the page runs (web/paint_worker.js): one band of rows of the first frame's
// background, painted by the page's own painter code into a picture of the worker's own, from a
// job the page wrote into the numbers and the name here.
#include <emscripten.h>

#include <algorithm>
#include <iterator>
#include <memory>

#include "art/groups.h"
#include "platform/draw/screen_painter.h"
#include "platform/web/painted_bands.h"

namespace {

constexpr int kNameRoom = 64;
double gNumbers[flagshot::web::BandJob::kNumbers];
char gName[kNameRoom];

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE double* flagshot_band_numbers() {
  return gNumbers;
}

extern "C" EMSCRIPTEN_KEEPALIVE char* flagshot_band_name() {
  return gName;
}

extern "C" EMSCRIPTEN_KEEPALIVE int flagshot_band_name_room() {
  return kNameRoom;
}

// The band's first pixel, its rows one after the other; none for a sprite that is no background
// or rows outside the display.
extern "C" EMSCRIPTEN_KEEPALIVE const flagshot::Rgba* flagshot_paint_band() {
  // Only the backgrounds: no fonts, nothing else painted.
  static flagshot::SpriteRegistry sprites;
  static bool registered = false;
  if (!registered) {
    flagshot::art::addBackgrounds(sprites);
    registered = true;
  }
  flagshot::web::BandJob job;
  gName[kNameRoom - 1] = 0;
  job.sprite = gName;
  std::copy(std::begin(gNumbers), std::end(gNumbers), job.numbers);
  const flagshot::Sprite* sprite = sprites.find(job.sprite);
  const flagshot::DisplayMetrics display = job.display();
  if (!sprite || !sprite->paintsInParts() || display.width <= 0 || display.height <= 0 ||
      job.top() < 0 || job.bottom() > display.height || job.top() >= job.bottom())
    return nullptr;
  // Kept until the worker ends: its pixels go out after this returns.
  static std::unique_ptr<flagshot::ScreenPainter> painter;
  painter = std::make_unique<flagshot::ScreenPainter>(job.roomWidth(), job.roomHeight());
  const flagshot::Image& still =
      painter->paintBackgroundRows(job.command(*sprite), display, job.top(), job.bottom());
  return &still.at(0, job.top());
}
