// The banner stands centred on the bottom edge of the display as the display is now: a resized
// window or a turned phone has it placed again in the next frame (placed only once, it stayed
// where the old size put it, over the field), a safe area's bottom lifts it above a phone's
// bar, and it is painted where it stands, on the letterbox's bar below a tall phone's room.
#include <gtest/gtest.h>

#include <optional>

#include "apps/common/headless_session.h"
#include "platform/draw/screen_painter.h"

namespace flagshot {
namespace {

struct Placed {
  double left, top, width, height;  // display pixels
};

// The banner's outer rectangle as the frame drew it, back in display pixels.
std::optional<Placed> drawnBanner(HeadlessSession& s) {
  const Canvas& canvas = s.platform().canvas;
  for (const DrawCommand& c : canvas.commands()) {
    const auto* r = std::get_if<DrawRectCmd>(&c);
    if (!r || !r->overBars) continue;
    Letterbox box = Letterbox::fit(960, 1704, canvas.display());
    return Placed{box.toDisplayX(r->x), box.toDisplayY(r->y), r->width * box.scale,
                  r->height * box.scale};
  }
  return std::nullopt;
}

void showOn(HeadlessSession& s, const DisplayMetrics& display) {
  s.platform().canvas.setDisplay(display);
  s.platform().ads.setDisplay(display);
}

TEST(Banner, StandsOnTheBottomCentreOfTheDisplayAfterEverySizeChange) {
  struct Case {
    const char* name;
    DisplayMetrics display;
  } cases[] = {
      {"a taller window", {540, 1200, {}}},
      {"a high-density window", {1080, 1920, {}}},
      {"a phone at ratio 3", {1170, 2532, {}}},
      {"turned to landscape", {2532, 1170, {}}},
      {"with a notch and a home bar", {1170, 2532, {141, 0, 102, 0}}},
      {"landscape with the notch at the left", {2532, 1170, {0, 0, 63, 141}}},
      {"back to the first window", {540, 960, {}}},
  };
  HeadlessSession s;
  for (const char* room : {"room1", "level1"}) {
    SCOPED_TRACE(room);
    ASSERT_TRUE(s.enter(room));
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      showOn(s, c.display);
      s.frames(1);
      std::optional<Placed> b = drawnBanner(s);
      ASSERT_TRUE(b);
      const DisplayMetrics& d = c.display;
      EXPECT_NEAR(b->left + b->width / 2, d.width / 2.0, 0.01) << "centred";
      EXPECT_NEAR(b->top + b->height, d.height - d.safe.bottom, 0.01) << "on the bottom edge";
      // As wide as the Part's 320 of 540 of the drawn room.
      Letterbox box = Letterbox::fit(960, 1704, d);
      EXPECT_NEAR(b->width, 320.0 / 540 * 960 * box.scale, 0.01);
    }
  }
}

// Painted, the banner shows on the bar below a tall phone's room, and after a turn and back
// nothing of it stays where it stood in landscape.
TEST(Banner, IsPaintedWhereItStandsAndNowhereElse) {
  HeadlessSession s;
  ASSERT_TRUE(s.enter("bolum10"));
  ScreenPainter painter(960, 1704);
  const DisplayMetrics portrait{390, 844, {}}, landscape{844, 390, {}};
  showOn(s, portrait);
  s.frames(1);
  painter.paint(s.platform().canvas.commands(), portrait);
  const Image before = painter.picture();
  Letterbox box = Letterbox::fit(960, 1704, portrait);
  const int roomBottom = static_cast<int>(box.toDisplayY(1704));
  auto grey = [](Rgba p) { return p.r == p.g && p.g == p.b && p.r > 30 && p.r < 90; };
  EXPECT_TRUE(grey(before.at(195, 840))) << "the banner on the bar below the room";
  EXPECT_LT(roomBottom, 844 - 40) << "the room leaves a bar under it";

  showOn(s, landscape);
  s.frames(1);
  painter.paint(s.platform().canvas.commands(), landscape);
  EXPECT_TRUE(grey(painter.picture().at(422, 385))) << "the banner at the bottom in landscape";

  showOn(s, portrait);
  s.frames(1);
  painter.paint(s.platform().canvas.commands(), portrait);
  EXPECT_TRUE(painter.picture().pixels == before.pixels) << "after the turn back";
}

}  // namespace
}  // namespace flagshot
