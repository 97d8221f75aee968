/*
 * Keeps the captions' names, texts and scales in one table and draws each caption in the chosen
 * language.
 */
#include "screens/captions.h"

#include <string>

#include "controls/text_style.h"
#include "state/globals.h"

namespace flagshot {

const std::vector<CaptionText>& captionTexts() {
  // Static because each Caption holds a reference to its entry, not a copy; the entries must
  // outlive the captions.
  static const std::vector<CaptionText> texts = {
      {"obj_yazi_bolumler", "Bölümler", "Levels", 1.6},
      {"obj_yazi_toplar", "Toplar", "Balls", 1.6},
      {"obj_yazi_istakalar", "İstakalar", "Cues", 1.6},
      {"obj_yazi_ayarlar", "Ayarlar", "Settings", 1.6},
      {"obj_yazi_ses", "Ses", "Sound", 1},
      {"obj_yazi_dil", "Dil", "Language", 1},
      {"obj_yazi_sifirla", "Sıfırla", "Reset", 0.8},
  };
  return texts;
}

void Caption::draw(World& w) {
  std::string_view text = inLanguage(w, text_.turkish, text_.english);
  if (text.empty()) return;
  kCentredCoinText.apply(w);
  w.canvas().drawText(x, y, std::string(text), text_.scale);
}

}  // namespace flagshot
