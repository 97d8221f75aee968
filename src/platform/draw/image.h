// An RGBA image, 8 bits a channel, straight (not premultiplied) alpha, rows top to bottom.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace flagshot {

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(Rgba, Rgba) = default;
};

// A pixel in the byte order of a 32-bit window surface on a little-endian machine (SDL's
// ARGB8888 and XRGB8888): blue first. The rasterizer paints either order the same.
struct Bgra {
  uint8_t b = 0, g = 0, r = 0, a = 0;
  friend bool operator==(Bgra, Bgra) = default;
};

struct Image {
  int width = 0;
  int height = 0;
  std::vector<Rgba> pixels;  // width * height

  Image() = default;
  Image(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h) {}
  Rgba& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  const Rgba& at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Rows of pixels of one order somewhere in memory (an image's, a window surface's), `stride`
// pixels from one row to the next.
template <class Pixel>
struct PixelRows {
  Pixel* data = nullptr;
  int width = 0, height = 0;
  ptrdiff_t stride = 0;
  Pixel& at(int x, int y) const { return data[static_cast<ptrdiff_t>(y) * stride + x]; }
};
inline PixelRows<Rgba> rowsOf(Image& image) {
  return {image.pixels.data(), image.width, image.height, image.width};
}

// Game colours are 24-bit values with blue in the top byte and red in the bottom byte.
using Colour = uint32_t;
inline constexpr Colour kWhite = 16777215;
inline constexpr Colour kRed = 255;
inline constexpr Colour kBlue = 16711680;
inline constexpr Colour kOrange = 4235519;
inline constexpr Colour kDarkGreen = 32768;
inline constexpr Colour kBlack = 0;
inline Rgba toRgba(Colour c, uint8_t alpha = 255) {
  return {static_cast<uint8_t>(c & 0xFF), static_cast<uint8_t>((c >> 8) & 0xFF),
          static_cast<uint8_t>((c >> 16) & 0xFF), alpha};
}
// From the usual #RRGGBB notation of art to a game colour.
inline constexpr Colour fromHex(uint32_t rrggbb) {
  return ((rrggbb >> 16) & 0xFF) | (rrggbb & 0xFF00) | ((rrggbb & 0xFF) << 16);
}

}  // namespace flagshot
