// flagshot: the game in a desktop window. Set up, run the loop one tick at a time, shut down.
#include <SDL.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <chrono>
#include <cstdlib>
#include <future>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "apps/common/command_line.h"
#include "art/art.h"
#include "game/game.h"
#include "platform/headless/first_frame.h"
#include "platform/sdl/sdl_app.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_platform.h"

namespace {

constexpr flagshot::ToolText kGame{
    "flagshot", "usage: flagshot [--help] [--version]",
    "Starts the game in a window: hold the mouse button (or a finger) to aim, set the power on "
    "the\n"
    "slider, let go to strike. Escape goes back to the main menu, and leaves the game there.\n"
    "\n"
    "  --help, --version\n"
    "\n"
    "Exit status 0 when the game ends, 1 with no display, 2 on a bad option or when a level or\n"
    "screen file is refused.\n"};

// What start-up makes while SDL opens the window: both take a while and neither needs the other.
struct Ahead {
  flagshot::GameBuild build;
  std::optional<flagshot::ScreenPainter> firstFrame;  // room1's first frame, painted
};

Ahead buildAhead(const flagshot::SdlOptions& options) {
  Ahead ahead{flagshot::buildGame(flagshot::programDataDir(), flagshot::LevelReading::later),
              std::nullopt};
  // room1 needs no level file: they are read while it is painted, and a refused one still
  // stops the game before its window shows anything.
  const bool built = ahead.build.problems.empty();
  std::thread reading([&] { flagshot::readLevels(ahead.build, flagshot::kLevelCount); });
  if (built) {
    ahead.firstFrame =
        flagshot::paintFirstFrame(*ahead.build.game, flagshot::newGlobals(),
                                  {options.width, options.height, {}}, *options.seed);
  }
  reading.join();
  if (!ahead.build.problems.empty()) ahead.firstFrame.reset();
  return ahead;
}

}  // namespace

int main(int argc, char** argv) {
  if (auto answered = flagshot::answerHelpOrVersion(kGame, argc, argv)) return *answered;
  if (argc > 1) return flagshot::refuseArguments(kGame, std::string("unknown option ") + argv[1]);
#ifdef __GLIBC__
  // Large buffers (sprites, the tune's track, parts of the felt) each in memory of their own,
  // given back when freed. glibc otherwise raises the threshold to the largest buffer freed so
  // far, and later ones stay resident in its heap after they are gone.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
#if defined(__unix__) && !defined(__EMSCRIPTEN__)
  // The game takes no typed text, so X's input method needs no compose table: reading the
  // locale's, thousands of lines a character at a time, held the window back by about 9 ms.
  // Set before any thread starts (setenv is not safe beside getenv), and never over the
  // player's own choice.
  setenv("XCOMPOSEFILE", "/dev/null", 0);
#endif
  flagshot::SdlOptions options;
  // Chosen here so that the frame painted ahead rolls the menu's ball as the window will.
  options.seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  std::future<Ahead> building = std::async(std::launch::async, buildAhead, options);
  flagshot::SdlPlatform::Opened opened = flagshot::SdlPlatform::open(options);
  if (!opened.platform) {
    std::cerr << "flagshot: no display to open a window on (" << opened.error << ")\n";
    // Now, without waiting for the files and sprites still being read and painted.
    std::_Exit(1);
  }
  Ahead ahead = building.get();
  flagshot::GameBuild& build = ahead.build;
  // A refused level, path or screen file would break the room order: say why and stop.
  if (!build.problems.empty()) {
    std::string text;
    for (const std::string& problem : build.problems) {
      std::cerr << "flagshot: " << problem << '\n';
      text += problem + "\n";
    }
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Flagshot cannot start", text.c_str(),
                             opened.platform->window());
    return 2;
  }
  if (ahead.firstFrame) opened.platform->usePainter(std::move(*ahead.firstFrame));

  // The sound device opens once the first frame is shown, which opening it would hold back; the
  // voices keep time meanwhile, so the tune starts where it stands by then. The icon is painted
  // after it too, on a thread: painted at start it took a core from the first frame.
  flagshot::SdlAudio audio(build.game->sounds, false);
  opened.platform->onVisibility = [&](bool shown) { audio.setDevicePaused(!shown); };
  flagshot::World world(*build.game, opened.platform->platform(audio), flagshot::newGlobals());
  world.startGame();
  flagshot::SdlApp app(*opened.platform, {[&] { world.runFrame(); }, [&] { world.endGameNow(); },
                                          [&] { return world.ended(); }});
  app.onPacing = [&](int framesPerWake) { audio.setFramesPerWake(framesPerWake); };
  if (app.tick()) {
    std::future<flagshot::Image> icon =
        std::async(std::launch::async, flagshot::paintIcon, 128, false);
    audio.start();
    while (app.tick()) {
      if (icon.valid() && icon.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        opened.platform->setIcon(icon.get());
    }
  }
  return 0;
}
