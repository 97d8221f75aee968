// The desktop window and the facilities behind it: SDL video and events, the window's
// renderer, mouse and fingers as touch points, message boxes, the device language and the
// save folder. Audio comes from the caller (SdlAudio), so it can be opened on its own.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/audio/audio.h"
#include "platform/draw/canvas.h"
#include "platform/input/touch.h"
#include "platform/runtime/world.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_services.h"
#include "platform/sdl/touch_router.h"
#include "platform/storage/ini_storage.h"
#include "platform/system/services.h"

struct SDL_Window;
struct SDL_Renderer;

namespace flagshot {

struct SdlOptions {
  std::string title = "Flagshot";
  int width = 540, height = 960;  // window coordinates
  // The smallest window: the room at 3/8, where the smallest buttons (the power slider's fine
  // buttons, 52 room px) still take a 20 px mouse click and the 40 px text still reads at 15.
  int minWidth = 360, minHeight = 640;
  double roomWidth = 960, roomHeight = 1704;
  bool vsync = true;
  std::optional<uint64_t> seed;                  // from the clock when not given
  std::optional<std::filesystem::path> saveDir;  // SDL's folder for the user when not given
  HostAbilities abilities{};
  // Modal boxes of the host's own (a browser's confirm and alert); SDL's message boxes when
  // not given.
  DialogBoxes boxes;
};

class SdlPlatform {
 public:
  struct Opened {
    std::unique_ptr<SdlPlatform> platform;
    std::string error;  // SDL's message when there is no display
  };
  static Opened open(const SdlOptions& options = {});
  ~SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  Platform platform(Audio& audio);

  // Reads pending events into the touch points and refreshes the display metrics. False once
  // the window was closed or SIGTERM/SIGINT arrived.
  bool pumpEvents();
  // Draws the canvas's last frame and shows it; false when it is the picture already shown.
  bool present();
  // The window was resized or uncovered, or its device reset, since the last present(): the
  // picture is shown again even if the frame is the last one's.
  bool needsRedraw() const { return dirty_; }
  // A modal dialog held the frame since the last call.
  bool takeDialogClosed() { return dialogs_.takeClosed(); }
  // Called when the window is hidden or minimised (false) and shown again (true).
  std::function<void(bool shown)> onVisibility;
  bool vsync() const { return vsync_; }
  // The renderer's output in pixels (the display size the game sees).
  DisplayMetrics outputSize() const;
  SDL_Window* window() const { return window_; }
  // The picture the desktop shows for the window (its title bar, the task switcher).
  void setIcon(const Image& icon);

  TouchInput& touch() { return touch_; }
  Canvas& canvas() { return canvas_; }
  Random& random() { return random_; }
  IniStorage& storage() { return storage_; }
  Dialogs& dialogs() { return dialogs_; }
  const DeviceLocale& locale() const { return locale_; }
  Ads& ads() { return ads_; }

 private:
  SdlPlatform(const SdlOptions& options, SDL_Window* window, SDL_Renderer* renderer,
              std::filesystem::path saveDir, uint64_t seed);
  void updateView();

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  bool vsync_ = false;
  bool quit_ = false;
  bool dirty_ = true;
  double roomWidth_, roomHeight_;
  TouchInput touch_;
  Canvas canvas_;
  Random random_;
  IniStorage storage_;
  SdlLocale locale_;
  Ads ads_;
  TouchRouter router_;
  SdlRenderer drawer_;
  SdlDialogs dialogs_;
  HostAbilities abilities_;
};

}  // namespace flagshot
