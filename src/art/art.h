// The game's art: fonts from the two Debian font files and every sprite, painted by our code.
#pragma once

#include <filesystem>

#include "platform/draw/font.h"
#include "platform/runtime/sprite.h"

namespace flagshot {

void registerFonts(FontRegistry& fonts, const std::filesystem::path& binDir);
void registerSprites(SpriteRegistry& sprites, const FontRegistry& fonts);

}  // namespace flagshot
