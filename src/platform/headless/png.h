// PNG files of images, through stb_image_write.
#pragma once

#include <filesystem>

#include "platform/draw/image.h"

namespace flagshot {

// False when the image is empty or the file cannot be written.
bool writePng(const Image& image, const std::filesystem::path& file);

}  // namespace flagshot
