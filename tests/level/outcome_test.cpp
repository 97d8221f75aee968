// The end of an attempt: success and failure, the result kinds and their places, the reward.
#include "level_fixture.h"

namespace flagshot {
namespace {

struct Placed {
  std::string kind;
  double x, y;
  // Compares kind and coordinates exactly, so a list matches only with the same kinds, places and
  // order.
  friend bool operator==(const Placed&, const Placed&) = default;
};

class OutcomeTest : public LevelTest {
 protected:
  // The result kinds in creation order, with their places.
  std::vector<Placed> resultKinds() {
    // Kinds outside the result set are skipped, so the rest of the room does not affect the
    // comparison.
    std::vector<Placed> out;
    for (Instance* i : w.liveInstances()) {
      std::string name = w.kinds().find(i->kind())->name;
      for (const char* k : {"obj_tebriklerpanel", "obj_failpanel", "obj_panelcoin", "obj_tekrar",
                            "obj_anamenu", "obj_ilerle"})
        if (name == k) out.push_back({name, i->x, i->y});
    }
    return out;
  }
  // Puts the flag on the ball at rest: touched in this frame's collisions.
  void touchFlag() {
    for (Flag& f : w.all<Flag>()) {
      f.x = ball().x;
      f.y = ball().y;
    }
    frames(1);
  }
};

// In creation order, not from left to right. Success uses this row, and so does a failure below
// the frontier.
const std::vector<Placed> kThreeButtons = {
    {"obj_tekrar", 480, 985}, {"obj_anamenu", 260, 985}, {"obj_ilerle", 700, 985}};

TEST_F(OutcomeTest, AFirstClearUnlocksAndPaysInTheStepAfterTheTouch) {
  enter();
  clearField();
  frames(1);
  double coins = session.globals().coins;
  touchFlag();
  EXPECT_EQ(control().flagOutcome, Outcome::success);
  // The touch is found in the frame's collisions, after the controller has stepped, so the unlock
  // and the coins wait for the following frame.
  EXPECT_EQ(session.globals().level, 1) << "not before the controller's next step";
  EXPECT_FALSE(w.exists<SuccessPanel>());
  frames(1);
  EXPECT_EQ(session.globals().level, 2);
  EXPECT_EQ(session.globals().coins, coins + 25);
  std::vector<Placed> expected = {{"obj_tebriklerpanel", 480, 852}};
  expected.insert(expected.end(), kThreeButtons.begin(), kThreeButtons.end());
  // The coin is created last, after the buttons, and appears only when the clear pays.
  expected.push_back({"obj_panelcoin", 480, 800});
  EXPECT_EQ(resultKinds(), expected);
  // One panel per attempt, whatever happens next.
  for (LevelController& c : w.all<LevelController>()) c.flagOutcome = Outcome::failure;
  frames(2);
  // The outcome was forced to failure above, yet no second set of kinds may appear and the coins
  // may not change.
  EXPECT_EQ(resultKinds().size(), expected.size());
  EXPECT_EQ(session.globals().coins, coins + 25);
}

TEST_F(OutcomeTest, AClearBelowTheFrontierPaysNothing) {
  // Level 5 is unlocked while level 1 is played, so the clear gives the panel and buttons but no
  // coin, no new level and no change to the 150 coins.
  session.globals().level = 5;
  enter();
  clearField();
  frames(1);
  touchFlag();
  frames(1);
  EXPECT_EQ(session.globals().level, 5);
  EXPECT_EQ(session.globals().coins, 150);
  std::vector<Placed> expected = {{"obj_tebriklerpanel", 480, 852}};
  expected.insert(expected.end(), kThreeButtons.begin(), kThreeButtons.end());
  EXPECT_EQ(resultKinds(), expected);
}

// At the frontier there is no obj_ilerle, and the two remaining buttons stand 130 px either side
// of 480. With level 3 unlocked, the same room gives the usual row.
TEST_F(OutcomeTest, FailingAtTheFrontierOffersTwoButtonsElsewhereThree) {
  struct Case {
    double level;
    std::vector<Placed> expected;
  } cases[] = {
      {1, {{"obj_failpanel", 480, 852}, {"obj_tekrar", 610, 985}, {"obj_anamenu", 350, 985}}},
      {3, {{"obj_failpanel", 480, 852}, kThreeButtons[0], kThreeButtons[1], kThreeButtons[2]}},
  };
  for (const Case& c : cases) {
    session.globals().level = c.level;
    enter();
    clearField();
    // A shot without power fails within the release frame, so the panel is already there when the
    // kinds are read.
    shootUp(0);
    EXPECT_EQ(resultKinds(), c.expected) << "level " << c.level;
  }
}

// Level 7 with only level 1 unlocked is neither the frontier nor below it: the attempt is still
// judged a failure, but nothing is shown for it.
TEST_F(OutcomeTest, ALevelBeyondTheFrontierShowsNoPanel) {
  enter();
  clearField();
  for (LevelController& c : w.all<LevelController>()) c.levelNumber = 7;
  shootUp(0);
  frames(3);
  EXPECT_EQ(control().flagOutcome, Outcome::failure);
  EXPECT_TRUE(resultKinds().empty());
}

TEST_F(OutcomeTest, ALevelAbove90IsBroughtBackBeforeAnyOutcome) {
  enter();
  session.globals().level = 95;  // as a hand-edited save could not give it: out of its range
  // One step is enough, with no shot or flag involved.
  frames(1);
  EXPECT_EQ(session.globals().level, 90);
}

TEST_F(OutcomeTest, ClearingLevel90AtTheFrontierReads91ForOneStep) {
  enter();
  clearField();
  for (LevelController& c : w.all<LevelController>()) c.levelNumber = 90;
  session.globals().level = 90;
  frames(1);
  touchFlag();
  frames(1);
  // The limit of 90 is applied ahead of the outcome within a step, so the unlock's 91 stands until
  // the next step brings it back. The clear still pays 25 on top of 150.
  EXPECT_EQ(session.globals().level, 91);
  EXPECT_EQ(session.globals().coins, 175);
  frames(1);
  EXPECT_EQ(session.globals().level, 90);
}

// The failure panel has used up the attempt. A later touch still changes flagOutcome, so that
// field alone does not mean a level was won: no panel follows and nothing is unlocked.
TEST_F(OutcomeTest, TheFlagTouchedAfterTheFailurePanelShowsNothingMore) {
  enter();
  clearField();
  shootUp(0);
  ASSERT_TRUE(w.exists<FailurePanel>());
  touchFlag();
  frames(1);
  EXPECT_EQ(control().flagOutcome, Outcome::success);
  EXPECT_FALSE(w.exists<SuccessPanel>());
  EXPECT_EQ(session.globals().level, 1);
}

}  // namespace
}  // namespace flagshot
