// Text settings as one value. The drawing layer's font, colour and alignments are shared state
// that persists from text to text and frame to frame, so a style sets only what it names and
// leaves the rest as it finds it (a text that sets no vertical alignment inherits the last).
#pragma once

#include <optional>
#include <string>

#include "platform/draw/canvas.h"
#include "platform/runtime/world.h"

namespace flagshot {

struct TextStyle {
  std::optional<std::string> font;
  std::optional<Colour> colour;
  std::optional<HAlign> halign;
  std::optional<VAlign> valign;
  void apply(World& w) const {
    Canvas& c = w.canvas();
    if (font) c.setFont(w.font(*font));
    if (colour) c.setColour(*colour);
    if (halign) c.setHAlign(*halign);
    if (valign) c.setVAlign(*valign);
  }
};

// The coin count, panel texts and tutorial texts: font `coin`, white, centred on both axes.
inline const TextStyle kCentredCoinText{
    .font = "coin", .colour = kWhite, .halign = HAlign::center, .valign = VAlign::middle};

}  // namespace flagshot
