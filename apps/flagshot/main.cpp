// flagshot: the game in a desktop window. Set up, run the loop one tick at a time, shut down.
#include <iostream>

#include "game/game.h"
#include "platform/sdl/sdl_app.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_platform.h"

int main() {
  flagshot::SdlPlatform::Opened opened = flagshot::SdlPlatform::open();
  if (!opened.platform) {
    std::cerr << "flagshot: no display to open a window on (" << opened.error << ")\n";
    return 1;
  }
  flagshot::GameBuild build = flagshot::buildGame(flagshot::programDataDir());
  for (const std::string& problem : build.problems) std::cerr << "flagshot: " << problem << '\n';

  flagshot::SdlAudio audio(build.game->sounds);
  flagshot::World world(*build.game, opened.platform->platform(audio), flagshot::newGlobals());
  world.startGame();
  flagshot::SdlApp app(*opened.platform, {[&] { world.runFrame(); }, [&] { world.endGameNow(); },
                                          [&] { return world.ended(); }});
  while (app.tick()) {
  }
  return 0;
}
