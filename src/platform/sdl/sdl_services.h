// Modal dialogs and the device language through SDL.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/system/services.h"

struct SDL_Window;

namespace flagshot {

class TouchRouter;

// Two lowercase letters from a locale's language ("tr" from "TR" or "tr_TR"), "" when it
// does not start with two letters.
std::string languageCode(const char* language);

// Modal boxes that stand in for SDL's message boxes. Each holds the frame until answered.
struct DialogBoxes {
  std::function<bool(const std::string& text)> question;  // true for yes
  std::function<void(const std::string& text)> message;
};

class SdlDialogs : public Dialogs {
 public:
  SdlDialogs(SDL_Window* window, TouchRouter& router, DialogBoxes boxes = {})
      : window_(window), router_(router), boxes_(std::move(boxes)) {}
  bool question(const std::string& text) override;
  void message(const std::string& text) override;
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
