// The game's fonts and its procedurally painted sprites.
#pragma once

#include <filesystem>

#include "platform/draw/font.h"
#include "platform/draw/sprite.h"

namespace flagshot {

// "coin" (DejaVu Sans Bold, 40 px) and "comic" (Comic Neue Bold, 64 px) from binDir/fonts.
// A font whose file is missing stays absent, with one line on stderr.
void registerFonts(FontRegistry& fonts, const std::filesystem::path& binDir);

// Registers every sprite; pixels are painted on first use. Sprites with words keep a pointer to
// the font they bake with, so `fonts` must outlive the sprites' first painting.
void registerSprites(SpriteRegistry& sprites, const FontRegistry& fonts);

// The game's icon (spr_icon's picture) painted at `size` x `size` pixels; maskable for a
// launcher that cuts its own shape (the felt to the edges, the picture in the middle 80%).
Image paintIcon(int size, bool maskable = false);

}  // namespace flagshot
