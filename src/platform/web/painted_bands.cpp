/*
 * Packs a background draw into plain numbers that can travel to a web worker, asks the page's
 * workers for it, and copies the rows that come back into the page's picture. BandJob::describe()
 * fills the job, askForBands() sends it and parks the callback in gBandsIn, and
 * flagshot_bands_in() fires that callback from the event loop. takeBands() then collects what
 * arrived and reports which rows are filled, so the caller knows what is left to paint.
 */
#include "platform/web/painted_bands.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "platform/draw/sprite.h"

namespace flagshot::web {

namespace {

// Holds one callback at a time: a new ask replaces one still waiting, which then never runs.
std::function<void()> gBandsIn;
constexpr int kMostBands = 8;

// clang-format off
// web/bands.js keeps the workers; none there (an old page, no Worker) is no band.
EM_JS(int, askWorkers, (const char* sprite, const double* numbers, int count), {
  if (typeof flagshotBands === 'undefined') return 0;
  var job = [];
  for (var i = 0; i < count; i++) job.push(HEAPF64[(numbers >> 3) + i]);
  return flagshotBands.ask(UTF8ToString(sprite), job, function() { _flagshot_bands_in(); });
});

EM_JS(int, takeFromWorkers, (void* pixels, int width, int height, int* rows, int most), {
  if (typeof flagshotBands === 'undefined') return 0;
  var count = 0;
  flagshotBands.take().forEach(function(band) {
    // Skips a band unless its rows lie inside the picture and its bytes fit them exactly: at width
    // 1080, rows 0 to 100 must bring 432000 bytes. Otherwise the copy below could write outside
    // the picture's memory.
    if (count >= most || band.top < 0 || band.bottom > height || band.top >= band.bottom ||
        band.pixels.byteLength !== (band.bottom - band.top) * width * 4) return;
    HEAPU8.set(new Uint8Array(band.pixels), pixels + band.top * width * 4);
    // Pairs stay packed because `count` grows only for accepted bands; the bottom row is
    // exclusive.
    HEAP32[(rows >> 2) + 2 * count] = band.top;
    HEAP32[(rows >> 2) + 2 * count + 1] = band.bottom;
    count++;
  });
  return count;
});
EM_JS(void, endWorkers, (), {
  if (typeof flagshotBands !== 'undefined') flagshotBands.end();
});
// clang-format on

}  // namespace

bool BandJob::describe(const DrawCommand& background, const DisplayMetrics& display,
                       double roomWidth, double roomHeight, BandJob& out) {
  const auto* s = std::get_if<DrawSpriteCmd>(&background);
  if (!s || !s->sprite || !s->sprite->paintsInParts()) return false;
  out.sprite = s->sprite->name();
  // The order is the format: command(), display() and the accessors read these by index, so a
  // change here must be made there too. The last two are the rows, here the whole height.
  const double numbers[kNumbers] = {static_cast<double>(s->frame),
                                    s->x,
                                    s->y,
                                    s->xscale,
                                    s->yscale,
                                    s->angle,
                                    static_cast<double>(s->tint),
                                    s->alpha,
                                    static_cast<double>(display.width),
                                    static_cast<double>(display.height),
                                    static_cast<double>(display.safe.top),
                                    static_cast<double>(display.safe.right),
                                    static_cast<double>(display.safe.bottom),
                                    static_cast<double>(display.safe.left),
                                    roomWidth,
                                    roomHeight,
                                    0,
                                    static_cast<double>(display.height)};
  std::copy(std::begin(numbers), std::end(numbers), out.numbers);
  return true;
}

DrawCommand BandJob::command(const Sprite& sprite) const {
  return DrawSpriteCmd{
      &sprite,    static_cast<int>(numbers[0]),    numbers[1], numbers[2], numbers[3], numbers[4],
      numbers[5], static_cast<Colour>(numbers[6]), numbers[7]};
}

DisplayMetrics BandJob::display() const {
  auto whole = [&](int i) { return static_cast<int>(numbers[i]); };
  return {whole(8), whole(9), {whole(10), whole(11), whole(12), whole(13)}};
}

bool askForBands(const BandJob& job, std::function<void()> in) {
  // Stored before the ask, so that an answer finds it in place; a refused ask clears it again.
  gBandsIn = std::move(in);
  if (askWorkers(job.sprite.c_str(), job.numbers, BandJob::kNumbers) > 0) return true;
  gBandsIn = nullptr;
  return false;
}

std::vector<std::pair<int, int>> takeBands(Image& still) {
  int rows[2 * kMostBands];
  const int count =
      takeFromWorkers(still.pixels.data(), still.width, still.height, rows, kMostBands);
  std::vector<std::pair<int, int>> out;
  for (int i = 0; i < count; ++i) out.emplace_back(rows[2 * i], rows[2 * i + 1]);
  return out;
}

void endBands() {
  endWorkers();
}

}  // namespace flagshot::web

// web/bands.js, once, from the page's event loop.
extern "C" EMSCRIPTEN_KEEPALIVE void flagshot_bands_in() {
  // Emptied before the call, so that a callback which asks again keeps the new callback it stores,
  // and a repeated signal does nothing.
  std::function<void()> in = std::move(flagshot::web::gBandsIn);
  flagshot::web::gBandsIn = nullptr;
  if (in) in();
}
