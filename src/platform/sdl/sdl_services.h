// Modal dialogs and the device language through SDL.
#pragma once

#include <SDL_messagebox.h>

#include <functional>
#include <string>
#include <utility>

#include "platform/system/services.h"

namespace flagshot {

class TouchRouter;

// SDL's message box for a question or a message, with the game's words on its buttons: "no"
// answers Escape and "yes" Return; a message's one button answers both. It points into the
// question or message it was made from, which must outlive it.
struct SdlMessageBox {
  SdlMessageBox(const Question& question, SDL_Window* window);
  SdlMessageBox(const Message& message, SDL_Window* window);
  SdlMessageBox(const SdlMessageBox&) = delete;
  SdlMessageBox& operator=(const SdlMessageBox&) = delete;
  static constexpr int kNo = 0, kYes = 1;
  SDL_MessageBoxButtonData buttons[2] = {};
  SDL_MessageBoxData data = {};
};

// Modal boxes that stand in for SDL's message boxes (a browser's, with its own buttons). Each
// holds the frame until answered.
struct DialogBoxes {
  std::function<bool(const std::string& text)> question;  // true for yes
  std::function<void(const std::string& text)> message;
};

class SdlDialogs : public Dialogs {
 public:
  SdlDialogs(SDL_Window* window, TouchRouter& router, DialogBoxes boxes = {})
      : window_(window), router_(router), boxes_(std::move(boxes)) {}
  bool question(const Question& question) override;
  void message(const Message& message) override;
  // A dialog held the frame since the last call: the frame clock must start again.
  bool takeClosed() { return std::exchange(closed_, false); }

 private:
  void closed();
  SDL_Window* window_;
  TouchRouter& router_;
  DialogBoxes boxes_;
  bool closed_ = false;
};

class SdlLocale : public DeviceLocale {
 public:
  std::string languageCode() const override;
};

}  // namespace flagshot
