/*
 * Draws a world with a software renderer at the room's full size, then averages the picture down
 * before writing it as a PNG. The single screenshot only reads the canvas as it stands, while the
 * contact sheet moves the world through the level rooms and runs a frame in each.
 */
#include "apps/flagshot-sim/screenshot.h"

#include "platform/draw/raster_renderer.h"
#include "platform/headless/png.h"

namespace flagshot {

namespace {
// The sizes are divided as whole numbers, so pixels that do not fill a last square are dropped:
// 100 columns at factor 8 give 12, and the last 4 are not read.
Image shrink(const Image& image, int factor) {
  Image out;
  out.width = image.width / factor;
  out.height = image.height / factor;
  out.pixels.resize(static_cast<size_t>(out.width) * out.height);
  int n = factor * factor;
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      int sum[4] = {0, 0, 0, 0};
      for (int dy = 0; dy < factor; ++dy) {
        for (int dx = 0; dx < factor; ++dx) {
          const Rgba& p =
              image.pixels[static_cast<size_t>(y * factor + dy) * image.width + x * factor + dx];
          sum[0] += p.r;
          sum[1] += p.g;
          sum[2] += p.b;
          sum[3] += p.a;
        }
      }
      // Adding n / 2 rounds to the nearest value: at factor 2, n is 4 and a sum of 7 gives (7 + 2)
      // / 4 = 2, not 1.
      out.pixels[static_cast<size_t>(y) * out.width + x] = {
          static_cast<uint8_t>((sum[0] + n / 2) / n), static_cast<uint8_t>((sum[1] + n / 2) / n),
          static_cast<uint8_t>((sum[2] + n / 2) / n), static_cast<uint8_t>((sum[3] + n / 2) / n)};
    }
  }
  return out;
}
}  // namespace

std::string writeScreenshot(World& world, const std::string& path, int width) {
  RasterRenderer renderer(static_cast<int>(world.roomWidth()),
                          static_cast<int>(world.roomHeight()));
  renderer.render(world.canvas());
  // The width must be at least 1, as it is a divisor. One equal to the room's gives 1 and a wider
  // one gives 0; both write the full size.
  int factor = static_cast<int>(world.roomWidth()) / width;
  bool written = factor > 1 ? writePng(shrink(renderer.image(), factor), path)
                            : writePng(renderer.image(), path);
  if (!written) return "cannot write " + path;
  return {};
}

std::string writeContactSheet(World& world, const std::vector<int>& levels, const std::string& path,
                              int columns) {
  constexpr int kFactor = 8, kGap = 4;
  const int roomW = static_cast<int>(world.roomWidth()),
            roomH = static_cast<int>(world.roomHeight());
  const int tileW = roomW / kFactor, tileH = roomH / kFactor;
  // Rounds up, so a part-filled last row still gets its space: 91 levels in 10 columns need (91 +
  // 9) / 10 = 10 rows.
  int rows = (static_cast<int>(levels.size()) + columns - 1) / columns;
  Image sheet;
  sheet.width = columns * (tileW + kGap) + kGap;
  sheet.height = rows * (tileH + kGap) + kGap;
  sheet.pixels.assign(static_cast<size_t>(sheet.width) * sheet.height, Rgba{18, 38, 33, 255});
  RasterRenderer renderer(roomW, roomH);
  const Font* font = world.font("coin");
  for (size_t k = 0; k < levels.size(); ++k) {
    if (!world.changeRoomNow("level" + std::to_string(levels[k])))
      return "no room level" + std::to_string(levels[k]);
    world.runFrame();
    // The number large enough to read once shrunk.
    std::vector<DrawCommand> commands = world.canvas().commands();
    if (font)
      commands.push_back(DrawTextCmd{
          {font, kWhite, HAlign::left, VAlign::top}, std::to_string(levels[k]), 150, 120, 4});
    Image tile = shrink(renderer.render(commands), kFactor);
    // Tiles fill row by row: with 10 columns, k = 12 lands in column 2 of row 1, both counted from
    // 0.
    int ox = kGap + static_cast<int>(k) % columns * (tileW + kGap);
    int oy = kGap + static_cast<int>(k) / columns * (tileH + kGap);
    for (int y = 0; y < tileH; ++y)
      for (int x = 0; x < tileW; ++x)
        sheet.pixels[static_cast<size_t>(oy + y) * sheet.width + ox + x] =
            tile.pixels[static_cast<size_t>(y) * tileW + x];
  }
  if (!writePng(sheet, path)) return "cannot write " + path;
  return {};
}

}  // namespace flagshot
