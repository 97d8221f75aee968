/*
 * Wraps paint functions into sprites and gives shapes and words a common finish. makeSprite stores
 * a closure that paints a frame when it is called. The solid and white styles lay shadow, body and
 * rim over one another from back to front, so the order of their calls decides what stays visible.
 * Text is measured first and then drawn with the same scale and alignment.
 */
#include "art/kit.h"

#include <algorithm>

namespace flagshot::art {

Sprite makeSprite(std::string name, int width, int height, double originX, double originY,
                  Shape shape, PaintFn paint, int frames, NineSlice slice) {
  // Each call starts with a new, clear painter, so a frame cannot show remains of another.
  // Whatever the paint function captured must live as long as the sprite.
  auto painter = [width, height, paint = std::move(paint)](int frame) {
    Painter p(width, height);
    paint(p, frame);
    return p.image();
  };
  return Sprite(std::move(name), width, height, originX, originY, frames, std::move(shape),
                std::move(painter), slice);
}

Shape boxShape(double left, double top, double right, double bottom) {
  return Shape{{ConvexPart::box(left, top, right, bottom)}};
}

Shape centredBox(int width, int height) {
  return boxShape(-width / 2.0, -height / 2.0, width / 2.0, height / 2.0);
}

void solidPiece(Painter& p, const Region& body, const Box& box, Colour4 base, double shadowBlur,
                Vec2 shadowOffset) {
  if (shadowBlur > 0) p.shadow(body, shadowBlur, shadowOffset, palette::shadow);
  // Light comes from the top; a tall piece takes it across its width instead.
  bool tall = box.bottom - box.top > 1.5 * (box.right - box.left);
  Vec2 from = tall ? Vec2{box.left, 0} : Vec2{0, box.top};
  Vec2 to = tall ? Vec2{box.right, 0} : Vec2{0, box.bottom};
  double depth = tall ? box.right - box.left : box.bottom - box.top;
  p.fill(body, linear(from, to, {{0, shade(base, 0.22)}, {0.45, base}, {1, shade(base, -0.22)}}));
  // This is a unit vector along the light, so the box needs some extent in that direction.
  Vec2 axis = (to - from) * (1 / depth);
  // The band is the first 42% of the depth. At depth 50 it ends at 21, just before the gloss fades
  // out at 22.5, and the inset is 5.
  Region band([=](Vec2 q) { return dot(q - from, axis) - depth * 0.42; }, box);
  Region gloss = intersect(grow(body, -std::max(2.0, depth * 0.1)), band);
  p.fill(gloss, linear(from, from + axis * (depth * 0.45),
                       {{0, withAlpha(palette::white, 0.42)}, {1, withAlpha(palette::white, 0)}}));
  p.stroke(grow(body, -0.75), 1.5, withAlpha(shade(base, -0.45), 0.75));
}

void whiteFace(Painter& p, const Region& body, const Box& box, double shadowBlur,
               Vec2 shadowOffset) {
  if (shadowBlur > 0) p.shadow(body, shadowBlur, shadowOffset, palette::shadow);
  p.fill(body, linear({0, box.top}, {0, box.bottom},
                      {{0, palette::white}, {0.6, palette::white}, {1, hex(0xE4E8E6)}}));
  p.stroke(grow(body, -0.75), 1.5, hex(0xC9D3CF));
}

void whiteTile(Painter& p, const Region& face, const Box& box) {
  whiteFace(p, face, box, 4, {0, 3});
  p.stroke(grow(face, -7), 3, withAlpha(palette::felt, 0.18));
}

void clearInside(Mask& mask, const Region& region) {
  for (int y = 0; y < mask.height; ++y) {
    for (int x = 0; x < mask.width; ++x) {
      // A distance below 0.5 is exactly where the painter gives a pixel some coverage, so partly
      // covered edge pixels are cleared too.
      if (region({x + 0.5, y + 0.5}) < 0.5) mask.a[static_cast<size_t>(y) * mask.width + x] = 0;
    }
  }
}

Box textBounds(const Font& font, std::string_view utf8, double scale) {
  // The inverted box lets the first glyph set all four sides. If there is none, right stays below
  // left and a default box is returned.
  Box b{1e9, 1e9, -1e9, -1e9};
  for (const PlacedGlyph& g : layoutText(font, utf8, 0, 0, HAlign::left, VAlign::top, scale)) {
    b.left = std::min(b.left, g.x);
    b.top = std::min(b.top, g.y);
    b.right = std::max(b.right, g.x + g.glyph->width * scale);
    b.bottom = std::max(b.bottom, g.y + g.glyph->height * scale);
  }
  return b.right < b.left ? Box{} : b;
}

void centredText(Painter& p, const Font& font, std::string_view utf8, Vec2 centre,
                 TextStyle style) {
  Box b = textBounds(font, utf8, style.scale);
  // textBounds measures with left and top alignment; drawing with another would shift the ink a
  // second time.
  style.halign = HAlign::left;
  style.valign = VAlign::top;
  p.text(font, utf8, {centre.x - (b.left + b.right) / 2, centre.y - (b.top + b.bottom) / 2}, style);
}

TextStyle rimmedText(double scale, double outlineWidth) {
  TextStyle s;
  s.scale = scale;
  s.outlineWidth = outlineWidth;
  s.outline = palette::ink;
  // An outline of 10 gives a drop of 6 px, and a thin one still gets 2, so the offset starts above
  // zero and Painter::text draws the shadow.
  s.shadowOffset = {0, std::max(2.0, outlineWidth * 0.6)};
  s.shadowBlur = outlineWidth;
  return s;
}

}  // namespace flagshot::art
