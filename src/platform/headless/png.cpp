#include "platform/headless/png.h"

#include <stb/stb_image_write.h>

namespace flagshot {

static_assert(sizeof(Rgba) == 4, "pixels are written as packed RGBA bytes");

bool writePng(const Image& image, const std::filesystem::path& file) {
  if (image.width <= 0 || image.height <= 0) return false;
  return stbi_write_png(file.string().c_str(), image.width, image.height, 4, image.pixels.data(),
                        image.width * 4) != 0;
}

}  // namespace flagshot
