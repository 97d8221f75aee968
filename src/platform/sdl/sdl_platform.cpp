#include "platform/sdl/sdl_platform.h"

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <optional>

#include "platform/sdl/window_visibility.h"

namespace flagshot {

namespace {

volatile std::sig_atomic_t gStopSignal = 0;

extern "C" void onStopSignal(int) {
  gStopSignal = 1;
}

std::filesystem::path saveFolder() {
  char* pref = SDL_GetPrefPath("flagshot", "flagshot");
  if (!pref) return std::filesystem::current_path();
  std::filesystem::path dir(pref);
  SDL_free(pref);
  return dir;
}

// SDL falls back on its offscreen driver when no display answers: a window nobody sees, and a
// game that runs on for ever. Only a caller who asks for a driver by name gets one of those.
bool showsNothing(const char* driver) {
  if (!driver) return true;
  if (SDL_strcasecmp(driver, "offscreen") != 0 && SDL_strcasecmp(driver, "dummy") != 0)
    return false;
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);  // SDL_VIDEODRIVER, or the hint
  return !asked || !SDL_strcasestr(asked, driver);
}

}  // namespace

SdlPlatform::Opened SdlPlatform::open(const SdlOptions& options) {
  // Touches come only as fingers and clicks only as the mouse: no synthetic copies.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The window's surface straight from the windowing system: SDL would otherwise stand a GL
  // texture behind it, which is what the software renderer is there to avoid.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    return {nullptr, std::string("cannot start SDL video: ") + SDL_GetError()};
  }
  if (showsNothing(SDL_GetCurrentVideoDriver())) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return {nullptr,
            "neither DISPLAY nor WAYLAND_DISPLAY leads to one; SDL_VIDEODRIVER=offscreen runs "
            "the game unseen"};
  }
  // A host's own display sizes itself: SDL must not resize it (a page's canvas would be
  // cleared by every resize).
  const bool hosted = static_cast<bool>(options.host.show);
  const Uint32 windowFlags = hosted ? 0 : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  SDL_Window* window =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       options.width, options.height, windowFlags);
  if (!window) {
    std::string error = std::string("cannot open a window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return {nullptr, error};
  }
  if (options.minWidth > 0 && options.minHeight > 0)
    SDL_SetWindowMinimumSize(window, options.minWidth, options.minHeight);
  // The picture is painted by our own rasterizer straight into the window's own surface, and
  // only the rectangles painted again go to the display. Where there is no such surface (a
  // windowing system SDL has no framebuffer for), a renderer copies it to the window: the
  // software one with a memory copy, where a GL one would sample every pixel (all of it on the
  // CPU with a software GL) and cost a GL context.
  SDL_Renderer* renderer = nullptr;
  if (!hosted && !SDL_GetWindowSurface(window)) {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    Uint32 flags = SDL_RENDERER_ACCELERATED;
    if (options.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, flags);
    if (!renderer) {
      std::string error = std::string("cannot draw in the window: ") + SDL_GetError();
      SDL_DestroyWindow(window);
      SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
      return {nullptr, error};
    }
  }
  std::signal(SIGTERM, onStopSignal);
  std::signal(SIGINT, onStopSignal);
  uint64_t seed =
      options.seed
          ? *options.seed
          : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  std::unique_ptr<SdlPlatform> p(new SdlPlatform(
      options, window, renderer, options.saveDir ? *options.saveDir : saveFolder(), seed));
  return {std::move(p), ""};
}

SdlPlatform::SdlPlatform(const SdlOptions& options, SDL_Window* window, SDL_Renderer* renderer,
                         std::filesystem::path saveDir, uint64_t seed)
    : window_(window),
      renderer_(renderer),
      roomWidth_(options.roomWidth),
      roomHeight_(options.roomHeight),
      random_(seed),
      storage_(std::move(saveDir)),
      router_(touch_),
      painter_(options.roomWidth, options.roomHeight),
      host_(options.host),
      dialogs_(window, router_, options.boxes),
      abilities_(options.abilities) {
  SDL_RendererInfo info{};
  if (renderer_) {
    drawer_.emplace(renderer_);
    if (SDL_GetRendererInfo(renderer_, &info) == 0)
      vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  }
  updateView();
}

SdlPlatform::~SdlPlatform() {
  drawer_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

Platform SdlPlatform::platform(Audio& audio) {
  return Platform{touch_,   canvas_, audio, random_,  storage_,
                  dialogs_, locale_, ads_,  haptics_, abilities_};
}

DisplayMetrics SdlPlatform::outputSize() const {
  if (host_.measure) return host_.measure();
  int w = 0, h = 0;
  if (renderer_) {
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) w = h = 0;
  } else {
    SDL_GetWindowSizeInPixels(window_, &w, &h);
  }
  if (w <= 0 || h <= 0) SDL_GetWindowSize(window_, &w, &h);
  return {w, h, {}};
}

// The one display the picture is painted for, the touches are mapped from and the banner is
// placed on.
void SdlPlatform::updateView() {
  ViewGeometry view;
  SDL_GetWindowSize(window_, &view.windowWidth, &view.windowHeight);
  view.output = outputSize();
  view.roomWidth = roomWidth_;
  view.roomHeight = roomHeight_;
  if (!(view.output == canvas_.display())) dirty_ = true;
  router_.setView(view);
  canvas_.setDisplay(view.output);
  ads_.setDisplay(view.output);
}

bool SdlPlatform::pumpEvents() {
  updateView();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    eventsRead_ = true;
    switch (e.type) {
      case SDL_QUIT:
        quit_ = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            e.window.event == SDL_WINDOWEVENT_EXPOSED) {
          dirty_ = true;
          updateView();
        }
        if (const std::optional<bool> shown = shownAfter(e.window.event); shown && onVisibility)
          onVisibility(*shown);
        break;
      case SDL_KEYDOWN:
        if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
          touch_.queueBack();
        break;
      case SDL_RENDER_DEVICE_RESET:
        if (drawer_) drawer_->forgetTextures();
        dirty_ = true;
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
          router_.mouseDown(e.button.x, e.button.y);
        }
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) router_.mouseMove(e.motion.x, e.motion.y);
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
          router_.mouseUp();
        }
        break;
      case SDL_FINGERDOWN:
        router_.fingerDown(e.tfinger.fingerId, e.tfinger.x, e.tfinger.y);
        break;
      case SDL_FINGERMOTION:
        router_.fingerMove(e.tfinger.fingerId, e.tfinger.x, e.tfinger.y);
        break;
      case SDL_FINGERUP:
        router_.fingerUp(e.tfinger.fingerId);
        break;
      default:
        break;
    }
  }
  if (gStopSignal) quit_ = true;
  return !quit_;
}

void SdlPlatform::setIcon(const Image& icon) {
  if (icon.width <= 0 || icon.height <= 0) return;
  // The image's bytes are R, G, B, A in memory whatever the machine's byte order.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      static_cast<void*>(const_cast<Rgba*>(icon.pixels.data())), icon.width, icon.height, 32,
      icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(window_, surface);  // SDL keeps its own copy
  SDL_FreeSurface(surface);
}

bool SdlPlatform::present() {
  const bool again = dirty_;
  dirty_ = false;
  if (host_.show) {
    const std::vector<PixelRect> changed = painter_.paint(canvas_.commands(), canvas_.display());
    if (changed.empty()) return false;
    host_.show(painter_.picture(), changed);
    return true;
  }
  if (!renderer_) return presentOnSurface(again);
  const std::vector<PixelRect> changed = painter_.paint(canvas_.commands(), canvas_.display());
  if (!drawer_ || !drawer_->draw(painter_.picture(), changed, again)) return false;
  drawer_->present();
  return true;
}

bool SdlPlatform::presentOnSurface(bool again) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  const DisplayMetrics& display = canvas_.display();
  if (!surface || surface->w != display.width || surface->h != display.height) {
    dirty_ = true;  // a resize SDL has not told of yet: the next frame
    return false;
  }
  // The two byte orders the rasterizer paints; any other is converted from a picture of its own.
  std::optional<PixelTarget::Order> order;
  const Uint32 format = surface->format->format;
  if (SDL_BYTEORDER == SDL_LIL_ENDIAN && surface->pitch % 4 == 0) {
    if (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888)
      order = PixelTarget::Order::bgra;
    if (format == SDL_PIXELFORMAT_ABGR8888 || format == SDL_PIXELFORMAT_BGR888)
      order = PixelTarget::Order::rgba;
  }
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  std::vector<PixelRect> changed;
  if (order) {
    changed = painter_.paint(canvas_.commands(), display,
                             {surface->pixels, surface->w, surface->h, surface->pitch / 4, *order});
  } else {
    changed = painter_.paint(canvas_.commands(), display, again);
    const Image& picture = painter_.picture();
    for (const PixelRect& r : changed) {
      SDL_ConvertPixels(r.width, r.height, SDL_PIXELFORMAT_RGBA32, &picture.at(r.x, r.y),
                        picture.width * 4, format,
                        static_cast<Uint8*>(surface->pixels) + r.y * surface->pitch +
                            r.x * surface->format->BytesPerPixel,
                        surface->pitch);
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (changed.empty()) return again && SDL_UpdateWindowSurface(window_) == 0;
  std::vector<SDL_Rect> rects;
  for (const PixelRect& r : changed) rects.push_back({r.x, r.y, r.width, r.height});
  return SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size())) == 0;
}

}  // namespace flagshot
