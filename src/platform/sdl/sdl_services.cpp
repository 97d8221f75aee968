#include "platform/sdl/sdl_services.h"

#include <SDL.h>

#include <cctype>

#include "platform/sdl/touch_router.h"

namespace flagshot {

std::string languageCode(const char* language) {
  if (!language) return "";
  std::string out;
  for (int i = 0; i < 2; ++i) {
    unsigned char c = static_cast<unsigned char>(language[i]);
    if (!std::isalpha(c)) return "";
    out.push_back(static_cast<char>(std::tolower(c)));
  }
  // "fil" or "haw" are not two-letter languages.
  if (std::isalpha(static_cast<unsigned char>(language[2]))) return "";
  return out;
}

bool SdlDialogs::question(const std::string& text) {
  if (boxes_.question) {
    bool yes = boxes_.question(text);
    closed();
    return yes;
  }
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
  };
  SDL_MessageBoxData data{};
  data.flags = SDL_MESSAGEBOX_INFORMATION;
  data.window = window_;
  data.title = "Flagshot";
  data.message = text.c_str();
  data.numbuttons = 2;
  data.buttons = buttons;
  int chosen = 0;
  if (SDL_ShowMessageBox(&data, &chosen) != 0) chosen = 0;
  closed();
  return chosen == 1;
}

void SdlDialogs::message(const std::string& text) {
  if (boxes_.message) {
    boxes_.message(text);
    closed();
    return;
  }
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Flagshot", text.c_str(), window_);
  closed();
}

// The finger went to the dialog: every point counts as up, with no release. The clicks that
// answered it are dropped, so they cannot reach the game as touches either.
void SdlDialogs::closed() {
  router_.cancelAll();
  SDL_FlushEvents(SDL_MOUSEMOTION, SDL_MOUSEBUTTONUP);
  SDL_FlushEvents(SDL_FINGERDOWN, SDL_FINGERMOTION);
  closed_ = true;
}

std::string SdlLocale::languageCode() const {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return "";
  std::string code = flagshot::languageCode(locales[0].language);
  SDL_free(locales);
  return code;
}

}  // namespace flagshot
