// The power slider: the board, its knob and the fine-step button.
#include "art/groups.h"
#include "art/kit.h"

namespace flagshot::art {

void addSlider(SpriteRegistry& sprites) {
  // Origin at the middle of the bottom edge, so the board stands up from where it is placed.
  sprites.add(makeSprite("spr_hiztahtasi", 64, 278, 32, 278, boxShape(-32, -278, 32, 0),
                         [](Painter& p, int) {
                           Box box{4, 2, 60, 274};
                           Region board = roundRect(box.left, box.top, box.right, box.bottom, 18);
                           whiteFace(p, board, box, 2, {0, 2});
                           Region groove = roundRect(23, 16, 41, 262, 9);
                           p.fill(groove, linear({0, 262}, {0, 16},
                                                 {{0, hex(0x43A047)},
                                                  {0.45, hex(0xC6DB3C)},
                                                  {0.7, hex(0xFFB300)},
                                                  {1, hex(0xE53935)}}));
                           // Sunk in: a shade under the groove's top lip.
                           p.fill(subtract(groove, moved(groove, {0, 2.5})), {0, 0, 0, 0.28});
                           p.stroke(grow(groove, -0.5), 1, {0, 0, 0, 0.3});
                           for (int k = 0; k <= 10; ++k) {
                             double y = 22 + k * 23.4;
                             double reach = k % 5 == 0 ? 9 : 5;
                             Colour4 tick = withAlpha(palette::felt, k % 5 == 0 ? 0.9 : 0.55);
                             p.fill(capsule({20 - reach, y}, {17, y}, 2.2), tick);
                             p.fill(capsule({47, y}, {44 + reach, y}, 2.2), tick);
                           }
                         }));
  sprites.add(makeSprite("spr_hizayar", 84, 30, 42, 15, centredBox(84, 30), [](Painter& p, int) {
    Box box{2, 2, 82, 27};
    Region handle = roundRect(box.left, box.top, box.right, box.bottom, 12);
    whiteFace(p, handle, box, 2, {0, 1.5});
    p.fill(capsule({24, 14.5}, {60, 14.5}, 4), palette::felt);
    for (double x : {14.0, 70.0}) p.fill(circle({x, 14.5}, 2.4), withAlpha(palette::felt, 0.5));
  }));
  sprites.add(makeSprite("spr_hassas", 52, 52, 26, 26, centredBox(52, 52), [](Painter& p, int) {
    Box box{2, 2, 50, 49};
    Region face = roundRect(box.left, box.top, box.right, box.bottom, 12);
    whiteFace(p, face, box, 2, {0, 1.5});
    // Pointing down; the game turns it for up.
    Region arrow =
        unite(capsule({26, 12}, {26, 26}, 8), roundPolygon({{12, 22}, {40, 22}, {26, 39}}, 2.5));
    p.fill(arrow, palette::felt);
  }));
}

}  // namespace flagshot::art
