// The small facilities: seeded random numbers, the placeholder banner, scripted dialogs.
#include <gtest/gtest.h>

#include <set>

#include "platform/headless/headless_platform.h"
#include "platform/system/services.h"

namespace flagshot {
namespace {

// Generators a and b share seed 7 and make the same calls in the same order, so their draws must
// match exactly; c, with seed 8, only has to differ once in the 2000 rounds.
TEST(RandomTest, TheSameSeedGivesTheSameDrawsAndValuesStayInRange) {
  Random a(7), b(7), c(8);
  bool differs = false;
  std::set<int> choices;
  for (int i = 0; i < 2000; ++i) {
    double x = a.uniform(360);
    EXPECT_EQ(x, b.uniform(360));
    EXPECT_GE(x, 0);
    EXPECT_LT(x, 360);
    differs |= x != c.uniform(360);
    int pick = a.choose(2);
    EXPECT_EQ(pick, b.choose(2));
    // The result is dropped: the call keeps c at the same point in its sequence of calls as a and
    // b.
    c.choose(2);
    choices.insert(pick);
  }
  EXPECT_TRUE(differs);
  EXPECT_EQ(choices, (std::set<int>{0, 1}));
}

TEST(AdsTest, TheBannerScalesWithTheDisplayWidthAndDrawsAtItsPlaceInRoomPixels) {
  struct Case {
    DisplayMetrics display;
    double width, height;
  } cases[] = {{{540, 960, {}}, 320, 50}, {{1080, 1920, {}}, 640, 100}};
  for (const Case& c : cases) {
    Ads ads;
    ads.setDisplay(c.display);
    EXPECT_EQ(ads.bannerWidth(), 0) << "no banner before one is added";
    ads.init("unit");
    ads.addBanner("unit", 1);
    EXPECT_DOUBLE_EQ(ads.bannerWidth(), c.width);
    EXPECT_DOUBLE_EQ(ads.bannerHeight(), c.height);
    ads.moveBanner(c.display.width / 2.0 - c.width / 2, c.display.height - c.height);
    Canvas canvas;
    // The room is 960 wide, so one room pixel is 540 / 960 = 0.5625 display pixels, and 320 /
    // 0.5625 = 568.9 and 50 / 0.5625 = 88.9; the larger display doubles both sides, hence one
    // expectation for both.
    ads.draw(canvas, 960, 1704);
    ASSERT_FALSE(canvas.commands().empty());
    const auto& rect = std::get<DrawRectCmd>(canvas.commands().front());
    EXPECT_NEAR(rect.width, 568.9, 0.5);
    EXPECT_NEAR(rect.height, 88.9, 0.5);
    EXPECT_NEAR(rect.x + rect.width / 2, 480, 0.5) << "centred";
    // The display bottom: the letterbox bar lies a pixel or so below the room.
    EXPECT_NEAR(rect.y + rect.height, 1704, 2) << "on the bottom edge";
  }
}

}  // namespace
}  // namespace flagshot

namespace flagshot {
namespace {

TEST(HeadlessDialogsTest, QueuedAnswersComeFirstThenTheDefaultAndTheFingerIsLetGo) {
  TouchInput touch;
  HeadlessDialogs dialogs(touch, false);
  // One answer for two questions: the first takes this yes, the second finds the queue empty and
  // falls back to the constructor's false.
  dialogs.queueAnswer(true);
  touch.queueDown(0, 10, 10);
  touch.beginFrame();
  ASSERT_TRUE(touch.held(0));
  EXPECT_TRUE(dialogs.question({"Buy?", "Yes", "No"}));
  EXPECT_FALSE(touch.held(0)) << "the finger went to the dialog";
  // A lifted finger would be reported as released in the next frame, so one more has to begin
  // before its absence means anything.
  touch.beginFrame();
  EXPECT_FALSE(touch.released(0)) << "with no release event";
  EXPECT_FALSE(dialogs.question({"Buy again?", "Evet", "Hayır"}));
  dialogs.message({"Not enough coins", "OK"});
  auto shown = dialogs.takeShown();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].answer, "yes");
  EXPECT_EQ(shown[1].answer, "no");
  EXPECT_EQ(shown[2].type, "message");
  EXPECT_EQ(shown[1].buttons, (std::vector<std::string>{"Hayır", "Evet"}))
      << "as a window shows them";
  EXPECT_EQ(shown[2].buttons, std::vector<std::string>{"OK"});
  EXPECT_TRUE(dialogs.takeShown().empty());
}

}  // namespace
}  // namespace flagshot
