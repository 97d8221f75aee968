// Words on the screens around the levels: a title or a label, in the chosen language. One
// behaviour registered under each caption's kind name with its two texts.
#pragma once

#include <string_view>
#include <vector>

#include "platform/runtime/kind.h"
#include "platform/runtime/world.h"

namespace flagshot {

struct CaptionText {
  const char* kind;
  const char* turkish;
  const char* english;
  double scale;  // of the font's size
};
const std::vector<CaptionText>& captionTexts();

class Caption : public Instance {
 public:
  explicit Caption(const CaptionText& text) : text_(text) {}
  void draw(World& w) override;

 private:
  const CaptionText& text_;
};

}  // namespace flagshot
