// Every level file keeps the design rules: the ball and the cue start together, no ball starts
// on the flag or in the zone, walls close the field (moving flags stay inside it), a straight
// wall is one piece, and the HUD, slider and banner places are kept free.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "apps/common/headless_session.h"
#include "content/catalogue.h"
#include "content/pieces.h"
#include "content/tutorial.h"
#include "controls/hud.h"
#include "level/balls.h"
#include "level/cue.h"
#include "level/result_panel.h"
#include "platform/math/numbers.h"
#include "platform/rooms/room_file.h"

namespace flagshot {
namespace {

// Every level of the game; a level whose file is missing fails rather than being skipped.
std::vector<int> allLevels() {
  std::vector<int> levels;
  for (int n = 1; n <= kLevelCount; ++n) levels.push_back(n);
  return levels;
}

class LevelDesign : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(session.enter("level" + std::to_string(GetParam())))
        << "no room for level " << GetParam() << ": is levels/level" << GetParam() << ".tmj there?";
    session.frames(1);  // the zone takes its level's sprite
  }
  HeadlessSession session;
  World& w = session.world();
  const PlayerBall& ball() { return *w.first<PlayerBall>(); }
  std::vector<const Instance*> ofKind(const char* name) {
    std::vector<const Instance*> out;
    for (Instance* i : w.liveInstances())
      if (w.kinds().find(i->kind())->name == name) out.push_back(i);
    return out;
  }
};

TEST_P(LevelDesign, TheBallAndTheCueStartTogetherClearOfTheGoal) {
  const Cue& cue = *w.first<Cue>();
  EXPECT_EQ(cue.x, ball().x);
  EXPECT_EQ(cue.y, ball().y);
  for (const Instance* flag : ofKind("obj_bayrak")) {
    EXPECT_FALSE(w.touching(ball(), *flag));
    if (const BlackBall* black = w.first<BlackBall>()) {
      EXPECT_FALSE(w.touching(*black, *flag));
    }
  }
  if (const GreenZone* zone = w.first<GreenZone>()) {
    Box z = zoneBox(*zone);
    Box b{ball().x - 30, ball().y - 30, ball().x + 30, ball().y + 30};
    EXPECT_FALSE(b.overlaps(z)) << "the ball starts in the zone";
  }
}

// Where a ball's centre can go without overlapping a wall, on a grid of 8 px cells, from the
// player's ball; reaching the room's edge means the field is open.
TEST_P(LevelDesign, WallsCloseTheFieldAndMovingFlagsStayInside) {
  constexpr int kCell = 8;
  int cols = static_cast<int>(w.roomWidth()) / kCell,
      rows = static_cast<int>(w.roomHeight()) / kCell;
  std::vector<const Instance*> walls = ofKind("obj_wall");
  auto free = [&](int cx, int cy) {
    Vec2 c{cx * kCell + kCell / 2.0, cy * kCell + kCell / 2.0};
    for (const Instance* wall : walls)
      if (circleContact(c, 31.5, wall->shape()).depth > 0) return false;
    return true;
  };
  std::vector<char> seen(static_cast<size_t>(cols) * rows, 0);
  std::deque<std::pair<int, int>> todo{
      {static_cast<int>(ball().x) / kCell, static_cast<int>(ball().y) / kCell}};
  bool open = false;
  while (!todo.empty() && !open) {
    auto [x, y] = todo.front();
    todo.pop_front();
    if (x < 0 || y < 0 || x >= cols || y >= rows) {
      open = true;
      break;
    }
    char& s = seen[static_cast<size_t>(y) * cols + x];
    if (s || !free(x, y)) continue;
    s = 1;
    todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
  }
  EXPECT_FALSE(open) << "a ball can leave the field";
  auto inside = [&](double x, double y) {
    int cx = static_cast<int>(x) / kCell, cy = static_cast<int>(y) / kCell;
    return cx >= 0 && cy >= 0 && cx < cols && cy < rows &&
           seen[static_cast<size_t>(cy) * cols + cx];
  };
  for (const Instance* flag : ofKind("obj_bayrak")) {
    EXPECT_TRUE(inside(flag->x, flag->y)) << "a flag outside the field";
    const Path* path = w.path(static_cast<const Flag&>(*flag).pathName);
    if (!path) continue;
    for (double s = 0; s <= path->length(); s += 10) {
      Vec2 p = path->at(s) - path->first();
      EXPECT_TRUE(inside(flag->x + p.x, flag->y + p.y))
          << "the moving flag leaves the field at " << s;
    }
  }
}

// The flag's picture, its pin and pennant, stands on the table: never on the walls that close
// the field, wherever its path takes it.
TEST_P(LevelDesign, TheFlagsPictureStaysInsideTheField) {
  // The field's edges: the inner sides of the outermost walls across and along the room.
  Box field{0, 0, w.roomWidth(), w.roomHeight()};
  bool top = false, bottom = false, left = false, right = false;
  Box topWall{}, bottomWall{}, leftWall{}, rightWall{};
  for (const Instance* wall : ofKind("obj_wall")) {
    const Box& b = wall->bounds();
    if (b.right - b.left >= w.roomWidth() / 2) {
      if (!top || b.top < topWall.top) topWall = b, top = true;
      if (!bottom || b.bottom > bottomWall.bottom) bottomWall = b, bottom = true;
    }
    if (b.bottom - b.top >= w.roomHeight() / 2) {
      if (!left || b.left < leftWall.left) leftWall = b, left = true;
      if (!right || b.right > rightWall.right) rightWall = b, right = true;
    }
  }
  ASSERT_TRUE(top && bottom && left && right) << "a field closed by walls";
  field = {leftWall.right, topWall.bottom, rightWall.left, bottomWall.top};
  for (const Instance* flag : ofKind("obj_bayrak")) {
    // The opaque part of its picture, about its origin.
    const Sprite& s = *flag->sprite;
    const Image& image = s.frame(0);
    Box ink{1e9, 1e9, -1e9, -1e9};
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x)
        if (image.at(x, y).a > 64) {
          ink.left = std::min(ink.left, (x - s.originX()) * flag->xscale);
          ink.right = std::max(ink.right, (x + 1 - s.originX()) * flag->xscale);
          ink.top = std::min(ink.top, (y - s.originY()) * flag->yscale);
          ink.bottom = std::max(ink.bottom, (y + 1 - s.originY()) * flag->yscale);
        }
    std::vector<Vec2> places{{flag->x, flag->y}};
    if (const Path* path = w.path(static_cast<const Flag&>(*flag).pathName)) {
      for (double d = 0; d <= path->length(); d += 10)
        places.push_back(Vec2{flag->x, flag->y} + path->at(d) - path->first());
    }
    for (Vec2 at : places) {
      EXPECT_GE(at.y + ink.top, field.top) << "the pin pokes into the top wall at " << at.x;
      EXPECT_GE(at.x + ink.left, field.left) << "into the left wall at " << at.y;
      EXPECT_LE(at.x + ink.right, field.right) << "the pennant into the right wall at " << at.y;
      EXPECT_LE(at.y + ink.bottom, field.bottom) << "into the bottom wall at " << at.x;
    }
  }
}

// No wall reaches into the slider column or under the banner, not even a corner of a slanted one.
TEST_P(LevelDesign, NoWallSticksOutOfTheField) {
  for (const Instance* wall : ofKind("obj_wall")) {
    const Box& b = wall->bounds();
    EXPECT_GE(b.left, 128 - 1e-6) << "wall " << wall->id() << " at " << wall->x << "," << wall->y;
    EXPECT_LE(b.right, 960 + 1e-6) << "wall " << wall->id();
    EXPECT_LE(b.bottom, 1615 + 1e-6) << "wall " << wall->id();
  }
}

TEST_P(LevelDesign, AStraightWallIsOnePiece) {
  std::vector<const Instance*> walls = ofKind("obj_wall");
  for (size_t i = 0; i < walls.size(); ++i) {
    for (size_t j = i + 1; j < walls.size(); ++j) {
      const Instance& a = *walls[i];
      const Instance& b = *walls[j];
      if (std::fmod(std::fabs(a.angle - b.angle), 180) > 1e-6) continue;
      // Thickness across the wall, and both on one line.
      double ta = a.sprite->height() * a.yscale, tb = b.sprite->height() * b.yscale;
      if (std::fabs(ta - tb) > 1) continue;
      Vec2 along{degCos(a.angle), -degSin(a.angle)}, across{-along.y, along.x};
      if (std::fabs(dot(Vec2{b.x - a.x, b.y - a.y}, across)) > 1) continue;
      double la = a.sprite->width() * a.xscale, lb = b.sprite->width() * b.xscale;
      double start = dot(Vec2{b.x - a.x, b.y - a.y}, along);
      bool abutting = start <= la + 1 && start + lb >= -1;
      EXPECT_FALSE(abutting) << "walls " << a.id() << " and " << b.id()
                             << " make one straight line";
    }
  }
}

TEST_P(LevelDesign, TheHudSliderAndBannerPlacesAreFree) {
  const Box kept[] = {hud::kCoinArea, hud::kBadgeArea, hud::kSliderColumn, hud::kBannerArea};
  for (Instance* i : w.liveInstances()) {
    const KindInfo& k = *w.kinds().find(i->kind());
    bool placed = k.solid || k.name == "obj_bayrak" || k.name == "obj_yesilbolge" ||
                  k.name == "obj_ball" || k.name == "obj_balldiger";
    if (!placed) continue;
    Box b = k.name == "obj_yesilbolge" ? zoneBox(static_cast<const GreenZone&>(*i)) : i->bounds();
    for (const Box& area : kept)
      EXPECT_FALSE(b.overlaps(area)) << k.name << " " << i->id() << " at " << i->x << "," << i->y
                                     << " in the area from " << area.left << "," << area.top;
  }
}

// The tutorial box stands where it has something to say.
TEST_P(LevelDesign, TheTutorialBoxStandsInTheLevelsThatHaveATutorialText) {
  bool tutorial = !tutorialText(GetParam(), 2).empty();
  EXPECT_EQ(ofKind("obj_bilgikutusu").size(), tutorial ? 1u : 0u)
      << "the tutorial box stands in the levels that have a tutorial text, and only there";
}

// Over a whole cycle of its slowest mover, with nobody touching: every moving flag and
// obstacle stays inside the field and clear of the walls, nothing disturbs the resting ball,
// and no panel shows.
TEST_P(LevelDesign, MovingPiecesStayInTheFieldAndLeaveTheBallAlone) {
  double cycle = slowestCycle(w);
  std::vector<const Instance*> movers;
  for (const Instance* i : w.liveInstances()) {
    const auto* piece = dynamic_cast<const LevelPiece*>(i);
    if (piece && (!piece->pathName.empty() || piece->turnStep != 0)) movers.push_back(i);
  }
  if (movers.empty()) return;  // nothing moves
  std::vector<const Instance*> walls = ofKind("obj_wall");
  Box field = walls.front()->bounds();
  for (const Instance* wall : walls) {
    const Box& b = wall->bounds();
    field = {std::min(field.left, b.left), std::min(field.top, b.top),
             std::max(field.right, b.right), std::max(field.bottom, b.bottom)};
  }
  double ballX = ball().x, ballY = ball().y;
  for (int f = 0; f <= static_cast<int>(std::ceil(cycle)) + 1; ++f) {
    session.frames(1);
    ASSERT_EQ(ball().x, ballX) << "frame " << f << ": something moved the resting ball";
    ASSERT_EQ(ball().y, ballY) << "frame " << f << ": something moved the resting ball";
    ASSERT_EQ(w.count<SuccessPanel>() + w.count<FailurePanel>(), 0)
        << "frame " << f << ": a panel showed before any shot";
    for (const Instance* m : movers) {
      const char* kind = w.kinds().find(m->kind())->name.c_str();
      ASSERT_TRUE(m->x > field.left && m->x < field.right && m->y > field.top &&
                  m->y < field.bottom)
          << "frame " << f << ": " << kind << " at " << m->x << "," << m->y << " left the field";
      for (const Instance* wall : walls)
        ASSERT_FALSE(w.touching(*m, *wall))
            << "frame " << f << ": " << kind << " at " << m->x << "," << m->y
            << " runs into the wall at " << wall->x << "," << wall->y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Files, LevelDesign, ::testing::ValuesIn(allLevels()),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

}  // namespace
}  // namespace flagshot

namespace flagshot {
namespace {

// Each level names its own idea in the file's properties, and no two share one.
TEST(LevelIdeas, EveryLevelFileNamesItsOwnIdea) {
  const GameDefinition& game = *sharedGame().game;
  std::map<std::string, int> seen;
  for (int level : sharedGame().levels) {
    std::string file =
        std::string(FLAGSHOT_BIN_DIR) + "/levels/level" + std::to_string(level) + ".tmj";
    RoomFile room = loadRoomFile(file, game);
    ASSERT_TRUE(room.ok()) << room.error;
    auto idea = room.properties.find("idea");
    ASSERT_NE(idea, room.properties.end()) << file << " names no idea";
    EXPECT_GE(idea->second.size(), 10u) << file << ": say what the level is about";
    auto [at, fresh] = seen.emplace(idea->second, level);
    EXPECT_TRUE(fresh) << "levels " << at->second << " and " << level << " share the idea '"
                       << idea->second << "'";
  }
}

}  // namespace
}  // namespace flagshot

namespace flagshot {
namespace {

// A path continues from where it ends: only one that ends where it begins repeats in place
// instead of carrying its flag or obstacle out of the field.
TEST(LevelPaths, EveryPathALevelNamesEndsWhereItBegins) {
  const GameDefinition& game = *sharedGame().game;
  std::set<std::string> named;
  for (int level : sharedGame().levels) {
    std::string file =
        std::string(FLAGSHOT_BIN_DIR) + "/levels/level" + std::to_string(level) + ".tmj";
    RoomFile room = loadRoomFile(file, game);
    ASSERT_TRUE(room.ok()) << room.error;
    for (const PlacedObject& o : room.objects)
      for (const PropertyValue& v : o.properties)
        if (v.name == "path") named.insert(v.text);
  }
  EXPECT_EQ(named.size(), 17u) << "the levels name seventeen paths";
  for (const std::string& name : named) {
    const Path* path = game.paths.find(name);
    ASSERT_NE(path, nullptr) << name;
    EXPECT_GT(path->length(), 0) << name << " is a placeholder";
    EXPECT_EQ(path->first(), path->last()) << name;
  }
}

}  // namespace
}  // namespace flagshot
