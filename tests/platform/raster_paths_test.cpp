// The rasterizer paints a textured sprite several pixels at a time and skips the pixels whose
// four texels are all clear. Either would show as a pixel a level off, or one left unpainted or
// painted where nothing reaches, against the same sprite painted one pixel at a time. Sprites
// with clear borders, edges fading to clear, odd sizes; scaled, flipped, turned, moved by parts
// of a pixel; tinted, faded; over opaque and over half-clear pixels; into clips that cut them.
// Both widths of lanes: pairs, which every machine runs, and fours where the machine has them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/draw/canvas.h"
#include "platform/draw/raster_renderer.h"
#include "platform/draw/render_list.h"
#include "platform/draw/sprite.h"
#include "platform/draw/wide_lanes.h"

namespace flagshot {
namespace {

uint32_t hashOf(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 2654435761u ^ static_cast<uint32_t>(y) * 40503u ^ seed;
  h ^= h >> 13;
  return h * 0x5bd1e995u;
}

Sprite sprite(const char* name, int w, int h, std::function<Rgba(int, int)> texel) {
  return Sprite(name, w, h, w / 2.0, h / 2.0, 1, Shape{}, [=](int) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) img.at(x, y) = texel(x, y);
    return img;
  });
}

Rgba noise(int x, int y, uint8_t alpha) {
  const uint32_t h = hashOf(x, y, 7);
  return {static_cast<uint8_t>(h), static_cast<uint8_t>(h >> 8), static_cast<uint8_t>(h >> 16),
          alpha};
}

// What it is painted over: opaque noise, or noise whose alpha varies (down to clear).
template <class Pixel>
std::vector<Pixel> background(int w, int h, bool opaque) {
  std::vector<Pixel> out(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint32_t v = hashOf(x, y, 99);
      Pixel& p = out[static_cast<size_t>(y) * w + x];
      p.r = static_cast<uint8_t>(v >> 3);
      p.g = static_cast<uint8_t>(v >> 11);
      p.b = static_cast<uint8_t>(v >> 19);
      p.a = opaque ? 255 : static_cast<uint8_t>(x * 255 / (w - 1));
    }
  }
  return out;
}

template <class Pixel>
std::vector<Pixel> painted(const RenderLayer& layer, RasterView view, bool opaque, bool plain) {
  constexpr int kW = 160, kH = 130;
  std::vector<Pixel> pixels = background<Pixel>(kW, kH, opaque);
  view.onePixelAtATime = plain;
  rasterize(PixelRows<Pixel>{pixels.data(), kW, kH, kW}, layer, view);
  return pixels;
}

// The lanes' width each test asks for, and the machine's choice again after it.
class RasterPaths : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (GetParam() && !machineHasWideLanes())
      GTEST_SKIP() << "this machine has no four-double lanes (AVX2): only pairs are checked";
    allowWideLanes(GetParam());
  }
  void TearDown() override { allowWideLanes(true); }
};

INSTANTIATE_TEST_SUITE_P(Lanes, RasterPaths, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "Fours" : "Pairs";
                         });

TEST_P(RasterPaths, ManyPixelsAtATimeEqualOnePixelAtATime) {
  const Sprite sprites[] = {
      // A clear border three texels wide around an opaque middle.
      sprite("border", 31, 23,
             [](int x, int y) {
               const bool in = x >= 3 && y >= 3 && x < 28 && y < 20;
               return in ? noise(x, y, 255) : Rgba{255, 255, 255, 0};
             }),
      // Alpha of every kind, clear and opaque among them, and edges that fade.
      sprite("fading", 17, 12,
             [](int x, int y) {
               const uint32_t h = hashOf(x, y, 3);
               const uint8_t a = h % 4 == 0 ? 0 : h % 4 == 1 ? 255 : static_cast<uint8_t>(h >> 24);
               return noise(x, y, x == 0 || y == 11 ? 0 : a);
             }),
      // A disc with a soft rim, as a ball is.
      sprite("disc", 64, 64,
             [](int x, int y) {
               const double d = std::hypot(x + 0.5 - 32, y + 0.5 - 32);
               const double a = std::clamp(30.5 - d, 0.0, 1.0);
               return noise(x, y, static_cast<uint8_t>(std::lround(a * 255)));
             }),
      sprite("one texel", 1, 1,
             [](int, int) {
               return Rgba{200, 40, 90, 180};
             }),
      sprite("two by three", 2, 3, [](int x, int y) { return noise(x, y, x ? 255 : 0); }),
  };
  struct Place {
    double xscale, yscale, angle;
  };
  const Place places[] = {{1, 1, 0},  {1.5, 1.5, 0},      {0.37, 0.61, 0}, {2.71, -1.3, 0},
                          {1, 1, 90}, {1.25, 1.25, 17.5}, {-0.8, 2.2, 203}};
  const double offsets[] = {0, 0.5, 0.731};
  struct Look {
    Colour tint;
    double alpha;
  };
  const Look looks[] = {{kWhite, 1}, {fromHex(0x80C0FF), 0.6}, {kWhite, 0}};
  const RasterView views[] = {
      {},
      {1.5, 0.5, 0.25, 0, 0, 0, 0},        // a phone's scale, moved by parts of a pixel
      {2.667, -3.3, 1.7, 61, 47, 83, 66},  // a clip that cuts the sprite
  };
  for (const Sprite& s : sprites) {
    for (const Place& p : places) {
      for (double offset : offsets) {
        for (const Look& look : looks) {
          Canvas canvas;
          canvas.drawSprite(s, 0, 40 + offset, 35 + offset / 2, p.xscale, p.yscale, p.angle,
                            look.tint, look.alpha);
          RenderList list;
          list.build(canvas.commands());
          for (const RasterView& view : views) {
            SCOPED_TRACE(testing::Message()
                         << s.name() << " at scale " << p.xscale << " x " << p.yscale << ", "
                         << p.angle << " degrees, offset " << offset << ", alpha " << look.alpha
                         << ", view scale " << view.scale);
            for (bool opaque : {true, false}) {
              const std::vector<Rgba> quick = painted<Rgba>(list.room(), view, opaque, false);
              ASSERT_TRUE(quick == painted<Rgba>(list.room(), view, opaque, true)) << opaque;
              const std::vector<Bgra> blue = painted<Bgra>(list.room(), view, opaque, false);
              ASSERT_TRUE(blue == painted<Bgra>(list.room(), view, opaque, true)) << opaque;
              // The colours land the same in either byte order.
              for (size_t i = 0; i < quick.size(); ++i)
                ASSERT_TRUE(quick[i].r == blue[i].r && quick[i].b == blue[i].b) << i;
            }
          }
        }
      }
    }
  }
}

// A sprite so large that its edge values leave the doubles' exact integers, and one in a room
// so far off that only its corner reaches the picture: painted the plain way, and the same.
TEST_P(RasterPaths, HugeAndFarSpritesPaintAsThePlainWay) {
  const Sprite s = sprite("opaque", 16, 16, [](int x, int y) { return noise(x, y, 255); });
  struct Case {
    const char* what;
    double x, y, scale, angle;
  };
  const Case cases[] = {
      {"scaled past the picture many times over", 80, 60, 40000, 3},
      {"far off, a corner in", -9000, -7000, 1200, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Canvas canvas;
    canvas.drawSprite(s, 0, c.x, c.y, c.scale, c.scale, c.angle);
    RenderList list;
    list.build(canvas.commands());
    const std::vector<Rgba> quick = painted<Rgba>(list.room(), {}, true, false);
    EXPECT_TRUE(quick == painted<Rgba>(list.room(), {}, true, true));
    EXPECT_FALSE(quick == background<Rgba>(160, 130, true)) << "it paints something";
  }
}

}  // namespace
}  // namespace flagshot
