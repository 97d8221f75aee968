// The level-file loader: broken files refused with a message naming the file and the object,
// and Tiled's rotated rectangles placed where the editor shows them.
#include <array>

#include "game/rooms.h"
#include "scene.h"

namespace flagshot {
namespace {

const std::string kFixtures = FLAGSHOT_SOURCE_DIR "/tests/fixtures/levels/";

struct RefusedCase {
  const char* file;
  int level;
  std::vector<std::string> named;  // each appears in the message
};
void PrintTo(const RefusedCase& c, std::ostream* os) {
  *os << c.file << " as level " << c.level;
}

class RefusedLevelFile : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedLevelFile, NamesTheFileAndTheObject) {
  const RefusedCase& c = GetParam();
  TestGame game;
  RoomFile room = loadLevelFile(kFixtures + c.file, c.level, game.definition());
  ASSERT_FALSE(room.ok()) << c.file << " was accepted";
  EXPECT_NE(room.error.find(kFixtures + c.file), std::string::npos) << room.error;
  for (const std::string& part : c.named)
    EXPECT_NE(room.error.find(part), std::string::npos) << "'" << part << "' in: " << room.error;
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, RefusedLevelFile,
    ::testing::Values(RefusedCase{"bad_json.tmj", 1, {"JSON"}},
                      RefusedCase{"unknown_kind.tmj", 1, {"object 4", "obj_nothing"}},
                      RefusedCase{"template_kind.tmj", 1, {"object 5", "obj_control"}},
                      RefusedCase{"no_ball.tmj", 1, {"obj_ball"}},
                      RefusedCase{"no_flag.tmj", 1, {"obj_bayrak"}},
                      RefusedCase{"no_zone.tmj", 46, {"obj_yesilbolge"}},
                      RefusedCase{"no_black_ball.tmj", 71, {"obj_balldiger"}},
                      RefusedCase{"wrong_size.tmj", 1, {"720 x 1704"}},
                      RefusedCase{"zero_rectangle.tmj", 1, {"object 3", "obj_wall"}}),
    [](const auto& info) {
      std::string name = info.param.file;
      return name.substr(0, name.find('.'));
    });

TEST(LevelFile, AFileLackingOnlyTheBlackBallServesAFlagLevel) {
  TestGame game;
  RoomFile room = loadLevelFile(kFixtures + "no_black_ball.tmj", 45, game.definition());
  EXPECT_TRUE(room.ok()) << room.error;
}

// Where the four corners of an instance's sprite image land, from its origin, scale and
// drawn angle (counterclockwise on screen, y down).
std::array<Vec2, 4> imageCorners(const PlacedObject& o, const Sprite& s) {
  double a = o.angle * std::numbers::pi / 180, c = std::cos(a), sn = std::sin(a);
  std::array<Vec2, 4> out;
  const double px[] = {0, double(s.width()), double(s.width()), 0};
  const double py[] = {0, 0, double(s.height()), double(s.height())};
  for (int k = 0; k < 4; ++k) {
    double dx = (px[k] - s.originX()) * o.xscale, dy = (py[k] - s.originY()) * o.yscale;
    out[k] = {o.x + dx * c + dy * sn, o.y - dx * sn + dy * c};
  }
  return out;
}

// Tiled's rectangle: top left, size, turned clockwise on screen about the top left.
std::array<Vec2, 4> tiledCorners(double x, double y, double w, double h, double rotation) {
  double r = rotation * std::numbers::pi / 180, c = std::cos(r), s = std::sin(r);
  return {Vec2{x, y}, Vec2{x + w * c, y + w * s}, Vec2{x + w * c - h * s, y + w * s + h * c},
          Vec2{x - h * s, y + h * c}};
}

TEST(LevelFile, RotatedRectanglesLandWhereTiledShowsThem) {
  TestGame game;
  const GameDefinition& def = game.definition();
  RoomFile room = loadLevelFile(kFixtures + "rotated.tmj", 1, def);
  ASSERT_TRUE(room.ok()) << room.error;
  ASSERT_EQ(room.objects.size(), 6u);
  struct Expected {
    int id;
    const char* kind;
    double x, y, w, h, rotation;
  };
  for (const Expected& e : {Expected{2, "obj_engel", 300, 600, 320, 40, 30},
                            Expected{3, "obj_wall", 700, 300, 24, 400, 250}}) {
    const PlacedObject& o = room.objects[static_cast<size_t>(e.id - 1)];
    ASSERT_EQ(o.kind, e.kind);
    EXPECT_EQ(o.fileId, e.id);
    const Sprite& s = *def.sprites.find(def.kinds.find(e.kind)->sprite);
    auto got = imageCorners(o, s);
    auto want = tiledCorners(e.x, e.y, e.w, e.h, e.rotation);
    for (int k = 0; k < 4; ++k) {
      EXPECT_NEAR(got[k].x, want[k].x, 1e-6) << e.kind << " corner " << k;
      EXPECT_NEAR(got[k].y, want[k].y, 1e-6) << e.kind << " corner " << k;
    }
  }
  // Points place the origin itself, unscaled, in file order.
  const PlacedObject& flag = room.objects[3];
  EXPECT_EQ(flag.kind, "obj_bayrak");
  EXPECT_EQ(flag.x, 480);
  EXPECT_EQ(flag.y, 400);
  EXPECT_EQ(flag.xscale, 1);
  EXPECT_EQ(flag.angle, 0);
}

TEST(LevelFile, AnInstancePlacedFromItIsHitWhereTiledDrewIt) {
  TestGame game;
  RoomFile room = loadLevelFile(kFixtures + "rotated.tmj", 1, game.definition());
  ASSERT_TRUE(room.ok()) << room.error;
  game.addLevel(1, [objects = room.objects](World& w) {
    for (const PlacedObject& o : objects) {
      Instance& i = place(w, o.kind, o.x, o.y);
      i.xscale = o.xscale;
      i.yscale = o.yscale;
      i.angle = o.angle;
    }
  });
  Scene scene(game);
  scene.enter("level1");
  const Bar& obstacle = *scene.world().first<Bar>();
  EXPECT_EQ(obstacle.direction(), 0) << "the loader sets the drawn angle only";
  // The middle of the Tiled rectangle, and points just outside its long sides.
  auto corners = tiledCorners(300, 600, 320, 40, 30);
  Vec2 mid = (corners[0] + corners[2]) * 0.5;
  Vec2 across = (corners[3] - corners[0]) * (1.0 / 40);  // one pixel towards the bottom side
  EXPECT_TRUE(scene.world().pointOn(obstacle, mid.x, mid.y));
  EXPECT_TRUE(scene.world().pointOn(obstacle, mid.x + across.x * 15, mid.y + across.y * 15));
  EXPECT_FALSE(scene.world().pointOn(obstacle, mid.x + across.x * 22, mid.y + across.y * 22));
  EXPECT_FALSE(scene.world().pointOn(obstacle, mid.x - across.x * 22, mid.y - across.y * 22));
}

}  // namespace
}  // namespace flagshot
