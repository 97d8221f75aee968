// What a phone's player feels: a short pulse with the strike and a pattern with each result
// panel; the sound switch turns both off with the sound.
#include "level_fixture.h"
#include "state/globals.h"

namespace flagshot {
namespace {

using Pattern = std::vector<int>;

// Follows one shot from strike to panel, emptying the platform's record of vibrations at each
// stage to tell which stage caused which pattern.
class VibrationTest : public LevelTest {
 protected:
  // The swap leaves the platform's record empty, so each call returns only the patterns since the
  // previous one.
  std::vector<Pattern> felt() {
    std::vector<Pattern> out;
    out.swap(session.platform().vibrations);
    return out;
  }
};

TEST_F(VibrationTest, TheStrikeAndEachPanelAreFeltOnlyWhileTheSoundIsOn) {
  const Pattern success(std::begin(kSuccessPulse), std::end(kSuccessPulse));
  const Pattern failure(std::begin(kFailurePulse), std::end(kFailurePulse));
  struct Case {
    const char* name;
    double soundOn;
    bool win;
    std::vector<Pattern> want;  // after the strike
  } cases[] = {
      {"a miss", 1, false, {failure}},
      {"a clear", 1, true, {success}},
      {"a miss, sound off", 0, false, {}},
      {"a clear, sound off", 0, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    enter();
    clearField();
    session.globals().soundOn = c.soundOn;
    felt();
    // Zero power fails at once, so a clear needs a real shot to keep the result open until the
    // flags are moved.
    shootUp(c.win ? 120 : 0);
    std::vector<Pattern> strike = felt();
    if (c.soundOn == 1) {
      ASSERT_EQ(strike.size(), c.win ? 1u : 2u) << "the strike, and a miss's panel at once";
      EXPECT_EQ(strike[0].size(), 1u) << "one short pulse";
      EXPECT_LE(strike[0][0], 30);
      // Dropping the strike leaves a miss with {failure} and a clear with nothing yet. The size
      // check above guarantees there is an element to erase.
      strike.erase(strike.begin());
    }
    if (c.win) {
      for (Flag& f : w.all<Flag>()) {
        f.x = ball().x;
        f.y = ball().y;
      }
      frames(2);
      ASSERT_TRUE(w.exists<SuccessPanel>());
    } else {
      ASSERT_TRUE(w.exists<FailurePanel>());
    }
    std::vector<Pattern> panel = felt();
    // A miss's panel pulsed during the shot, a clear's only after the flags moved; joining both
    // parts lets one expected list serve either case.
    strike.insert(strike.end(), panel.begin(), panel.end());
    EXPECT_EQ(strike, c.want);
    frames(30);
    EXPECT_TRUE(felt().empty()) << "a panel is felt once";
  }
}

}  // namespace
}  // namespace flagshot
