// flagshot: the game in a desktop window. Set up, run the loop one tick at a time, shut down.
#include <SDL.h>

#include <cstdlib>
#include <future>
#include <iostream>
#include <string>

#include "art/art.h"
#include "game/game.h"
#include "platform/headless/first_frame.h"
#include "platform/sdl/sdl_app.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_platform.h"

// The game's files are read, and the sprites of the first frame painted, while SDL opens the
// window: both take a while and neither needs the other.
flagshot::GameBuild buildAhead() {
  flagshot::GameBuild build = flagshot::buildGame(flagshot::programDataDir());
  if (build.problems.empty()) flagshot::paintFirstFrame(*build.game, flagshot::newGlobals());
  return build;
}

int main() {
  std::future<flagshot::GameBuild> building = std::async(std::launch::async, buildAhead);
  flagshot::SdlPlatform::Opened opened = flagshot::SdlPlatform::open();
  if (!opened.platform) {
    std::cerr << "flagshot: no display to open a window on (" << opened.error << ")\n";
    // Now, without waiting for the files and sprites still being read and painted.
    std::_Exit(1);
  }
  flagshot::GameBuild build = building.get();
  opened.platform->setIcon(flagshot::paintIcon(128));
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

  flagshot::SdlAudio audio(build.game->sounds);
  opened.platform->onVisibility = [&](bool shown) { audio.setDevicePaused(!shown); };
  flagshot::World world(*build.game, opened.platform->platform(audio), flagshot::newGlobals());
  world.startGame();
  flagshot::SdlApp app(*opened.platform, {[&] { world.runFrame(); }, [&] { world.endGameNow(); },
                                          [&] { return world.ended(); }});
  while (app.tick()) {
  }
  return 0;
}
