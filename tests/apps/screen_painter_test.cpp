// The window paints each frame only where its record changed (ScreenPainter). The fault this
// catches: a change that the damage misses (a command whose pixels reach past its triangles, a
// pair matched wrongly) leaves stale pixels on screen. Frames of the real game, painted that
// way, must equal the same frames painted whole.
#include <gtest/gtest.h>

#include "apps/common/headless_session.h"
#include "level/result_panel.h"
#include "platform/draw/screen_painter.h"

namespace flagshot {
namespace {

// Plays `frames` frames, after each one painting the picture by changes and whole.
void expectSameAsWhole(HeadlessSession& session, ScreenPainter& painter, int frames,
                       const DisplayMetrics& display) {
  World& w = session.world();
  for (int f = 0; f < frames; ++f) {
    w.runFrame();
    const auto& commands = session.platform().canvas.commands();
    painter.paint(commands, display);
    ScreenPainter whole(w.roomWidth(), w.roomHeight());
    whole.paint(commands, display);
    ASSERT_TRUE(painter.picture().pixels == whole.picture().pixels)
        << "room " << w.roomName() << ", frame " << w.frameCount() << ", " << display.width << " x "
        << display.height;
  }
}

TEST(ScreenPainter, FramesPaintedByChangesMatchFramesPaintedWhole) {
  // The last: a phone's room letterboxed into its safe area, the banner on the bar below it.
  for (DisplayMetrics display : {DisplayMetrics{270, 480, {}}, DisplayMetrics{301, 401, {}},
                                 DisplayMetrics{300, 700, {30, 0, 20, 0}}}) {
    HeadlessOptions options;
    options.display = display;
    HeadlessSession session(options);
    World& w = session.world();
    ScreenPainter painter(w.roomWidth(), w.roomHeight());
    // The menu: its ball rolls over the buttons and the logo.
    expectSameAsWhole(session, painter, 40, display);
    // A level: the aim follows the finger, the strike, the roll, the panel that ends it.
    ASSERT_TRUE(session.enter("level1"));
    expectSameAsWhole(session, painter, 2, display);
    session.platform().touch.queueDown(0, 700, 300);
    expectSameAsWhole(session, painter, 2, display);
    session.platform().touch.queueMove(0, 504, 700);
    expectSameAsWhole(session, painter, 2, display);
    session.platform().touch.queueUp(0);
    for (int f = 0; f < 200 && !w.exists<SuccessPanel>(); f += 10)
      expectSameAsWhole(session, painter, 10, display);
    EXPECT_TRUE(w.exists<SuccessPanel>());
    // Another room: everything changes at once.
    ASSERT_TRUE(session.enter("ballbuy"));
    expectSameAsWhole(session, painter, 3, display);
  }
}

}  // namespace
}  // namespace flagshot
