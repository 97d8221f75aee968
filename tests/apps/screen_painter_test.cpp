// The window paints each frame only where its record changed (ScreenPainter), copying the
// unchanged part of the region from its still picture and painting what moves over it. The
// faults this catches: a change the damage misses (a command whose pixels reach past its
// triangles, a pair matched wrongly) leaves stale pixels on screen; a still picture that keeps
// a piece after it moved, or takes one back wrongly, shows it twice; a glyph or a blend that
// samples differently from one frame to the next leaves pixels a level off. Frames of the real
// game, painted that way, must equal the same frames painted whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "apps/common/headless_session.h"
#include "level/result_panel.h"
#include "level/slider.h"
#include "platform/draw/screen_painter.h"

namespace flagshot {
namespace {

// What the painter paints into: its own picture, or a window surface's pixels (blue first).
class Target {
 public:
  Target(ScreenPainter& painter, const DisplayMetrics& display, bool surface)
      : painter_(painter), display_(display), surface_(surface) {
    if (surface) pixels_.resize(static_cast<size_t>(display.width) * display.height);
  }
  void paint(const std::vector<DrawCommand>& commands) {
    if (!surface_) {
      painter_.paint(commands, display_);
      return;
    }
    painter_.paint(commands, display_,
                   {pixels_.data(), display_.width, display_.height, display_.width,
                    PixelTarget::Order::bgra});
  }
  std::vector<Rgba> picture() const {
    if (!surface_) return painter_.picture().pixels;
    std::vector<Rgba> out;
    for (const Bgra& p : pixels_) out.push_back({p.r, p.g, p.b, p.a});
    return out;
  }

 private:
  ScreenPainter& painter_;
  DisplayMetrics display_;
  bool surface_;
  std::vector<Bgra> pixels_;
};

HeadlessOptions optionsAt(const DisplayMetrics& display) {
  HeadlessOptions options;
  options.display = display;
  return options;
}

// A headless game at a display's size and the painter that paints it by changes.
struct Painted {
  Painted(const DisplayMetrics& display, bool surface)
      : session(optionsAt(display)),
        painter(session.world().roomWidth(), session.world().roomHeight()),
        target(painter, display, surface) {}
  HeadlessSession session;
  ScreenPainter painter;
  Target target;
};

// Plays `frames` frames, after each one painting the picture by changes and whole.
void expectSameAsWhole(HeadlessSession& session, Target& target, int frames,
                       const DisplayMetrics& display) {
  World& w = session.world();
  for (int f = 0; f < frames; ++f) {
    w.runFrame();
    const auto& commands = session.platform().canvas.commands();
    target.paint(commands);
    ScreenPainter whole(w.roomWidth(), w.roomHeight());
    whole.paint(commands, display);
    ASSERT_TRUE(target.picture() == whole.picture().pixels)
        << "room " << w.roomName() << ", frame " << w.frameCount() << ", " << display.width << " x "
        << display.height;
  }
}

TEST(ScreenPainter, FramesPaintedByChangesMatchFramesPaintedWhole) {
  // The last: a phone's room letterboxed into its safe area, the banner on the bar below it.
  for (DisplayMetrics display : {DisplayMetrics{270, 480, {}}, DisplayMetrics{301, 401, {}},
                                 DisplayMetrics{300, 700, {30, 0, 20, 0}}}) {
    Painted painted(display, false);
    HeadlessSession& session = painted.session;
    Target& target = painted.target;
    World& w = session.world();
    // The menu: its ball rolls over the buttons and the logo.
    expectSameAsWhole(session, target, 40, display);
    // A level: the aim follows the finger, the strike, the roll, the panel that ends it.
    ASSERT_TRUE(session.enter("level1"));
    expectSameAsWhole(session, target, 2, display);
    session.platform().touch.queueDown(0, 700, 300);
    expectSameAsWhole(session, target, 2, display);
    session.platform().touch.queueMove(0, 504, 700);
    expectSameAsWhole(session, target, 2, display);
    session.platform().touch.queueUp(0);
    for (int f = 0; f < 200 && !w.exists<SuccessPanel>(); f += 10)
      expectSameAsWhole(session, target, 10, display);
    EXPECT_TRUE(w.exists<SuccessPanel>());
    // Another room: everything changes at once.
    ASSERT_TRUE(session.enter("ballbuy"));
    expectSameAsWhole(session, target, 3, display);
  }
}

// The window's own sizes, into a surface's byte order as the desktop paints: the menu, a level
// whose pieces move along paths, aimed with the power display changing, a weak shot that stops
// and the panel after it, and a change of room.
TEST(ScreenPainter, AWindowsFramesEqualAWholeRepaintAtTheDefaultAndAPhonesSize) {
  for (DisplayMetrics display : {DisplayMetrics{540, 960, {}}, DisplayMetrics{1440, 2560, {}}}) {
    SCOPED_TRACE(display.width);
    Painted painted(display, true);
    HeadlessSession& session = painted.session;
    Target& target = painted.target;
    World& w = session.world();
    expectSameAsWhole(session, target, 30, display);
    session.globals().level = 33;
    ASSERT_TRUE(session.enter("level33"));
    expectSameAsWhole(session, target, 3, display);
    session.platform().touch.queueDown(0, 300, 1440);
    expectSameAsWhole(session, target, 2, display);
    for (PowerKnob& knob : w.all<PowerKnob>()) knob.y = 1540;
    session.platform().touch.queueMove(0, 320, 1400);
    expectSameAsWhole(session, target, 2, display);
    session.platform().touch.queueUp(0);
    for (int f = 0; f < 90 && !w.exists<FailurePanel>(); ++f)
      expectSameAsWhole(session, target, 1, display);
    ASSERT_TRUE(w.exists<FailurePanel>());
    expectSameAsWhole(session, target, 3, display);
    ASSERT_TRUE(session.enter("bolum10"));
    expectSameAsWhole(session, target, 2, display);
  }
}

// A session at `display` that has run the first frame of `room`.
struct Showing {
  Showing(const DisplayMetrics& display, const std::string& room) : session(optionsAt(display)) {
    entered = room == "room1" || session.enter(room);
    if (entered) session.world().runFrame();
  }
  HeadlessSession session;
  bool entered = false;
};

// The window's first frame is painted ahead, into the still picture alone, while the window
// opens (its background in bands of rows beside the other sprites, the rest over it): that
// frame copied into the window, and the frames after it, must be whole repaints all the same.
// The sizes cut the background into one band, two of an odd height, sixteen whose edges fall
// through the buttons and the logo, and bands over a letterboxed room's bars.
TEST(ScreenPainter, AFirstFramePaintedAheadIsAWholeRepaint) {
  struct Case {
    DisplayMetrics display;
    const char* room;
  };
  for (const Case& c :
       {Case{{200, 290, {}}, "room1"}, Case{{301, 401, {}}, "room1"}, Case{{540, 960, {}}, "room1"},
        Case{{777, 1301, {}}, "room1"}, Case{{540, 960, {}}, "level1"},
        Case{{500, 1100, {40, 0, 24, 0}}, "level1"}}) {
    const DisplayMetrics& display = c.display;
    SCOPED_TRACE(std::string(c.room) + " at " + std::to_string(display.width) + " x " +
                 std::to_string(display.height));
    Showing shown(display, c.room);
    ASSERT_TRUE(shown.entered);
    HeadlessSession& session = shown.session;
    World& w = session.world();
    ScreenPainter painter(w.roomWidth(), w.roomHeight());
    painter.prepare(session.platform().canvas.commands(), display);
    Target target(painter, display, true);
    target.paint(session.platform().canvas.commands());
    ScreenPainter whole(w.roomWidth(), w.roomHeight());
    whole.paint(session.platform().canvas.commands(), display);
    ASSERT_TRUE(target.picture() == whole.picture().pixels) << "the first frame";
    expectSameAsWhole(session, target, 3, display);
  }
}

// A page paints its first frame's background in bands on workers, each with a painter of its
// own, and the rest of the frame over it: the bands put together, with those that never came
// painted by the page itself, must make the same picture as a whole repaint, and so must the
// frames after it. The cuts fall on odd rows, through the buttons and the logo, over a
// letterboxed room's bars; bands overlap, and one is missing.
TEST(ScreenPainter, AFirstFrameWhoseBackgroundComesInBandsIsAWholeRepaint) {
  using Bands = std::vector<std::pair<int, int>>;
  struct Case {
    DisplayMetrics display;
    const char* room;
    Bands given;
  };
  for (const Case& c :
       {Case{{540, 960, {}}, "room1", {{0, 320}, {320, 640}, {640, 960}}},
        Case{{301, 401, {}}, "room1", {{0, 133}, {133, 267}, {267, 401}}},
        Case{{540, 960, {}}, "room1", {{0, 317}, {641, 960}}},
        Case{{540, 960, {}}, "room1", {{0, 500}, {499, 961}}}, Case{{540, 960, {}}, "room1", {}},
        Case{{500, 1100, {40, 0, 24, 0}}, "level1", {{0, 1}, {1, 555}, {555, 1100}}}}) {
    const DisplayMetrics& display = c.display;
    SCOPED_TRACE(std::string(c.room) + " at " + std::to_string(display.width) + " x " +
                 std::to_string(display.height) + " in " + std::to_string(c.given.size()) +
                 " bands");
    Showing shown(display, c.room);
    ASSERT_TRUE(shown.entered);
    HeadlessSession& session = shown.session;
    World& w = session.world();
    const std::vector<DrawCommand>& commands = session.platform().canvas.commands();
    ASSERT_FALSE(commands.empty());
    Image still(display.width, display.height);
    for (const auto& [top, bottom] : c.given) {
      ScreenPainter worker(w.roomWidth(), w.roomHeight());
      const Image& rows = worker.paintBackgroundRows(commands.front(), display, top, bottom);
      for (int y = top; y < std::min(bottom, display.height); ++y)
        std::copy_n(&rows.at(0, y), display.width, &still.at(0, y));
    }
    ScreenPainter painter(w.roomWidth(), w.roomHeight());
    painter.prepareOver(commands, display, std::move(still), c.given);
    Target target(painter, display, true);
    target.paint(commands);
    ScreenPainter whole(w.roomWidth(), w.roomHeight());
    whole.paint(commands, display);
    ASSERT_TRUE(target.picture() == whole.picture().pixels) << "the first frame";
    expectSameAsWhole(session, target, 3, display);
  }
}

// Three flat squares over a background, painted by changes, frame after frame, held against a
// whole repaint; the still picture holds the commands before the first that changed, and takes
// back those that stood still for kSettleFrames painted frames.
TEST(ScreenPainter, TheStillPictureDropsWhatMovesAndTakesBackWhatStops) {
  struct Moves {
    int first, second, third;  // the frames up to which each square moves
  };
  struct Case {
    const char* what;
    Moves moves;
    size_t stillAtEnd;  // commands the still picture holds once all is painted
  };
  const int kLong = ScreenPainter::kSettleFrames * 3;
  const Case cases[] = {
      {"the last one moves: the others stay in", {0, 0, kLong}, 3},
      {"the first one moves: only the background stays in", {kLong, 0, 0}, 1},
      {"the first stops, the last goes on: the first comes back", {5, 0, kLong}, 3},
      {"the first stops, the middle goes on: the first comes back, not the middle",
       {5, kLong, 0},
       2},
  };
  const DisplayMetrics display{120, 200, {}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenPainter painter(960, 1704);
    Target target(painter, display, true);
    for (int frame = 0; frame < kLong; ++frame) {
      Canvas canvas;
      canvas.fillRect(0, 0, 960, 1704, 0x204030);
      auto at = [&](int movesUntil) { return 100.0 + 3 * std::min(frame, movesUntil); };
      canvas.fillRect(at(c.moves.first), 200, 300, 300, 0x3050F0, 0.6);
      canvas.fillRect(200, at(c.moves.second) + 500, 300, 300, 0xF05030, 0.7);
      canvas.fillRect(at(c.moves.third) + 300, 900, 300, 300, 0x30F050, 0.5);
      target.paint(canvas.commands());
      ScreenPainter whole(960, 1704);
      whole.paint(canvas.commands(), display);
      ASSERT_TRUE(target.picture() == whole.picture().pixels) << "frame " << frame;
    }
    EXPECT_EQ(painter.stillCommands(), c.stillAtEnd);
  }
}

}  // namespace
}  // namespace flagshot
