#include "art/art.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "art/painter.h"
#include "platform/draw/wide_lanes.h"

namespace flagshot {
namespace {

class ArtTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fonts_ = new FontRegistry();
    registerFonts(*fonts_, FLAGSHOT_BIN_DIR);
    sprites_ = new SpriteRegistry();
    registerSprites(*sprites_, *fonts_);
  }
  static void TearDownTestSuite() {
    delete sprites_;
    delete fonts_;
  }
  static const Sprite& sprite(const std::string& name) {
    const Sprite* s = sprites_->find(name);
    if (!s) throw std::runtime_error("no sprite " + name);
    return *s;
  }
  static FontRegistry* fonts_;
  static SpriteRegistry* sprites_;
};
FontRegistry* ArtTest::fonts_ = nullptr;
SpriteRegistry* ArtTest::sprites_ = nullptr;

// The 150 px round buttons, touched where their disc is.
const char* const kRoundButtons[] = {"spr_tekrar",  "spr_anamenu", "spr_ilerle",  "spr_home",
                                     "spr_ayarlar", "spr_buy",     "spr_ballbuy", "spr_istakabuy",
                                     "spr_exit",    "spr_back",    "spr_sesacik", "spr_seskapali",
                                     "spr_sifirla"};

// Frames around a card whose middle stays clear; the card they hold and its size.
struct Frame {
  const char* name;
  const char* holds;
};
const Frame kFrames[] = {{"spr_dilkaresi", "spr_ingilizbayragi"},
                         {"spr_usetik", "spr_topluk1"},
                         {"spr_siradaki", "spr_level1"}};

bool isFrame(const std::string& name) {
  return std::any_of(std::begin(kFrames), std::end(kFrames),
                     [&](const Frame& f) { return name == f.name; });
}

struct ExpectedSprite {
  std::string name;
  int width, height;
  double originX, originY;
};

std::vector<ExpectedSprite> expectedSprites() {
  std::vector<ExpectedSprite> out = {
      {"spr_istaka1", 540, 24, 576, 12},
      {"spr_istaka2", 540, 24, 576, 12},
      {"spr_istaka3", 540, 24, 576, 12},
      {"spr_wall", 32, 32, 0, 0},
      {"spr_engel", 160, 40, 80, 20},
      {"spr_engeluzun", 300, 40, 150, 20},
      {"spr_engelkucuk", 100, 36, 50, 18},
      {"spr_engelenkucuk", 60, 30, 30, 15},
      {"spr_aralikliengel", 420, 36, 210, 18},
      {"spr_engeldikey", 40, 200, 20, 100},
      {"spr_catal", 180, 200, 90, 100},
      {"spr_camengel", 160, 40, 80, 20},
      {"spr_camkucuk", 100, 36, 50, 18},
      {"spr_camdikey", 40, 200, 20, 100},
      {"spr_yesilbolge1", 400, 300, 200, 150},
      {"spr_yesilbolge2", 340, 260, 170, 130},
      {"spr_yesilbolge3", 300, 220, 150, 110},
      {"spr_yesilbolge4", 260, 200, 130, 100},
      {"spr_yesilbolge5", 220, 180, 110, 90},
      {"spr_yesilbolge6", 200, 150, 100, 75},
      {"spr_yesilbolge7", 160, 140, 80, 70},
      {"spr_yesilbolge8", 130, 130, 65, 65},
      {"spr_yesilbolge125x", 125, 320, 62.5, 160},
      {"spr_hiztahtasi", 64, 278, 32, 278},
      {"spr_hizayar", 84, 30, 42, 15},
      {"spr_hassas", 52, 52, 26, 26},
      {"spr_coink", 48, 48, 24, 24},
      {"spr_coino", 80, 80, 40, 40},
      {"spr_tebriklerpanel", 760, 540, 380, 270},
      {"spr_tebrikpaneltr", 760, 540, 380, 270},
      {"spr_failpanel", 760, 540, 380, 270},
      {"spr_failpaneltr", 760, 540, 380, 270},
      {"spr_bilgikutusu", 900, 240, 450, 120},
      {"spr_logo", 820, 260, 410, 130},
      {"bg_table", 960, 1704, 0, 0},
      {"bg_menu", 960, 1704, 0, 0},
      {"spr_play", 260, 260, 130, 130},
      {"spr_bolumilerle", 120, 160, 60, 80},
      {"spr_bolumgeri", 120, 160, 60, 80},
      {"spr_levellocked", 160, 160, 80, 80},
      {"spr_turkbayragi", 150, 100, 75, 50},
      {"spr_ingilizbayragi", 150, 100, 75, 50},
      {"spr_dilkaresi", 176, 126, 88, 63},
      {"spr_usetik", 224, 234, 112, 62},
      {"spr_siradaki", 220, 220, 110, 110},
      {"spr_coin", 56, 56, 28, 28},
      {"spr_icon", 256, 256, 0, 0},
  };
  for (const char* button : kRoundButtons) out.push_back({button, 150, 150, 75, 75});
  for (int n = 1; n <= 3; ++n)
    out.push_back({"spr_istakalik" + std::to_string(n), 200, 574, 100, 148});
  for (int n = 1; n <= 6; ++n) out.push_back({"spr_topluk" + std::to_string(n), 200, 220, 100, 54});
  for (const char* ball : {"spr_ball1", "spr_ball2", "spr_ball3", "spr_ball4", "spr_ball5",
                           "spr_ball6", "spr_balldiger"}) {
    out.push_back({ball, 64, 64, 32, 32});
  }
  for (int n = 1; n <= 90; ++n) out.push_back({"spr_level" + std::to_string(n), 160, 160, 80, 80});
  return out;
}

struct Colour4Mean {
  double r = 0, g = 0, b = 0;
  int n = 0;
};

bool convex(const ConvexPart& part) {
  if (part.kind == ConvexPart::Kind::circle) return part.radius > 0;
  const auto& pts = part.points;
  int sign = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    Vec2 a = pts[i], b = pts[(i + 1) % pts.size()], c = pts[(i + 2) % pts.size()];
    double cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
    int s = cross > 1e-9 ? 1 : cross < -1e-9 ? -1 : 0;
    if (s != 0 && sign != 0 && s != sign) return false;
    if (s != 0) sign = s;
  }
  return pts.size() >= 3 && sign != 0;
}

TEST_F(ArtTest, EverySpriteHasItsSizeOriginAndConvexShape) {
  for (const ExpectedSprite& e : expectedSprites()) {
    const Sprite* s = sprites_->find(e.name);
    ASSERT_NE(s, nullptr) << e.name;
    EXPECT_EQ(s->width(), e.width) << e.name;
    EXPECT_EQ(s->height(), e.height) << e.name;
    EXPECT_EQ(s->originX(), e.originX) << e.name;
    EXPECT_EQ(s->originY(), e.originY) << e.name;
    ASSERT_FALSE(s->shape().empty()) << e.name;
    for (const ConvexPart& part : s->shape().parts) EXPECT_TRUE(convex(part)) << e.name;
  }
  EXPECT_EQ(sprite("spr_coino").frameCount(), 4);
  EXPECT_TRUE(sprite("spr_wall").slice().active());
  EXPECT_EQ(sprite("spr_wall").slice().left, 8);
}

TEST_F(ArtTest, ShapesThatPlayReliesOn) {
  auto onlyCircle = [](const Sprite& s, double r) {
    const auto& parts = s.shape().parts;
    return parts.size() == 1 && parts[0].kind == ConvexPart::Kind::circle && parts[0].radius == r &&
           parts[0].center == Vec2{0, 0};
  };
  for (const char* ball : {"spr_ball1", "spr_ball2", "spr_ball3", "spr_ball4", "spr_ball5",
                           "spr_ball6", "spr_balldiger"}) {
    EXPECT_TRUE(onlyCircle(sprite(ball), 31.5)) << ball;
  }
  EXPECT_TRUE(onlyCircle(sprite("spr_bayrak"), 20));
  for (const char* button : kRoundButtons) EXPECT_TRUE(onlyCircle(sprite(button), 72)) << button;
  EXPECT_TRUE(onlyCircle(sprite("spr_play"), 125));
  EXPECT_TRUE(onlyCircle(sprite("spr_coin"), 28));
  // Tabs, tiles and flag cards are touched anywhere on their image.
  std::vector<std::string> boxed = {"spr_bolumilerle", "spr_bolumgeri",      "spr_levellocked",
                                    "spr_turkbayragi", "spr_ingilizbayragi", "spr_dilkaresi"};
  // A shop card is touched anywhere on its face: the box of its painted pixels but for the
  // soft shadow, its origin (the item's marker place) inside it.
  std::vector<std::string> cards;
  for (int n = 1; n <= 3; ++n) cards.push_back("spr_istakalik" + std::to_string(n));
  for (int n = 1; n <= 6; ++n) cards.push_back("spr_topluk" + std::to_string(n));
  for (const std::string& name : cards) {
    const Sprite& s = sprite(name);
    Box b = boundsOf(s.shape());
    const Image& image = s.frame(0);
    int left = image.width, top = image.height, right = 0, bottom = 0;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x)
        if (image.at(x, y).a > 200) {
          left = std::min(left, x), right = std::max(right, x + 1);
          top = std::min(top, y), bottom = std::max(bottom, y + 1);
        }
    EXPECT_EQ(s.shape().parts.size(), 1u) << name;
    EXPECT_NEAR(b.left, left - s.originX(), 2) << name;
    EXPECT_NEAR(b.right, right - s.originX(), 2) << name;
    EXPECT_NEAR(b.top, top - s.originY(), 2) << name;
    EXPECT_NEAR(b.bottom, bottom - s.originY(), 4) << name;  // the shadow falls below
    EXPECT_TRUE(b.left < 0 && b.right > 0 && b.top < 0 && b.bottom > 0) << name;
  }
  for (const std::string& name : boxed) {
    const Sprite& s = sprite(name);
    Box b = boundsOf(s.shape());
    EXPECT_EQ(s.shape().parts.size(), 1u) << name;
    EXPECT_EQ(b.left, -s.width() / 2.0) << name;
    EXPECT_EQ(b.right, s.width() / 2.0) << name;
    EXPECT_EQ(b.top, -s.height() / 2.0) << name;
    EXPECT_EQ(b.bottom, s.height() / 2.0) << name;
  }
  Box icon = boundsOf(sprite("spr_icon").shape());
  EXPECT_EQ(icon.left, 0);
  EXPECT_EQ(icon.top, 0);
  EXPECT_EQ(icon.right, 256);
  EXPECT_EQ(icon.bottom, 256);

  // The tip is the image's right end, 36 px behind the origin, on the origin's line.
  const Sprite& cue = sprite("spr_istaka1");
  EXPECT_EQ(cue.originX() - cue.width(), 36);
  EXPECT_EQ(cue.originY() * 2, cue.height());
  EXPECT_LE(boundsOf(cue.shape()).right, -36);

  Box board = boundsOf(placeShape(sprite("spr_hiztahtasi").shape(), {64, 1558}));
  EXPECT_EQ(board.top, 1280);
  EXPECT_EQ(board.bottom, 1558);  // rows 1280..1557
  EXPECT_EQ(board.left, 32);
  EXPECT_EQ(board.right, 96);

  // Three blocks with two 70 px gaps between them.
  std::vector<Box> blocks;
  for (const ConvexPart& part : sprite("spr_aralikliengel").shape().parts) {
    blocks.push_back(boundsOf(Shape{{part}}));
  }
  ASSERT_EQ(blocks.size(), 3u);
  std::sort(blocks.begin(), blocks.end(), [](Box a, Box b) { return a.left < b.left; });
  EXPECT_DOUBLE_EQ(blocks[1].left - blocks[0].right, 70);
  EXPECT_DOUBLE_EQ(blocks[2].left - blocks[1].right, 70);
  EXPECT_EQ(sprite("spr_catal").shape().parts.size(), 3u);
}

TEST_F(ArtTest, PaintedFramesAreVisibleOnTheirShapeAndClearAtTheBorder) {
  std::vector<ExpectedSprite> all = expectedSprites();
  for (const ExpectedSprite& e : all) {
    const Sprite& s = sprite(e.name);
    for (int f = 0; f < s.frameCount(); ++f) {
      const Image& image = s.frame(f);
      ASSERT_EQ(image.width, s.width()) << e.name;
      ASSERT_EQ(image.height, s.height()) << e.name;
      // Sample the shape on a grid: most of it must be painted (glass and zones faintly; a
      // badge's touch box reaches past its rounded corners, the cue tapers inside its box).
      int inside = 0, seen = 0;
      for (int y = 0; y < image.height; y += 3) {
        for (int x = 0; x < image.width; x += 3) {
          Vec2 local{x + 0.5 - s.originX(), y + 0.5 - s.originY()};
          if (!containsPoint(s.shape(), local)) continue;
          ++inside;
          seen += image.at(x, y).a >= 60;
        }
      }
      ASSERT_GT(inside, 0) << e.name;
      EXPECT_GT(seen, 0) << e.name;
      if (isFrame(e.name)) continue;  // their middle is clear; see below
      double share = e.name == "spr_logo" ? 0.3 : e.name.starts_with("spr_istaka") ? 0.6 : 0.75;
      EXPECT_GE(seen, share * inside) << e.name << " frame " << f;
      if (e.name.starts_with("bg_")) continue;
      // The outermost ring stays (nearly) clear, so turned and scaled drawing stays smooth.
      int worst = 0;
      for (int x = 0; x < image.width; ++x) {
        worst = std::max({worst, int{image.at(x, 0).a}, int{image.at(x, image.height - 1).a}});
      }
      for (int y = 0; y < image.height; ++y) {
        worst = std::max({worst, int{image.at(0, y).a}, int{image.at(image.width - 1, y).a}});
      }
      EXPECT_LE(worst, 40) << e.name;
    }
  }
  const Sprite& shine = sprite("spr_coino");
  EXPECT_NE(shine.frame(0).pixels, shine.frame(2).pixels);
  EXPECT_NE(sprite("spr_level7").frame(0).pixels, sprite("spr_level8").frame(0).pixels);
}

// The backgrounds are painted in parts where they are drawn: any part must hold the texels the
// whole picture holds there.
TEST_F(ArtTest, ABackgroundsPartsAreThoseOfTheWhole) {
  for (const char* name : {"bg_table", "bg_menu"}) {
    SCOPED_TRACE(name);
    const Sprite& s = sprite(name);
    ASSERT_TRUE(s.paintsInParts());
    const Image& all = s.frame(0);
    struct Part {
      int x, y, w, h;
    };
    for (const Part& p : {Part{0, 0, 1, 1}, Part{37, 1201, 250, 3}, Part{900, 1650, 60, 54}}) {
      const Image part = s.paintPart(0, p.x, p.y, p.w, p.h);
      for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x)
          ASSERT_EQ(part.at(x, y), all.at(p.x + x, p.y + y)) << p.x + x << ", " << p.y + y;
    }
  }
}

// The felt is painted four pixels at a time where the machine has the lanes, two where not: the
// same texels either way, across the room's middle (where its halves mirror each other), at its
// edges, and in parts whose widths leave a few pixels over.
TEST_F(ArtTest, ABackgroundIsTheSameInPairsAsInFours) {
  if (!machineHasWideLanes()) GTEST_SKIP() << "this machine has no four-double lanes (AVX2)";
  struct Part {
    int x, y, w, h;
  };
  const Part parts[] = {{0, 0, 960, 40}, {3, 700, 7, 5}, {401, 1201, 158, 9}, {897, 1650, 63, 54}};
  for (const char* name : {"bg_table", "bg_menu"}) {
    for (const Part& p : parts) {
      SCOPED_TRACE(testing::Message() << name << " at " << p.x << ", " << p.y << ", " << p.w);
      allowWideLanes(false);
      const Image pairs = sprite(name).paintPart(0, p.x, p.y, p.w, p.h);
      allowWideLanes(true);
      const Image fours = sprite(name).paintPart(0, p.x, p.y, p.w, p.h);
      ASSERT_TRUE(pairs.pixels == fours.pixels);
    }
  }
}

// What the start paints most of (the felt, the logo's outlined title) and every screenshot
// shows: a quicker painter must give the very bytes it always gave.
TEST_F(ArtTest, TheCostliestSpritesKeepTheirBytes) {
  struct Case {
    const char* name;
    uint64_t hash;
  };
  for (const Case& c :
       {Case{"bg_table", 4702782007256725117ull}, Case{"bg_menu", 12457137910348144251ull},
        Case{"spr_logo", 11409676147893446273ull}}) {
    SCOPED_TRACE(c.name);
    uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a over the bytes, row by row
    for (const Rgba& px : sprite(c.name).frame(0).pixels) {
      for (uint8_t byte : {px.r, px.g, px.b, px.a}) h = (h ^ byte) * 0x100000001b3ull;
    }
    EXPECT_EQ(h, c.hash) << std::hex << h;
  }
}

TEST_F(ArtTest, FramesLeaveTheCardTheyHoldInSight) {
  for (const Frame& f : kFrames) {
    SCOPED_TRACE(f.name);
    const Sprite& frame = sprite(f.name);
    const Sprite& card = sprite(f.holds);
    const Image& fi = frame.frame(0);
    const Image& ci = card.frame(0);
    // Both drawn at one point: the card's own pixels are never covered, except where a badge
    // sits on the frame's top right corner.
    int dx = static_cast<int>(frame.originX() - card.originX());
    int dy = static_cast<int>(frame.originY() - card.originY());
    int dxFar = fi.width - ci.width - dx, dyFar = fi.height - ci.height - dy;
    int covered = 0;
    for (int y = 0; y < ci.height; ++y) {
      for (int x = 0; x < ci.width; ++x) {
        if (ci.at(x, y).a < 250) continue;
        bool corner = x >= ci.width - 56 && y < 56;
        if (!corner && fi.at(x + dx, y + dy).a > 0) ++covered;
      }
    }
    EXPECT_EQ(covered, 0);
    // The frame closes all round the card: painted strongly in the middle of every side.
    auto strongest = [&](int x0, int y0, int x1, int y1) {
      int best = 0;
      for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) best = std::max(best, int{fi.at(x, y).a});
      }
      return best;
    };
    int midX = fi.width / 2, midY = fi.height / 2;
    EXPECT_GE(strongest(midX - 2, 0, midX + 2, dy + 4), 200) << "top";
    EXPECT_GE(strongest(midX - 2, fi.height - dyFar - 4, midX + 2, fi.height), 200) << "bottom";
    EXPECT_GE(strongest(0, midY - 2, dx + 4, midY + 2), 200) << "left";
    EXPECT_GE(strongest(fi.width - dxFar - 4, midY - 2, fi.width, midY + 2), 200) << "right";
  }
}

TEST_F(ArtTest, ResultPanelsHoldTheirRowsAndLeaveTheFieldInSight) {
  constexpr Vec2 kRoomCentre{480, 852};
  constexpr double kRowY = 985, kButtonR = 75, kBadgeY = 800, kBadgeR = 40, kCoinsTextX = 380;
  for (const char* name :
       {"spr_tebriklerpanel", "spr_tebrikpaneltr", "spr_failpanel", "spr_failpaneltr"}) {
    SCOPED_TRACE(name);
    const Sprite& s = sprite(name);
    Box card = boundsOf(placeShape(s.shape(), {kRoomCentre.x, kRoomCentre.y}));
    // Compact: about 700 x 470, so the field around it stays in view.
    EXPECT_LE(card.right - card.left, 720);
    EXPECT_LE(card.bottom - card.top, 490);
    EXPECT_DOUBLE_EQ(card.left + card.right, 2 * kRoomCentre.x);
    // Every button of either row, with a margin, and the coin line lie on the card...
    for (double x : {260.0, 480.0, 700.0, 350.0, 610.0}) {
      EXPECT_LE(card.left + 10, x - kButtonR);
      EXPECT_GE(card.right - 10, x + kButtonR);
      EXPECT_GE(card.bottom - 10, kRowY + kButtonR);
    }
    bool carriesBadge = std::string(name).starts_with("spr_tebrik");
    EXPECT_LE(card.left + 10, kCoinsTextX);
    if (carriesBadge) {
      EXPECT_LE(card.top + 10, kBadgeY - kBadgeR);
    }
    // ...on plain card, with nothing of the ribbon under them.
    const Image& image = s.frame(0);
    auto plain = [&](double rx, double ry) {
      Rgba px = image.at(static_cast<int>(rx - kRoomCentre.x + s.originX()),
                         static_cast<int>(ry - kRoomCentre.y + s.originY()));
      return px.a == 255 && px.r > 200 && px.g > 200 && px.b > 200;
    };
    int rough = 0;
    // Only a first clear's success panel carries the badge.
    for (double y = kBadgeY - kBadgeR; y <= kBadgeY + kBadgeR && carriesBadge; y += 4) {
      for (double x = kCoinsTextX; x <= 480 + kBadgeR; x += 4) rough += !plain(x, y);
    }
    for (double cx : {260.0, 480.0, 700.0, 350.0, 610.0}) {
      for (double y = kRowY - kButtonR; y <= kRowY + kButtonR; y += 4) {
        for (double x = cx - kButtonR; x <= cx + kButtonR; x += 4) {
          if (std::hypot(x - cx, y - kRowY) <= kButtonR) rough += !plain(x, y);
        }
      }
    }
    EXPECT_EQ(rough, 0);
  }
}

// A panel without its badge (a win replayed, any miss) still shows no broad blank band across
// its card between the ribbon and the buttons' tray.
TEST_F(ArtTest, NoResultPanelHasAnEmptyWhiteMiddle) {
  for (const char* name :
       {"spr_tebriklerpanel", "spr_tebrikpaneltr", "spr_failpanel", "spr_failpaneltr"}) {
    SCOPED_TRACE(name);
    const Sprite& s = sprite(name);
    const Image& image = s.frame(0);
    Box card = boundsOf(s.shape());
    int left = static_cast<int>(card.left + s.originX()) + 40;
    int right = static_cast<int>(card.right + s.originX()) - 40;
    int top = static_cast<int>(card.top + s.originY());
    int tray = static_cast<int>(985 - 75 - 852 + s.originY()) - 10;  // above the buttons
    int run = 0, longest = 0;
    for (int y = top; y < tray; ++y) {
      int blank = 0, all = 0;
      for (int x = left; x < right; x += 2, ++all) {
        Rgba px = image.at(x, y);
        blank += px.a == 255 && std::min({px.r, px.g, px.b}) > 235;
      }
      run = blank * 10 >= all * 9 ? run + 1 : 0;
      longest = std::max(longest, run);
    }
    EXPECT_LE(longest, 48) << "rows of blank card";
  }
}

// The mean colour of the opaque pixels within `r` of `c`, leaving out the near-white card.
Colour4Mean meanColour(const Image& image, Vec2 c, double r, bool skipCard) {
  Colour4Mean m;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (std::hypot(x + 0.5 - c.x, y + 0.5 - c.y) > r) continue;
      Rgba px = image.at(x, y);
      if (px.a < 250) continue;
      int hi = std::max({px.r, px.g, px.b}), lo = std::min({px.r, px.g, px.b});
      if (skipCard && hi - lo < 40 && (px.r + px.g + px.b) / 3 > 100) continue;
      m.r += px.r, m.g += px.g, m.b += px.b, ++m.n;
    }
  }
  if (m.n > 0) m.r /= m.n, m.g /= m.n, m.b /= m.n;
  return m;
}

double distance(const Colour4Mean& a, const Colour4Mean& b) {
  return std::hypot(a.r - b.r, a.g - b.g, a.b - b.b);
}

TEST_F(ArtTest, ShopCardsShowThePieceTheySell) {
  // Balls large in the top of their card, above the price, and cues upright along theirs; each
  // card looks most like its own ball or cue.
  auto closest = [](const Colour4Mean& card, const std::vector<Colour4Mean>& pieces) {
    size_t best = 0;
    for (size_t k = 1; k < pieces.size(); ++k) {
      if (distance(card, pieces[k]) < distance(card, pieces[best])) best = k;
    }
    return best;
  };
  std::vector<Colour4Mean> balls, cues;
  for (int n = 1; n <= 6; ++n) {
    balls.push_back(
        meanColour(sprite("spr_ball" + std::to_string(n)).frame(0), {32, 32}, 22, false));
  }
  for (int n = 1; n <= 3; ++n) {
    cues.push_back(
        meanColour(sprite("spr_istaka" + std::to_string(n)).frame(0), {270, 12}, 1e9, true));
  }
  for (int n = 1; n <= 6; ++n) {
    SCOPED_TRACE(n);
    Colour4Mean card =
        meanColour(sprite("spr_topluk" + std::to_string(n)).frame(0), {100, 71}, 30, false);
    EXPECT_EQ(closest(card, balls), static_cast<size_t>(n - 1));
    EXPECT_LT(distance(card, balls[static_cast<size_t>(n - 1)]), 25);
  }
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    Colour4Mean card =
        meanColour(sprite("spr_istakalik" + std::to_string(n)).frame(0), {100, 100}, 1e9, true);
    EXPECT_GT(card.n, 1000);  // a cue along the card, not a dot
    EXPECT_EQ(closest(card, cues), static_cast<size_t>(n - 1));
  }
}

TEST_F(ArtTest, ALockedLevelIsGreyNextToTheOpenOnes) {
  // Away from the middle, where the number or the lock is, the locked tile is clearly darker.
  auto faceLight = [](const Image& image) {
    double sum = 0;
    int n = 0;
    for (int y = 16; y < 144; ++y) {
      for (int x = 16; x < 144; ++x) {
        if (x > 40 && x < 120 && y > 40 && y < 120) continue;
        Rgba px = image.at(x, y);
        sum += (px.r + px.g + px.b) / 3.0 * px.a / 255.0;
        ++n;
      }
    }
    return sum / n;
  };
  EXPECT_LT(faceLight(sprite("spr_levellocked").frame(0)),
            faceLight(sprite("spr_level1").frame(0)) - 50);
}

TEST_F(ArtTest, FontsLoadAndMissingOnesStayAbsent) {
  ASSERT_NE(fonts_->find("coin"), nullptr);
  ASSERT_NE(fonts_->find("comic"), nullptr);
  EXPECT_EQ(fonts_->find("coin")->pixelHeight(), 40);
  EXPECT_EQ(fonts_->find("comic")->pixelHeight(), 64);

  FontRegistry none;
  testing::internal::CaptureStderr();
  registerFonts(none, "/nonexistent");
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(none.find("coin"), nullptr);
  EXPECT_EQ(none.find("comic"), nullptr);
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2);
  // Sprites still register and paint without fonts.
  SpriteRegistry bare;
  registerSprites(bare, none);
  EXPECT_EQ(bare.find("spr_level5")->frame(0).width, 160);
}

TEST_F(ArtTest, TurkishLettersHaveTheirOwnGlyphs) {
  const Font& coin = *fonts_->find("coin");
  const Font::Glyph& missing = coin.glyph(U'\uE000');  // private use: the font has none
  for (char32_t c : std::u32string(U"şçığöüİŞÇĞÖÜ")) {
    const Font::Glyph& g = coin.glyph(c);
    int ink = 0;
    for (unsigned char v : g.coverage) ink += v > 128;
    EXPECT_GT(ink, 10) << static_cast<uint32_t>(c);
    EXPECT_NE(g.coverage, missing.coverage) << static_cast<uint32_t>(c);
  }
}

TEST_F(ArtTest, BakedTextIsDeterministicAndFollowsTheWords) {
  const Font& coin = *fonts_->find("coin");
  auto bake = [&](const char* words) {
    art::Painter p(300, 90);
    art::TextStyle style;
    style.scale = 1.6;
    style.outlineWidth = 4;
    style.shadowOffset = {0, 3};
    p.text(coin, words, {150, 45}, style);
    return p.image();
  };
  Image first = bake("Tekrar dene");
  EXPECT_EQ(first.pixels, bake("Tekrar dene").pixels);
  EXPECT_NE(first.pixels, bake("Tekrar dena").pixels);
  // White letters, dark rim around them.
  int white = 0, dark = 0;
  for (Rgba px : first.pixels) {
    if (px.a == 255 && px.r > 240 && px.g > 240) ++white;
    if (px.a == 255 && px.r < 40 && px.g < 70) ++dark;
  }
  EXPECT_GT(white, 1000);
  EXPECT_GT(dark, 1000);
}

}  // namespace
}  // namespace flagshot
