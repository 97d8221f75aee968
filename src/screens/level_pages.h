// The nine level pages: a button per level that starts it while it is unlocked and shows a
// locked look otherwise, and the caption of levels still to come.
#pragma once

#include "controls/button.h"
#include "platform/runtime/kind.h"

namespace flagshot {

// obj_level1 to obj_level90: one behaviour registered under each name with its number. Level
// 1 has no lock and keeps its own sprite; the others take spr_levelN on creation while
// unlocked and otherwise keep their own (locked) sprite.
class LevelButton : public Button {
 public:
  explicit LevelButton(int number) : Button(kAnimatedButton), number_(number) {}
  static std::vector<FieldDef> fields() { return fieldsFor(kAnimatedButton); }
  void create(World& w) override;

 protected:
  bool mayTrigger(World& w) const override { return unlocked(w); }
  void act(World& w) override;

 private:
  bool unlocked(World& w) const;
  int number_;
};

// obj_siradaki: the mark of the level to play next, the highest unlocked, so that a page tells
// it from the levels already cleared. It stands behind that level's button, wherever the page
// puts it, and follows its press animation; on a page without that level it shows nothing.
struct NextLevelMark : Instance {
  static constexpr const char* kName = "obj_siradaki";
  void draw(World& w) override;
};

struct ComingSoonCaption : Instance {
  static constexpr const char* kName = "obj_comingsoon";
  void draw(World& w) override;
};

}  // namespace flagshot
