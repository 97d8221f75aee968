#include "platform/web/page_display.h"

#include <emscripten.h>

namespace flagshot::web {

namespace {

// clang-format off
// Device pixels from CSS pixels, as the browser lays out the canvas's own pixels. Insets are
// measured on the canvas's scale, so they land where the browser draws them.
EM_JS(void, measurePage, (int* out), {
  var canvas = Module['canvas'];
  var rect = canvas.getBoundingClientRect();
  var ratio = window.devicePixelRatio || 1;
  var width = Math.max(1, Math.round(rect.width * ratio));
  var height = Math.max(1, Math.round(rect.height * ratio));
  if (canvas.width !== width || canvas.height !== height) {
    canvas.width = width;
    canvas.height = height;
  }
  var insets = [0, 0, 0, 0];
  var probe = document.getElementById('safe-area');
  if (probe && rect.width > 0 && rect.height > 0) {
    var style = getComputedStyle(probe);
    var sides = [style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft];
    var scales = [height / rect.height, width / rect.width, height / rect.height, width / rect.width];
    for (var i = 0; i < 4; i++) insets[i] = Math.max(0, Math.round((parseFloat(sides[i]) || 0) * scales[i]));
  }
  var at = out >> 2;
  HEAP32[at] = width;
  HEAP32[at + 1] = height;
  for (var k = 0; k < 4; k++) HEAP32[at + 2 + k] = insets[k];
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
