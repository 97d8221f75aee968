// The tutorial box: its text by level and language, gone at the first held touch, and that
// touch is an ordinary one of the level.
#include <algorithm>

#include "scene.h"

namespace flagshot {
namespace {

constexpr double kBoxX = 480, kBoxY = 1000;  // away from the text's place on purpose

struct TextCase {
  int level;
  const char* turkish;  // nullptr: no text
  const char* english;
};
// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter in its
// messages, instead of dumping the bytes of the struct.
void PrintTo(const TextCase& c, std::ostream* os) {
  *os << "level " << c.level;
}

class TutorialText : public ::testing::TestWithParam<TextCase> {};

// The text is chosen at each draw, so one run shows both languages.
TEST_P(TutorialText, DrawnOverTheBoxAtTheRoomsMiddleInTheLanguageOfTheMoment) {
  const TextCase& c = GetParam();
  TestGame game;
  // No finger ever goes down in this room, so the box lasts through both frames of the language
  // loop.
  game.addLevel(c.level, [](World& w) {
    w.create<TutorialBox>(kBoxX, kBoxY);
    w.create<LevelController>(0, 0);
  });
  Scene scene(game);
  scene.enter(levelRoomName(c.level));
  // One world serves both languages: the global changes between two frames, with no room change,
  // so a text fixed when the box was created would fail the second pass.
  for (int language : {1, 2}) {
    scene.globals().language = language;
    scene.frames(1);
    const char* expected = language == 1 ? c.turkish : c.english;
    std::vector<DrawTextCmd> texts;
    // Commands are read in drawing order. boxFirst copies boxDrawn at the moment the text turns
    // up, so it stays false when the box's sprite comes only after the text.
    bool boxFirst = false, boxDrawn = false;
    for (const DrawCommand& cmd : scene.platform().canvas.commands()) {
      if (const auto* s = std::get_if<DrawSpriteCmd>(&cmd))
        boxDrawn = boxDrawn || (s->x == kBoxX && s->y == kBoxY);
      // The text is looked for at (480, 618) while the box stands at (480, 1000), so a text placed
      // relative to the box would not be found.
      if (const auto* t = std::get_if<DrawTextCmd>(&cmd); t && t->x == 480 && t->y == 618) {
        texts.push_back(*t);
        boxFirst = boxDrawn;
      }
    }
    ASSERT_TRUE(boxDrawn) << "the box's sprite is drawn in any level";
    if (!expected) {
      // The message is built only when the check fails, and then texts has an element, so texts[0]
      // is never read from an empty vector.
      EXPECT_TRUE(texts.empty()) << "level " << c.level << " drew '" << texts[0].text << "'";
      continue;
    }
    ASSERT_EQ(texts.size(), 1u) << "dil " << language;
    EXPECT_EQ(texts[0].text, expected) << "dil " << language;
    EXPECT_TRUE(boxFirst) << "the text lies under the box";
    EXPECT_EQ(texts[0].settings.font, scene.world().font("coin"));
    EXPECT_EQ(texts[0].settings.colour, kWhite);
    EXPECT_EQ(texts[0].settings.halign, HAlign::center);
    EXPECT_EQ(texts[0].settings.valign, VAlign::middle);
  }
  // The settings stay in force for whatever draws text next.
  EXPECT_EQ(scene.platform().canvas.textSettings().valign, VAlign::middle);
  // Reached for the levels without a text too, so the centred alignment must be in force after
  // their frames as well.
  EXPECT_EQ(scene.platform().canvas.textSettings().halign, HAlign::center);
}

// Shared by levels 46 to 48, although the Turkish text of 47 and 48 leaves out the part about
// speed. The comparison is exact, with each # and any leading space counting.
constexpr const char* kGreenEnglish =
    "Try to stop the ball#in the green zone#You can arrange the speed#from left bottom.";

// Levels 5, 49 and 73 each come right after a run of levels with a text (1 to 4, 46 to 48, 71 and
// 72), so they catch a range that reaches one level too far.
INSTANTIATE_TEST_SUITE_P(
    Levels, TutorialText,
    ::testing::Values(
        TextCase{1, "Başlamak için ekrana basılı tut#ve bayrağı hedef al",
                 "To Start, Click and hold on screen#and target the flag"},
        TextCase{2, "Başlamak için ekrana basılı tut#ve bayrağı hedef al",
                 "To Start, Click and hold on screen and#target the flag"},
        TextCase{3, "Hareket eden bayrağı vur", "Try to shoot#the moving flag."},
        TextCase{4, "Engeli aşarak bayrağı vur", "Shoot the flag over barriers."},
        TextCase{46, "Topu yeşil bölgede#durdurmaya çalış#Hızını sol alt taraftan#ayarlayabilirsin",
                 kGreenEnglish},
        TextCase{47, "Topu yeşil bölgede#durdurmaya çalış", kGreenEnglish},
        TextCase{48, "Topu yeşil bölgede#durdurmaya çalış", kGreenEnglish},
        TextCase{71, "Siyah top ile bayrağı#vurmaya çalış",
                 " Try to shoot the flag#with the black ball."},
        TextCase{72, "Siyah top ile bayrağı#vurmaya çalış",
                 " Try to shoot the flag#with the black ball."},
        TextCase{5, nullptr, nullptr}, TextCase{49, nullptr, nullptr},
        TextCase{73, nullptr, nullptr}),
    [](const auto& info) { return "level" + std::to_string(info.param.level); });

// The empty menu gives a test somewhere to put a finger down before level 1 is entered. The ball
// and cue share one spot, so a release in the level can shoot.
TestGame menuAndLevel1() {
  TestGame game;
  game.addRoom("menu", [](World&) {});
  game.addLevel(1, [](World& w) {
    w.create<PlayerBall>(536, 1300);
    w.create<Cue>(536, 1300);
    w.create<TutorialBox>(kBoxX, kBoxY);
    furniture(w);
  });
  return game;
}

class TutorialBox : public ::testing::Test {
 protected:
  // Looks at the last frame's commands only, so a frame must have run since the change being
  // tested.
  bool boxDrawn() const { return scene.drawnAt(kBoxX, kBoxY).has_value(); }
  TestGame game = menuAndLevel1();
  // Built from game, so it must stay declared after it: members are initialised in declaration
  // order.
  Scene scene{game};
};

TEST_F(TutorialBox, GoesInTheFirstFramePointZeroIsHeldAndNeverComesBack) {
  scene.enter("level1");
  scene.frames(3);
  EXPECT_TRUE(boxDrawn());
  scene.touch().queueDown(1, 500, 500);  // another finger does not count
  scene.frames(1);
  EXPECT_TRUE(boxDrawn());
  // Finger 1 is still down here. The box must be missing from the very frame that takes in this
  // touch, so its removal has to come before drawing.
  scene.touch().queueDown(0, 700, 400);
  scene.frames(1);
  EXPECT_FALSE(boxDrawn());
  EXPECT_EQ(scene.world().count<TutorialBox>(), 0);
  scene.touch().queueUp(0);
  scene.frames(5);
  EXPECT_EQ(scene.world().count<TutorialBox>(), 0);
}

TEST_F(TutorialBox, AFingerDownFromTheScreenBeforeRemovesItBeforeItIsEverDrawn) {
  scene.enter("menu");
  scene.touch().queueDown(0, 300, 900);
  // This frame takes in the press while the menu is showing, so level 1 begins with the finger
  // already held and gets no new press of its own.
  scene.frames(1);
  scene.enter("level1");
  scene.frames(1);
  EXPECT_FALSE(boxDrawn());
  EXPECT_EQ(scene.world().count<TutorialBox>(), 0);
}

struct ReleaseCase {
  const char* where;
  // Where the finger goes down and, as it never moves, also where it is released.
  int x, y;
  bool shoots;
};
void PrintTo(const ReleaseCase& c, std::ostream* os) {
  *os << "release on the " << c.where;
}

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TutorialTouch : public TutorialBox, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(TutorialTouch, RemovesTheBoxAndOnReleaseShootsOnlyOffTheSlider) {
  const ReleaseCase& c = GetParam();
  scene.enter("level1");
  scene.frames(1);
  scene.touch().queueDown(0, c.x, c.y);
  scene.frames(2);
  EXPECT_EQ(scene.world().count<TutorialBox>(), 0);
  // Reading the sounds also empties the list, so dropping them here leaves only those of the
  // release frame to be counted below.
  scene.soundsPlayed();
  scene.touch().queueUp(0);
  scene.frames(1);
  const LevelController& control = *scene.world().first<LevelController>();
  // The flag, the ball's speed and the sound must all agree: a release on the slider leaves the
  // ball at rest and silent, one on the field plays the sound exactly once.
  EXPECT_EQ(control.shotFired, c.shoots);
  EXPECT_EQ(scene.world().first<PlayerBall>()->speed() > 0, c.shoots);
  std::vector<std::string> sounds = scene.soundsPlayed();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "tiktik"), c.shoots ? 1 : 0);
}

// The knob case hits the spot where furniture() puts the knob, the board case lies between the
// knob and the board's own position, and the field case is 600 px straight above the ball.
INSTANTIATE_TEST_SUITE_P(Places, TutorialTouch,
                         ::testing::Values(ReleaseCase{"knob", 64, 1283, false},
                                           ReleaseCase{"board", 64, 1450, false},
                                           ReleaseCase{"field", 536, 700, true}),
                         [](const auto& info) { return std::string(info.param.where); });

}  // namespace
}  // namespace flagshot
