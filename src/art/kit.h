// What the sprite groups share: the palette, the common look (shadowed, softly shaded, rounded
// shapes) and the wrapping of a paint function into a lazily painted sprite.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "art/painter.h"
#include "platform/draw/font.h"
#include "platform/draw/sprite.h"

namespace flagshot::art {

namespace palette {
inline constexpr Colour4 felt = hex(0x1F6F5C);
inline constexpr Colour4 feltDeep = hex(0x17584A);
inline constexpr Colour4 feltLight = hex(0x2A8A72);
inline constexpr Colour4 ink = hex(0x0B2E26);  // outlines and text rims
inline constexpr Colour4 white = hex(0xFFFFFF);
inline constexpr Colour4 paper = hex(0xF7F4EC);  // off-white for shading the white pieces
inline constexpr Colour4 wood = hex(0x8B5A2B);
inline constexpr Colour4 woodLight = hex(0xB07A45);
inline constexpr Colour4 woodEdge = hex(0x5E3A1A);
inline constexpr Colour4 coral = hex(0xE85D4A);
inline constexpr Colour4 amber = hex(0xF2A541);
inline constexpr Colour4 sun = hex(0xFFD166);
inline constexpr Colour4 violet = hex(0x7B5EA7);
inline constexpr Colour4 sky = hex(0x3FA7D6);
inline constexpr Colour4 magenta = hex(0xD6457A);
inline constexpr Colour4 red = hex(0xE53935);
inline constexpr Colour4 green = hex(0x43A047);
inline constexpr Colour4 zone = hex(0x6BD66B);
inline constexpr Colour4 yellow = hex(0xFFC93C);
inline constexpr Colour4 gold = hex(0xF4B400);
inline constexpr Colour4 goldDeep = hex(0xB7791F);
inline constexpr Colour4 goldLight = hex(0xFFE58A);
inline constexpr Colour4 orange = hex(0xF57C00);
inline constexpr Colour4 blue = hex(0x1E5AA8);
inline constexpr Colour4 hole = hex(0x0B2E26);
inline constexpr Colour4 shadow = {0.02, 0.10, 0.08, 0.45};
}  // namespace palette

// Paints one frame into a painter of the sprite's size.
using PaintFn = std::function<void(Painter&, int frame)>;

Sprite makeSprite(std::string name, int width, int height, double originX, double originY,
                  Shape shape, PaintFn paint, int frames = 1, NineSlice slice = {});
Shape boxShape(double left, double top, double right, double bottom);
// The whole image as a box around a centred origin.
Shape centredBox(int width, int height);

// The house style for a solid piece: soft drop shadow, body with a top light and a darker foot,
// a thin darker rim and a glossy band along the top.
void solidPiece(Painter& p, const Region& body, const Box& box, Colour4 base, double shadowBlur = 3,
                Vec2 shadowOffset = {0, 2});
// A white card or button face with its shadow.
void whiteFace(Painter& p, const Region& body, const Box& box, double shadowBlur = 4,
               Vec2 shadowOffset = {0, 3});
// A white face with a faint felt line inside its edge: level tiles, shop cards, page tabs.
void whiteTile(Painter& p, const Region& face, const Box& box);

// Clears the mask where the region is, so that a glow or shadow of a frame leaves the card it
// surrounds untouched.
void clearInside(Mask& mask, const Region& region);

// The ink box of laid-out text drawn at (0, 0), top left aligned.
Box textBounds(const Font& font, std::string_view utf8, double scale);
// Text whose ink (not its line box) is centred on `centre`.
void centredText(Painter& p, const Font& font, std::string_view utf8, Vec2 centre, TextStyle style);

// White text with a dark rim, the game's look for words on any background.
TextStyle rimmedText(double scale, double outlineWidth);

}  // namespace flagshot::art
