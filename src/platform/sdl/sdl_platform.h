// The desktop window and the facilities behind it: SDL video and events, the window's
// renderer, mouse and fingers as touch points, message boxes, the device language and the
// save folder. Audio comes from the caller (SdlAudio), so it can be opened on its own.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/draw/canvas.h"
#include "platform/draw/screen_painter.h"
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

// A display the host shows the picture on by itself (a browser page's canvas), in place of an
// SDL renderer: measured before every frame, it takes the rectangles painted again.
struct HostDisplay {
  std::function<DisplayMetrics()> measure;
  std::function<void(const Image& picture, const std::vector<PixelRect>& changed)> show;
};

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
  // The host's own display; the window's renderer when not given.
  HostDisplay host;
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
  // Paints the canvas's last frame at the display's size and shows it; false when it is the
  // picture already shown.
  bool present();
  // A painter that already holds the first frame's picture (painted while the window opened).
  void usePainter(ScreenPainter painter) { painter_ = std::move(painter); }
  // The display was resized or uncovered, or its device reset, since the last present(): the
  // picture is shown again even if the frame is the last one's.
  bool needsRedraw() const { return dirty_; }
  // Some event was read since the last call.
  bool takeEventsRead() { return std::exchange(eventsRead_, false); }
  // A modal dialog held the frame since the last call.
  bool takeDialogClosed() { return dialogs_.takeClosed(); }
  // Called when the window is hidden or minimised (false) and shown again (true).
  std::function<void(bool shown)> onVisibility;
  bool vsync() const { return vsync_; }
  // The picture's size in pixels and its safe area (the display the game sees).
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
  // No motor of its own: a host that has one (a phone's browser) gives it.
  Haptics& haptics() { return haptics_; }

 private:
  SdlPlatform(const SdlOptions& options, SDL_Window* window, SDL_Renderer* renderer,
              std::filesystem::path saveDir, uint64_t seed);
  void updateView();
  bool presentOnSurface(bool again);

  SDL_Window* window_;
  SDL_Renderer* renderer_;  // none where the picture goes to the window's surface
  bool vsync_ = false;
  bool quit_ = false;
  bool dirty_ = true;
  bool eventsRead_ = false;
  double roomWidth_, roomHeight_;
  TouchInput touch_;
  Canvas canvas_;
  Random random_;
  IniStorage storage_;
  SdlLocale locale_;
  Ads ads_;
  Haptics haptics_;
  TouchRouter router_;
  ScreenPainter painter_;
  HostDisplay host_;
  std::optional<SdlRenderer> drawer_;  // only where the picture goes through a renderer
  SdlDialogs dialogs_;
  HostAbilities abilities_;
};

}  // namespace flagshot
