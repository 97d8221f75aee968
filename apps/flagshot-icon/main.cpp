// flagshot-icon OUT.png: the desktop icon, the art's own 256 x 256 sprite spr_icon, as a PNG for
// the package. Without that sprite it says so and writes nothing: the package goes without.
#include <iostream>

#include "art/art.h"
#include "game/game.h"
#include "platform/headless/png.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: flagshot-icon OUT.png\n";
    return 2;
  }
  flagshot::FontRegistry fonts;
  flagshot::registerFonts(fonts, flagshot::programDataDir());
  flagshot::SpriteRegistry sprites;
  flagshot::registerSprites(sprites, fonts);
  const flagshot::Sprite* icon = sprites.find("spr_icon");
  if (!icon) {
    std::cerr << "flagshot-icon: the art has no spr_icon; no icon written\n";
    return 1;
  }
  if (!flagshot::writePng(icon->frame(0), argv[1])) {
    std::cerr << "flagshot-icon: cannot write " << argv[1] << '\n';
    return 1;
  }
  return 0;
}
