/*
 * Writes an image through stb_image_write, in three channels or four, and returns false when the
 * image has no area or the write fails.
 */
#include "platform/headless/png.h"

#include <stb/stb_image_write.h>

#include <cstdint>
#include <vector>

namespace flagshot {

static_assert(sizeof(Rgba) == 4, "pixels are written as packed RGBA bytes");

// An opaque picture is written without its alpha channel: a quarter smaller on disk.
bool writePng(const Image& image, const std::filesystem::path& file) {
  if (image.width <= 0 || image.height <= 0) return false;
  bool opaque = true;
  // A single pixel with alpha 254 is enough to keep the fourth channel.
  for (const Rgba& p : image.pixels) opaque = opaque && p.a == 255;
  if (!opaque)
    return stbi_write_png(file.string().c_str(), image.width, image.height, 4, image.pixels.data(),
                          image.width * 4) != 0;
  std::vector<uint8_t> rgb;
  rgb.reserve(image.pixels.size() * 3);
  for (const Rgba& p : image.pixels) rgb.insert(rgb.end(), {p.r, p.g, p.b});
  // Rows are tightly packed: 100 pixels take 300 bytes here.
  return stbi_write_png(file.string().c_str(), image.width, image.height, 3, rgb.data(),
                        image.width * 3) != 0;
}

}  // namespace flagshot
