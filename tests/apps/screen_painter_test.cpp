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
void expectSameAsWhole(HeadlessSession& session, ScreenPainter& painter, int frames, int width,
                       int height) {
  World& w = session.world();
  for (int f = 0; f < frames; ++f) {
    w.runFrame();
    const auto& commands = session.platform().canvas.commands();
    painter.paint(commands, width, height);
    ScreenPainter whole(w.roomWidth(), w.roomHeight());
    whole.paint(commands, width, height);
    ASSERT_TRUE(painter.picture().pixels == whole.picture().pixels)
        << "room " << w.roomName() << ", frame " << w.frameCount() << ", " << width << " x "
        << height;
  }
}

TEST(ScreenPainter, FramesPaintedByChangesMatchFramesPaintedWhole) {
  for (auto [width, height] : {std::pair{270, 480}, std::pair{301, 401}}) {
    HeadlessSession session;
    World& w = session.world();
    ScreenPainter painter(w.roomWidth(), w.roomHeight());
    // The menu: its ball rolls over the buttons and the logo.
    expectSameAsWhole(session, painter, 40, width, height);
    // A level: the aim follows the finger, the strike, the roll, the panel that ends it.
    ASSERT_TRUE(session.enter("level1"));
    expectSameAsWhole(session, painter, 2, width, height);
    session.platform().touch.queueDown(0, 700, 300);
    expectSameAsWhole(session, painter, 2, width, height);
    session.platform().touch.queueMove(0, 504, 700);
    expectSameAsWhole(session, painter, 2, width, height);
    session.platform().touch.queueUp(0);
    for (int f = 0; f < 200 && !w.exists<SuccessPanel>(); f += 10)
      expectSameAsWhole(session, painter, 10, width, height);
    EXPECT_TRUE(w.exists<SuccessPanel>());
    // Another room: everything changes at once.
    ASSERT_TRUE(session.enter("ballbuy"));
    expectSameAsWhole(session, painter, 3, width, height);
  }
}

}  // namespace
}  // namespace flagshot
