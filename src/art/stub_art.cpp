// Temporary stand-ins until the painted art lands.
#include <cstdio>
#include <string>

#include "art/art.h"

namespace flagshot {

namespace {
// Every frame is the same flat opaque grey, because the painter ignores its frame number. The
// origin ox, oy is in image pixels, while the shape is given relative to that origin. With no
// shape passed, the sprite gets an empty one.
void box(SpriteRegistry& s, const std::string& name, int w, int h, double ox, double oy,
         Shape shape = {}, int frames = 1, NineSlice slice = {}) {
  Rgba fill{200, 200, 200, 255};
  s.add(Sprite(
      name, w, h, ox, oy, frames, std::move(shape),
      [w, h, fill](int) {
        Image img(w, h);
        for (auto& p : img.pixels) p = fill;
        return img;
      },
      slice));
}
Shape circle(double r) {
  return Shape{{ConvexPart::circle({0, 0}, r)}};
}
}  // namespace

void registerFonts(FontRegistry& fonts, const std::filesystem::path& binDir) {
  // A font that fails to load is left out of the registry, and the next one is still tried.
  if (auto f = Font::load(binDir / "fonts/DejaVuSans-Bold.ttf", 40))
    fonts.add("coin", std::move(f));
  if (auto f = Font::load(binDir / "fonts/ComicNeue-Bold.otf", 64))
    fonts.add("comic", std::move(f));
}

void registerSprites(SpriteRegistry& s, const FontRegistry&) {
  for (int i = 1; i <= 6; ++i) box(s, "spr_ball" + std::to_string(i), 64, 64, 32, 32, circle(31.5));
  box(s, "spr_balldiger", 64, 64, 32, 32, circle(31.5));
  // The origin lies 36 px past the image's right end (576 - 540), so the unrotated image sits
  // wholly to the left of its position.
  for (int i = 1; i <= 3; ++i) box(s, "spr_istaka" + std::to_string(i), 540, 24, 576, 12);
  box(s, "spr_wall", 32, 32, 0, 0, {}, 1, {8, 8, 8, 8});
  box(s, "spr_engel", 160, 40, 80, 20);
  box(s, "spr_engeluzun", 300, 40, 150, 20);
  box(s, "spr_engelkucuk", 100, 36, 50, 18);
  box(s, "spr_engelenkucuk", 60, 30, 30, 15);
  // Blocks 140, 70 and 140 wide with 35 px openings, 420 in all. The picture is still one filled
  // box, so the openings exist only in the shape.
  box(s, "spr_aralikliengel", 420, 36, 210, 18,
      Shape{{ConvexPart::box(-210, -18, -70, 18), ConvexPart::box(-35, -18, 35, 18),
             ConvexPart::box(70, -18, 210, 18)}});
  box(s, "spr_engeldikey", 40, 200, 20, 100);
  // y grows downwards: first the stem below the centre, then the crossbar, then the two prongs
  // above it.
  box(s, "spr_catal", 180, 200, 90, 100,
      Shape{{ConvexPart::box(-20, 0, 20, 100), ConvexPart::box(-90, -20, 90, 20),
             ConvexPart::box(-90, -100, -50, 0), ConvexPart::box(50, -100, 90, 0)}});
  box(s, "spr_camengel", 160, 40, 80, 20);
  box(s, "spr_camkucuk", 100, 36, 50, 18);
  box(s, "spr_camdikey", 40, 200, 20, 100);
  // The shape is a 20 px circle about the origin near the image's foot, not the image's outline.
  box(s, "spr_bayrak", 100, 170, 30, 146, circle(20));
  const struct {
    const char* name;
    int w, h;
  } zones[] = {{"spr_yesilbolge1", 400, 300},   {"spr_yesilbolge2", 340, 260},
               {"spr_yesilbolge3", 300, 220},   {"spr_yesilbolge4", 260, 200},
               {"spr_yesilbolge5", 220, 180},   {"spr_yesilbolge6", 200, 150},
               {"spr_yesilbolge7", 160, 140},   {"spr_yesilbolge8", 130, 130},
               {"spr_yesilbolge125x", 125, 320}};
  // Halved as doubles, so the 125 px wide zone has its origin at 62.5.
  for (const auto& z : zones) box(s, z.name, z.w, z.h, z.w / 2.0, z.h / 2.0);
  box(s, "spr_hiztahtasi", 64, 278, 32, 278);
  box(s, "spr_hizayar", 84, 30, 42, 15);
  box(s, "spr_hassas", 52, 52, 26, 26);
  box(s, "spr_coink", 48, 48, 24, 24);
  box(s, "spr_coino", 80, 80, 40, 40, {}, 4);
  for (const char* p :
       {"spr_tebriklerpanel", "spr_tebrikpaneltr", "spr_failpanel", "spr_failpaneltr"})
    box(s, p, 760, 640, 380, 320);
  for (const char* b : {"spr_tekrar", "spr_anamenu", "spr_ilerle"})
    box(s, b, 150, 150, 75, 75, circle(72));
  box(s, "spr_bilgikutusu", 900, 240, 450, 120);
  for (int i = 1; i <= 90; ++i) box(s, "spr_level" + std::to_string(i), 160, 160, 80, 80);
  box(s, "spr_logo", 820, 260, 410, 130);
  box(s, "bg_table", 960, 1704, 0, 0);
  box(s, "bg_menu", 960, 1704, 0, 0);
}

}  // namespace flagshot
