// What the level files make their pieces do: exactly the designed rows (paths and speeds, turns,
// sprites, the zones' looks) and nothing more, the moving flag of level 3, the turnstiles, the
// dressed obstacles and zones, and the next-level button's way from one mode to the next.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>

#include "apps/common/headless_session.h"
#include "content/catalogue.h"
#include "content/pieces.h"
#include "level/balls.h"
#include "level/controller.h"
#include "level/result_panel.h"
#include "level/slider.h"
#include "platform/math/numbers.h"
#include "platform/rooms/room_file.h"

namespace flagshot {
namespace {

// Each test gets a fresh headless session from this fixture. The tests enter a level, run frames
// one by one and look at the live world, so what they measure is how the loaded level plays, not
// what its file says.
class LevelRows : public ::testing::Test {
 protected:
  HeadlessSession session;
  // Bound to the session's own world, so it must stay declared after session: members are set up
  // in the order they stand here.
  World& w = session.world();
  // The level number is set before the room starts and once more after, so the test goes on with
  // this number whatever entering did to it. A failed ASSERT_TRUE leaves this helper only; the
  // calling test runs on.
  void enter(int level) {
    session.globals().level = level;
    ASSERT_TRUE(session.enter("level" + std::to_string(level)));
    session.globals().level = level;
  }
  // Matches the kind's whole name, so "obj_engel" does not bring in "obj_engelkucuk". The pointers
  // are to the world's own instances.
  std::vector<Instance*> ofKind(const std::string& kind) {
    std::vector<Instance*> out;
    for (Instance* i : w.liveInstances())
      if (w.kinds().find(i->kind())->name == kind) out.push_back(i);
    return out;
  }
};

TEST_F(LevelRows, Level3sFlagMovesSixAFrameAndStandsStillOnceThePanelShows) {
  enter(3);
  Flag& flag = *w.first<Flag>();
  // The distance is taken over both axes, so the direction of the path does not matter; 6 is the
  // speed designedRows gives the flag of level 3.
  for (int f = 0; f < 20; ++f) {
    double x = flag.x, y = flag.y;
    session.frames(1);
    EXPECT_NEAR(std::hypot(flag.x - x, flag.y - y), 6, 1e-9) << "frame " << f;
  }
  // A miss ends the attempt: from the frame the panel shows the flag stands.
  for (PowerKnob& k : w.all<PowerKnob>()) k.y = 1556;
  // The press gets a frame to itself before the release is queued, so the two come in different
  // frames.
  session.platform().touch.queueDown(0, 100, 1650);
  session.frames(1);
  session.platform().touch.queueUp(0);
  // Stops on the first frame that has the panel, so the place noted below is the flag's place at
  // that moment. The 600 frames are a bound, so a panel that stays away fails the test instead of
  // hanging it.
  for (int f = 0; f < 600 && !w.exists<FailurePanel>(); ++f) session.frames(1);
  ASSERT_TRUE(w.exists<FailurePanel>()) << "the miss never ended the attempt";
  double x = flag.x, y = flag.y;
  session.frames(30);
  // Compared exactly, without the tolerance used above: a standing flag may not drift even by a
  // rounding error.
  EXPECT_EQ(flag.x, x);
  EXPECT_EQ(flag.y, y);
}

// Each turns its step once for every instance of its kind, the later ones a step further on.
TEST_F(LevelRows, TurnstilesTurnTheirStepTimesTheirNumberEachFrame) {
  // These are the levels that have a turn row in designedRows; a turn row added there needs its
  // level here too.
  for (int level : {29, 37, 43, 63, 67, 70, 87, 90}) {
    enter(level);
    // Grouped by kind because the turn depends on how many pieces of the same kind the level
    // holds.
    std::map<KindId, std::vector<LevelPiece*>> turning;
    for (Instance* i : w.liveInstances())
      if (auto* piece = dynamic_cast<LevelPiece*>(i); piece && piece->turnStep != 0)
        turning[i->kind()].push_back(piece);
    // Without this an empty map would skip the loop below and the level would pass unmeasured.
    ASSERT_FALSE(turning.empty()) << "level " << level << " has lost its turning piece";
    session.frames(2);
    for (const auto& [kind, pieces] : turning) {
      std::vector<double> before;
      for (Instance* p : pieces) before.push_back(p->angle);
      session.frames(1);
      // With two pieces and a step of -2.5, each turns -5 in a frame and the second stands -2.5
      // from the first.
      double k = static_cast<double>(pieces.size()), step = pieces[0]->turnStep;
      for (size_t j = 0; j < pieces.size(); ++j) {
        // Both sides are brought to the same range of degrees, so a piece that passes the full
        // circle during the frame still compares equal.
        double turned = normalizeDegrees(pieces[j]->angle - before[j]);
        EXPECT_NEAR(turned, normalizeDegrees(step * k), 1e-9) << level;
        double offset = normalizeDegrees(pieces[j]->angle - pieces[0]->angle);
        EXPECT_NEAR(offset, normalizeDegrees(step * static_cast<double>(j)), 1e-9) << level;
      }
    }
  }
}

TEST_F(LevelRows, DressedObstaclesAndZonesWearTheirLevelsSprite) {
  enter(15);
  session.frames(1);
  for (Instance* small : ofKind("obj_engelkucuk")) EXPECT_EQ(small->sprite->name(), "spr_engel");
  for (Instance* bar : ofKind("obj_engel")) EXPECT_EQ(bar->sprite->name(), "spr_engeluzun");
  // Levels 46 to 70 are the ones designedRows gives a zone sprite. The name the zone was given
  // must be there, and the sprite it really wears must bear that name.
  for (int level = 46; level <= 70; ++level) {
    enter(level);
    session.frames(1);
    const GreenZone& zone = *w.first<GreenZone>();
    ASSERT_FALSE(zone.spriteName.empty()) << "level " << level << " names no zone sprite";
    EXPECT_EQ(zone.sprite->name(), zone.spriteName) << level;
  }
}

TEST_F(LevelRows, TheNextLevelButtonLeadsAcrossTheModes) {
  // The first pair is spelled out so that the list has a type; the braces after it are turned into
  // the same type.
  for (auto [from, to] : {std::pair{45, "level46"}, {70, "level71"}, {89, "level90"}}) {
    enter(from);
    session.frames(1);
    // A cleared attempt, as the ball's report makes it.
    for (LevelController& c : w.all<LevelController>()) {
      // Of the levels tried here only 70 is won through the zone; 45 and 89 are won through the
      // flag.
      if (from >= 46 && from <= 70) {
        c.zoneOutcome = Outcome::success;
      } else {
        c.flagOutcome = Outcome::success;
      }
    }
    // The outcome is only a field until a frame runs; the controller needs this one to bring up
    // the panel with the button.
    session.frames(1);
    ASSERT_TRUE(w.exists<SuccessPanel>()) << from;
    const NextLevelButton& next = *w.first<NextLevelButton>();
    session.platform().touch.queueDown(0, static_cast<int>(next.x), static_cast<int>(next.y));
    session.frames(1);
    session.platform().touch.queueUp(0);
    // Frames for the release to be seen and the room to change before its name is checked.
    session.frames(24);
    EXPECT_EQ(w.roomName(), to);
  }
}

// The designed rows, level by level: each kind's path and speed, turn and sprite.
using Rows = std::map<std::pair<int, std::string>, std::map<std::string, std::string>>;

// Builds the expected table, keyed by level and kind. The lists below add to the same entry when
// they share a key: obj_engelkucuk in level 42 gets path and speed from the first list and its
// sprite further down. Values are texts, written just as shown() prints them.
Rows designedRows() {
  Rows rows;
  struct PathRow {
    const char* kind;
    int level;
    const char* path;
    const char* speed;
  };
  const PathRow paths[] = {
      {"obj_bayrak", 3, "p_yduz", "6"},
      {"obj_bayrak", 7, "p_yduz", "10"},
      {"obj_bayrak", 20, "p_20", "18"},
      {"obj_bayrak", 24, "p_yduz", "16"},
      {"obj_bayrak", 25, "p_25", "16"},
      {"obj_bayrak", 26, "p_26", "9"},
      {"obj_bayrak", 28, "p_28", "11"},
      {"obj_bayrak", 31, "p_31", "18"},
      {"obj_bayrak", 32, "p_32", "9"},
      {"obj_bayrak", 33, "p_yduz", "16"},
      {"obj_bayrak", 34, "p_yduz", "9"},
      {"obj_bayrak", 35, "p_35", "11"},
      {"obj_bayrak", 36, "p_yduz", "13"},
      {"obj_bayrak", 37, "p_yduz", "13"},
      {"obj_bayrak", 39, "p_yduz", "7"},
      {"obj_bayrak", 40, "p_40", "8"},
      {"obj_bayrak", 42, "p_42", "8"},
      {"obj_bayrak", 78, "p_yduz", "6"},
      {"obj_bayrak", 82, "p_20", "9"},
      {"obj_bayrak", 86, "p_32", "9"},
      {"obj_bayrak", 89, "p_yduz", "16"},
      {"obj_engel", 10, "p_yengel", "6"},
      {"obj_engel", 23, "p_yengel", "12"},
      {"obj_engel", 26, "p_yengel", "13"},
      {"obj_engel", 53, "p_yengel", "8"},
      {"obj_engel", 79, "p_yengel", "4.5"},
      {"obj_aralikliengel", 14, "p_aralikli", "8"},
      {"obj_aralikliengel", 63, "p_aralikli", "7"},
      {"obj_aralikliengel", 83, "p_aralikli", "6"},
      {"obj_engelenkucuk", 45, "p_50", "9"},
      {"obj_engelkucuk", 42, "p_yengel", "9"},
      {"obj_engelkucuk", 44, "p_49", "8"},
      {"obj_engeldikey", 30, "p_30", "8"},
      {"obj_catal", 66, "p_cataly", "6.5"},
      {"obj_catal", 69, "p_catal", "8"},
      {"obj_catal", 70, "p_cataly", "8.5"},
  };
  for (const PathRow& r : paths) {
    rows[{r.level, r.kind}]["path"] = r.path;
    rows[{r.level, r.kind}]["speed"] = r.speed;
  }
  for (int level : {9, 15, 29, 39, 42, 52, 63, 65, 67, 70, 77, 90})
    rows[{level, "obj_engel"}]["sprite"] = "spr_engeluzun";
  rows[{15, "obj_engelkucuk"}]["sprite"] = "spr_engel";
  rows[{42, "obj_engelkucuk"}]["sprite"] = "spr_engeluzun";
  struct TurnRow {
    const char* kind;
    int level;
    const char* step;
  };
  // Each row names its type, since a list of bare braces would give the loop no type to deduce.
  for (const TurnRow& r :
       {TurnRow{"obj_engel", 29, "-2.5"}, TurnRow{"obj_engel", 63, "-2.5"},
        TurnRow{"obj_engel", 67, "-2.5"}, TurnRow{"obj_engel", 70, "2.6"},
        TurnRow{"obj_engel", 90, "-2.5"}, TurnRow{"obj_engelenkucuk", 37, "-2.5"},
        TurnRow{"obj_engelenkucuk", 43, "-2.5"}, TurnRow{"obj_engelenkucuk", 87, "-1.5"}})
    rows[{r.level, r.kind}]["turn"] = r.step;
  // Listed by sprite to keep it short, then turned round into one row a level. Each level from 46
  // to 70 stands here once; one listed twice would keep the sprite that comes later in the map's
  // order.
  const std::map<std::string, std::vector<int>> zones = {
      {"spr_yesilbolge1", {46}},
      {"spr_yesilbolge2", {47}},
      {"spr_yesilbolge3", {48, 49}},
      {"spr_yesilbolge4", {50, 51}},
      {"spr_yesilbolge5", {52, 53, 54, 55}},
      {"spr_yesilbolge8", {56}},
      {"spr_yesilbolge125x", {57, 58, 60, 65}},
      {"spr_yesilbolge6", {59, 62, 64, 66, 68, 69}},
      {"spr_yesilbolge7", {61, 63, 67, 70}}};
  for (const auto& [sprite, levels] : zones)
    for (int level : levels) rows[{level, "obj_yesilbolge"}]["sprite"] = sprite;
  return rows;
}

// A text is given as it is, otherwise the number in the stream's default form, so 6 becomes "6"
// and 4.5 becomes "4.5". The speeds and steps in designedRows must be written that way to match.
std::string shown(const PropertyValue& v) {
  if (!v.text.empty()) return v.text;
  std::ostringstream out;
  out << v.number;
  return out.str();
}

// Gives a line such as "level 3 obj_bayrak: path p_yduz speed 6", the properties in order of name.
std::string describe(const std::pair<int, std::string>& key,
                     const std::map<std::string, std::string>& props) {
  std::string out = "level " + std::to_string(key.first) + " " + key.second + ":";
  for (const auto& [name, value] : props) out += " " + name + " " + value;
  return out;
}

// The level files say what the design says, row for row, and nothing more: no row lost in a
// file, none added, no value changed.
TEST(LevelFileRows, TheNinetyFilesCarryExactlyTheDesignedRows) {
  const GameDefinition& game = *sharedGame().game;
  Rows found;
  for (int level = 1; level <= kLevelCount; ++level) {
    std::string file =
        std::string(FLAGSHOT_BIN_DIR) + "/levels/level" + std::to_string(level) + ".tmj";
    RoomFile room = loadRoomFile(file, game);
    ASSERT_TRUE(room.ok()) << room.error;
    // Objects of one kind in a level share a key, so their properties gather in one row. An object
    // without properties adds no row, which is why plain pieces need no mention in the design.
    for (const PlacedObject& o : room.objects)
      for (const PropertyValue& v : o.properties) found[{level, o.kind}][v.name] = shown(v);
  }
  Rows designed = designedRows();
  // This pass finds rows that are lost or changed, and also a property too many in a designed row,
  // since the whole maps are compared.
  for (const auto& [key, props] : designed) {
    auto it = found.find(key);
    EXPECT_TRUE(it != found.end() && it->second == props)
        << "designed: " << describe(key, props)
        << "\n   file: " << (it == found.end() ? "nothing" : describe(key, it->second));
  }
  // The other direction: a row of the files that the design does not have. The key is enough here,
  // as the properties of shared keys were compared above.
  for (const auto& [key, props] : found)
    EXPECT_TRUE(designed.count(key)) << "not designed: " << describe(key, props);
}

}  // namespace
}  // namespace flagshot
