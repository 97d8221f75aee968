/*
 * Loads the fonts, hands the sprite registry to each art group in turn and paints the icon into an
 * image. Only the HUD and panel groups receive the fonts.
 */
#include "art/art.h"

#include <cstdio>

#include "art/groups.h"

namespace flagshot {

void registerFonts(FontRegistry& fonts, const std::filesystem::path& binDir) {
  struct Entry {
    const char* name;
    const char* file;
    double pixelHeight;
  };
  for (const Entry& e :
       {Entry{"coin", "DejaVuSans-Bold.ttf", 40}, Entry{"comic", "ComicNeue-Bold.otf", 64}}) {
    std::filesystem::path path = binDir / "fonts" / e.file;
    auto font = Font::load(path, e.pixelHeight);
    // A failed load skips just this entry, so the other font is still added and the caller gets no
    // error; the name stays out of the registry.
    if (!font) {
      std::fprintf(stderr, "flagshot: font %s not loaded from %s\n", e.name, path.string().c_str());
      continue;
    }
    fonts.add(e.name, std::move(font));
  }
}

void registerSprites(SpriteRegistry& sprites, const FontRegistry& fonts) {
  art::addBalls(sprites);
  art::addCues(sprites);
  art::addTablePieces(sprites);
  art::addSlider(sprites);
  art::addHud(sprites, fonts);
  art::addPanels(sprites, fonts);
  art::addButtons(sprites);
  art::addScreens(sprites);
  art::addShop(sprites);
  art::addBackgrounds(sprites);
}

Image paintIcon(int size, bool maskable) {
  art::Painter painter(size, size);
  art::paintIcon(painter, maskable);
  return painter.image();
}

}  // namespace flagshot
