/*
 * Shows a short instruction on levels that have one, until the player touches the screen. Every
 * draw looks up the current level and chosen language in a fixed table, so the box stores no text
 * of its own; step removes the box once touch point 0 is down.
 */
#include "content/tutorial.h"

#include <cmath>
#include <string>

#include "controls/text_style.h"
#include "level/controller.h"
#include "state/globals.h"

namespace flagshot {

namespace {
constexpr double kTextY = 618;

struct Row {
  int level;
  std::string_view turkish, english;
};

constexpr std::string_view kGreenEnglish =
    "Try to stop the ball#in the green zone#You can arrange the speed#from left bottom.";

constexpr Row kTexts[] = {
    {1, "Başlamak için ekrana basılı tut#ve bayrağı hedef al",
     "To Start, Click and hold on screen#and target the flag"},
    {2, "Başlamak için ekrana basılı tut#ve bayrağı hedef al",
     "To Start, Click and hold on screen and#target the flag"},
    {3, "Hareket eden bayrağı vur", "Try to shoot#the moving flag."},
    {4, "Engeli aşarak bayrağı vur", "Shoot the flag over barriers."},
    {46, "Topu yeşil bölgede#durdurmaya çalış#Hızını sol alt taraftan#ayarlayabilirsin",
     kGreenEnglish},
    {47, "Topu yeşil bölgede#durdurmaya çalış", kGreenEnglish},
    {48, "Topu yeşil bölgede#durdurmaya çalış", kGreenEnglish},
    {71, "Siyah top ile bayrağı#vurmaya çalış", " Try to shoot the flag#with the black ball."},
    {72, "Siyah top ile bayrağı#vurmaya çalış", " Try to shoot the flag#with the black ball."},
};
}  // namespace

std::string_view tutorialText(int level, int language) {
  for (const Row& row : kTexts) {
    if (row.level != level) continue;
    if (language == 1) return row.turkish;
    if (language == 2) return row.english;
  }
  // Reached for a level without a row, and for a row asked in a language other than 1 or 2: level
  // 3 with language 0 finds its row, returns nothing there and ends here.
  return {};
}

void TutorialBox::step(World& w) {
  // Held, not pressed: a finger already down when the box appears removes it in its first step.
  if (w.touch().held(0)) w.destroy(*this);
}

void TutorialBox::draw(World& w) {
  Canvas& canvas = w.canvas();
  kCentredCoinText.apply(w);
  Instance::draw(w);
  // No chosen language becomes 0, for which tutorialText gives an empty text, so no words are
  // drawn.
  int language = chosenLanguage(w).value_or(0);
  std::string_view text = tutorialText(static_cast<int>(std::llround(levelOf(w))), language);
  if (!text.empty()) canvas.drawText(w.roomWidth() / 2, kTextY, std::string(text));
}

}  // namespace flagshot
