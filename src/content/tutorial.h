// The tutorial box of the first levels of each mode: a short instruction in the chosen
// language, gone at the first touch.
#pragma once

#include <string_view>

#include "platform/runtime/world.h"

namespace flagshot {

struct TutorialBox : Instance {
  static constexpr const char* kName = "obj_bilgikutusu";
  void step(World& w) override;
  void draw(World& w) override;
};

// The instruction of a level in a language (1 Turkish, 2 English); empty when it has none.
std::string_view tutorialText(int level, int language);

}  // namespace flagshot
