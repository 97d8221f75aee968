#include "platform/web/page_display.h"

#include <emscripten.h>

namespace flagshot::web {

namespace {

// clang-format off
// The canvas's backing store kept at the display's pixels (web/pre.js measures them).
EM_JS(void, measurePage, (int* out), {
  var canvas = Module['canvas'];
  var display = flagshotDisplay();
  if (canvas.width !== display[0] || canvas.height !== display[1]) {
    canvas.width = display[0];
    canvas.height = display[1];
  }
  for (var k = 0; k < 6; k++) HEAP32[(out >> 2) + k] = display[k];
});

// The picture's bytes are RGBA as a canvas takes them: an ImageData over the module's memory,
// no copy.
EM_JS(void, putRect, (const void* pixels, int width, int height, int x, int y, int w, int h), {
  var canvas = Module['canvas'];
  var page = flagshotPage;
  if (!page.context || page.context.canvas !== canvas) {
    page.context = canvas.getContext('2d', {alpha: false});
    if (!page.context) return;
  }
  if (canvas.width !== width || canvas.height !== height) return;
  var data = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
  page.context.putImageData(new ImageData(data, width, height), 0, 0, x, y, w, h);
});
// clang-format on

}  // namespace

DisplayMetrics measureCanvas() {
  int m[6] = {0, 0, 0, 0, 0, 0};
  measurePage(m);
  return {m[0], m[1], {m[2], m[3], m[4], m[5]}};
}

void showPicture(const Image& picture, const std::vector<PixelRect>& changed) {
  if (picture.pixels.empty()) return;
  for (const PixelRect& r : changed)
    putRect(picture.pixels.data(), picture.width, picture.height, r.x, r.y, r.width, r.height);
}

}  // namespace flagshot::web
