#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <numeric>
#include <vector>

#include "platform/draw/screen_painter.h"
#include "platform/input/touch.h"
#include "platform/sdl/frame_clock.h"
#include "platform/sdl/rest_pacing.h"
#include "platform/sdl/sdl_services.h"
#include "platform/sdl/touch_router.h"

namespace flagshot {
namespace {

TEST(SdlMapping, WindowPositionsBecomeWholeRoomPixels) {
  const ViewGeometry plain{540, 960, {540, 960, {}}};
  const ViewGeometry highDpi{540, 960, {1080, 1920, {}}};
  const ViewGeometry wide{1920, 1080, {1920, 1080, {}}};  // bars left and right
  struct Case {
    const char* name;
    ViewGeometry view;
    double x, y;
    RoomPixel want;
  };
  const std::vector<Case> cases = {
      {"centre", plain, 270, 480, {480, 852}},
      {"top left of the room", plain, 0, 0.75, {0, 0}},
      {"thin bar above rounds down", plain, 0, 0, {0, -2}},
      {"bottom right", plain, 539.9, 959.2, {959, 1703}},
      {"inside, rounded down", plain, 100, 200, {177, 354}},
      {"high-DPI centre", highDpi, 270, 480, {480, 852}},
      {"high-DPI same place as 1x", highDpi, 100, 200, {177, 354}},
      {"wide centre", wide, 960, 540, {480, 852}},
      {"wide, left bar", wide, 655, 540, {-2, 852}},
      {"wide, right bar", wide, 1300, 100, {1016, 157}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RoomPixel got = windowToRoom(c.view, c.x, c.y);
    EXPECT_EQ(got.x, c.want.x);
    EXPECT_EQ(got.y, c.want.y);
  }
  // Fingers come as fractions of the window.
  EXPECT_EQ(fingerToRoom(highDpi, 0.5, 0.5), (RoomPixel{480, 852}));
  EXPECT_EQ(fingerToRoom(wide, 0.5, 0.0), (RoomPixel{480, 0}));
}

// The picture and the touches go through one letterbox: wherever a finger is put on the
// window, the room pixel it reaches is the one painted under it. A room of coloured cells is
// painted as the window paints it, at each display's pixels and safe area, and probed all over.
TEST(SdlMapping, AFingerLandsOnWhatThePictureShowsUnderIt) {
  struct Case {
    const char* name;
    ViewGeometry view;
  };
  auto phone = [](double ratio, SafeInsets safe = {}) {
    auto px = [ratio](double css) { return static_cast<int>(std::floor(css * ratio)); };
    return ViewGeometry{390, 844, {px(390), px(844), safe}};
  };
  const std::vector<Case> cases = {
      {"a phone at ratio 1", phone(1)},
      {"ratio 2", phone(2)},
      {"ratio 2.625", phone(2.625)},
      {"ratio 3", phone(3)},
      {"ratio 3.5", phone(3.5)},
      {"ratio 3 with a notch and a home bar", phone(3, {141, 0, 102, 0})},
      {"ratio 3 turned, the notch at the left", {844, 390, {2532, 1170, {0, 0, 63, 141}}}},
      {"a high-density desktop window", {540, 960, {1080, 1920, {}}}},
      {"a wide desktop window", {1000, 500, {1000, 500, {}}}},
  };
  constexpr int kColumns = 6, kRows = 8;
  constexpr double kCellW = 960.0 / kColumns, kCellH = 1704.0 / kRows;
  auto colourOf = [](int column, int row) {
    return static_cast<Colour>(0x102030 + column * 0x260000 + row * 0x1C00);
  };
  Canvas canvas;
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column)
      canvas.fillRect(column * kCellW, row * kCellH, kCellW, kCellH, colourOf(column, row));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenPainter painter(960, 1704);
    painter.paint(canvas.commands(), c.view.output);
    const Image& picture = painter.picture();
    ASSERT_EQ(picture.width, c.view.output.width);
    const double sx = double(c.view.output.width) / c.view.windowWidth;
    const double sy = double(c.view.output.height) / c.view.windowHeight;
    int inRoom = 0;
    for (double wy = 0.5; wy < c.view.windowHeight; wy += 7) {
      for (double wx = 0.5; wx < c.view.windowWidth; wx += 7) {
        RoomPixel r = windowToRoom(c.view, wx, wy);
        // Pixels near a cell's edge are blended; the cells' insides must agree.
        double fx = r.x / kCellW - std::floor(r.x / kCellW);
        double fy = r.y / kCellH - std::floor(r.y / kCellH);
        bool inside = r.x >= 0 && r.y >= 0 && r.x < 960 && r.y < 1704;
        if (inside && (fx < 0.05 || fx > 0.95 || fy < 0.05 || fy > 0.95)) continue;
        // Nor the room's own edge, which a pixel may straddle.
        auto nearEdge = [](int v, int size) { return std::abs(v) <= 2 || std::abs(v - size) <= 2; };
        if (nearEdge(r.x, 960) || nearEdge(r.y, 1704)) continue;
        const Rgba got = picture.at(static_cast<int>(wx * sx), static_cast<int>(wy * sy));
        Rgba want{0, 0, 0, 255};
        if (inside) {
          want = toRgba(colourOf(static_cast<int>(r.x / kCellW), static_cast<int>(r.y / kCellH)));
          ++inRoom;
        }
        ASSERT_EQ(got, want) << "window (" << wx << ", " << wy << ") -> room (" << r.x << ", "
                             << r.y << ")";
      }
    }
    EXPECT_GT(inRoom, 1000) << "probed the room itself";
  }
}

TEST(SdlMapping, FingersTakeTheLowestFreePointAndKeepIt) {
  TouchInput touch;
  TouchRouter router(touch);
  router.setView({540, 960, {540, 960, {}}});
  router.mouseMove(10, 10);  // no button: nothing
  router.mouseDown(270, 480);
  router.fingerDown(71, 0.25, 0.25);
  router.fingerDown(72, 0.75, 0.75);
  touch.beginFrame();
  EXPECT_TRUE(touch.pressed(0));
  EXPECT_EQ(touch.x(0), 480);
  EXPECT_TRUE(touch.pressed(1));
  EXPECT_EQ(touch.x(1), 240);
  EXPECT_TRUE(touch.pressed(2));
  EXPECT_EQ(touch.x(2), 720);

  router.fingerUp(71);
  router.fingerDown(73, 0.5, 0.5);   // takes the point 71 left
  router.fingerMove(72, 0.5, 0.25);  // 72 stays on its point
  router.mouseUp();
  router.mouseMove(0, 0);  // released: ignored
  touch.beginFrame();
  EXPECT_TRUE(touch.released(1));
  EXPECT_TRUE(touch.released(0));
  EXPECT_EQ(touch.x(2), 480);
  EXPECT_EQ(touch.y(2), 425);
  touch.beginFrame();
  EXPECT_TRUE(touch.pressed(1));
  EXPECT_EQ(touch.x(1), 480);

  // After a dialog, fingers still lifting later change nothing.
  router.cancelAll();
  router.fingerUp(72);
  router.fingerDown(74, 0.1, 0.1);
  touch.beginFrame();
  EXPECT_TRUE(touch.pressed(0));
  EXPECT_FALSE(touch.held(1) || touch.held(2) || touch.released(2));
}

TEST(SdlMapping, LanguageCodeIsTwoLowercaseLetters) {
  struct Case {
    const char* in;
    const char* want;
  };
  for (const Case& c : std::vector<Case>{{"tr", "tr"},
                                         {"EN", "en"},
                                         {"de_DE", "de"},
                                         {"tr-TR", "tr"},
                                         {"tr_TR.UTF-8", "tr"},
                                         {"fil", ""},
                                         {"x", ""},
                                         {"", ""},
                                         {nullptr, ""}}) {
    SCOPED_TRACE(c.in ? c.in : "null");
    EXPECT_EQ(languageCode(c.in), c.want);
  }
}

// Runs the clock at the given tick times (seconds) and returns the frames of each tick.
std::vector<int> framesAt(const std::vector<double>& times) {
  FrameClock clock;
  std::vector<int> out;
  auto ns = [](double s) { return static_cast<int64_t>(std::llround(s * 1e9)); };
  for (size_t i = 1; i < times.size(); ++i) {
    out.push_back(clock.advance(std::chrono::nanoseconds(ns(times[i]) - ns(times[i - 1]))));
  }
  return out;
}

std::vector<double> ticks(double hz, int count, double jitter = 0) {
  std::vector<double> t;
  for (int k = 0; k <= count; ++k) t.push_back(k / hz + (k % 2 ? jitter : -jitter));
  return t;
}

TEST(FrameClock, RunsSixtyFramesPerSecondWhateverTheRefresh) {
  struct Case {
    const char* name;
    std::vector<double> times;
    int total;
    int each;  // frames at every tick, or -1 when they vary
  };
  const std::vector<Case> cases = {
      {"60 Hz", ticks(60, 600), 600, 1},  {"60 Hz, 4 ms jitter", ticks(60, 600, 0.004), 600, 1},
      {"30 Hz", ticks(30, 300), 600, 2},  {"144 Hz", ticks(144, 1440), 600, -1},
      {"50 Hz", ticks(50, 500), 600, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> frames = framesAt(c.times);
    EXPECT_EQ(std::accumulate(frames.begin(), frames.end(), 0), c.total);
    for (int f : frames) {
      if (c.each >= 0) {
        EXPECT_EQ(f, c.each);
      }
      EXPECT_LE(f, 2);
    }
  }
}

TEST(FrameClock, CatchesUpAtMostFourFramesAndDropsTheRest) {
  std::vector<int> frames = framesAt({0, 1.0 / 60, 2.0 / 60, 1.5, 1.5 + 1.0 / 60, 1.5, 1.5});
  EXPECT_EQ(frames, (std::vector<int>{1, 1, 4, 1, 0, 0}));
  FrameClock clock;
  EXPECT_EQ(clock.advance(std::chrono::hours(10)), 4);
  EXPECT_EQ(clock.advance(std::chrono::milliseconds(-5)), 0);
  EXPECT_EQ(clock.advance(std::chrono::microseconds(16667)), 1);
}

// The window sleeps until the next frame falls due when it has nothing new to show: a wait that
// overshoots would run that frame late, one that undershoots would spin.
TEST(FrameClock, SleepingUntilTheNextFrameMeetsItsDeadline) {
  FrameClock clock;
  using std::chrono::nanoseconds;
  int frames = 0;
  nanoseconds now{0};
  for (int tick = 0; tick < 600; ++tick) {
    nanoseconds wait = clock.untilNext();
    EXPECT_GT(wait.count(), 0);
    EXPECT_LE(wait, nanoseconds(16'666'667));
    now += wait;
    frames += clock.advance(wait);
  }
  // Each wait ends where a frame falls due: one frame a wait, sixty a second.
  EXPECT_EQ(frames, 600);
  EXPECT_NEAR(std::chrono::duration<double>(now).count(), 10.0, 1.0 / 60);
}

// A screen waiting for a touch lets the loop wake every second frame; anything new on it, or any
// event, brings back a wake a frame at once, and stillness must last before it rests again.
TEST(RestPacing, RestsAfterHalfASecondStillAndWakesEveryFrameOnAnyChange) {
  RestPacing pacing;
  EXPECT_EQ(pacing.framesPerWake(), 1) << "not at rest from the start";
  for (int tick = 1; tick < RestPacing::kStillTicks; ++tick) pacing.tick(false);
  EXPECT_EQ(pacing.framesPerWake(), 1) << "a pause between two moves is not rest";
  pacing.tick(false);
  EXPECT_EQ(pacing.framesPerWake(), RestPacing::kRestingFramesPerWake);
  for (int tick = 0; tick < 1000; ++tick) pacing.tick(false);
  EXPECT_EQ(pacing.framesPerWake(), RestPacing::kRestingFramesPerWake) << "and it stays so";

  pacing.tick(true);
  EXPECT_EQ(pacing.framesPerWake(), 1) << "a change wakes it every frame at once";
  for (int tick = 1; tick < RestPacing::kStillTicks; ++tick) pacing.tick(false);
  EXPECT_EQ(pacing.framesPerWake(), 1) << "the stillness counted again from the change";
}

// Resting, the loop sleeps until the second frame is due and then runs both: no frame is lost
// and none runs early, so sixty still run each second.
TEST(FrameClock, WaitingForTwoFramesRunsBothWhenTheSecondIsDue) {
  FrameClock clock;
  using std::chrono::nanoseconds;
  EXPECT_EQ(clock.untilDue(1), clock.untilNext());
  int frames = 0;
  nanoseconds now{0};
  for (int wake = 0; wake < 300; ++wake) {
    const nanoseconds wait = clock.untilDue(2);
    EXPECT_GT(wait, clock.untilNext());
    EXPECT_LE(wait, nanoseconds(33'333'334));
    now += wait;
    const int ran = clock.advance(wait);
    EXPECT_EQ(ran, 2);
    frames += ran;
  }
  EXPECT_EQ(frames, 600);
  EXPECT_NEAR(std::chrono::duration<double>(now).count(), 10.0, 1.0 / 60);
}

// What SDL is asked to show: the game's words on the buttons, "no" on Escape and "yes" on
// Return, so that a Turkish player meets no English button.
TEST(SdlMessageBoxTest, TheButtonsCarryTheGamesWordsAndTheKeysAnswerSafely) {
  Question question{"Satın almak istiyor musun?", "Evet", "Hayır"};
  SdlMessageBox asked(question, nullptr);
  ASSERT_EQ(asked.data.numbuttons, 2);
  EXPECT_STREQ(asked.data.message, "Satın almak istiyor musun?");
  EXPECT_EQ(asked.data.buttons, asked.buttons);
  struct Want {
    const char* text;
    int id;
    Uint32 key;
  };
  const Want want[] = {{"Hayır", SdlMessageBox::kNo, SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT},
                       {"Evet", SdlMessageBox::kYes, SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT}};
  for (int i = 0; i < 2; ++i) {
    EXPECT_STREQ(asked.buttons[i].text, want[i].text);
    EXPECT_EQ(asked.buttons[i].buttonid, want[i].id);
    EXPECT_EQ(asked.buttons[i].flags, want[i].key);
  }

  Message message{"Yeterli paran yok", "Tamam"};
  SdlMessageBox told(message, nullptr);
  ASSERT_EQ(told.data.numbuttons, 1);
  EXPECT_STREQ(told.data.message, "Yeterli paran yok");
  EXPECT_STREQ(told.buttons[0].text, "Tamam");
  EXPECT_EQ(told.buttons[0].flags,
            SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT);
}

}  // namespace
}  // namespace flagshot
