/*
 * Shows modal questions and messages, through the host's own boxes where given and SDL's
 * otherwise, and reads the preferred language from SDL. Whichever box was used, each dialog ends
 * in closed(), which resets touch input and raises the flag that takeClosed() reads and clears.
 */
#include "platform/sdl/sdl_services.h"

#include <SDL.h>

#include "platform/sdl/touch_router.h"

namespace flagshot {

namespace {

SDL_MessageBoxData boxData(const std::string& text, int buttonCount,
                           const SDL_MessageBoxButtonData* buttons, SDL_Window* window) {
  return {.flags = SDL_MESSAGEBOX_INFORMATION,
          .window = window,
          .title = "Flagshot",
          .message = text.c_str(),
          .numbuttons = buttonCount,
          .buttons = buttons,
          .colorScheme = nullptr};
}

}  // namespace

// data points at this object's own buttons array, so a copied box would still refer to the
// original's buttons.
SdlMessageBox::SdlMessageBox(const Question& question, SDL_Window* window) {
  buttons[0] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kNo, question.no.c_str()};
  buttons[1] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kYes, question.yes.c_str()};
  data = boxData(question.text, 2, buttons, window);
}

SdlMessageBox::SdlMessageBox(const Message& message, SDL_Window* window) {
  buttons[0] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT,
                kYes, message.ok.c_str()};
  data = boxData(message.text, 1, buttons, window);
}

bool SdlDialogs::question(const Question& question) {
  // The host's box receives only the text; the words for yes and no stay unused.
  if (boxes_.question) {
    bool yes = boxes_.question(question.text);
    closed();
    return yes;
  }
  SdlMessageBox box(question, window_);
  int chosen = SdlMessageBox::kNo;
  // A failed call counts as no, and so does any result other than kYes, such as a box dismissed
  // without a button.
  if (SDL_ShowMessageBox(&box.data, &chosen) != 0) chosen = SdlMessageBox::kNo;
  closed();
  return chosen == SdlMessageBox::kYes;
}

void SdlDialogs::message(const Message& message) {
  if (boxes_.message) {
    boxes_.message(message.text);
    closed();
    return;
  }
  SdlMessageBox box(message, window_);
  int chosen = 0;
  SDL_ShowMessageBox(&box.data, &chosen);
  closed();
}

// The finger went to the dialog: every point counts as up, with no release. The clicks that
// answered it are dropped, so they cannot reach the game as touches either.
void SdlDialogs::closed() {
  // A release flushed below never reaches the router, so held points must be let go here or they
  // would stay down.
  router_.cancelAll();
  // Both ranges are inclusive: the mouse one covers motion, press and release but not the wheel,
  // the finger one down, up and motion.
  SDL_FlushEvents(SDL_MOUSEMOTION, SDL_MOUSEBUTTONUP);
  SDL_FlushEvents(SDL_FINGERDOWN, SDL_FINGERMOTION);
  closed_ = true;
}

std::string SdlLocale::languageCode() const {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return "";
  std::string code = flagshot::languageCode(locales[0].language);
  // The list is freed only after the first entry's code is held in a string of its own; no list
  // gives an empty code.
  SDL_free(locales);
  return code;
}

}  // namespace flagshot
