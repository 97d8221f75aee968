#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw/canvas.h"
#include "platform/draw/font.h"
#include "platform/draw/raster_renderer.h"
#include "platform/draw/sprite.h"
#include "platform/headless/png.h"

namespace flagshot {
namespace {

constexpr Rgba kBlackPx{0, 0, 0, 255};
constexpr Rgba kRedPx{255, 0, 0, 255};
constexpr Rgba kGreenPx{0, 255, 0, 255};
constexpr Rgba kBluePx{0, 0, 255, 255};

// A sprite painted by regions: colourAt(x, y) for each pixel.
Sprite painted(int w, int h, double ox, double oy, std::function<Rgba(int, int)> colourAt,
               NineSlice slice = {}) {
  return Sprite(
      "test", w, h, ox, oy, 1, Shape{},
      [=](int) {
        Image img(w, h);
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x) img.at(x, y) = colourAt(x, y);
        return img;
      },
      slice);
}

::testing::AssertionResult near(Rgba got, Rgba want, int tolerance = 2) {
  auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
  if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b) || off(got.a, want.a)) {
    return ::testing::AssertionFailure()
           << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << "," << int(got.a)
           << ") want (" << int(want.r) << "," << int(want.g) << "," << int(want.b) << ","
           << int(want.a) << ")";
  }
  return ::testing::AssertionSuccess();
}

struct Probe {
  int x, y;
  Rgba want;
};

TEST(Render, SpriteLandsWithScaleFlipAndAngle) {
  // 20 x 10, red on its left half, blue on its right, origin at the top left.
  Sprite halves = painted(20, 10, 0, 0, [](int x, int) { return x < 10 ? kRedPx : kBluePx; });
  struct Case {
    const char* name;
    double xscale, yscale, angle;
    std::vector<Probe> probes;
  };
  const std::vector<Case> cases = {
      {"plain", 1, 1, 0, {{105, 105, kRedPx}, {115, 105, kBluePx}, {125, 105, kBlackPx}}},
      {"wide", 2, 1, 0, {{115, 105, kRedPx}, {135, 105, kBluePx}, {145, 112, kBlackPx}}},
      {"flipped", -1, 1, 0, {{95, 105, kRedPx}, {85, 105, kBluePx}, {105, 105, kBlackPx}}},
      {"tall", 1, 3, 0, {{105, 125, kRedPx}, {115, 125, kBluePx}, {105, 135, kBlackPx}}},
      // Counterclockwise on screen: the sprite's x axis points up.
      {"turned", 1, 1, 90, {{105, 95, kRedPx}, {105, 85, kBluePx}, {105, 105, kBlackPx}}},
      {"upside down", 1, 1, 180, {{95, 95, kRedPx}, {85, 95, kBluePx}, {105, 105, kBlackPx}}},
  };
  RasterRenderer raster(300, 300);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas canvas;
    canvas.drawSprite(halves, 0, 100, 100, c.xscale, c.yscale, c.angle);
    const Image& out = raster.render(canvas);
    for (const Probe& p : c.probes) {
      SCOPED_TRACE(::testing::Message() << "at " << p.x << "," << p.y);
      EXPECT_TRUE(near(out.at(p.x, p.y), p.want));
    }
  }
}

TEST(Render, TintMultipliesAndAlphaBlendsOver) {
  Sprite grey = painted(10, 10, 5, 5, [](int, int) { return Rgba{200, 100, 50, 255}; });
  Canvas canvas;
  canvas.fillRect(0, 0, 100, 100, fromHex(0x0000FF));
  canvas.drawSprite(grey, 0, 20, 20, 1, 1, 0, fromHex(0x80FF40));
  canvas.drawSprite(grey, 0, 60, 20, 1, 1, 0, kWhite, 0.5);
  RasterRenderer raster(100, 100);
  const Image& out = raster.render(canvas);
  EXPECT_TRUE(near(out.at(20, 20), {100, 100, 13, 255}));
  EXPECT_TRUE(near(out.at(60, 20), {100, 50, 153, 255}));
}

TEST(Render, NineSliceCornersKeepTheirSize) {
  // 30 x 30 with insets of 10: red corners, green edges, blue middle.
  auto region = [](int x, int y) {
    int edges = (x < 10 || x >= 20) + (y < 10 || y >= 20);
    return edges == 2 ? kRedPx : edges == 1 ? kGreenPx : kBluePx;
  };
  Sprite panel = painted(30, 30, 0, 0, region, NineSlice{10, 10, 10, 10});
  Canvas canvas;
  canvas.drawSprite(panel, 0, 100, 100, 4, 2);  // 120 x 60
  RasterRenderer raster(300, 300);
  const Image& out = raster.render(canvas);
  for (const Probe& p : std::vector<Probe>{{105, 105, kRedPx},
                                           {114, 105, kGreenPx},
                                           {105, 114, kGreenPx},
                                           {215, 155, kRedPx},
                                           {205, 155, kGreenPx},
                                           {215, 145, kGreenPx},
                                           {160, 130, kBluePx},
                                           {225, 130, kBlackPx}}) {
    SCOPED_TRACE(::testing::Message() << "at " << p.x << "," << p.y);
    EXPECT_TRUE(near(out.at(p.x, p.y), p.want, 16));  // stretched edges blend a little
  }
}

TEST(Render, SharedEdgesCoverEachPixelOnce) {
  // Half-transparent rects side by side at a fractional seam, and each rect's own diagonal:
  // a pixel drawn twice would come out brighter, one missed would stay black.
  Canvas canvas;
  canvas.fillRect(0.25, 0.6, 10.5, 19.4, kWhite, 0.5);
  canvas.fillRect(10.75, 0.6, 9.75, 19.4, kWhite, 0.5);
  RasterRenderer raster(40, 40);
  const Image& out = raster.render(canvas);
  for (int y = 1; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) {
      ASSERT_TRUE(near(out.at(x, y), {128, 128, 128, 255}, 1)) << x << "," << y;
    }
  }
  EXPECT_EQ(out.at(20, 10), kBlackPx);
  EXPECT_EQ(out.at(10, 0), kBlackPx);
}

TEST(Render, GradientLineRunsFromColourOneToColourTwo) {
  Canvas canvas;
  canvas.drawLine(20, 50, 280, 50, 10, fromHex(0xFF0000), fromHex(0x0000FF));
  RasterRenderer raster(300, 100);
  const Image& out = raster.render(canvas);
  Rgba start = out.at(25, 50), end = out.at(275, 50), middle = out.at(150, 50);
  EXPECT_GT(start.r, 240);
  EXPECT_LT(start.b, 15);
  EXPECT_GT(end.b, 240);
  EXPECT_LT(end.r, 15);
  EXPECT_TRUE(near(middle, {128, 0, 128, 255}, 4));
  EXPECT_EQ(out.at(150, 57), kBlackPx);  // half the width to each side
}

class RenderText : public ::testing::Test {
 protected:
  void SetUp() override {
    font = Font::load(FLAGSHOT_BIN_DIR "/fonts/DejaVuSans-Bold.ttf", 40);
    ASSERT_NE(font, nullptr);
  }
  // Rows holding ink brighter than the outline.
  static std::vector<int> inkRows(const Image& img) {
    std::vector<int> rows;
    for (int y = 0; y < img.height; ++y) {
      for (int x = 0; x < img.width; ++x) {
        const Rgba& p = img.at(x, y);
        if (p.r > 200 || p.g > 200 || p.b > 200) {
          rows.push_back(y);
          break;
        }
      }
    }
    return rows;
  }
  std::unique_ptr<Font> font;
};

TEST_F(RenderText, UsesTheSettingsRecordedWithTheText) {
  Canvas canvas;
  canvas.fillRect(0, 0, 400, 200, fromHex(0x808080));
  canvas.setFont(font.get());
  canvas.setColour(kRed);
  canvas.setHAlign(HAlign::right);
  canvas.setVAlign(VAlign::bottom);
  canvas.drawText(200, 100, "HI");
  // Changed after the call: the text already drawn keeps what it was given.
  canvas.setColour(kBlue);
  canvas.setHAlign(HAlign::left);
  canvas.setVAlign(VAlign::top);
  RasterRenderer raster(400, 200);
  const Image& out = raster.render(canvas);
  int red = 0, blue = 0, outline = 0;
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      const Rgba& p = out.at(x, y);
      if (p.r > 200 && p.g < 40) {
        ++red;
        EXPECT_LT(x, 200);
        EXPECT_LT(y, 100);
      }
      if (p.b > p.r + 40) ++blue;
      if (p.r < 60 && p.r == p.g && p.g == p.b) ++outline;
    }
  }
  EXPECT_GT(red, 200);
  EXPECT_EQ(blue, 0);
  EXPECT_GT(outline, red / 4);  // dark rim around the ink
}

TEST_F(RenderText, HashStartsASecondLineBelowTheFirst) {
  Canvas canvas;
  canvas.setFont(font.get());
  canvas.drawText(20, 20, "A");
  RasterRenderer raster(200, 200);
  std::vector<int> one = inkRows(raster.render(canvas));
  canvas.beginFrame();
  canvas.drawText(20, 20, "A#A");
  std::vector<int> two = inkRows(raster.render(canvas));
  ASSERT_FALSE(one.empty());
  // The first line is unchanged; the second is the same ink one line height lower.
  ASSERT_EQ(two.size(), 2 * one.size());
  int drop = two[one.size()] - two[0];
  EXPECT_NEAR(drop, font->lineHeight(), 1);
  EXPECT_GT(two[one.size()], one.back());
}

// A font file is read whole (a glyph from far into its tables has ink), and a file that is
// missing, empty, a folder or not a font gives no font rather than a crash.
TEST(FontLoad, ReadsTheWholeFileOrRefusesIt) {
  const std::filesystem::path real = FLAGSHOT_BIN_DIR "/fonts/DejaVuSans-Bold.ttf";
  std::unique_ptr<Font> font = Font::load(real, 40);
  ASSERT_NE(font, nullptr);
  const Font::Glyph& g = font->glyph(U'g');  // far into the file's glyph table
  EXPECT_GT(g.width, 0);
  EXPECT_GT(g.height, 0);
  EXPECT_NE(std::count(g.coverage.begin(), g.coverage.end(), 255), 0);

  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("flagshot_font_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto write = [&](const char* name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return dir / name;
  };
  const std::filesystem::path refused[] = {dir / "missing.ttf", write("empty.ttf", ""), dir,
                                           write("text.ttf", "not a font at all\n")};
  for (const std::filesystem::path& file : refused) {
    SCOPED_TRACE(file.string());
    EXPECT_EQ(Font::load(file, 40), nullptr);
  }
  std::filesystem::remove_all(dir);
}

// A sprite painted in parts, as far as each strip of rows samples it, must draw what the same
// texels drawn from a whole image draw, at any place, scale and angle, into any clip: a part
// that misses a texel a sample reads would show as a seam or a smear.
TEST(Render, ASpritePaintedInPartsDrawsAsTheWholeImage) {
  constexpr int kW = 300, kH = 500;
  auto texel = [](int x, int y) {
    uint32_t h = static_cast<uint32_t>(x) * 2654435761u ^ static_cast<uint32_t>(y) * 40503u;
    return Rgba{static_cast<uint8_t>(h), static_cast<uint8_t>(h >> 8),
                static_cast<uint8_t>(h >> 16), static_cast<uint8_t>(128 + (h >> 25))};
  };
  const Sprite parts =
      Sprite::inParts("parts", kW, kH, 150, 250, 1, Shape{}, [&](int, int x0, int y0, Image& out) {
        for (int y = 0; y < out.height; ++y)
          for (int x = 0; x < out.width; ++x) out.at(x, y) = texel(x0 + x, y0 + y);
      });
  const Sprite whole = painted(kW, kH, 150, 250, texel);
  struct Case {
    const char* what;
    double xscale, yscale, angle;
    RasterView view;
  };
  const Case cases[] = {
      {"as it is", 1, 1, 0, {}},
      {"shrunk onto a small display", 1, 1, 0, {0.4375, 3, 7.5, 0, 0, 0, 0}},
      {"grown onto a large display", 1.5, 1.25, 0, {2.5, 0, 0, 0, 0, 0, 0}},
      {"turned and flipped", -1.2, 0.9, 33, {1, 0, 0, 0, 0, 0, 0}},
      {"into a clip", 1, 1, 10, {1.7, 0, 0, 90, 130, 610, 820}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Image a(800, 1000), b(800, 1000);
    for (const Sprite* s : {&parts, &whole}) {
      Canvas canvas;
      canvas.fillRect(0, 0, 800, 1000, fromHex(0x1F6F5C));
      canvas.drawSprite(*s, 0, 200, 300, c.xscale, c.yscale, c.angle);
      RenderList list;
      list.build(canvas.commands());
      Image& out = s == &parts ? a : b;
      std::fill(out.pixels.begin(), out.pixels.end(), Rgba{0, 0, 0, 255});
      rasterize(rowsOf(out), list.room(), c.view);
    }
    EXPECT_TRUE(a.pixels == b.pixels);
  }
}

TEST(Render, PngReadsBackTheSameImage) {
  Canvas canvas;
  canvas.fillRect(0, 0, 960, 1704, fromHex(0x1F6F5C));
  canvas.fillRect(100, 200, 50, 50, fromHex(0xE53935));
  RasterRenderer raster;
  const Image& out = raster.render(canvas);
  auto file = std::filesystem::path(::testing::TempDir()) / "flagshot_render_test.png";
  ASSERT_TRUE(writePng(out, file));
  int w = 0, h = 0, channels = 0;
  unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(w, 960);
  EXPECT_EQ(h, 1704);
  size_t at = (static_cast<size_t>(210) * 960 + 110) * 4;
  EXPECT_EQ((Rgba{data[at], data[at + 1], data[at + 2], data[at + 3]}), out.at(110, 210));
  EXPECT_EQ(out.at(110, 210), (Rgba{0xE5, 0x39, 0x35, 255}));
  stbi_image_free(data);
  std::filesystem::remove(file);
  EXPECT_FALSE(writePng(Image{}, file));
}

}  // namespace
}  // namespace flagshot

namespace flagshot {
namespace {

// Text settings are one shared state: a text that sets nothing uses what an earlier drawing,
// of any instance and in an earlier frame, left in force.
TEST(CanvasText, SettingsPersistAcrossDrawingsAndFrames) {
  Canvas canvas;
  EXPECT_EQ(canvas.textSettings().halign, HAlign::left);
  EXPECT_EQ(canvas.textSettings().valign, VAlign::top);
  canvas.setColour(kRed);
  canvas.setHAlign(HAlign::center);
  canvas.setVAlign(VAlign::middle);
  canvas.drawText(10, 10, "first");
  canvas.beginFrame();
  canvas.drawText(20, 20, "later");
  const auto& later = std::get<DrawTextCmd>(canvas.commands().front());
  EXPECT_EQ(later.settings.colour, kRed);
  EXPECT_EQ(later.settings.halign, HAlign::center);
  EXPECT_EQ(later.settings.valign, VAlign::middle);
  canvas.setHAlign(HAlign::left);
  canvas.drawText(30, 30, "left");
  EXPECT_EQ(std::get<DrawTextCmd>(canvas.commands().back()).settings.halign, HAlign::left);
  EXPECT_EQ(std::get<DrawTextCmd>(canvas.commands().back()).settings.valign, VAlign::middle);
}

}  // namespace
}  // namespace flagshot
